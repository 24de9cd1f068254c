#pragma once
// Every test gets its own database: a copy of one template made per test run from
// the project's SQL scripts (CLUB_TEST_TEMPLATE, or made here on first use).
#include "database/Connection.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <memory>

namespace testsupport {

// Path of the template database; creates it with scripts/createdb when needed.
QString templateDatabase();
// A fresh copy of the template in the test run's temporary folder.
QString freshDatabaseCopy();
// Connection parameters for a database file (embedded).
db::ConnectionParams paramsFor(const QString& path);
// Temporary folder of this test process (removed at exit).
QString tempDir();

// The database's clock (CURRENT_TIMESTAMP): what its procedures and defaults stamp rows
// with and check dates against. The only place tests read the real date: they read it once
// and compare with that one value, so a run across midnight does not disagree with itself.
QDateTime databaseNow(db::Connection& connection);
// The database's day read once per test process, on a copy of its own (for a fixture that
// needs a day before its test's database is open).
QDate processDay();

class DatabaseTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    db::Connection& db() { return *connection_; }
    const QString& databasePath() const { return path_; }
    // A second, independent connection to the same database (another workstation).
    std::unique_ptr<db::Connection> connectAgain() const;
    // Runs a statement on the test's connection.
    void exec(const QString& sql);
    // Runs DDL and commits it, so the next statements see it.
    void ddl(const QString& sql);
    // First column of the first row as another workstation sees it (committed data only).
    QVariant committedValue(const QString& sql) const;
    // The database's day (its CURRENT_DATE), read once for the test on first use: rows are seeded
    // relative to it and what the database stamps is compared with it.
    QDate today() const;
    QDateTime todayAt(int hour, int minute = 0) const { return QDateTime(today(), QTime(hour, minute)); }
    // The database's clock now, to bracket a time the database stamps itself.
    QDateTime databaseNow() const;

private:
    mutable QDate today_;
    QString path_;
    std::unique_ptr<db::Connection> connection_;
};

}  // namespace testsupport

using testsupport::DatabaseTest;
