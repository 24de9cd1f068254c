// Two workstations settling the same table or order, and starting the receipt
// archive, at the same moment. Desk A's action is still in its transaction when
// desk B acts; B's refused action is rolled back as its action guard would.
#include "ProcsReceiptFixture.h"
#include "database/StoredProc.h"
#include "tests/support/DeskThread.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

using namespace receipttest;

namespace {

class ReceiptTwoDesksTest : public ReceiptTest {
protected:
    void SetUp() override {
        ReceiptTest::SetUp();
        deskB_ = connectAgain();
        b_ = std::make_unique<testsupport::ProcedureHarness>(*deskB_);
    }
    void TearDown() override {
        b_.reset();
        deskB_.reset();
        ReceiptTest::TearDown();
    }

    // A call on a desk, not yet committed.
    static Row pending(db::Connection& desk, const QString& procedure, const Row& inputs = {}) {
        return testsupport::ProcedureHarness(desk).callPending(procedure, inputs);
    }
    // A month's pass of `type` sold to the member at desk A's operator, its products from warehouse 1.
    Row passSale(int type, int member) const {
        return {{"MENNYISEG", 1},
                {"BERLETEKAZON", type},
                {"ALKALOM", 10},
                {"FIZMODAZON", 1},
                {"LEJARDATUM", today().addDays(30)},
                {"ERVDATUM", today()},
                {"ERVDATUMIG", today().addDays(30)},
                {"VASMODAZON", 1},
                {"TAGOKAZON", member},
                {"RAKTARAZON", 1},
                {"BERLETAR", 10000},
                {"EGYSEGAZON", 1},
                {"ALKAZON", opA}};
    }
    // Desk B's payment of a table or an order: the receipt head (for a table), then
    // the sale; refused, it is rolled back whole.
    db::DbError settleOnB(int melyik, int table, int order) {
        int receipt = order;
        if (melyik == 1)
            receipt =
                pending(*deskB_, "PROC_RENDJEGY_BESZURAS", receiptHead("ASZTAL:5", 1, "3300"))["AZONOSITO"].toInt();
        const db::DbError e = b_->callRefused("PROC_KMTORZS_ELADAS", sale(melyik, table, receipt, opB));
        deskB_->rollbackRetaining();
        return e;
    }

    // Desk B's payment on its own thread while desk A's is pending: it waits for A's commit and
    // is then refused, its receipt head going back with it.
    db::DbError settleOnBWhileAPays(int melyik, int table, int order) {
        testsupport::DeskThread deskB(connectAgain(), [&](db::Connection& desk) {
            testsupport::ProcedureHarness b(desk);
            int receipt = order;
            if (melyik == 1)
                receipt =
                    b.callPending("PROC_RENDJEGY_BESZURAS", receiptHead("ASZTAL:5", 1, "3300"))["AZONOSITO"].toInt();
            try {
                b.call("PROC_KMTORZS_ELADAS", sale(melyik, table, receipt, opB));
            } catch (const db::DbError&) {
                desk.rollbackRetaining();
                throw;
            }
        });
        EXPECT_TRUE(deskB.waitsInTheEngine());
        db().commitRetaining();
        const auto e = deskB.finish();
        if (!e) ADD_FAILURE() << "desk B paid what desk A was paying";
        return e.value_or(db::DbError(QString()));
    }

