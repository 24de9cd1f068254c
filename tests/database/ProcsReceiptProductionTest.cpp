// Production of order lines: produced, delivered and received quantities as the
// production screen and its quantity dialog record them, the production screen's
// list, the production prints, the work sheet and the production calculation.
#include "ProcsReceiptFixture.h"

#include <gtest/gtest.h>

using namespace receipttest;

namespace {

// Turns a quantity into short text for comparison. A null becomes "-", which keeps it apart from a
// real zero, shown as "0".
QString qty(const QVariant& v) {
    if (v.isNull()) return QStringLiteral("-");
    QString s = v.value<db::Decimal>().toString();
    // Zeros are cut only behind a decimal point, so "10" stays "10" while "2.000" becomes "2" and
    // "0.500" becomes "0.5".
    if (s.contains('.')) {
        while (s.endsWith('0')) s.chop(1);
        // Once the fraction is used up the point is left at the end and has to go too.
        if (s.endsWith('.')) s.chop(1);
    }
    return s;
}

// ---------------------------------------------------------------------------
// Transitions of one line.

struct StepCase : NamedCase {
    bool business;        // a shop unit's order; otherwise a customer's
    const char* before;   // done first: P produced 2, S on delivery, R received 2
    // As the cases use it: 1 produces, 2 receives, 3 removes production, 4 removes receipt, 6 puts
    // on delivery and 7 takes off delivery.
    int melyik;           // the change tried
    // When this is set, the after text isn't looked at and is left empty; the line is compared
    // with its own earlier state instead.
    const char* refused;  // the exception expected, or nullptr
    const char* after;    // produced/received and G(produced) S(on delivery) A(received)
};

// Runs one change on one order line. The steps that prepare the line and the change under test
// share args(), so both send the same parameters for the same mode.
class ProductionStepTest : public ReceiptTest, public ::testing::WithParamInterface<StepCase> {
protected:
    void step(int melyik, int l) { call("PROC_KMTORZS_GYARTAS_MODOSIT", args(melyik, l)); }
    Row args(int melyik, int l) const {
        // Producing and receiving send a quantity of 2, the other modes 0. The unit goes only with
        // producing, and the date with producing, receiving and putting on delivery; elsewhere
        // they are null.
        const bool withQty = melyik == 1 || melyik == 2;
        return {{"MELYIK", melyik},
                {"KMTORZSAZON", l},
                {"MENNYISEG", withQty ? amount("2") : amount("0")},
                {"EGYSEGAZON", melyik == 1 ? QVariant(1) : QVariant()},
                {"DATUM", withQty || melyik == 6 ? QVariant(todayAt(0)) : QVariant()},
                {"ALKAZON", opB}};
    }
    // Packs two quantities and three dates into one text, so a single comparison covers the whole
    // line. "2/0 GS-" means 2 produced, 0 received, with production and delivery dates set and no
    // receipt date.
    QString state(int l) {
        const Row r = row("select * from KMTORZS where AZON = :A", {{"A", l}});
        return qty(r["GYARTOTTMENNYISEG"]) + '/' + qty(r["ATVETTMENNYISEG"]) + ' ' +
               (r["GYARTASDATUM"].isNull() ? '-' : 'G') + (r["SZALLITODATUM"].isNull() ? '-' : 'S') +
               (r["ATVETELDATUM"].isNull() ? '-' : 'A');
    }
};

TEST_P(ProductionStepTest, ChangesTheLineOrRefusesWithTheScreensMessage) {
    const StepCase& c = GetParam();
    // Three are ordered while the steps handle 2, so a quantity copied from the order would show
    // up as 3.
    const int l = orderLine(1, cake, "3", "900");
    // Saving the head takes over the line just gathered, and its UZLET value decides whether the
    // rules for a business or a customer order apply.
    order("Rendelő", todayAt(0), {{"UZLET", c.business ? "T" : "F"}});
    // Letters are replayed from left to right, and one that is neither P nor S counts as a
    // receipt. "PSR" thus runs modes 1, 6 and 2, each of which must succeed for the case to reach
    // its own change.
    for (const char* s = c.before; *s; ++s) step(*s == 'P' ? 1 : *s == 'S' ? 6 : 2, l);
    if (c.refused) {
        // Taken before the refused call, so that the comparison afterwards proves the refusal left
        // quantities and dates as they were.
        const QString before = state(l);
        const db::DbError e = callRefused("PROC_KMTORZS_GYARTAS_MODOSIT", args(c.melyik, l));
        // Only part of the message is compared, since the exception's name may be surrounded by
        // other text.
        EXPECT_TRUE(e.message().contains(c.refused)) << e.message().toStdString();
        EXPECT_EQ(state(l), before);
    } else {
        step(c.melyik, l);
        EXPECT_EQ(state(l), c.after);
    }
}

// A business line goes through delivery before receipt, while a customer line can be received
// straight after production. Producing a received customer line again gives "2/2", not "4/2",
// because the quantity is set and not added. Removing production from a customer line on delivery
// gives "0/0 -S-": the quantity returns to 0 and its date to null, but the delivery date stays.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProductionStepTest,
    ::testing::Values(StepCase{{"Produce"}, true, "", 1, nullptr, "2/0 G--"},
                      StepCase{{"ProduceAReceivedBusinessLine"}, true, "PSR", 1, "E_GYARTAS_ATVETTEK", ""},
                      StepCase{{"ProduceAReceivedCustomerLine"}, false, "PR", 1, nullptr, "2/2 G-A"},
                      StepCase{
                          {"RemoveProductionOnDeliveryOfABusinessOrder"}, true, "PS", 3, "E_GYARTAS_SZALLITON", ""},
                      StepCase{{"RemoveProductionOnDeliveryOfACustomerOrder"}, false, "PS", 3, nullptr, "0/0 -S-"},
                      StepCase{{"RemoveProductionOfAReceivedBusinessLine"}, true, "PSR", 3, "E_GYARTAS_ATVETTEK", ""},
                      StepCase{{"PutOnDeliveryBeforeProduction"}, true, "", 6, "E_GYARTAS_NINCS_LEGYARTVA", ""},
                      StepCase{{"PutOnDelivery"}, true, "P", 6, nullptr, "2/0 GS-"},
                      StepCase{{"PutOnDeliveryAReceivedLine"}, false, "PR", 6, "E_GYARTAS_ATVETTEK", ""},
                      StepCase{{"TakeOffDeliveryWhatIsNotOnIt"}, true, "P", 7, "E_GYARTAS_NINCS_SZALLITON", ""},
                      StepCase{{"TakeOffDeliveryAReceivedLine"}, true, "PSR", 7, "E_GYARTAS_ATVETTEK", ""},
                      StepCase{{"TakeOffDelivery"}, true, "PS", 7, nullptr, "2/0 G--"},
                      StepCase{{"ReceiveABusinessLineNotOnDelivery"}, true, "P", 2, "E_GYARTAS_NINCS_SZALLITON", ""},
                      StepCase{{"ReceiveACustomerLine"}, false, "P", 2, nullptr, "2/2 G-A"},
                      StepCase{{"RemoveReceipt"}, true, "PSR", 4, nullptr, "2/0 GS-"}),
    CaseName());

