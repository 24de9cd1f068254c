#pragma once
// TEladomodosit: the seller editor "Eladót módosit". The club's own company data as printed
// on invoices, receipts and certificates, for active or inactive sellers. It edits its own
// list of sellers: the seller the program prints with stays current, and on closing the
// program's seller row is read again with what was stored.
#include <QDialog>
#include <QVariant>
#include <memory>

class QPushButton;
class QRadioButton;

namespace Ui {
class Eladomodosit;
}

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
class TMyDBCheckBox;
}  // namespace ui

namespace kelvora {

class TEladomodosit : public QDialog {
    Q_OBJECT
public:
    explicit TEladomodosit(db::DataModule& dm, QWidget* parent = nullptr);
    ~TEladomodosit() override;

    void FormShow();
    void onSellerFilterClicked();  // "Csak aktív" / "Csak inaktív"
    void onSellerChosen();         // "Eladó :"
    void onActiveClicked();        // stored at once
    void onCloseClicked();         // "Bezár": stores, and stays open when that fails

    db::Dataset& sellers() const { return *sellers_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void store();
    void reopen(bool activeOnes, const QVariant& key);
    void showCurrentSeller();

    db::DataModule& dm_;
    std::unique_ptr<Ui::Eladomodosit> ui_;
    std::unique_ptr<db::Dataset> sellers_;
    QVariant printing_;  // the program's seller when the editor opened
    ui::DBLookupComboBox* chooser_;
    QRadioButton* active_;
    QRadioButton* inactive_;
    ui::TMyDBCheckBox* aktiv_;
    QPushButton* close_;
};

}  // namespace kelvora
