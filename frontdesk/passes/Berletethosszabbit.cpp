/*
 * Supplies what PassDaysDialog needs to change a sold pass's expiry, and proposes a surcharge for
 * doing so. The constructor builds the form and hands its controls to the base class; opened()
 * then fills in the pass's figures, and completeAction() adds the move, the log value and the
 * payment tag to the action. The choice read through otherOptionChosen() says whether the expiry
 * or today is the starting point.
 */
#include "frontdesk/passes/Berletethosszabbit.h"

#include "core/AmountDisplay.h"
#include "core/SaleChecks.h"
#include "core/WorkstationSettings.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Designed.h"
#include "ui_Berletethosszabbit.h"

namespace kelvora {

TBerletethosszabbit::TBerletethosszabbit(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, const Clock& clock,
                                         QWidget* parent)
    : PassDaysDialog(dm, std::move(host), clock, parent), ui_(std::make_unique<Ui::Berletethosszabbit>()) {
    ui_->setupUi(this);
    // The designed widget is looked up by name, which works only after setupUi() has made it.
    occasionsLeftEdit_ = designed<QLineEdit>(this, "DBEdit5");
    bindControls(standardControls(true));
    bindDayControls(standardDayControls());
}

TBerletethosszabbit::~TBerletethosszabbit() = default;

QDate TBerletethosszabbit::referenceDate() const {
    // "-" always counts back from the expiry date, so it also shows the date it leads to.
    if (otherOptionChosen() && direction() == ChangeDirection::Add) return clock().now().date();
    return pass().expiry;
}

QString TBerletethosszabbit::captionFor(ChangeDirection d) const {
    return d == ChangeDirection::Add ? QStringLiteral("Bérletet hosszabbít")
                                     : QStringLiteral("Bérlet lejárat csökkentése");
}

QString TBerletethosszabbit::notePreset(ChangeDirection d) const {
    return d == ChangeDirection::Add ? QStringLiteral("Lej+ főmenü") : QStringLiteral("Lej- főmenü");
}

void TBerletethosszabbit::opened() {
    occasionsLeftEdit_->setText(QString::number(pass().occasionsLeft));
    // The base class goes first, so the surcharge written below is the amount that stays in the
    // field.
    PassDaysDialog::opened();
    // At opening: the surcharge per occasion left on the pass, until the count changes.
    const db::Decimal perOccasion = AmountOf(CurrentWorkstationValue(dm(), QStringLiteral("BERLETLEJAROSSZEG")));
    // With 3 occasions left and 500 set per occasion the proposal is 1500; a pass with none left
    // gives 0.
    const db::Decimal surcharge = perOccasion * db::Decimal::fromInt(pass().occasionsLeft);
    controls().amount->setText(AmountText(QVariant::fromValue(surcharge)));
}

void TBerletethosszabbit::completeAction(PassChangeAction& action, int count) {
    const ExpiryReference ref = otherOptionChosen() ? ExpiryReference::FromToday : ExpiryReference::FromExpiry;
    // Today is read again here, so a dialog left open past midnight counts from the new day.
    const DayMoves moves = ExpiryMoves(direction(), ref, count, pass().expiry, clock().now().date());
    const int key = pass().key;
    action.change = [key, moves](db::Connection& c) { MovePass(c, key, 0, moves); };
    action.component = direction() == ChangeDirection::Add ? QStringLiteral("BitBtn67") : QStringLiteral("BitBtn68");
    action.logValue = Signed(direction(), count);
    if (action.payment) action.payment->tag = QStringLiteral("BÉRLET HOSSZABBÍTÁS!");
}

}  // namespace kelvora