TEST_F(ReceiptTest, DeliveryRunKeepsItsTimeToTheSecondAndALineGoesOnlyOnce) {
    const int l = orderLine(1, cake, "1", "900");
    order("Bolt", todayAt(0), {{"UZLET", "T"}});
    // The 789 milliseconds tell cutting from rounding: the expected time is 9:15:30, where
    // rounding would give 9:15:31.
    const QDateTime produced(today(), QTime(9, 15, 30, 789));
    call("PROC_KMTORZS_GYARTAS_MODOSIT",
         {{"MELYIK", 1}, {"KMTORZSAZON", l}, {"MENNYISEG", amount("1")}, {"DATUM", produced}, {"ALKAZON", opA}});
    const QDateTime run(today(), QTime(11, 0, 5, 432));
    call("PROC_KMTORZS_GYARTAS_MODOSIT", {{"MELYIK", 6}, {"KMTORZSAZON", l}, {"DATUM", run}, {"ALKAZON", opB}});
    // A second delivery ten minutes later by another operator isn't refused, but it must change
    // nothing: the checks below still expect 11:00:05 and opB.
    call("PROC_KMTORZS_GYARTAS_MODOSIT",
         {{"MELYIK", 6}, {"KMTORZSAZON", l}, {"DATUM", run.addSecs(600)}, {"ALKAZON", opA}});
    const Row r = row("select GYARTASDATUM, SZALLITODATUM, ALKSZALLITO from KMTORZS where AZON = :A", {{"A", l}});
    EXPECT_EQ(r["GYARTASDATUM"].toDateTime(), QDateTime(today(), QTime(9, 15, 30)));
    // The time has to be stored in whole seconds, because the count below looks the run up by
    // equality and a leftover fraction would make it miss.
    EXPECT_EQ(r["SZALLITODATUM"].toDateTime(), QDateTime(today(), QTime(11, 0, 5)));
    EXPECT_EQ(r["ALKSZALLITO"].toInt(), opB);
    // The delivery list finds the run by its time read back.
    EXPECT_EQ(count("KMTORZS", "SZALLITODATUM = :D", {{"D", QDateTime(today(), QTime(11, 0, 5))}}), 1);
}

