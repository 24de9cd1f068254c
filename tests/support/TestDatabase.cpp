/*
 * Gives each test a database file of its own by copying one template, which scripts/createdb
 * builds when none exists for the current scripts. templateDatabase() finds or builds the
 * template, freshDatabaseCopy() copies it into the process's temporary folder, and SetUp()
 * attaches to that copy and starts the transaction in which exec() and databaseNow() run.
 * TearDown() detaches and deletes the copy. A failure to build, lock or copy is thrown as
 * std::runtime_error.
 */
#include "tests/support/TestDatabase.h"

#include "database/Query.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>
#include "club_source_root.h"

namespace testsupport {
namespace {

QTemporaryDir& processTemp() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/club-test-XXXXXX"));
    return dir;
}

}  // namespace

QString tempDir() { return processTemp().path(); }

namespace {

// A template made from the current scripts is shared by every test process of a run
// made without test.sh (ctest or a test program started by hand): one creation, not one per process.
QString sharedTemplatePath() {
    // The file name carries a hash of the scripts, so an edited, added or renamed SQL script leads
    // to a new template instead of a stale one. Entries are sorted by name because the hash
    // depends on the order.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    for (const char* folder : {"/database/sql", "/database/sql/objects"}) {
        QDir sql(QStringLiteral(CLUB_SOURCE_ROOT) + QLatin1String(folder));
        for (const QString& name : sql.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            QFile f(sql.filePath(name));
            if (f.open(QIODevice::ReadOnly)) hash.addData(name.toUtf8() + f.readAll());
        }
    }
    for (const char* file : {"/scripts/createdb", "/scripts/upgradedb"}) {
        QFile script(QStringLiteral(CLUB_SOURCE_ROOT) + QLatin1String(file));
        if (script.open(QIODevice::ReadOnly)) hash.addData(script.readAll());
    }
    return QDir::tempPath() +
           QStringLiteral("/club-template-%1.fdb").arg(QString::fromLatin1(hash.result().toHex().left(16)));
}

void createTemplate(const QString& path) {
    // Built under another name and renamed when complete, so a file at the final path is never
    // half made. A leftover of an interrupted build is removed first.
    const QString building = path + QStringLiteral(".new");
    QFile::remove(building);
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CREATEDB_WRITES"), QStringLiteral("async"));  // test copies need not wait for the disk
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(CLUB_SOURCE_ROOT "/scripts/createdb"), {building});
    p.waitForFinished(600000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error("createdb failed: " + p.readAll().toStdString());
    if (!QFile::rename(building, path)) throw std::runtime_error("cannot place the template database");
}

}  // namespace

QString templateDatabase() {
    static QString path;
    if (!path.isEmpty()) return path;
    const QString given = qEnvironmentVariable("CLUB_TEST_TEMPLATE");
    if (!given.isEmpty() && QFile::exists(given)) return path = given;
    const QString shared = sharedTemplatePath();
    QLockFile lock(shared + QStringLiteral(".lock"));
    // Zero keeps the lock from counting as stale by its age: createdb may take up to ten minutes,
    // beyond QLockFile's default of thirty seconds.
    lock.setStaleLockTime(0);
    if (!lock.lock()) throw std::runtime_error("cannot lock the template database");
    // Checked only under the lock, so a process that waited for another's build finds the file and
    // skips its own.
    if (!QFile::exists(shared)) createTemplate(shared);
    return path = shared;
}

QString freshDatabaseCopy() {
    const QString copy = tempDir() + QStringLiteral("/db-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128));
    if (!QFile::copy(templateDatabase(), copy)) throw std::runtime_error("cannot copy the template database");
    // QFile::copy takes over the template's permissions, and the tests must be able to write to
    // the copy.
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup);
    return copy;
}

db::ConnectionParams paramsFor(const QString& path) {
    db::ConnectionParams p;
    p.database = path;
    p.user = QStringLiteral("SYSDBA");
    p.charset = QStringLiteral("WIN1250");
    return p;
}

void DatabaseTest::SetUp() {
    path_ = freshDatabaseCopy();
    connection_ = std::make_unique<db::Connection>();
    connection_->attach(paramsFor(path_));
    connection_->startTransaction();
}

void DatabaseTest::TearDown() {
    // The connection closes before its file is deleted.
    connection_.reset();
    QFile::remove(path_);
}

std::unique_ptr<db::Connection> DatabaseTest::connectAgain() const {
    auto c = std::make_unique<db::Connection>();
    c->attach(paramsFor(path_));
    c->startTransaction();
    return c;
}

}  // namespace testsupport

namespace testsupport {

void DatabaseTest::exec(const QString& sql) {
    db::Query q(db());
    q.setSql(sql);
    q.execSql();
}

void DatabaseTest::ddl(const QString& sql) {
    db().executeImmediate(sql);
    // Commits the whole open transaction, including rows the test seeded earlier with exec().
    db().commit();
    db().startTransaction();
}

QDateTime databaseNow(db::Connection& connection) {
    db::Query q(connection);
    q.setSql(QStringLiteral("select current_timestamp from RDB$DATABASE"));
    q.open();
    return q.field(0).toDateTime();
}

QDate processDay() {
    static const QDate day = [] {
        const QString path = freshDatabaseCopy();
        QDate d;
        {
            db::Connection c;
            c.attach(paramsFor(path));
            c.startTransaction();
            d = databaseNow(c).date();
        }
        // The block above has ended, so the connection is closed before the file goes.
        QFile::remove(path);
        return d;
    }();
    return day;
}

QDate DatabaseTest::today() const {
    if (!today_.isValid()) today_ = testsupport::databaseNow(*connection_).date();
    return today_;
}

QDateTime DatabaseTest::databaseNow() const { return testsupport::databaseNow(*connection_); }

QVariant DatabaseTest::committedValue(const QString& sql) const {
    // Its transaction starts here, so what the test's own connection has not committed stays
    // invisible.
    auto other = connectAgain();
    db::Query q(*other);
    q.setSql(sql);
    q.open();
    return q.field(0);
}

}  // namespace testsupport
