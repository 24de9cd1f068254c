// Invoices made from an operator's basket and cancelled by storno invoices, their
// numbering, totals with cash rounding, and the print bookkeeping that must land
// on the invoice it is given.
#include "database/Decimal.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDate>

using testsupport::Row;
using testsupport::Rows;

namespace {

// Amounts come back as decimals with up to four places. Rescaling to two gives one fixed text for
// each value, such as 7171.00, so the tests compare exactly and without floating point.
QString money(const QVariant& v) { return v.value<db::Decimal>().rescaled(2).toString(); }
// Used for amounts with a fraction, which a double could not hold exactly. The text must be a
// valid decimal, since the parse result is dereferenced directly.
QVariant amount(const char* text) { return QVariant::fromValue(*db::Decimal::parse(text)); }
// The year of this date is part of the expected invoice numbers: 2026 here gives VS2026/000001.
// Changing it means changing those texts as well.
const QDate kIssued(2026, 3, 10);

// Sets up one seller, operator, customer and two articles, then gives the tests basket() to fill
// the operator's basket and invoice() to turn it into an invoice. Numbers are expected to start at
// 000001 and SZAMLAFEJ is counted as a whole, so each test needs to start without invoices left by
// another.
class ProcsInvoiceTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        // Seller 1 already exists and is only updated. Its TELEPHELYKOD becomes the prefix of the
        // invoice numbers, hence VS in VS2026/000001.
        exec(
            "update ELADO set TELEPHELYKOD = 'VS', NEV = 'Vízpart Sport Kft.', CIM = '1117 Budapest, Őrház u. 12.', "
            "ADOSZAM = '12345678-2-43' where AZON = 1");
        operatorKey = insert("ALK", {{"NEV", "Kovács Éva"}, {"EGYSEGAZON", 1}});
        call("PROC_VEVO_BESZURAS", {{"NEV", "Minta Bt."},
                                    {"CIM", "6720 Szeged, Kárász u. 1."},
                                    {"ADOSZAM", "87654321-1-06"},
                                    {"ALKAZON", operatorKey}});
        // PROC_VEVO_BESZURAS returns only the flag BESZURVA and no key, so the new customer is
        // found as the highest AZON.
        customer = value("select max(AZON) from VEVO").toInt();
        // VAT key 3 is the 18% rate, which the line test reads back as AFAMEGNEV.
        ticket = call("PROC_SZAMLACIKK_BESZURAS", {{"MEGNEV", "Belépőjegy"},
                                                   {"VTSZ", "93.11"},
                                                   {"AFAKULCSAZON", 3},
                                                   {"MERTEKEAZON", 1},
                                                   {"ALKAZON", operatorKey}})["AZONOSITO"]
                     .toInt();
        // VAT key 6 gives 27%, so a basket holding both articles mixes two rates.
        towel = call("PROC_SZAMLACIKK_BESZURAS", {{"MEGNEV", "Törölköző"},
                                                  {"VTSZ", "63.02"},
                                                  {"AFAKULCSAZON", 6},
                                                  {"MERTEKEAZON", 1},
                                                  {"ALKAZON", operatorKey}})["AZONOSITO"]
                    .toInt();
    }
    // Comes to 2 x 2950 + 1 x 1271 = 7171 gross, a total that does not end in 0 or 5 and so makes
    // cash rounding visible. The lines name no desk, and invoices made for desk 1 as well as for
    // another desk still take them.
    void basket() {
        call("PROC_SZAMLARA_BESZURAS",
             {{"SZAMLACIKKAZON", ticket}, {"BRUTTOAR", 2950}, {"MENNYISEG", 2}, {"ALKAZON", operatorKey}});
        call("PROC_SZAMLARA_BESZURAS",
             {{"SZAMLACIKKAZON", towel}, {"BRUTTOAR", 1271}, {"MENNYISEG", 1}, {"ALKAZON", operatorKey}});
    }
    // Makes an invoice from the operator's present basket and returns its stored head row. The
    // kind goes to SZAMLATIPUSAZON: the tests use 1 for an ordinary invoice, 2 for a trial, 3 for
    // a storno and 5 for euro. Mode 1 is cash and mode 2 is transfer.
    Row invoice(int kind, int mode = 1, const Row& more = {}) {
        Row in{{"FIZMODAZON", mode},
               {"VEVOAZON", customer},
               {"IBINIAZON", 1},
               {"SZAMLATIPUSAZON", kind},
               {"SZAMLAKELTE", kIssued},
               {"TELJESITESDATUMA", kIssued},
               {"FIZETESIHATARIDO", kIssued.addDays(8)},
               {"STORNOZOTT", "F"},
               {"STORNOOKA", "R-77"},
               {"SZAMLATOMBAZON", 1},
               {"SZAMLANYELVAZON", 1},
               {"MEGJEGY", "Köszönjük!"},
               {"ALKAZON", operatorKey}};
        // insert() replaces a value already present, so an entry in more overrides the default.
        // Passing a null QVariant, as the storno test does for VEVOAZON, clears the default
        // customer.
        for (auto it = more.constBegin(); it != more.constEnd(); ++it) in.insert(it.key(), it.value());
        const int head = call("PROC_SZAMLAT_ELKESZIT", in)["SZAMLA_FEJ_AZON"].toInt();
        // Lets a test call basket() again and get 7171 once more instead of a growing sum. It
        // clears by operator alone, so lines of this operator at other desks go too.
        exec("delete from SZAMLARA where ALKAZON = :A", {{"A", operatorKey}});  // as the invoice dialog does
        return row("select * from SZAMLAFEJ where AZON = :A", {{"A", head}});
    }
    int operatorKey = 0, customer = 0, ticket = 0, towel = 0;
};