// ---------------------------------------------------------------------------
// The production screen's list.

TEST_F(ReceiptTest, ProductionListCarriesWhoMadeWhatForWhomAndOptionsFollow) {
    // Line, option and candle are gathered before the first order is saved, so all three belong to
    // it.
    const int l = orderLine(1, cake, "3", "900");
    option(l, "Felirat", "3", "500");
    orderLine(1, candle, "1", "200");
    const QDateTime due(today(), QTime(14, 0));
    // The order is for unit2 although its lines were gathered at unit 1. The list must show the
    // order's unit, hence "BO" and the unit2 key further down.
    const int o = order("Bolt pót", due, {{"UZLET", "T"}, {"EGYSEGAZON", unit2}});
    // Gathered after the first order was saved, so this line goes to the next day's order.
    orderLine(1, soup, "1", "1200");
    const int later = order("Holnapi", due.addDays(1));
    // Produces 2 of the 3 cakes as opB, while opA entered the line, so the short name in the list
    // shows which of the two operators is reported.
    call("PROC_KMTORZS_GYARTAS_MODOSIT", {{"MELYIK", 1},
                                          {"KMTORZSAZON", l},
                                          {"MENNYISEG", amount("2")},
                                          {"EGYSEGAZON", 1},
                                          {"DATUM", todayAt(0)},
                                          {"ALKAZON", opB}});

    // Mode 1 with an order key returns that order's three rows, the option directly behind its
    // product.
    const Rows rows = select("PROC_KMTORZS_GYARTAS_LEKERDEZ", {{"MELYIK", 1}, {"RENDJEGYAZON", o}});
    ASSERT_EQ(rows.size(), 3);
    const Row& cakeRow = rows[0];
    EXPECT_EQ(cakeRow["MEGNEV"].toString(), "Dobostorta");
    EXPECT_EQ(qty(cakeRow["GYARTOTTMENNYISEG"]), "2");
    EXPECT_EQ(cakeRow["GYARTASROVIDNEV"].toString(), "NB");
    EXPECT_FALSE(cakeRow["GYARTASDATUM"].isNull());
    EXPECT_EQ(cakeRow["EGYSEGROVIDMEGNEV"].toString(), "BO");
    EXPECT_EQ(cakeRow["EGYSEGAZON"].toInt(), unit2);
    EXPECT_EQ(cakeRow["RENDJEGYNEV"].toString(), QStringLiteral("Bolt pót"));
    EXPECT_EQ(cakeRow["RJEGYAZON"].toInt(), o);
    EXPECT_EQ(cakeRow["KAJAPOSZTAZON"].toInt(), cakes);
    EXPECT_EQ(cakeRow["UZLET"].toString(), "T");
    EXPECT_EQ(cakeRow["STATUS"].toInt(), 1);
    EXPECT_EQ(cakeRow["KELLEK"].toString(), "F");
    const Row& inscription = rows[1];
    EXPECT_EQ(inscription["OPCIO"].toString(), "T");
    EXPECT_EQ(qty(inscription["GYARTOTTMENNYISEG"]), "2");  // its share of 2 of 3
    // Production was recorded on the cake line alone, yet the option's row has to carry the same
    // date.
    EXPECT_EQ(inscription["GYARTASDATUM"], cakeRow["GYARTASDATUM"]);
    EXPECT_EQ(rows[2]["KELLEK"].toString(), "T");

    // Mode 3 with the screen's default filters of a business order: what is not yet produced.
    const QDate d = today();
    // The harness is used directly here because select() takes only procedure arguments, while
    // this query also filters the returned rows.
    testsupport::ProcedureHarness& h = harness();
    const Rows open = h.rows(
        "select MEGNEV from PROC_KMTORZS_GYARTAS_LEKERDEZ(3, :R, :T, :I) "
        "where Rjegyazon is not null and Mennyiseg<>0 and Kellek='F' and Gyartasdatum is null",
        {{"R", o}, {"T", QDateTime(d, QTime(0, 0))}, {"I", QDateTime(d, QTime(23, 59))}});
    // Nothing is left: the cake and its option have a production date even though only 2 of 3 were
    // made, and the candle falls out through Kellek='F'.
    ASSERT_EQ(open.size(), 0);
    // Without an order key the window alone selects. It covers the next day, so only the soup due
    // at 14:00 then is found.
    const Rows tomorrow =
        h.rows("select MEGNEV from PROC_KMTORZS_GYARTAS_LEKERDEZ(3, null, :T, :I)",
               {{"T", QDateTime(d.addDays(1), QTime(0, 0))}, {"I", QDateTime(d.addDays(1), QTime(23, 59))}});
    ASSERT_EQ(tomorrow.size(), 1);
    EXPECT_EQ(tomorrow[0]["MEGNEV"].toString(), QStringLiteral("Gulyásleves"));
    EXPECT_EQ(select("PROC_KMTORZS_GYARTAS_LEKERDEZ", {{"MELYIK", 2}, {"RENDJEGYAZON", later}}).size(), 1);
}

