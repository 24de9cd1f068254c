/*
 * Decides from flag texts what a till button does and whether the front desk may be entered.
 * Nothing here reads or writes the database: the caller passes in column values, gets back a step
 * or an outcome, and stores the new flags itself under the names from TillColumnsOf. Flags are
 * trimmed on the way in, so the rules can compare them exactly with 'T' and 'F'.
 */
#include "frontdesk/cashdesk/TillStates.h"
#include "shared/FlagColumn.h"

namespace kelvora {

namespace {

const QString kT = QStringLiteral("T");
const QString kF = QStringLiteral("F");

// A null becomes an empty text, which equals neither 'T' nor 'F'; the rules below depend on that.
QString flagText(const QVariant& v) { return v.isNull() || !v.isValid() ? QString() : v.toString().trimmed(); }

}  // namespace

const TillColumns& TillColumnsOf(bool changeTill) {
    // The names are matched to TillColumns by position, so their order must follow the struct.
    static const TillColumns main{QStringLiteral("KASSZANYITVA"),     QStringLiteral("KASSZAZARVA"),
                                  QStringLiteral("KASSZANYITODATUM"), QStringLiteral("KASSZAZARODATUM"),
                                  QStringLiteral("KASSZAHIANY"),      QStringLiteral("KASSZARHIANY"),
                                  QStringLiteral("KASSZANYITO"),      QStringLiteral("KASSZAZARO")};
    static const TillColumns change{QStringLiteral("KASSZAVNYITVA"),     QStringLiteral("KASSZAVZARVA"),
                                    QStringLiteral("KASSZAVNYITODATUM"), QStringLiteral("KASSZAVZARODATUM"),
                                    QStringLiteral("KASSZAVNHIANY"),     QStringLiteral("KASSZAVZHIANY"),
                                    QStringLiteral("KASSZAVNYITO"),      QStringLiteral("KASSZAVZARO")};
    return changeTill ? change : main;
}

TillFlags TillFlagsOf(const QVariant& opening, const QVariant& closing) {
    return {flagText(opening), flagText(closing)};
}

// Both tests exclude one value instead of requiring the other, so a null flag still offers the
// button.
bool TillOpenOffered(const TillFlags& flags) { return flags.opening != kF; }
bool TillCloseOffered(const TillFlags& flags) { return flags.closing != kT; }

// A usual day runs T/F, Open gives F/F, Close gives F/T. Reopen changes just the chosen side's
// flag back, and without a Write the flags return unchanged.
TillStep NextTillStep(const TillFlags& now, TillAction action, TillCountSide side) {
    TillStep step;
    step.flags = now;
    switch (action) {
    case TillAction::Open:
        if (!TillOpenOffered(now)) return step;
        step.kind = TillStep::Write;
        step.flags.opening = kF;
        return step;
    case TillAction::Close:
        // Tested before the opening flag, so a till already closed yields Nothing and not
        // NotOpened.
        if (!TillCloseOffered(now)) return step;
        if (now.opening != kF) {
            step.kind = TillStep::NotOpened;
            return step;
        }
        step.kind = TillStep::Write;
        step.flags.closing = kT;
        return step;
    case TillAction::Reopen:
        if (side == TillCountSide::Opening && now.opening == kF) {
            step.kind = TillStep::Write;
            step.flags.opening = kT;
        } else if (side == TillCountSide::Closing && now.closing == kT) {
            step.kind = TillStep::Write;
            step.flags.closing = kF;
        }
        return step;
    }
    return step;
}

TillGateOutcome DecideTillGate(const QVariant& workstationControl, const QVariant& operatorControl, bool dayFound,
                               const TillFlags& mainTill) {
    // One 'F' on either side is enough to lift the control, whatever the till's state.
    if (flagText(workstationControl) == kF || flagText(operatorControl) == kF) return TillGateOutcome::Enter;
    if (!dayFound) return TillGateOutcome::MainTillNotOpened;
    if (flagText(workstationControl) == kT && mainTill.opening == kF && mainTill.closing == kF)
        return TillGateOutcome::Enter;
    // Closing is looked at first: T/T reports a closed till, T/F one not opened. A null closing
    // flag counts as closed.
    return mainTill.closing != kF ? TillGateOutcome::MainTillClosed : TillGateOutcome::MainTillNotOpened;
}

}  // namespace kelvora
