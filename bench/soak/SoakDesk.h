#pragma once
// One desk process of the soak: its own connection and workstation, doing a front desk's
// everyday actions through the classes the windows call, until its time is up.
#include "database/Connection.h"

#include <QString>

namespace soak {

struct DeskOptions {
    db::ConnectionParams params;
    int desk = 1;  // workstation number; the desk works as operator 900 + desk
    QString logPath;
    qint64 untilMs = 0;     // wall clock (ms since the epoch) at which it stops starting actions
    bool closeTill = true;  // the desk closes its till once its time is up
};

// Returns the process exit code.
int runDesk(const DeskOptions& options);

}  // namespace soak