// ---------------------------------------------------------------------------
// Production prints.

class ProductionPrintTest : public ReceiptTest {
protected:
    // Saves three orders, each taking the lines gathered since the one before: a customer's for
    // today, unit2's business order for today and a customer's for tomorrow. Cakes come to 2 + 3 +
    // 1 = 6. The expected texts of the print cases and the work sheet rest on these figures, so a
    // change here means recalculating them.
    void SetUp() override {
        ReceiptTest::SetUp();
        const QDate d = today();
        const int c = orderLine(1, cake, "2", "900");
        option(c, "Felirat", "1", "500");
        orderLine(1, soup, "1", "1200");
        order("Vevő", QDateTime(d, QTime(10, 0)));
        // The key is kept because production is recorded on this line once the orders are saved.
        const int b = orderLine(1, cake, "3", "900");
        orderLine(1, candle, "5", "200");
        order("Bolt", QDateTime(d, QTime(12, 0)), {{"UZLET", "T"}, {"EGYSEGAZON", unit2}});
        orderLine(1, cake, "1", "900");
        order("Holnapi vevő", QDateTime(d.addDays(1), QTime(9, 0)));
        // One of the business order's three cakes is produced, which leaves 2 open there and 5
        // over all orders. Without it the prints of everything and of what is not yet produced
        // would give the same numbers.
        call("PROC_KMTORZS_GYARTAS_MODOSIT", {{"MELYIK", 1},
                                              {"KMTORZSAZON", b},
                                              {"MENNYISEG", amount("1")},
                                              {"EGYSEGAZON", 1},
                                              {"DATUM", todayAt(0)},
                                              {"ALKAZON", opB}});
    }
};

