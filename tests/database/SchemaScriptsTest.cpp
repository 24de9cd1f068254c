// The schema scripts and the upgrade that runs them (scripts/upgradedb, which scripts/createdb
// uses too): a new database records every numbered script as run and each script's guard finds
// its change; the upgrade run again, in order or the last ten in reverse, leaves one run's schema;
// a database made before the record (before the index scripts, or with them run by hand without
// the UTF-8 character set, or made by the first schema scripts) is brought to a new database's
// schema, run twice; an upgrade stopped inside a script is finished by the next run; nothing is
// written before the programs are found closed and the backup is whole; a database newer than the
// scripts is refused; a landed script never changes.
#include "database/Connection.h"
#include "database/Query.h"
#include "database/SchemaCheck.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>
#include <QUuid>
#include <algorithm>
#include <string>
#include "club_source_root.h"

// Named, not anonymous: the folder's files are compiled together in batches.
namespace schema_scripts {

const QString kSqlDir = QStringLiteral(CLUB_SOURCE_ROOT "/database/sql");

// The numbered scripts' file names, in the order of their numbers.
QStringList numberedScripts() {
    return QDir(kSqlDir).entryList({QStringLiteral("[0-9][0-9][0-9][0-9]_*.sql")}, QDir::Files, QDir::Name);
}

QByteArray fileText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + path.toStdString());
    return f.readAll();
}

struct Ran {
    int exitCode = -1;
    std::string said;
};

// A program of the tree with its arguments, and what it said.
Ran runTool(const QString& program, const QStringList& arguments, const QProcessEnvironment& extra = {}) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& key : extra.keys()) env.insert(key, extra.value(key));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, arguments);
    if (!p.waitForFinished(900000)) return {-1, program.toStdString() + " did not finish"};
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAll().toStdString()};
}

Ran upgrade(const QString& database, QStringList options = {}) {
    options << database;
    return runTool(QStringLiteral(CLUB_SOURCE_ROOT "/scripts/upgradedb"), options);
}

// Runs `work` with a query on a connection of its own to the database, then commits.
template <typename Work>
auto onDatabase(const QString& database, Work work) {
    db::Connection c;
    c.attach(testsupport::paramsFor(database));
    c.startTransaction();
    db::Query q(c);
    const auto result = work(q);
    q.close();
    c.commit();
    return result;
}

// Every row of a query, its columns joined by " | ".
QStringList rows(const QString& database, const QString& sql) {
    return onDatabase(database, [&sql](db::Query& q) {
        q.setSql(sql);
        QStringList out;
        for (q.open(); !q.eof(); q.next()) {
            QStringList line;
            for (int i = 0; i < q.fieldCount(); ++i) line << q.field(i).toString().trimmed();
            out << line.join(QStringLiteral(" | "));
        }
        return out;
    });
}

void execute(const QString& database, const QString& sql) {
    onDatabase(database, [&sql](db::Query& q) {
        q.setSql(sql);
        q.execSql();
        return true;
    });
}

// What a schema is made of, one line an item, sorted: columns, indexes, procedures, functions and
// triggers with their source, views, exceptions with their message, and every grant.
QStringList schema(const QString& database) {
    const char* parts[] = {
        "select 'column ' || trim(R.RDB$RELATION_NAME) || '.' || trim(R.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, "
        "F.RDB$FIELD_LENGTH, coalesce(F.RDB$FIELD_SCALE, 0), coalesce(R.RDB$NULL_FLAG, 0) from RDB$RELATION_FIELDS R "
        "join RDB$FIELDS F on F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0",
        "select 'index ' || trim(I.RDB$INDEX_NAME), trim(I.RDB$RELATION_NAME), coalesce((select list(F, ',') from "
        "(select trim(S.RDB$FIELD_NAME) as F from RDB$INDEX_SEGMENTS S where S.RDB$INDEX_NAME = I.RDB$INDEX_NAME order "
        "by S.RDB$FIELD_POSITION)), ''), coalesce(I.RDB$INDEX_TYPE, 0), coalesce(I.RDB$UNIQUE_FLAG, 0), "
        "coalesce(I.RDB$INDEX_INACTIVE, 0), I.RDB$EXPRESSION_SOURCE from RDB$INDICES I "
        "where coalesce(I.RDB$SYSTEM_FLAG, 0) = 0",
        "select 'procedure ' || trim(RDB$PROCEDURE_NAME), RDB$PROCEDURE_SOURCE from RDB$PROCEDURES "
        "where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
        "select 'function ' || trim(RDB$FUNCTION_NAME), RDB$FUNCTION_SOURCE from RDB$FUNCTIONS "
        "where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
        "select 'trigger ' || trim(RDB$TRIGGER_NAME), trim(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, "
        "RDB$TRIGGER_SEQUENCE, coalesce(RDB$TRIGGER_INACTIVE, 0), RDB$TRIGGER_SOURCE from RDB$TRIGGERS "
        "where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
        "select 'view ' || trim(RDB$RELATION_NAME), RDB$VIEW_SOURCE from RDB$RELATIONS where RDB$VIEW_BLR is not null "
        "and coalesce(RDB$SYSTEM_FLAG, 0) = 0",
        "select 'exception ' || trim(RDB$EXCEPTION_NAME), RDB$MESSAGE from RDB$EXCEPTIONS "
        "where coalesce(RDB$SYSTEM_FLAG, 0) = 0",
        "select 'grant ' || trim(RDB$USER), RDB$USER_TYPE, trim(RDB$PRIVILEGE), coalesce(RDB$GRANT_OPTION, 0), "
        "trim(RDB$RELATION_NAME), coalesce(trim(RDB$FIELD_NAME), ''), RDB$OBJECT_TYPE from RDB$USER_PRIVILEGES "
        "where RDB$USER <> 'SYSDBA'",
    };
    QStringList out;
    for (const char* sql : parts) out << rows(database, QLatin1String(sql));
    out.sort();
    return out;
}

