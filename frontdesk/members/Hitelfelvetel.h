#pragma once
// THitelfelvetel ("Hitelfelvétel"): a free-text purchase on credit for the current member
// within his credit limit, with a surcharge rate, and its credit receipt.
#include "database/Decimal.h"
#include "frontdesk/members/MemberAmountDialog.h"

#include <memory>
#include <optional>

class QComboBox;

namespace Ui {
class Hitelfelvetel;
}
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TMyDBCheckBox;
}  // namespace ui

namespace kelvora {

class THitelfelvetel : public MemberAmountDialog {
    Q_OBJECT
public:
    // The code field joins `registry`, so the card reader reaches it too.
    THitelfelvetel(db::DataModule& dm, Session& session, CodeFieldRegistry& registry = CodeFieldRegistry::shared(),
                   ReceiptOutput output = printerOutput(), QWidget* parent = nullptr);
    ~THitelfelvetel() override;

    // Modally, for Tagok's current member; true when a purchase was recorded.
    bool showCreditPurchase();

    void FormShow() override;
    void ProcessCodeField() override;
    // A rate chosen in "Kamat :": the amount typed with that rate's surcharge.
    void RateChosen();
    void onOkClicked();

    ui::DBLookupComboBox* members() const { return members_; }

private:
    void printCreditReceipt(int memberId, const db::Decimal& amount);

    std::unique_ptr<Ui::Hitelfelvetel> ui_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QComboBox* interestBox_ = nullptr;
    QLineEdit* amountEdit_ = nullptr;
    QLineEdit* itemEdit_ = nullptr;
    QLineEdit* remarkEdit_ = nullptr;
    QLineEdit* codeEdit_ = nullptr;
    ui::DBLookupComboBox* members_ = nullptr;
    ui::DBEdit* code_ = nullptr;
    ui::TMyDBCheckBox* print_ = nullptr;
    // The amount as the operator typed it, before any surcharge: a rate chosen again
    // replaces the surcharge instead of adding to it.
    std::optional<db::Decimal> base_;
    bool recorded_ = false;
};

}  // namespace kelvora
