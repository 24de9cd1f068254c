#pragma once
// Shared pieces of the facility, booking, course and instructor procedure tests:
// a second desk on the same database file and a call left in its transaction.
#include "database/Decimal.h"
#include "database/StoredProc.h"
#include "tests/support/DeskThread.h"
#include "tests/support/ProcedureHarness.h"

#include <QDate>
#include <memory>
#include <optional>

namespace facilitytest {

using testsupport::ProcedureHarness;
using testsupport::Row;
using testsupport::Rows;

// Exact to the four decimals the database keeps.
inline QString money4(const QVariant& v) {
    return v.isNull() ? QStringLiteral("null") : v.value<db::Decimal>().rescaled(4).toString();
}

// A procedure test with a second desk (desk B) on the same database file.
class TwoDeskTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        deskB_ = connectAgain();
        b_ = std::make_unique<ProcedureHarness>(*deskB_);
    }
    void TearDown() override {
        b_.reset();
        deskB_.reset();
        ProcedureTest::TearDown();
    }
    // This desk's call, still in its transaction (not committed).
    Row pending(const QString& procedure, const Row& inputs = {}) { return harness().callPending(procedure, inputs); }
    // Desk B's call that must be refused with the named database exception; B rolls back.
    void refusedOnB(const QString& procedure, const Row& inputs, const char* exception) {
        const db::DbError e = b_->callRefused(procedure, inputs);
        EXPECT_TRUE(e.message().contains(QLatin1String(exception))) << e.message().toStdString();
        deskB_->rollbackRetaining();
    }
    // Desk B's call on its own thread and connection while this desk's call is pending: B waits in
    // the engine, this desk commits, and B's call runs from what this desk wrote. Its failure, if any.
    std::optional<db::DbError> onBAfterThisDeskCommits(const QString& procedure, const Row& inputs) {
        testsupport::DeskThread deskB(connectAgain(), [procedure, inputs](db::Connection& desk) {
            ProcedureHarness(desk).call(procedure, inputs);
        });
        EXPECT_TRUE(deskB.waitsInTheEngine()) << "desk B did not wait for this desk";
        db().commitRetaining();
        return deskB.finish();
    }
    ProcedureHarness& b() { return *b_; }

    std::unique_ptr<db::Connection> deskB_;
    std::unique_ptr<ProcedureHarness> b_;
};

}  // namespace facilitytest
