// Sale lines, options, tables, totals, VAT, settlement and the receipt archive,
// called as the point-of-sale screen, its payment dialog and the order windows
// call them; the rows are read back through the lists those windows show.
#include "ProcsReceiptFixture.h"

#include <gtest/gtest.h>
#include <QMap>

using namespace receipttest;

namespace {

// ---------------------------------------------------------------------------
// A café day: open counter and table lines, orders, a template, a deleted order,
// a paid table and lines still gathered on the pattern order.

class ReceiptDayTest : public ReceiptTest {
protected:
    // The sequence of calls is part of the data. orderLine(1, ...) gathers a line on receipt 1,
    // and the next order() carries off what its operator has gathered there, so moving a line past
    // an order() call puts it on a different order. The list, total and VAT tests all rely on this
    // one setup, so a changed quantity or price here changes expected values in each of them.
    void SetUp() override {
        ReceiptTest::SetUp();
        // The key is kept because the item row test checks that both the coffee row and its option
        // row carry it.
        counterCoffee = counterLine(coffee, "2", "450");
        option(counterCoffee, "Tejhab", "1", "100");
        counterLine(cake, "1", "900");
        // The last argument is the counter number, so the soup belongs to counter 2 and must stay
        // out of what counter 1 lists and adds up.
        counterLine(soup, "1", "1200", 2);
        // Same counter 1 but another operator. Lists and totals asked for opA must leave this 300
        // out, which is how the counter modes are shown to filter by operator as well as by
        // counter.
        counterLine(milk, "1", "300", 1, opB);
        // Table 5 gets one line not yet on a ticket and one already printed, so mode 8 can be told
        // from mode 1: mode 1 lists soup and coffee, mode 8 only the soup.
        tableLine(soup, "2", "1200", 5);
        const int printed = tableLine(coffee, "1", "450", 5);
        call("PROC_KMTORZS_NYOMTATVA", {{"MELYIK", 2}, {"KMTORZSAZON", printed}, {"ASZTAL", 5}, {"ALKAZON", opA}});
        // The same table number in the other unit. A table is identified by unit and number
        // together, so this milk may appear only when unit 2 asks for table 5.
        tableLine(milk, "1", "300", 5, unit2);
        tableLine(cake, "1", "900", 6);

        // Ten o'clock lies inside the window of 00:00 to 23:59 used by the list cases. Order X is
        // due then, while order Y, one day later, falls outside it.
        today10 = QDateTime(today(), QTime(10, 0));
        // Two cakes at 900, one inscription at 500 and one candle at 200 become order X: products
        // 2000, options 500.
        const int cakeLine = orderLine(1, cake, "2", "900");
        option(cakeLine, "Felirat", "1", "500");
        orderLine(1, candle, "1", "200");
        orderX = order("Szabó Eszter", today10);
        orderLine(1, soup, "4", "1200");
        // This order is due tomorrow and belongs to unit 2. It therefore separates the modes with
        // a date limit from those without, and the modes that filter by unit from those that
        // ignore it.
        orderY = order("Bolt pót", today10.addDays(1), {{"UZLET", "T"}, {"EGYSEGAZON", unit2}});
        orderLine(1, cake, "1", "900");
        // The cake gathered just before goes onto this order, which is then closed and marked
        // deleted. No list of active or ordered lines may show that cake.
        const int orderZ = order("Lemondott", today10);
        call("PROC_RENDJEGY_MODOSIT", {{"MELYIK", 1},
                                       {"RENDJEGYAZON", orderZ},
                                       {"AKTIV", "F"},
                                       {"HIBAS", "T"},
                                       {"ELOLEG", amount("0")},
                                       {"FIZMODAZONE", 1}});
        // The coffee goes onto a template. Templates are not orders to be made, so this coffee
        // must be missing from the order lists, even though the template is due inside the window.
        orderLine(1, coffee, "1", "450");
        order("Reggeli sablon", today10, {{"SABLON", "T"}});

        // Three coffees at 450 make the 1350 of the receipt head. The sale moves them from table 9
        // to the receipt and lowers the coffee stock from 40 to 37, which the item row test reads
        // back.
        tableLine(coffee, "3", "450", 9);
        paid = call("PROC_RENDJEGY_BESZURAS", receiptHead("ASZTAL:9", 1, "1350"))["AZONOSITO"].toInt();
        call("PROC_KMTORZS_ELADAS", sale(1, 9, paid));

        // These two lines come after the last order() call, so they stay on receipt 1. The milk
        // belongs to opB, and a query by opA must return the coffee alone.
        orderLine(1, coffee, "1", "450");
        orderLine(1, milk, "2", "300", opB);
    }

    int counterCoffee = 0, orderX = 0, orderY = 0, paid = 0;
    QDateTime today10;
};

// One row of the list table. The base part holds the case name, which is why each initialiser
// starts with a nested brace before the mode number.
struct ListCase : NamedCase {
    int melyik;
    char receipt;  // 'X' order X, 'R' the paid receipt, 'P' the pattern order, ' ' none
    // Zero stands for no table, and is passed as null unless a post is given.
    int table;     // table or counter number
    char post;     // 'C' cakes, 'K' kitchen (travels in ASZTALSZAM), ' ' none
    bool window;   // deadline window today 00:00 .. today 23:59
    int unit;      // 1 the café, 2 the shop
    // Row names in the order expected from the procedure, each followed by /F for a product or /T
    // for an option. The order is not that of entry: at counter 1 the coffee is entered before the
    // cake but listed after it.
    const char* expected;
};

// Each case gets its own run of the day's setup, so the keys it reads from orderX and paid are the
// ones made for that very run.
class ReceiptListTest : public ReceiptDayTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ReceiptListTest, ListsTheLinesTheModeSelectsEachFollowedByItsOptions) {
    const ListCase& c = GetParam();
    // Left null when the case names no receipt, so a mode that works by table, date or post gets
    // no receipt key at all.
    QVariant receipt;
    if (c.receipt == 'X') receipt = orderX;
    if (c.receipt == 'R') receipt = paid;
    if (c.receipt == 'P') receipt = 1;
    // Cases name a post by letter because its key comes from the fixture at run time and cannot
    // stand in the static case table. The post then replaces the table number, as both travel in
    // one parameter.
    QVariant table = c.table;
    if (c.post == 'C') table = cakes;
    if (c.post == 'K') table = kitchen;
    const QDate d = today();
    // Everything a case does not use is sent as null instead of zero, apart from the unit and the
    // operator, which are always filled in. That lets one parameter list serve all the modes, each
    // picking out what it needs.
    const Row args{{"MELYIK", c.melyik},
                   {"RENDJEGYAZON", receipt},
                   {"ASZTALSZAM", c.table || c.post != ' ' ? table : QVariant()},
                   {"DATUMTOL", c.window ? QVariant(QDateTime(d, QTime(0, 0))) : QVariant()},
                   {"DATUMIG", c.window ? QVariant(QDateTime(d, QTime(23, 59))) : QVariant()},
                   {"EGYSEGAZON", c.unit == 2 ? unit2 : 1},
                   {"ALKAZON", opA}};
    EXPECT_EQ(listed(args), QString::fromUtf8(c.expected));
}

// Neighbouring cases differ in one filter. Mode 4 has the window and lists order X only; mode 5
// has none and adds the soup of order Y. Modes 5, 7 and 17 list that soup although unit 1 asks, so
// they do not filter by unit, whereas 14, 15, 18 and 19 do. Modes 14 and 18 expect an empty list
// because the only order of unit 2 is due tomorrow.
INSTANTIATE_TEST_SUITE_P(
    Modes, ReceiptListTest,
    ::testing::Values(
        ListCase{{"Counter1OfTheOperator"}, 0, ' ', 1, ' ', false, 1, "Dobostorta/F, Kávé/F, Tejhab/T"},
        ListCase{{"Counter2OfTheOperator"}, 0, ' ', 2, ' ', false, 1, "Gulyásleves/F"},
        ListCase{{"TableOfTheUnit"}, 1, ' ', 5, ' ', false, 1, "Gulyásleves/F, Kávé/F"},
        ListCase{{"SameTableOfTheOtherUnit"}, 1, ' ', 5, ' ', false, 2, "Tej/F"},
        ListCase{{"TableLinesNotYetOnATicket"}, 8, ' ', 5, ' ', false, 1, "Gulyásleves/F"},
        ListCase{{"OrderLines"}, 2, 'X', 0, ' ', false, 1, "Dobostorta/F, Felirat/T, Gyertya/F"},
        ListCase{{"PaidReceipt"}, 3, 'R', 0, ' ', false, 1, "Kávé/F"},
        ListCase{{"GatheredOnThePatternOrder"}, 13, ' ', 0, ' ', false, 1, "Kávé/F"},
        ListCase{{"PatternOrderAsAnOrder"}, 2, 'P', 0, ' ', false, 1, "Kávé/F"},
        ListCase{{"ActiveOrdersDueInTheWindow"}, 4, 'X', 0, ' ', true, 1, "Dobostorta/F, Felirat/T, Gyertya/F"},
        ListCase{{"EveryActiveOrder"}, 5, 'X', 0, ' ', false, 1, "Dobostorta/F, Felirat/T, Gyertya/F, Gulyásleves/F"},
        ListCase{{"OrderedDueInTheWindow"}, 6, ' ', 0, ' ', true, 1, "Dobostorta/F, Felirat/T, Gyertya/F"},
        ListCase{
            {"OrderedWithoutDateLimit"}, 7, ' ', 0, ' ', false, 1, "Dobostorta/F, Felirat/T, Gyertya/F, Gulyásleves/F"},
        ListCase{{"OrderedOfTheUnitDueInTheWindow"}, 14, ' ', 0, ' ', true, 2, ""},
        ListCase{{"OrderedOfTheUnit"}, 15, ' ', 0, ' ', false, 2, "Gulyásleves/F"},
        ListCase{{"OnePostDueInTheWindow"}, 16, ' ', 0, 'C', true, 1, "Dobostorta/F, Felirat/T, Gyertya/F"},
        ListCase{{"OnePost"}, 17, ' ', 0, 'K', false, 1, "Gulyásleves/F"},
        ListCase{{"OnePostOfTheUnitDueInTheWindow"}, 18, ' ', 0, 'K', true, 2, ""},
        ListCase{{"OnePostOfTheUnit"}, 19, ' ', 0, 'K', false, 2, "Gulyásleves/F"}),
    CaseName());

