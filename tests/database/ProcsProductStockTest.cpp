// Stock procedures called as the front desk calls them: the quantities of the
// stock rows before and after each kind of movement, read back with plain selects.
#include "database/Decimal.h"
#include "database/StoredProc.h"
#include "tests/support/ProcedureHarness.h"

#include <QDate>
#include <QDateTime>
#include <functional>
#include <gtest/gtest.h>

using testsupport::ProcedureHarness;
using testsupport::Row;
using testsupport::Rows;

namespace {

QVariant amount(const char* text) { return QVariant::fromValue(*db::Decimal::parse(text)); }
QString fixed(const QVariant& v) { return v.isNull() ? QStringLiteral("null") : v.value<db::Decimal>().rescaled(2).toString(); }

// Two warehouses (1 the main one, 2 the counter) with three products; the third is
// a production accessory.
class StockFixture : public ProcedureTest {
public:
    void SetUp() override {
        ProcedureTest::SetUp();
        insert("RAKTAR", {{"AZON", 2}, {"MEGNEV", "Pult"}, {"AKTIV", "T"}});
        cola = product("Kóla", "F");
        water = product("Ásványvíz", "F");
        cup = product("Pohár", "T");
    }
    int product(const char* name, const char* accessory) {
        return insert("KAJA", {{"MEGNEV", name}, {"KELLEK", accessory}, {"AKTIV", "T"}, {"KAJACSOPAZON", 1},
                               {"MERTEKEAZON", 1}, {"AFAKULCSAZON", 1}, {"MENNYISEG2", amount("6")}});
    }
    int stock(int warehouse, int kaja, const char* quantity, const char* price) {
        return insert("RAKTARKESZLET", {{"RAKTARAZON", warehouse}, {"KAJAAZON", kaja}, {"MENNYISEG", amount(quantity)},
                                        {"AR", amount(price)}, {"BESZERAR", amount("100")},
                                        {"BESZERMENNY", amount("0")}, {"MENNYISEG2", amount("0")},
                                        {"AKTIV", "T"}});
    }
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
        return {{"MELYIK", mode},         {"RAKTARKESZLETAZON", 1}, {"RAKTARKESZLETAZON2", 2},
                {"RAKTARAZON", warehouse}, {"RAKTARAZON2", warehouse2}, {"EGYSEGAZON", 1},
                {"AR", amount("350")},     {"BESZERAR", amount("100")}, {"MENNYISEG", amount("4")}};
    }
    // The single product sale's inputs (a sale is a negative quantity).
    Row sale(int kaja, int warehouse, const char* quantity, const char* price = "350") {
        return {{"SZEKRENYAZON", 1}, {"KAJAAZON", kaja},     {"MENNYISEG", amount(quantity)}, {"SZAMLAVAN", "F"},
                {"RAKTARAZON", warehouse}, {"FIZMODAZON", 1}, {"KAJAAR", amount(price)},  {"MEGJEGY", ""},
                {"VASMODAZON", 1},        {"KAMATAZON", 1},  {"EGYSEGAZON", 1},         {"ALKAZON", 1}};
    }
    // The receipt window's posting of warehouse `warehouse` as voucher kind `kind`.
    Row posting(int warehouse, int kind, int operatorKey = 1) {
        return {{"BEVJEGYSZAM", "SZ-1"},  {"BESZALLITOAZON", 1}, {"RAKTARAZON", warehouse},
                {"FIZMODAZON", 1},        {"MEGJEGY", "heti áru"}, {"KIADASIJEGY", kind == 2 || kind == 3 ? "T" : "F"},
                {"SZAMLAKELTEDATUM", QDate::currentDate()},     {"SZAMLATELJDATUM", QDate::currentDate()},
                {"SZAMLAFIZHATIDODATUM", QDate::currentDate()}, {"EGYSEGAZON", 1}, {"ELSZAMOLMODAZON", 2},
                {"JEGYEKAZON", kind},     {"OSSZESEN", amount("840")}, {"ALKAZON", operatorKey}};
    }
    // A pending goods-receipt line as the receipt-line dialog leaves it on the stock row.
    void pending(int stockRow, const char* quantity, const char* price, int operatorKey = 1) {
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

TEST_F(WholeWarehouseTest, ZeroingClearsOneWarehouseButItsAccessories) {
    const int colaMain = stock(1, cola, "12", "350");
    const int waterMain = stock(1, water, "-3", "250");
    const int cupMain = stock(1, cup, "40", "0");
    const int colaCounter = stock(2, cola, "5", "400");
    const int emptyRow = insert("RAKTARKESZLET", {{"RAKTARAZON", 1}, {"KAJAAZON", water}, {"AKTIV", "F"}});

    call("PROC_RAKTARKESZLET_MODOSIT", wholeWarehouse(2, 1, 2));

    EXPECT_EQ(quantityOf(colaMain), "0.00");
    EXPECT_EQ(quantityOf(waterMain), "0.00");
    EXPECT_EQ(quantityOf(emptyRow), "0.00");
    EXPECT_EQ(quantityOf(cupMain), "40.00");
    EXPECT_EQ(quantityOf(colaCounter), "5.00");
    // Prices stay, and the exit's question finds nothing left to zero.
    EXPECT_EQ(priceOf(colaMain), "350.00");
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
    EXPECT_EQ(priceOf(cupCounter), "20.00");
    // The main warehouse has no water: its price on the counter stays.
    EXPECT_EQ(priceOf(waterCounter), "260.00");
    EXPECT_EQ(priceOf(colaMain), "350.00");
    // Quantities are not touched.
    EXPECT_EQ(quantityOf(colaCounter), "5.00");
}

TEST_F(WholeWarehouseTest, UnknownModeAndSyncOntoItselfChangeNothing) {
    const int colaMain = stock(1, cola, "12", "350");
    call("PROC_RAKTARKESZLET_MODOSIT", wholeWarehouse(1, 1, 2));
    call("PROC_RAKTARKESZLET_MODOSIT", wholeWarehouse(3, 1, 1));
    EXPECT_EQ(quantityOf(colaMain), "12.00");
    EXPECT_EQ(priceOf(colaMain), "350.00");
}

// ---------------------------------------------------------------------------
// Every kind of movement: the stock of the main and counter rows of cola, the
// opened stock of the main row and cabinet 2's stock after it.

class MovementTest;

struct MovementCase : NamedCase {
    std::function<void(MovementTest&)> act;
    const char* main;
    const char* counter;
    const char* opened;
    const char* cabinet;
};

class MovementTest : public StockFixture, public ::testing::WithParamInterface<MovementCase> {
public:
    void SetUp() override {
        StockFixture::SetUp();
        insert("SZEKRENY", {{"AZON", 2}, {"MEGNEV", "Hűtő"}, {"AKTIV", "T"}});
        main = stock(1, cola, "10", "350");
        counter = stock(2, cola, "5", "400");
    }
    int main = 0, counter = 0;
    using StockFixture::call;
    using StockFixture::pending;
    using StockFixture::posting;
    using StockFixture::sale;
    using StockFixture::value;
};

TEST_P(MovementTest, MovesTheStockItShould) {
    GetParam().act(*this);
    EXPECT_EQ(quantityOf(main), GetParam().main);
    EXPECT_EQ(quantityOf(counter), GetParam().counter);
    EXPECT_EQ(openedOf(main), GetParam().opened);
    EXPECT_EQ(fixed(value("select sum(MENNYISEG) from SZEKRENYKESZLET where SZEKRENYAZON = 2")), GetParam().cabinet);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, MovementTest,
    ::testing::Values(
        MovementCase{{"Sale"}, [](MovementTest& t) { t.call("PROC_KTORZS_ELADAS", t.sale(t.cola_(), 1, "-3")); },
                     "7.00", "5.00", "0.00", "null"},
        MovementCase{{"Return"}, [](MovementTest& t) { t.call("PROC_KTORZS_ELADAS", t.sale(t.cola_(), 1, "2")); },
                     "12.00", "5.00", "0.00", "null"},
        MovementCase{{"SaleAtTheCounter"},
                     [](MovementTest& t) { t.call("PROC_KTORZS_ELADAS", t.sale(t.cola_(), 2, "-1.5")); }, "10.00",
                     "3.50", "0.00", "null"},
        MovementCase{{"SaleDeletedGoesBackToItsWarehouseRow"},
                     [](MovementTest& t) {
                         const int line = t.call("PROC_KTORZS_ELADAS", t.sale(t.cola_(), 2, "-3"))["AZONOSITO"].toInt();
                         const Row out = t.call("PROC_KTORZS_TORLES", {{"MELYIK", line}});
                         EXPECT_EQ(out["RKKESZLETAZON"].toInt(), t.counter);
                     },
                     "10.00", "5.00", "0.00", "null"},
        MovementCase{{"SaleFromACabinetAndItsDeletion"},
                     [](MovementTest& t) {
                         t.call("PROC_SZEKRENYKESZLET_BESZURAS", {{"MENNYISEG", amount("4")}, {"SZEKRENYAZON", 2},
                                                                  {"RAKTARKESZLETAZON", t.main}, {"ALKAZON", 1}});
                         Row in = t.sale(t.cola_(), 1, "-1");
                         in["SZEKRENYAZON"] = 2;
                         const int line = t.call("PROC_KTORZS_ELADAS", in)["AZONOSITO"].toInt();
                         // The front desk's deletion of a cabinet line: the quantity back to the
                         // warehouse row, then from that row into the cabinet.
                         const int rk = t.call("PROC_KTORZS_TORLES", {{"MELYIK", line}})["RKKESZLETAZON"].toInt();
                         t.call("PROC_SZEKRENYKESZLET_BESZURAS", {{"MENNYISEG", amount("1")}, {"SZEKRENYAZON", 2},
                                                                  {"RAKTARKESZLETAZON", rk}, {"ALKAZON", 1}});
                     },
                     "6.00", "5.00", "0.00", "4.00"},
        MovementCase{{"CabinetBackToTheWarehouse"},
                     [](MovementTest& t) {
                         t.call("PROC_SZEKRENYKESZLET_BESZURAS", {{"MENNYISEG", amount("4")}, {"SZEKRENYAZON", 2},
                                                                  {"RAKTARKESZLETAZON", t.main}, {"ALKAZON", 1}});
                         const int row = t.value("select AZON from SZEKRENYKESZLET where SZEKRENYAZON = 2").toInt();
                         t.call("PROC_SZEKRENYKESZLET_TORLES", {{"MELYIK", row}, {"MENNYISEG", amount("1.5")}});
                     },
                     "7.50", "5.00", "0.00", "2.50"},
        MovementCase{{"Receipt"},
                     [](MovementTest& t) {
                         t.pending(t.main, "4", "210");
                         t.call("PROC_KTORZS_BEVETELEZES", t.posting(1, 1));
                     },
                     "14.00", "5.00", "0.00", "null"},
        MovementCase{{"Issue"},
                     [](MovementTest& t) {
                         t.pending(t.main, "4", "210");
                         t.call("PROC_KTORZS_BEVETELEZES", t.posting(1, 2));
                     },
                     "6.00", "5.00", "0.00", "null"},
        MovementCase{{"Shortage"},
                     [](MovementTest& t) {
                         t.pending(t.main, "4", "210");
                         t.call("PROC_KTORZS_BEVETELEZES", t.posting(1, 3));
                     },
                     "6.00", "5.00", "0.00", "null"},
        MovementCase{{"Surplus"},
                     [](MovementTest& t) {
                         t.pending(t.main, "4", "210");
                         t.call("PROC_KTORZS_BEVETELEZES", t.posting(1, 4));
                     },
                     "14.00", "5.00", "0.00", "null"},
        MovementCase{{"ReceiptDeletedWithItsVoucher"},
                     [](MovementTest& t) {
                         t.pending(t.main, "4", "210");
                         const int v = t.call("PROC_KTORZS_BEVETELEZES", t.posting(1, 1))["AZONOSITO"].toInt();
                         t.call("PROC_KTORZS_BEVJEGYTORLES", {{"MELYIK", v}});
                         t.call("PROC_KTORZS_BEVJEGYTORLES", {{"MELYIK", v}});
                     },
                     "10.00", "5.00", "0.00", "null"},
        MovementCase{{"MoveBetweenWarehouses"},
                     [](MovementTest& t) {
                         t.call("PROC_RAKTARMOZGAS_BESZURAS",
                                {{"MELYIK", 0}, {"RAKTARKESZLETBOLAZON", t.main}, {"RAKTARBOLAZON", 1},
                                 {"RAKTARKESZLETBEAZON", t.counter}, {"RAKTARBAAZON", 2}, {"MENNYISEG", amount("4")},
                                 {"AR", 0}, {"STATUS", 0}, {"ALKAZON", 1}});
                     },
                     "6.00", "9.00", "0.00", "null"},
        MovementCase{{"MoveOntoAnotherProductsRowLandsOnItsOwn"},
                     [](MovementTest& t) {
                         // The counter list stood on water: cola still lands on cola's counter row.
                         const int waterCounter = t.stock(2, t.water_(), "7", "260");
                         t.call("PROC_RAKTARMOZGAS_BESZURAS",
                                {{"MELYIK", 0}, {"RAKTARKESZLETBOLAZON", t.main}, {"RAKTARBOLAZON", 1},
                                 {"RAKTARKESZLETBEAZON", waterCounter}, {"RAKTARBAAZON", 2}, {"MENNYISEG", amount("4")},
                                 {"AR", 0}, {"STATUS", 0}, {"ALKAZON", 1}});
                         EXPECT_EQ(t.quantityOf(waterCounter), "7.00");
                     },
                     "6.00", "9.00", "0.00", "null"},
        MovementCase{{"BoxOpening"},
                     [](MovementTest& t) {
                         t.call("PROC_KAJADOBOZ_BONTAS", {{"MENNYISEG", 2}, {"RAKTARAZON", 1}, {"KAJAAZON", t.cola_()},
                                                          {"ALKAZON", 1}});
                     },
                     "8.00", "5.00", "12.00", "null"},
        MovementCase{{"NoBoxOpened"},
                     [](MovementTest& t) {
                         t.call("PROC_KAJADOBOZ_BONTAS", {{"MENNYISEG", 0}, {"RAKTARAZON", 1}, {"KAJAAZON", t.cola_()},
                                                          {"ALKAZON", 1}});
                     },
                     "10.00", "5.00", "0.00", "null"},
        MovementCase{{"Correction"},
                     [](MovementTest& t) {
                         t.call("PROC_RAKTARMOZGAS_BESZURAS",
                                {{"MELYIK", 1}, {"RAKTARKESZLETBOLAZON", t.main}, {"RAKTARBOLAZON", 1},
                                 {"RAKTARKESZLETBEAZON", t.main}, {"RAKTARBAAZON", 1}, {"MENNYISEG", amount("25")},
                                 {"AR", amount("360")}, {"STATUS", 1}, {"ALKAZON", 1}});
                         EXPECT_EQ(t.priceOf(t.main), "360.00");
                     },
                     "25.00", "5.00", "0.00", "null"},
        MovementCase{{"Zeroing"},
                     [](MovementTest& t) {
                         t.call("PROC_RAKTARKESZLET_MODOSIT", t.wholeWarehouse(2, 1, 2));
                     },
                     "0.00", "5.00", "0.00", "null"}),
    CaseName());

}  // namespace
