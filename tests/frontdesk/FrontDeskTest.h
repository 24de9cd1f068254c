#pragma once
// What every front-desk test stands on: the test's database, the message seam in test mode,
// the shared verbs, and one day. The day is the database's own, read once when the test
// begins: the rows the procedures date by the database's clock, the rows the test writes
// and the test's clock are then the same day, even in a run across midnight.
#include "shared/Messages.h"
#include "tests/core/FrontDeskFixture.h"
#include "tests/support/GuiVerbs.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace frontdesktest {

class FrontDeskTest : public ProcedureTest, public GuiVerbs {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        ui::Messages::setTestMode(true);
        ui::Messages::clearShown();
        today = DatabaseTest::today();
        clock.setNow(at(8, 0));
    }
    void TearDown() override {
        ui::Messages::setTestMode(false);
        ProcedureTest::TearDown();
    }

    // A time of the test's day.
    QDateTime at(int hour, int minute, int second = 0) const { return QDateTime(today, QTime(hour, minute, second)); }

    // Where the verbs look when no dialog is open: the window the test shows.
    QWidget* mainWindow() const override { return testedWindow; }

    // The database's day, kept for the test (a fixture may set a fixed day of its own).
    QDate today;
    TestClock clock{QDateTime()};
    QWidget* testedWindow = nullptr;
};

}  // namespace frontdesktest
