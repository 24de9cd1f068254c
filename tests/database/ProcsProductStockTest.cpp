// Stock procedures called as the front desk calls them: the quantities of the
// stock rows before and after each kind of movement, read back with plain selects.
#include "database/StoredProc.h"
#include "tests/database/ProcsProductValues.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <functional>

using productvalues::amount;
using productvalues::fixed;
using testsupport::ProcedureHarness;
using testsupport::Row;
using testsupport::Rows;

namespace {

// Two warehouses (1 the main one, 2 the counter) with three products; the third is
// a production accessory.
class StockFixture : public ProcedureTest {
public:
    // Warehouse 2 is inserted with a fixed key because the tests name warehouses by number.
    // Warehouse 1 is used without being inserted here, so it must exist once the base setup has
    // run.
    void SetUp() override {
        ProcedureTest::SetUp();
        insert("RAKTAR", {{"AZON", 2}, {"MEGNEV", "Pult"}, {"AKTIV", "T"}});
        cola = product("Kóla", "F");
        water = product("Ásványvíz", "F");
        cup = product("Pohár", "T");
    }
    // MENNYISEG2 of a product is the number of pieces in a box: the BoxOpening case opens 2 boxes
    // and expects 2 * 6 = 12 opened pieces. The accessory flag goes to KELLEK, which zeroing looks
    // at.
    int product(const char* name, const char* accessory) {
        return insert("KAJA", {{"MEGNEV", name},
                               {"KELLEK", accessory},
                               {"AKTIV", "T"},
                               {"KAJACSOPAZON", 1},
                               {"MERTEKEAZON", 1},
                               {"AFAKULCSAZON", 1},
                               {"MENNYISEG2", amount("6")}});
    }
    // Inserts a stock row with nothing pending (BESZERMENNY) and nothing opened (MENNYISEG2) and
    // returns its key. Tests that need a pending line call pending() on that key afterwards.
    int stock(int warehouse, int kaja, const char* quantity, const char* price) {
        return insert("RAKTARKESZLET", {{"RAKTARAZON", warehouse},
                                        {"KAJAAZON", kaja},
                                        {"MENNYISEG", amount(quantity)},
                                        {"AR", amount(price)},
                                        {"BESZERAR", amount("100")},
                                        {"BESZERMENNY", amount("0")},
                                        {"MENNYISEG2", amount("0")},
                                        {"AKTIV", "T"}});
    }
    // Reads the row back from the table, not from a procedure's result, so the tests see what was
    // stored. The value comes as text with two decimals, which is why the expectations are strings
    // such as "7.00".
    QString quantityOf(int stockRow) {
        return fixed(value("select MENNYISEG from RAKTARKESZLET where AZON = :A", {{"A", stockRow}}));
    }
    QString openedOf(int stockRow) {
        return fixed(value("select MENNYISEG2 from RAKTARKESZLET where AZON = :A", {{"A", stockRow}}));
    }
    QString priceOf(int stockRow) {
        return fixed(value("select AR from RAKTARKESZLET where AZON = :A", {{"A", stockRow}}));
    }
    // The nine values the stock windows pass, as they stand in their current rows.
    Row wholeWarehouse(int mode, int warehouse, int warehouse2) {
        // Mode 2 zeroes the first warehouse and mode 3 copies its prices to the second. The row
        // keys, the price 350 and the quantity 4 are passed in both modes but must not reach the
        // stock rows, so the tests use other numbers where it matters.
        return {{"MELYIK", mode},          {"RAKTARKESZLETAZON", 1},    {"RAKTARKESZLETAZON2", 2},
                {"RAKTARAZON", warehouse}, {"RAKTARAZON2", warehouse2}, {"EGYSEGAZON", 1},
                {"AR", amount("350")},     {"BESZERAR", amount("100")}, {"MENNYISEG", amount("4")}};
    }
    // The single product sale's inputs (a sale is a negative quantity).
    Row sale(int kaja, int warehouse, const char* quantity, const char* price = "350") {
        // Builds the inputs without calling the procedure, so a test can add or replace fields
        // first, such as the payment mode or the cabinet. A positive quantity makes it a return.
        return {{"SZEKRENYAZON", 1},       {"KAJAAZON", kaja},        {"MENNYISEG", amount(quantity)},
                {"SZAMLAVAN", "F"},        {"RAKTARAZON", warehouse}, {"FIZMODAZON", 1},
                {"KAJAAR", amount(price)}, {"MEGJEGY", ""},           {"VASMODAZON", 1},
                {"KAMATAZON", 1},          {"EGYSEGAZON", 1},         {"ALKAZON", 1}};
    }
    // The receipt window's posting of warehouse `warehouse` as voucher kind `kind`.
    Row posting(int warehouse, int kind, int operatorKey = 1) {
        // Kinds 1 and 4, receipt and surplus, add the pending quantities to the stock; kinds 2 and
        // 3, issue and shortage, take them off and carry KIADASIJEGY "T". OSSZESEN is a fixed 840
        // whatever the pending lines add up to.
        return {{"BEVJEGYSZAM", "SZ-1"},
                {"BESZALLITOAZON", 1},
                {"RAKTARAZON", warehouse},
                {"FIZMODAZON", 1},
                {"MEGJEGY", "heti áru"},
                {"KIADASIJEGY", kind == 2 || kind == 3 ? "T" : "F"},
                {"SZAMLAKELTEDATUM", today()},
                {"SZAMLATELJDATUM", today()},
                {"SZAMLAFIZHATIDODATUM", today()},
                {"EGYSEGAZON", 1},
                {"ELSZAMOLMODAZON", 2},
                {"JEGYEKAZON", kind},
                {"OSSZESEN", amount("840")},
                {"ALKAZON", operatorKey}};
    }
    // A pending goods-receipt line as the receipt-line dialog leaves it on the stock row.
    void pending(int stockRow, const char* quantity, const char* price, int operatorKey = 1) {
        // A pending line is no row of its own: it is the quantity, price and operator written on
        // the stock row. Each stock row can therefore hold one pending line, and a second call on
        // the same row overwrites the first.
        exec("update RAKTARKESZLET set BESZERMENNY = :M, BESZERAR = :P, BESZERALKAZON = :A where AZON = :R",
             {{"M", amount(quantity)}, {"P", amount(price)}, {"A", operatorKey}, {"R", stockRow}});
    }
    int cola_() const { return cola; }
    int water_() const { return water; }
    int cola = 0, water = 0, cup = 0;
};

// ---------------------------------------------------------------------------
// Whole warehouses: zeroing and price sync.

class WholeWarehouseTest : public StockFixture {};

// Four rows mark the borders of the rule: a negative quantity is zeroed too, while an accessory in
// the same warehouse and the same product in another warehouse keep theirs.
TEST_F(WholeWarehouseTest, ZeroingClearsOneWarehouseButItsAccessories) {
    const int colaMain = stock(1, cola, "12", "350");
    const int waterMain = stock(1, water, "-3", "250");
    const int cupMain = stock(1, cup, "40", "0");
    const int colaCounter = stock(2, cola, "5", "400");
    // This row is inactive and has no quantity set. It must still read "0.00" afterwards, so
    // zeroing may not skip inactive rows.
    const int emptyRow =
        insert("RAKTARKESZLET", {{"RAKTARAZON", 1}, {"KAJAAZON", product("Szörp", "F")}, {"AKTIV", "F"}});

    call("PROC_RAKTARKESZLET_MODOSIT", wholeWarehouse(2, 1, 2));

    EXPECT_EQ(quantityOf(colaMain), "0.00");
    EXPECT_EQ(quantityOf(waterMain), "0.00");
    EXPECT_EQ(quantityOf(emptyRow), "0.00");
    EXPECT_EQ(quantityOf(cupMain), "40.00");
    EXPECT_EQ(quantityOf(colaCounter), "5.00");
    // Prices stay, and the exit's question finds nothing left to zero.
    EXPECT_EQ(priceOf(colaMain), "350.00");
    // The query leaves accessories out through Kellek='F'. Without that condition the 40 cups
    // would still be counted and the answer could not be 0.
    EXPECT_EQ(value("select count(*) from RAKTARKESZLET RK, KAJA K where RK.Kajaazon=K.Azon "
                    "and RK.Raktarazon=:Raktarazon and K.Kellek='F' and RK.Mennyiseg<>0",
                    {{"Raktarazon", 1}})
                  .toInt(),
              0);
}

TEST_F(WholeWarehouseTest, PriceSyncCopiesTheFirstWarehousesPricesToTheSecond) {
    const int colaMain = stock(1, cola, "12", "350");
    stock(1, cup, "40", "20");
    const int colaCounter = stock(2, cola, "5", "400");
    const int waterCounter = stock(2, water, "7", "260");
    const int cupCounter = stock(2, cup, "3", "25");

    call("PROC_RAKTARKESZLET_MODOSIT", wholeWarehouse(3, 1, 2));

    EXPECT_EQ(priceOf(colaCounter), "350.00");
    // Accessories are included in the price sync, unlike in zeroing. The 20 comes from the cup's
    // row in warehouse 1; the 350 passed as AR would show up here if the procedure used it.
    EXPECT_EQ(priceOf(cupCounter), "20.00");
    // The main warehouse has no water: its price on the counter stays.
    EXPECT_EQ(priceOf(waterCounter), "260.00");
    EXPECT_EQ(priceOf(colaMain), "350.00");
    // Quantities are not touched.
    EXPECT_EQ(quantityOf(colaCounter), "5.00");
}

// Mode 1 gets a quantity of 4 and the key of a stock row, yet the 12 must stay. Mode 3 with the
// same warehouse on both sides has nothing to copy.
TEST_F(WholeWarehouseTest, UnknownModeAndSyncOntoItselfChangeNothing) {
    const int colaMain = stock(1, cola, "12", "350");
    call("PROC_RAKTARKESZLET_MODOSIT", wholeWarehouse(1, 1, 2));
    call("PROC_RAKTARKESZLET_MODOSIT", wholeWarehouse(3, 1, 1));
    EXPECT_EQ(quantityOf(colaMain), "12.00");
    EXPECT_EQ(priceOf(colaMain), "350.00");
}

// ---------------------------------------------------------------------------
// What the ledger rows carry for the lists that read them.

class LedgerTest : public StockFixture {
public:
    // Both cola rows exist before each test, 10 in warehouse 1 and 5 in warehouse 2. The member
    // starts with no debt and a limit of 100000, well above the credit sales made below.
    void SetUp() override {
        StockFixture::SetUp();
        main = stock(1, cola, "10", "350");
        counter = stock(2, cola, "5", "400");
        member = insert(
            "TAGOK",
            {{"NEV", "Kiss Anna"}, {"EAN", "1000001"}, {"AKTIV", "T"}, {"HITELOSSZEG", 0}, {"HITELKERET", 100000}});
    }
    // The front desk's list of the day's products for business unit 1.
    Rows dayList() {
        // All the tables are joined with plain equality, so a ledger row with an empty operator,
        // payment mode, unit or cabinet key drops out of the list. The size checks on this list
        // thus also prove that the procedure filled those keys.
        return rows(
            "select KT.AZON, KT.MENNYISEG, KT.HITELRENDEZVE, KT.BEVJEGYAZON from KAJA K, KTORZS KT, ALK A, "
            "FIZMOD F, VASMOD V, MERTEKE M, SZEKRENY SZ where KT.Egysegazon=:azon and KT.kajaazon=K.azon "
            "and KT.alkazon=A.azon and KT.Fizmodazon=F.azon and KT.Vasmodazon=V.azon "
            "and KT.Mertekeazon=M.azon and KT.Szekrenyazon=SZ.azon order by K.Megnev",
            {{"azon", 1}});
    }
    int main = 0, counter = 0, member = 0;
};

// The line's key comes back as AZONOSITO and must be the one the list shows. HITELRENDEZVE "F"
// marks the line as not settled; the settled credit sale further down turns "T" and can no longer
// be deleted.
TEST_F(LedgerTest, SaleLineIsListedAsDeletableAndRecordsItsWarehouse) {
    const int line = call("PROC_KTORZS_ELADAS", sale(cola, 2, "-2"))["AZONOSITO"].toInt();
    const Rows list = dayList();
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0]["AZON"].toInt(), line);
    EXPECT_EQ(list[0]["HITELRENDEZVE"].toString(), "F");
    EXPECT_EQ(value("select RAKTARAZON from KTORZS where AZON = :A", {{"A", line}}).toInt(), 2);
    // A sale is no stock move.
    EXPECT_EQ(count("VIEW_RAKTARMOZGAS"), 0);
}

