// A program's schema check: the scripts it was built with against a database's record, and the
// one message it says of a difference.
#include "database/Query.h"
#include "database/SchemaCheck.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace schema_check {

// Builds a schema whose record is kept. The checksum has the same default for each call, so two
// schemas made without naming one can differ only in their scripts and version.
db::SchemaScripts scripts(QStringList names, int version, const QString& checksum = QStringLiteral("c")) {
    return db::SchemaScripts{true, std::move(names), version, checksum, {}};
}

TEST(SchemaCheckTest, ComparesTheBuildWithTheRecord) {
    // The program's side stays the same for the whole table; only the recorded side changes from
    // row to row.
    const db::SchemaScripts built = scripts({"0100_a.sql", "2700_b.sql", "2800_c.sql"}, 5, "five");
    // In each row, missing lists the scripts that the build has and the record lacks, and newer
    // lists the reverse. No row expects both older flags: where scripts differ in both directions,
    // databaseOlder wins, though newer is still filled in.
    const struct {
        const char* what;
        db::SchemaScripts recorded;
        bool databaseOlder;
        bool programOlder;
        QStringList missing;
        QStringList newer;
    } cases[] = {
        {"the same", scripts({"0100_a.sql", "2700_b.sql", "2800_c.sql"}, 5, "five"), false, false, {}, {}},
        {"the newest script missing",
         scripts({"0100_a.sql", "2700_b.sql"}, 5, "five"),
         true,
         false,
         {"2800_c.sql"},
         {}},
        {"an older objects set", scripts({"0100_a.sql", "2700_b.sql", "2800_c.sql"}, 4, "four"), true, false, {}, {}},
        {"the same version, another set",
         scripts({"0100_a.sql", "2700_b.sql", "2800_c.sql"}, 5, "x"),
         true,
         false,
         {},
         {}},
        {"a newer script",
         scripts({"0100_a.sql", "2700_b.sql", "2800_c.sql", "2900_d.sql"}, 6, "six"),
         false,
         true,
         {},
         {"2900_d.sql"}},
        {"a newer objects set alone",
         scripts({"0100_a.sql", "2700_b.sql", "2800_c.sql"}, 6, "six"),
         false,
         true,
         {},
         {}},
        // A database that lacks a script of the program is upgraded first, whatever else it has.
        {"a script missing and another newer",
         scripts({"0100_a.sql", "2700_b.sql", "2900_d.sql"}, 6, "six"),
         true,
         false,
         {"2800_c.sql"},
         {"2900_d.sql"}},
        {"no record", db::SchemaScripts{}, true, false, {"0100_a.sql", "2700_b.sql", "2800_c.sql"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Names alone do not decide the result. In "the same version, another set" the three
        // scripts and version 5 agree, but checksum "five" meets "x", and the database counts as
        // older with both lists empty.
        const db::SchemaComparison got = db::CompareSchema(built, c.recorded);
        EXPECT_EQ(got.databaseOlder(), c.databaseOlder);
        EXPECT_EQ(got.programOlder(), c.programOlder);
        EXPECT_EQ(got.missing, c.missing);
        EXPECT_EQ(got.newer, c.newer);
        // Two schemas are the same only when neither side is older, so the expected value is
        // worked out from the two flags and needs no column of its own.
        EXPECT_EQ(got.same(), !c.databaseOlder && !c.programOlder);
        // An empty message is how a caller learns that there is nothing to report, so it has to be
        // empty for matching schemas and for no others.
        EXPECT_EQ(db::SchemaMessage(got, QStringLiteral("/klub/DATA.FDB")).isEmpty(), got.same());
    }
}

TEST(SchemaCheckTest, TheMessageNamesWhatIsMissingAndTheCommand) {
    const db::SchemaScripts built = scripts({"0100_a.sql", "2700_b.sql", "2800_c.sql"}, 5);
    // Version and checksum agree here, so the two absent scripts are the only difference. The path
    // holds spaces and an accented letter to try the quoting of the command.
    const QString missing = db::SchemaMessage(db::CompareSchema(built, scripts({"0100_a.sql"}, 5)),
                                              QStringLiteral("/klub/Az én klubom/DATA.FDB"));
    EXPECT_TRUE(missing.contains(QStringLiteral("hiányoznak belőle ezek a séma szkriptek: 2700_b.sql, 2800_c.sql.")))
        << missing.toStdString();
    // The single quotes keep a path with spaces as one argument when the command is pasted into a
    // shell.
    EXPECT_TRUE(missing.contains(QStringLiteral("scripts/upgradedb '/klub/Az én klubom/DATA.FDB'")))
        << missing.toStdString();
    const QString server =
        db::SchemaMessage(db::CompareSchema(built, db::SchemaScripts{}), QStringLiteral("szerver:/klub/DATA.FDB"));
    // A path without spaces appears unquoted, and the server prefix before the colon is carried
    // into the command as it was given.
    EXPECT_TRUE(server.contains(QStringLiteral("scripts/upgradedb szerver:/klub/DATA.FDB"))) << server.toStdString();
    // The record holds all three built scripts plus 2900_d.sql at version 6, so nothing is missing
    // and the program is the older side.
    const QString newer = db::SchemaMessage(
        db::CompareSchema(built, scripts({"0100_a.sql", "2700_b.sql", "2800_c.sql", "2900_d.sql"}, 6)),
        QStringLiteral("/klub/DATA.FDB"));
    EXPECT_TRUE(newer.startsWith(QStringLiteral("A programok régebbiek, mint az adatbázis"))) << newer.toStdString();
    EXPECT_TRUE(newer.contains(QStringLiteral("2900_d.sql"))) << newer.toStdString();
    // An older program is never told to take a newer database back.
    EXPECT_FALSE(newer.contains(QStringLiteral("upgradedb"))) << newer.toStdString();
}

// GoogleTest does not allow TEST and TEST_F in one suite, so the tests that need a real database
// have a suite name of their own.
class SchemaRecordTest : public DatabaseTest {};

TEST_F(SchemaRecordTest, ANewDatabaseHasWhatTheProgramsWereBuiltWith) {
    const db::SchemaScripts recorded = db::RecordedSchema(db());
    EXPECT_TRUE(recorded.recordKept);
    // Lists compare element by element, so the order of the scripts has to agree as well as their
    // names.
    EXPECT_EQ(recorded.scripts, db::BuiltSchema().scripts);
    EXPECT_EQ(recorded.objectsVersion, db::BuiltSchema().objectsVersion);
    // The full comparison also takes in the checksum, which the lines above do not look at.
    EXPECT_TRUE(db::CompareSchema(db::BuiltSchema(), recorded).same());
}

// A database without the record (or with an empty one, left by an upgrade stopped before its first
// line) is asked each script's guard: the message names the scripts whose change is not there.
TEST_F(SchemaRecordTest, ADatabaseWithoutTheRecordIsNamedScriptByScript) {
    const QString dropped = QStringLiteral("2797_other_payouts_by_date_index.sql");
    // Dropping the index undoes the change of one script, so that its guard finds the change
    // absent. It is done once, before the loop, and holds for both cases.
    ddl(QStringLiteral("drop index IX_TTORZS_EGYEBKI_DATUM"));
    // The cases run in this order on the same database: the first empties SEMA_SZKRIPT and the
    // second drops it together with SEMA_OBJEKTUMOK. Turned round, the delete would fail on a
    // table that is gone.
    const struct {
        const char* what;
        QStringList statements;
    } cases[] = {
        {"the record emptied", {QStringLiteral("delete from SEMA_SZKRIPT")}},
        {"no record", {QStringLiteral("drop table SEMA_SZKRIPT"), QStringLiteral("drop table SEMA_OBJEKTUMOK")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& statement : c.statements) ddl(statement);
        const db::SchemaScripts recorded = db::RecordedSchema(db());
        // A record table that exists but has no rows counts as no record, just like a dropped one.
        EXPECT_FALSE(recorded.recordKept);
        const db::SchemaComparison compared = db::CompareSchema(db::BuiltSchema(), recorded);
        EXPECT_TRUE(compared.recordMissing);
        EXPECT_TRUE(compared.databaseOlder());
        // Exactly one name is expected, so the guards of the other built scripts must recognise
        // their changes without help from the record.
        EXPECT_EQ(compared.missing, QStringList{dropped});
        const QString message = db::SchemaMessage(compared, QStringLiteral("/klub/DATA.FDB"));
        // The full stop straight after the name shows that the list in the message ends there.
        EXPECT_TRUE(message.contains(QStringLiteral("hiányoznak belőle ezek a séma szkriptek: ") + dropped + '.'))
            << message.toStdString();
    }
}

// Every script's change there, only the record missing: the message says so and names the command.
TEST(SchemaCheckTest, ADatabaseWithoutTheRecordButEveryChangeIsToldToRecordIt) {
    const db::SchemaScripts built = scripts({"0100_a.sql", "2700_b.sql"}, 5);
    // Only the script names are filled in; the other fields keep their defaults, which stands for
    // a database whose changes were recognised without a record.
    db::SchemaScripts recognised;
    recognised.scripts = built.scripts;
    const db::SchemaComparison c = db::CompareSchema(built, recognised);
    // The database counts as older although no script is missing: the absent record is enough, and
    // so the message still has to give the command.
    EXPECT_TRUE(c.databaseOlder());
    EXPECT_TRUE(c.missing.isEmpty());
    const QString message = db::SchemaMessage(c, QStringLiteral("/klub/DATA.FDB"));
    EXPECT_TRUE(message.contains(QStringLiteral("nem tartja nyilván"))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("scripts/upgradedb /klub/DATA.FDB"))) << message.toStdString();
}

}  // namespace schema_check