// Reads three origins in turn, counter, table and order, since some columns, such as HONNAN and
// RENDELES, change with where the line came from.
TEST_F(ReceiptDayTest, ItemRowsCarryAmountsVatOriginAndStock) {
    const Rows rows =
        select("PROC_KMTORZS_LEKERDEZ", {{"MELYIK", 0}, {"ASZTALSZAM", 1}, {"EGYSEGAZON", 1}, {"ALKAZON", opA}});
    // An assertion that stops the test, as the rows are indexed right after it. The three are the
    // cake, the coffee and the coffee's option; the milk of opB is not among them.
    ASSERT_EQ(rows.size(), 3);
    const Row& coffeeRow = rows[1];
    // In this result KAJAAR is the amount of the whole line, 2 * 450 = 900, and EGYSEGAR the price
    // of one. The stored KMTORZS.KAJAAR is the unit price, as the table sums elsewhere multiply it
    // by the quantity.
    EXPECT_EQ(money(coffeeRow["KAJAAR"]), "900.00");
    EXPECT_EQ(money(coffeeRow["EGYSEGAR"]), "450.00");
    // The VAT is contained in the gross price and cut to four decimals, not rounded: 24300 / 127 =
    // 191.33858..., so rounding would have given 191.3386.
    EXPECT_EQ(coffeeRow["AFAOSSZEG"].value<db::Decimal>().toString(), "191.3385");  // 900 * 27 / 127
    EXPECT_EQ(coffeeRow["AFAMEGNEV"].toString(), "27%");
    // HONNAN tells the origin: 0 here for a counter, 1 below for a table and 2 for an order.
    EXPECT_EQ(coffeeRow["HONNAN"].toInt(), 0);
    EXPECT_EQ(coffeeRow["KMTORZSAZON"].toInt(), counterCoffee);
    // A product row has no option key. An option row has both keys, its own in KMOTORZSAZON and
    // that of the line it belongs to in KMTORZSAZON, which is how the two kinds are told apart
    // below.
    EXPECT_TRUE(coffeeRow["KMOTORZSAZON"].isNull());
    EXPECT_EQ(money(coffeeRow["RAKTARMENNYISEG"]), "37.00");  // 40, less the three sold at table 9
    EXPECT_EQ(coffeeRow["RENDELES"].toString(), "F");
    const Row& foam = rows[2];
    EXPECT_EQ(foam["KMTORZSAZON"].toInt(), counterCoffee);
    EXPECT_FALSE(foam["KMOTORZSAZON"].isNull());
    EXPECT_EQ(money(foam["KAJAAR"]), "100.00");

    // Row 0 is the soup and row 1 the coffee that was put on a ticket during setup, so only the
    // second is expected to be marked as printed.
    const Rows table = select("PROC_KMTORZS_LEKERDEZ", {{"MELYIK", 1}, {"ASZTALSZAM", 5}, {"EGYSEGAZON", 1}});
    EXPECT_EQ(table[0]["HONNAN"].toInt(), 1);
    EXPECT_EQ(table[1]["NYOMTATVA"].toString(), "T");
    const Rows ordered = select("PROC_KMTORZS_LEKERDEZ", {{"MELYIK", 2}, {"RENDJEGYAZON", orderX}, {"EGYSEGAZON", 1}});
    EXPECT_EQ(ordered[0]["HONNAN"].toInt(), 2);
    EXPECT_EQ(ordered[0]["RENDELES"].toString(), "T");
    // The production post comes from the product, not from the line: the order line was entered
    // without one.
    EXPECT_EQ(ordered[0]["KAJAGYPOSZTAZON"].toInt(), cakes);
    EXPECT_EQ(ordered[0]["GYARTASNAL"].toString(), "T");
    EXPECT_EQ(ordered[0]["NYOMTATNI"].toString(), "T");
    EXPECT_EQ(ordered[0]["RJEGYAZON"].toInt(), orderX);
}

// Two sums are expected per case because the procedure returns products and options in separate
// output columns. EGYSEGAR holds the option total here, although the line list uses the same name
// for a unit price.
struct TotalCase : NamedCase {
    int melyik;
    char receipt;  // 'X' order X, 'R' the paid receipt, ' ' none
    int table;
    const char* products;  // KAJAAR
    const char* options;   // EGYSEGAR
};

// Runs on the same café day as the list cases, so a total can be checked against the lines listed
// for the same selection.
class ReceiptTotalTest : public ReceiptDayTest, public ::testing::WithParamInterface<TotalCase> {};

TEST_P(ReceiptTotalTest, AddsUpTheLinesTheModeSelects) {
    const TotalCase& c = GetParam();
    QVariant receipt;
    if (c.receipt == 'X') receipt = orderX;
    if (c.receipt == 'R') receipt = paid;
    // Table 0 is sent as null, so the order and receipt modes are selected by the receipt key
    // alone.
    const Row out = call("PROC_KMTORZS_AR", {{"MELYIK", c.melyik},
                                             {"RENDJEGYAZON", receipt},
                                             {"ASZTALSZAM", c.table ? QVariant(c.table) : QVariant()},
                                             {"EGYSEGAZON", 1},
                                             {"ALKAZON", opA}});
    EXPECT_EQ(money(out["KAJAAR"]), c.products);
    EXPECT_EQ(money(out["EGYSEGAR"]), c.options);
}

// Counter 1 gives 2 * 450 + 900 = 1800, without the milk of opB. Table 5 gives 2 * 1200 + 450 =
// 2850, printed line included. Mode 12 keeps order X apart as 2000 and 500, while mode 9 puts both
// into KAJAAR as 2500 and still reports the 500, so adding its two outputs would count the options
// twice. An empty table must give zeros, not nulls.
INSTANTIATE_TEST_SUITE_P(Modes, ReceiptTotalTest,
                         ::testing::Values(TotalCase{{"Counter"}, 10, ' ', 1, "1800.00", "100.00"},
                                           TotalCase{{"Table"}, 11, ' ', 5, "2850.00", "0.00"},
                                           TotalCase{{"OrderProductsAndOptionsApart"}, 12, 'X', 0, "2000.00", "500.00"},
                                           TotalCase{{"OrderAsOneTotal"}, 9, 'X', 0, "2500.00", "500.00"},
                                           TotalCase{{"Receipt"}, 8, 'R', 0, "1350.00", "0.00"},
                                           TotalCase{{"GatheredOnThePatternOrder"}, 13, ' ', 0, "450.00", "0.00"},
                                           TotalCase{{"EmptyTable"}, 11, ' ', 42, "0.00", "0.00"}),
                         CaseName());

TEST_F(ReceiptDayTest, VatOfACounterPerRateInTheOrderOfTheRates) {
    // 27%: coffee 900 and its milk-foam option 100; 5%: cake 900.
    const Row vat = call("PROC_KMTORZS_AFA",
                         {{"MELYIK", 0}, {"EGYSEGAZON", 1}, {"ASZTALSZAM", 0}, {"PULTSZAM", 1}, {"ALKAZON", opA}});
    // The rates fill numbered output slots in ascending order, and the names come without the
    // percent sign that AFAMEGNEV has in the line list.
    EXPECT_EQ(vat["AFAMEGNEV1"].toString(), "5");
    // Each slot is rounded to a whole number after the lines of its rate have been added up, so
    // 42.86 becomes 43.
    EXPECT_EQ(vat["AFAERTEK1"].toInt(), 43);  // 900 * 5 / 105 = 42.86
    EXPECT_EQ(vat["AFAMEGNEV2"].toString(), "27");
    EXPECT_EQ(vat["AFAERTEK2"].toInt(), 213);  // 1000 * 27 / 127 = 212.60
    // There are only two rates on this counter. Unused slots stay null, which a caller can tell
    // from a rate whose VAT is zero.
    EXPECT_TRUE(vat["AFAERTEK3"].isNull());
    EXPECT_TRUE(vat["AFAMEGNEV4"].isNull());
    EXPECT_EQ(vat["ALKFELVETTE"].toString(), QStringLiteral("Kovács Anna"));

    // The inscription is an option of a 5% cake, yet it counts at 27%. An option is taxed at its
    // own rate and does not take over that of the line it hangs on.
    const Row order = call("PROC_KMTORZS_AFA", {{"MELYIK", 2},
                                                {"RENDJEGYAZON", orderX},
                                                {"EGYSEGAZON", 1},
                                                {"ASZTALSZAM", 0},
                                                {"PULTSZAM", 0},
                                                {"ALKAZON", opB}});
    EXPECT_EQ(order["AFAERTEK1"].toInt(), 86);   // 1800 * 5 / 105 = 85.71
    EXPECT_EQ(order["AFAERTEK2"].toInt(), 149);  // (200 + 500) * 27 / 127 = 148.82
    // The call is made by opB, but the name returned is still that of the operator who took the
    // order.
    EXPECT_EQ(order["ALKFELVETTE"].toString(), QStringLiteral("Kovács Anna"));
}

// ---------------------------------------------------------------------------
// Options, tables, tickets and deletions.

