#pragma once
// Every test gets its own database: a copy of one template made per test run from
// the project's SQL scripts (CLUB_TEST_TEMPLATE, or made here on first use).
#include "database/Connection.h"

#include <gtest/gtest.h>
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

private:
    QString path_;
    std::unique_ptr<db::Connection> connection_;
};

}  // namespace testsupport

using testsupport::DatabaseTest;
