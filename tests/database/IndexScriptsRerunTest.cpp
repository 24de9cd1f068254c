// The index scripts a user runs by hand on a database he already has (database/sql from 2500
// on; 9000, the saved queries' grants, only ever runs in a new database): run with isql-fb as
// the measuring guide says, twice over, on a new database, on one made before them and on one
// made with the first form of the course group index, they run without an error and leave
// every index as a new database (scripts/createdb) has it.
#include "database/Connection.h"
#include "database/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <string>

// Named, not anonymous: the folder's files are compiled together in batches.
namespace index_scripts {

const QString kSqlDir = QStringLiteral(CLUB_SOURCE_ROOT "/database/sql");

int scriptNumber(const QString& file) { return file.section(QLatin1Char('_'), 0, 0).toInt(); }

// The scripts a user may run on his database, in the order of their numbers.
QStringList indexScripts() {
    QStringList out;
    for (const QString& f : QDir(kSqlDir).entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        if (scriptNumber(f) >= 2500 && scriptNumber(f) < 9000) out << QDir(kSqlDir).filePath(f);
    return out;
}

QString firebirdRoot() {
    static const QString root = [] {
        const QString dir = testsupport::tempDir() + QStringLiteral("/fbroot");
        if (QProcess::execute(QStringLiteral(CLUB_SOURCE_ROOT "/scripts/fbroot"), {dir}) != 0)
            throw std::runtime_error("fbroot failed");
        return dir;
    }();
    return root;
}

// Runs the scripts one after the other, each committed, in one isql-fb (one engine start);
// what isql said, naming the script, when one failed, else empty.
std::string runScripts(const QString& database, const QStringList& scripts) {
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("FIREBIRD"), firebirdRoot());
    isql.setProcessEnvironment(env);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q"), QStringLiteral("-b"), QStringLiteral("-user"),
                                           QStringLiteral("SYSDBA"), database});
    for (const QString& script : scripts) isql.write(QStringLiteral("INPUT '%1';\nCOMMIT;\n").arg(script).toUtf8());
    isql.closeWriteChannel();
    if (!isql.waitForFinished(300000)) return "isql-fb did not finish";
    const QByteArray said = isql.readAll();
    if (isql.exitStatus() == QProcess::NormalExit && isql.exitCode() == 0) return {};
    return said.toStdString();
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

// Every index of the club's tables, one a line in name order: name, table(columns), then
// "desc", "unique", "inactive" and "expression" where they hold.
QStringList indexes(const QString& database) {
    return onDatabase(database, [](db::Query& q) {
        q.setSql(QStringLiteral(
            "select trim(I.RDB$INDEX_NAME), trim(I.RDB$RELATION_NAME), coalesce((select list(F, ',') from (select "
            "trim(S.RDB$FIELD_NAME) as F from RDB$INDEX_SEGMENTS S where S.RDB$INDEX_NAME = I.RDB$INDEX_NAME order "
            "by S.RDB$FIELD_POSITION)), ''), coalesce(I.RDB$INDEX_TYPE, 0), coalesce(I.RDB$UNIQUE_FLAG, 0), "
            "coalesce(I.RDB$INDEX_INACTIVE, 0), iif(I.RDB$EXPRESSION_BLR is null, 0, 1) from RDB$INDICES I "
            "where coalesce(I.RDB$SYSTEM_FLAG, 0) = 0"));
        QStringList out;
        for (q.open(); !q.eof(); q.next()) {
            QString line = q.field(0).toString() + QLatin1Char(' ') + q.field(1).toString() + QLatin1Char('(') +
                           q.field(2).toString() + QLatin1Char(')');
            const char* flags[] = {" desc", " unique", " inactive", " expression"};
            for (int f = 0; f < 4; ++f)
                if (q.field(3 + f).toInt() == 1) line += QLatin1String(flags[f]);
            out << line;
        }
        out.sort();
        return out;
    });
}

// The lines one list has and the other lacks: "- " a wanted index missing or different, "+ "
// one there that is not wanted; empty when they agree.
std::string difference(const QStringList& have, const QStringList& wanted) {
    QStringList out;
    for (const QString& w : wanted)
        if (!have.contains(w)) out << QStringLiteral("- ") + w;
    for (const QString& h : have)
        if (!wanted.contains(h)) out << QStringLiteral("+ ") + h;
    return out.join(QLatin1Char('\n')).toStdString();
}

// One statement on the database, committed.
void execute(const QString& database, const QString& sql) {
    onDatabase(database, [&sql](db::Query& q) {
        q.setSql(sql);
        q.execSql();
        return true;
    });
}