TEST_F(ReceiptTest, OptionsComposedForANewLineJoinItAndCancellingLeavesNoneBehind) {
    // Options composed by an operator at a workstation, on the desk's own connection.
    auto temporary = [&](db::Connection& desk, const char* name, int op, int workstation) {
        // The harness is built on the connection passed in, so each desk calls the procedure
        // through its own connection.
        testsupport::ProcedureHarness h(desk);
        // No line key is given, because the line does not exist yet. Until it does, TEMP = 'T'
        // together with the operator and the workstation is what says whose options these are.
        h.call("PROC_KMOTORZS_BESZURAS", {{"MEGNEV", name},
                                          {"MENNYISEG", amount("2")},
                                          {"OSSZEG", amount("100")},
                                          {"ASZTALSZAM", 0},
                                          {"TEMP", "T"},
                                          {"KAJAAZON", milk},
                                          {"EGYSEGAZON", 1},
                                          {"PULTSZAM", 1},
                                          {"ALKAZON", op},
                                          {"IBINIAZON", workstation}});
    };
    // The two options entered through this connection cover both ways of being foreign: one
    // differs in operator and workstation, the other in workstation alone. Matching by operator
    // only would wrongly pick up the second.
    auto other = connectAgain();
    temporary(db(), "Tejhab", opA, 1);
    temporary(db(), "Fahéj", opA, 1);
    temporary(*other, "Szirup", opB, 2);  // another desk composing its own line
    temporary(*other, "Kakaó", opA, 2);   // the same operator at another desk

    // The line has to be inserted first, as its key is needed to attach the waiting options to it.
    const int l = counterLine(coffee, "2", "450");
    // Mode 2 hands the temporary options of this operator and workstation to the line and clears
    // their temporary mark.
    call("PROC_KMOTORZS_MODOSIT",
         {{"MELYIK", 2}, {"KMTORZSAZON", l}, {"MENNYISEG", amount("2")}, {"ALKAZON", opA}, {"IBINIAZON", 1}});
    // The inner query sorts the names before list() joins them, so the comparison does not depend
    // on the order of insertion. An option of another desk would show up as an extra name.
    EXPECT_EQ(value("select list(MEGNEV, ',') from (select MEGNEV from KMOTORZS where KMTORZSAZON = :L "
                    "and TEMP = 'F' order by MEGNEV)",
                    {{"L", l}})
                  .toString(),
              QStringLiteral("Fahéj,Tejhab"));
    EXPECT_EQ(value("select PULTSZAM from KMOTORZS where KMTORZSAZON = :L", {{"L", l}}).toInt(), 1);

    // A second new line is cancelled: only this desk's temporary options go.
    temporary(db(), "Karamell", opA, 1);
    // Mode 2 of the delete clears the temporary options of one operator at one workstation. No
    // line key is involved, since a cancelled line was not written.
    call("PROC_KMOTORZS_TORLES", {{"MELYIK", 2}, {"ALKAZON", opA}, {"IBINIAZON", 1}});
    EXPECT_EQ(count("KMOTORZS", "TEMP = 'T' and MEGNEV = 'Karamell'"), 0);
    EXPECT_EQ(count("KMOTORZS", "TEMP = 'T' and MEGNEV in ('Szirup', 'Kakaó')"), 2);
    // The options already attached to the first line have the same operator and workstation, but
    // they are no longer temporary and must survive the cancellation.
    EXPECT_EQ(count("KMOTORZS", "KMTORZSAZON = :L", {{"L", l}}), 2);
}

// Reads the stored row directly instead of through a list, to see the values before any list
// computes with them.
TEST_F(ReceiptTest, NewLineKeepsCounterOrderFlagAndExactQuantity) {
    // The row passed last overrides the fixture's defaults. The quantity has four decimals to show
    // that none are lost on the way to the table.
    const int l = line(coffee, "1.2346", "450", {{"PULTSZAM", 2}, {"RENDELES", "T"}, {"DOLGOZOAZON", QVariant()}});
    const Row r = row("select * from KMTORZS where AZON = :A", {{"A", l}});
    EXPECT_EQ(r["PULTSZAM"].toInt(), 2);
    EXPECT_EQ(r["RENDELES"].toString(), "T");
    EXPECT_EQ(r["NYOMTATVA"].toString(), "F");
    EXPECT_EQ(r["MENNYISEG"].value<db::Decimal>().toString(), "1.2346");
    EXPECT_TRUE(r["RENDJEGYAZON"].isNull());
    // Nothing has been produced of a new line, so the produced quantity starts at zero and not at
    // null.
    EXPECT_EQ(money(r["GYARTOTTMENNYISEG"]), "0.00");
}

// Table 4 is already occupied, so the move also has to merge with open lines, and table 3 exists
// in two units, so it has to respect the unit.
TEST_F(ReceiptTest, TableChangeMovesTheOpenLinesWithTheirOptions) {
    const int l = tableLine(soup, "1", "1200", 3);
    option(l, "Csípős", "1", "200");
    tableLine(coffee, "1", "450", 4);
    const int otherUnit = tableLine(coffee, "1", "450", 3, unit2);
    const int otherUnitsOption = option(otherUnit, "Tejhab", "1", "100");
    // The unit goes along with the two table numbers. Without it, the lines of unit 2 at its own
    // table 3 would be moved too.
    call("PROC_KMTORZS_ASZTALCSERE",
         {{"MELYIK", 1}, {"ASZTALROL", 3}, {"ASZTALRA", 4}, {"ALKAZON", opA}, {"EGYSEGAZON", 1}});
    // The table picker's open amounts.
    EXPECT_EQ(money(value("select sum(Kajaar*Mennyiseg) from KMTorzs where Asztalszam = 4 and Rendjegyazon is null "
                          "and Egysegazon = 1")),
              "1650.00");
    // Options carry a table number of their own, so they must be moved along with their line. If
    // they stayed behind, the table picker would miss these 200.
    EXPECT_EQ(money(value("select sum(Osszeg*Mennyiseg) from KMOTorzs where Asztalszam = 4 and Rendjegyazon is null "
                          "and Egysegazon = 1")),
              "200.00");
    // Table 3 of the other unit is another table.
    EXPECT_EQ(count("KMTORZS", "ASZTALSZAM = 3"), 1);
    // The line and its option are checked separately because they are rows of two tables, and
    // either could be moved by mistake.
    EXPECT_EQ(value("select ASZTALSZAM from KMTORZS where AZON = :A", {{"A", otherUnit}}).toInt(), 3);
    EXPECT_EQ(value("select ASZTALSZAM from KMOTORZS where AZON = :A", {{"A", otherUnitsOption}}).toInt(), 3);
}

// Mode 1 marks the whole table, options included, while mode 2 turns over the mark of one line, so
// calling it on a printed line puts that line back among those waiting for a ticket.
TEST_F(ReceiptTest, TableTicketMarksEveryOpenLineAndOneLineTurnsOver) {
    const int a = tableLine(soup, "1", "1200", 3);
    option(a, "Csípős", "1", "200");
    const int b = tableLine(coffee, "1", "450", 3);
    call("PROC_KMTORZS_NYOMTATVA", {{"MELYIK", 1}, {"ASZTAL", 3}, {"ALKAZON", opA}});
    EXPECT_EQ(count("KMTORZS", "ASZTALSZAM = 3 and NYOMTATVA = 'T'"), 2);
    EXPECT_EQ(count("KMOTORZS", "KMTORZSAZON = :A and NYOMTATVA = 'T'", {{"A", a}}), 1);
    // Both lines are marked by now, so this call sets the coffee back to not printed. Mode 8 then
    // lists the coffee and leaves out the soup with its option.
    call("PROC_KMTORZS_NYOMTATVA", {{"MELYIK", 2}, {"KMTORZSAZON", b}, {"ASZTAL", 3}, {"ALKAZON", opA}});
    EXPECT_EQ(listed({{"MELYIK", 8}, {"ASZTALSZAM", 3}, {"EGYSEGAZON", 1}}), QStringLiteral("Kávé/F"));
}

// The same call is made twice, once for an open line and once for a paid one. Only the link to a
// paid receipt makes the difference.
TEST_F(ReceiptTest, DeletingALineTakesItsOptionsAndLeavesPaidLinesAlone) {
    const int l = counterLine(coffee, "1", "450");
    option(l, "Tejhab", "1", "100");
    call("PROC_KMTORZS_TORLES", {{"MELYIK", 1}, {"KMTORZSAZON", l}, {"EGYSEGAZON", 1}, {"ALKAZON", opA}});
    EXPECT_EQ(count("KMTORZS", "AZON = :A", {{"A", l}}), 0);
    EXPECT_EQ(count("KMOTORZS", "KMTORZSAZON = :A", {{"A", l}}), 0);

    const int soldLine = counterLine(cake, "1", "900");
    const int receipt = call("PROC_RENDJEGY_BESZURAS", receiptHead("PULT", 0, "900"))["AZONOSITO"].toInt();
    // The sale links the cake to the receipt, and from here on the line is part of what was paid.
    call("PROC_KMTORZS_ELADAS", sale(0, 1, receipt));
    const db::DbError e = callRefused("PROC_KMTORZS_TORLES",
                                      {{"MELYIK", 1}, {"KMTORZSAZON", soldLine}, {"EGYSEGAZON", 1}, {"ALKAZON", opA}});
    EXPECT_TRUE(e.message().contains("E_KMTORZS_KIFIZETETT")) << e.message().toStdString();
    // The refusal must leave the line in place. Checking only the error would miss a delete that
    // went through before it was raised.
    EXPECT_EQ(count("KMTORZS", "AZON = :A", {{"A", soldLine}}), 1);
}

// Receipt 1 is shared by all operators while they enter orders, so its key alone is not enough to
// tell whose lines may be dropped.
TEST_F(ReceiptTest, LeavingTheOrderEntryDropsOnlyTheOperatorsGatheredLines) {
    const int mine = orderLine(1, cake, "1", "900");
    option(mine, "Felirat", "1", "500");
    const int theirs = orderLine(1, soup, "1", "1200", opB);
    option(theirs, "Csípős", "1", "200");
    // Mode 3 works on receipt and operator together, with no line key. It takes away the cake and
    // its inscription and must not touch the soup gathered by opB.
    call("PROC_KMTORZS_TORLES", {{"MELYIK", 3}, {"RENDJEGYAZON", 1}, {"EGYSEGAZON", 1}, {"ALKAZON", opA}});
    EXPECT_EQ(count("KMTORZS", "RENDJEGYAZON = 1 and ALKAZON = :A", {{"A", opA}}), 0);
    EXPECT_EQ(count("KMOTORZS", "KMTORZSAZON = :A", {{"A", mine}}), 0);
    EXPECT_EQ(count("KMTORZS", "RENDJEGYAZON = 1 and ALKAZON = :B", {{"B", opB}}), 1);
    EXPECT_EQ(count("KMOTORZS", "KMTORZSAZON = :A", {{"A", theirs}}), 1);
}

// ---------------------------------------------------------------------------
// Orders: saving, templates, state and payment.

