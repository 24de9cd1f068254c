#pragma once
// What every GUI test of the four programs stands on: the test's database with its
// procedure harness, the message seam in test mode, the shared verbs, the database's day
// read once when the test begins and a clock the test moves. A fixture may set a fixed
// day of its own (setDay).
#include "shared/Messages.h"
#include "tests/support/GuiVerbs.h"
#include "tests/support/ProcedureHarness.h"
#include "tests/support/TestClock.h"

#include <QDate>
#include <QDateTime>
#include <QTime>

namespace testsupport {

class GuiTest : public ProcedureTest, public frontdesktest::GuiVerbs {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        ui::Messages::setTestMode(true);
        ui::Messages::clearShown();
        setDay(DatabaseTest::today());
    }
    void TearDown() override {
        ui::Messages::setTestMode(false);
        ProcedureTest::TearDown();
    }

    // The test's day, its clock at eight in the morning of it.
    void setDay(const QDate& day, const QTime& time = QTime(8, 0)) {
        today = day;
        clock.setNow(QDateTime(today, time));
    }
    // A time of the test's day.
    QDateTime at(int hour, int minute, int second = 0) const { return QDateTime(today, QTime(hour, minute, second)); }

    // Where the verbs look when no dialog is open: the window the test shows.
    QWidget* mainWindow() const override { return testedWindow; }

    QDate today;
    TestClock clock{QDateTime()};
    QWidget* testedWindow = nullptr;
};

}  // namespace testsupport
