#pragma once
// THitelfelvetel ("Hitelfelvétel"): a free-text purchase on credit for the current member
// within his credit limit, with a surcharge rate, and its credit receipt.
#include "core/CashReceipt.h"
#include "database/Decimal.h"

#include <QDialog>
#include <memory>
#include <optional>

class QComboBox;
class QLineEdit;

namespace Ui {
class Hitelfelvetel;
}
namespace db {
class DataModule;
}
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TMyDBCheckBox;
}  // namespace ui

class QPushButton;
namespace kelvora {

class CodeFieldRegistry;
class MemberLookup;

class THitelfelvetel : public QDialog {
    Q_OBJECT
public:
    explicit THitelfelvetel(db::DataModule& dm, ReceiptOutput output = printerOutput(), QWidget* parent = nullptr);
    THitelfelvetel(db::DataModule& dm, CodeFieldRegistry& registry, ReceiptOutput output, QWidget* parent = nullptr);
    ~THitelfelvetel() override;

    // Modally, for Tagok's current member; true when a purchase was recorded.
    bool showCreditPurchase();

    void FormShow();
    void ProcessCodeField();
    // A rate chosen in "Kamat :": the amount typed with that rate's surcharge.
    void RateChosen();
    void onOkClicked();

    ui::DBLookupComboBox* members() const { return members_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void printReceipt(int memberId, const db::Decimal& amount);

    db::DataModule& dm_;
    ReceiptOutput output_;
    std::unique_ptr<Ui::Hitelfelvetel> ui_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QComboBox* interestBox_ = nullptr;
    QLineEdit* amountEdit_ = nullptr;
    QLineEdit* itemEdit_ = nullptr;
    QLineEdit* remarkEdit_ = nullptr;
    QLineEdit* codeEdit_ = nullptr;
    std::unique_ptr<MemberLookup> lookup_;
    ui::DBLookupComboBox* members_ = nullptr;
    ui::DBEdit* code_ = nullptr;
    ui::TMyDBCheckBox* print_ = nullptr;
    // The amount as the operator typed it, before any surcharge: a rate chosen again
    // replaces the surcharge instead of adding to it.
    std::optional<db::Decimal> base_;
    bool recorded_ = false;
};

}  // namespace kelvora