TEST_F(ProcsInvoiceTest, InvoiceCopiesSellerCustomerAndPaymentModeAndNumbersItself) {
    basket();
    const Row head = invoice(1);
    // The number is the site code, the year of issue, a slash and a six-digit counter.
    EXPECT_EQ(head["SORSZAM"].toString(), "VS2026/000001");
    EXPECT_EQ(head["ELADONEV"].toString(), "Vízpart Sport Kft.");
    EXPECT_EQ(head["ELADOADOSZAM"].toString(), "12345678-2-43");
    EXPECT_EQ(head["VEVONEV"].toString(), "Minta Bt.");
    EXPECT_EQ(head["VEVOCIM"].toString(), "6720 Szeged, Kárász u. 1.");
    EXPECT_EQ(head["FIZMODSZ"].toString(), "Készpénz");
    // The field is stored as given on an ordinary invoice as well, not only on a storno.
    EXPECT_EQ(head["STORNOOKA"].toString(), "R-77");
    EXPECT_EQ(head["STORNOZOTT"].toString(), "F");
    EXPECT_EQ(head["NYOMTATVA"].toString(), "F");
    // The head keeps the exact gross even for cash. Rounding appears only in KEREK_BRUTTO of
    // PROC_SZAMLA_VEGOSSZEG.
    EXPECT_EQ(money(head["OSSZEG"]), "7171.00");

    // The outgoing-invoice list shows it with its payment mode and operator.
    EXPECT_EQ(count("SZAMLAFEJ SZF, FIZMOD FM, ALK A",
                    "SZF.Fizmodazon=FM.Azon and SZF.Alkazon=A.Azon and SZF.AZON = :H", {{"H", head["AZON"]}}),
              1);
}

TEST_F(ProcsInvoiceTest, LinesCarryNetAndVatThatAddUpToTheGross) {
    basket();
    const Row head = invoice(1);
    const Rows lines = rows("select * from SZAMLATETEL where SZAMLAFEJAZON = :H order by AZON", {{"H", head["AZON"]}});
    // The lines are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(lines.size(), 2);
    // 2 x 2950 at 18%: 5900 gross, 5000 net, 900 VAT; 1271 at 27%: 1001 net, 270 VAT.
    EXPECT_EQ(lines[0]["MEGNEV"].toString(), "Belépőjegy");
    EXPECT_EQ(lines[0]["VTSZ"].toString(), "93.11");
    EXPECT_EQ(lines[0]["AFAMEGNEV"].toString(), "18%");
    EXPECT_EQ(lines[0]["MERTEKEROVIDMEGNEV"].toString().trimmed(), "db");
    // In the basket BRUTTOAR is the price of one piece, 2950; on the invoice line it is the total
    // for the quantity, 5900. The net unit price has its own column, 5000 / 2 = 2500.
    EXPECT_EQ(money(lines[0]["BRUTTOAR"]), "5900.00");
    EXPECT_EQ(money(lines[0]["NETTOAR"]), "5000.00");
    EXPECT_EQ(money(lines[0]["AFAERTEKE"]), "900.00");
    EXPECT_EQ(money(lines[0]["NETTOEGYSEGAR"]), "2500.00");
    // 1271 / 1.27 is about 1000.79, so the net is rounded to 1001 whole forints, and the VAT of
    // 270 brings the sum back to exactly 1271.
    EXPECT_EQ(money(lines[1]["NETTOAR"]), "1001.00");
    EXPECT_EQ(money(lines[1]["AFAERTEKE"]), "270.00");

    // The totals are the sums of the lines: 5000 + 1001 = 6001 net and 900 + 270 = 1170 VAT.
    const Row totals = call("PROC_SZAMLA_VEGOSSZEG", {{"FEJ", head["AZON"]}});
    EXPECT_EQ(money(totals["BRUTTO"]), "7171.00");
    EXPECT_EQ(money(totals["NETTO"]), "6001.00");
    EXPECT_EQ(money(totals["AFA"]), "1170.00");
    EXPECT_EQ(totals["KEREK_BRUTTO"].toInt(), 7170);  // cash: to 5 forints
}