TEST_F(ReceiptTest, SavingAnOrderTakesTheLinesItsOperatorGathered) {
    // Two operators gather on receipt 1 at the same time. The order saved below may take only the
    // lines of the one who saves it.
    const int mine = orderLine(1, cake, "2", "900");
    option(mine, "Felirat", "1", "500");
    const int theirs = orderLine(1, soup, "1", "1200", opB);
    // Deposits are stored on the order as negative amounts, so -2000 means 2000 taken. DOLGOZOAZON
    // names opB as the worker, while the order is still taken by the first operator, which is why
    // two different names are read back later.
    const int o = order("Kiss Péter", QDateTime(today().addDays(2), QTime(16, 30)),
                        {{"ELOLEG", amount("-2000")}, {"DOLGOZOAZON", opB}});
    EXPECT_EQ(value("select RENDJEGYAZON from KMTORZS where AZON = :A", {{"A", mine}}).toInt(), o);
    // The option row has its own receipt key and must follow its line onto the order.
    EXPECT_EQ(value("select RENDJEGYAZON from KMOTORZS where KMTORZSAZON = :A", {{"A", mine}}).toInt(), o);
    // The line of opB is still on receipt 1, waiting for that operator's own order.
    EXPECT_EQ(value("select RENDJEGYAZON from KMTORZS where AZON = :A", {{"A", theirs}}).toInt(), 1);

    const Row head = row("select * from RENDJEGY where AZON = :A", {{"A", o}});
    EXPECT_EQ(head["HIBAS"].toString(), "F");
    EXPECT_EQ(head["STATUS"].toInt(), 0);
    EXPECT_EQ(head["NTAKKASSZA"].toString(), "T");
    EXPECT_EQ(head["NTAKJSON"].toString(), "F");
    EXPECT_EQ(head["ELADOAZON"].toInt(), 1);
    EXPECT_EQ(head["DOLGOZONEV"].toString(), QStringLiteral("Nagy Béla"));
    // The total is summed from the lines, 2 * 900 + 500 = 2300, and the deposit is kept beside it
    // without being subtracted.
    EXPECT_EQ(money(head["OSSZESEN"]), "2300.00");
    EXPECT_EQ(money(head["ELOLEG"]), "-2000.00");
    // The order list shows it.
    EXPECT_EQ(
        count("RENDJEGY RJ join FIZMOD F on RJ.Fizmodazon = F.Azon join ALK A on RJ.Alkazon = A.Azon "
              "join EGYSEG E on RJ.Egysegazon = E.Azon",
              "RJ.Aktiv = 'T' and RJ.Rendeles = 'T' and RJ.Azon > 1 and RJ.Sablon = 'F' and RJ.AZON = :A", {{"A", o}}),
        1);

    // The print query turns the keys into names for operator, worker and unit. value(0) gives an
    // empty row when nothing is found, so the checks below fail instead of indexing out of range.
    const Row printed = select("PROC_RENDJEGY_LEKERDEZ", {{"RENDJEGYAZON", o}}).value(0);
    EXPECT_EQ(printed["NEV"].toString(), QStringLiteral("Kiss Péter"));
    EXPECT_EQ(printed["ALKFELVETTENEV"].toString(), QStringLiteral("Kovács Anna"));
    EXPECT_EQ(printed["DOLGOZONEV"].toString(), QStringLiteral("Nagy Béla"));
    EXPECT_EQ(printed["EGYSEGMEGNEV"].toString(), QStringLiteral("Központ"));
    EXPECT_EQ(money(printed["OSSZESEN"]), "2300.00");
}

TEST_F(ReceiptTest, ClosedOrDeletedOrderTakesNoNewLine) {
    const int o = order("Kiss Péter", todayAt(0));
    // AKTIV and HIBAS both 'F' means closed but not deleted. The same error for a deleted receipt
    // is checked at the end of DeletedSplitCounterSaleIsUndoneWhole.
    call("PROC_RENDJEGY_MODOSIT", {{"MELYIK", 1},
                                   {"RENDJEGYAZON", o},
                                   {"AKTIV", "F"},
                                   {"HIBAS", "F"},
                                   {"ELOLEG", amount("0")},
                                   {"FIZMODAZONE", 1}});
    const db::DbError e = callRefused("PROC_KMTORZS_BESZURAS", {{"KAJAAZON", cake},
                                                                {"MENNYISEG", amount("1")},
                                                                {"KAJAAR", amount("900")},
                                                                {"RENDJEGYAZON", o},
                                                                {"RENDELES", "T"},
                                                                {"EGYSEGAZON", 1},
                                                                {"ALKAZON", opA}});
    EXPECT_TRUE(e.message().contains("E_RENDJEGY_LEZARVA")) << e.message().toStdString();
}

// A paid counter receipt takes its line and its product option off the warehouse as ledger
// rows of the receipt, so the till's product report counts what left the stock, option
// included, and its opening stock is the stock before the sale.
TEST_F(ReceiptTest, PaidReceiptLeavesItsStockAsLedgerRowsTheProductReportCounts) {
    // The till report is asked for by workstation, so it needs a known workstation row to refer
    // to.
    insert("IBINI", {{"AZON", 77}, {"MEGNEV", "Pult gép"}, {"KASSZAMIND", "T"}});
    // The milk-foam option is taken off the stock of milk. It gets an opening stock of 10 here so
    // that the report can show 10 before the sale and 9 after it.
    insert("RAKTARKESZLET",
           {{"RAKTARAZON", 1}, {"KAJAAZON", milk}, {"MENNYISEG", amount("10")}, {"AR", amount("100")}, {"AKTIV", "T"}});
    const int l = counterLine(coffee, "2", "450");
    option(l, "Tejhab", "1", "100");
    // 2 * 450 for the coffee and 100 for the option make the 1000 of the head.
    const int receipt = call("PROC_RENDJEGY_BESZURAS", receiptHead("PULT", 0, "1000"))["AZONOSITO"].toInt();
    call("PROC_KMTORZS_ELADAS", sale(0, 1, receipt));
    EXPECT_EQ(
        money(value("select MENNYISEG from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = 1", {{"K", coffee}})),
        "38.00");
    EXPECT_EQ(money(value("select MENNYISEG from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = 1", {{"K", milk}})),
              "9.00");
    // One ledger row for the coffee and one for the milk. Sales are booked with a negative
    // quantity, and the row carries the payment mode and the warehouse of the sale.
    EXPECT_EQ(
        count("KTORZS", "RENDJEGYAZON = :R and MENNYISEG < 0 and FIZMODAZON = 1 and RAKTARAZON = 1", {{"R", receipt}}),
        2);
    const QDate day = today();
    const Rows report = select(
        "PROC_KASSZA_KAJA",
        {{"DATUMTOL", day}, {"DATUMIG", day.addDays(1)}, {"RAKTARAZON", 1}, {"IBINIAZON", 77}, {"ALKAZON", opA}});
    // Keyed by product name, so the test does not depend on the order of the report's rows.
    QMap<QString, Row> byName;
    for (const Row& r : report) byName.insert(r["MEGNEV"].toString(), r);
    // Both names are asserted before use, because operator[] on a QMap adds an empty entry for a
    // missing key and would hide that the product is absent.
    ASSERT_TRUE(byName.contains(QStringLiteral("Kávé")));
    ASSERT_TRUE(byName.contains(QStringLiteral("Tej")));
    EXPECT_EQ(money(byName["Kávé"]["ELADOTTMENNYISEG"]), "2.00");
    EXPECT_EQ(money(byName["Kávé"]["OSSZEG"]), "900.00");
    // The opening stock is the stock before the sale: closing 38 plus 2 sold gives 40. Without a
    // ledger row for the sale there would be nothing to work back from.
    EXPECT_EQ(money(byName["Kávé"]["NYITOMENNYISEG"]), "40.00");
    EXPECT_EQ(money(byName["Kávé"]["ZAROMENNYISEG"]), "38.00");
    EXPECT_EQ(money(byName["Tej"]["ELADOTTMENNYISEG"]), "1.00");
    EXPECT_EQ(money(byName["Tej"]["NYITOMENNYISEG"]), "10.00");
}

// A single product sale deleted from today's products takes its receipt with it, its card
// payment back to the card and its split parts out of the till.
TEST_F(ReceiptTest, DeletedSingleSaleTakesItsReceiptAndCardPaymentBack) {
    // The card starts with 100, so that a refund adds to a balance and is not mistaken for one
    // being set.
    const int member = insert(
        "TAGOK", {{"NEV", "Kiss Anna"}, {"EAN", "12345"}, {"AKTIV", "T"}, {"ALKAZON", 1}, {"OSSZEG", amount("100")}});
    // A sale is entered with a negative quantity. Payment mode 3 is the member card, and the 2 *
    // 450 = 900 is what has to return to it on deletion.
    const int move = call("PROC_KTORZS_ELADAS", {{"MENNYISEG", amount("-2")},
                                                 {"KAJAAZON", coffee},
                                                 {"KAJAAR", amount("450")},
                                                 {"FIZMODAZON", 3},
                                                 {"RAKTARAZON", 1},
                                                 {"VASMODAZON", 1},
                                                 {"TAGSAGIAZON", member},
                                                 {"TAGOKAZON", member},
                                                 {"SZEKRENYAZON", 1},
                                                 {"EGYSEGAZON", 1},
                                                 {"ALKAZON", opA}})["AZONOSITO"]
                         .toInt();
    const int receipt = call("PROC_RENDJEGY_BESZURAS", receiptHead("PULT", 0, "900"))["AZONOSITO"].toInt();
    // The receipt's own line, needed to show that deleting the ledger row also clears the
    // receipt's lines.
    line(coffee, "2", "450", {{"RENDJEGYAZON", receipt}});
    // Links the ledger row to the receipt. This key is the way from the deleted sale to its
    // receipt.
    exec("update KTORZS set RENDJEGYAZON = :R where AZON = :K", {{"R", receipt}, {"K", move}});
    // MELYIK is the key of the ledger row here, not a mode number as in most of the other
    // procedures.
    call("PROC_KTORZS_TORLES", {{"MELYIK", move}});
    EXPECT_EQ(count("KTORZS", "AZON = :K", {{"K", move}}), 0);
    EXPECT_EQ(count("KMTORZS", "RENDJEGYAZON = :R", {{"R", receipt}}), 0);
    // The receipt head is marked as deleted and stays in the table, while its line and the ledger
    // row are removed.
    EXPECT_EQ(value("select HIBAS from RENDJEGY where AZON = :R", {{"R", receipt}}).toString(), "T");
    // 100 + 900 = 1000. PROC_KTORZS_ELADAS does not itself draw on the card, otherwise the balance
    // would have come back to 100. Drawing is a separate call, as part() of ReceiptUndoTest shows.
    EXPECT_EQ(money(value("select OSSZEG from TAGOK where AZON = :T", {{"T", member}})), "1000.00");
    EXPECT_EQ(
        money(value("select MENNYISEG from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = 1", {{"K", coffee}})),
        "40.00");
}

