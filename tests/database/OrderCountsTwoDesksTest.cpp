// The order list's kept counts (RENDJEGY_DARAB) are rows every desk's orders write: a desk
// counts only what is committed, sees another desk's order once it commits, and two desks
// summing the piled-up rows at once neither lose nor double a row.
#include "tests/support/DeskThread.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

using testsupport::ProcedureHarness;
using testsupport::Row;

namespace {

class OrderCountsTwoDesksTest : public ProcedureTest {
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
    Row order(const QVariant& status) const {
        return {{"AKTIV", "T"}, {"HIBAS", "F"},     {"SABLON", "F"},       {"RENDELES", "T"},        {"EGYSEGAZON", 1},
                {"UZLET", "F"}, {"STATUS", status}, {"DATUM", todayAt(9)}, {"HATDATUM", todayAt(12)}};
    }
    // The list's count of unit 1's not handed-out orders as one desk sees it.
    static int kept(ProcedureHarness& desk) {
        return desk.value("select DARAB from PROC_RENDJEGY_DARAB('T', 1, 'F', 'F')").toInt();
    }
    int listed() {
        return count("RENDJEGY",
                     "AKTIV = 'T' and HIBAS = 'F' and RENDELES = 'T' and AZON > 1 and SABLON = 'F' and "
                     "EGYSEGAZON = 1 and UZLET = 'F' and STATUS <> 2");
    }
    // Enough +1 / -1 rows that the next count sums them up.
    void pileUp(int order) {
        for (int i = 0; i < 420; ++i)
            exec("update RENDJEGY set STATUS = :S where AZON = :A", {{"A", order}, {"S", i % 2 == 0 ? 2 : 1}});
    }

    std::unique_ptr<db::Connection> deskB_;
    std::unique_ptr<ProcedureHarness> b_;
};

TEST_F(OrderCountsTwoDesksTest, AnotherDesksOrderCountsOnceItCommitsHoweverLate) {
    insert("RENDJEGY", order(0));
    const int before = kept(*b_);
    ASSERT_EQ(before, listed());
    harness().insertPending("RENDJEGY", order(1));
    EXPECT_EQ(kept(*b_), before) << "an order not yet committed";
    // Desk B sums the piled-up rows while desk A's order is still open.
    const int other = b_->insert("RENDJEGY", order(0));
    for (int i = 0; i < 420; ++i)
        b_->exec("update RENDJEGY set STATUS = :S where AZON = :A", {{"A", other}, {"S", i % 2 == 0 ? 2 : 1}});
    EXPECT_EQ(kept(*b_), before + 1) << "desk B's own order";
    EXPECT_EQ(kept(*b_), before + 1) << "summed up";
    EXPECT_LT(b_->value("select count(*) from RENDJEGY_DARAB").toInt(), 20) << "the rows were summed up";
    db().commitRetaining();
    deskB_->commitRetaining();
    EXPECT_EQ(kept(*b_), before + 2) << "desk A's order, committed after the sum";
    EXPECT_EQ(kept(harness()), listed());
}

TEST_F(OrderCountsTwoDesksTest, TwoDesksSummingAtOnceNeitherLoseNorDoubleARow) {
    const int o = insert("RENDJEGY", order(0));
    insert("RENDJEGY", order(1));
    pileUp(o);
    const int expected = listed();
    // Desk A sums the rows and has not committed; desk B's count meets the same rows.
    harness().callPending("PROC_RENDJEGY_DARAB_TOMORIT");
    testsupport::DeskThread deskB(connectAgain(), [expected](db::Connection& desk) {
        ProcedureHarness b(desk);
        const int seen = kept(b);
        desk.commit();
        if (seen != expected) throw db::DbError(QStringLiteral("desk B counted %1").arg(seen));
    });
    deskB.waitsInTheEngine(3000);
    db().commitRetaining();
    const auto failed = deskB.finish();
    EXPECT_FALSE(failed) << failed->message().toStdString();
    EXPECT_EQ(kept(harness()), expected);
    EXPECT_EQ(kept(*b_), expected);
    pileUp(o);
    EXPECT_EQ(kept(*b_), listed()) << "summed again by the other desk";
    EXPECT_LT(b_->value("select count(*) from RENDJEGY_DARAB").toInt(), 20) << "the rows were summed up";
    EXPECT_EQ(kept(harness()), listed());
}

}  // namespace