TEST_F(ProcsInvoiceTest, TransferInvoiceIsNotRoundedToFive) {
    basket();
    const Row head = invoice(1, 2);
    EXPECT_EQ(head["FIZMODSZ"].toString(), "Átutalás");
    // The same 7171 becomes 7170 for cash, so the payment mode alone decides whether the total
    // goes to the nearest five.
    EXPECT_EQ(call("PROC_SZAMLA_VEGOSSZEG", {{"FEJ", head["AZON"]}})["KEREK_BRUTTO"].toInt(), 7171);
}

TEST_F(ProcsInvoiceTest, EuroInvoiceKeepsCentsAndTheRate) {
    call("PROC_SZAMLARA_BESZURAS",
         {{"SZAMLACIKKAZON", towel}, {"BRUTTOAR", amount("12.70")}, {"MENNYISEG", 3}, {"ALKAZON", operatorKey}});
    // Kind 5 switches the invoice to currency 2 and stores the rate as text. At 27% the basket of
    // 3 x 12.70 = 38.10 splits into 30.00 net and 8.10 VAT, so cents survive where forint lines
    // are rounded to whole amounts.
    const Row head = invoice(5, 2);
    EXPECT_EQ(head["DEVIZAAZON"].toInt(), 2);
    EXPECT_EQ(head["EURHUF"].toString(), "1 EUR = 400.00 HUF");
    const Row line = row("select * from SZAMLATETEL where SZAMLAFEJAZON = :H", {{"H", head["AZON"]}});
    EXPECT_EQ(money(line["BRUTTOAR"]), "38.10");
    EXPECT_EQ(money(line["NETTOAR"]), "30.00");
    EXPECT_EQ(money(line["AFAERTEKE"]), "8.10");
    // KEREK_BRUTTO is an integer, so 38.10 becomes 38. Rounding to five would have given 40.
    EXPECT_EQ(call("PROC_SZAMLA_VEGOSSZEG", {{"FEJ", head["AZON"]}})["KEREK_BRUTTO"].toInt(), 38);
}

