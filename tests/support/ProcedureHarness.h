#pragma once
// Calling stored procedures from tests the way the programs call them: inputs by
// name (the others null), outputs by name, a commit-retaining after each change,
// then the rows read back with plain selects.
//
//   class MyTest : public ProcedureTest {};
//   TEST_F(MyTest, X) {
//       const int alk = insert("ALK", {{"NEV", "Kezelő"}});
//       const Row out = call("PROC_ASTAT_BESZURAS", {{"ALKAZON", alk}, {"BELEPES", "T"}});
//       EXPECT_EQ(value("select BELEP from ASTAT where AZON = :A", {{"A", out["AZONOSITO"]}}), "T");
//   }
#include "database/DbError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QList>
#include <QVariantMap>
#include <memory>
#include <ostream>
#include <string>

namespace db {
class Query;
}

namespace testsupport {

// One row: field or parameter names (upper case) to values; names are looked up case-insensitively
// on input, and outputs come back under their upper-case names.
using Row = QVariantMap;
using Rows = QList<Row>;

// A parameter of a stored procedure as the database declares it; the type is spelled as the
// table Parts spell column types: "integer", "varchar(30)", "char(1)", "numeric(18,4)", "date" …
struct ProcParam {
    QString name;
    bool output = false;
    QString type;
    bool operator==(const ProcParam&) const = default;
};

// A "NAME type, …" list sorted by name, to compare with ProcedureHarness::signature's inputs.
QString sortedSignature(const QString& list);

// Firebird's field description (RDB$FIELDS) spelled as the table Parts spell types.
QString firebirdTypeName(int type, int subType, int charLength, int precision, int scale);

// Rows of a table of cases: derive the case struct from NamedCase (its first member is then
// the row's name) and instantiate with CaseName, so each row runs and prints under its name.
//   struct MyCase : NamedCase { int input; QString expected; };
//   INSTANTIATE_TEST_SUITE_P(Rows, MyTest, ::testing::Values(MyCase{"Empty", 0, ""}), CaseName());
struct NamedCase {
    const char* name;
    friend std::ostream& operator<<(std::ostream& os, const NamedCase& c) { return os << c.name; }
};
struct CaseName {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        return info.param.name;
    }
};

class ProcedureHarness {
public:
    explicit ProcedureHarness(db::Connection& connection) : conn_(connection) {}

    // Executes a procedure with the named inputs and commits retaining; returns its outputs
    // (empty for a procedure without outputs). A database error is thrown as db::DbError.
    Row call(const QString& procedure, const Row& inputs = {});
    // The same call left in the connection's transaction, not committed (two-desk tests).
    Row callPending(const QString& procedure, const Row& inputs = {});
    // Executes a procedure that must be refused: returns the database's error. A call that
    // succeeds is reported as a test failure (and returns an empty error).
    db::DbError callRefused(const QString& procedure, const Row& inputs = {});
    // Rows of a selectable procedure, its inputs by name.
    Rows select(const QString& procedure, const Row& inputs = {});

    // Rows of a select with ":name" parameters.
    Rows rows(const QString& sql, const Row& params = {});
    // The first row of a select, or an empty row when it returns none.
    Row row(const QString& sql, const Row& params = {});
    // The first field of the first row, or a null QVariant when there is no row.
    QVariant value(const QString& sql, const Row& params = {});
    // Runs a statement (fixtures) and commits retaining.
    void exec(const QString& sql, const Row& params = {});
    // Inserts a fixture row; AZON comes from GEN_<table>_AZON unless given. Returns AZON.
    int insert(const QString& table, const Row& values);
    // The same insert left in the connection's transaction, not committed (two-desk tests).
    int insertPending(const QString& table, const Row& values);

    // The procedure's declared inputs and outputs, inputs first, each in declaration order.
    QList<ProcParam> parameters(const QString& procedure);
    // The same as text, "NAME type, …": the inputs sorted by name, the outputs in declaration order.
    QString signature(const QString& procedure, bool outputs);
    bool procedureExists(const QString& procedure);

    db::Connection& connection() { return conn_; }

private:
    int insertRow(const QString& table, const Row& values, bool commit);
    // An open select on the first row, its parameters bound.
    std::unique_ptr<db::Query> open(const QString& sql, const Row& params);
    db::Connection& conn_;
};

// The database test with the harness on its connection.
class ProcedureTest : public DatabaseTest {
protected:
    ProcedureHarness& harness();
    Row call(const QString& procedure, const Row& inputs = {}) { return harness().call(procedure, inputs); }
    db::DbError callRefused(const QString& procedure, const Row& inputs = {}) {
        return harness().callRefused(procedure, inputs);
    }
    Rows select(const QString& procedure, const Row& inputs = {}) { return harness().select(procedure, inputs); }
    Rows rows(const QString& sql, const Row& params = {}) { return harness().rows(sql, params); }
    Row row(const QString& sql, const Row& params = {}) { return harness().row(sql, params); }
    QVariant value(const QString& sql, const Row& params = {}) { return harness().value(sql, params); }
    void exec(const QString& sql, const Row& params = {}) { harness().exec(sql, params); }
    int insert(const QString& table, const Row& values) { return harness().insert(table, values); }
    // Number of rows of a table matching a condition ("" for all), with ":name" parameters.
    int count(const QString& table, const QString& where = {}, const Row& params = {});

    void TearDown() override;

private:
    std::unique_ptr<ProcedureHarness> harness_;
};

// A procedure's declared inputs and outputs in declaration order, as callers that set them
// by name and read selectable results by position rely on.
struct ProcContractCase : NamedCase {
    QString procedure;
    QString inputs;   // "NAME type, …" in declaration order
    QString outputs;  // in declaration order
};

class ProcContractTest : public ProcedureTest, public ::testing::WithParamInterface<ProcContractCase> {
protected:
    void expectContract(const ProcContractCase& c);
};

}  // namespace testsupport

using testsupport::CaseName;
using testsupport::NamedCase;
using testsupport::ProcedureTest;