// Sets fields that sale() leaves out or gives another value, then follows them through the sale
// into the archive table. The interest key is changed to 2 because sale() passes 1, so a value
// lost on the way would be noticed.
TEST_F(LedgerTest, SaleKeepsWhatTheCallerPassesIntoTheArchive) {
    Row in = sale(cola, 1, "-1");
    in["TAGOKAZON"] = member;
    in["KAMATAZON"] = 2;
    in["BTORZSAZON"] = 77;
    in["SZAMLAVAN"] = "T";
    in["SZAMLAAZON"] = 12;
    in["SZAVDATUM"] = QDate(2027, 3, 1);
    const int line = call("PROC_KTORZS_ELADAS", in)["AZONOSITO"].toInt();
    // Dates the line one day back so that it belongs to a past day when the archiving call runs.
    // That call moves the line: it keeps its key in KTOROL and is gone from KTORZS.
    exec("update KTORZS set DATUM = DATUM - 1 where AZON = :A", {{"A", line}});
    call("PROC_KTOROL_BESZURAS_MIND");
    const Row r =
        row("select TAGOKAZON, KAMATAZON, BTORZSAZON, SZAMLAVAN, SZAMLAAZON, SZAVDATUM, HITELRENDEZVE, "
            "RAKTARAZON from KTOROL where AZON = :A",
            {{"A", line}});
    EXPECT_EQ(r["TAGOKAZON"].toInt(), member);
    EXPECT_EQ(r["KAMATAZON"].toInt(), 2);
    EXPECT_EQ(r["BTORZSAZON"].toInt(), 77);
    EXPECT_EQ(r["SZAMLAVAN"].toString(), "T");
    EXPECT_EQ(r["SZAMLAAZON"].toInt(), 12);
    EXPECT_EQ(r["SZAVDATUM"].toDate(), QDate(2027, 3, 1));
    EXPECT_EQ(r["HITELRENDEZVE"].toString(), "F");
    EXPECT_EQ(r["RAKTARAZON"].toInt(), 1);
    EXPECT_EQ(count("KTORZS", "AZON = :A", {{"A", line}}), 0);
}

