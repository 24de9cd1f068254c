/*
 * Moves money onto or off the card of the member on whom the shared Tagok dataset stands. The name
 * box and the code field choose that member, and BitBtn1Click books for the current row. Each show
 * event runs FormShow, which opens the lists and resets the inputs according to the direction held
 * in topUp_, so SetDirection belongs before the dialog is shown. BitBtn1Click checks the amount
 * against a balance queried at that moment, records the move, rereads the affected lists and, if
 * the workstation is set so, hands a receipt to output_.
 */
#include "frontdesk/members/TagsagiraosszegUnit.h"

#include "ui_TagsagiraosszegUnit.h"

#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DialogParts.h"
#include "core/EntryReceipt.h"
#include "core/MemberLookup.h"
#include "core/WorkstationSettings.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "frontdesk/members/MemberChoice.h"
#include "frontdesk/members/MemberCredit.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>

namespace kelvora {
namespace {

// A list that is already open is left alone, because reopening it could lose the current row, and
// with it the chosen member. The data module keeps ownership of the returned dataset.
db::Dataset& openList(db::DataModule& dm, const QString& name) {
    db::Dataset& list = dm.dataset(name);
    if (!list.isOpen()) list.open();
    return list;
}

}  // namespace

TTagsagiraosszeg::TTagsagiraosszeg(db::DataModule& dm, ReceiptOutput output, QWidget* parent)
    : TTagsagiraosszeg(dm, CodeFieldRegistry::shared(), std::move(output), parent) {}

// The window hints ask for a title bar without a close button, which leaves BitBtn1, BitBtn2 and
// the keys as the ways out.
TTagsagiraosszeg::TTagsagiraosszeg(db::DataModule& dm, CodeFieldRegistry& registry, ReceiptOutput output,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), output_(std::move(output)),
      ui_(std::make_unique<Ui::Tagsagiraosszeg>()), lookup_(std::make_unique<MemberLookup>(dm.connection())) {
    ui_->setupUi(this);
    setModal(true);
    FollowFoundMember(*lookup_, dm);
    const MemberChoice choice = MakeMemberChoice(dm, this, 280);
    members_ = choice.names;
    code_ = choice.code;
    ui_->memberLayout->addWidget(members_, 1);
    ui_->memberLayout->addWidget(code_);
    balance_ = new ui::DBEdit(this);
    balance_->setObjectName(QStringLiteral("DBEdit2"));
    // Read-only, since the balance may change only through a recorded move. The bound value is the
    // one the list last read, so BitBtn1Click does not rely on it.
    balance_->setReadOnly(true);
    balance_->bind(&dm.dataset(QStringLiteral("Tagok")), QStringLiteral("OSSZEG"));
    ui_->balanceLayout->addWidget(balance_);
    ui_->balanceLayout->addStretch();
    print_ = new ui::TMyDBCheckBox(this);
    print_->setObjectName(QStringLiteral("CheckBox1"));
    print_->setText(QStringLiteral("Blokk nyomtatás"));
    // Bound to the same workstation column that BitBtn1Click tests before it prints.
    print_->bind(&dm.dataset(QStringLiteral("Ibini")), QStringLiteral("NYOMTATTAGBEFIZET"));
    ui_->mainLayout->insertWidget(0, print_);

    // Turns a member function into a slot that runs through ui::runGuarded, as Qt does not support
    // exceptions leaving a slot.
    const auto guarded = [this](void (TTagsagiraosszeg::*f)()) {
        return [this, f] { ui::runGuarded([this, f] { (this->*f)(); }); };
    };
    connect(ui_->BitBtn1, &QPushButton::clicked, this, guarded(&TTagsagiraosszeg::BitBtn1Click));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    // activated is emitted for a choice by the user only, so setting the box from code does not
    // come back here as a new choice.
    connect(members_, qOverload<int>(&QComboBox::activated), this,
            ui::guarded([this] { TakeChosenMember(dm_, members_); }));
    UseCodeFieldKeys(ui_->Edit2, [this] { ProcessCodeField(); });
    UseEnterAndEscape(this, ui_->BitBtn1, [this] { reject(); });
    // The registered callback and the field's own keys both end in ProcessCodeField, so a code is
    // handled alike whichever way it arrives.
    registry.add(ui_->Edit2, this, [this](QLineEdit&) { ProcessCodeField(); });
    SetDirection(QStringLiteral("+"));
    CentreOnScreen(this);
}

TTagsagiraosszeg::~TTagsagiraosszeg() = default;

QLineEdit* TTagsagiraosszeg::Edit1() const { return ui_->Edit1; }
QLineEdit* TTagsagiraosszeg::Edit2() const { return ui_->Edit2; }
QLineEdit* TTagsagiraosszeg::Edit3() const { return ui_->Edit3; }
QComboBox* TTagsagiraosszeg::ComboBox1() const { return ui_->ComboBox1; }
// Anything but 1, 2 or 3 gives the fourth button, so the result for 7 is the same as for 4.
QRadioButton* TTagsagiraosszeg::RadioButton(int n) const {
    switch (n) {
    case 1: return ui_->RadioButton1;
    case 2: return ui_->RadioButton2;
    case 3: return ui_->RadioButton3;
    default: return ui_->RadioButton4;
    }
}

// Does not touch the rates or the selected one; loadBonusRates does that at the next show.
void TTagsagiraosszeg::SetDirection(const QString& sign) {
    topUp_ = sign == QLatin1String("+");
    setWindowTitle(topUp_ ? QStringLiteral("Tagsági feltöltés") : QStringLiteral("Tagságiról kifizetés"));
    // A bonus is given on money paid in only.
    ui_->ComboBox1->setEnabled(topUp_);
}

void TTagsagiraosszeg::showCardBalance() { exec(); }

// The base class handles the event first. FormShow then runs on each show, so a dialog object that
// is used again does not start with the previous amount and remark.
void TTagsagiraosszeg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTagsagiraosszeg::loadBonusRates() {
    FillRateChoice(dm_.connection(), ui_->ComboBox1);
    // A payout carries no bonus, so no rate stays selected; the blocker keeps the change from
    // being signalled.
    if (!topUp_) {
        const QSignalBlocker block(ui_->ComboBox1);
        ui_->ComboBox1->setCurrentIndex(-1);
    }
}

void TTagsagiraosszeg::FormShow() {
    // Both lists must be open before the rest: Tagok supplies the member shown, and Alk the
    // operator that is booked and printed later.
    openList(dm_, QStringLiteral("Alk"));
    openList(dm_, QStringLiteral("Tagok"));
    loadBonusRates();
    ShowCurrentMember(dm_, members_);
    ui_->Edit3->clear();
    ui::CheckRequiredEdits(this, true);
    // Selecting the zero lets the first key replace it, so typing 250 gives 250 and not 0250.
    ui_->Edit1->setText(QStringLiteral("0"));
    ui_->Edit1->setFocus();
    ui_->Edit1->selectAll();
}

void TTagsagiraosszeg::ProcessCodeField() { TakeMemberFromCodeField(*lookup_, dm_, *ui_->Edit2, members_); }

// Tests the three other modes first, so cash also covers the case of no checked button.
CardPayment TTagsagiraosszeg::payment() const {
    if (ui_->RadioButton2->isChecked()) return CardPayment::Transfer;
    if (ui_->RadioButton3->isChecked()) return CardPayment::HolidayCheque;
    if (ui_->RadioButton4->isChecked()) return CardPayment::Voucher;
    return CardPayment::Cash;
}

// The steps run from checks to recording to rereading to printing. Until recordCardBalanceMove
// nothing is written, so each early return leaves the books untouched and the dialog open.
void TTagsagiraosszeg::BitBtn1Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn1);
    if (!ui::CheckRequiredEdits(this, false)) return;
    db::Dataset& tagok = openList(dm_, QStringLiteral("Tagok"));
    // A negative index means that there is no current row whose AZON could be read.
    if (tagok.currentIndex() < 0) {
        ui::Messages::warning(QStringLiteral("Nincs kiválasztva tag!"));
        return;
    }
    const int memberId = tagok.field(QStringLiteral("AZON")).toInt();
    // The balance as the database holds it now, not as the list last read it.
    db::Query now(dm_.connection());
    // coalesce gives a member whose balance is null the number 0. The columns are read by position
    // below, balance as 0 and EAN as 1, so their order matters.
    now.setSql(QStringLiteral("select coalesce(OSSZEG, 0), EAN from TAGOK where AZON = :A"));
    now.setParam(QStringLiteral("A"), memberId);
    now.open();
    const db::Decimal balance = now.eof() ? db::Decimal() : now.field(0).value<db::Decimal>();
    const CardBalanceAmount amount = checkCardBalanceAmount(ui_->Edit1->text(), topUp_, balance);
    // No amount means that the check refused the text; message says why.
    if (!amount.amount) {
        ui::Messages::warning(amount.message);
        return;
    }
    ui::BusyCursor busy;
    CardBalanceMove move;
    move.memberId = memberId;
    move.memberCode = now.eof() ? QString() : now.field(1).toString();
    move.topUp = topUp_;
    move.amount = *amount.amount;
    // The rate is the data behind the chosen item. With topUp_ false, or data that does not parse,
    // the bonus rate is 0.
    const std::optional<db::Decimal> rate = db::Decimal::parse(ui_->ComboBox1->currentData().toString());
    move.bonusRate = topUp_ && rate ? *rate : db::Decimal::fromInt(0);
    move.payment = payment();
    move.remark = ui_->Edit3->text();
    move.unitId = dm_.dataset(QStringLiteral("Egyseg")).field(QStringLiteral("AZON"));
    move.operatorId = dm_.dataset(QStringLiteral("Alk")).field(QStringLiteral("AZON"));
    lastEntry_ = recordCardBalanceMove(dm_.connection(), move);
    // Closing and opening makes the list read the new balance but gives up its position, so the
    // member is located again by key. memberId was copied before the close and does not depend on
    // the old row.
    tagok.close();
    tagok.open();
    tagok.locate(QStringLiteral("AZON"), memberId);
    // The ledger list may be absent or closed. It is refreshed only when open, so this dialog
    // never opens it itself.
    if (db::Dataset* ledger = dm_.findDataset(QStringLiteral("TTorzs")); ledger && ledger->isOpen())
        ledger->reopenKeepPosition();
    // Only the stored text "T" prints; an unset column or any other value skips the receipt.
    if (CurrentWorkstationValue(dm_, QStringLiteral("NYOMTATTAGBEFIZET")).toString() == QLatin1String("T"))
        printReceipt(memberId);
    accept();
}

// Signs the amount by direction, so a typed 3000 prints as "-3000" on a payout. It reads the edit
// and the radio buttons again, so it must run before they are reset.
void TTagsagiraosszeg::printReceipt(int memberId) {
    CreditReceiptData data;
    data.operatorName = dm_.dataset(QStringLiteral("Alk")).field(QStringLiteral("NEV")).toString();
    data.item = topUp_ ? QStringLiteral("Tagságira befizetés") : QStringLiteral("Tagságiról kifizetés");
    data.amount = (topUp_ ? QString() : QStringLiteral("-")) + ui_->Edit1->text().trimmed();
    data.memberId = memberId;
    output_(EntryReceipt::prepareCardBalance(dm_.connection(), data, cardPaymentReceiptText(payment())),
            CurrentWorkstationValue(dm_, QStringLiteral("PRINTERBLOKK")).toString());
}

}  // namespace kelvora