TEST_F(ProcsInvoiceTest, TheSameOperatorAtTwoDesksFillsTwoBaskets) {
    // Desk 1 puts the ticket in its basket, desk 2 the towel, both as the same operator.
    call(
        "PROC_SZAMLARA_BESZURAS",
        {{"SZAMLACIKKAZON", ticket}, {"BRUTTOAR", 2950}, {"MENNYISEG", 1}, {"ALKAZON", operatorKey}, {"IBINIAZON", 1}});
    call("PROC_SZAMLARA_BESZURAS",
         {{"SZAMLACIKKAZON", towel}, {"BRUTTOAR", 1271}, {"MENNYISEG", 1}, {"ALKAZON", operatorKey}, {"IBINIAZON", 2}});
    // Calls the procedure directly because invoice() would afterwards delete the operator's lines
    // at both desks, including the line of desk 2 that is counted below.
    const int head = call("PROC_SZAMLAT_ELKESZIT", {{"FIZMODAZON", 1},
                                                    {"VEVOAZON", customer},
                                                    {"IBINIAZON", 1},
                                                    {"SZAMLATIPUSAZON", 1},
                                                    {"SZAMLAKELTE", kIssued},
                                                    {"SZAMLATOMBAZON", 1},
                                                    {"ALKAZON", operatorKey}})["SZAMLA_FEJ_AZON"]
                         .toInt();
    const Rows lines = rows("select MEGNEV from SZAMLATETEL where SZAMLAFEJAZON = :H", {{"H", head}});
    ASSERT_EQ(lines.size(), 1);  // desk 1's invoice never takes desk 2's line
    EXPECT_EQ(lines[0]["MEGNEV"].toString(), "Belépőjegy");
    EXPECT_EQ(count("SZAMLARA", "ALKAZON = :A and IBINIAZON = 2", {{"A", operatorKey}}), 1);
    // Desk 2 with an empty basket of its own is refused even though desk 1 still has a line.
    exec("delete from SZAMLARA where IBINIAZON = 2");
    const db::DbError empty = callRefused("PROC_SZAMLAT_ELKESZIT", {{"FIZMODAZON", 1},
                                                                    {"VEVOAZON", customer},
                                                                    {"IBINIAZON", 2},
                                                                    {"SZAMLATIPUSAZON", 1},
                                                                    {"SZAMLAKELTE", kIssued},
                                                                    {"SZAMLATOMBAZON", 1},
                                                                    {"ALKAZON", operatorKey}});
    EXPECT_TRUE(empty.message().contains("E_SZAMLA_NINCS_TETEL")) << empty.message().toStdString();
}

TEST_F(ProcsInvoiceTest, StornoMirrorsTheInvoiceOnceAndTakesTheNextNumber) {
    basket();
    const Row original = invoice(1);
    // The first invoice() emptied the basket and no new one is filled, so the storno's amounts can
    // come only from the invoice named in STORNOSZAMLAAZON. The customer is passed as null for the
    // same reason: the name checked below must be copied from the original.
    const Row storno = invoice(3, 1,
                               {{"STORNOSZAMLAAZON", original["AZON"]},
                                {"STORNOZOTT", "T"},
                                {"STORNOOKA", original["SORSZAM"]},
                                {"VEVOAZON", QVariant()}});
    // Storno invoices draw from the same series as ordinary ones.
    EXPECT_EQ(storno["SORSZAM"].toString(), "VS2026/000002");
    EXPECT_EQ(storno["SZAMLATIPUSAZON"].toInt(), 3);
    EXPECT_EQ(storno["STORNOSZAMLAAZON"].toInt(), original["AZON"].toInt());
    EXPECT_EQ(storno["STORNOOKA"].toString(), "VS2026/000001");
    EXPECT_EQ(storno["VEVONEV"].toString(), "Minta Bt.");
    EXPECT_EQ(money(storno["OSSZEG"]), "-7171.00");
    EXPECT_EQ(value("select STORNOZOTT from SZAMLAFEJ where AZON = :A", {{"A", original["AZON"]}}).toString(), "T");
    const Row totals = call("PROC_SZAMLA_VEGOSSZEG", {{"FEJ", storno["AZON"]}});
    EXPECT_EQ(money(totals["AFA"]), "-1170.00");
    // Rounding works on the size of the amount and keeps the sign, so the storno cancels the
    // rounded 7170 exactly.
    EXPECT_EQ(totals["KEREK_BRUTTO"].toInt(), -7170);

    // Neither the cancelled invoice nor the storno invoice can be cancelled again.
    for (const QVariant& again : {original["AZON"], storno["AZON"]}) {
        const db::DbError e = callRefused(
            "PROC_SZAMLAT_ELKESZIT",
            {{"SZAMLATIPUSAZON", 3}, {"STORNOSZAMLAAZON", again}, {"SZAMLAKELTE", kIssued}, {"ALKAZON", operatorKey}});
        EXPECT_TRUE(e.message().contains("E_SZAMLA_STORNOZOTT")) << e.message().toStdString();
    }
    // Only the original and its storno exist, so the two refused attempts left no head behind.
    EXPECT_EQ(count("SZAMLAFEJ"), 2);
}

