#include "frontdesk/members/Hitelfelvetel.h"

#include "ui_Hitelfelvetel.h"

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
#include "shared/NumberField.h"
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

THitelfelvetel::THitelfelvetel(db::DataModule& dm, ReceiptOutput output, QWidget* parent)
    : THitelfelvetel(dm, CodeFieldRegistry::shared(), std::move(output), parent) {}

THitelfelvetel::THitelfelvetel(db::DataModule& dm, CodeFieldRegistry& registry, ReceiptOutput output, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), output_(std::move(output)),
      ui_(std::make_unique<Ui::Hitelfelvetel>()), lookup_(std::make_unique<MemberLookup>(dm.connection())) {
    ui_->setupUi(this);
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    interestBox_ = designed<QComboBox>(this, "ComboBox1");
    amountEdit_ = designed<QLineEdit>(this, "Edit1");
    itemEdit_ = designed<QLineEdit>(this, "Edit2");
    remarkEdit_ = designed<QLineEdit>(this, "Edit3");
    codeEdit_ = designed<QLineEdit>(this, "Edit4");
    setModal(true);
    const MemberChoice choice = PlaceMemberChoice(dm, *lookup_, this, ui_->memberLayout);
    members_ = choice.names;
    code_ = choice.code;
    print_ = MakeReceiptPrintBox(dm, this, QStringLiteral("NYOMTATHITEL"));
    ui_->mainLayout->insertWidget(0, print_);

    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    ui::on(interestBox_, qOverload<int>(&QComboBox::activated), this, [this] { RateChosen(); });
    // Typing a new amount makes it the amount before the surcharge.
    ui::on(amountEdit_, &QLineEdit::textEdited, this, [this] { base_.reset(); });
    UseCodeFieldKeys(codeEdit_, [this] { ProcessCodeField(); });
    UseEnterAndEscape(this, okButton_, [this] { reject(); });
    registry.add(codeEdit_, this, [this](QLineEdit&) { ProcessCodeField(); });
    CentreOnScreen(this);
}

THitelfelvetel::~THitelfelvetel() = default;

bool THitelfelvetel::showCreditPurchase() {
    recorded_ = false;
    exec();
    return recorded_;
}

void THitelfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void THitelfelvetel::FormShow() {
    openList(dm_, QStringLiteral("Alk"));
    openList(dm_, QStringLiteral("Tagok"));
    FillRateChoice(dm_.connection(), interestBox_);
    ShowCurrentMember(dm_, members_);
    itemEdit_->clear();
    remarkEdit_->clear();
    codeEdit_->clear();
    amountEdit_->setText(QStringLiteral("0"));
    base_.reset();
    ui::CheckRequiredEdits(this, true);
    codeEdit_->setFocus();
}

void THitelfelvetel::ProcessCodeField() {
    TakeMemberFromCodeField(*lookup_, dm_, *codeEdit_, members_);
    if (itemEdit_->isEnabled()) itemEdit_->setFocus();
}

void THitelfelvetel::RateChosen() {
    const QString typed = amountEdit_->text();
    const std::optional<db::Decimal> base = base_ ? base_ : wholeAmount(typed);
    if (!base) {
        ui::Messages::warning(QStringLiteral("\"") + typed + QStringLiteral("\" nem érvényes egész szám!"));
        return;
    }
    const std::optional<db::Decimal> rate = db::Decimal::parse(interestBox_->currentData().toString());
    base_ = base;
    amountEdit_->setText(QString::number(creditWithSurcharge(*base, rate ? *rate : db::Decimal()).toWhole()));
}

void THitelfelvetel::onOkClicked() {
    ui::ButtonDisabler disabled(okButton_);
    db::Dataset& tagok = openList(dm_, QStringLiteral("Tagok"));
    if (tagok.currentIndex() < 0) {
        ui::Messages::warning(QStringLiteral("Nincs kiválasztva tag!"));
        return;
    }
    const int memberId = tagok.field(QStringLiteral("AZON")).toInt();
    const QString typed = amountEdit_->text().trimmed();
    const std::optional<db::Decimal> amount = db::Decimal::parse(typed);
    if (!amount) {
        ui::Messages::warning(QStringLiteral("\"") + typed + QStringLiteral("\" nem érvényes összeg!"));
        return;
    }
    // Nothing or less is no credit at all, whatever the limit; a scanned code is no amount.
    if (*amount <= db::Decimal()) {
        ui::Messages::warning(kCreditNotPositive);
        amountEdit_->setFocus();
        return;
    }
    if (!ui::readNumber(amountEdit_, QStringLiteral("Összeg"), ui::kAmountRoom)) return;
    // The sum and the limit as the database holds them now.
    db::Query now(dm_.connection());
    now.setSql(QStringLiteral("select coalesce(HITELOSSZEG, 0), coalesce(HITELKERET, 0) from TAGOK where AZON = :A"));
    now.setParam(QStringLiteral("A"), memberId);
    now.open();
    const db::Decimal sum = now.eof() ? db::Decimal() : now.field(0).value<db::Decimal>();
    const db::Decimal limit = now.eof() ? db::Decimal() : now.field(1).value<db::Decimal>();
    if (!creditWithinLimit(sum, limit, *amount)) {
        ui::Messages::warning(kCreditLimitRefusal);
        return;
    }
    if (!ui::CheckRequiredEdits(this, false)) return;
    ui::BusyCursor busy;
    CreditPurchase purchase;
    purchase.memberId = memberId;
    purchase.item = itemEdit_->text();
    purchase.rateId = interestBox_->currentData(kRateKeyRole);
    purchase.remark = remarkEdit_->text();
    purchase.amount = *amount;
    purchase.unitId = dm_.dataset(QStringLiteral("Egyseg")).field(QStringLiteral("AZON"));
    purchase.operatorId = dm_.dataset(QStringLiteral("Alk")).field(QStringLiteral("AZON"));
    recordCreditPurchase(dm_.connection(), purchase);
    recorded_ = true;
    tagok.close();
    tagok.open();
    tagok.locate(QStringLiteral("AZON"), memberId);
    if (db::Dataset* credit = dm_.findDataset(QStringLiteral("Hitel")); credit && credit->isOpen())
        credit->reopenKeepPosition();
    if (CurrentWorkstationValue(dm_, QStringLiteral("NYOMTATHITEL")).toString() == QLatin1String("T"))
        printReceipt(memberId, *amount);
    accept();
}

void THitelfelvetel::printReceipt(int memberId, const db::Decimal& amount) {
    CreditReceiptData data;
    data.operatorName = dm_.dataset(QStringLiteral("Alk")).field(QStringLiteral("NEV")).toString();
    data.item = itemEdit_->text();
    data.amount = QString::number(amount.toWhole());
    data.memberId = memberId;
    output_(EntryReceipt::prepareCredit(dm_.connection(), data),
            CurrentWorkstationValue(dm_, QStringLiteral("PRINTERBLOKK")).toString());
}

}  // namespace kelvora
