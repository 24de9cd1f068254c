#pragma once
// TTagsagiraosszeg ("Tagsági összeg"): money put on the current member's card against a
// payment, with a bonus, or paid out of it; one cash-ledger line and the balance change,
// and the receipt when the workstation prints card payments.
#include "core/CashReceipt.h"
#include "core/MemberRoles.h"
#include "database/Decimal.h"
#include "frontdesk/members/CardBalance.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Tagsagiraosszeg;
}
namespace db {
class DataModule;
}
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TMyDBCheckBox;
}  // namespace ui

namespace kelvora {

class CodeFieldRegistry;
class MemberLookup;

class TTagsagiraosszeg : public QDialog, public CardBalanceDialog {
    Q_OBJECT
public:
    explicit TTagsagiraosszeg(db::DataModule& dm, ReceiptOutput output = printerOutput(), QWidget* parent = nullptr);
    TTagsagiraosszeg(db::DataModule& dm, CodeFieldRegistry& registry, ReceiptOutput output, QWidget* parent = nullptr);
    ~TTagsagiraosszeg() override;

    // "+" tops the card up; any other text pays out of it.
    void SetDirection(const QString& sign) override;
    // Modally, for Tagok's current member.
    void showCardBalance() override;

    void FormShow();
    void ProcessCodeField();
    void onOkClicked();
    bool topUp() const { return topUp_; }
    // The ledger line written by the last "OK" (0 before any).
    int lastEntry() const { return lastEntry_; }

    QRadioButton* RadioButton(int n) const;  // 1 cash, 2 transfer, 3 holiday cheque, 4 voucher
    ui::DBLookupComboBox* members() const { return members_; }
    ui::DBEdit* code() const { return code_; }
    ui::DBEdit* balance() const { return balance_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    CardPayment payment() const;
    void loadBonusRates();
    void printReceipt(int memberId);

    db::DataModule& dm_;
    ReceiptOutput output_;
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
    std::unique_ptr<MemberLookup> lookup_;
    ui::DBLookupComboBox* members_ = nullptr;
    ui::DBEdit* code_ = nullptr;
    ui::DBEdit* balance_ = nullptr;
    ui::TMyDBCheckBox* print_ = nullptr;
    bool topUp_ = true;
    int lastEntry_ = 0;
};

}  // namespace kelvora