// There is no stock row for water in warehouse 2. The sale must not fail or lose the quantity, so
// it opens a row that starts below zero, and the count makes sure that it is a single one.
TEST_F(LedgerTest, SaleOfAProductTheWarehouseNeverHeldOpensItsRow) {
    call("PROC_KTORZS_ELADAS", sale(water, 2, "-1"));
    EXPECT_EQ(
        fixed(value("select MENNYISEG from RAKTARKESZLET where RAKTARAZON = 2 and KAJAAZON = :K", {{"K", water}})),
        "-1.00");
    EXPECT_EQ(count("RAKTARKESZLET", "RAKTARAZON = 2 and KAJAAZON = :K", {{"K", water}}), 1);
}

// Follows a credit sale through its whole life: ledger line, open item in HTORZS, debt of the
// member, settling, and then the refusal to delete.
TEST_F(LedgerTest, CreditSaleIsAnOpenItemUntilSettledAndThenCannotBeDeleted) {
    Row in = sale(cola, 1, "-3", "1100");
    in["FIZMODAZON"] = 4;
    in["HITELTAGAZON"] = member;
    in["TAGOKAZON"] = member;
    const int line = call("PROC_KTORZS_ELADAS", in)["AZONOSITO"].toInt();
    const Row item =
        row("select MEGNEV, MENNYISEG, OSSZEG, HITELRENDEZVE from HTORZS where KTORZSAZON = :K", {{"K", line}});
    EXPECT_EQ(item["MEGNEV"].toString(), "Kóla");
    // The open item holds the quantity as a positive number although the sale was passed as -3.
    // OSSZEG is the price of one piece, so the member owes 3 * 1100 = 3300.
    EXPECT_EQ(fixed(item["MENNYISEG"]), "3.00");
    EXPECT_EQ(fixed(item["OSSZEG"]), "1100.00");
    EXPECT_EQ(item["HITELRENDEZVE"].toString(), "F");
    EXPECT_EQ(fixed(value("select HITELOSSZEG from TAGOK where AZON = :A", {{"A", member}})), "3300.00");

    // Settling the member's credit settles the line too.
    exec("update HTORZS set HITELRENDEZESALATT = 'T' where KTORZSAZON = :K", {{"K", line}});
    call("PROC_HTORZS_RENDEZES", {{"ALKAZON", 1}, {"TAGOKAZON", member}, {"EGYSEGAZON", 1}, {"FIZMODAZON", 1}});
    EXPECT_EQ(value("select HITELRENDEZVE from KTORZS where AZON = :K", {{"K", line}}).toString(), "T");
    const db::DbError e = callRefused("PROC_KTORZS_TORLES", {{"MELYIK", line}});
    EXPECT_TRUE(e.message().contains("E_KTORZS_RENDEZETT")) << e.message().toStdString();
    // The refused deletion must not put the goods back: 10 less the 3 sold stays 7.
    EXPECT_EQ(quantityOf(main), "7.00");
}

