// Stock procedures called as the front desk calls them: the quantities of the
// stock rows before and after each kind of movement, read back with plain selects.
#include "database/Decimal.h"
#include "tests/support/ProcedureHarness.h"

#include <QDate>
#include <QDateTime>
#include <gtest/gtest.h>

using testsupport::Row;
using testsupport::Rows;

namespace {

QVariant amount(const char* text) { return QVariant::fromValue(*db::Decimal::parse(text)); }
QString fixed(const QVariant& v) { return v.isNull() ? QStringLiteral("null") : v.value<db::Decimal>().rescaled(2).toString(); }

// Two warehouses (1 the main one, 2 the counter) with three products; the third is
// a production accessory.
class StockFixture : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        insert("RAKTAR", {{"AZON", 2}, {"MEGNEV", "Pult"}, {"AKTIV", "T"}});
        cola = product("Kóla", "F");
        water = product("Ásványvíz", "F");
        cup = product("Pohár", "T");
    }
    int product(const char* name, const char* accessory) {
        return insert("KAJA", {{"MEGNEV", name}, {"KELLEK", accessory}, {"AKTIV", "T"}, {"KAJACSOPAZON", 1},
                               {"MERTEKEAZON", 1}, {"AFAKULCSAZON", 1}});
    }
    int stock(int warehouse, int kaja, const char* quantity, const char* price) {
        return insert("RAKTARKESZLET", {{"RAKTARAZON", warehouse}, {"KAJAAZON", kaja}, {"MENNYISEG", amount(quantity)},
                                        {"AR", amount(price)}, {"BESZERAR", amount("100")},
                                        {"BESZERMENNY", amount("0")}, {"AKTIV", "T"}});
    }
    QString quantityOf(int stockRow) {
        return fixed(value("select MENNYISEG from RAKTARKESZLET where AZON = :A", {{"A", stockRow}}));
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

}  // namespace
