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
    void RadioButtonClick();  // "Csak aktív" / "Csak inaktív"
    void SellerChosen();      // "Eladó :"
    void AktivClick();        // stored at once
    void BitBtn1Click();      // "Bezár": stores, and stays open when that fails

    db::Dataset& sellers() const { return *sellers_; }
    ui::DBLookupComboBox* DBLookupComboBox1() const { return chooser_; }
    QRadioButton* RadioButton1() const { return active_; }
    QRadioButton* RadioButton2() const { return inactive_; }
    ui::TMyDBCheckBox* DBCheckBox1() const { return aktiv_; }
    QPushButton* BitBtn1() const { return close_; }

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void store();
    void reopen(bool activeOnes, const QVariant& key);
    void showCurrentSeller();

    db::DataModule& dm_;
    std::unique_ptr<db::Dataset> sellers_;
    QVariant printing_;  // the program's seller when the editor opened
    ui::DBLookupComboBox* chooser_;
    QRadioButton* active_;
    QRadioButton* inactive_;
    ui::TMyDBCheckBox* aktiv_;
    QPushButton* close_;
};

}  // namespace kelvora