// The counterpart of the settled case. While the item is open, deletion undoes all of the sale:
// the open item, the debt of 2 * 500, the ledger line and the 2 pieces taken from the stock.
TEST_F(LedgerTest, DeletingAnOpenCreditSaleTakesItsCreditBack) {
    Row in = sale(cola, 1, "-2", "500");
    in["FIZMODAZON"] = 4;
    in["HITELTAGAZON"] = member;
    const int line = call("PROC_KTORZS_ELADAS", in)["AZONOSITO"].toInt();
    call("PROC_KTORZS_TORLES", {{"MELYIK", line}});
    EXPECT_EQ(count("HTORZS", "KTORZSAZON = :K", {{"K", line}}), 0);
    EXPECT_EQ(fixed(value("select HITELOSSZEG from TAGOK where AZON = :A", {{"A", member}})), "0.00");
    EXPECT_EQ(count("KTORZS", "AZON = :K", {{"K", line}}), 0);
    EXPECT_EQ(quantityOf(main), "10.00");
}

// Posts two pending lines as one voucher and follows them until the voucher is deleted. The water
// row is created with a stock of 0 inside the call that makes its line pending.
TEST_F(LedgerTest, VoucherLinesAreListedAndGoOnlyWithTheirVoucher) {
    pending(main, "4", "210.5");
    pending(stock(1, water, "0", "250"), "2", "120");
    const Row out = call("PROC_KTORZS_BEVETELEZES", posting(1, 1));
    const int voucher = out["AZONOSITO"].toInt();
    EXPECT_EQ(out["BESZURVA"].toString(), "T");
    // The result gives the sum of the lines, 4 * 210.5 + 2 * 120 = 1082, while the voucher itself
    // stores the total that was passed in.
    EXPECT_EQ(fixed(out["OSSZAR"]), "1082.00");
    const Row head =
        row("select JEGYEKAZON, KIADASIJEGY, OSSZEG, AKTIV, RAKTARAZON from BEVJEGY where AZON = :A", {{"A", voucher}});
    EXPECT_EQ(head["JEGYEKAZON"].toInt(), 1);
    EXPECT_EQ(head["KIADASIJEGY"].toString(), "F");
    EXPECT_EQ(fixed(head["OSSZEG"]), "840.00");  // the total the operator posted
    EXPECT_EQ(head["AKTIV"].toString(), "T");
    // The voucher's items as its window reads them, and no pending line left.
    EXPECT_EQ(rows("select K.megnev, KT.mennyiseg, M.megnev as MERTEKE, KT.kajaar as BESZERAR from KTORZS KT, "
                   "KAJA K, MERTEKE M where KT.kajaazon=K.azon and KT.mertekeazon=M.azon and KT.bevjegyazon=:azon",
                   {{"azon", voucher}})
                  .size(),
              2);
    // Posting has to clear the pending quantities, otherwise the next posting of this warehouse
    // would book the same goods again.
    EXPECT_EQ(count("RAKTARKESZLET", "RAKTARAZON = 1 and BESZERMENNY > 0"), 0);
    // The pending price stays for the next line.
    EXPECT_EQ(fixed(value("select BESZERAR from RAKTARKESZLET where AZON = :A", {{"A", main}})), "210.50");

    const Rows list = dayList();
    ASSERT_EQ(list.size(), 2);
    // Either line would do here, since both carry the voucher's key. Deleting one alone is refused
    // because the voucher would then no longer match its lines.
    const db::DbError e = callRefused("PROC_KTORZS_TORLES", {{"MELYIK", list[0]["AZON"]}});
    EXPECT_TRUE(e.message().contains("E_KTORZS_JEGYES")) << e.message().toStdString();

    call("PROC_KTORZS_BEVJEGYTORLES", {{"MELYIK", voucher}});
    // The voucher row is kept and made inactive, while its ledger lines are removed. The 4
    // received pieces leave the stock again, from 14 back to 10.
    EXPECT_EQ(value("select AKTIV from BEVJEGY where AZON = :A", {{"A", voucher}}).toString(), "F");
    EXPECT_EQ(count("KTORZS", "BEVJEGYAZON = :A", {{"A", voucher}}), 0);
    EXPECT_EQ(quantityOf(main), "10.00");
}

// Supplier 1 is the one posting() names. With its automatic line switched on, the voucher is made
// from the supplier's own product, quantity and price, 3 * 90 = 270, and a stock row is opened for
// water, which had none in warehouse 1.
TEST_F(LedgerTest, SuppliersAutomaticLineIsPostedWithoutPendingLines) {
    exec("update BESZALLITO set AUTOBEVETELEZKAJA = 'T', KAJAAZON = :K, MENNYISEG = 3, OSSZEG = 90 where AZON = 1",
         {{"K", water}});
    const Row out = call("PROC_KTORZS_BEVETELEZES", posting(1, 1));
    EXPECT_EQ(out["BESZURVA"].toString(), "T");
    EXPECT_EQ(fixed(out["OSSZAR"]), "270.00");
    EXPECT_EQ(
        fixed(value("select MENNYISEG from RAKTARKESZLET where RAKTARAZON = 1 and KAJAAZON = :K", {{"K", water}})),
        "3.00");
}

