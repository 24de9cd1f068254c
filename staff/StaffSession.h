#pragma once
// What the staff program keeps for its whole run and its pages read: who started it,
// on which workstation, whether the current year exists, and the clock.
#include <QDateTime>
#include <functional>

namespace zovoza {

struct StaffSession {
    int loggedInOperator = 0;
    int workstation = 1;
    // Set until the start finds the current year among the financial years; while set,
    // the figures of the pages are not computed.
    bool yearMissing = true;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };

    QDate today() const { return now().date(); }
};

}  // namespace zovoza
