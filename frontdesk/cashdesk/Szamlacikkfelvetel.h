#pragma once
// TSzamlacikkfelvetel: enters a new invoice article with its VAT rate, unit and customs
// tariff number ("Számlacikk felvétel").
#include "core/Session.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
namespace ui {
class DBLookupComboBox;
}  // namespace ui

namespace Ui {
class TSzamlacikkfelvetel;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class TSzamlacikkfelvetel : public QDialog {
    Q_OBJECT
public:
    // The new row is recorded as the session's operator's.
    TSzamlacikkfelvetel(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TSzamlacikkfelvetel() override;

    void FormShow();
    void onOkClicked();      // "Ok"
    void onCancelClicked();  // "Mégse"

    // The key of the article the last "Ok" stored (0 before any).
    int lastArticle() const { return lastArticle_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    db::DataModule& dm_;
    const Session& session_;
    std::unique_ptr<Ui::TSzamlacikkfelvetel> ui_;
    QLineEdit* nameField_;
    QLineEdit* remarkField_;
    QLineEdit* tariffCodeField_;
    ui::DBLookupComboBox* vatRateList_;
    ui::DBLookupComboBox* measureList_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    std::unique_ptr<db::Dataset> rates_;
    std::unique_ptr<db::Dataset> units_;
    int lastArticle_ = 0;
};

}  // namespace kelvora
