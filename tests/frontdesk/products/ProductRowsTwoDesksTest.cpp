// A back office's or a till's write of a product's or a supplier's row that another desk is
// changing waits for that desk and, once it commits, lands over its change instead of being
// refused: a withdrawn product sold at two tills at once, a supplier's product row changed while
// a goods receipt sets its price.
#include "core/RoutingTargets.h"
#include "database/ActionGuard.h"
#include "database/Query.h"
#include "frontdesk/products/SupplierData.h"
#include "tests/support/DeskThread.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

class ProductRowsTwoDesksTest : public ProcedureTest {};

TEST_F(ProductRowsTwoDesksTest, AWriteWaitsForTheDeskHoldingTheRowAndLandsAfterIt) {
    const struct {
        const char* action;
        // Desk A's change of the row, not committed yet.
        const char* held;
        std::function<void(db::Connection&, int product, int supplierProduct)> run;
        const char* check;  // read once both desks committed
        const char* expected;
    } cases[] = {
        {"a withdrawn product sold at two tills", "update KAJA set AKTIV = 'T' where AZON = :K",
         [](db::Connection& c, int product, int) {
             db::ActionGuard sale(c);
             ReactivateProduct(c, product);
             sale.commit();
         },
         "select AKTIV from KAJA where AZON = :K", "T"},
        {"a supplier's price entered while a receipt sets it",
         "update KAJABESZALLITO set BESZERAR = 250 where KAJAAZON = :K",
         [](db::Connection& c, int product, int) {
             kelvora::SupplierData(c).AddSupplierProduct(1, product, db::Decimal::fromInt(280), 1);
         },
         "select cast(max(BESZERAR) as integer) * 10 + count(*) from KAJABESZALLITO where KAJAAZON = :K", "2801"},
        {"a supplier's product removed while a receipt sets its price",
         "update KAJABESZALLITO set BESZERAR = 250 where KAJAAZON = :K",
         [](db::Connection& c, int, int supplierProduct) {
             kelvora::SupplierData(c).DeleteSupplierProduct(supplierProduct);
         },
         "select count(*) from KAJABESZALLITO where KAJAAZON = :K", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        const int product = insert("KAJA", {{"MEGNEV", "Kivont termék"}, {"EAN", "12345678"}, {"AKTIV", "F"}});
        const int supplierProduct =
            insert("KAJABESZALLITO", {{"KAJAAZON", product}, {"BESZALLITOAZON", 1}, {"BESZERAR", 200}});
        db().commitRetaining();
        auto deskA = connectAgain();
        db::Query held(*deskA);
        held.setSql(QString::fromLatin1(c.held));
        held.setParam(QStringLiteral("K"), product);
        held.execSql();
        testsupport::DeskThread deskB(connectAgain(), [&c, product, supplierProduct](db::Connection& desk) {
            c.run(desk, product, supplierProduct);
        });
        ASSERT_TRUE(deskB.waitsInTheEngine());
        deskA->commit();
        const auto failed = deskB.finish();
        EXPECT_FALSE(failed.has_value()) << failed->message().toStdString();
        db().commitRetaining();
        EXPECT_EQ(value(QString::fromLatin1(c.check), {{"K", product}}).toString(), QString::fromLatin1(c.expected));
    }
}

}  // namespace