// An empty posting is no error: the call succeeds, reports BESZURVA "F" and returns a null key.
// Callers have to look at BESZURVA before they use AZONOSITO.
TEST_F(LedgerTest, NothingPendingPostsNoVoucher) {
    const Row out = call("PROC_KTORZS_BEVETELEZES", posting(1, 1));
    EXPECT_EQ(out["BESZURVA"].toString(), "F");
    EXPECT_TRUE(out["AZONOSITO"].isNull());
    EXPECT_EQ(count("BEVJEGY", "AZON > 1"), 0);
}

// Makes a move and then a correction, and reads both through the view. The correction works on the
// quantity the move left on the counter row, so the order of the two calls matters.
TEST_F(LedgerTest, MovesAndCorrectionsAreListedAsStockMoves) {
    call("PROC_RAKTARMOZGAS_BESZURAS", {{"MELYIK", 0},
                                        {"RAKTARKESZLETBOLAZON", main},
                                        {"RAKTARBOLAZON", 1},
                                        {"RAKTARKESZLETBEAZON", counter},
                                        {"RAKTARBAAZON", 2},
                                        {"MENNYISEG", amount("4")},
                                        {"AR", 0},
                                        {"STATUS", 0},
                                        {"ALKAZON", 1}});
    // For a correction, source and target are the same row, and MENNYISEG is the new stock, not
    // the difference. The counter row goes from 9 to 8, and its price from 400 to 420.
    call("PROC_RAKTARMOZGAS_BESZURAS", {{"MELYIK", 1},
                                        {"RAKTARKESZLETBOLAZON", counter},
                                        {"RAKTARBOLAZON", 2},
                                        {"RAKTARKESZLETBEAZON", counter},
                                        {"RAKTARBAAZON", 2},
                                        {"MENNYISEG", amount("8")},
                                        {"AR", amount("420")},
                                        {"STATUS", 1},
                                        {"ALKAZON", 1}});
    // Sorting by MENNYSEGBOL as well keeps the order fixed when both rows have the same date: the
    // move has 6 there and the correction 9.
    const Rows moves = rows("select * from View_Raktarmozgas order by DATUM, MENNYSEGBOL");
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(moves[0]["RAKTARBOL"].toString(), "Főraktár");
    EXPECT_EQ(moves[0]["RAKTARBA"].toString(), "Pult");
    // For a move both numbers are the stock afterwards: 10 - 4 = 6 at the source and 5 + 4 = 9 at
    // the target. For a correction the first is the stock before and the second the stock after.
    EXPECT_EQ(fixed(moves[0]["MENNYSEGBOL"]), "6.00");
    EXPECT_EQ(fixed(moves[0]["MENNYISEGBE"]), "9.00");
    EXPECT_EQ(fixed(moves[1]["MENNYSEGBOL"]), "9.00");
    EXPECT_EQ(fixed(moves[1]["MENNYISEGBE"]), "8.00");
    EXPECT_EQ(fixed(moves[1]["ARBOL"]), "400.00");
    EXPECT_EQ(fixed(moves[1]["ARBA"]), "420.00");
    // Moves are in no sale list.
    EXPECT_TRUE(dayList().isEmpty());
}

// A move of a negative quantity would be a hidden move in the other direction, and 9999 is no
// product. Both calls must fail without leaving a ledger row or a changed stock behind.
TEST_F(LedgerTest, RefusedMovesChangeNothing) {
    callRefused("PROC_RAKTARMOZGAS_BESZURAS", {{"MELYIK", 0},
                                               {"RAKTARKESZLETBOLAZON", main},
                                               {"RAKTARBOLAZON", 1},
                                               {"RAKTARKESZLETBEAZON", counter},
                                               {"RAKTARBAAZON", 2},
                                               {"MENNYISEG", amount("-4")},
                                               {"ALKAZON", 1}});
    callRefused("PROC_KTORZS_ELADAS", sale(9999, 1, "-1"));
    EXPECT_EQ(quantityOf(main), "10.00");
    EXPECT_EQ(quantityOf(counter), "5.00");
    EXPECT_EQ(count("KTORZS"), 0);
}

// ---------------------------------------------------------------------------
// Pending goods-receipt lines of two desks.

class PendingReceiptTest : public StockFixture {
public:
    // Three rows are needed to tell the two conditions apart: two products in one warehouse, and
    // one of those products in the other warehouse as well.
    void SetUp() override {
        StockFixture::SetUp();
        colaMain = stock(1, cola, "10", "350");
        waterMain = stock(1, water, "10", "250");
        colaCounter = stock(2, cola, "5", "400");
    }
    QString pendingOf(int stockRow) {
        return fixed(value("select BESZERMENNY from RAKTARKESZLET where AZON = :A", {{"A", stockRow}}));
    }
    int colaMain = 0, waterMain = 0, colaCounter = 0;
};

// Cola in warehouse 1 matches both the warehouse and the operator and is cleared. Water there
// belongs to operator 2, and the counter's cola to another warehouse, so each of them fails one
// condition and stays.
TEST_F(PendingReceiptTest, OpeningTheReceiptWindowClearsOnlyThisOperatorsLinesOfThisWarehouse) {
    pending(colaMain, "4", "210", 1);
    pending(waterMain, "6", "120", 2);
    pending(colaCounter, "3", "210", 1);
    call("PROC_RAKTARKESZLET_NULLAZAS", {{"RAKTARAZON", 1}, {"ALKAZON", 1}});
    EXPECT_EQ(pendingOf(colaMain), "0.00");
    EXPECT_EQ(pendingOf(waterMain), "6.00");
    EXPECT_EQ(pendingOf(colaCounter), "3.00");
    // The price stays for the next line.
    EXPECT_EQ(fixed(value("select BESZERAR from RAKTARKESZLET where AZON = :A", {{"A", colaMain}})), "210.00");
    // Called as before, without inputs, it wipes nothing.
    call("PROC_RAKTARKESZLET_NULLAZAS");
    EXPECT_EQ(pendingOf(waterMain), "6.00");
}

