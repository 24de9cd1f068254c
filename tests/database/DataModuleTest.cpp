/*
 * Builds data modules for four programs from the catalogue in the source tree and checks that
 * non-procedure entries yield datasets joined to their declared masters. SetUp loads the catalogue
 * after the base fixture has run, and the tests build their modules from it and the connection.
 * Name lookup and the handlers a program's rules install are checked too.
 */
#include "database/DataModule.h"
#include "database/DbError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include "club_source_root.h"

using db::DataModule;

namespace {

class DataModuleTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        catalogue = db::Catalogue::load(QStringLiteral(CLUB_SOURCE_ROOT "/database/catalogue"));
    }
    db::Catalogue catalogue;
};

TEST_F(DataModuleTest, EveryProgramGetsItsDeclaredObjectsAndMasters) {
    for (const char* program : {"Kelvora", "Zovoza", "Verevo", "Vaduv"}) {
        DataModule dm(db(), program, catalogue);
        for (const auto& e : catalogue.forProgram(program)) {
            if (e.isProcedure()) continue;
            db::Dataset* ds = dm.findDataset(e.name);
            ASSERT_NE(ds, nullptr) << program << " " << e.name.toStdString();
            const QString master = e.option("detail");
            // The invoice head "SzamlafejT" is declared with the invoice windows, not with the tables.
            if (!master.isEmpty() && master != QLatin1String("DSSzamlafejT")) {
                // A null master must stop the test here, since the next check dereferences it.
                // Option values carry a DS prefix that dataset names lack.
                ASSERT_NE(ds->master(), nullptr)
                    << program << " " << e.name.toStdString() << " " << master.toStdString();
                EXPECT_EQ(QStringLiteral("DS") + ds->master()->name(), master);
            }
        }
    }
    DataModule kelvora(db(), "Kelvora", catalogue);
    EXPECT_THROW(kelvora.dataset("NincsIlyen"), db::ProgrammerError);
    // Equal addresses show that both spellings reach one object.
    EXPECT_EQ(&kelvora.query("Query1"), &kelvora.query("query1"));
    EXPECT_EQ(kelvora.proc("Proc_Astat_Beszuras").procedure(), "PROC_ASTAT_BESZURAS");
}

TEST_F(DataModuleTest, AProgramsRulesComeFromTheProgram) {
    // Without rules a module has no handlers; a program's rules install its own once.
    DataModule plain(db(), "Kelvora", catalogue);
    EXPECT_FALSE(plain.dataset("Fizmod").afterPost);

    db::ProgramRules rules;
    QStringList installed;
    rules.installHandlers = [&installed](DataModule& dm) { installed << dm.program(); };
    DataModule ruled(db(), "Kelvora", catalogue, rules);
    // Exact equality means the callback ran once, before the constructor returned.
    EXPECT_EQ(installed, QStringList{"Kelvora"});
}

}  // namespace