// A paid receipt keeps what was paid: no line joins it afterwards, neither a POS receipt nor a
// single product sale's once its line is written; nothing of the refused line stays.
TEST_F(ReceiptTest, PaidReceiptTakesNoNewLine) {
    counterLine(coffee, "1", "700");
    const int counterReceipt = call("PROC_RENDJEGY_BESZURAS", receiptHead("PULT", 0, "700"))["AZONOSITO"].toInt();
    call("PROC_KMTORZS_ELADAS", sale(0, 1, counterReceipt));
    // The second kind of paid receipt: no sale call is made for it, the line is written straight
    // onto it, and that first line is still accepted.
    const int single = call("PROC_RENDJEGY_BESZURAS", receiptHead("PULT", 0, "900"))["AZONOSITO"].toInt();
    line(coffee, "2", "450", {{"RENDJEGYAZON", single}});
    for (const int receipt : {counterReceipt, single}) {
        // Counts the whole table, so a refused line left behind on any receipt, or on none, would
        // be noticed too.
        const int before = count("KMTORZS");
        const db::DbError e = callRefused("PROC_KMTORZS_BESZURAS", {{"KAJAAZON", cake},
                                                                    {"MENNYISEG", amount("1")},
                                                                    {"KAJAAR", amount("1500")},
                                                                    {"RENDJEGYAZON", receipt},
                                                                    {"RENDELES", "F"},
                                                                    {"EGYSEGAZON", 1},
                                                                    {"ALKAZON", opA}});
        EXPECT_TRUE(e.message().contains("E_RENDJEGY_KIFIZETVE")) << e.message().toStdString();
        EXPECT_EQ(count("KMTORZS"), before);
    }
    // The totals are read again after both refusals, since the refused 1500 must not have been
    // added to either receipt.
    EXPECT_EQ(money(value("select OSSZESEN from RENDJEGY where AZON = :R", {{"R", counterReceipt}})), "700.00");
    EXPECT_EQ(money(value("select OSSZESEN from RENDJEGY where AZON = :R", {{"R", single}})), "900.00");
}

// A single product sale paid by card with its deposit fee, and one paid "Vegyes" with a card
// part: deleting either gives the card back all it paid, and takes the fee entry out of the till.
TEST_F(ReceiptTest, DeletedSaleGivesBackTheCardPartAndTheDepositFee) {
    // Starting from zero, the balance shown later is exactly what the two deletions gave back.
    const int member = insert(
        "TAGOK", {{"NEV", "Kiss Anna"}, {"EAN", "12345"}, {"AKTIV", "T"}, {"ALKAZON", 1}, {"OSSZEG", amount("0")}});
    // A card of 0 means no card and is sent as null, as with the split sale, whose card is named
    // only on its card part.
    auto sold = [&](int mode, int card) {
        return call("PROC_KTORZS_ELADAS", {{"MENNYISEG", amount("-1")},
                                           {"KAJAAZON", coffee},
                                           {"KAJAAR", amount("700")},
                                           {"FIZMODAZON", mode},
                                           {"RAKTARAZON", 1},
                                           {"VASMODAZON", 1},
                                           {"TAGSAGIAZON", card ? QVariant(card) : QVariant()},
                                           {"SZEKRENYAZON", 1},
                                           {"EGYSEGAZON", 1},
                                           {"ALKAZON", opA}})["AZONOSITO"]
            .toInt();
    };
    // The fee is booked in the till with the key of the sale it belongs to. That link lets the
    // deletion of the sale find it.
    auto fee = [&](int move, int mode) {
        return call("PROC_TTORZS_BESZURAS_BETET", {{"EGYEBMEGNEV", "Betétdíj"},
                                                   {"OSSZEG", amount("100")},
                                                   {"FIZMODAZON", mode},
                                                   {"KTORZSAZON", move},
                                                   {"EGYSEGAZON", 1},
                                                   {"ALKAZON", opA}})["AZONOSITO"]
            .toInt();
    };
    // By card: 700 and the 100 fee came off the card.
    const int byCard = sold(3, member);
    fee(byCard, 3);
    // "Vegyes": 300 cash, 500 from the card (the fee included).
    const int mixed = sold(9, 0);
    // The fee's own key is kept so that its removal can be checked apart from its link to the
    // sale.
    const int mixedFee = fee(mixed, 9);
    call("PROC_EFTORZS_BESZURAS", {{"KTORZSAZON", mixed}, {"FIZMODAZON", 1}, {"OSSZEG", amount("300")}});
    call("PROC_EFTORZS_BESZURAS",
         {{"KTORZSAZON", mixed}, {"FIZMODAZON", 3}, {"OSSZEG", amount("500")}, {"TAGOKAZON", member}});

    call("PROC_KTORZS_TORLES", {{"MELYIK", byCard}});
    // 700 for the product and 100 for the fee. A refund taken from the product price alone would
    // stop at 700.
    EXPECT_EQ(money(value("select OSSZEG from TAGOK where AZON = :T", {{"T", member}})), "800.00");
    call("PROC_KTORZS_TORLES", {{"MELYIK", mixed}});
    // Only the 500 card part is added, 800 + 500 = 1300. The 300 paid in cash must not end up on
    // the card.
    EXPECT_EQ(money(value("select OSSZEG from TAGOK where AZON = :T", {{"T", member}})), "1300.00");
    EXPECT_EQ(count("TTORZS", "KTORZSAZON in (:A, :B)", {{"A", byCard}, {"B", mixed}}), 0);
    // Looking up the fee by its own key also catches an entry that merely lost its link to the
    // sale, which the count by KTORZSAZON would miss.
    EXPECT_EQ(count("TTORZS", "AZON = :F", {{"F", mixedFee}}), 0);
    // Only active parts are counted, so it is enough for the deletion to set a split part
    // inactive.
    EXPECT_EQ(count("EFTORZS", "KTORZSAZON = :K and AKTIV = 'T'", {{"K", mixed}}), 0);
    // Both sales took one coffee each, so the stock is back at 40 only if both were returned.
    EXPECT_EQ(
        money(value("select MENNYISEG from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = 1", {{"K", coffee}})),
        "40.00");
}

// What the till report adds up today for one payment mode (null: every mode).
class ReceiptUndoTest : public ReceiptTest {
protected:
    // The interval runs from midnight to the next midnight. With no rows the sum is turned into
    // zero, so an empty till can be compared as text with one whose entries cancel out.
    QString till(const QVariant& mode) {
        return money(
            value("select cast(coalesce(sum(OSSZEG), 0) as numeric(18,4)) from "
                  "PROC_KASSZA_SOROK(:F, :T, :A, 'T', :M)",
                  {{"F", todayAt(0)}, {"T", QDateTime(today().addDays(1), QTime(0, 0))}, {"A", opA}, {"M", mode}}));
    }
    QString cardOf(int member) { return money(value("select OSSZEG from TAGOK where AZON = :T", {{"T", member}})); }
    // Adds up all stock rows of the product in warehouse 1, and gives zero if there are none.
    QString stockOf(int product) {
        return money(
            value("select coalesce(sum(MENNYISEG), 0) from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = 1",
                  {{"K", product}}));
    }
    // The one sale line the payment made of a receipt, as "Ma eladott termékek" lists it.
    int soldLineOf(int receipt) {
        // Reads a single value, so it suits receipts with one ledger row only. A receipt with
        // several products or with a product option has more than one.
        return value("select AZON from KTORZS where RENDJEGYAZON = :R", {{"R", receipt}}).toInt();
    }
    // Books one part of a split payment against the receipt, not against a ledger row. Mode 3
    // needs a member, because the amount is then also drawn from that member's card.
    void part(int receipt, int mode, const char* amountText, int member = 0) {
        call("PROC_EFTORZS_BESZURAS", {{"RENDJEGYAZON", receipt},
                                       {"FIZMODAZON", mode},
                                       {"OSSZEG", amount(amountText)},
                                       {"VASMODAZON", 1},
                                       {"TAGOKAZON", member ? QVariant(member) : QVariant()},
                                       {"ALKAZON", opA}});
        // Recording the part does not change the card, so the balance is lowered by a second call.
        // The minus sign is put in front of the text, turning "250" into "-250", and the temporary
        // byte array lives until the call has been made.
        if (mode == 3)
            call("PROC_TAGSAGI_OSSZEG",
                 {{"TAGOKAZON", member}, {"OSSZEG", amount((QByteArray("-") + amountText).constData())}});
    }
};