struct PrintCase : NamedCase {
    const char* procedure;
    int melyik;
    bool window;  // today 00:00 .. 23:59
    // The cases are built before any SetUp has run, so they hold codes in place of database keys.
    // Only 2 is turned into unit2; 0 and 1 both send unit 1, which matters only in modes that
    // narrow by unit.
    int unit;     // 0 none, 1, 2
    // C selects the cakes post and K the kitchen, while a blank sends null so that the post
    // doesn't narrow the print.
    char post;    // 'C', 'K' or ' '
    const char* expected;
};

class ProductionPrintModeTest : public ProductionPrintTest, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(ProductionPrintModeTest, SumsWhatTheOrdersWantPerPostAndProduct) {
    const PrintCase& c = GetParam();
    const QDate d = today();
    // The post travels in the ASZTALSZAM parameter. Without a window both dates are null.
    const Row args{{"MELYIK", c.melyik},
                   {"ASZTALSZAM", c.post == 'C'   ? QVariant(cakes)
                                  : c.post == 'K' ? QVariant(kitchen)
                                                  : QVariant()},
                   {"DATUMTOL", c.window ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant()},
                   {"DATUMIG", c.window ? QVariant(QDateTime(d, QTime(23, 59))) : QVariant()},
                   {"EGYSEGAZON", c.unit == 2 ? unit2 : 1},
                   {"ALKAZON", opA}};
    QStringList out;
    // A row with OPCIO "X" is a post's heading and is written without a quantity; the product and
    // option rows below it show theirs. The joined text therefore also checks grouping and order.
    for (const Row& r : select(c.procedure, args))
        out << r["MEGNEV"].toString() + (r["OPCIO"].toString() == "X" ? QString() : ' ' + qty(r["MENNYISEG"])) + '/' +
                   r["OPCIO"].toString();
    EXPECT_EQ(out.join(QStringLiteral(", ")), QString::fromUtf8(c.expected));
}