// The lines one schema has and the other lacks: "- " wanted and missing or different, "+ " there
// and not wanted; empty when they agree.
std::string difference(const QStringList& have, const QStringList& wanted) {
    QStringList out;
    for (const QString& w : wanted)
        if (!have.contains(w)) out << QStringLiteral("- ") + w;
    for (const QString& h : have)
        if (!wanted.contains(h)) out << QStringLiteral("+ ") + h;
    return out.join(QLatin1Char('\n')).toStdString();
}

const QStringList& newSchema() {
    static const QStringList made = schema(testsupport::freshDatabaseCopy());
    return made;
}

// The file name, checksum and way of every script the database recorded, in name order.
QStringList record(const QString& database) {
    return rows(database, QStringLiteral("select NEV, ELLENORZO, HOGYAN from SEMA_SZKRIPT order by NEV"));
}

QString checksum(const QString& script) {
    return QString::fromLatin1(
        QCryptographicHash::hash(fileText(kSqlDir + QLatin1Char('/') + script), QCryptographicHash::Sha256).toHex());
}

QString guardOf(const QString& script) {
    QByteArray text = fileText(kSqlDir + QLatin1Char('/') + script);
    const QByteArray first = text.left(text.indexOf('\n'));
    const QByteArray prefix("-- guard: ");
    return first.startsWith(prefix) ? QString::fromUtf8(first.mid(prefix.size())) : QString();
}

// How many procedure and trigger sources and exception messages hold a letter the engine could not
// read ("B??rlethez"): what a script run without the UTF-8 character set leaves.
const QString kMangledTexts = QStringLiteral(
    "select (select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_SOURCE containing ('?' || '?')) + (select "
    "count(*) "
    "from RDB$TRIGGERS where RDB$TRIGGER_SOURCE containing ('?' || '?')) + (select count(*) from RDB$EXCEPTIONS where "
    "RDB$MESSAGE containing ('?' || '?')) from RDB$DATABASE");

// The scripts of the record fixture unpacked (once): the database/sql and scripts/createdb of the
// tree before the index scripts came (before2500/), and the index scripts 2500 to 2730 as they
// were landed, before the objects were kept apart (by_hand/).
QString fixture() {
    static const QString dir = [] {
        const QString d = testsupport::tempDir() + QStringLiteral("/before-record");
        QDir().mkpath(d);
        const Ran unpacked =
            runTool(QStringLiteral("tar"),
                    {QStringLiteral("-xzf"),
                     QStringLiteral(CLUB_SOURCE_ROOT "/tests/database/fixtures/scripts_before_the_record.tar.gz"),
                     QStringLiteral("-C"), d});
        if (unpacked.exitCode != 0) throw std::runtime_error("tar: " + unpacked.said);
        return d;
    }();
    return dir;
}

