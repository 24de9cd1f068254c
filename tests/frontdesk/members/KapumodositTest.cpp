// The gate window against a real database: what a gate allows and forbids, one type
// forbidden and allowed again, every type forbidden and allowed, each gate on its own.
#include "frontdesk/members/Kapumodosit.h"

#include "database/DataModule.h"
#include "shared/Messages.h"
#include "shared/WindowRegistry.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/SessionStandIn.h"

#include <gtest/gtest.h>
#include <QPushButton>
#include <algorithm>

using namespace kelvora;

namespace {

// Each test starts with the main gate picked, where `monthly` is allowed while `daily` and the
// inactive `old` are not, and with a second gate that allows nothing.
class GateWindowTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        op = frontdesktest::addOperator(harness(), {{"NEV", "Recepciós Rita"}});
        // Clears the permissions already in the database, so that the main gate's list holds just
        // the row inserted below.
        exec("delete from KAPUBERLET");
        gate2 = insert("KAPU", {{"MEGNEV", "Uszoda"}, {"ALKAZON", 1}});
        monthly = type("Havi bérlet", "F", "T");
        daily = type("Napijegy", "T", "T");
        old = type("Régi bérlet", "F", "F");
        exec("insert into KAPUBERLET (AZON, KAPUAZON, BERLETEKAZON) values (gen_id(GEN_KAPUBERLET_AZON, 1), 1, :B)",
             {{"B", monthly}});
        dm = frontdesktest::frontDeskModule(db());
        dm->dataset("Alk").open();
        dm->dataset("Alk").locate("AZON", op);
        // Alk stands on `op` by now, and `op` is the operator the allow test expects in ALKAZON of
        // the row the window writes.
        frontdesktest::ProvideSession(windows, *dm);
        window = std::make_unique<TKapumodosit>(*dm, windows);
        window->FormShow();
        ASSERT_TRUE(window->gates().locate("AZON", kMainGate));
        // Moving the cursor of gates() is followed by GatePicked(), which brings the two lists to
        // the gate now current. The tests repeat this pair when they change gates.
        window->GatePicked();
    }
    void TearDown() override {
        // The window refers to the module, so it is destroyed first.
        window.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    int type(const char* name, const char* dayTicket, const char* active) {
        return insert("BERLETEK", {{"MEGNEV", QString::fromUtf8(name)},
                                   {"NAPIJEGY", dayTicket},
                                   {"AKTIV", active},
                                   {"AR", 1000},
                                   {"ALKALOM", 1},
                                   {"ALKAZON", 1}});
    }
    // The test's own types in a list, by key (the database brings types of its own).
    QList<int> keys(db::Dataset& list, const char* field) {
        // fetchAll() comes first so that recordCount() covers the whole list. The result is
        // sorted, so expected lists are written as monthly, daily, old, the order in which the
        // keys were handed out.
        QList<int> out;
        list.fetchAll();
        for (int r = 0; r < list.recordCount(); ++r) {
            const int key = list.value(r, list.fieldIndex(QString::fromLatin1(field))).toInt();
            if (key == monthly || key == daily || key == old) out << key;
        }
        std::sort(out.begin(), out.end());
        return out;
    }
    QList<int> allowedAt(int gate) {
        // Asks the table itself rather than the window's datasets, so a test can tell a stored
        // change from one that is merely displayed.
        QList<int> out;
        for (const auto& r : rows("select BERLETEKAZON from KAPUBERLET where KAPUAZON = :K", {{"K", gate}})) {
            const int key = r["BERLETEKAZON"].toInt();
            if (key == monthly || key == daily || key == old) out << key;
        }
        std::sort(out.begin(), out.end());
        return out;
    }

    static constexpr int kMainGate = 1;  // "Főbejárat", the database's own
    ui::WindowRegistry windows;
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<TKapumodosit> window;
    int op = 0, gate2 = 0, monthly = 0, daily = 0, old = 0;
};

TEST_F(GateWindowTest, ListsWhatTheGateAllowsAndEveryOtherTypeActiveOrNot) {
    EXPECT_EQ(keys(window->allowed(), "BERLETEKAZON"), QList<int>{monthly});
    // The type's key is AZON in this list and BERLETEKAZON in the allowed one. `old` is inactive
    // and still has to appear.
    EXPECT_EQ(keys(window->forbidden(), "AZON"), (QList<int>{daily, old}));
    ASSERT_TRUE(window->gates().locate("AZON", gate2));
    window->GatePicked();
    EXPECT_TRUE(keys(window->allowed(), "BERLETEKAZON").isEmpty());
    EXPECT_EQ(keys(window->forbidden(), "AZON"), (QList<int>{monthly, daily, old}));
}

TEST_F(GateWindowTest, AllowsAndForbidsOneTypeAtTheChosenGate) {
    // The cursor of the list is the selection: the click acts on the row located here.
    ASSERT_TRUE(window->forbidden().locate("AZON", daily));
    window->onAllowClicked();
    EXPECT_EQ(allowedAt(kMainGate), (QList<int>{monthly, daily}));
    EXPECT_EQ(keys(window->forbidden(), "AZON"), QList<int>{old});
    EXPECT_EQ(keys(window->allowed(), "BERLETEKAZON"), (QList<int>{monthly, daily}));
    EXPECT_EQ(value("select ALKAZON from KAPUBERLET where BERLETEKAZON = :B", {{"B", daily}}).toInt(), op);
    ASSERT_TRUE(window->allowed().locate("BERLETEKAZON", monthly));
    window->onForbidClicked();
    EXPECT_EQ(allowedAt(kMainGate), QList<int>{daily});
    EXPECT_EQ(keys(window->forbidden(), "AZON"), (QList<int>{monthly, old}));
    // The second gate had no types and must still have none after both clicks at the main gate.
    EXPECT_TRUE(allowedAt(gate2).isEmpty());
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
}

TEST_F(GateWindowTest, AllowsAndForbidsEveryTypeOfTheChosenGateOnly) {
    // Gives the other gate a row of its own, for a type the main gate is about to allow and forbid
    // as well. If "forbid all" ignored the gate, this row would vanish.
    exec("insert into KAPUBERLET (AZON, KAPUAZON, BERLETEKAZON) values (gen_id(GEN_KAPUBERLET_AZON, 1), :G, :B)",
         {{"G", gate2}, {"B", old}});
    window->onAllowAllClicked();
    EXPECT_EQ(allowedAt(kMainGate), (QList<int>{monthly, daily, old}));
    // Tests the complete list, including types the database brought along, whereas allowedAt()
    // looks at the fixture's three.
    EXPECT_TRUE(window->forbidden().isEmpty());
    window->onForbidAllClicked();
    EXPECT_TRUE(allowedAt(kMainGate).isEmpty());
    EXPECT_TRUE(window->allowed().isEmpty());
    EXPECT_EQ(allowedAt(gate2), QList<int>{old});
}

TEST_F(GateWindowTest, AnEmptyListMovesNothing) {
    // Removes the one allowed type first, so that the single-row click below meets an empty list.
    window->onForbidAllClicked();
    ASSERT_TRUE(window->allowed().isEmpty());
    window->onForbidClicked();  // nothing selected on the left
    EXPECT_TRUE(allowedAt(kMainGate).isEmpty());
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
}

}  // namespace
