#pragma once
// What the staff program keeps for its whole run and its pages read: who started it,
// on which workstation, whether the current year exists, and the clock. The lists its
// pages share are in StaffLists.
#include "shared/Clock.h"

#include <QDateTime>

namespace zovoza {

struct StaffSession {
    int loggedInOperator = 0;
    QString loggedInName;
    int workstation = 1;
    // Set until the start finds the current year among the financial years; while set,
    // the figures of the pages are not computed.
    bool yearMissing = true;
    const kelvora::Clock* clock = &kelvora::Clock::system();

    QDateTime now() const { return clock->now(); }

    QDate today() const { return now().date(); }
};

}  // namespace zovoza