// A counter sale paid "Vegyes" (cash and member card) and deleted from today's products: its
// receipt, its split parts (linked to the receipt, not the line) and the card part go, the stock
// comes back, and the till shows nothing of it by any mode. The deleted receipt takes no line.
TEST_F(ReceiptUndoTest, DeletedSplitCounterSaleIsUndoneWhole) {
    const int anna = insert(
        "TAGOK", {{"NEV", "Kiss Anna"}, {"EAN", "12345"}, {"AKTIV", "T"}, {"ALKAZON", 1}, {"OSSZEG", amount("1000")}});
    // Taken before the sale, so the later comparison shows that the deletion restored the till,
    // whatever it held at the start.
    const QString cashBefore = till(1), cardBefore = till(3), allBefore = till(QVariant());
    counterLine(coffee, "1", "450");
    // The fixture's head is given payment mode 9, "Vegyes", in both of its payment fields before
    // it is sent.
    Row head = receiptHead("PULT", 0, "450");
    head.insert("FIZMODAZON", 9);
    head.insert("FIZMODAZONK", 9);
    const int receipt = call("PROC_RENDJEGY_BESZURAS", head)["AZONOSITO"].toInt();
    // The sale needs mode 9 as well, as it is passed a payment mode of its own apart from the
    // head's.
    Row paid = sale(0, 1, receipt);
    paid.insert("FIZMODAZON", 9);
    call("PROC_KMTORZS_ELADAS", paid);
    // The parts cover the payable in full: 200 + 250 = 450. They are entered after the sale, once
    // the receipt exists.
    part(receipt, 1, "200");
    part(receipt, 3, "250", anna);
    EXPECT_EQ(till(1), "200.00");
    // 1000 - 250 = 750. Only the card part is drawn, not the whole 450.
    EXPECT_EQ(cardOf(anna), "750.00");
    EXPECT_EQ(stockOf(coffee), "39.00");

    // The deletion starts from the ledger row, as it does in the list of today's products, and has
    // to find the split parts by way of the receipt.
    call("PROC_KTORZS_TORLES", {{"MELYIK", soldLineOf(receipt)}});
    EXPECT_EQ(value("select HIBAS from RENDJEGY where AZON = :R", {{"R", receipt}}).toString(), "T");
    EXPECT_EQ(count("EFTORZS", "RENDJEGYAZON = :R and AKTIV = 'T'", {{"R", receipt}}), 0);
    EXPECT_EQ(count("KMTORZS", "RENDJEGYAZON = :R", {{"R", receipt}}), 0);
    EXPECT_EQ(cardOf(anna), "1000.00");
    EXPECT_EQ(stockOf(coffee), "40.00");
    EXPECT_EQ(till(1), cashBefore);
    EXPECT_EQ(till(3), cardBefore);
    // Mode 9 itself must also be empty: a sale left under "Vegyes" without its parts would show up
    // here and not under cash or card.
    EXPECT_EQ(till(9), "0.00");
    EXPECT_EQ(till(QVariant()), allBefore);

    // The receipt is deleted now, so the refusal is E_RENDJEGY_LEZARVA and not the
    // E_RENDJEGY_KIFIZETVE given for one that is still paid.
    const db::DbError e = callRefused("PROC_KMTORZS_BESZURAS", {{"KAJAAZON", coffee},
                                                                {"MENNYISEG", amount("1")},
                                                                {"KAJAAR", amount("450")},
                                                                {"RENDJEGYAZON", receipt},
                                                                {"RENDELES", "F"},
                                                                {"EGYSEGAZON", 1},
                                                                {"ALKAZON", opA}});
    EXPECT_TRUE(e.message().contains("E_RENDJEGY_LEZARVA")) << e.message().toStdString();
    EXPECT_EQ(count("KMTORZS", "RENDJEGYAZON = :R", {{"R", receipt}}), 0);
}

// A pre-order with 2000 deposit taken in cash, paid 3000 by bank card, deleted from today's
// products: the payment's deposit set-off is taken back, the deposit refunded in cash, the
// order deleted with its lines; cash, bank card and every mode are as before it, the stock too.
TEST_F(ReceiptUndoTest, DeletedPaidPreOrderGivesBackItsPaymentAndItsDeposit) {
    // Cash and bank card are watched separately, because the deposit and the rest were paid in
    // different ways. An overall total could balance while each mode was wrong.
    const QString cashBefore = till(1), bankBefore = till(14), allBefore = till(QVariant());
    const QString stockBefore = stockOf(cake);
    // The order is created empty and its line is added to it directly by key, without gathering on
    // receipt 1.
    const int o = order("Torta Tibor", todayAt(0), {{"ELOLEG", amount("-2000")}});
    orderLine(o, cake, "1", "5000");
    // Books a till entry for the order. The kind is 8 for the deposit coming in and 9 for its
    // being set off at payment.
    auto ledger = [&](const char* name, const char* sum, int mode, int kind) {
        call("PROC_TTORZS_BESZURAS", {{"EGYEBMEGNEV", name},
                                      {"OSSZEG", amount(sum)},
                                      {"FIZMODAZON", mode},
                                      {"BEKIFIZMODAZON", kind},
                                      {"EGYSEGAZON", 1},
                                      {"RENDJEGYAZON", o},
                                      {"ALKAZON", opA}});
    };
    ledger("Termék rendelés előleg", "2000", 1, 8);
    // The payment dialog: the deposit set against the payable, the order sold and closed.
    ledger("Termék rendelés előleg vissza", "-2000", 14, 9);
    // The first argument of sale() is the kind of sale: 0 for a counter, 1 for a table and 2 for
    // an order, which needs no table or counter number.
    Row paid = sale(2, 0, o);
    paid.insert("FIZMODAZON", 14);
    call("PROC_KMTORZS_ELADAS", paid);
    // The remainder after the deposit, 5000 - 2000 = 3000, is written onto the order directly.
    exec("update RENDJEGY set OSSZEG = 3000 where AZON = :R", {{"R", o}});
    // The deposit adds 2000 in cash, the set-off takes 2000 from the bank card mode and the sale
    // adds 5000 to it. That leaves 2000 cash and 3000 by card, 5000 in all, so the deposit is not
    // counted twice.
    EXPECT_EQ(till(QVariant()),
              money(QVariant::fromValue(*db::Decimal::parse(allBefore) + db::Decimal::fromInt(5000))));

    call("PROC_KTORZS_TORLES", {{"MELYIK", soldLineOf(o)}});
    // The order is marked deleted, stays inactive and has its deposit set to zero, so that the
    // refunded 2000 cannot be set against anything again.
    const Row order = row("select HIBAS, AKTIV, ELOLEG from RENDJEGY where AZON = :R", {{"R", o}});
    EXPECT_EQ(order["HIBAS"].toString(), "T");
    EXPECT_EQ(order["AKTIV"].toString(), "F");
    EXPECT_EQ(money(order["ELOLEG"]), "0.00");
    EXPECT_EQ(count("KMTORZS", "RENDJEGYAZON = :R", {{"R", o}}), 0);
    EXPECT_EQ(stockOf(cake), stockBefore);
    // Each payment mode has to cancel out on its own: in cash the deposit against its refund, by
    // bank card the set-off against its being taken back.
    EXPECT_EQ(money(value("select sum(OSSZEG) from TTORZS where RENDJEGYAZON = :R and FIZMODAZON = 1", {{"R", o}})),
              "0.00");
    EXPECT_EQ(money(value("select sum(OSSZEG) from TTORZS where RENDJEGYAZON = :R and FIZMODAZON = 14", {{"R", o}})),
              "0.00");
    EXPECT_EQ(till(1), cashBefore);
    EXPECT_EQ(till(14), bankBefore);
    EXPECT_EQ(till(QVariant()), allBefore);
}

// Here no sale call follows. Writing the line with the receipt's key is enough to give the receipt
// its total and to make mode 3 list it.
TEST_F(ReceiptTest, SingleProductSaleWritesItsLineStraightOntoItsPaidReceipt) {
    const int receipt = call("PROC_RENDJEGY_BESZURAS", receiptHead("PULT", 0, "900"))["AZONOSITO"].toInt();
    line(coffee, "2", "450", {{"RENDJEGYAZON", receipt}});
    EXPECT_EQ(money(value("select OSSZESEN from RENDJEGY where AZON = :R", {{"R", receipt}})), "900.00");
    EXPECT_EQ(listed({{"MELYIK", 3}, {"RENDJEGYAZON", receipt}, {"EGYSEGAZON", 1}, {"ALKAZON", opA}}),
              QStringLiteral("Kávé/F"));
}

TEST_F(ReceiptTest, OrderStateDepositAndCustomerChanges) {
    // The order starts with a discount of -10% that all later changes must leave alone.
    const int o = order("Kiss Péter", todayAt(0), {{"KEDVSZAZALEK", "-10%"}, {"ELOLEG", amount("-1000")}});
    // The deposit dialog changes the deposit and keeps the discount.
    call("PROC_RENDJEGY_MODOSIT", {{"MELYIK", 4},
                                   {"RENDJEGYAZON", o},
                                   {"AKTIV", "T"},
                                   {"HIBAS", "F"},
                                   {"ELOLEG", amount("-3000")},
                                   {"FIZMODAZONE", 14},
                                   {"KEDVSZAZALEK", "0%"}});
    // Mode 4 takes over the deposit and its payment mode. The "0%" sent along with them is
    // ignored, so the discount is still -10%.
    Row head = row("select * from RENDJEGY where AZON = :A", {{"A", o}});
    EXPECT_EQ(money(head["ELOLEG"]), "-3000.00");
    EXPECT_EQ(head["FIZMODAZONE"].toInt(), 14);
    EXPECT_EQ(head["KEDVSZAZALEK"].toString(), "-10%");

    // Changes the customer name and the inscription only. The discount is read again afterwards to
    // show that this second procedure does not reset it either.
    call("PROC_RENDJEGY_MODOSIT2", {{"RENDJEGYAZON", o}, {"NEV", "Kiss Péterné"}, {"FELIRAT", "Boldog szülinapot"}});
    head = row("select * from RENDJEGY where AZON = :A", {{"A", o}});
    EXPECT_EQ(head["NEV"].toString(), QStringLiteral("Kiss Péterné"));
    EXPECT_EQ(head["FELIRAT"].toString(), QStringLiteral("Boldog szülinapot"));
    EXPECT_EQ(head["KEDVSZAZALEK"].toString(), "-10%");

    // Deleted, then restored.
    call("PROC_RENDJEGY_MODOSIT", {{"MELYIK", 1},
                                   {"RENDJEGYAZON", o},
                                   {"AKTIV", "F"},
                                   {"HIBAS", "T"},
                                   {"ELOLEG", amount("0")},
                                   {"FIZMODAZONE", 1}});
    EXPECT_EQ(count("RENDJEGY", "AZON = :A and AKTIV = 'F' and HIBAS = 'T'", {{"A", o}}), 1);
    // Mode 3 flips the two state flags back and needs neither a deposit nor a payment mode.
    call("PROC_RENDJEGY_MODOSIT", {{"MELYIK", 3}, {"RENDJEGYAZON", o}, {"AKTIV", "T"}, {"HIBAS", "F"}});
    EXPECT_EQ(count("RENDJEGY", "AZON = :A and AKTIV = 'T' and HIBAS = 'F'", {{"A", o}}), 1);

    // Once something of it is produced it can no longer be deleted.
    const int l = orderLine(o, cake, "1", "900");
    // Reports one piece as produced, which puts the order under production and blocks its
    // deletion.
    call("PROC_KMTORZS_GYARTAS_MODOSIT", {{"MELYIK", 1},
                                          {"KMTORZSAZON", l},
                                          {"MENNYISEG", amount("1")},
                                          {"EGYSEGAZON", 1},
                                          {"DATUM", todayAt(0)},
                                          {"ALKAZON", opA}});
    // The very call that deleted the order earlier in this test is now refused. Only the
    // production in between is different.
    const db::DbError e = callRefused("PROC_RENDJEGY_MODOSIT", {{"MELYIK", 1},
                                                                {"RENDJEGYAZON", o},
                                                                {"AKTIV", "F"},
                                                                {"HIBAS", "T"},
                                                                {"ELOLEG", amount("0")},
                                                                {"FIZMODAZONE", 1}});
    EXPECT_TRUE(e.message().contains("E_RENDJEGY_GYARTASBAN")) << e.message().toStdString();
    // Its produced line deleted, nothing of it is under production any more.
    call("PROC_KMTORZS_TORLES", {{"MELYIK", 1}, {"KMTORZSAZON", l}, {"EGYSEGAZON", 1}, {"ALKAZON", opA}});
    // The status is worked back from what is left: with the only produced line gone, the order
    // returns to 0 and is no longer held by E_RENDJEGY_GYARTASBAN.
    EXPECT_EQ(value("select STATUS from RENDJEGY where AZON = :A", {{"A", o}}).toInt(), 0);
}