// All orders give 6 cakes, customers today 2, the business order 3, and both customer orders of
// unit 1 give 2 + 1 = 3. The prints of what is not yet produced subtract the one made: 6 - 1 = 5
// overall and 3 - 1 = 2 for unit2. OnePostDueToday also shows 5, but as 2 + 3 ordered today with
// nothing subtracted. OnePostOfTheUnitDueToday is empty because the business order belongs to
// unit2 and unit 1 is asked for; a post without lines doesn't even get a heading.
INSTANTIATE_TEST_SUITE_P(
    Prints, ProductionPrintModeTest,
    ::testing::Values(
        PrintCase{{"AllOrdered"},
                  "Proc_KMTorzs_Gyartas_Mind",
                  7,
                  false,
                  0,
                  ' ',
                  "Cukrászat/X, Dobostorta 6/F, Felirat 1/T, Gyertya 5/F, Konyha/X, Gulyásleves 1/F"},
        PrintCase{{"CustomersDueToday"},
                  "Proc_KMTorzs_Gyartas_Vevo",
                  6,
                  true,
                  0,
                  ' ',
                  "Cukrászat/X, Dobostorta 2/F, Felirat 1/T, Konyha/X, Gulyásleves 1/F"},
        PrintCase{
            {"Business"}, "Proc_KMTorzs_Gyartas_Uzlet", 7, false, 0, ' ', "Cukrászat/X, Dobostorta 3/F, Gyertya 5/F"},
        PrintCase{{"NotYetProduced"},
                  "Proc_KMTorzs_Gyartas_N_Mind",
                  7,
                  false,
                  0,
                  ' ',
                  "Cukrászat/X, Dobostorta 5/F, Felirat 1/T, Gyertya 5/F, Konyha/X, Gulyásleves 1/F"},
        PrintCase{{"BusinessOfTheUnitNotYetProduced"},
                  "Proc_KMTorzs_Gyartas_N_Uzlet",
                  14,
                  true,
                  2,
                  ' ',
                  "Cukrászat/X, Dobostorta 2/F, Gyertya 5/F"},
        PrintCase{{"CustomersOfTheUnit"},
                  "Proc_KMTorzs_Gyartas_N_Vevo",
                  15,
                  false,
                  1,
                  ' ',
                  "Cukrászat/X, Dobostorta 3/F, Felirat 1/T, Konyha/X, Gulyásleves 1/F"},
        PrintCase{{"OnePost"}, "Proc_KMTorzs_Gyartas_Mind", 17, false, 0, 'K', "Konyha/X, Gulyásleves 1/F"},
        PrintCase{{"OnePostDueToday"},
                  "Proc_KMTorzs_Gyartas_Mind",
                  16,
                  true,
                  0,
                  'C',
                  "Cukrászat/X, Dobostorta 5/F, Felirat 1/T, Gyertya 5/F"},
        PrintCase{{"OnePostOfTheUnitDueToday"}, "Proc_KMTorzs_Gyartas_Uzlet", 18, true, 1, 'C', ""},
        PrintCase{{"OnePostOfTheUnit"},
                  "Proc_KMTorzs_Gyartas_Vevo",
                  19,
                  false,
                  1,
                  'C',
                  "Cukrászat/X, Dobostorta 3/F, Felirat 1/T"}),
    CaseName());

TEST_F(ProductionPrintTest, WorkSheetGivesOrderedAndProducedPerUnitAsText) {
    const QDate d = today();
    // Units 99, 98 and 97 are fillers for the columns no order uses. The window runs to the end of
    // the next day, so tomorrow's cake counts too.
    const Rows rows = select("PROC_KMTORZS_GYARTAS_MUNKALAP", {{"MELYIK", 1},
                                                               {"KAJAGYPOSZTAZON", cakes},
                                                               {"EGYSEGAZON1", 1},
                                                               {"EGYSEGAZON2", unit2},
                                                               {"EGYSEGAZON3", 99},
                                                               {"EGYSEGAZON4", 98},
                                                               {"EGYSEGAZON5", 97},
                                                               {"DATUMTOL", QDateTime(d, QTime(0, 0))},
                                                               {"DATUMIG", QDateTime(d.addDays(1), QTime(23, 59))}});
    // One row for each of the two products of the post; the option on the cake gets none of its
    // own.
    ASSERT_EQ(rows.size(), 2);
    // Writes name, total and then ordered:produced for the first three of the five unit columns.
    auto line = [](const Row& r) {
        QStringList f{r["MEGNEV"].toString(), r["OSSZESEN"].toString()};
        for (int n = 1; n <= 3; ++n)
            f << r[QStringLiteral("MENNYISEGR%1").arg(n)].toString() + ':' +
                     r[QStringLiteral("MENNYISEGK%1").arg(n)].toString();
        return f.join('|');
    };
    // Unit 1 ordered 2 + 1 = 3 and produced none, and unit2 ordered 3 and produced 1, which makes
    // 6 in total. The third unit has no lines and must be blank, not 0:0.
    EXPECT_EQ(line(rows[0]), QStringLiteral("Dobostorta|6|3:0|3:1|:"));
    EXPECT_EQ(line(rows[1]), QStringLiteral("Gyertya|5|:|5:0|:"));
}

