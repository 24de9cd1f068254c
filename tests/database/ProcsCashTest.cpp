// Cash-ledger entries, split-payment lines, the deposits of an order and the
// business units with their groups and revenue book, called as the front desk
// and the staff program call them.
#include "database/Decimal.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDate>

using testsupport::Row;
using testsupport::Rows;

namespace {

// Amounts are compared as whole-number text: the Decimal inside the variant is rescaled to no
// decimals, so -5000 reads "-5000" whatever scale the column has.
QString money(const QVariant& v) { return v.value<db::Decimal>().rescaled(0).toString(); }

// Adds nothing to ProcedureTest; the separate name groups the ledger tests in the test output and
// filters. The calls and queries come from the base fixture.
class ProcsLedgerTest : public ProcedureTest {};

// The row is read back through the key the call returned, so a wrong AZONOSITO fails the test just
// as a wrongly stored column does.
TEST_F(ProcsLedgerTest, EntryKeepsWhatTheCashDialogGaveAndReturnsItsKey) {
    // The amount carries its own sign: a pay-out goes in as -5000 and must come out unchanged, not
    // turned positive because of its kind.
    const int key = call("PROC_TTORZS_BESZURAS", {{"EGYEBMEGNEV", "Főkassza kivét"},
                                                  {"MEGJEGY", "Készpénz Kivét"},
                                                  {"OSSZEG", -5000},
                                                  {"FIZMODAZON", 1},
                                                  {"BEKIFIZMODAZON", 5},
                                                  {"EGYSEGAZON", 1},
                                                  {"ALKAZON", 1}})["AZONOSITO"]
                        .toInt();
    const Row r = row("select * from TTORZS where AZON = :A", {{"A", key}});
    EXPECT_EQ(money(r["OSSZEG"]), "-5000");
    EXPECT_EQ(r["BEKIFIZMODAZON"].toInt(), 5);
    EXPECT_EQ(r["FIZMODAZON"].toInt(), 1);
    EXPECT_EQ(r["EGYEBMEGNEV"].toString(), "Főkassza kivét");
    EXPECT_EQ(r["MEGJEGY"].toString(), "Készpénz Kivét");
    EXPECT_EQ(r["EGYSEGAZON"].toInt(), 1);
    // No member was passed, so the link must stay null; a 0 would read as a key. DATUM was not
    // passed either, yet it must be filled, since the till reports pick ledger entries by it.
    EXPECT_TRUE(r["TAGOKAZON"].isNull());
    EXPECT_FALSE(r["DATUM"].isNull());
}

TEST_F(ProcsLedgerTest, DepositFeeIsLinkedToItsProductMovement) {
    // The movement must exist before the fee, because its key is what the fee stores in
    // KTORZSAZON. A negative quantity is goods going out, here two pieces.
    const int movement = insert("KTORZS", {{"AZON", 4242}, {"MENNYISEG", -2}, {"KAJAAR", 300}});
    const int key = call("PROC_TTORZS_BESZURAS_BETET", {{"ALKAZON", 1},
                                                        {"BEKIFIZMODAZON", 1},
                                                        {"EGYEBMEGNEV", "Betétdíj"},
                                                        {"EGYSEGAZON", 1},
                                                        {"FIZMODAZON", 1},
                                                        {"KTORZSAZON", movement},
                                                        {"OSSZEG", 100}})["AZONOSITO"]
                        .toInt();
    const Row r = row("select * from TTORZS where AZON = :A", {{"A", key}});
    EXPECT_EQ(r["KTORZSAZON"].toInt(), movement);
    EXPECT_EQ(money(r["OSSZEG"]), "100");
    EXPECT_EQ(r["EGYEBMEGNEV"].toString(), "Betétdíj");
    EXPECT_EQ(r["BEKIFIZMODAZON"].toInt(), 1);
}

// Two entries with the same kind of split line are made and one is deleted. Entry b is the
// control: a delete with too wide a condition would empty its counts too.
TEST_F(ProcsLedgerTest, DeletedEntryTakesItsSplitLinesAndNoOtherRow) {
    const int a =
        call("PROC_TTORZS_BESZURAS", {{"OSSZEG", 1000}, {"BEKIFIZMODAZON", 1}, {"ALKAZON", 1}})["AZONOSITO"].toInt();
    const int b =
        call("PROC_TTORZS_BESZURAS", {{"OSSZEG", 2000}, {"BEKIFIZMODAZON", 1}, {"ALKAZON", 1}})["AZONOSITO"].toInt();
    // One split line goes to each entry, so after the delete the expected counts are exactly 0 for
    // a and 1 for b.
    for (int entry : {a, b})
        call("PROC_EFTORZS_BESZURAS", {{"TTORZSAZON", entry}, {"FIZMODAZON", 1}, {"OSSZEG", 500}, {"ALKAZON", 1}});
    // MELYIK carries the key of the row to delete here; in the list and report procedures the same
    // parameter selects a variant.
    call("PROC_TTORZS_TORLES", {{"MELYIK", a}});
    EXPECT_EQ(count("TTORZS", "AZON = :A", {{"A", a}}), 0);
    EXPECT_EQ(count("EFTORZS", "TTORZSAZON = :A", {{"A", a}}), 0);
    EXPECT_EQ(count("TTORZS", "AZON = :A", {{"A", b}}), 1);
    EXPECT_EQ(count("EFTORZS", "TTORZSAZON = :A", {{"A", b}}), 1);
}

TEST_F(ProcsLedgerTest, SplitLineIsReadByTheReceiptsSplitList) {
    insert("RENDJEGY", {{"AZON", 55}});  // a split line pays a receipt that is there
    call("PROC_EFTORZS_BESZURAS", {{"RENDJEGYAZON", 55},
                                   {"FIZMODAZON", 14},
                                   {"OSSZEG", 1500},
                                   {"NAPIJEGYES", "F"},
                                   {"VASMODAZON", 0},
                                   {"ALKAZON", 1}});
    // The join drops a split line whose payment mode has no FIZMOD row, so this also needs mode 14
    // to be present in the base data.
    const Rows lines = rows(
        "select * from EFTORZS EFT, Fizmod F where EFT.Rendjegyazon=:azon and EFT.Fizmodazon=F.Azon", {{"azon", 55}});
    // The checks below index lines[0], so the test has to stop here when the list is empty.
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(money(lines[0]["OSSZEG"]), "1500");
    EXPECT_EQ(lines[0]["VASMODAZON"].toInt(), 0);
    EXPECT_EQ(lines[0]["AKTIV"].toString(), "T");
}

// Order 70 gets two deposits and their return, order 71 one deposit. Variant 0 must list the two
// deposits of order 70, variant 1 its three entries, and the 900 of order 71 belongs in neither.
TEST_F(ProcsLedgerTest, DepositsOfAnOrder) {
    auto entry = [&](int kind, int amount, int order) {
        call(
            "PROC_TTORZS_BESZURAS",
            {{"OSSZEG", amount}, {"FIZMODAZON", 1}, {"BEKIFIZMODAZON", kind}, {"RENDJEGYAZON", order}, {"ALKAZON", 1}});
    };
    // Kind 8 is a deposit paid in and kind 9 its return with a negative amount: 2000 + 500 - 2500
    // leaves nothing on order 70.
    entry(8, 2000, 70);
    entry(8, 500, 70);
    entry(9, -2500, 70);
    entry(8, 900, 71);
    const Rows paid = select("PROC_TTORZS_LEKERDEZ", {{"MELYIK", 0}, {"RENDJEGYAZON", 70}});
    ASSERT_EQ(paid.size(), 2);
    // The first row is the 2000 entered first, so the list's order is checked along with its
    // content.
    EXPECT_EQ(money(paid[0]["OSSZEG"]), "2000");
    // Both sides are trimmed so that padding of a fixed-width name column does not decide the
    // comparison.
    EXPECT_EQ(paid[0]["ROVIDMEGNEV"].toString().trimmed(),
              value("select ROVIDMEGNEV from FIZMOD where AZON = 1").toString().trimmed());
    EXPECT_EQ(paid[0]["DATUM"].toDate(), today());
    EXPECT_EQ(select("PROC_TTORZS_LEKERDEZ", {{"MELYIK", 1}, {"RENDJEGYAZON", 70}}).size(), 3);
}

// Business units

class ProcsUnitTest : public ProcedureTest {};

// One warehouse is chosen and two are left out. The chosen key must be kept, and the other two
// warehouses must be made and named after the unit.
TEST_F(ProcsUnitTest, UnitKeepsTheChosenWarehousesAndGetsTheMissingOnes) {
    const int shop = insert("RAKTAR", {{"MEGNEV", "Büfé raktár"}, {"AKTIV", "T"}});
    const int unit = call("PROC_EGYSEG_BESZURAS", {{"MEGNEV", "Uszoda büfé"},
                                                   {"ROVIDMEGNEV", "UB"},
                                                   {"UZLETI", "T"},
                                                   {"IBINIAZON", 1},
                                                   {"RAKTARAZON", shop},
                                                   {"ALKAZON", 1}})["AZONOSITO"]
                         .toInt();
    const Row r = row("select * from EGYSEG where AZON = :A", {{"A", unit}});
    EXPECT_EQ(r["AKTIV"].toString(), "T");
    EXPECT_EQ(r["UZLETI"].toString(), "T");
    EXPECT_EQ(r["RAKTARAZON"].toInt(), shop);
    // The unit stores keys, so the name is looked up through RAKTAR. A null or dangling
    // RAKTARAZON2 gives no name and fails the comparison as well.
    EXPECT_EQ(value("select MEGNEV from RAKTAR where AZON = :A", {{"A", r["RAKTARAZON2"]}}).toString(),
              "Uszoda büfé vevői raktár");
    EXPECT_EQ(value("select MEGNEV from RAKTAR where AZON = :A", {{"A", r["RAKTARAZON3"]}}).toString(),
              "Uszoda büfé visszáru raktár");
    EXPECT_EQ(call("PROC_EGYSEG_LEKERDEZ", {{"EGYSEGAZON", unit}})["EGYSEGMEGNEV"].toString(), "Uszoda büfé");
    // The unit list shows it with its first warehouse.
    EXPECT_EQ(count("EGYSEG E, RAKTAR R", "E.Raktarazon=R.Azon and E.Aktiv='T' and E.AZON = :A", {{"A", unit}}), 1);
}

// The order of steps matters: the refused deletes run first, then the unused unit goes, and the
// membership checks after that rely on a single membership being left.
TEST_F(ProcsUnitTest, UsedUnitStaysAndAnUnusedOneGoesWithItsMemberships) {
    const int unused = call("PROC_EGYSEG_BESZURAS", {{"MEGNEV", "Próba"}, {"ALKAZON", 1}})["AZONOSITO"].toInt();
    const int used = call("PROC_EGYSEG_BESZURAS", {{"MEGNEV", "Fitness"}, {"ALKAZON", 1}})["AZONOSITO"].toInt();
    // A single ledger entry is enough to put the unit in use; the refusal below depends on it.
    call("PROC_TTORZS_BESZURAS", {{"OSSZEG", 100}, {"BEKIFIZMODAZON", 1}, {"EGYSEGAZON", used}, {"ALKAZON", 1}});
    const int group =
        call("PROC_EGYSEGCSOP_BESZURAS", {{"MEGNEV", "Budapest"}, {"ROVIDMEGNEV", "BP"}, {"ALKAZON", 1}})["AZONOSITO"]
            .toInt();
    // The used unit is added twice on purpose: three calls must leave two memberships, so the
    // repeated call has to pass without an error and without a second row.
    for (int u : {unused, used, used})
        call("PROC_EGYSEGCSOPTAGSAG_BESZURAS", {{"ALKAZON", 1}, {"EGYSEGAZON", u}, {"EGYSEGCSOPAZON", group}});
    EXPECT_EQ(count("EGYSEGCSOPTAGSAG", "EGYSEGCSOPAZON = :G", {{"G", group}}), 2) << "a unit is in a group once";

    // The message must contain this code, so a refusal for some other reason, such as a plain
    // constraint error, does not pass.
    const db::DbError e = callRefused("PROC_EGYSEG_TORLES", {{"MELYIK", used}});
    EXPECT_TRUE(e.message().contains("E_EGYSEG_HASZNALATBAN")) << e.message().toStdString();
    // Unit 1 was not made by this test; it comes with the base data and must be refused too. The
    // kind of refusal is not checked here.
    callRefused("PROC_EGYSEG_TORLES", {{"MELYIK", 1}});
    call("PROC_EGYSEG_TORLES", {{"MELYIK", unused}});
    EXPECT_EQ(count("EGYSEG", "AZON = :A", {{"A", unused}}), 0);
    EXPECT_EQ(count("EGYSEGCSOPTAGSAG", "EGYSEGAZON = :A", {{"A", unused}}), 0);

    // The unused unit's membership is gone by now, so deleting this one must empty the table, and
    // the count below can do without a condition.
    const int membership = value("select AZON from EGYSEGCSOPTAGSAG where EGYSEGAZON = :A", {{"A", used}}).toInt();
    call("PROC_EGYSEGCSOPTAGSAG_TORLES", {{"MELYIK", membership}});
    EXPECT_EQ(count("EGYSEGCSOPTAGSAG"), 0);
    // The unit is put back so that the group has a membership when it is deleted; otherwise the
    // last count would be 0 whatever the delete did.
    call("PROC_EGYSEGCSOPTAGSAG_BESZURAS", {{"ALKAZON", 1}, {"EGYSEGAZON", used}, {"EGYSEGCSOPAZON", group}});
    call("PROC_EGYSEGCSOP_TORLES", {{"MELYIK", group}});
    EXPECT_EQ(count("EGYSEGCSOP", "AZON = :G", {{"G", group}}), 0);
    EXPECT_EQ(count("EGYSEGCSOPTAGSAG"), 0);
}

// The book holds one row for each calendar day and active unit, with the VAT keys copied from the
// desk. Variant 2 makes the book, variant 3 puts the desk's present keys on its rows from a date
// on.
TEST_F(ProcsUnitTest, RevenueBookOfAYearIsMadeOnceAndTakesNewVatRatesFromADate) {
    const int year = insert("EVEK", {{"MEGNEV", "2026"}});
    // The year gets four calendar days, all in month 3, so the expected sizes stay small: 4 rows
    // for a unit, and 2 of them from the third day on.
    for (int day = 1; day <= 4; ++day)
        insert("EVESNAPTAR", {{"EVEKAZON", year}, {"HONAPOKAZON", 3}, {"HANYADIKA", day}, {"NAPTIPUSAZON", 1}});
    const int desk = insert("IBINI", {{"AZON", 88}, {"KASSZA1AFAKULCS", 3}, {"FORGALOM1AFAKULCS", 3}});
    // The active units are counted instead of assumed, because the base data brings units of its
    // own and the book has rows for them too.
    const int units = value("select count(*) from EGYSEG where AKTIV = 'T'").toInt();
    const Row make{{"MELYIK", 2}, {"EVEKAZON", year}, {"IBINIAZON", desk}, {"ALKAZON", 1}};
    call("PROC_EGYSEGBEVETEL_BESZURAS", make);
    // The same call again must change nothing: a book made twice would have 8 rows for a unit
    // instead of 4.
    call("PROC_EGYSEGBEVETEL_BESZURAS", make);
    EXPECT_EQ(count("EGYSEGBEVETEL", "EVEKAZON = :Y", {{"Y", year}}), 4 * units);
    EXPECT_EQ(count("EGYSEGBEVETEL", "EVEKAZON = :Y and KASSZA1AFAKULCS = 3", {{"Y", year}}), 4 * units);

    // Changing the desk alone leaves the book as it is; the call below carries the new key over to
    // it.
    exec("update IBINI set KASSZA1AFAKULCS = 6 where AZON = :A", {{"A", desk}});
    call("PROC_EGYSEGBEVETEL_BESZURAS",
         {{"MELYIK", 3}, {"EVEKAZON", year}, {"IBINIAZON", desk}, {"DATUMTOL", QDate(2026, 3, 3)}, {"ALKAZON", 1}});
    // From 3 March on, days 3 and 4 take key 6. Days 1 and 2 must keep key 3, which the next check
    // proves; together the two counts account for the 4 rows of each unit.
    EXPECT_EQ(count("EGYSEGBEVETEL", "EVEKAZON = :Y and KASSZA1AFAKULCS = 6", {{"Y", year}}), 2 * units);
    EXPECT_EQ(count("EGYSEGBEVETEL", "EVEKAZON = :Y and HANYADIKA < 3 and KASSZA1AFAKULCS = 3", {{"Y", year}}),
              2 * units);
}

TEST_F(ProcsUnitTest, CustomerAndArticleAreActive) {
    EXPECT_EQ(
        call("PROC_VEVO_BESZURAS", {{"NEV", "Minta Bt."}, {"CIM", "Szeged"}, {"ALKAZON", 1}})["BESZURVA"].toString(),
        "T");
    EXPECT_EQ(count("VEVO", "Aktiv='T' and NEV = 'Minta Bt.'"), 1);
    const int article = call("PROC_SZAMLACIKK_BESZURAS", {{"MEGNEV", "Bérlet"},
                                                          {"VTSZ", "93.11"},
                                                          {"AFAKULCSAZON", 6},
                                                          {"MERTEKEAZON", 9},
                                                          {"ALKAZON", 1}})["AZONOSITO"]
                            .toInt();
    EXPECT_EQ(count("SZAMLACIKK", "AKTIV = 'T' and AZON = :A", {{"A", article}}), 1);
    const int line =
        call("PROC_SZAMLARA_BESZURAS",
             {{"SZAMLACIKKAZON", article}, {"BRUTTOAR", 100}, {"MENNYISEG", 2}, {"ALKAZON", 1}})["AZONOSITO"]
            .toInt();
    // This join finds the line only if its article exists and the article's unit of measure, 9,
    // has a MERTEKE row. It also filters by operator 1, who entered the line.
    EXPECT_EQ(count("SZAMLARA SZR, SZAMLACIKK SZC, MERTEKE M",
                    "SZR.Szamlacikkazon=SZC.Azon and SZC.Mertekeazon=M.Azon and SZR.Alkazon=1"),
              1);
    call("PROC_SZAMLARA_TORLES", {{"MELYIK", line}});
    // The whole table is counted, so the test relies on no other invoice line being there at the
    // start.
    EXPECT_EQ(count("SZAMLARA"), 0);
}

}  // namespace