int indexesWithoutComment(const QString& database) {
    return onDatabase(database, [](db::Query& q) {
        q.setSql(QStringLiteral(
            "select count(*) from RDB$INDICES where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and RDB$DESCRIPTION is null"));
        q.open();
        return q.field(0).toInt();
    });
}

// A database made by scripts/createdb from the scripts before 2500 alone, as a club's database
// was made before the index scripts came: made once, copied for each use.
QString databaseBeforeTheScripts() {
    static const QString made = [] {
        const QString root = testsupport::tempDir() + QStringLiteral("/before");
        for (const char* dir : {"/scripts", "/database/sql", "/database/firebird"})
            QDir().mkpath(root + QLatin1String(dir));
        for (const char* file : {"/scripts/createdb", "/scripts/fbroot", "/database/firebird/firebird.conf"})
            QFile::copy(QStringLiteral(CLUB_SOURCE_ROOT) + QLatin1String(file), root + QLatin1String(file));
        for (const QString& f : QDir(kSqlDir).entryList({QStringLiteral("*.sql")}, QDir::Files))
            if (scriptNumber(f) < 2500)
                QFile::copy(QDir(kSqlDir).filePath(f), root + QStringLiteral("/database/sql/") + f);
        const QString path = root + QStringLiteral("/made-before.fdb");
        QProcess createdb;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CREATEDB_WRITES"), QStringLiteral("async"));
        createdb.setProcessEnvironment(env);
        createdb.setProcessChannelMode(QProcess::MergedChannels);
        createdb.start(root + QStringLiteral("/scripts/createdb"), {path});
        if (!createdb.waitForFinished(600000) || createdb.exitCode() != 0)
            throw std::runtime_error("createdb failed: " + createdb.readAll().toStdString());
        return path;
    }();
    const QString copy = testsupport::tempDir() + QStringLiteral("/before-copy.fdb");
    QFile::remove(copy);
    QFile::copy(made, copy);
    return copy;
}

// A new database whose course group index has the form its script first gave it, as a club
// that ran that script then has it.
QString databaseWithTheFirstCourseGroupIndex() {
    const QString path = testsupport::freshDatabaseCopy();
    execute(path, QStringLiteral("drop index IX_TANFOLYAM_EGYS_CSOP_MEGNEV"));
    execute(path, QStringLiteral("create index IX_TANFOLYAM_EGYS_CSOP_MEGNEV on TANFOLYAM (EGYSEGAZON, "
                                 "TANFOLYAMCSOPAZON, MEGNEV, DATUM)"));
    return path;
}

// An index as its script wants it is left alone, not dropped and made again (hours on a large
// club): a comment goes with its index, so every comment stays.
TEST(IndexScriptsTest, RunOnANewDatabaseTheyMakeNoIndexAgain) {
    const QString database = testsupport::freshDatabaseCopy();
    execute(database,
            QStringLiteral("execute block as begin for select trim(RDB$INDEX_NAME) as N from RDB$INDICES where "
                           "coalesce(RDB$SYSTEM_FLAG, 0) = 0 as cursor I do execute statement 'comment on index ' || "
                           "I.N || ' is ' || ascii_char(39) || 'kept' || ascii_char(39); end"));
    ASSERT_EQ(indexesWithoutComment(database), 0);
    EXPECT_EQ(runScripts(database, indexScripts()), "");
    EXPECT_EQ(indexesWithoutComment(database), 0);
}

TEST(IndexScriptsTest, RunTwiceOnAnyDatabaseTheyLeaveTheIndexesOfANewOne) {
    const QStringList scripts = indexScripts();
    ASSERT_FALSE(scripts.isEmpty());
    const QStringList wanted = indexes(testsupport::freshDatabaseCopy());
    ASSERT_TRUE(wanted.contains(
        QStringLiteral("IX_TANFOLYAM_EGYS_CSOP_MEGNEV TANFOLYAM(EGYSEGAZON,TANFOLYAMCSOPAZON,AKTIV,MEGNEV,DATUM)")));
    ASSERT_TRUE(wanted.filter(QStringLiteral("IX_KMTORZS_ASZTALSZAM ")).isEmpty());

    const struct {
        const char* what;
        QString (*make)();
    } databases[] = {
        {"a new database", &testsupport::freshDatabaseCopy},
        {"a database made before the scripts", &databaseBeforeTheScripts},
        {"a database with the first form of the course group index", &databaseWithTheFirstCourseGroupIndex},
    };
    for (const auto& d : databases) {
        SCOPED_TRACE(d.what);
        const QString database = d.make();
        for (int round = 1; round <= 2; ++round) {
            SCOPED_TRACE(round);
            EXPECT_EQ(runScripts(database, scripts), "");
            EXPECT_EQ(difference(indexes(database), wanted), "");
        }
    }
}

}  // namespace index_scripts