// ---------------------------------------------------------------------------
// Sale, settlement and archive.

TEST_F(ReceiptTest, CounterSaleIsSettledIntoOneReceiptOnceAndArchivedOnce) {
    // Follows one sale from the open counter through settlement to the archive, so the steps
    // depend on each other and cannot be reordered.
    const int l = counterLine(coffee, "2", "450");
    option(l, "Tejhab", "2", "100");
    counterLine(cake, "1", "900");
    // Counter 2 of the same operator. The sale of counter 1 must leave this line open.
    const int elsewhere = counterLine(soup, "1", "1200", 2);

    const int receipt = call("PROC_RENDJEGY_BESZURAS", receiptHead("PULT", 0, "1900"))["AZONOSITO"].toInt();
    call("PROC_KMTORZS_ELADAS", sale(0, 1, receipt));
    // The flag is set to 'F' here so that it can be recognised later, once in the paid head and
    // once in the archived copy.
    call("PROC_RENDJEGY_MODOSIT_NTAK",
         {{"RENDJEGYAZON", receipt}, {"NTAKJSON", "F"}, {"NTAKUPLOAD", "F"}, {"NTAKKASSZA", "F"}});

    EXPECT_EQ(count("KMTORZS", "RENDJEGYAZON = :R", {{"R", receipt}}), 2);
    EXPECT_EQ(count("KMOTORZS", "RENDJEGYAZON = :R", {{"R", receipt}}), 1);
    EXPECT_TRUE(value("select RENDJEGYAZON from KMTORZS where AZON = :A", {{"A", elsewhere}}).isNull());
    EXPECT_EQ(listed({{"MELYIK", 0}, {"ASZTALSZAM", 1}, {"EGYSEGAZON", 1}, {"ALKAZON", opA}}), "");
    const Row head = row("select * from RENDJEGY where AZON = :R", {{"R", receipt}});
    // 900 + 900 + 2 * 100 = 2000. The total comes from the lines and not from the 1900 given to
    // the head.
    EXPECT_EQ(money(head["OSSZESEN"]), "2000.00");
    EXPECT_EQ(head["NTAKKASSZA"].toString(), "F");
    // A paid counter receipt is not active, which is also a condition for archiving it.
    EXPECT_EQ(head["AKTIV"].toString(), "F");
    // The summary's receipt total: products and options apart, as the screen reads them.
    const Row receiptTotals = call("PROC_KMTORZS_AR", {{"MELYIK", 8}, {"RENDJEGYAZON", receipt}});
    EXPECT_EQ(money(receiptTotals["KAJAAR"]), "1800.00");
    EXPECT_EQ(money(receiptTotals["EGYSEGAR"]), "200.00");
    // Sold out of the unit's warehouse, lines and product options alike, each leaving its
    // ledger row with the receipt's key (what the till's product report counts).
    auto stock = [&](int kaja) {
        return money(
            value("select sum(MENNYISEG) from RAKTARKESZLET where RAKTARAZON = 1 and KAJAAZON = :K", {{"K", kaja}}));
    };
    EXPECT_EQ(stock(coffee), "38.00");
    // There was no milk in stock. The sale is not refused for that; the stock goes to -2 instead,
    // one for each portion of foam.
    EXPECT_EQ(stock(milk), "-2.00");
    // One row each for the coffee, the cake and the milk of the option.
    EXPECT_EQ(count("KTORZS", "RENDJEGYAZON = :R and MENNYISEG < 0", {{"R", receipt}}), 3);

    // The payment dialog of another moment finds nothing left on the counter.
    const int again = call("PROC_RENDJEGY_BESZURAS", receiptHead("PULT", 0, "1900"))["AZONOSITO"].toInt();
    // The soup still waiting at counter 2 does not count. The sale looks at counter 1 only and
    // refuses when it finds no open line there.
    const db::DbError e = callRefused("PROC_KMTORZS_ELADAS", sale(0, 1, again));
    EXPECT_EQ(e.message().contains(QStringLiteral("Nincs rendezésre váró tétel mert valaki már kiszámlázta!")), true)
        << e.message().toStdString();

    // Archived at the next day's start, once however often it runs; its receipt still prints.
    exec("update RENDJEGY set FIZDATUM = :D where AZON = :R", {{"D", todayAt(12).addDays(-1)}, {"R", receipt}});
    // The second run must neither copy the receipt again nor fail over it, as the job may be
    // started more than once a day.
    call("PROC_RENDJEGYT_BESZURAS_MIND");
    call("PROC_RENDJEGYT_BESZURAS_MIND");
    EXPECT_EQ(count("RENDJEGYT", "AZON = :R", {{"R", receipt}}), 1);
    EXPECT_EQ(count("RENDJEGY", "AZON = :R", {{"R", receipt}}), 0);
    EXPECT_EQ(value("select NTAKKASSZA from RENDJEGYT where AZON = :R", {{"R", receipt}}).toString(), "F");
    // The row is no longer in RENDJEGY, so the print query has to look in the archive as well. The
    // lines stay listed under the same receipt key.
    EXPECT_EQ(select("PROC_RENDJEGY_LEKERDEZ", {{"RENDJEGYAZON", receipt}}).value(0)["NEV"].toString(), "PULT");
    EXPECT_EQ(listed({{"MELYIK", 3}, {"RENDJEGYAZON", receipt}, {"EGYSEGAZON", 1}, {"ALKAZON", opA}}),
              QStringLiteral("Dobostorta/F, Kávé/F, Tejhab/T"));
}

TEST_F(ReceiptTest, PreOrderIsPaidOnceAndHandedOut) {
    orderLine(1, cake, "2", "900");
    // 2 * 900 = 1800 less the deposit of 1000 leaves the 800 paid further down.
    const int o = order("Szabó Eszter", todayAt(0), {{"ELOLEG", amount("-1000")}});
    call("PROC_KMTORZS_ELADAS", sale(2, 0, o));
    // Mode 2 records the payment: amount, discount, payment mode and who took it. It comes after
    // the sale of the lines, and the order ends with STATUS 2, handed out.
    call("PROC_RENDJEGY_MODOSIT", {{"MELYIK", 2},
                                   {"RENDJEGYAZON", o},
                                   {"AKTIV", "F"},
                                   {"HIBAS", "F"},
                                   {"FIZMODAZON", 1},
                                   {"FIZMODAZONK", 1},
                                   {"OSSZEG", amount("800")},
                                   {"KEDV", amount("0")},
                                   {"KEDVSZAZALEK", "-0%"},
                                   {"KAMATAZON", 1},
                                   {"ALKFIZ", opA}});
    const Row head = row("select * from RENDJEGY where AZON = :A", {{"A", o}});
    EXPECT_EQ(head["AKTIV"].toString(), "F");
    EXPECT_EQ(head["HIBAS"].toString(), "F");
    EXPECT_EQ(head["STATUS"].toInt(), 2);
    EXPECT_EQ(money(head["OSSZEG"]), "800.00");
    EXPECT_EQ(money(head["ELOLEG"]), "-1000.00");  // the deposit stays on record
    EXPECT_FALSE(head["FIZDATUM"].isNull());

    // A second attempt is recognised by the state of the order, hence E_RENDJEGY_RENDEZVE, and not
    // by missing lines as at a counter.
    const db::DbError e = callRefused("PROC_KMTORZS_ELADAS", sale(2, 0, o));
    EXPECT_TRUE(e.message().contains("E_RENDJEGY_RENDEZVE")) << e.message().toStdString();
}

TEST_F(ReceiptTest, ReturnedGoodsGoFromTheListedStoreToTheReturnStore) {
    // A new store holds no coffee, so the procedure also has to cope with a product that has no
    // stock in the target store.
    const int returns = insert("RAKTAR", {{"MEGNEV", "Visszáru"}, {"AKTIV", "T"}});
    orderLine(1, coffee, "5", "450");
    const int o = order("Üzlet- Bolt", todayAt(0), {{"AKTIV", "F"}, {"UZLET", "T"}});
    // The order's lines say what is moved and how much; the two warehouse keys say from where and
    // to where.
    call("PROC_KMTORZS_VISSZARU", {{"MELYIK", 1},
                                   {"RENDJEGYAZON", o},
                                   {"RAKTARAZON1", 1},
                                   {"RAKTARAZON2", returns},
                                   {"EGYSEGAZON", 1},
                                   {"ALKAZON", opA}});
    auto stock = [&](int store) {
        return money(value("select sum(MENNYISEG) from RAKTARKESZLET where RAKTARAZON = :S and KAJAAZON = :K",
                           {{"S", store}, {"K", coffee}}));
    };
    // Five pieces leave the first store, 40 - 5 = 35, and the same five arrive in the other, so
    // the sum over both is unchanged.
    EXPECT_EQ(stock(1), "35.00");
    EXPECT_EQ(stock(returns), "5.00");
    // The returns note lists the order's lines with the listed store's stock.
    const Rows note = select("PROC_KMTORZS_LEKERDEZ", {{"MELYIK", 2}, {"RENDJEGYAZON", o}, {"EGYSEGAZON", 1}});
    ASSERT_EQ(note.size(), 1);
    EXPECT_EQ(money(note[0]["RAKTARMENNYISEG"]), "35.00");
}