class TwoDesksReceivingTest : public PendingReceiptTest {
public:
    // Opens a second connection to play the other desk. Calls made through b run in that
    // connection's own transaction, so they can meet work that the first connection has not
    // committed.
    void SetUp() override {
        PendingReceiptTest::SetUp();
        deskB = connectAgain();
        b = std::make_unique<ProcedureHarness>(*deskB);
    }
    void TearDown() override {
        // The harness refers to the connection, so it goes first, and both are gone before the
        // base class cleans up. The members are declared in the order that gives the same sequence
        // if TearDown() does not run.
        b.reset();
        deskB.reset();
        PendingReceiptTest::TearDown();
    }
    // Desk A's call, not yet committed.
    Row pendingOnA(const QString& procedure, const Row& inputs) { return harness().callPending(procedure, inputs); }
    std::unique_ptr<db::Connection> deskB;
    std::unique_ptr<ProcedureHarness> b;
};

// Clearing goes by operator, but posting goes by warehouse. Operator 2 opening the window must
// leave the cola line alone, and operator 1 then posts the water line of operator 2 along with it.
TEST_F(TwoDesksReceivingTest, SecondDeskOpeningTheWindowKeepsTheFirstDesksLines) {
    pending(colaMain, "4", "210", 1);
    b->call("PROC_RAKTARKESZLET_NULLAZAS", {{"RAKTARAZON", 1}, {"ALKAZON", 2}});
    b->exec("update RAKTARKESZLET set BESZERMENNY = 6, BESZERAR = 120, BESZERALKAZON = 2 where AZON = :A",
            {{"A", waterMain}});
    // Desk A posts: the warehouse's pending lines are shared, so both go on its voucher once.
    const int voucher = call("PROC_KTORZS_BEVETELEZES", posting(1, 1, 1))["AZONOSITO"].toInt();
    EXPECT_EQ(count("KTORZS", "BEVJEGYAZON = :V", {{"V", voucher}}), 2);
    EXPECT_EQ(quantityOf(colaMain), "14.00");
    EXPECT_EQ(quantityOf(waterMain), "16.00");
    // Desk B finds nothing left to post and gets "F". A second booking would raise the cola from
    // 14 to 18.
    EXPECT_EQ(b->call("PROC_KTORZS_BEVETELEZES", posting(1, 1, 2))["BESZURVA"].toString(), "F");
    EXPECT_EQ(quantityOf(colaMain), "14.00");
}

// Desk A's posting is held open so that the two overlap. Of the two attempts just one may book the
// 4 pieces, whichever way the second one ends.
TEST_F(TwoDesksReceivingTest, PostingTheSameWarehouseAtOnceLandsOnce) {
    pending(colaMain, "4", "210", 1);
    pendingOnA("PROC_KTORZS_BEVETELEZES", posting(1, 1, 1));
    // Desk B posts while A's posting is not yet committed: refused as a whole.
    b->callRefused("PROC_KTORZS_BEVETELEZES", posting(1, 1, 2));
    // Desk B ends its failed transaction before A commits. Its next attempt then finds A's result
    // and nothing pending, which is the "F" below and no longer an error.
    deskB->rollbackRetaining();
    db().commitRetaining();
    EXPECT_EQ(b->call("PROC_KTORZS_BEVETELEZES", posting(1, 1, 2))["BESZURVA"].toString(), "F");
    // Read through desk B, so the check also shows that A's committed posting is visible to the
    // other connection.
    EXPECT_EQ(fixed(b->value("select MENNYISEG from RAKTARKESZLET where AZON = :A", {{"A", colaMain}})), "14.00");
    EXPECT_EQ(b->value("select count(*) from BEVJEGY where AZON > 1").toInt(), 1);
}

// The counterpart of the previous test: overlapping postings are refused for the same warehouse,
// but different warehouses must not block each other. Desk B posts while A's voucher is still
// uncommitted.
TEST_F(TwoDesksReceivingTest, TwoWarehousesReceivedAtOnceBothLand) {
    pending(colaMain, "4", "210", 1);
    pending(colaCounter, "2", "210", 2);
    const int first = pendingOnA("PROC_KTORZS_BEVETELEZES", posting(1, 1, 1))["AZONOSITO"].toInt();
    const int second = b->call("PROC_KTORZS_BEVETELEZES", posting(2, 1, 2))["AZONOSITO"].toInt();
    db().commitRetaining();
    // Voucher keys have to differ even though desk B cannot see A's uncommitted voucher. A key
    // taken as the highest visible one plus 1 would collide here.
    EXPECT_NE(first, second);
    EXPECT_EQ(fixed(b->value("select MENNYISEG from RAKTARKESZLET where AZON = :A", {{"A", colaMain}})), "14.00");
    EXPECT_EQ(fixed(b->value("select MENNYISEG from RAKTARKESZLET where AZON = :A", {{"A", colaCounter}})), "7.00");
}

// ---------------------------------------------------------------------------
// Every kind of movement: the stock of the main and counter rows of cola, the
// opened stock of the main row and cabinet 2's stock after it.

class MovementTest;

// The action takes a reference to MovementTest, for which the forward declaration above is enough.
// The full class cannot come first, because it is itself built on this struct as its parameter
// type.
struct MovementCase : NamedCase {
    std::function<void(MovementTest&)> act;
    const char* main;
    const char* counter;
    const char* opened;
    const char* cabinet;
};