    // Desk B's payment (MELYIK 0 counter, 1 table) of `number` by operator B, on its own thread and
    // connection; `receipt` gets the receipt's key.
    std::unique_ptr<testsupport::DeskThread> payOnB(int melyik, int number, const char* head, const char* total,
                                                    int& receipt) {
        return std::make_unique<testsupport::DeskThread>(connectAgain(), [=, this, &receipt](db::Connection& desk) {
            testsupport::ProcedureHarness b(desk);
            receipt = b.callPending("PROC_RENDJEGY_BESZURAS", receiptHead(head, melyik, total))["AZONOSITO"].toInt();
            b.call("PROC_KMTORZS_ELADAS", sale(melyik, number, receipt, opB));
        });
    }
    // `n` counter receipts paid yesterday, due for the archive.
    void paidYesterday(int n) {
        const QDateTime yesterday = todayAt(12).addDays(-1);
        for (int i = 0; i < n; ++i)
            insert("RENDJEGY", {{"AKTIV", "F"},
                                {"HIBAS", "F"},
                                {"SABLON", "F"},
                                {"RENDELES", "F"},
                                {"FIZDATUM", yesterday},
                                {"DATUM", yesterday},
                                {"NTAKUPLOAD", "F"},
                                {"NEV", "PULT"}});
    }
    QString inStock(int product) {
        return money(
            value("select MENNYISEG from RAKTARKESZLET where RAKTARAZON = 1 and KAJAAZON = :K", {{"K", product}}));
    }

