#include "tests/support/TestDatabase.h"

#include "database/Query.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QUuid>

namespace testsupport {
namespace {

QTemporaryDir& processTemp() {
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/club-test-XXXXXX"));
    return dir;
}

}  // namespace

QString tempDir() { return processTemp().path(); }

QString templateDatabase() {
    static QString path;
    if (!path.isEmpty()) return path;
    const QString given = qEnvironmentVariable("CLUB_TEST_TEMPLATE");
    if (!given.isEmpty() && QFile::exists(given)) return path = given;
    const QString made = tempDir() + QStringLiteral("/template.fdb");
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CREATEDB_WRITES"), QStringLiteral("async"));  // test copies need not wait for the disk
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(CLUB_SOURCE_ROOT "/scripts/createdb"), {made});
    p.waitForFinished(600000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        throw std::runtime_error("createdb failed: " + p.readAll().toStdString());
    return path = made;
}

QString freshDatabaseCopy() {
    const QString copy = tempDir() + QStringLiteral("/db-%1.fdb").arg(QUuid::createUuid().toString(QUuid::Id128));
    if (!QFile::copy(templateDatabase(), copy)) throw std::runtime_error("cannot copy the template database");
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
    db().commit();
    db().startTransaction();
}

QVariant DatabaseTest::committedValue(const QString& sql) const {
    auto other = connectAgain();
    db::Query q(*other);
    q.setSql(sql);
    q.open();
    return q.field(0);
}

}  // namespace testsupport