class MovementTest : public StockFixture, public ::testing::WithParamInterface<MovementCase> {
public:
    // Cabinet 2 is created empty, and each case starts from the same stock: 10 in the main row, 5
    // in the counter row, nothing opened. The expected values in the table are all relative to
    // these numbers.
    void SetUp() override {
        StockFixture::SetUp();
        insert("SZEKRENY", {{"AZON", 2}, {"MEGNEV", "Hűtő"}, {"AKTIV", "T"}});
        main = stock(1, cola, "10", "350");
        counter = stock(2, cola, "5", "400");
    }
    // The actions are lambdas outside the class, so they can use only its public members. The
    // using declarations below make the inherited helpers available to them.
    int main = 0, counter = 0;
    using StockFixture::call;
    using StockFixture::pending;
    using StockFixture::posting;
    using StockFixture::sale;
    using StockFixture::value;
};

// Checks all four places after each movement, not just the one that should change, so a quantity
// booked in the wrong place fails the case as well.
TEST_P(MovementTest, MovesTheStockItShould) {
    GetParam().act(*this);
    EXPECT_EQ(quantityOf(main), GetParam().main);
    EXPECT_EQ(quantityOf(counter), GetParam().counter);
    EXPECT_EQ(openedOf(main), GetParam().opened);
    // The sum over no rows is null, not 0, so cases that never touch the cabinet expect the text
    // "null".
    EXPECT_EQ(fixed(value("select sum(MENNYISEG) from SZEKRENYKESZLET where SZEKRENYAZON = 2")), GetParam().cabinet);
}

