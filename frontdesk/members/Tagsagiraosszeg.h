#pragma once
// TTagsagiraosszeg ("Tagsági összeg"): money put on the current member's card against a
// payment, with a bonus, or paid out of it; one cash-ledger line and the balance change,
// and the receipt when the workstation prints card payments.
#include "core/MemberRoles.h"
#include "database/Decimal.h"
#include "frontdesk/members/CardBalance.h"
#include "frontdesk/members/MemberAmountDialog.h"

#include <memory>

class QComboBox;
class QRadioButton;

namespace Ui {
class Tagsagiraosszeg;
}
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TMyDBCheckBox;
}  // namespace ui

namespace kelvora {

class TTagsagiraosszeg : public MemberAmountDialog, public CardBalanceDialog {
    Q_OBJECT
public:
    // The code field joins `registry`, so the card reader reaches it too.
    TTagsagiraosszeg(db::DataModule& dm, Session& session, CodeFieldRegistry& registry = CodeFieldRegistry::shared(),
                     ReceiptOutput output = printerOutput(), QWidget* parent = nullptr);
    ~TTagsagiraosszeg() override;

    // "+" tops the card up; any other text pays out of it.
    void SetDirection(const QString& sign) override;
    // Modally, for Tagok's current member.
    void showCardBalance() override;

    void FormShow() override;
    void ProcessCodeField() override;
    void onOkClicked();
    bool topUp() const { return topUp_; }
    // The ledger line written by the last "OK" (0 before any).
    int lastEntry() const { return lastEntry_; }

    QRadioButton* RadioButton(int n) const;  // 1 cash, 2 transfer, 3 holiday cheque, 4 voucher
    ui::DBLookupComboBox* members() const { return members_; }
    ui::DBEdit* code() const { return code_; }
    ui::DBEdit* balance() const { return balance_; }

private:
    PaymentMode payment() const;
    void loadBonusRates();
    void printBalanceReceipt(int memberId);

    std::unique_ptr<Ui::Tagsagiraosszeg> ui_;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QComboBox* bonusBox_ = nullptr;
    QLineEdit* amountEdit_ = nullptr;
    QLineEdit* codeEdit_ = nullptr;
    QLineEdit* remarkEdit_ = nullptr;
    QRadioButton* cashButton_ = nullptr;
    QRadioButton* transferButton_ = nullptr;
    QRadioButton* holidayChequeButton_ = nullptr;
    QRadioButton* voucherButton_ = nullptr;
    ui::DBLookupComboBox* members_ = nullptr;
    ui::DBEdit* code_ = nullptr;
    ui::DBEdit* balance_ = nullptr;
    ui::TMyDBCheckBox* print_ = nullptr;
    bool topUp_ = true;
    int lastEntry_ = 0;
};

}  // namespace kelvora
