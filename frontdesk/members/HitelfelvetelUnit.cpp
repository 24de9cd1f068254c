/*
 * Runs the credit purchase dialog on the data module's shared lists: the current row of Tagok is
 * the member, and Alk and Egyseg supply the operator and the unit. Each showing resets the fields;
 * then a code or the name list moves Tagok, and a chosen rate rewrites the amount. The OK handler
 * checks against fresh database values, records the purchase, reloads the lists and prints if the
 * workstation is set to. The receipt goes to the output function handed in, together with the
 * printer setting.
 */
#include "frontdesk/members/HitelfelvetelUnit.h"

#include "ui_HitelfelvetelUnit.h"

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

// A list that is already open is left as it is, which keeps its current row; reopening it could
// lose the member chosen in another window.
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
    setModal(true);
    // Ties the lookup to the data module, so a member found by code becomes the one the dialog
    // works on.
    FollowFoundMember(*lookup_, dm);
    const MemberChoice choice = MakeMemberChoice(dm, this, 280);
    members_ = choice.names;
    code_ = choice.code;
    ui_->memberLayout->addWidget(members_, 1);
    ui_->memberLayout->addWidget(code_);
    print_ = new ui::TMyDBCheckBox(this);
    print_->setObjectName(QStringLiteral("CheckBox1"));
    print_->setText(QStringLiteral("Blokk nyomtatás"));
    // The box is bound to the same Ibini field, NYOMTATHITEL, whose value decides on printing
    // after the recording.
    print_->bind(&dm.dataset(QStringLiteral("Ibini")), QStringLiteral("NYOMTATHITEL"));
    ui_->mainLayout->insertWidget(0, print_);

    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(members_, qOverload<int>(&QComboBox::activated), this,
            ui::guarded([this] { TakeChosenMember(dm_, members_); }));
    connect(ui_->ComboBox1, qOverload<int>(&QComboBox::activated), this, ui::guarded([this] { RateChosen(); }));
    // Typing a new amount makes it the amount before the surcharge.
    connect(ui_->Edit1, &QLineEdit::textEdited, this, [this] { base_.reset(); });
    UseCodeFieldKeys(ui_->Edit4, [this] { ProcessCodeField(); });
    UseEnterAndEscape(this, ui_->BitBtn1, [this] { reject(); });
    // The registry is given the same handler as the field's own keys, so a code arriving by either
    // way picks the member alike.
    registry.add(ui_->Edit4, this, [this](QLineEdit&) { ProcessCodeField(); });
    CentreOnScreen(this);
}

THitelfelvetel::~THitelfelvetel() = default;

QLineEdit* THitelfelvetel::Edit1() const { return ui_->Edit1; }
QLineEdit* THitelfelvetel::Edit2() const { return ui_->Edit2; }
QLineEdit* THitelfelvetel::Edit3() const { return ui_->Edit3; }
QLineEdit* THitelfelvetel::Edit4() const { return ui_->Edit4; }
QComboBox* THitelfelvetel::ComboBox1() const { return ui_->ComboBox1; }

// Cleared before exec(), because the same dialog can be shown again and a cancelled showing must
// answer false.
bool THitelfelvetel::showCreditPurchase() {
    recorded_ = false;
    exec();
    return recorded_;
}

// The reset hangs on the show event, so it runs at each showing and not just at construction.
void THitelfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Alk and Tagok are opened first, since the member shown and the operator recorded later are read
// from their current rows. Clearing base_ keeps an amount of the last showing from being
// surcharged in this one.
void THitelfelvetel::FormShow() {
    openList(dm_, QStringLiteral("Alk"));
    openList(dm_, QStringLiteral("Tagok"));
    FillRateChoice(dm_.connection(), ui_->ComboBox1);
    ShowCurrentMember(dm_, members_);
    ui_->Edit2->clear();
    ui_->Edit3->clear();
    ui_->Edit4->clear();
    ui_->Edit1->setText(QStringLiteral("0"));
    base_.reset();
    ui::CheckRequiredEdits(this, true);
    ui_->Edit4->setFocus();
}

// The focus moves on to the item field, if it is enabled, whether or not the code led to a member.
void THitelfelvetel::ProcessCodeField() {
    TakeMemberFromCodeField(*lookup_, dm_, *ui_->Edit4, members_);
    if (ui_->Edit2->isEnabled()) ui_->Edit2->setFocus();
}

