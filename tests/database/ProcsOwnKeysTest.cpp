// A procedure that turns a duplicate key into a message of its own means one key: the day
// ticket's number, the invoice number, the operator's row of the day, the product's stock row in
// a warehouse, a movement archived already. A duplicate of any other key (planted here as a
// unique index the schema does not have) reaches the operator as the database failure it is,
// never as another refusal's message.
#include "database/DbError.h"
#include "shared/Messages.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QDate>
#include <functional>

using testsupport::Row;

namespace own_keys {

// Each test plants a unique index and supplies an action that fits under it once. The second run
// has to break the planted key alone and not the one the procedure has its own message for, so the
// actions vary whatever that key covers.
class ProcsOwnKeysTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        // In test mode the texts shown are collected for shownTexts(). They are cleared because
        // the check below compares the whole list, and a text left by an earlier test would fail
        // it.
        ui::Messages::setTestMode(true);
        ui::Messages::clearShown();
    }
    // The second of two actions meets the planted key: it fails as a database failure.
    void expectDatabaseFailure(const char* plantedKey, const std::function<void()>& action) {
        ddl(QString::fromLatin1(plantedKey));
        // The first run stands outside the try block, so an error here fails the test and is not
        // mistaken for the expected one.
        action();
        try {
            action();
            FAIL() << "the planted key was not met";
        } catch (const db::DbError& e) {
            // A refusal raised by the procedure would carry an exception name; an empty one shows
            // that the database's own error came through.
            EXPECT_EQ(e.exceptionName().toStdString(), "") << e.exceptionMessage().toStdString();
            EXPECT_FALSE(e.isLockConflict());
            // isc_unique_key_violation or isc_no_dup
            EXPECT_TRUE(e.gdsCode() == 335544665L || e.gdsCode() == 335544349L) << e.gdsCode();
            // Undoes the work of the transaction but keeps it usable, as Firebird's retaining
            // rollback does.
            db().rollbackRetaining();
            // Sends the same error through the desk's handler, which must report failure and show
            // the general text alone.
            EXPECT_FALSE(ui::runGuarded([&] { throw e; }));
            EXPECT_EQ(ui::Messages::shownTexts(), QStringList({"Az adatbázis művelet nem sikerült."}));
        }
    }
    int member(const char* name) { return insert("TAGOK", {{"NEV", name}, {"AKTIV", "T"}}); }
};

TEST_F(ProcsOwnKeysTest, PassSale) {
    const int type = insert("BERLETEK", {{"MEGNEV", "10 alkalmas bérlet"}, {"AKTIV", "T"}, {"NAPIJEGY", "F"}});
    const int lili = member("Labda Lili");
    const Row sale{{"MENNYISEG", 1},
                   {"BERLETEKAZON", type},
                   {"ALKALOM", 10},
                   {"FIZMODAZON", 1},
                   {"BERLETAR", 5000},
                   {"ERVDATUM", today()},
                   {"ERVDATUMIG", today().addDays(30)},
                   {"LEJARDATUM", today().addDays(30)},
                   {"TAGOKAZON", lili},
                   {"VASMODAZON", 1},
                   {"EGYSEGAZON", 1},
                   {"ALKAZON", 1}};
    // The sale is identical both times; the index allows a member one row in BTORZS, so the second
    // sale fails on the member.
    expectDatabaseFailure("create unique index UX_TESZT_EGY_BERLET on BTORZS (TAGOKAZON)",
                          [&] { call("PROC_BTORZS_BESZURAS", sale); });
}

TEST_F(ProcsOwnKeysTest, Invoice) {
    exec("update ELADO set TELEPHELYKOD = 'VS' where AZON = 1");
    call("PROC_VEVO_BESZURAS", {{"NEV", "Minta Bt."}, {"CIM", "Szeged"}, {"ALKAZON", 1}});
    const int customer = value("select max(AZON) from VEVO").toInt();
    const int article = call("PROC_SZAMLACIKK_BESZURAS", {{"MEGNEV", "Belépő"},
                                                          {"VTSZ", "93"},
                                                          {"AFAKULCSAZON", 6},
                                                          {"MERTEKEAZON", 1},
                                                          {"ALKAZON", 1}})["AZONOSITO"]
                            .toInt();
    // The item is added inside the action so that both runs have something to invoice. The clash
    // is on the customer, not on the invoice number.
    expectDatabaseFailure("create unique index UX_TESZT_EGY_SZAMLA on SZAMLAFEJ (VEVOAZON)", [&] {
        call("PROC_SZAMLARA_BESZURAS",
             {{"SZAMLACIKKAZON", article}, {"BRUTTOAR", 1000}, {"MENNYISEG", 1}, {"ALKAZON", 1}});
        call("PROC_SZAMLAT_ELKESZIT", {{"FIZMODAZON", 1},
                                       {"VEVOAZON", customer},
                                       {"IBINIAZON", 1},
                                       {"SZAMLATIPUSAZON", 1},
                                       {"SZAMLAKELTE", QDate(2026, 5, 4)},
                                       {"SZAMLATOMBAZON", 1},
                                       {"ALKAZON", 1}});
    });
}

TEST_F(ProcsOwnKeysTest, OperatorsDay) {
    int next = 0;
    // Two operators, because the same one twice would meet the key of the operator's day. They
    // share unit 1, which the index allows once.
    const int operators[] = {insert("ALK", {{"NEV", "Kovács Anna"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}}),
                             insert("ALK", {{"NEV", "Nagy Béla"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}})};
    expectDatabaseFailure("create unique index UX_TESZT_EGY_MUSZAK on ASTAT (EGYSEGAZON)", [&] {
        call("PROC_ASTAT_BESZURAS",
             {{"ALKAZON", operators[next++]}, {"IDO", QTime(0, 0)}, {"BELEPES", "T"}, {"VALUTAAZON", 1}});
    });
}

TEST_F(ProcsOwnKeysTest, StockRow) {
    const int shop = insert("RAKTAR", {{"MEGNEV", "Büfé"}, {"AKTIV", "T"}});
    // Two products, so the pair of product and warehouse differs while warehouse and operator
    // repeat.
    const int products[] = {insert("KAJA", {{"MEGNEV", "Kóla"}, {"AKTIV", "T"}}),
                            insert("KAJA", {{"MEGNEV", "Víz"}, {"AKTIV", "T"}})};
    int next = 0;
    expectDatabaseFailure("create unique index UX_TESZT_EGY_SOR on RAKTARKESZLET (RAKTARAZON, ALKAZON)", [&] {
        call("PROC_RAKTARKESZLET_SOR", {{"KAJAAZON", products[next++]}, {"RAKTARAZON", shop}, {"ALKAZON", 1}});
    });
}

TEST_F(ProcsOwnKeysTest, ArchivedMovement) {
    const QDateTime yesterday(today().addDays(-1), QTime(9, 0));
    expectDatabaseFailure("create unique index UX_TESZT_EGY_TERMEK on KTOROL (KAJAAZON)", [&] {
        // Each run adds a new movement of the same product, dated yesterday so that it is due for
        // archiving. Its key is new, so the second copy fails on the product.
        insert("KTORZS",
               {{"KAJAAZON", 1}, {"MENNYISEG", -1}, {"KAJAAR", 450}, {"DATUM", yesterday}, {"EGYSEGAZON", 1}});
        call("PROC_KTOROL_BESZURAS_MIND");
    });
}

}  // namespace own_keys
