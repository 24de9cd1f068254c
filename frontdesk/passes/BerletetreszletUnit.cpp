/*
 * Takes or pays back instalments of a sold pass and shifts its last day of validity to match.
 * opened() fills the list with the numbers of instalments that can be chosen; picking one
 * recomputes the days, the new last day and the total in ComboBox1Change(). completeAction() then
 * packs the shift and the instalment count into one database change. The direction must be set
 * before opening, since the list, the note and the signs depend on it.
 */
#include "frontdesk/passes/BerletetreszletUnit.h"

#include "core/Money.h"
#include "core/SaleChecks.h"
#include "database/DataModule.h"
#include "database/StoredProc.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"
#include "ui_BerletetreszletUnit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QSignalBlocker>

namespace kelvora {

TBerletreszlet::TBerletreszlet(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, const Clock& clock,
                               QWidget* parent)
    : PassChangeDialog(dm, std::move(host), clock, parent), ui_(std::make_unique<Ui::Berletreszlet>()) {
    ui_->setupUi(this);
    // No payment box: every instalment change is paid; the total is what is paid.
    bindControls({nullptr, nullptr, nullptr, ui_->Edit1, nullptr, nullptr, nullptr, nullptr, ui_->Edit4, ui_->BitBtn1,
                  ui_->BitBtn2});
    // activated comes from a user's pick, not from code, so filling the list in opened() does not
    // run the handler.
    connect(ui_->ComboBox1, &QComboBox::activated, this, ui::guarded([this] { ComboBox1Change(); }));
}

TBerletreszlet::~TBerletreszlet() = default;

QComboBox* TBerletreszlet::ComboBox1() const { return ui_->ComboBox1; }
QDateEdit* TBerletreszlet::DateTimePicker2() const { return ui_->DateTimePicker2; }
QWidget* TBerletreszlet::firstField() const { return ui_->Edit4; }

void TBerletreszlet::SetDirection(const QString& sign) {
    setDirection(DirectionOf(sign));
    directionSet();
}

void TBerletreszlet::directionSet() {
    setWindowTitle(direction() == ChangeDirection::Add ? QStringLiteral("Bérlet részlet befizetés")
                                                       : QStringLiteral("Bérlet részlet visszafizetés"));
}

// With no mode picked in the list the payment counts as cash.
int TBerletreszlet::paymentMode() const {
    const QVariant mode = ui_->DBLookupComboBox2->currentData();
    return mode.isValid() ? mode.toInt() : PayCash;
}

std::int64_t TBerletreszlet::instalmentPrice() const { return TruncateToWhole(pass().price); }

// An empty list has index -1 and counts as 0 instalments, which ownRefusal() turns away.
int TBerletreszlet::chosenCount() const {
    return ui_->ComboBox1->currentIndex() < 0 ? 0 : ui_->ComboBox1->currentData().toInt();
}

void TBerletreszlet::opened() {
    const ChangedPass& p = pass();
    ui_->DBEdit1->setText(p.memberName);
    ui_->DBEdit3->setText(p.typeName);
    ui_->DBEdit4->setText(p.expiry.toString(QStringLiteral("yyyy.MM.dd.")));
    ui_->DBEdit2->setText(p.code);
    FillPaymentModes(dm(), ui_->DBLookupComboBox2);
    {
        QSignalBlocker quiet(ui_->ComboBox1);
        ui_->ComboBox1->clear();
        const int n = InstalmentChoices(direction(), p.openInstalments.toInt(), p.allInstalments.toInt());
        for (int k = 1; k <= n; ++k) ui_->ComboBox1->addItem(QString::number(k), k);
        ui_->ComboBox1->setCurrentIndex(n > 0 ? 0 : -1);
    }
    ui_->Edit4->setText(direction() == ChangeDirection::Add ? QStringLiteral("Rész+ főmenü")
                                                            : QStringLiteral("Rész- főmenü"));
    ui_->DateTimePicker1->setDate(p.sold.date());
    ui_->Edit7->setText(QString::number(instalmentPrice()));
    // At opening one instalment's days, whatever the list would say of the last one.
    const int days = p.instalmentDays;
    ui_->Edit8->setText(QString::number(days));
    // With 30 days and a last day of 31 March, paying in shows 30 April and paying back shows 1
    // March.
    ui_->DateTimePicker2->setDate(p.validUntil.addDays(direction() == ChangeDirection::Add ? days : -days));
    ui_->Edit1->setText(QString::number(ui_->ComboBox1->count() > 0 ? instalmentPrice() : 0));
    // The total follows the list; it is not typed.
    ui_->Edit1->setReadOnly(true);
    ui::setFieldColour(ui_->Edit1, ui::kSilver);
}

void TBerletreszlet::ComboBox1Change() {
    const ChangedPass& p = pass();
    const int k = chosenCount();
    // The open instalments and the expiry go into the rule as well, so the days need not be k
    // times those of one instalment.
    const InstalmentMove move =
        InstalmentMoveFor(direction(), k, p.openInstalments.toInt(), p.instalmentDays, p.validUntil, p.expiry);
    ui_->Edit8->setText(QString::number(move.days));
    ui_->DateTimePicker2->setDate(move.lastDay);
    // Three instalments at 5000 make 15000.
    ui_->Edit1->setText(QString::number(instalmentPrice() * k));
}

std::optional<QString> TBerletreszlet::ownRefusal(int) const {
    if (chosenCount() <= 0) return kNoInstalmentToChoose;
    return std::nullopt;
}

void TBerletreszlet::completeAction(PassChangeAction& action, int) {
    const int k = chosenCount();
    const int signedK = Signed(direction(), k);
    // The shift is taken from the field the user sees, so what is stored matches the days shown.
    const int days = Signed(direction(), ui_->Edit8->text().toInt());
    const int key = pass().key;
    action.change = [key, days, signedK](db::Connection& c) {
        // Both steps run on the connection passed in, so a transaction open on it covers the shift
        // and the instalment count alike.
        MovePass(c, key, 0, {0, days, 0});
        db::StoredProc p(c, QStringLiteral("P_Btorzs_Modositas_Reszlet"));
        p.setParam(QStringLiteral("MELYIK"), key);
        p.setParam(QStringLiteral("RESZLET"), signedK);
        p.execute();
    };
    action.component = direction() == ChangeDirection::Add ? QStringLiteral("BitBtn91") : QStringLiteral("BitBtn92");
    action.logValue = signedK;
    if (action.payment) action.payment->tag = InstalmentTag(k);
}

// 5000 paid in stays 5000; 5000 paid back becomes -5000.
db::Decimal TBerletreszlet::displayedAmount(const db::Decimal& amount) const {
    // A refund is shown with its sign and lowers the running total.
    return direction() == ChangeDirection::Add ? amount : -amount;
}

}  // namespace kelvora