TEST_F(ProcsInvoiceTest, RefusedInvoiceTakesNoNumberAndTrialInvoicesHaveTheirOwnSeries) {
    const db::DbError empty = callRefused("PROC_SZAMLAT_ELKESZIT", {{"FIZMODAZON", 1},
                                                                    {"VEVOAZON", customer},
                                                                    {"SZAMLATIPUSAZON", 1},
                                                                    {"SZAMLAKELTE", kIssued},
                                                                    {"ALKAZON", operatorKey}});
    EXPECT_TRUE(empty.message().contains("E_SZAMLA_NINCS_TETEL")) << empty.message().toStdString();
    basket();
    // Trial invoices put P before the site code and count separately.
    EXPECT_EQ(invoice(2)["SORSZAM"].toString(), "PVS2026/000001");
    basket();
    // Still 000001, which shows that neither the refused call nor the trial invoice used up a
    // number. The euro invoice that follows gets 000002 because it shares this series.
    EXPECT_EQ(invoice(1)["SORSZAM"].toString(), "VS2026/000001");
    basket();
    EXPECT_EQ(invoice(5)["SORSZAM"].toString(), "VS2026/000002");
    basket();
    // Only SZAMLAKELTE moves to 2027 while TELJESITESDATUMA stays in 2026, so the year in the
    // number follows the date of issue, and the counter restarts with it.
    EXPECT_EQ(invoice(1, 1, {{"SZAMLAKELTE", QDate(2027, 1, 2)}})["SORSZAM"].toString(), "VS2027/000001");
}

TEST_F(ProcsInvoiceTest, CustomerWithoutAddressIsRefused) {
    exec("update VEVO set CIM = '' where AZON = :A", {{"A", customer}});
    // An empty basket is refused with the same error code. The basket must be filled here, or the
    // test would pass without the missing address playing any part.
    basket();
    const db::DbError e = callRefused("PROC_SZAMLAT_ELKESZIT", {{"FIZMODAZON", 1},
                                                                {"VEVOAZON", customer},
                                                                {"SZAMLATIPUSAZON", 1},
                                                                {"SZAMLAKELTE", kIssued},
                                                                {"ALKAZON", operatorKey}});
    EXPECT_TRUE(e.message().contains("E_SZAMLA_NINCS_TETEL")) << e.message().toStdString();
}

// The print dialog passes its mode in MELYIK and the invoice in AZONOSITO.
TEST_F(ProcsInvoiceTest, PrintBookkeepingLandsOnTheInvoiceGivenOnly) {
    basket();
    const int first = invoice(1)["AZON"].toInt();
    basket();
    const int second = invoice(1)["AZON"].toInt();
    // Each printed copy reports its running count with NYOMTATVA still F, and the count must be
    // stored at once, not only after the last copy.
    for (int copy = 1; copy <= 3; ++copy) {
        const Row out = call("PROC_SZAMLAFEJ_MODOSITAS", {{"MELYIK", 1},
                                                          {"AZONOSITO", second},
                                                          {"NYOMTATVADB", copy},
                                                          {"NYOMTATNI", 3},
                                                          {"NYOMTATVA", "F"},
                                                          {"OSSZEG", 7171},
                                                          {"KIIRVAOSSZEG", "azaz hétezer-százhetven forint."}});
        EXPECT_EQ(out["MODOSITVA"].toString(), "T");
        EXPECT_EQ(value("select NYOMTATVADB from SZAMLAFEJ where AZON = :A", {{"A", second}}).toInt(), copy);
    }
    // The closing call sets the printed flag. Its different KIIRVAOSSZEG shows that the text sent
    // last is the one kept.
    call("PROC_SZAMLAFEJ_MODOSITAS", {{"MELYIK", 1},
                                      {"AZONOSITO", second},
                                      {"NYOMTATVADB", 3},
                                      {"NYOMTATNI", 3},
                                      {"NYOMTATVA", "T"},
                                      {"OSSZEG", 7171},
                                      {"KIIRVAOSSZEG", "azaz"}});
    const Row printed = row("select * from SZAMLAFEJ where AZON = :A", {{"A", second}});
    EXPECT_EQ(printed["NYOMTATVA"].toString(), "T");
    EXPECT_EQ(printed["NYOMTATVADB"].toInt(), 3);
    EXPECT_EQ(printed["KIIRVAOSSZEG"].toString(), "azaz");
    // The other invoice has the same operator, customer and amount, so a write not tied to
    // AZONOSITO would show up here.
    const Row untouched = row("select * from SZAMLAFEJ where AZON = :A", {{"A", first}});
    EXPECT_EQ(untouched["NYOMTATVA"].toString(), "F");
    EXPECT_EQ(untouched["NYOMTATVADB"].toInt(), 0);
    EXPECT_TRUE(untouched["KIIRVAOSSZEG"].isNull());

    // A copy of a printed invoice keeps it printed while its copies come out, then gets its counts back.
    call("PROC_SZAMLAFEJ_MODOSITAS", {{"MELYIK", 2},
                                      {"AZONOSITO", second},
                                      {"NYOMTATVADB", 1},
                                      {"NYOMTATNI", 1},
                                      {"NYOMTATVA", "F"},
                                      {"OSSZEG", 7171},
                                      {"KIIRVAOSSZEG", "azaz"}});
    EXPECT_EQ(row("select * from SZAMLAFEJ where AZON = :A", {{"A", second}})["NYOMTATVA"].toString(), "T");
    EXPECT_EQ(row("select * from SZAMLAFEJ where AZON = :A", {{"A", second}})["NYOMTATVADB"].toInt(), 3);
    // No invoice given: nothing changes.
    EXPECT_EQ(call("PROC_SZAMLAFEJ_MODOSITAS", {{"MELYIK", 1}, {"NYOMTATVADB", 9}})["MODOSITVA"].toString(), "F");
    // No other call in this test sends 9, so a single row with that count would mean the call
    // without an invoice had written somewhere.
    EXPECT_EQ(count("SZAMLAFEJ", "NYOMTATVADB = 9"), 0);
}

