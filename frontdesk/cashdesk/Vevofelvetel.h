#pragma once
// TVevofelvetel: enters a new invoice customer ("Vevő felvétel"); the postcode fills in
// the city, and the address is stored on one line.
#include "core/Session.h"

#include <QDialog>
#include <memory>

class QPushButton;

class QLineEdit;

namespace Ui {
class TVevofelvetel;
}
namespace db {
class DataModule;
}

namespace kelvora {

// The customer's one-line address: postcode, city and street, or the street alone.
QString customerAddress(const QString& postcode, const QString& city, const QString& street);

class TVevofelvetel : public QDialog {
    Q_OBJECT
public:
    // The new row is recorded as the session's operator's.
    TVevofelvetel(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TVevofelvetel() override;

    void FormShow();
    void onOkClicked();      // "Ok"
    void onCancelClicked();  // "Mégse"
    void onPostcodeEditingFinished();

    // The key of the customer the last "Ok" stored (0 before any).
    int lastCustomer() const { return lastCustomer_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::DataModule& dm_;
    const Session& session_;
    std::unique_ptr<Ui::TVevofelvetel> ui_;
    QLineEdit* nameField_;
    QLineEdit* streetField_;
    QLineEdit* postcodeField_;
    QLineEdit* townField_;
    QLineEdit* taxNumberField_;
    QLineEdit* phoneField_;
    QLineEdit* emailField_;
    QLineEdit* bankAccountField_;
    QLineEdit* ibanField_;
    QLineEdit* swiftField_;
    QLineEdit* euTaxNumberField_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    int lastCustomer_ = 0;
};

}  // namespace kelvora