    std::unique_ptr<db::Connection> deskB_;
    std::unique_ptr<testsupport::ProcedureHarness> b_;
};

TEST_F(ReceiptTwoDesksTest, TablePaidAtTwoDesksAtOnceIsPaidOnce) {
    tableLine(soup, "2", "1200", 5);
    tableLine(coffee, "2", "450", 5);
    const int receiptA =
        pending(db(), "PROC_RENDJEGY_BESZURAS", receiptHead("ASZTAL:5", 1, "3300"))["AZONOSITO"].toInt();
    pending(db(), "PROC_KMTORZS_ELADAS", sale(1, 5, receiptA));

    const db::DbError during = settleOnBWhileAPays(1, 5, 0);
    EXPECT_TRUE(during.message().contains(QStringLiteral("Nincs rendezésre váró tétel mert valaki már kiszámlázta!")))
        << during.message().toStdString();

    const db::DbError after = settleOnB(1, 5, 0);
    EXPECT_TRUE(after.message().contains(QStringLiteral("Nincs rendezésre váró tétel mert valaki már kiszámlázta!")))
        << after.message().toStdString();

    EXPECT_EQ(b_->value("select count(*) from RENDJEGY where NEV = 'ASZTAL:5'").toInt(), 1);
    EXPECT_EQ(b_->value("select count(*) from KMTORZS where RENDJEGYAZON = :R", {{"R", receiptA}}).toInt(), 2);
    EXPECT_EQ(money(b_->value("select OSSZESEN from RENDJEGY where AZON = :R", {{"R", receiptA}})), "3300.00");
}

// Two tables of one café with the same drink, paid at two tills at once: both are paid, and the
// stock row takes both.
TEST_F(ReceiptTwoDesksTest, TwoTablesWithTheSameDrinkPaidAtOnceAreBothPaid) {
    tableLine(coffee, "2", "450", 5);
    tableLine(coffee, "3", "450", 6);
    const int receiptA =
        pending(db(), "PROC_RENDJEGY_BESZURAS", receiptHead("ASZTAL:5", 1, "900"))["AZONOSITO"].toInt();
    pending(db(), "PROC_KMTORZS_ELADAS", sale(1, 5, receiptA));
    int receiptB = 0;
    const auto deskB = payOnB(1, 6, "ASZTAL:6", "1350", receiptB);
    ASSERT_TRUE(deskB->waitsInTheEngine());
    db().commitRetaining();
    const auto failed = deskB->finish();
    ASSERT_FALSE(failed.has_value()) << failed->message().toStdString();
    EXPECT_EQ(money(value("select OSSZESEN from RENDJEGY where AZON = :R", {{"R", receiptB}})), "1350.00");
    EXPECT_EQ(inStock(coffee), "35.00");
}

// Two tills selling the same two products, each listed in the other order: desk A holds the coffee
// of its basket and goes for the cake while desk B's basket (cake first) is under way. Both sales
// land, and the stock rows take both.
TEST_F(ReceiptTwoDesksTest, TwoBasketsOfTheSameProductsInOppositeOrderAreBothPaid) {
    insert("RAKTARKESZLET", {{"RAKTARAZON", 1},
                             {"KAJAAZON", cake},
                             {"MENNYISEG", receipttest::amount("20")},
                             {"AR", receipttest::amount("900")},
                             {"AKTIV", "T"}});
    ASSERT_LT(coffee, cake);
    counterLine(coffee, "1", "450", 1, opA);
    counterLine(cake, "1", "900", 2, opA);
    counterLine(cake, "2", "900", 3, opB);
    counterLine(coffee, "2", "450", 3, opB);
    // Desk A's basket, its coffee taken.
    const int coffeeReceipt =
        pending(db(), "PROC_RENDJEGY_BESZURAS", receiptHead("PULT:1", 0, "450"))["AZONOSITO"].toInt();
    pending(db(), "PROC_KMTORZS_ELADAS", sale(0, 1, coffeeReceipt));
    int receiptB = 0;
    const auto deskB = payOnB(0, 3, "PULT:3", "2700", receiptB);
    ASSERT_TRUE(deskB->waitsInTheEngine());
    // Desk A goes on to its cake, then commits.
    const int cakeReceipt =
        pending(db(), "PROC_RENDJEGY_BESZURAS", receiptHead("PULT:2", 0, "900"))["AZONOSITO"].toInt();
    pending(db(), "PROC_KMTORZS_ELADAS", sale(0, 2, cakeReceipt));
    db().commitRetaining();
    const auto failed = deskB->finish();
    ASSERT_FALSE(failed.has_value()) << failed->message().toStdString();
    EXPECT_EQ(money(value("select OSSZESEN from RENDJEGY where AZON = :R", {{"R", receiptB}})), "2700.00");
    EXPECT_EQ(inStock(coffee), "37.00");
    EXPECT_EQ(inStock(cake), "17.00");
}

// Two desks selling passes of a type that comes with a coffee while two tills pay receipts of coffee,
// all at once and for a while: every sale and payment lands, none is refused, and the stock row took
// them all. A desk that meets the row another desk just committed waits and runs again by itself.
TEST_F(ReceiptTwoDesksTest, PassesWithAProductAndReceiptsOfItAtFourDesksAllLand) {
    // 400 of each a desk, as the desks were seen to be refused a few times in that many.
    constexpr int kSales = 400;
    const int type =
        insert("BERLETEK", {{"MEGNEV", "Bérlet kávéval"}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}, {"AFAKULCSAZON", kAfa27}});
    call("PROC_BERLETHEZKAJA_BESZURAS",
         {{"BAZON", type}, {"KAZON", coffee}, {"MENNYISEG", 1}, {"AR", 450}, {"ALKAZON", opA}});
    const int members[] = {insert("TAGOK", {{"NEV", "Első Ede"}, {"AKTIV", "T"}}),
                           insert("TAGOK", {{"NEV", "Második Mária"}, {"AKTIV", "T"}})};
    const Row head = receiptHead("PULT", 0, "450");
    std::atomic<int> refused{0};
    std::atomic<int> landed{0};
    QStringList firstRefusals;
    std::mutex refusalsMutex;
    const auto desk = [&](std::function<void(testsupport::ProcedureHarness&, int)> action) {
        return [&, action](std::unique_ptr<db::Connection> conn) {
            testsupport::ProcedureHarness h(*conn);
            for (int i = 0; i < kSales; ++i) {
                try {
                    action(h, i);
                    ++landed;
                } catch (const db::DbError& e) {
                    conn->rollbackRetaining();
                    ++refused;
                    const std::lock_guard lock(refusalsMutex);
                    if (firstRefusals.size() < 3) firstRefusals << e.message();
                }
            }
            conn->commit();
        };
    };
    const auto passDesk = [&](int member) {
        return desk([&, member](testsupport::ProcedureHarness& h, int) {
            h.call("PROC_BTORZS_BESZURAS", passSale(type, member));
        });
    };
    // A till's counter of its own operator: a line of coffee, the receipt head and the payment.
    const auto tillDesk = [&](int op, int counter) {
        return desk([&, op, counter](testsupport::ProcedureHarness& h, int) {
            h.callPending("PROC_KMTORZS_BESZURAS", {{"KAJAAZON", coffee},
                                                    {"MENNYISEG", amount("1")},
                                                    {"KAJAAR", amount("450")},
                                                    {"ASZTALSZAM", 0},
                                                    {"PULTSZAM", counter},
                                                    {"RENDELES", "F"},
                                                    {"EGYSEGAZON", 1},
                                                    {"ALKAZON", op}});
            Row paidHead = head;
            paidHead["ALKAZON"] = op;
            const int receipt = h.callPending("PROC_RENDJEGY_BESZURAS", paidHead)["AZONOSITO"].toInt();
            h.call("PROC_KMTORZS_ELADAS", sale(0, counter, receipt, op));
        });
    };
    {
        std::vector<std::thread> desks;
        desks.emplace_back(passDesk(members[0]), connectAgain());
        desks.emplace_back(passDesk(members[1]), connectAgain());
        desks.emplace_back(tillDesk(opA, 3), connectAgain());
        desks.emplace_back(tillDesk(opB, 4), connectAgain());
        for (std::thread& t : desks) t.join();
    }
    EXPECT_EQ(refused.load(), 0) << firstRefusals.join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(landed.load(), 4 * kSales);
    EXPECT_EQ(count("BTORZS", "BERLETEKAZON = :T", {{"T", type}}), 2 * kSales);
    EXPECT_EQ(inStock(coffee), QString::number(40 - 4 * kSales) + QStringLiteral(".00"));
}

