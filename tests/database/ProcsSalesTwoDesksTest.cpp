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
    // Desk A's call pending, desk B's on its own thread: B waits in the engine, A commits, B lands.
    void bothDesksCall(const QString& procedure, const Row& onA, const Row& onB) {
        harness().callPending(procedure, onA);
        const auto deskB = deskBCalls(procedure, onB);
        ASSERT_TRUE(deskB->waitsInTheEngine());
        db().commitRetaining();
        const auto failed = deskB->finish();
        ASSERT_FALSE(failed.has_value()) << failed->message().toStdString();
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

// Desk B's sale waits for desk A's and lands on the stock A left: two tills of one café selling the
// same drink, and two desks selling the pass type the drink comes with.
TEST_F(ProcsSalesTwoDesksTest, TwoDesksSellingTheSameProductAtOnceBothSell) {
    call("PROC_RAKTARKESZLET_SOR", {{"KAJAAZON", cola}, {"RAKTARAZON", shop}, {"ALKAZON", 1}});
    exec("update RAKTARKESZLET set MENNYISEG = 10 where KAJAAZON = :K", {{"K", cola}});
    bothDesksCall("PROC_KTORZS_ELADAS", colaSale(), colaSale());
    EXPECT_EQ(colaInStock(), "8");
    EXPECT_EQ(count("KTORZS", "KAJAAZON = :K", {{"K", cola}}), 2);
}

TEST_F(ProcsSalesTwoDesksTest, TwoDesksSellingThePassTypeAProductComesWithBothSell) {
    const int type =
        insert("BERLETEK",
               {{"MEGNEV", "Fallabda 10 óra"}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}, {"AFAKULCSAZON", 6}, {"AR", 10000}});
    call("PROC_BERLETHEZKAJA_BESZURAS",
         {{"BAZON", type}, {"KAZON", cola}, {"MENNYISEG", 1}, {"AR", 500}, {"ALKAZON", 1}});
    call("PROC_RAKTARKESZLET_SOR", {{"KAJAAZON", cola}, {"RAKTARAZON", shop}, {"ALKAZON", 1}});
    exec("update RAKTARKESZLET set MENNYISEG = 10 where KAJAAZON = :K", {{"K", cola}});
    const int member = insert("TAGOK", {{"NEV", "Labda Lili"}, {"AKTIV", "T"}});
    const Row pass{{"MENNYISEG", 1},
                   {"BERLETEKAZON", type},
                   {"ALKALOM", 10},
                   {"FIZMODAZON", 1},
                   {"LEJARDATUM", today().addDays(30)},
                   {"ERVDATUM", today()},
                   {"ERVDATUMIG", today().addDays(30)},
                   {"VASMODAZON", 1},
                   {"TAGOKAZON", member},
                   {"RAKTARAZON", shop},
                   {"BERLETAR", 10000},
                   {"EGYSEGAZON", 1},
                   {"ALKAZON", 1}};
    bothDesksCall("PROC_BTORZS_BESZURAS", pass, pass);
    EXPECT_EQ(count("BTORZS", "BERLETEKAZON = :T", {{"T", type}}), 2);
    EXPECT_EQ(colaInStock(), "8");
}

// The operator's row of the day: one desk ends the shift while another logs the same operator in.
TEST_F(ProcsSalesTwoDesksTest, TheOperatorsDayWrittenAtTwoDesksAtOnceTakesBoth) {
    const int anna = insert("ALK", {{"NEV", "Kovács Anna"}, {"AKTIV", "T"}});
    const Row login{{"ALKAZON", anna}, {"IDO", QTime(0, 0)}, {"BELEPES", "T"}, {"VALUTAAZON", 1}};
    Row logout = login;
    logout["BELEPES"] = "F";
    logout["IDO"] = QTime(8, 0);
    const int day = call("PROC_ASTAT_BESZURAS", login)["AZONOSITO"].toInt();
    bothDesksCall("PROC_ASTAT_BESZURAS", logout, login);
    EXPECT_EQ(count("ASTAT", "ALKAZON = :A", {{"A", anna}}), 1);
    const Row written = row("select BELEP, IDOTARTAM from ASTAT where AZON = :A", {{"A", day}});
    EXPECT_EQ(written["BELEP"].toString(), "T");            // desk B's, written last
    EXPECT_EQ(written["IDOTARTAM"].toTime(), QTime(8, 0));  // desk A's stays
}

}  // namespace sales_two_desks
