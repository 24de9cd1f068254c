// Invoice numbers from two desks at once: desk A's invoice is still in its
// transaction when desk B makes one. No number is handed out twice, and none is
// skipped when an invoice fails.
#include "database/StoredProc.h"
#include "tests/support/DeskThread.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDate>

using testsupport::ProcedureHarness;
using testsupport::Row;

namespace {

// Sets two database connections against each other, so that a procedure called at desk B meets
// work desk A has not committed. SetUp gives each cashier something to invoice, and the tests then
// open an invoice on db(), let desk B call the same procedure, and end desk A's transaction at a
// chosen moment. Desk B runs either through b_ on the test's own thread, where a call must come
// back while desk A is still pending, or on a DeskThread, where it may block until desk A commits.
class InvoiceTwoDesksTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        deskB_ = connectAgain();
        b_ = std::make_unique<ProcedureHarness>(*deskB_);
        // The expected numbers begin with this code, as in VS2026/000001.
        exec("update ELADO set TELEPHELYKOD = 'VS' where AZON = 1");
        alkA = insert("ALK", {{"NEV", "A pénztáros"}});
        alkB = insert("ALK", {{"NEV", "B pénztáros"}});
        call("PROC_VEVO_BESZURAS", {{"NEV", "Minta Bt."}, {"CIM", "Szeged"}, {"ALKAZON", 1}});
        customer = value("select max(AZON) from VEVO").toInt();
        article = call("PROC_SZAMLACIKK_BESZURAS", {{"MEGNEV", "Belépő"},
                                                    {"VTSZ", "93"},
                                                    {"AFAKULCSAZON", 6},
                                                    {"MERTEKEAZON", 1},
                                                    {"ALKAZON", 1}})["AZONOSITO"]
                      .toInt();
        // request() names a cashier but no article, so each cashier gets a line of their own, one
        // piece at 1000, before either desk invoices.
        for (int alk : {alkA, alkB})
            call("PROC_SZAMLARA_BESZURAS",
                 {{"SZAMLACIKKAZON", article}, {"BRUTTOAR", 1000}, {"MENNYISEG", 1}, {"ALKAZON", alk}});
    }
    void TearDown() override {
        // The harness was built on *deskB_, so it goes before the connection, and both go before
        // the base fixture is taken down.
        b_.reset();
        deskB_.reset();
        ProcedureTest::TearDown();
    }
    Row request(int alk) const {
        return {{"FIZMODAZON", 1},
                {"VEVOAZON", customer},
                {"IBINIAZON", 1},
                {"SZAMLATIPUSAZON", 1},
                {"SZAMLAKELTE", QDate(2026, 5, 4)},
                {"SZAMLATOMBAZON", 1},
                {"ALKAZON", alk}};
    }
    // Desk A's invoice, not yet committed.
    int pendingOnA() {
        // Runs the procedure directly on db() and leaves the transaction open. The caller has to
        // end it with commitRetaining() or rollbackRetaining(), since desk B's outcome depends on
        // which of the two comes and when.
        db::StoredProc p(db(), QStringLiteral("PROC_SZAMLAT_ELKESZIT"));
        const Row in = request(alkA);
        for (auto it = in.constBegin(); it != in.constEnd(); ++it) p.setParam(it.key(), it.value());
        p.execute();
        return p.output(QStringLiteral("SZAMLA_FEJ_AZON")).toInt();
    }
    // Reads through the harness it is given, so the invoice must be visible to that connection:
    // desk B can look up desk A's number only after desk A has committed.
    QString numberOf(ProcedureHarness& h, int head) {
        return h.value("select SORSZAM from SZAMLAFEJ where AZON = :A", {{"A", head}}).toString();
    }

    std::unique_ptr<db::Connection> deskB_;
    std::unique_ptr<ProcedureHarness> b_;
    int alkA = 0, alkB = 0, customer = 0, article = 0;
};