// A till sells a coffee and, in the same action, a coffee on the member's credit: the stock row, then
// the member's row. Meanwhile a desk sells the member a pass that comes with a coffee, on his credit:
// it takes the rows in the till's order, the stock row first, so it waits for the till instead of
// holding the member's row the till comes to next, and both land.
TEST_F(ReceiptTwoDesksTest, APassWithAProductOnCreditTakesTheRowsInTheTillsOrder) {
    const int type =
        insert("BERLETEK", {{"MEGNEV", "Bérlet kávéval"}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}, {"AFAKULCSAZON", kAfa27}});
    call("PROC_BERLETHEZKAJA_BESZURAS",
         {{"BAZON", type}, {"KAZON", coffee}, {"MENNYISEG", 1}, {"AR", 450}, {"ALKAZON", opA}});
    const int member = insert("TAGOK", {{"NEV", "Hitel Hugó"}, {"AKTIV", "T"}, {"HITELKERET", 100000}});
    const auto coffeeSold = [&](const QVariant& credit) {
        return Row{
            {"MENNYISEG", amount("-1")}, {"KAJAAZON", coffee}, {"KAJAAR", amount("450")}, {"FIZMODAZON", 1},
            {"RAKTARAZON", 1},           {"EGYSEGAZON", 1},    {"ALKAZON", opB},          {"HITELTAGAZON", credit}};
    };
    b_->callPending("PROC_KTORZS_ELADAS", coffeeSold(QVariant()));
    testsupport::DeskThread passDesk(connectAgain(), [&](db::Connection& desk) {
        Row onCredit = passSale(type, member);
        onCredit.insert(QStringLiteral("HITELTAGAZON"), member);
        testsupport::ProcedureHarness(desk).call("PROC_BTORZS_BESZURAS", onCredit);
    });
    ASSERT_TRUE(passDesk.waitsInTheEngine());
    try {
        b_->callPending("PROC_KTORZS_ELADAS", coffeeSold(member));
        deskB_->commit();
    } catch (const db::DbError& e) {
        deskB_->rollback();
        ADD_FAILURE() << "the till was refused: " << e.message().toStdString();
    }
    const auto failed = passDesk.finish();
    EXPECT_FALSE(failed.has_value()) << failed->message().toStdString();
    EXPECT_EQ(count("BTORZS", "BERLETEKAZON = :T", {{"T", type}}), 1);
    EXPECT_EQ(inStock(coffee), "37.00");
}

