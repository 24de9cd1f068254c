#pragma once
// The two tills of a till day as their flags say: what "Nyitás", "Zárás" and "Újra" do to
// the flags of the chosen till, and the gate that decides whether leaving the till window
// enters the front desk.
#include <QString>
#include <QVariant>

namespace kelvora {

// The ASTAT columns of one till.
struct TillColumns {
    QString openingFlag;        // 'T' while the opening count is pending, 'F' once opened
    QString closingFlag;        // 'F' while not closed, 'T' once closed
    QString openedAt;           // time of the last opening or its taking back
    QString closedAt;           // time of the last closing or its taking back
    QString openingDifference;  // opening total − the unit's previous closing amount
    QString closingDifference;  // the discrepancy at closing
    QString openingTotal;
    QString closingTotal;
};
const TillColumns& TillColumnsOf(bool changeTill);

struct TillFlags {
    QString opening;
    QString closing;
    bool operator==(const TillFlags&) const = default;
};
TillFlags TillFlagsOf(const QVariant& opening, const QVariant& closing);

// The button pressed, and for "Újra" the count chosen in the till ("Nyitó" or "Záró").
enum class TillAction { Open, Close, Reopen };
enum class TillCountSide { Opening, Closing };

struct TillStep {
    enum Kind {
        Nothing,    // the button is not offered in this state, or "Újra" has nothing to take back
        NotOpened,  // "Zárás" of a till whose opening is pending: refused
        Write,      // after the confirmation the flags become `flags`
    } kind = Nothing;
    TillFlags flags;
};
TillStep NextTillStep(const TillFlags& now, TillAction action, TillCountSide side);

// "Nyitás" is offered while the opening is pending, "Zárás" while the till is not closed.
bool TillOpenOffered(const TillFlags& flags);
bool TillCloseOffered(const TillFlags& flags);

// Leaving the till window: the front desk is entered unless the workstation and the
// operator are both under till control and the operator's main till of the day is not
// opened or already closed. A missing till day counts as not opened.
enum class TillGateOutcome { Enter, MainTillClosed, MainTillNotOpened };
TillGateOutcome DecideTillGate(const QVariant& workstationControl, const QVariant& operatorControl, bool dayFound,
                               const TillFlags& mainTill);

}  // namespace kelvora
