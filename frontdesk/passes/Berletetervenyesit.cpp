/*
 * Supplies what is particular to changing a pass's validity by days; PassDaysDialog holds the
 * common dialog and calls on these overrides for dates, texts and the action. The chosen option
 * decides which end of the validity counts, and completeAction turns direction, end and day count
 * into the database change.
 */
#include "frontdesk/passes/Berletetervenyesit.h"

#include "ui_Berletetervenyesit.h"

namespace kelvora {

TBerletetervenyesit::TBerletetervenyesit(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, const Clock& clock,
                                         QWidget* parent)
    : PassDaysDialog(dm, std::move(host), clock, parent), ui_(std::make_unique<Ui::Berletetervenyesit>()) {
    ui_->setupUi(this);
    bindControls(standardControls(false));
    bindDayControls(standardDayControls());
}

TBerletetervenyesit::~TBerletetervenyesit() = default;

// For a pass valid from 1 to 31 March this gives 31 March, or 1 March with the other option
// chosen. completeAction makes the same choice, so the two must change together.
QDate TBerletetervenyesit::referenceDate() const { return otherOptionChosen() ? pass().validFrom : pass().validUntil; }

QString TBerletetervenyesit::captionFor(ChangeDirection d) const {
    return d == ChangeDirection::Add ? QStringLiteral("Bérlet érvenyesség növelése")
                                     : QStringLiteral("Bérlet érvenyesség csökkentése");
}

QString TBerletetervenyesit::notePreset(ChangeDirection d) const {
    return d == ChangeDirection::Add ? QStringLiteral("Érv+ főmenü") : QStringLiteral("Érv- főmenü");
}

void TBerletetervenyesit::completeAction(PassChangeAction& action, int count) {
    const ValidityReference ref = otherOptionChosen() ? ValidityReference::FirstDay : ValidityReference::LastDay;
    const DayMoves moves = ValidityMoves(direction(), ref, count);
    const int key = pass().key;
    // Key and moves are captured by value, so the change can run later without reading the
    // dialog's state again.
    action.change = [key, moves](db::Connection& c) { MovePass(c, key, 0, moves); };
    action.component = direction() == ChangeDirection::Add ? QStringLiteral("BitBtn108") : QStringLiteral("BitBtn107");
    action.logValue = Signed(direction(), count);
    // An action may carry no payment, and then there is nothing to tag.
    if (action.payment) action.payment->tag = QStringLiteral("BÉRLET ÉRVÉNYESÍTÉS!");
}

}  // namespace kelvora