// The surcharge is worked out from base_ when it is set, otherwise from the field. If 500 was
// typed and one rate has already raised the field, another rate still starts from 500. Text that
// is no whole number is refused and leaves both the field and base_ untouched.
void THitelfelvetel::RateChosen() {
    const QString typed = ui_->Edit1->text();
    const std::optional<db::Decimal> base = base_ ? base_ : wholeAmount(typed);
    if (!base) {
        ui::Messages::warning(QStringLiteral("\"") + typed + QStringLiteral("\" nem érvényes egész szám!"));
        return;
    }
    // Without a readable rate the surcharge is reckoned with zero.
    const std::optional<db::Decimal> rate = db::Decimal::parse(ui_->ComboBox1->currentData().toString());
    base_ = base;
    // Writing the field from code emits no textEdited, so the handler that empties base_ does not
    // run.
    ui_->Edit1->setText(QString::number(creditWithSurcharge(*base, rate ? *rate : db::Decimal()).toWhole()));
}

// The button stays disabled while the handler runs, so a second click cannot start another
// purchase meanwhile. The checks come first and each returns with the dialog still open; from
// recordCreditPurchase on, the purchase stands and only the lists and the receipt follow.
void THitelfelvetel::BitBtn1Click() {
    ui::ButtonDisabler disabled(ui_->BitBtn1);
    db::Dataset& tagok = openList(dm_, QStringLiteral("Tagok"));
    if (tagok.currentIndex() < 0) {
        ui::Messages::warning(QStringLiteral("Nincs kiválasztva tag!"));
        return;
    }
    // The key is taken now because Tagok is closed and reopened below, and the current row has to
    // be found again by it.
    const int memberId = tagok.field(QStringLiteral("AZON")).toInt();
    const QString typed = ui_->Edit1->text().trimmed();
    const std::optional<db::Decimal> amount = db::Decimal::parse(typed);
    if (!amount) {
        ui::Messages::warning(QStringLiteral("\"") + typed + QStringLiteral("\" nem érvényes összeg!"));
        return;
    }
    // The sum and the limit as the database holds them now.
    db::Query now(dm_.connection());
    // The coalesce turns a null sum or limit into 0, and a member row that no longer exists gives
    // 0 for both.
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
    purchase.item = ui_->Edit2->text();
    // Two values are stored for each rate: its key under kRateKeyRole, written with the purchase,
    // and the rate itself under the default role.
    purchase.rateId = ui_->ComboBox1->currentData(kRateKeyRole);
    purchase.remark = ui_->Edit3->text();
    purchase.amount = *amount;
    purchase.unitId = dm_.dataset(QStringLiteral("Egyseg")).field(QStringLiteral("AZON"));
    purchase.operatorId = dm_.dataset(QStringLiteral("Alk")).field(QStringLiteral("AZON"));
    recordCreditPurchase(dm_.connection(), purchase);
    // Reached only when the recording did not throw, so true means that the purchase was written.
    recorded_ = true;
    // Tagok is read anew so that its rows match the database after the recording, then put back on
    // the same member for the windows that share the list.
    tagok.close();
    tagok.open();
    tagok.locate(QStringLiteral("AZON"), memberId);
    // The credit list is reloaded only if it exists and is open; it is not opened just for this.
    if (db::Dataset* credit = dm_.findDataset(QStringLiteral("Hitel")); credit && credit->isOpen())
        credit->reopenKeepPosition();
    // Only the value T prints; an empty or different setting closes the dialog without a receipt.
    if (CurrentWorkstationValue(dm_, QStringLiteral("NYOMTATHITEL")).toString() == QLatin1String("T"))
        printReceipt(memberId, *amount);
    accept();
}

// Item and operator are read again from the field and from Alk, so this runs before the dialog is
// reset for its next showing. The amount is the recorded one, turned into a whole number.
void THitelfelvetel::printReceipt(int memberId, const db::Decimal& amount) {
    CreditReceiptData data;
    data.operatorName = dm_.dataset(QStringLiteral("Alk")).field(QStringLiteral("NEV")).toString();
    data.item = ui_->Edit2->text();
    data.amount = QString::number(amount.toWhole());
    data.memberId = memberId;
    output_(EntryReceipt::prepareCredit(dm_.connection(), data),
            CurrentWorkstationValue(dm_, QStringLiteral("PRINTERBLOKK")).toString());
}

}  // namespace kelvora
