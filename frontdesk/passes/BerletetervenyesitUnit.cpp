/*
 * Supplies the parts of PassDaysDialog that differ when a sold pass's validity is changed: the
 * starting date, the texts and the database change. The choice read through otherOptionChosen()
 * decides which end of the validity is meant, both in the date given as reference and in the move
 * carried out, so the two tests must stay alike.
 */
#include "frontdesk/passes/BerletetervenyesitUnit.h"

#include "ui_BerletetervenyesitUnit.h"

namespace kelvora {

TBerletetervenyesit::TBerletetervenyesit(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, const Clock& clock,
                                         QWidget* parent)
    : PassDaysDialog(dm, std::move(host), clock, parent), ui_(std::make_unique<Ui::Berletetervenyesit>()) {
    ui_->setupUi(this);
    // The mixed payment is not offered here.
    ui_->RadioButton4->hide();
    // The list is matched by position: the null stands where the mixed-payment button, hidden
    // above, would go.
    bindControls({ui_->Edit2, ui_->CheckBox2, ui_->Panel14, ui_->Edit1, ui_->RadioButton1, ui_->RadioButton2,
                  ui_->RadioButton3, nullptr, ui_->Edit4, ui_->BitBtn1, ui_->BitBtn2});
    bindDayControls({ui_->Panel9, ui_->RadioButton5, ui_->RadioButton6, ui_->DateTimePicker1, ui_->DBEdit1,
                     ui_->DBEdit3, ui_->DBEdit4, ui_->DBEdit2});
}

TBerletetervenyesit::~TBerletetervenyesit() = default;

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
    // Key and moves are captured by value, so the change needs nothing from the dialog when it
    // runs.
    action.change = [key, moves](db::Connection& c) { MovePass(c, key, 0, moves); };
    action.component = direction() == ChangeDirection::Add ? QStringLiteral("BitBtn108") : QStringLiteral("BitBtn107");
    action.logValue = Signed(direction(), count);
    // Without a payment there is nothing to tag.
    if (action.payment) action.payment->tag = QStringLiteral("BÉRLET ÉRVÉNYESÍTÉS!");
}

}  // namespace kelvora
