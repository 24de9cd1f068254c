// What the procedures check inside the writing transaction, so that two desks acting at
// once cannot both pass a check made before it: a pass's last occasion, the last forints on
// a member card and the last room under a credit limit go to one desk only. Desk A's action
// is still in its transaction when desk B acts; B is told to retry, A commits, B retries and
// is refused with the procedure's named exception.
#include "database/Decimal.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDate>

using testsupport::ProcedureHarness;
using testsupport::Row;

namespace {

// Plays both desks on one thread over two connections: the fixture's own connection is desk A, and
// b_ drives desk B. A two-desk test leaves A's call uncommitted with callPending() and hands the
// same call to expectSecondDeskRefused(), which runs B into A's change, commits A and repeats B's
// call. The closing reads show that A's change alone was stored. The remaining tests try the same
// kinds of limit from a single desk. Amounts are compared as text with two decimals, so no
// floating-point rounding enters.
QString money(const QVariant& v) { return v.value<db::Decimal>().rescaled(2).toString(); }

class ProcsGuardsTwoDesksTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        deskB_ = connectAgain();
        b_ = std::make_unique<ProcedureHarness>(*deskB_);
        // The amounts are chosen so that one action fits and two do not: 1000 on the card covers
        // one debit of 800, and a credit limit of 5000 with nothing used covers one sale of 4000.
        member = insert("TAGOK", {{"NEV", "Kiss Anna"}, {"OSSZEG", 1000}, {"HITELKERET", 5000}, {"HITELOSSZEG", 0}});
        passType = insert("BERLETEK", {{"MEGNEV", "10 alkalmas bérlet"}, {"AKTIV", "T"}, {"NAPIJEGY", "F"}});
    }
    void TearDown() override {
        // The harness works on the connection that deskB_ owns, so it has to go first, and both go
        // before the base class tears down.
        b_.reset();
        deskB_.reset();
        ProcedureTest::TearDown();
    }

    // Desk B's call while desk A's is pending: refused as a conflict, then again once A has
    // committed, with the exception named.
    void expectSecondDeskRefused(const QString& procedure, const Row& inputs, const char* exception) {
        // B must be refused at once and not wait: both desks run on this thread, and A commits
        // only further down, so a waiting call would never return.
        const db::DbError busy = b_->callRefused(procedure, inputs);
        EXPECT_TRUE(busy.isLockConflict()) << busy.message().toStdString();
        // B's failed attempt is undone before A commits, so nothing of it is left when B tries
        // again.
        deskB_->rollbackRetaining();
        db().commitRetaining();
        // The same inputs as before. With A committed there is no lock to run into, and the
        // procedure's own check has to refuse the call.
        const db::DbError late = b_->callRefused(procedure, inputs);
        EXPECT_EQ(late.exceptionName(), exception) << late.message().toStdString();
        deskB_->rollbackRetaining();
    }
    // One pass sold to the member, valid for 30 days from today. Without creditMember HITELTAGAZON
    // stays null; the credit test passes the member to make the sale count against the limit.
    Row sale(int occasions, int price, const QVariant& creditMember = {}) const {
        return {{"MENNYISEG", 1},
                {"BERLETEKAZON", passType},
                {"ALKALOM", occasions},
                {"FIZMODAZON", 1},
                {"BERLETAR", price},
                {"ERVDATUM", today()},
                {"ERVDATUMIG", today().addDays(30)},
                {"LEJARDATUM", today().addDays(30)},
                {"TAGOKAZON", member},
                {"VASMODAZON", 1},
                {"HITELTAGAZON", creditMember},
                {"EGYSEGAZON", 1},
                {"ALKAZON", 1}};
    }
    // ALKALOM is a change and not a new count, so -1 takes one occasion. A test that needs another
    // amount overwrites this entry alone.
    Row useOccasion(int pass) const {
        return {{"MELYIK", pass}, {"ALKALOM", -1}, {"LEJARNAP", 0}, {"ERVNAP", 0}, {"ERVNAPTOL", 0}};
    }

    std::unique_ptr<db::Connection> deskB_;
    std::unique_ptr<ProcedureHarness> b_;
    int member = 0, passType = 0;
};

TEST_F(ProcsGuardsTwoDesksTest, LastOccasionOfAPassIsUsedByOneDeskOnly) {
    const int pass = call("PROC_BTORZS_BESZURAS", sale(1, 0))["AZONOSITO"].toInt();
    harness().callPending("PROC_BTORZS_MODOSITAS_ALKALOM", useOccasion(pass));
    // The pass was sold with one occasion. A takes it, 1 - 1 = 0, so B's retry finds none left.
    expectSecondDeskRefused("PROC_BTORZS_MODOSITAS_ALKALOM", useOccasion(pass), "E_BTORZS_NINCS_ALKALOM");
    EXPECT_EQ(value("select ALKALOM from BTORZS where AZON = :A", {{"A", pass}}).toInt(), 0);
}