TEST_F(ReceiptTest, ArchiveLeavesOpenDeletedAndTodaysReceiptsWhereTheyAre) {
    const QDateTime yesterday = todayAt(12).addDays(-1);
    // Writes the heads straight into the table, since the payment date has to lie in the past and
    // the flags have to form exact combinations.
    auto head = [&](const char* aktiv, const char* hibas, const QDateTime& paid) {
        return insert("RENDJEGY", {{"AKTIV", aktiv},
                                   {"HIBAS", hibas},
                                   {"SABLON", "F"},
                                   {"RENDELES", "T"},
                                   {"FIZDATUM", paid},
                                   {"DATUM", paid},
                                   {"NTAKKASSZA", "T"}});
    };
    // Only this one meets all three conditions: not active, not deleted and paid before today.
    // Each of the next three fails exactly one of them.
    const int settled = head("F", "F", yesterday);
    const int deleted = head("F", "T", yesterday);
    const int open = head("T", "F", yesterday);
    const int todays = head("F", "F", todayAt(0));
    call("PROC_RENDJEGYT_BESZURAS_MIND");
    EXPECT_EQ(count("RENDJEGYT"), 1);
    EXPECT_EQ(value("select NTAKKASSZA from RENDJEGYT where AZON = :A", {{"A", settled}}).toString(), "T");
    // Receipt 1, the pattern order on which lines are gathered, is checked as well, because order
    // entry depends on its staying in the table.
    for (int k : {1, deleted, open, todays}) EXPECT_EQ(count("RENDJEGY", "AZON = :A", {{"A", k}}), 1) << k;
}

// The order list's kept counts (PROC_RENDJEGY_DARAB) against the list's own filter counted row
// by row, for every unit, kind and handed-out filter, after each change an order goes through,
// and after the kept rows are summed up, by hand and once they have piled up.
TEST_F(ReceiptTest, KeptOrderCountsFollowEveryChangeOfTheOrders) {
    // Inserts the row directly, so unit, kind and status can be set freely, null included.
    const auto placed = [&](int unit, const char* business, const QVariant& status) {
        return insert("RENDJEGY", {{"AKTIV", "T"},
                                   {"HIBAS", "F"},
                                   {"SABLON", "F"},
                                   {"RENDELES", "T"},
                                   {"EGYSEGAZON", unit},
                                   {"UZLET", business},
                                   {"STATUS", status},
                                   {"DATUM", todayAt(9)},
                                   {"HATDATUM", todayAt(12)}});
    };
    const auto expectAsListed = [&](const char* after) {
        // Three choices for each of three filters, null meaning no filter, give 27 comparisons per
        // call. A change that is booked under a wrong unit, kind or state shows up in at least one
        // of them.
        for (const QVariant& unit : {QVariant(), QVariant(1), QVariant(2)})
            for (const QVariant& kind : {QVariant(), QVariant("F"), QVariant("T")})
                for (const QVariant& handedOut : {QVariant(), QVariant("F"), QVariant("T")}) {
                    // AZON > 1 keeps out the pattern order and SABLON = 'F' the templates. The
                    // kept counts have to follow the same conditions.
                    QString where = "AKTIV = 'T' and HIBAS = 'F' and RENDELES = 'T' and AZON > 1 and SABLON = 'F'";
                    Row params;
                    if (!unit.isNull()) {
                        where += " and EGYSEGAZON = :E";
                        params["E"] = unit;
                    }
                    if (!kind.isNull()) {
                        where += " and UZLET = :U";
                        params["U"] = kind;
                    }
                    // In SQL a null status is neither equal to 2 nor different from it, so such an
                    // order is counted without this filter but under neither "F" nor "T". The kept
                    // counts must treat it the same way.
                    if (!handedOut.isNull()) where += handedOut == "T" ? " and STATUS = 2" : " and STATUS <> 2";
                    // The first argument says whether to limit by unit at all, and the second
                    // names the unit.
                    const QVariant kept =
                        value("select DARAB from PROC_RENDJEGY_DARAB(:R, :E, :U, :K)",
                              {{"R", unit.isNull() ? "F" : "T"}, {"E", unit}, {"U", kind}, {"K", handedOut}});
                    // The labels print a missing unit as 0 and a missing kind or state as empty
                    // text, so a failure names the exact combination.
                    EXPECT_EQ(kept.toInt(), count("RENDJEGY", where, params))
                        << after << ": unit " << unit.toInt() << ", kind " << kind.toString().toStdString()
                        << ", handed out " << handedOut.toString().toStdString();
                }
    };
    // Both units, both kinds and the states 0, null, 1 and 2 are covered by four orders.
    const int a = placed(1, "F", 0), b = placed(1, "T", QVariant()), c = placed(2, "F", 1), d = placed(2, "T", 2);
    expectAsListed("new orders");
    // These statements change state, kind and unit in turn, so an order has to leave one count and
    // join another. Afterwards a and d are handed out, c is not, and b with its null status is in
    // neither group, though all four count without a filter.
    exec("update RENDJEGY set STATUS = 2 where AZON = :A", {{"A", a}});
    exec("update RENDJEGY set UZLET = 'F' where AZON = :A", {{"A", b}});
    exec("update RENDJEGY set EGYSEGAZON = 1 where AZON = :A", {{"A", c}});
    // The status was 2 already and the name plays no part in the counts, so this update must not
    // alter them.
    exec("update RENDJEGY set NEV = 'Név', STATUS = 2 where AZON = :A", {{"A", d}});
    expectAsListed("moved");
    // Each of the three leaves the list for a different reason, closed, deleted and turned into a
    // template, and only a remains.
    exec("update RENDJEGY set AKTIV = 'F' where AZON = :A", {{"A", b}});
    exec("update RENDJEGY set HIBAS = 'T' where AZON = :A", {{"A", c}});
    exec("update RENDJEGY set SABLON = 'T' where AZON = :A", {{"A", d}});
    expectAsListed("left the list");
    exec("update RENDJEGY set HIBAS = 'F' where AZON = :A", {{"A", c}});
    // Returns to the list without a kind, so it counts only where no kind is asked for. Together
    // with the deletion of a, that leaves c and d.
    exec("update RENDJEGY set SABLON = 'F', UZLET = null where AZON = :A", {{"A", d}});
    exec("delete from RENDJEGY where AZON = :A", {{"A", a}});
    expectAsListed("back, and deleted");
    // Summing up merges the kept rows and must not change any count. The orders themselves are
    // untouched.
    call("PROC_RENDJEGY_DARAB_TOMORIT");
    expectAsListed("summed up");
    // Order c starts with status 1 and alternates between 2 and 1, so each of the 120 updates is a
    // real change that moves it between counts. The last one, with i = 119, sets 1 again, and the
    // counts must end where they began.
    for (int i = 0; i < 120; ++i)
        exec("update RENDJEGY set STATUS = :S where AZON = :A", {{"A", c}, {"S", i % 2 == 0 ? 2 : 1}});
    expectAsListed("summed up again as they piled up");
}

// ---------------------------------------------------------------------------
// Production groups and posts.

TEST_F(ReceiptTest, GroupsAndPostsAreDeletedOnlyWhileNoProductNamesThem) {
    // Creates a group and, below it, a post that no product uses yet. Both start active.
    const int g =
        call("PROC_KAJAGYCSOP_BESZURAS", {{"MEGNEV", "Torták"}, {"MEGJEGY", ""}, {"ALKAZON", opA}})["AZONOSITO"]
            .toInt();
    const int p =
        call("PROC_KAJAGYPOSZT_BESZURAS", {{"MEGNEV", "Pékség"}, {"MEGJEGY", ""}, {"ALKAZON", opA}})["AZONOSITO"]
            .toInt();
    EXPECT_EQ(count("KAJAGYCSOP", "AZON = :A and AKTIV = 'T'", {{"A", g}}), 1);
    // The caller does not pass GYARTASNAL; a new post gets 'T' for it.
    EXPECT_EQ(count("KAJAGYPOSZT", "AZON = :A and AKTIV = 'T' and GYARTASNAL = 'T'", {{"A", p}}), 1);
    exec("update KAJA set KAJAGYCSOPAZON = :G where AZON = :K", {{"G", g}, {"K", cake}});
    // A refusal is reported in TOROLVE and not as an error, so the caller has to look at the
    // result. MELYIK is the key of the row to delete.
    EXPECT_EQ(call("PROC_KAJAGYCSOP_TORLES", {{"MELYIK", g}})["TOROLVE"].toString(), "F");
    EXPECT_EQ(call("PROC_KAJAGYPOSZT_TORLES", {{"MELYIK", cakes}})["TOROLVE"].toString(), "F");
    EXPECT_EQ(call("PROC_KAJAGYPOSZT_TORLES", {{"MELYIK", p}})["TOROLVE"].toString(), "T");
    // Group 1 is refused as well, even while the cake belongs to the new group.
    EXPECT_EQ(call("PROC_KAJAGYCSOP_TORLES", {{"MELYIK", 1}})["TOROLVE"].toString(), "F");
    // With the cake moved back to group 1, no product names the new group any more, and the delete
    // refused earlier now succeeds.
    exec("update KAJA set KAJAGYCSOPAZON = 1 where AZON = :K", {{"K", cake}});
    EXPECT_EQ(call("PROC_KAJAGYCSOP_TORLES", {{"MELYIK", g}})["TOROLVE"].toString(), "T");
    // The row is really removed, not just set inactive.
    EXPECT_EQ(count("KAJAGYCSOP", "AZON = :A", {{"A", g}}), 0);
}

}  // namespace