// A new kind of movement needs one more entry: a name, the action, and the four values in the
// order main, counter, opened, cabinet. A price or another row's stock is checked inside the
// action.
INSTANTIATE_TEST_SUITE_P(
    Kinds, MovementTest,
    ::testing::Values(
        MovementCase{{"Sale"},
                     [](MovementTest& t) { t.call("PROC_KTORZS_ELADAS", t.sale(t.cola_(), 1, "-3")); },
                     "7.00",
                     "5.00",
                     "0.00",
                     "null"},
        MovementCase{{"Return"},
                     [](MovementTest& t) { t.call("PROC_KTORZS_ELADAS", t.sale(t.cola_(), 1, "2")); },
                     "12.00",
                     "5.00",
                     "0.00",
                     "null"},
        MovementCase{{"SaleAtTheCounter"},
                     [](MovementTest& t) { t.call("PROC_KTORZS_ELADAS", t.sale(t.cola_(), 2, "-1.5")); },
                     "10.00",
                     "3.50",
                     "0.00",
                     "null"},
        MovementCase{{"SaleDeletedGoesBackToItsWarehouseRow"},
                     [](MovementTest& t) {
                         const int line = t.call("PROC_KTORZS_ELADAS", t.sale(t.cola_(), 2, "-3"))["AZONOSITO"].toInt();
                         const Row out = t.call("PROC_KTORZS_TORLES", {{"MELYIK", line}});
                         // Deletion returns the key of the stock row that got the goods back. It
                         // must be the counter row the sale was made from, not the product's row
                         // in the main warehouse.
                         EXPECT_EQ(out["RKKESZLETAZON"].toInt(), t.counter);
                     },
                     "10.00",
                     "5.00",
                     "0.00",
                     "null"},
        MovementCase{
            {"SaleFromACabinetAndItsDeletion"},
            [](MovementTest& t) {
                // Filling the cabinet takes the 4 pieces from the main row, which falls to 6. A
                // sale from the cabinet then lowers the cabinet to 3 and leaves the main row at 6.
                t.call(
                    "PROC_SZEKRENYKESZLET_BESZURAS",
                    {{"MENNYISEG", amount("4")}, {"SZEKRENYAZON", 2}, {"RAKTARKESZLETAZON", t.main}, {"ALKAZON", 1}});
                Row in = t.sale(t.cola_(), 1, "-1");
                in["SZEKRENYAZON"] = 2;
                const int line = t.call("PROC_KTORZS_ELADAS", in)["AZONOSITO"].toInt();
                // The front desk's deletion of a cabinet line: the quantity back to the
                // warehouse row, then from that row into the cabinet.
                const int rk = t.call("PROC_KTORZS_TORLES", {{"MELYIK", line}})["RKKESZLETAZON"].toInt();
                // The deletion has raised the main row to 7, and this call moves that piece into
                // the cabinet: 6 and 4, the same as before the sale. The row key comes from the
                // deletion's result.
                t.call("PROC_SZEKRENYKESZLET_BESZURAS",
                       {{"MENNYISEG", amount("1")}, {"SZEKRENYAZON", 2}, {"RAKTARKESZLETAZON", rk}, {"ALKAZON", 1}});
            },
            "6.00",
            "5.00",
            "0.00",
            "4.00"},
        MovementCase{{"CabinetBackToTheWarehouse"},
                     [](MovementTest& t) {
                         t.call("PROC_SZEKRENYKESZLET_BESZURAS", {{"MENNYISEG", amount("4")},
                                                                  {"SZEKRENYAZON", 2},
                                                                  {"RAKTARKESZLETAZON", t.main},
                                                                  {"ALKAZON", 1}});
                         // Finds the cabinet's row by the cabinet alone, which works because the
                         // call above has just made its single row.
                         const int row = t.value("select AZON from SZEKRENYKESZLET where SZEKRENYAZON = 2").toInt();
                         // Part of a cabinet row can go back: of the 4 pieces 1.5 return, so the
                         // warehouse ends at 10 - 4 + 1.5 = 7.5 and 2.5 stay in the cabinet.
                         t.call("PROC_SZEKRENYKESZLET_TORLES", {{"MELYIK", row}, {"MENNYISEG", amount("1.5")}});
                     },
                     "7.50",
                     "5.00",
                     "0.00",
                     "2.50"},
        MovementCase{{"Receipt"},
                     [](MovementTest& t) {
                         t.pending(t.main, "4", "210");
                         t.call("PROC_KTORZS_BEVETELEZES", t.posting(1, 1));
                     },
                     "14.00",
                     "5.00",
                     "0.00",
                     "null"},
        MovementCase{{"Issue"},
                     [](MovementTest& t) {
                         // The pending line is the same as for a receipt; the voucher kind alone
                         // turns the 4 pieces into a reduction, from 10 to 6.
                         t.pending(t.main, "4", "210");
                         t.call("PROC_KTORZS_BEVETELEZES", t.posting(1, 2));
                     },
                     "6.00",
                     "5.00",
                     "0.00",
                     "null"},
        MovementCase{{"Shortage"},
                     [](MovementTest& t) {
                         t.pending(t.main, "4", "210");
                         t.call("PROC_KTORZS_BEVETELEZES", t.posting(1, 3));
                     },
                     "6.00",
                     "5.00",
                     "0.00",
                     "null"},
        MovementCase{{"Surplus"},
                     [](MovementTest& t) {
                         // Kind 4 adds like a receipt, so the result is 14 again.
                         t.pending(t.main, "4", "210");
                         t.call("PROC_KTORZS_BEVETELEZES", t.posting(1, 4));
                     },
                     "14.00",
                     "5.00",
                     "0.00",
                     "null"},
        MovementCase{{"ReceiptDeletedWithItsVoucher"},
                     [](MovementTest& t) {
                         t.pending(t.main, "4", "210");
                         const int v = t.call("PROC_KTORZS_BEVETELEZES", t.posting(1, 1))["AZONOSITO"].toInt();
                         t.call("PROC_KTORZS_BEVJEGYTORLES", {{"MELYIK", v}});
                         // The second deletion is deliberate: a voucher already deleted must not
                         // take its goods off again, which would leave 6 instead of 10.
                         t.call("PROC_KTORZS_BEVJEGYTORLES", {{"MELYIK", v}});
                     },
                     "10.00",
                     "5.00",
                     "0.00",
                     "null"},
        MovementCase{{"MoveBetweenWarehouses"},
                     [](MovementTest& t) {
                         t.call("PROC_RAKTARMOZGAS_BESZURAS", {{"MELYIK", 0},
                                                               {"RAKTARKESZLETBOLAZON", t.main},
                                                               {"RAKTARBOLAZON", 1},
                                                               {"RAKTARKESZLETBEAZON", t.counter},
                                                               {"RAKTARBAAZON", 2},
                                                               {"MENNYISEG", amount("4")},
                                                               {"AR", 0},
                                                               {"STATUS", 0},
                                                               {"ALKAZON", 1}});
                     },
                     "6.00",
                     "9.00",
                     "0.00",
                     "null"},
        MovementCase{{"MoveOntoAnotherProductsRowLandsOnItsOwn"},
                     [](MovementTest& t) {
                         // The counter list stood on water: cola still lands on cola's counter row.
                         const int waterCounter = t.stock(2, t.water_(), "7", "260");
                         // The target key points to the water row. The product of the source row
                         // and the target warehouse decide where the goods land, so water keeps
                         // its 7 and cola rises from 5 to 9.
                         t.call("PROC_RAKTARMOZGAS_BESZURAS", {{"MELYIK", 0},
                                                               {"RAKTARKESZLETBOLAZON", t.main},
                                                               {"RAKTARBOLAZON", 1},
                                                               {"RAKTARKESZLETBEAZON", waterCounter},
                                                               {"RAKTARBAAZON", 2},
                                                               {"MENNYISEG", amount("4")},
                                                               {"AR", 0},
                                                               {"STATUS", 0},
                                                               {"ALKAZON", 1}});
                         EXPECT_EQ(t.quantityOf(waterCounter), "7.00");
                     },
                     "6.00",
                     "9.00",
                     "0.00",
                     "null"},
        MovementCase{{"BoxOpening"},
                     [](MovementTest& t) {
                         // Opening boxes takes whole boxes from the closed stock and adds their
                         // contents to the opened stock of the same row: 10 - 2 = 8, and 2 * 6 =
                         // 12.
                         t.call("PROC_KAJADOBOZ_BONTAS",
                                {{"MENNYISEG", 2}, {"RAKTARAZON", 1}, {"KAJAAZON", t.cola_()}, {"ALKAZON", 1}});
                     },
                     "8.00",
                     "5.00",
                     "12.00",
                     "null"},
        MovementCase{{"NoBoxOpened"},
                     [](MovementTest& t) {
                         // Zero boxes is valid input and must leave both the closed and the opened
                         // stock as they were.
                         t.call("PROC_KAJADOBOZ_BONTAS",
                                {{"MENNYISEG", 0}, {"RAKTARAZON", 1}, {"KAJAAZON", t.cola_()}, {"ALKAZON", 1}});
                     },
                     "10.00",
                     "5.00",
                     "0.00",
                     "null"},
        MovementCase{{"Correction"},
                     [](MovementTest& t) {
                         // The quantity is the counted stock, so the row ends at 25 and not at 35.
                         // The price is replaced in the same call.
                         t.call("PROC_RAKTARMOZGAS_BESZURAS", {{"MELYIK", 1},
                                                               {"RAKTARKESZLETBOLAZON", t.main},
                                                               {"RAKTARBOLAZON", 1},
                                                               {"RAKTARKESZLETBEAZON", t.main},
                                                               {"RAKTARBAAZON", 1},
                                                               {"MENNYISEG", amount("25")},
                                                               {"AR", amount("360")},
                                                               {"STATUS", 1},
                                                               {"ALKAZON", 1}});
                         EXPECT_EQ(t.priceOf(t.main), "360.00");
                     },
                     "25.00",
                     "5.00",
                     "0.00",
                     "null"},
        MovementCase{{"Zeroing"},
                     [](MovementTest& t) { t.call("PROC_RAKTARKESZLET_MODOSIT", t.wholeWarehouse(2, 1, 2)); },
                     "0.00",
                     "5.00",
                     "0.00",
                     "null"}),
    CaseName());

}  // namespace
