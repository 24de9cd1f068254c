// Two desks selling at the same moment, each on its own connection; the second one's sale runs
// on its own thread so that it really waits in the engine for the row the first desk holds.
// Both sales land, whichever way the first desk ends.
#include "database/Decimal.h"
#include "tests/support/DeskThread.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

using testsupport::DeskThread;
using testsupport::ProcedureHarness;
using testsupport::Row;

namespace sales_two_desks {

std::string wholeOf(const QVariant& v) { return v.value<db::Decimal>().rescaled(0).toString().toStdString(); }

class ProcsSalesTwoDesksTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        shop = insert("RAKTAR", {{"MEGNEV", "Büfé"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        // Made by hand, not by the product editor: no warehouse holds a stock row of it yet.
        cola = insert(
            "KAJA", {{"MEGNEV", "Kóla"}, {"AKTIV", "T"}, {"KAJACSOPAZON", 1}, {"MERTEKEAZON", 1}, {"AFAKULCSAZON", 1}});
    }
    Row colaSale() const {
        return {{"MENNYISEG", -1},    {"KAJAAZON", cola}, {"KAJAAR", 500}, {"FIZMODAZON", 1},
                {"RAKTARAZON", shop}, {"EGYSEGAZON", 1},  {"ALKAZON", 1}};
    }
    // Desk B's sale of `inputs` on its own thread, started while desk A's is pending.
    std::unique_ptr<DeskThread> deskBCalls(const QString& procedure, const Row& inputs) {
        return std::make_unique<DeskThread>(connectAgain(), [procedure, inputs](db::Connection& desk) {
            ProcedureHarness(desk).call(procedure, inputs);
        });
    }
    int stockRowsOfCola() {
        return count("RAKTARKESZLET", "RAKTARAZON = :R and KAJAAZON = :K", {{"R", shop}, {"K", cola}});
    }
    std::string colaInStock() {
        return wholeOf(value("select sum(MENNYISEG) from RAKTARKESZLET where RAKTARAZON = :R and KAJAAZON = :K",
                             {{"R", shop}, {"K", cola}}));
    }

    int shop = 0, cola = 0;
};

TEST_F(ProcsSalesTwoDesksTest, TheFirstSaleOfAProductInAWarehouseMakesOneStockRowWhoeverSellsFirst) {
    const struct {
        const char* deskAEnds;
        bool commits;
        const char* inStock;
    } cases[] = {{"desk A commits", true, "-2"}, {"desk A takes its sale back", false, "-1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deskAEnds);
        exec("delete from KTORZS");
        exec("delete from RAKTARKESZLET where KAJAAZON = :K", {{"K", cola}});
        harness().callPending("PROC_KTORZS_ELADAS", colaSale());
        const auto deskB = deskBCalls("PROC_KTORZS_ELADAS", colaSale());
        EXPECT_TRUE(deskB->waitsInTheEngine()) << "desk B made a stock row of its own";
        if (c.commits)
            db().commitRetaining();
        else
            db().rollbackRetaining();
        const auto failed = deskB->finish();
        ASSERT_FALSE(failed.has_value()) << failed->message().toStdString();
        EXPECT_EQ(stockRowsOfCola(), 1);
        EXPECT_EQ(colaInStock(), c.inStock);
    }
}

// Desk A's first sale is still open when desk B's wait for the row runs out: B is told another desk
// is making the row, and nothing of B's sale stays.
TEST_F(ProcsSalesTwoDesksTest, AStockRowAnotherDeskHoldsPastTheLockTimeOutIsNamedSo) {
    harness().callPending("PROC_KTORZS_ELADAS", colaSale());
    auto deskB = connectAgain();
    deskB->setLockTimeout(1);
    deskB->commit();  // the shorter wait holds from its next transaction
    const db::DbError e = ProcedureHarness(*deskB).callRefused("PROC_KTORZS_ELADAS", colaSale());
    EXPECT_EQ(e.exceptionName(), "E_RAKTARKESZLET_MASIK_GEP") << e.message().toStdString();
    deskB->rollbackRetaining();
    db().commitRetaining();
    EXPECT_EQ(stockRowsOfCola(), 1);
    EXPECT_EQ(colaInStock(), "-1");
}

}  // namespace sales_two_desks