TEST_F(ReceiptTest, ProductionCalculationOfAGroupFromThePlannedQuantities) {
    const int g =
        call("PROC_KAJAGYCSOP_BESZURAS", {{"MEGNEV", "Torták"}, {"MEGJEGY", ""}, {"ALKAZON", opA}})["AZONOSITO"]
            .toInt();
    const int kg = insert("MERTEKE", {{"MEGNEV", "kilogramm"}, {"ROVIDMEGNEV", "kg"}});
    const int pc = insert("MERTEKE", {{"MEGNEV", "darab"}, {"ROVIDMEGNEV", "db"}});
    const int flour = product("Liszt", kAfa5, 1, "F");
    const int eggs = product("Tojás", kAfa5, 1, "F");
    const int pie = product("Almás pite", kAfa5, 1, "F");
    // The planned quantities, 2 for the cake and 0 for the pie, are what the totals further down
    // are multiplied by. Both products move to the new group so that the calculation finds just
    // these two.
    exec("update KAJA set KAJAGYCSOPAZON = :G, GYARTMENNY = 2 where AZON = :K", {{"G", g}, {"K", cake}});
    exec("update KAJA set KAJAGYCSOPAZON = :G, GYARTMENNY = 0 where AZON = :K", {{"G", g}, {"K", pie}});
    // Adds one ingredient to a product's recipe; n is stored as its SORSZAM.
    auto recipe = [&](int product, int ingredient, const char* q, int unit, int n) {
        insert("KAJATURMIX", {{"KAJAAZON", product},
                              {"OSSZETEVOAZON", ingredient},
                              {"MENNYISEG2", amount(q)},
                              {"MERTEKEAZON2", unit},
                              {"AKTIV", "T"},
                              {"SORSZAM", n}});
    };
    // The eggs go in first but with number 2, so the expected flour-then-eggs order can't come
    // from the order of insertion.
    recipe(cake, eggs, "4", pc, 2);
    recipe(cake, flour, "0.5", kg, 1);
    recipe(pie, flour, "0.3", kg, 1);

    // Lists the calculation's rows for one mode as text. A row whose KAJAAZON is 0 or null ends in
    // "(0)"; the others end in a bare space, which the expected texts have to include.
    auto calc = [&](int mode, const QVariant& ingredient, const QVariant& total) {
        QStringList out;
        for (const Row& r : select("PROC_KAJAGYCSOP_LEKERDEZ", {{"MELYIK", mode},
                                                                {"KAJAGYCSOPAZON", g},
                                                                {"RAKTARAZON", 1},
                                                                {"OSSZETEVOAZON", ingredient},
                                                                {"MENNYISEG", total}}))
            out << QStringLiteral("%1 %2 %3 %4")
                       .arg(qty(r["MENNYS"]), r["MERTEK"].toString(), r["MEGNEV"].toString())
                       .arg(r["KAJAAZON"].toInt() == 0 ? "(0)" : "");
        return out.join(QStringLiteral(", "));
    };
    // Mode 4 sums ingredients over the planned quantities: 2 x 0.5 = 1 kg of flour and 2 x 4 = 8
    // eggs. The pie is planned at 0 and adds nothing to the flour.
    EXPECT_EQ(calc(4, {}, {}), QStringLiteral("1 kg Liszt , 8 db Tojás "));
    // Mode 2 gives each product's recipe without multiplying, so the cake shows 0.5 kg and 4 eggs,
    // and the pie appears despite its plan of 0. Product rows have no quantity or measure, hence
    // the "-" and two spaces.
    EXPECT_EQ(calc(2, {}, {}), QStringLiteral("-  Almás pite (0), 0.3 kg Liszt , -  Dobostorta (0), 0.5 kg Liszt , "
                                              "4 db Tojás "));
    // Mode 3 splits one ingredient by product and closes with a sum row. The cake uses 2 x 0.5 = 1
    // kg, the same figure as the total passed in, and the pie with nothing planned is left out.
    EXPECT_EQ(calc(3, flour, amount("1")), QStringLiteral("1 kg Dobostorta , 1 kg ÖSSZESEN (0)"));
}

}  // namespace
