// The database's side of a pre-order: lines waiting on the pattern row, the head that takes
// them, the state pair and the totals the list shows.
#include "frontdesk/preorders/OrderListData.h"
#include "tests/frontdesk/preorders/PreOrdersFixture.h"

using namespace preorderstest;

namespace {

class PreOrderProcedures : public PreOrdersTest {
protected:
    QList<int> listedPattern(int op, int unitKey) {
        QList<int> keys;
        for (const auto& row : select(QStringLiteral("PROC_KMTORZS_LEKERDEZ"),
                                      {{"MELYIK", 13}, {"RENDJEGYAZON", 1}, {"EGYSEGAZON", unitKey}, {"ALKAZON", op}}))
            if (row.value(QStringLiteral("OPCIO")).toString() == QLatin1String("F"))
                keys << row.value(QStringLiteral("KMTORZSAZON")).toInt();
        std::sort(keys.begin(), keys.end());
        return keys;
    }
    QString patternTotal(int op, int unitKey) {
        return text(call(QStringLiteral("PROC_KMTORZS_AR"),
                         {{"MELYIK", 13}, {"RENDJEGYAZON", 1}, {"EGYSEGAZON", unitKey}, {"ALKAZON", op}})
                        .value(QStringLiteral("KAJAAR")));
    }
    QString orderTotal(int orderKey) {
        return text(call(QStringLiteral("PROC_KMTORZS_AR"), {{"MELYIK", 9}, {"RENDJEGYAZON", orderKey}})
                        .value(QStringLiteral("KAJAAR")));
    }
    void setState(int orderKey, const char* active, const char* faulty, int mode = 1) {
        call(QStringLiteral("PROC_RENDJEGY_MODOSIT"),
             {{"MELYIK", mode}, {"RENDJEGYAZON", orderKey}, {"AKTIV", active}, {"HIBAS", faulty}});
    }
    QString state(int orderKey) {
        const auto r = row(QStringLiteral("select AKTIV, HIBAS from RENDJEGY where AZON = :A"), {{"A", orderKey}});
        return r.value(QStringLiteral("AKTIV")).toString() + r.value(QStringLiteral("HIBAS")).toString();
    }
};

// Three desks gather at once: Anna at the buffet, Anna at the south unit, Béla at the buffet.
// Each sees, totals and drops only its own lines; saving takes the operator's lines, not
// another operator's.
TEST_F(PreOrderProcedures, PatternLinesBelongToOneOperatorAtOneUnit) {
    const int annaBuffet = patternLine(anna, buffet, cake, "2", "5000");
    const int annaSouth = patternLine(anna, south, bread, "3", "500");
    const int belaBuffet = patternLine(bela, buffet, bread, "1", "500");

    EXPECT_EQ(listedPattern(anna, buffet), QList<int>{annaBuffet});
    EXPECT_EQ(listedPattern(anna, south), QList<int>{annaSouth});
    EXPECT_EQ(listedPattern(bela, buffet), QList<int>{belaBuffet});
    EXPECT_EQ(patternTotal(anna, buffet), "10000");
    EXPECT_EQ(patternTotal(anna, south), "1500");
    EXPECT_EQ(patternTotal(bela, buffet), "500");

    call(QStringLiteral("PROC_KMTORZS_TORLES"),
         {{"MELYIK", 3}, {"RENDJEGYAZON", 1}, {"EGYSEGAZON", buffet}, {"ALKAZON", bela}});
    EXPECT_EQ(listedPattern(bela, buffet), QList<int>{});
    EXPECT_EQ(listedPattern(anna, buffet), QList<int>{annaBuffet}) << "dropping one desk's order keeps the others'";
    EXPECT_EQ(listedPattern(anna, south), QList<int>{annaSouth});

    const int belaAgain = patternLine(bela, buffet, bread, "1", "500");
    const int saved = saveOrder(anna, buffet, QStringLiteral("Kiss Éva"), todayAt(15));
    EXPECT_TRUE(linesOf(saved).contains(annaBuffet));
    EXPECT_EQ(listedPattern(anna, buffet), QList<int>{});
    EXPECT_EQ(listedPattern(bela, buffet), QList<int>{belaAgain}) << "another operator's lines stay";
    EXPECT_EQ(linesOf(saveOrder(bela, buffet, QStringLiteral("Nagy Pál"), todayAt(16))), QList<int>{belaAgain});
}

// A head takes only the lines gathered at the desk's unit: a business order names the shop
// (its head's unit) while its lines waited under the desk; the operator's order under entry
// at the other unit stays where it is. Without a desk unit the head's unit is the desk's.
TEST_F(PreOrderProcedures, HeadTakesOnlyTheLinesOfTheDeskUnit) {
    const int atBuffet = patternLine(anna, buffet, cake, "1", "5000");
    const int atSouth = patternLine(anna, south, bread, "2", "500");

    const int business = saveOrder(anna, south, QStringLiteral("Üzlet Déli"), todayAt(10), true, "0", buffet);
    EXPECT_EQ(linesOf(business), QList<int>{atBuffet});
    EXPECT_EQ(listedPattern(anna, south), QList<int>{atSouth}) << "the other unit's order under entry stays";
    EXPECT_EQ(orderTotal(business), "5000");

    const int another = patternLine(anna, buffet, bread, "1", "500");
    const int customer = saveOrder(anna, buffet, QStringLiteral("Kiss Éva"), todayAt(11));
    EXPECT_EQ(linesOf(customer), QList<int>{another});
    EXPECT_EQ(listedPattern(anna, south), QList<int>{atSouth});
    EXPECT_EQ(linesOf(saveOrder(anna, south, QStringLiteral("Nagy Pál"), todayAt(12))), QList<int>{atSouth});
}

// The state pair: delete ('F','T') and close ('F','F') through mode 1, the payment through
// mode 2; a deleted order keeps its lines; an order in production cannot be deleted.
TEST_F(PreOrderProcedures, StateChangesKeepTheLinesAndRefuseDeletingWhatIsInProduction) {
    struct Case {
        const char* name;
        const char* active;
        const char* faulty;
        int mode;
        int status;
        const char* expected;  // the state pair afterwards; empty: refused
    };
    const Case cases[] = {
        {"Delete", "F", "T", 1, 0, "FT"},        {"Close", "F", "F", 1, 0, "FF"},
        {"Pay", "F", "F", 2, 1, "FF"},           {"DeleteInProduction", "F", "T", 1, 1, ""},
        {"DeleteHandedOut", "F", "T", 1, 2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int o = order(QString::fromLatin1(c.name), todayAt(12), buffet);
        setStatus(o, c.status);
        const QList<int> lines = linesOf(o);
        ASSERT_EQ(lines.size(), 1);
        if (*c.expected == 0) {
            callRefused(QStringLiteral("PROC_RENDJEGY_MODOSIT"),
                        {{"MELYIK", c.mode}, {"RENDJEGYAZON", o}, {"AKTIV", c.active}, {"HIBAS", c.faulty}});
            EXPECT_EQ(state(o), "TF");
        } else {
            setState(o, c.active, c.faulty, c.mode);
            EXPECT_EQ(state(o), QString::fromLatin1(c.expected));
        }
        EXPECT_EQ(linesOf(o), lines);
    }
}

// Totals: the items with their options; the deposit stored negative makes the payable.
TEST_F(PreOrderProcedures, TotalIsItemsWithOptionsAndPayableIsTotalPlusStoredDeposit) {
    const int line = patternLine(anna, buffet, cake, "2", "5000");
    exec(QStringLiteral("insert into KMOTORZS (AZON, MEGNEV, KMTORZSAZON, MENNYISEG, OSSZEG, RENDJEGYAZON, TEMP, "
                        "ALKAZON, EGYSEGAZON) values (gen_id(GEN_KMOTORZS_AZON, 1), 'Felirat', :L, 1, 300, 1, 'F', "
                        ":A, :E)"),
         {{"L", line}, {"A", anna}, {"E", buffet}});
    EXPECT_EQ(patternTotal(anna, buffet), "10300");
    const int o = saveOrder(anna, buffet, QStringLiteral("Kiss Éva"), todayAt(15), false, "-3000");
    EXPECT_EQ(orderTotal(o), "10300");
    EXPECT_EQ(text(value(QStringLiteral("select ELOLEG from RENDJEGY where AZON = :A"), {{"A", o}})), "-3000");

    kelvora::OrderListData data(*dm);
    EXPECT_EQ(data.orderTotal(o, buffet, anna).rescaled(0).toString(), "10300");
    EXPECT_EQ(data.orderTotal(1, buffet, anna).rescaled(0).toString(), "0") << "the pattern row is no order";
}

}  // namespace
