// Two workstations at once: a coupon redeemed, a day-ticket number sold and the
// start-up archiving run from two desks. Desk A's action is still in its
// transaction when desk B acts; A commits afterwards.
#include "database/StoredProc.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QTime>

using testsupport::ProcedureHarness;
using testsupport::Row;

namespace {

// Desk A is the connection of the base fixture, reached through db(), harness() and call(); desk B
// is a second connection to which b_ sends its calls. Each side is committed or rolled back on its
// own.
class ProcsTwoDesksTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        deskB_ = connectAgain();
        b_ = std::make_unique<ProcedureHarness>(*deskB_);
        // The ticket numbers sold below, 500001 and 500002, begin with this type's EAN 5.
        dayType_ = insert(
            "BERLETEK",
            {{"MEGNEV", "Szauna napijegy"}, {"NAPIJEGY", "T"}, {"EAN", "5"}, {"SORSZAM", "00001"}, {"AKTIV", "T"}});
    }
    void TearDown() override {
        // Taken down in reverse of SetUp: the harness was built on desk B's connection, so it goes
        // first.
        b_.reset();
        deskB_.reset();
        ProcedureTest::TearDown();
    }

    // Desk A's call, not yet committed.
    Row pendingOnA(const QString& procedure, const Row& inputs = {}) {
        return harness().callPending(procedure, inputs);
    }
    // Sets 13 of the 27 inputs of PROC_BTORZS_BESZURAS and leaves the others unnamed. All three
    // dates are today.
    Row dayTicket(const QString& number) const {
        return {{"MENNYISEG", 1},        {"EAN", number},    {"BERLETEKAZON", dayType_}, {"ALKALOM", 1},
                {"FIZMODAZON", 1},       {"BERLETAR", 2500}, {"LEJARDATUM", today()},    {"ERVDATUM", today()},
                {"ERVDATUMIG", today()}, {"TAGOKAZON", 1},   {"VASMODAZON", 1},          {"EGYSEGAZON", 1},
                {"ALKAZON", 1}};
    }

    std::unique_ptr<db::Connection> deskB_;
    std::unique_ptr<ProcedureHarness> b_;
    int dayType_ = 0;
};

TEST_F(ProcsTwoDesksTest, CouponRedeemedAtTwoDesksAtOnceIsRedeemedOnce) {
    const int coupon = insert("KUPONOK", {{"AKTIV", "T"}, {"ALKAZON", 1}});
    // Two separate sales, so that the final check can tell whose redemption was kept.
    const int saleA = call("PROC_BTORZS_BESZURAS", dayTicket("500001"))["AZONOSITO"].toInt();
    const int saleB = call("PROC_BTORZS_BESZURAS", dayTicket("500002"))["AZONOSITO"].toInt();

    pendingOnA("PROC_KUPONOK_MODOSITAS", {{"MELYIK", coupon}, {"BTORZSAZON2", saleA}});
    // Only the refusal matters while A is pending; the error text is checked after A's commit.
    b_->callRefused("PROC_KUPONOK_MODOSITAS", {{"MELYIK", coupon}, {"BTORZSAZON2", saleB}});
    deskB_->rollbackRetaining();
    db().commitRetaining();

    // Once A's redemption is committed, B is told the coupon is spent.
    const db::DbError late = b_->callRefused("PROC_KUPONOK_MODOSITAS", {{"MELYIK", coupon}, {"BTORZSAZON2", saleB}});
    EXPECT_TRUE(late.message().contains("E_KUPON_FELHASZNALT")) << late.message().toStdString();
    // Holding saleA shows that neither refused call of desk B left saleB behind.
    EXPECT_EQ(b_->value("select BTORZSAZON2 from KUPONOK where AZON = :A", {{"A", coupon}}).toInt(), saleA);
}

TEST_F(ProcsTwoDesksTest, DayTicketNumberTakenAtTwoDesksIsSoldOnceAndTheSecondDeskNumbersAgain) {
    pendingOnA("PROC_BTORZS_BESZURAS", dayTicket("500001"));
    // Unlike the coupon, the number must be reported as taken by name even before A commits.
    const db::DbError e = b_->callRefused("PROC_BTORZS_BESZURAS", dayTicket("500001"));
    EXPECT_TRUE(e.message().contains("E_NAPIJEGY_SORSZAM_FOGLALT")) << e.message().toStdString();
    deskB_->rollbackRetaining();
    db().commitRetaining();

    EXPECT_EQ(b_->call("PROC_BTORZS_BESZURAS", dayTicket("500002"))["BESZURVA"].toString(), "T");
    EXPECT_EQ(b_->value("select count(*) from BTORZS where EAN = '500001'").toInt(), 1);
    EXPECT_EQ(b_->value("select count(*) from BTORZS where EAN = '500002'").toInt(), 1);
}

TEST_F(ProcsTwoDesksTest, ArchivingStartedAtTwoDesksCopiesEachRowOnce) {
    const QDateTime yesterday(today().addDays(-1), QTime(9, 0));
    for (int i = 0; i < 3; ++i)
        insert("BSTAT", {{"TAGOKAZON", 1}, {"BERLETEKAZON", dayType_}, {"DATUM", yesterday}, {"KIJELENTKEZVE", "F"}});
    // Dated today, so it has to stay in BSTAT while the three entries of yesterday move.
    const int todays = insert("BSTAT", {{"TAGOKAZON", 1}, {"DATUM", todayAt(0)}});
    for (const char* n : {"500001", "500002"}) {
        Row sold = dayTicket(n);
        // Each insert replaces the date set by dayTicket, so no date of the ticket reaches today.
        sold.insert("LEJARDATUM", today().addDays(-1));
        sold.insert("ERVDATUM", today().addDays(-1));
        sold.insert("ERVDATUMIG", today().addDays(-1));
        call("PROC_BTORZS_BESZURAS", sold);
    }

    // Both archiving runs stay open in A's one transaction until the commit below, so B's runs
    // meet them unfinished.
    pendingOnA("PROC_BSTATTOROL_BESZURAS_MIND");
    pendingOnA("PROC_BTOROL_BESZURAS_MIND", {{"TOROLNULLALK", "N"}});
    // Desk B starts as the server at the same moment: it leaves A's rows to A.
    b_->call("PROC_BSTATTOROL_BESZURAS_MIND");
    b_->call("PROC_BTOROL_BESZURAS_MIND", {{"TOROLNULLALK", "N"}});
    db().commitRetaining();
    // And both start again later.
    b_->call("PROC_BSTATTOROL_BESZURAS_MIND");
    call("PROC_BSTATTOROL_BESZURAS_MIND");
    call("PROC_BTOROL_BESZURAS_MIND", {{"TOROLNULLALK", "N"}});

    // Three of the four entries are archived and one remains; a second copy by desk B would make
    // this 6.
    EXPECT_EQ(count("BSTATTOROL"), 3);
    EXPECT_EQ(count("BSTAT"), 1);
    EXPECT_EQ(count("BSTAT", "AZON = :A", {{"A", todays}}), 1);
    EXPECT_EQ(count("BTOROL"), 2);
    // Both expired tickets have left the live table, matching the two rows in BTOROL.
    EXPECT_EQ(count("BTORZS"), 0);
}

}  // namespace