TEST_F(InvoiceTwoDesksTest, SecondDeskIsToldToRetryAndThenTakesTheNextNumber) {
    const int headA = pendingOnA();
    // Both desks share this thread and desk A's commit comes further down, so the call has to be
    // refused at once; if it waited for desk A, the test would never reach the commit.
    const db::DbError busy = b_->callRefused("PROC_SZAMLAT_ELKESZIT", request(alkB));
    EXPECT_TRUE(busy.message().contains("E_SZAMLA_SORSZAM_FOGLALT")) << busy.message().toStdString();
    // Desk B drops its refused attempt first, then desk A commits, so the second try starts with
    // no number held by either desk.
    deskB_->rollbackRetaining();
    db().commitRetaining();

    const int headB = b_->call("PROC_SZAMLAT_ELKESZIT", request(alkB))["SZAMLA_FEJ_AZON"].toInt();
    EXPECT_EQ(numberOf(*b_, headA), "VS2026/000001");
    EXPECT_EQ(numberOf(*b_, headB), "VS2026/000002");
    EXPECT_EQ(b_->value("select count(distinct SORSZAM) from SZAMLAFEJ").toInt(), 2);
}

// Desk B's invoice, on its own thread, waits for desk A's number; once A commits, B takes the next.
TEST_F(InvoiceTwoDesksTest, TwoDesksInvoicingAtOnceBothInvoiceWithConsecutiveNumbers) {
    const int headA = pendingOnA();
    int headB = 0;
    testsupport::DeskThread deskB(connectAgain(), [&](db::Connection& desk) {
        // headB is written on desk B's thread and may be read only after finish() has returned.
        headB = ProcedureHarness(desk).call("PROC_SZAMLAT_ELKESZIT", request(alkB))["SZAMLA_FEJ_AZON"].toInt();
    });
    // Desk B must be seen waiting before the commit. Otherwise it might start after desk A is
    // done, and the numbers would come out right without the desks ever having overlapped.
    ASSERT_TRUE(deskB.waitsInTheEngine());
    db().commitRetaining();
    const auto failed = deskB.finish();
    ASSERT_FALSE(failed.has_value()) << failed->message().toStdString();
    EXPECT_EQ(numberOf(harness(), headA), "VS2026/000001");
    EXPECT_EQ(numberOf(harness(), headB), "VS2026/000002");
}

TEST_F(InvoiceTwoDesksTest, FailedInvoiceOfOneDeskLeavesNoGap) {
    pendingOnA();
    db().rollbackRetaining();  // desk A's invoice fails as a whole
    // Desk A's rolled back invoice had taken the first number, so desk B must get 000001 again and
    // desk A's new attempt 000002.
    const int headB = b_->call("PROC_SZAMLAT_ELKESZIT", request(alkB))["SZAMLA_FEJ_AZON"].toInt();
    EXPECT_EQ(numberOf(*b_, headB), "VS2026/000001");
    const int headA = call("PROC_SZAMLAT_ELKESZIT", request(alkA))["SZAMLA_FEJ_AZON"].toInt();
    EXPECT_EQ(numberOf(harness(), headA), "VS2026/000002");
}

TEST_F(InvoiceTwoDesksTest, InvoiceCancelledAtTwoDesksAtOnceIsCancelledOnce) {
    const int original = call("PROC_SZAMLAT_ELKESZIT", request(alkA))["SZAMLA_FEJ_AZON"].toInt();
    const Row storno{{"SZAMLATIPUSAZON", 3},
                     {"STORNOSZAMLAAZON", original},
                     {"SZAMLAKELTE", QDate(2026, 5, 5)},
                     {"STORNOZOTT", "T"},
                     {"ALKAZON", alkA}};
    {
        db::StoredProc p(db(), QStringLiteral("PROC_SZAMLAT_ELKESZIT"));
        for (auto it = storno.constBegin(); it != storno.constEnd(); ++it) p.setParam(it.key(), it.value());
        p.execute();
    }
    // The thread's lambda holds onB by reference, so onB is declared before deskB and outlives it.
    Row onB = storno;
    onB.insert("ALKAZON", alkB);
    // Desk B waits for desk A's cancellation and, once A commits, is refused.
    testsupport::DeskThread deskB(
        connectAgain(), [&onB](db::Connection& desk) { ProcedureHarness(desk).call("PROC_SZAMLAT_ELKESZIT", onB); });
    ASSERT_TRUE(deskB.waitsInTheEngine());
    db().commitRetaining();
    const auto e = deskB.finish();
    ASSERT_TRUE(e.has_value());
    EXPECT_TRUE(e->message().contains("E_SZAMLA_STORNOZOTT")) << e->message().toStdString();
    // The refusal alone does not show what was stored; exactly one invoice may point back at the
    // original.
    EXPECT_EQ(b_->value("select count(*) from SZAMLAFEJ where STORNOSZAMLAAZON = :A", {{"A", original}}).toInt(), 1);
}

}  // namespace