TEST_F(ReceiptTwoDesksTest, PreOrderPaidAtTwoDesksAtOnceIsPaidOnce) {
    orderLine(1, cake, "2", "900");
    const int o = order("Szabó Eszter", todayAt(0));
    pending(db(), "PROC_KMTORZS_ELADAS", sale(2, 0, o));

    const db::DbError during = settleOnBWhileAPays(2, 0, o);
    EXPECT_TRUE(during.message().contains("E_RENDJEGY_RENDEZVE")) << during.message().toStdString();
    const db::DbError after = settleOnB(2, 0, o);
    EXPECT_TRUE(after.message().contains("E_RENDJEGY_RENDEZVE")) << after.message().toStdString();

    const Row head = b_->row("select AKTIV, ALKFIZ, STATUS from RENDJEGY where AZON = :A", {{"A", o}});
    EXPECT_EQ(head["AKTIV"].toString(), "F");
    EXPECT_EQ(head["ALKFIZ"].toInt(), opA);
    EXPECT_EQ(head["STATUS"].toInt(), 2);
}

// Desk B starts as the server while desk A archives, or changes one of the receipts: B waits for A
// and then moves what A left, so each receipt is archived once, none is left for another start, and
// a changed one goes with its change.
TEST_F(ReceiptTwoDesksTest, ArchiveStartedAtTwoDesksMovesEachReceiptOnce) {
    const struct {
        const char* deskA;
        bool archives;
        bool commits;
    } cases[] = {{"desk A archives", true, true},
                 {"desk A takes its archive back", true, false},
                 {"desk A marks a receipt uploaded", false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.deskA);
        exec("delete from RENDJEGYT");
        paidYesterday(4);
        db().commitRetaining();
        if (c.archives)
            pending(db(), "PROC_RENDJEGYT_BESZURAS_MIND");
        else
            db().executeImmediate(
                QStringLiteral("update RENDJEGY set NTAKUPLOAD = 'T' where AZON = (select max(AZON) from RENDJEGY)"));
        testsupport::DeskThread deskB(connectAgain(), [](db::Connection& desk) {
            testsupport::ProcedureHarness(desk).call("PROC_RENDJEGYT_BESZURAS_MIND");
        });
        ASSERT_TRUE(deskB.waitsInTheEngine());
        if (c.commits)
            db().commitRetaining();
        else
            db().rollbackRetaining();
        const auto failed = deskB.finish();
        ASSERT_FALSE(failed.has_value()) << failed->message().toStdString();
        EXPECT_EQ(count("RENDJEGYT"), 4);
        EXPECT_EQ(count("RENDJEGY"), 1);
        EXPECT_EQ(count("RENDJEGYT", "NTAKUPLOAD = 'T'"), c.archives ? 0 : 1);
    }
}

// A receipt another desk holds past the lock time-out is no receipt to leave behind unsaid: desk B's
// archive is refused as a conflict and keeps nothing; run again once the row is free, it moves all.
TEST_F(ReceiptTwoDesksTest, AnArchiveMeetingAReceiptHeldPastTheLockTimeOutIsRefusedAsAConflict) {
    paidYesterday(3);
    db().commitRetaining();
    db().executeImmediate(
        QStringLiteral("update RENDJEGY set NTAKUPLOAD = 'T' where AZON = (select max(AZON) from RENDJEGY)"));
    auto deskB = connectAgain();
    deskB->setLockTimeout(1);
    deskB->commit();  // the shorter wait holds from its next transaction
    const db::DbError e = testsupport::ProcedureHarness(*deskB).callRefused("PROC_RENDJEGYT_BESZURAS_MIND");
    EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
    deskB->rollbackRetaining();
    db().commitRetaining();
    EXPECT_EQ(count("RENDJEGYT"), 0);
    testsupport::ProcedureHarness(*deskB).call("PROC_RENDJEGYT_BESZURAS_MIND");
    EXPECT_EQ(count("RENDJEGYT"), 3);
    EXPECT_EQ(count("RENDJEGY"), 1);
}

}  // namespace