// The amount is kept as text so that 1232.49 reaches the database exactly.
struct Rounding : NamedCase {
    const char* amount;
    qint64 rounded;
};

class CashRounding : public ProcedureTest, public ::testing::WithParamInterface<Rounding> {};

TEST_P(CashRounding, ToFiveForints) {
    // RDB$DATABASE is Firebird's system table with a single row, so the function is evaluated once
    // and gives one value.
    EXPECT_EQ(value("select KEREKITES_5(:X) from RDB$DATABASE", {{"X", amount(GetParam().amount)}}).toLongLong(),
              GetParam().rounded);
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, CashRounding,
    ::testing::Values(Rounding{{"Ends0"}, "1230", 1230}, Rounding{{"Ends1Down"}, "1231", 1230},
                      Rounding{{"Ends2Down"}, "1232", 1230}, Rounding{{"Ends3ToFive"}, "1233", 1235},
                      Rounding{{"Ends4ToFive"}, "1234", 1235}, Rounding{{"Ends5"}, "1235", 1235},
                      Rounding{{"Ends6ToFive"}, "1236", 1235}, Rounding{{"Ends7ToFive"}, "1237", 1235},
                      Rounding{{"Ends8Up"}, "1238", 1240}, Rounding{{"Ends9Up"}, "1239", 1240},
                      Rounding{{"HalfForintFirstToWhole"}, "1232.5", 1235},
                      Rounding{{"BelowHalfForint"}, "1232.49", 1230}, Rounding{{"Zero"}, "0", 0},
                      Rounding{{"NegativeMirrorsPositive"}, "-13", -15}, Rounding{{"NegativeDown"}, "-7171", -7170}),
    CaseName());

}  // namespace

namespace {

TEST_F(ProcsInvoiceTest, SellersWithoutSiteCodeEachNumberTheirOwnSeries) {
    // Without a site code the number starts directly with the year. Seller 2 is inserted without a
    // code as well, so both sellers produce numbers of the same form.
    exec("update ELADO set TELEPHELYKOD = null where AZON = 1");
    const int second = insert("ELADO", {{"AZON", 2}, {"NEV", "Uszoda Kft."}, {"CIM", "6720 Szeged, Tisza u. 2."}});
    // The desk decides the seller: an invoice made with this IBINIAZON is issued by seller 2.
    const int desk = insert("IBINI", {{"AZON", 900}, {"ELADOAZON", second}});
    basket();
    EXPECT_EQ(invoice(1)["SORSZAM"].toString(), "2026/000001");
    basket();
    const Row other = invoice(1, 1, {{"IBINIAZON", desk}});
    EXPECT_EQ(other["ELADOAZON"].toInt(), second);
    // The same text as the first seller's invoice is correct, since the counter runs per seller.
    // SORSZAM alone therefore does not identify an invoice; it takes ELADOAZON as well.
    EXPECT_EQ(other["SORSZAM"].toString(), "2026/000001");
    basket();
    EXPECT_EQ(invoice(1, 1, {{"IBINIAZON", desk}})["SORSZAM"].toString(), "2026/000002");
}

}  // namespace
