#pragma once
// TEgyebfizmod: one amount paid with up to six payment modes at once ("Egyéb fizetési mód"):
// cash, bank card, transfer, holiday cheque, voucher and a member's card balance. The sale
// windows open it for their mixed payment ("Vegyes") and have it write the parts as
// split-payment lines of their own record.
// Its six payment rows are laid out in code from one pattern.
#include "core/CashdeskRoles.h"
#include "database/Decimal.h"
#include "frontdesk/cashdesk/SplitPaymentLines.h"

#include <QDialog>
#include <QVariant>
#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace db {
class Connection;
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
}

namespace kelvora {

class MemberLookup;
class Session;

// An amount as whole forints: digits with an optional sign, blanks as thousands separators
// and a decimal comma or point, rounded half away from zero; nothing when it is no number.
std::optional<db::Decimal> WholeForints(const QString& text);

// The verdict of CheckSplitTotal on the six part texts.
struct SplitTotal {
    bool computed = false;  // false while a part is empty: nothing changes
    db::Decimal total;
    QString totalText;                                                       // plain number text
    bool matchesDue = false;                                                 // "=" (green) or "<>" (red)
    enum class CardSign { None, Below, Covered } cardSign = CardSign::None;  // "", "<", ">"
    bool okEnabled = false;
};

// Totals and signs: "OK" exactly when the parts add up to the amount due (both as whole
// forints) and the card part does not exceed the member's balance.
SplitTotal CheckSplitTotal(const QString& amountDue, const std::array<QString, kSplitParts>& parts,
                           const db::Decimal& balance);

// A fill button's value: the amount due minus the current total (which includes the old
// value of the part being filled).
db::Decimal FillValue(const QString& amountDue, const db::Decimal& total);

class TEgyebfizmod : public QDialog, public SplitPayment {
    Q_OBJECT
public:
    // The split lines are recorded as the session's operator's.
    TEgyebfizmod(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TEgyebfizmod() override;

    // SplitPayment
    void SetAmountDue(const QString& amount) override;
    void SetSaleMember(int memberId) override { saleMember_ = memberId; }
    bool showSplitPayment() override;
    bool WasConfirmed() const override { return confirmed_; }
    void RecordSplitPayment(int passOrTicket, int productMove, int ledgerEntry, int coursePayment, int receipt,
                            int purchaseMode, int member, const QString& sign, const QString& dayTicketFlag) override;
    int CardMemberId() const override { return cardMember_; }
    QString PayerRemark() const override { return payerRemark_; }

    void FormShow();
    void CheckSplitTotal();
    void SelectMemberByCode();
    // Fill buttons "K" of cash, bank card, transfer, holiday cheque and voucher.
    void FillPart(SplitPart part);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void onOkClicked();
    void onCancelClicked();
    std::array<QString, kSplitParts> partTexts() const;
    db::Decimal currentBalance();
    void showCurrentMember();

    db::DataModule& dm_;
    const Session& session_;
    std::unique_ptr<MemberLookup> members_;
    // The members to pick a card from, on a cursor of the dialog's own: the card of one payment
    // is that payment's alone, never the desk's current member.
    std::unique_ptr<db::Dataset> memberChoices_;
    bool confirmed_ = false;
    int cardMember_ = 0;       // whose card a card part pays from: identified in this sale only
    int saleMember_ = 0;       // handed in by the sale for its next showing
    db::Decimal cardBalance_;  // that card's balance, read when the member was identified
    QString cardMemberText_;   // name(code)
    QString payerRemark_;

    std::array<QLineEdit*, kSplitParts> parts_{};
    std::array<QPushButton*, kSplitParts> fill_{};
    QLineEdit* total_;
    QLineEdit* due_;
    QLabel* totalSign_;
    QLabel* cardSign_;
    QLineEdit* balance_;
    ui::DBLookupComboBox* memberList_;
    QLineEdit* code_;
    QPushButton* ok_;
    QPushButton* cancel_;
};

}  // namespace kelvora