// A database made as a club's was made before the index scripts: by that tree's scripts/createdb.
// Made once, copied for each use.
QString databaseBeforeTheIndexScripts() {
    static const QString made = [] {
        const QString root = fixture() + QStringLiteral("/before2500");
        QDir().mkpath(root + QStringLiteral("/database/firebird"));
        for (const char* file : {"/scripts/fbroot", "/database/firebird/firebird.conf"})
            QFile::copy(QStringLiteral(CLUB_SOURCE_ROOT) + QLatin1String(file), root + QLatin1String(file));
        const QString path = root + QStringLiteral("/made-before.fdb");
        QProcessEnvironment env;
        env.insert(QStringLiteral("CREATEDB_WRITES"), QStringLiteral("async"));
        const Ran created = runTool(root + QStringLiteral("/scripts/createdb"), {path}, env);
        if (created.exitCode != 0) throw std::runtime_error("createdb failed: " + created.said);
        return path;
    }();
    const QString copy =
        testsupport::tempDir() + QStringLiteral("/before-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128));
    QFile::copy(made, copy);
    return copy;
}

// The same database after the index scripts were run by hand in a loop as the measuring guide once
// said: isql-fb without a character set, so every accented text they wrote is mangled.
QString databaseUpdatedByHand() {
    const QString path = databaseBeforeTheIndexScripts();
    const QString firebird = testsupport::tempDir() + QStringLiteral("/fbroot");
    if (runTool(QStringLiteral(CLUB_SOURCE_ROOT "/scripts/fbroot"), {firebird}).exitCode != 0)
        throw std::runtime_error("fbroot failed");
    QProcessEnvironment env;
    env.insert(QStringLiteral("FIREBIRD"), firebird);
    const QDir byHand(fixture() + QStringLiteral("/by_hand"));
    for (const QString& f : byHand.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        const Ran ran = runTool(QStringLiteral("isql-fb"),
                                {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"),
                                 QStringLiteral("SYSDBA"), QStringLiteral("-i"), byHand.filePath(f), path},
                                env);
        if (ran.exitCode != 0) throw std::runtime_error(f.toStdString() + ": " + ran.said);
    }
    if (rows(path, kMangledTexts).value(0) == QStringLiteral("0")) throw std::runtime_error("no text was mangled");
    return path;
}

// A database made by the first schema scripts (their tables and supplied rows, as the tree of the
// 13th of December made it, before columns were written into those scripts in place): by that
// tree's scripts/createdb, made once, copied for each use.
QString databaseMadeByTheFirstScripts() {
    static const QString made = [] {
        const QString dir = testsupport::tempDir() + QStringLiteral("/first-schema");
        QDir().mkpath(dir);
        const Ran unpacked =
            runTool(QStringLiteral("tar"),
                    {QStringLiteral("-xzf"),
                     QStringLiteral(CLUB_SOURCE_ROOT "/tests/database/fixtures/scripts_first_schema.tar.gz"),
                     QStringLiteral("-C"), dir});
        if (unpacked.exitCode != 0) throw std::runtime_error("tar: " + unpacked.said);
        const QString firebird = testsupport::tempDir() + QStringLiteral("/fbroot");
        if (runTool(QStringLiteral(CLUB_SOURCE_ROOT "/scripts/fbroot"), {firebird}).exitCode != 0)
            throw std::runtime_error("fbroot failed");
        QProcessEnvironment env;
        env.insert(QStringLiteral("FIREBIRD"), firebird);
        const QString path = dir + QStringLiteral("/made-first.fdb");
        const Ran created = runTool(dir + QStringLiteral("/first/scripts/createdb"), {path}, env);
        if (created.exitCode != 0) throw std::runtime_error("createdb failed: " + created.said);
        return path;
    }();
    const QString copy =
        testsupport::tempDir() + QStringLiteral("/first-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128));
    QFile::copy(made, copy);
    return copy;
}

// A new database whose course group index has the form its script first gave it and whose record
// lacks the script that widened it, as a club that ran only the first has it.
QString databaseWithTheFirstCourseGroupIndex() {
    const QString path = testsupport::freshDatabaseCopy();
    execute(path, QStringLiteral("drop index IX_TANFOLYAM_EGYS_CSOP_MEGNEV"));
    execute(path, QStringLiteral("create index IX_TANFOLYAM_EGYS_CSOP_MEGNEV on TANFOLYAM (EGYSEGAZON, "
                                 "TANFOLYAMCSOPAZON, MEGNEV, DATUM)"));
    execute(path, QStringLiteral("delete from SEMA_SZKRIPT where NEV starting with '2690'"));
    return path;
}

// The scripts that bring what the first table and procedure scripts were given in place: a tree
// after those changes had them already, so its database's guards find them.
const QStringList kInPlaceCatchUp = {QStringLiteral("2820_columns_of_the_first_table_scripts.sql"),
                                     QStringLiteral("2821_changes_of_the_first_procedure_scripts.sql")};

// The numbered scripts that came after the record fixture's trees: a database of then runs these.
QStringList scriptsAfterTheFixture() {
    QStringList then =
        QDir(fixture() + QStringLiteral("/before2500/database/sql")).entryList({QStringLiteral("*.sql")});
    then << QDir(fixture() + QStringLiteral("/by_hand")).entryList({QStringLiteral("*.sql")});
    QStringList after;
    for (const QString& script : numberedScripts())
        if (!then.contains(script) && !kInPlaceCatchUp.contains(script)) after << script;
    return after;
}

int indexesWithoutComment(const QString& database) {
    return rows(database, QStringLiteral("select count(*) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 "
                                         "and RDB$DESCRIPTION is null"))
        .value(0)
        .toInt();
}

TEST(SchemaScriptsTest, ANewDatabaseRanEveryScriptAndEachGuardFindsItsChange) {
    const QString database = testsupport::freshDatabaseCopy();
    QStringList wanted;
    for (const QString& script : numberedScripts())
        wanted << script + QStringLiteral(" | ") + checksum(script) + QStringLiteral(" | futott");
    // Run, not recognised: no guard found its change before its script made it.
    EXPECT_EQ(difference(record(database), wanted), "");
    EXPECT_EQ(rows(database, QStringLiteral("select count(*) from SEMA_OBJEKTUMOK")).value(0), QStringLiteral("1"));
    for (const QString& script : numberedScripts()) {
        SCOPED_TRACE(script.toStdString());
        const QString guard = guardOf(script);
        ASSERT_FALSE(guard.isEmpty()) << "the first line is the guard";
        EXPECT_FALSE(rows(database, guard).isEmpty()) << guard.toStdString();
    }
}

// Run again (every guard asked anew, the record aside), in order and then the last ten in reverse,
// the upgrade makes nothing again: every index keeps its comment, and the schema is one run's.
TEST(SchemaScriptsTest, RunAgainInOrderAndTheLastTenInReverseTheyLeaveOneRunsSchema) {
    const QString database = testsupport::freshDatabaseCopy();
    execute(database,
            QStringLiteral("execute block as begin for select trim(RDB$INDEX_NAME) as N from RDB$INDICES where "
                           "coalesce(RDB$SYSTEM_FLAG, 0) = 0 as cursor I do execute statement 'comment on index ' || "
                           "I.N || ' is ' || ascii_char(39) || 'kept' || ascii_char(39); end"));
    ASSERT_EQ(indexesWithoutComment(database), 0);
    const Ran inOrder = upgrade(database, {QStringLiteral("--no-backup"), QStringLiteral("--again")});
    ASSERT_EQ(inOrder.exitCode, 0) << inOrder.said;
    EXPECT_EQ(difference(schema(database), newSchema()), "");
    QStringList lastTen = numberedScripts().mid(numberedScripts().size() - 10);
    std::reverse(lastTen.begin(), lastTen.end());
    const Ran reversed = upgrade(database, {QStringLiteral("--no-backup"), QStringLiteral("--again"),
                                            QStringLiteral("--scripts"), lastTen.join(QLatin1Char(','))});
    ASSERT_EQ(reversed.exitCode, 0) << reversed.said;
    EXPECT_EQ(difference(schema(database), newSchema()), "");
    EXPECT_EQ(indexesWithoutComment(database), 0);
}

TEST(SchemaScriptsTest, ADatabaseMadeBeforeTheRecordIsBroughtToANewOnesSchemaRunTwice) {
    const struct {
        const char* what;
        QString (*make)();
        const char* ran;  // a script the first run runs
    } databases[] = {
        {"a database made before the index scripts", &databaseBeforeTheIndexScripts, "2700_credit_change_log.sql"},
        {"a database whose index scripts were run by hand", &databaseUpdatedByHand, nullptr},
        {"a database with the first form of the course group index", &databaseWithTheFirstCourseGroupIndex,
         "2690_course_group_list_index_active.sql"},
        {"a database made by the first schema scripts", &databaseMadeByTheFirstScripts,
         "2820_columns_of_the_first_table_scripts.sql"},
    };
    for (const auto& d : databases) {
        SCOPED_TRACE(d.what);
        const QString database = d.make();
        const Ran first = upgrade(database);
        ASSERT_EQ(first.exitCode, 0) << first.said;
        const std::string ranLine = first.said.substr(
            first.said.find("Ran:") == std::string::npos ? first.said.size() : first.said.find("Ran:"));
        if (d.ran)
            EXPECT_NE(ranLine.substr(0, ranLine.find('\n')).find(d.ran), std::string::npos) << first.said;
        else if (scriptsAfterTheFixture().isEmpty())
            EXPECT_EQ(ranLine, "") << "every script's change was there: " << first.said;
        else
            // The receipt script, run again for what it was given in place, makes the open lines' table
            // index once more, and the script that drops it runs again.
            EXPECT_EQ(ranLine.substr(0, ranLine.find('\n')),
                      "Ran: 2660_open_lines_table_index_dropped.sql " +
                          scriptsAfterTheFixture().join(QLatin1Char(' ')).toStdString())
                << "every script's change but the later ones' was there: " << first.said;
        EXPECT_NE(first.said.find("Backup: "), std::string::npos) << first.said;
        const Ran second = upgrade(database);
        ASSERT_EQ(second.exitCode, 0) << second.said;
        EXPECT_NE(second.said.find("The database is up to date"), std::string::npos) << second.said;
        EXPECT_EQ(difference(schema(database), newSchema()), "");
        // Every numbered script recorded, run or recognised.
        EXPECT_EQ(record(database).size(), numberedScripts().size());
        // Texts as written, every accent read.
        EXPECT_EQ(rows(database, kMangledTexts).value(0), QStringLiteral("0"));
        const QFileInfo made(database);
        // One backup, before the run that changed the database.
        EXPECT_EQ(made.dir().entryList({made.fileName() + QStringLiteral(".before-upgrade-*.fbk")}).size(), 1);
    }
}

// A new database with the demo's club in it: passes and day tickets sold, entries, products sold,
// receipts, orders and cash rows, written through the programs' procedures and triggers. Made once.
QString databaseWithAClub() {
    static const QString made = [] {
        const QString path = testsupport::freshDatabaseCopy();
        const QString firebird = testsupport::tempDir() + QStringLiteral("/fbroot");
        if (runTool(QStringLiteral(CLUB_SOURCE_ROOT "/scripts/fbroot"), {firebird}).exitCode != 0)
            throw std::runtime_error("fbroot failed");
        QProcessEnvironment env;
        env.insert(QStringLiteral("FIREBIRD"), firebird);
        for (const char* sample : {"demo_data.sql", "demo_shop.sql", "demo_year.sql"}) {
            const Ran ran =
                runTool(QStringLiteral("isql-fb"),
                        {QStringLiteral("-ch"), QStringLiteral("UTF8"), QStringLiteral("-q"), QStringLiteral("-b"),
                         QStringLiteral("-user"), QStringLiteral("SYSDBA"), QStringLiteral("-i"),
                         QStringLiteral(CLUB_SOURCE_ROOT "/database/demo/") + QLatin1String(sample), path},
                        env);
            if (ran.exitCode != 0) throw std::runtime_error(std::string(sample) + ": " + ran.said);
        }
        // Today's entries: one inside, one left (the demo's are archived at its first start).
        execute(path, QStringLiteral("insert into BSTAT (AZON, TAGOKAZON, REGIDOBE, REGIDOKI, DATUM) values "
                                     "(900001, 1, '09:00', null, current_timestamp)"));
        execute(path, QStringLiteral("insert into BSTAT (AZON, TAGOKAZON, REGIDOBE, REGIDOKI, DATUM) values "
                                     "(900002, 1, '08:00', '09:30', current_timestamp)"));
        return path;
    }();
    const QString copy =
        testsupport::tempDir() + QStringLiteral("/club-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128));
    QFile::copy(made, copy);
    return copy;
}

// An upgrade stopped inside a script that makes its table, commits, then fills it from the rows
// there (killed, the power cut, or a row it cannot count: planted here as a division by zero once
// the till's table was made): that run fails naming the script, which it does not record, and the
// next run runs it again whole, so the day totals and counts are the rows' again, not empty.
TEST(SchemaScriptsTest, AnUpgradeStoppedAfterAScriptsFirstCommitIsFinishedByTheNextRun) {
    const struct {
        const char* script;
        const char* table;
        const char* totals;  // what the programs read, summed as they sum it
    } scripts[] = {
        {"2791_order_list_counts.sql", "RENDJEGY_DARAB",
         "select EGYSEGAZON, UZLET, KIADOTT, sum(DARAB) from RENDJEGY_DARAB group by 1, 2, 3 having sum(DARAB) <> 0"},
        {"2798_todays_entry_counts.sql", "BSTAT_DARAB",
         "select BENT, sum(DARAB) from BSTAT_DARAB group by 1 having sum(DARAB) <> 0"},
        {"2799_day_cash_totals.sql", "ELADAS_NAPI",
         "select NAP, FAJTA, FIZMODAZON, sum(DARAB), sum(ERTEKES), cast(sum(OSSZEG) as numeric(18, 4)), "
         "sum(TULCSORDUL) from ELADAS_NAPI group by 1, 2, 3 having sum(DARAB) <> 0 or sum(OSSZEG) <> 0"},
        {"2800_till_day_totals.sql", "KASSZA_NAPI",
         "select NAP, ALKAZON, SZAKASZ, TETEL, TETELAZON, MEGNEV, VASMODAZON, FIZMODAZON, RESZ, ELOJEL, sum(DARAB), "
         "cast(sum(MENNYISEG) as numeric(18, 4)), cast(sum(OSSZEG) as numeric(18, 4)) from KASSZA_NAPI "
         "group by 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 having sum(DARAB) <> 0 or sum(OSSZEG) <> 0"},
    };
    const QString database = databaseWithAClub();
    const QString stoppedIn = QStringLiteral("2800_till_day_totals.sql");
    QList<QStringList> kept;
    for (const auto& c : scripts) {
        SCOPED_TRACE(c.script);
        kept << rows(database, QLatin1String(c.totals));
        ASSERT_FALSE(kept.last().isEmpty()) << "the club has rows to count";
        // Where the script's first commit leaves a database: its table made, empty, not recorded.
        execute(database, QStringLiteral("delete from SEMA_SZKRIPT where NEV = '%1'").arg(QLatin1String(c.script)));
        execute(database, QStringLiteral("delete from ") + QLatin1String(c.table));
    }
    execute(database, QStringLiteral("create trigger TR_LEALLITVA for KASSZA_NAPI before insert as begin "
                                     "new.DARAB = 1 / 0; end"));
    const QString recorded = QStringLiteral("select NEV, HOGYAN from SEMA_SZKRIPT where NEV in ('%1') order by NEV")
                                 .arg(QStringLiteral("2791_order_list_counts.sql', '2798_todays_entry_counts.sql', "
                                                     "'2799_day_cash_totals.sql', '2800_till_day_totals.sql"));

    const Ran stopped = upgrade(database, {QStringLiteral("--no-backup")});
    EXPECT_EQ(stopped.exitCode, 1) << stopped.said;
    EXPECT_NE(stopped.said.find("upgradedb: " + stoppedIn.toStdString() + " failed; it is not recorded"),
              std::string::npos)
        << stopped.said;
    EXPECT_NE(stopped.said.find("run scripts/upgradedb again"), std::string::npos) << stopped.said;
    // The scripts before it ran whole and are recorded; it is not.
    EXPECT_EQ(rows(database, recorded),
              QStringList({"2791_order_list_counts.sql | futott", "2798_todays_entry_counts.sql | futott",
                           "2799_day_cash_totals.sql | futott"}));

    execute(database, QStringLiteral("drop trigger TR_LEALLITVA"));
    const Ran finished = upgrade(database, {QStringLiteral("--no-backup")});
    ASSERT_EQ(finished.exitCode, 0) << finished.said;
    EXPECT_NE(finished.said.find("Ran: " + stoppedIn.toStdString() + '\n'), std::string::npos) << finished.said;
    for (qsizetype i = 0; i < kept.size(); ++i) {
        SCOPED_TRACE(scripts[i].script);
        EXPECT_EQ(rows(database, QLatin1String(scripts[i].totals)), kept.at(i));
    }
    EXPECT_EQ(rows(database, recorded).size(), 4);
    const Ran again = upgrade(database, {QStringLiteral("--no-backup")});
    EXPECT_NE(again.said.find("The database is up to date"), std::string::npos) << again.said;
    EXPECT_EQ(difference(schema(database), newSchema()), "");
}

// The backups beside a database, whole or not.
QStringList backupsOf(const QString& database) {
    const QFileInfo made(database);
    return made.dir().entryList({made.fileName() + QStringLiteral(".before-upgrade-*")});
}

// A run refused because a program has the database open writes nothing, with a backup or
// without: a database made before the record still has none, so the programs still name its
// scripts one by one.
TEST(SchemaScriptsTest, ARunRefusedForAnOpenProgramWritesNothing) {
    const QString database = databaseBeforeTheIndexScripts();
    db::Connection program;
    program.attach(testsupport::paramsFor(database));
    for (const QStringList& options : {QStringList{}, QStringList{QStringLiteral("--no-backup")}}) {
        SCOPED_TRACE(options.join(' ').toStdString());
        const Ran refused = upgrade(database, options);
        EXPECT_EQ(refused.exitCode, 1) << refused.said;
        EXPECT_NE(refused.said.find("close every program first"), std::string::npos) << refused.said;
        EXPECT_EQ(backupsOf(database), QStringList{});
    }
    program.detach();
    EXPECT_EQ(rows(database, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME starting "
                                            "with 'SEMA_'")),
              QStringList{QStringLiteral("0")});
}

// A backup cut short (gbak killed with the command) is never left under a whole backup's name, and
// the database is not touched; the next run takes its backup and upgrades.
TEST(SchemaScriptsTest, ABackupCutShortIsNotLeftAsAWholeOne) {
    const QString database = databaseBeforeTheIndexScripts();
    const QString gbak = testsupport::tempDir() + QStringLiteral("/gbak-cut-short");
    {
        QFile f(gbak);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Writes part of the backup, then the power goes: the command ends with it.
        f.write("#!/bin/sh\nfor a; do out=$a; done\necho part > \"$out\"\nkill -9 $PPID\nexit 1\n");
    }
    QFile::setPermissions(gbak, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QProcessEnvironment env;
    env.insert(QStringLiteral("GBAK"), gbak);
    const Ran cut = runTool(QStringLiteral(CLUB_SOURCE_ROOT "/scripts/upgradedb"), {database}, env);
    EXPECT_NE(cut.exitCode, 0) << cut.said;
    EXPECT_EQ(backupsOf(database).filter(QRegularExpression(QStringLiteral("\\.fbk$"))), QStringList{})
        << backupsOf(database).join(' ').toStdString();
    EXPECT_EQ(rows(database, QStringLiteral("select count(*) from RDB$RELATIONS where RDB$RELATION_NAME starting "
                                            "with 'SEMA_'")),
              QStringList{QStringLiteral("0")});
    const Ran whole = upgrade(database);
    ASSERT_EQ(whole.exitCode, 0) << whole.said;
    EXPECT_EQ(backupsOf(database).filter(QRegularExpression(QStringLiteral("\\.fbk$"))).size(), 1);
}

// A database upgraded by a newer tree names scripts this one lacks: its objects are not taken back
// to these, and nothing is written.
TEST(SchemaScriptsTest, ADatabaseNewerThanTheScriptsIsRefused) {
    const QString database = testsupport::freshDatabaseCopy();
    execute(database, QStringLiteral("insert into SEMA_SZKRIPT (NEV, ELLENORZO, FUTOTT, HOGYAN) values "
                                     "('9990_later.sql', 'x', current_timestamp, 'futott')"));
    execute(database, QStringLiteral("update SEMA_OBJEKTUMOK set ELLENORZO = 'newer'"));
    const Ran refused = upgrade(database, {QStringLiteral("--no-backup")});
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_NE(refused.said.find("9990_later.sql"), std::string::npos) << refused.said;
    EXPECT_EQ(rows(database, QStringLiteral("select ELLENORZO from SEMA_OBJEKTUMOK")).value(0),
              QStringLiteral("newer"));
}

// A numbered script on main is never changed (a changed table or index gets a new script): each
// is listed with its checksum in database/sql/landed.sha256, and a new one is added there.
TEST(SchemaScriptsTest, ALandedScriptIsNeverChanged) {
    QStringList listed;
    QString text = QString::fromUtf8(fileText(kSqlDir + QStringLiteral("/landed.sha256")));
    QTextStream lines(&text);
    for (QString line = lines.readLine(); !line.isNull(); line = lines.readLine()) {
        if (line.trimmed().isEmpty()) continue;
        const QString sum = line.section(QLatin1Char(' '), 0, 0);
        const QString name = line.section(QLatin1Char(' '), -1);
        listed << name;
        ASSERT_TRUE(QFile::exists(kSqlDir + QLatin1Char('/') + name)) << name.toStdString() << " was removed";
        EXPECT_EQ(checksum(name), sum) << name.toStdString() << " changed after it landed";
    }
    for (const QString& script : numberedScripts())
        EXPECT_TRUE(listed.contains(script)) << script.toStdString() << " is not listed in landed.sha256";
}

// A change of the objects set is a new version: its checksum is the last line of objects.versions,
// so a program built with it knows a database that has an older set from one that has a newer.
TEST(SchemaScriptsTest, TheObjectsSetIsTheLastVersionListed) {
    const Ran created = runTool(
        QStringLiteral("sh"),
        {QStringLiteral("-c"), QStringLiteral("cd '%1/objects' && sha256sum -- *.sql | sha256sum").arg(kSqlDir)});
    ASSERT_EQ(created.exitCode, 0) << created.said;
    const QString sum = QString::fromStdString(created.said).section(QLatin1Char(' '), 0, 0);
    const QStringList lines = QString::fromUtf8(fileText(kSqlDir + QStringLiteral("/objects.versions")))
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                  .filter(QRegularExpression(QStringLiteral("^[0-9]+ ")));
    ASSERT_FALSE(lines.isEmpty());
    const QString last = lines.last();
    EXPECT_EQ(last.section(QLatin1Char(' '), 1), sum)
        << "add to database/sql/objects.versions the line: " << last.section(QLatin1Char(' '), 0, 0).toInt() + 1 << ' '
        << sum.toStdString();
    EXPECT_EQ(db::BuiltSchema().objectsChecksum, sum) << "the build took the same set";
}

// Stock rows two desks made for one product and warehouse before the key: the script keeps the
// oldest with its prices, minimum and dates, sums the quantities into it and moves the cabinet
// rows to it (one row a cabinet), and only then makes the key.
TEST(SchemaScriptsTest, DoubledStockRowsAreMergedIntoTheOldestBeforeTheKeyIsMade) {
    const QString database = testsupport::freshDatabaseCopy();
    execute(database, QStringLiteral("alter table RAKTARKESZLET drop constraint UQ_RAKTARKESZLET_TERMEK"));
    execute(database, QStringLiteral("insert into RAKTAR (AZON, MEGNEV, AKTIV) values (7, 'Büfé', 'T')"));
    execute(database, QStringLiteral("insert into KAJA (AZON, MEGNEV, AKTIV) values (70, 'Kóla', 'T')"));
    execute(database, QStringLiteral("insert into KAJA (AZON, MEGNEV, AKTIV) values (71, 'Víz', 'T')"));
    execute(database, QStringLiteral("insert into SZEKRENY (AZON, MEGNEV, AKTIV) values (5, 'Hűtő', 'T')"));
    for (const char* row : {"(900, 7, 70, 5, 1, 2, 0, 450, 300, 3, '2026-01-05 10:00', '2026-03-01')",
                            "(901, 7, 70, -1, 0, 0, 4, 999, 999, 9, '2026-02-01 10:00', '2026-04-01')",
                            "(902, 7, 70, -2, null, 1, 0, 999, 999, 9, '2026-02-02 10:00', null)",
                            "(903, 7, 71, 8, 0, 0, 0, 200, 100, 1, '2026-01-05 10:00', null)"})
        execute(database, QStringLiteral("insert into RAKTARKESZLET (AZON, RAKTARAZON, KAJAAZON, MENNYISEG, "
                                         "MENNYISEG2, MENNYISEG3, BESZERMENNY, AR, BESZERAR, MINKESZLET, DATUM, "
                                         "SZAVDATUM) values ") +
                              QLatin1String(row));
    for (const char* row : {"(800, 5, 900, 1)", "(801, 5, 901, 2)", "(802, 1, 902, 3)", "(803, 5, 903, 4)"})
        execute(
            database,
            QStringLiteral("insert into SZEKRENYKESZLET (AZON, SZEKRENYAZON, RAKTARKESZLETAZON, MENNYISEG) values ") +
                QLatin1String(row));
    const Ran ran = upgrade(database, {QStringLiteral("--no-backup"), QStringLiteral("--again"),
                                       QStringLiteral("--scripts"), QStringLiteral("2760_stock_row_per_product.sql")});
    ASSERT_EQ(ran.exitCode, 0) << ran.said;
    EXPECT_EQ(rows(database, QStringLiteral("select AZON, KAJAAZON, cast(MENNYISEG as integer), cast(MENNYISEG2 as "
                                            "integer), cast(MENNYISEG3 as integer), cast(BESZERMENNY as integer), "
                                            "cast(AR as integer), cast(BESZERAR as integer), cast(MINKESZLET as "
                                            "integer), cast(DATUM as date), SZAVDATUM from RAKTARKESZLET where "
                                            "RAKTARAZON = 7 order by AZON")),
              QStringList({"900 | 70 | 2 | 1 | 3 | 4 | 450 | 300 | 3 | 2026-01-05 | 2026-03-01",
                           "903 | 71 | 8 | 0 | 0 | 0 | 200 | 100 | 1 | 2026-01-05 | "}));
    EXPECT_EQ(rows(database, QStringLiteral("select AZON, SZEKRENYAZON, RAKTARKESZLETAZON, cast(MENNYISEG as integer) "
                                            "from SZEKRENYKESZLET where AZON >= 800 order by AZON")),
              QStringList({"800 | 5 | 900 | 3", "802 | 1 | 900 | 3", "803 | 5 | 903 | 4"}));
    EXPECT_FALSE(rows(database, guardOf(QStringLiteral("2760_stock_row_per_product.sql"))).isEmpty());
    EXPECT_EQ(difference(schema(database), newSchema()), "");
}

// Passes deleted as sold in error before the deletion kept their lines are listed once, as the
// archive holds them when the script runs: not one whose lines were kept, nor one archived as
// expired; run again, the upgrade lists no pass deleted since.
TEST(SchemaScriptsTest, PassesDeletedBeforeTheirLinesWereKeptAreListedOnce) {
    const QString script = QStringLiteral("2780_pass_restore_old_deletions.sql");
    const QString database = testsupport::freshDatabaseCopy();
    // The restore reads the list: out of the way while it goes (the upgrade puts it back).
    execute(database, QStringLiteral("create or alter procedure PROC_BTORZS_VISSZA (MELYIK integer) as begin end"));
    execute(database, QStringLiteral("drop table BTOROLREGI"));
    for (const char* pass : {"(601, 'T')", "(602, 'T')", "(603, 'T')", "(604, 'F')", "(605, null)"})
        execute(database, QStringLiteral("insert into BTOROL (AZON, HIBAS) values ") + QLatin1String(pass));
    execute(database, QStringLiteral("insert into KTOROL (AZON, BTORZSAZON, HIBAS) values (701, 602, 'T')"));
    execute(database, QStringLiteral("insert into HTOROL (AZON, BTORZSAZON) values (801, 603)"));
    const QStringList options{QStringLiteral("--no-backup"), QStringLiteral("--again"), QStringLiteral("--scripts"),
                              script};
    const Ran ran = upgrade(database, options);
    ASSERT_EQ(ran.exitCode, 0) << ran.said;
    EXPECT_NE(ran.said.find("Ran: " + script.toStdString()), std::string::npos) << ran.said;
    const QString listed = QStringLiteral("select AZON from BTOROLREGI order by AZON");
    EXPECT_EQ(rows(database, listed), QStringList({"601"}));
    EXPECT_FALSE(rows(database, guardOf(script)).isEmpty());
    EXPECT_EQ(difference(schema(database), newSchema()), "");

    execute(database, QStringLiteral("insert into BTOROL (AZON, HIBAS) values (606, 'T')"));
    const Ran again = upgrade(database, options);
    ASSERT_EQ(again.exitCode, 0) << again.said;
    EXPECT_EQ(again.said.find("Ran: "), std::string::npos) << again.said;
    EXPECT_EQ(rows(database, listed), QStringList({"601"}));
    EXPECT_EQ(difference(schema(database), newSchema()), "");
}

}  // namespace schema_scripts
