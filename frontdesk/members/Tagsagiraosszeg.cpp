#include "frontdesk/members/Tagsagiraosszeg.h"

#include "ui_Tagsagiraosszeg.h"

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
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QKeyEvent>

namespace kelvora {
namespace {

db::Dataset& openList(db::DataModule& dm, const QString& name) {
    db::Dataset& list = dm.dataset(name);
    if (!list.isOpen()) list.open();
    return list;
}

}  // namespace

TTagsagiraosszeg::TTagsagiraosszeg(db::DataModule& dm, ReceiptOutput output, QWidget* parent)
    : TTagsagiraosszeg(dm, CodeFieldRegistry::shared(), std::move(output), parent) {}

TTagsagiraosszeg::TTagsagiraosszeg(db::DataModule& dm, CodeFieldRegistry& registry, ReceiptOutput output,
                                   QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), output_(std::move(output)),
      ui_(std::make_unique<Ui::Tagsagiraosszeg>()), lookup_(std::make_unique<MemberLookup>(dm.connection())) {
    ui_->setupUi(this);
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    bonusBox_ = designed<QComboBox>(this, "ComboBox1");
    amountEdit_ = designed<QLineEdit>(this, "Edit1");
    codeEdit_ = designed<QLineEdit>(this, "Edit2");
    remarkEdit_ = designed<QLineEdit>(this, "Edit3");
    cashButton_ = designed<QRadioButton>(this, "RadioButton1");
    transferButton_ = designed<QRadioButton>(this, "RadioButton2");
    holidayChequeButton_ = designed<QRadioButton>(this, "RadioButton3");
    voucherButton_ = designed<QRadioButton>(this, "RadioButton4");
    setModal(true);
    const MemberChoice choice = PlaceMemberChoice(dm, *lookup_, this, ui_->memberLayout);
    members_ = choice.names;
    code_ = choice.code;
    balance_ = new ui::DBEdit(this);
    balance_->setObjectName(QStringLiteral("DBEdit2"));
    balance_->setReadOnly(true);
    balance_->bind(&dm.dataset(QStringLiteral("Tagok")), QStringLiteral("OSSZEG"));
    ui_->balanceLayout->addWidget(balance_);
    ui_->balanceLayout->addStretch();
    print_ = MakeReceiptPrintBox(dm, this, QStringLiteral("NYOMTATTAGBEFIZET"));
    ui_->mainLayout->insertWidget(0, print_);

    const auto guarded = [this](void (TTagsagiraosszeg::*f)()) {
        return [this, f] { ui::runGuarded([this, f] { (this->*f)(); }); };
    };
    ui::on(okButton_, &QPushButton::clicked, this, guarded(&TTagsagiraosszeg::onOkClicked));
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    UseCodeFieldKeys(codeEdit_, [this] { ProcessCodeField(); });
    UseEnterAndEscape(this, okButton_, [this] { reject(); });
    registry.add(codeEdit_, this, [this](QLineEdit&) { ProcessCodeField(); });
    SetDirection(QStringLiteral("+"));
    CentreOnScreen(this);
}

TTagsagiraosszeg::~TTagsagiraosszeg() = default;

QRadioButton* TTagsagiraosszeg::RadioButton(int n) const {
    switch (n) {
    case 1: return cashButton_;
    case 2: return transferButton_;
    case 3: return holidayChequeButton_;
    default: return voucherButton_;
    }
}

void TTagsagiraosszeg::SetDirection(const QString& sign) {
    topUp_ = sign == QLatin1String("+");
    setWindowTitle(topUp_ ? QStringLiteral("Tagsági feltöltés") : QStringLiteral("Tagságiról kifizetés"));
    // A bonus is given on money paid in only.
    bonusBox_->setEnabled(topUp_);
}

void TTagsagiraosszeg::showCardBalance() { exec(); }

void TTagsagiraosszeg::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTagsagiraosszeg::loadBonusRates() {
    FillRateChoice(dm_.connection(), bonusBox_);
    if (!topUp_) {
        const QSignalBlocker block(bonusBox_);
        bonusBox_->setCurrentIndex(-1);
    }
}

void TTagsagiraosszeg::FormShow() {
    openList(dm_, QStringLiteral("Alk"));
    openList(dm_, QStringLiteral("Tagok"));
    loadBonusRates();
    ShowCurrentMember(dm_, members_);
    remarkEdit_->clear();
    ui::CheckRequiredEdits(this, true);
    amountEdit_->setText(QStringLiteral("0"));
    amountEdit_->setFocus();
    amountEdit_->selectAll();
}

void TTagsagiraosszeg::ProcessCodeField() { TakeMemberFromCodeField(*lookup_, dm_, *codeEdit_, members_); }

CardPayment TTagsagiraosszeg::payment() const {
    if (transferButton_->isChecked()) return CardPayment::Transfer;
    if (holidayChequeButton_->isChecked()) return CardPayment::HolidayCheque;
    if (voucherButton_->isChecked()) return CardPayment::Voucher;
    return CardPayment::Cash;
}

void TTagsagiraosszeg::onOkClicked() {
    ui::ButtonDisabler disabled(okButton_);
    if (!ui::CheckRequiredEdits(this, false)) return;
    db::Dataset& tagok = openList(dm_, QStringLiteral("Tagok"));
    if (tagok.currentIndex() < 0) {
        ui::Messages::warning(QStringLiteral("Nincs kiválasztva tag!"));
        return;
    }
    const int memberId = tagok.field(QStringLiteral("AZON")).toInt();
    // The balance as the database holds it now, not as the list last read it.
    db::Query now(dm_.connection());
    now.setSql(QStringLiteral("select coalesce(OSSZEG, 0), EAN from TAGOK where AZON = :A"));
    now.setParam(QStringLiteral("A"), memberId);
    now.open();
    const db::Decimal balance = now.eof() ? db::Decimal() : now.field(0).value<db::Decimal>();
    const CardBalanceAmount amount = checkCardBalanceAmount(amountEdit_->text(), topUp_, balance);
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
    const std::optional<db::Decimal> rate = db::Decimal::parse(bonusBox_->currentData().toString());
    move.bonusRate = topUp_ && rate ? *rate : db::Decimal::fromInt(0);
    move.payment = payment();
    move.remark = remarkEdit_->text();
    move.unitId = dm_.dataset(QStringLiteral("Egyseg")).field(QStringLiteral("AZON"));
    move.operatorId = dm_.dataset(QStringLiteral("Alk")).field(QStringLiteral("AZON"));
    lastEntry_ = recordCardBalanceMove(dm_.connection(), move);
    tagok.close();
    tagok.open();
    tagok.locate(QStringLiteral("AZON"), memberId);
    if (db::Dataset* ledger = dm_.findDataset(QStringLiteral("TTorzs")); ledger && ledger->isOpen())
        ledger->reopenKeepPosition();
    if (CurrentWorkstationValue(dm_, QStringLiteral("NYOMTATTAGBEFIZET")).toString() == QLatin1String("T"))
        printReceipt(memberId);
    accept();
}

void TTagsagiraosszeg::printReceipt(int memberId) {
    CreditReceiptData data;
    data.operatorName = dm_.dataset(QStringLiteral("Alk")).field(QStringLiteral("NEV")).toString();
    data.item = topUp_ ? QStringLiteral("Tagságira befizetés") : QStringLiteral("Tagságiról kifizetés");
    data.amount = (topUp_ ? QString() : QStringLiteral("-")) + amountEdit_->text().trimmed();
    data.memberId = memberId;
    output_(EntryReceipt::prepareCardBalance(dm_.connection(), data, cardPaymentReceiptText(payment())),
            CurrentWorkstationValue(dm_, QStringLiteral("PRINTERBLOKK")).toString());
}

}  // namespace kelvora
