#pragma once
// The soak's verdict: the desks' logs against what the database holds.
#include "bench/soak/SoakLog.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <map>

namespace db {
class Connection;
}

namespace soak {

struct Verdict {
    std::map<Kind, int> acknowledged, refused, inDoubt, cutOff;  // cut off: the desk was killed
    int landedUnacknowledged = 0;  // rows of actions in doubt or cut off that did land (whole)
    int refusedBusy = 0;           // refused because another desk was at work: each a fault
    int lost = 0;                  // acknowledged actions not (wholly) in the database
    int doubled = 0;               // rows beyond one per action
    QStringList breaches;
    QList<double> checkInMs;  // acknowledged check-ins, milliseconds
};

Verdict checkSoak(db::Connection& conn, const QList<Action>& actions);

double percentile(QList<double> values, double p);

}  // namespace soak