TEST_F(ProcsGuardsTwoDesksTest, TakingMoreOccasionsThanAreLeftIsRefusedAndAddingStillWorks) {
    const int pass = call("PROC_BTORZS_BESZURAS", sale(2, 0))["AZONOSITO"].toInt();
    Row three = useOccasion(pass);
    // Taking 3 of 2 would leave -1, so the call is refused as a whole instead of using up the two
    // that are left. The 2 + 3 = 5 read further down shows that the refusal changed nothing.
    three["ALKALOM"] = -3;
    EXPECT_EQ(callRefused("PROC_BTORZS_MODOSITAS_ALKALOM", three).exceptionName(), "E_BTORZS_NINCS_ALKALOM");
    three["ALKALOM"] = 3;
    call("PROC_BTORZS_MODOSITAS_ALKALOM", three);
    EXPECT_EQ(value("select ALKALOM from BTORZS where AZON = :A", {{"A", pass}}).toInt(), 5);
    // A pass that does not exist has its own exception, so it is not mistaken for one that is used
    // up.
    EXPECT_EQ(callRefused("PROC_BTORZS_MODOSITAS_ALKALOM", useOccasion(999999)).exceptionName(),
              "E_BTORZS_NEM_LETEZIK");
}

TEST_F(ProcsGuardsTwoDesksTest, MemberCardIsNotOverdrawnByTwoDesksPayingAtOnce) {
    const Row debit{{"TAGOKAZON", member}, {"OSSZEG", -800}};
    harness().callPending("PROC_TAGSAGI_OSSZEG", debit);
    // A leaves 1000 - 800 = 200 on the card, which does not cover another 800.
    expectSecondDeskRefused("PROC_TAGSAGI_OSSZEG", debit, "E_TAGSAGI_FEDEZET");
    EXPECT_EQ(money(value("select OSSZEG from TAGOK where AZON = :A", {{"A", member}})), "200.00");
}

TEST_F(ProcsGuardsTwoDesksTest, CardOfAMemberThatDoesNotExistIsRefused) {
    // Both signs are tried. A deposit has no cover to check, so a missing member has to be noticed
    // separately, and a debit must name the missing member and not the missing cover.
    EXPECT_EQ(callRefused("PROC_TAGSAGI_OSSZEG", {{"TAGOKAZON", 999999}, {"OSSZEG", 500}}).exceptionName(),
              "E_TAGOK_NEM_LETEZIK");
    EXPECT_EQ(callRefused("PROC_TAGSAGI_OSSZEG", {{"TAGOKAZON", 999999}, {"OSSZEG", -500}}).exceptionName(),
              "E_TAGOK_NEM_LETEZIK");
}

TEST_F(ProcsGuardsTwoDesksTest, CreditLimitIsNotPassedByTwoCreditSalesAtOnce) {
    harness().callPending("PROC_BTORZS_BESZURAS", sale(10, 4000, member));
    // A's sale uses 4000 of the 5000; B's would bring it to 8000.
    expectSecondDeskRefused("PROC_BTORZS_BESZURAS", sale(10, 4000, member), "E_HITELKERET");
    // Credit is kept in two places, as open items in HTORZS and as a running sum on the member,
    // and both must show A's sale alone.
    EXPECT_EQ(money(value("select sum(OSSZEG * MENNYISEG) from HTORZS where TAGOKAZON = :A and HITELRENDEZVE = 'F'",
                          {{"A", member}})),
              "4000.00");
    EXPECT_EQ(money(value("select HITELOSSZEG from TAGOK where AZON = :A", {{"A", member}})), "4000.00");
}

TEST_F(ProcsGuardsTwoDesksTest, CreditLimitHoldsForProductSalesToo) {
    const int cola = insert("KAJA", {{"MEGNEV", "Kóla"}});
    // Quantities are negative in a sale: -3 at 2000 asks for 6000 of credit and passes the limit
    // of 5000, while the -2 used below asks for 4000 and fits.
    const Row colas{{"MENNYISEG", -3},        {"KAJAAZON", cola}, {"KAJAAR", 2000}, {"FIZMODAZON", 3},
                    {"HITELTAGAZON", member}, {"EGYSEGAZON", 1},  {"ALKAZON", 1}};
    EXPECT_EQ(callRefused("PROC_KTORZS_ELADAS", colas).exceptionName(), "E_HITELKERET");
    Row two = colas;
    two["MENNYISEG"] = -2;
    call("PROC_KTORZS_ELADAS", two);
    EXPECT_EQ(money(value("select HITELOSSZEG from TAGOK where AZON = :A", {{"A", member}})), "4000.00");
}

}  // namespace
