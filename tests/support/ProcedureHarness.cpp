/*
 * Runs stored procedures and plain SQL on one database connection and returns the results as maps
 * from name to value. Calls and inserts either end with a commit-retaining or stay pending in the
 * transaction, and both forms share the same code underneath. Selects all pass through open(),
 * which binds the parameters and hands over a query standing on its first row. Catalogue selects
 * turn a procedure's declared parameters into text that contract tests can compare. The fixture
 * methods at the end create the harness on first use and drop it before the database is torn down.
 */
#include "tests/support/ProcedureHarness.h"

#include "database/Query.h"
#include "database/StoredProc.h"

#include <gtest/gtest.h>

namespace testsupport {
namespace {

void bindAll(db::Query& q, const Row& params) {
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) q.setParam(it.key(), it.value());
}

// Values are keyed by field name, so when two columns share a name the later one replaces the
// earlier; give such columns aliases in the select.
Row currentRow(db::Query& q) {
    Row r;
    const auto& fields = q.fields();
    for (int i = 0; i < static_cast<int>(fields.size()); ++i) r.insert(fields[static_cast<size_t>(i)].name, q.field(i));
    return r;
}

}  // namespace

QString firebirdTypeName(int type, int subType, int charLength, int precision, int scale) {
    // Scaled numbers are stored in the integer types, so the scale is tested before the switch:
    // type 16 with precision 18 and scale -4 gives numeric(18,4), while with scale 0 it falls
    // through to bigint.
    if (scale < 0 && (type == 7 || type == 8 || type == 16))
        return QStringLiteral("numeric(%1,%2)").arg(precision).arg(-scale);
    switch (type) {
    case 7: return QStringLiteral("smallint");
    case 8: return QStringLiteral("integer");
    case 16: return QStringLiteral("bigint");
    case 10: return QStringLiteral("float");
    case 27: return QStringLiteral("double");
    case 12: return QStringLiteral("date");
    case 13: return QStringLiteral("time");
    case 35: return QStringLiteral("timestamp");
    case 14: return QStringLiteral("char(%1)").arg(charLength);
    case 37: return QStringLiteral("varchar(%1)").arg(charLength);
    case 261: return subType == 1 ? QStringLiteral("text blob") : QStringLiteral("blob");
    // An unknown type code is spelled out instead of failing here, so a contract mismatch shows
    // the number.
    default: return QStringLiteral("type %1").arg(type);
    }
}

// If the procedure throws, the commit is skipped and the error goes on to the caller.
Row ProcedureHarness::call(const QString& procedure, const Row& inputs) {
    Row out = callPending(procedure, inputs);
    conn_.commitRetaining();
    return out;
}

Row ProcedureHarness::callPending(const QString& procedure, const Row& inputs) {
    db::StoredProc p(conn_, procedure, procedure);
    for (auto it = inputs.constBegin(); it != inputs.constEnd(); ++it) p.setParam(it.key(), it.value());
    p.execute();
    Row out;
    for (const QString& name : p.outputNames()) out.insert(name, p.output(name));
    return out;
}

// Goes through call(), so a procedure that unexpectedly succeeds has already been committed when
// the failure is recorded. The failure is not fatal: the test goes on with an empty error.
db::DbError ProcedureHarness::callRefused(const QString& procedure, const Row& inputs) {
    try {
        call(procedure, inputs);
    } catch (const db::DbError& e) {
        return e;
    }
    ADD_FAILURE() << procedure.toStdString() << " was expected to be refused but succeeded";
    return db::DbError(QString());
}

Rows ProcedureHarness::select(const QString& procedure, const Row& inputs) {
    // This object is never executed; it checks the input names and supplies the select text, and
    // rows() then binds the same inputs to a query of its own.
    db::StoredProc p(conn_, procedure, procedure);
    // Unknown input names throw here, as they do for an executed procedure.
    for (auto it = inputs.constBegin(); it != inputs.constEnd(); ++it) p.setParam(it.key(), it.value());
    return rows(p.selectSql(), inputs);
}

// The caller owns the returned query and must keep it as long as it reads fields from it.
std::unique_ptr<db::Query> ProcedureHarness::open(const QString& sql, const Row& params) {
    auto q = std::make_unique<db::Query>(conn_);
    q->setSql(sql);
    bindAll(*q, params);
    q->open();
    return q;
}

Rows ProcedureHarness::rows(const QString& sql, const Row& params) {
    Rows out;
    for (auto q = open(sql, params); !q->eof(); q->next()) out << currentRow(*q);
    return out;
}

Row ProcedureHarness::row(const QString& sql, const Row& params) {
    const auto q = open(sql, params);
    return q->eof() ? Row() : currentRow(*q);
}

QVariant ProcedureHarness::value(const QString& sql, const Row& params) {
    const auto q = open(sql, params);
    // No row gives an invalid QVariant, which toInt() turns into 0 and toString() into an empty
    // string, so a test that must notice a missing row checks isValid().
    return q->eof() ? QVariant() : q->field(0);
}

void ProcedureHarness::exec(const QString& sql, const Row& params) {
    db::Query q(conn_);
    q.setSql(sql);
    bindAll(q, params);
    q.execSql();
    conn_.commitRetaining();
}

int ProcedureHarness::insert(const QString& table, const Row& values) { return insertRow(table, values, true); }

int ProcedureHarness::insertPending(const QString& table, const Row& values) { return insertRow(table, values, false); }

int ProcedureHarness::insertRow(const QString& table, const Row& values, bool commit) {
    Row all;
    // Names are put in upper case first, so that a key given as azon still counts as AZON below
    // and no generator value is drawn for it.
    for (auto it = values.constBegin(); it != values.constEnd(); ++it) all.insert(it.key().toUpper(), it.value());
    if (!all.contains(QStringLiteral("AZON")))
        all.insert(QStringLiteral("AZON"), conn_.generatorNext(QStringLiteral("GEN_%1_AZON").arg(table.toUpper())));
    const QStringList columns = all.keys();
    QStringList marks;
    // Columns and marks come from the same key list and so stay paired: NEV alone for ALK gives
    // the columns AZON, NEV and the values :AZON, :NEV, with AZON drawn from GEN_ALK_AZON.
    for (const QString& c : columns) marks << QLatin1Char(':') + c;
    db::Query q(conn_);
    q.setSql(QStringLiteral("insert into %1 (%2) values (%3)")
                 .arg(table, columns.join(QLatin1String(", ")), marks.join(QLatin1String(", "))));
    bindAll(q, all);
    q.execSql();
    if (commit) conn_.commitRetaining();
    return all.value(QStringLiteral("AZON")).toInt();
}

// An unknown procedure gives an empty list, just like one without parameters; procedureExists()
// tells them apart. Procedures inside packages are left out, so one with the same name cannot mix
// its parameters in.
QList<ProcParam> ProcedureHarness::parameters(const QString& procedure) {
    QList<ProcParam> out;
    const Rows found = rows(
        QStringLiteral("select trim(pp.RDB$PARAMETER_NAME) as NAME, pp.RDB$PARAMETER_TYPE as KIND, "
                       "f.RDB$FIELD_TYPE as FTYPE, f.RDB$FIELD_SUB_TYPE as SUBTYPE, f.RDB$CHARACTER_LENGTH as CLEN, "
                       "f.RDB$FIELD_PRECISION as PREC, f.RDB$FIELD_SCALE as SCALE "
                       "from RDB$PROCEDURE_PARAMETERS pp join RDB$FIELDS f on f.RDB$FIELD_NAME = pp.RDB$FIELD_SOURCE "
                       "where pp.RDB$PROCEDURE_NAME = :P and pp.RDB$PACKAGE_NAME is null "
                       "order by pp.RDB$PARAMETER_TYPE, pp.RDB$PARAMETER_NUMBER"),
        {{QStringLiteral("P"), procedure.toUpper()}});
    for (const Row& r : found) {
        // Parameter type 1 marks an output and 0 an input, which is why sorting by that column
        // puts the inputs first.
        out << ProcParam{
            r.value(QStringLiteral("NAME")).toString(), r.value(QStringLiteral("KIND")).toInt() == 1,
            firebirdTypeName(r.value(QStringLiteral("FTYPE")).toInt(), r.value(QStringLiteral("SUBTYPE")).toInt(),
                             r.value(QStringLiteral("CLEN")).toInt(), r.value(QStringLiteral("PREC")).toInt(),
                             r.value(QStringLiteral("SCALE")).toInt())};
    }
    return out;
}

QString ProcedureHarness::signature(const QString& procedure, bool outputs) {
    QStringList names;
    for (const ProcParam& p : parameters(procedure))
        if (p.output == outputs) names << p.name + QLatin1Char(' ') + p.type;
    // Inputs are set by name, so their order is evened out for comparison; outputs keep their
    // declared order, which matters to code that reads them by position.
    if (!outputs) names.sort();
    return names.join(QStringLiteral(", "));
}

QString sortedSignature(const QString& list) {
    // The split needs a comma followed by a space, so the comma inside numeric(18,4) does not
    // break the type apart.
    QStringList names = list.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    names.sort();
    return names.join(QStringLiteral(", "));
}

bool ProcedureHarness::procedureExists(const QString& procedure) {
    return value(QStringLiteral("select count(*) from RDB$PROCEDURES where RDB$PROCEDURE_NAME = :P "
                                "and RDB$PACKAGE_NAME is null"),
                 {{QStringLiteral("P"), procedure.toUpper()}})
               .toInt() > 0;
}

ProcedureHarness& ProcedureTest::harness() {
    // Created on first use and then kept, so every helper of a test works on the same connection.
    if (!harness_) harness_ = std::make_unique<ProcedureHarness>(db());
    return *harness_;
}

int ProcedureTest::count(const QString& table, const QString& where, const Row& params) {
    QString sql = QStringLiteral("select count(*) from ") + table;
    if (!where.isEmpty()) sql += QStringLiteral(" where ") + where;
    return value(sql, params).toInt();
}

void ProcedureTest::TearDown() {
    // The harness holds a reference to the connection, so it goes before the base class takes the
    // database down.
    harness_.reset();
    DatabaseTest::TearDown();
}

void ProcContractTest::expectContract(const ProcContractCase& c) {
    // Without this check a missing procedure would yield two empty lists and pass a case that
    // expects no parameters.
    ASSERT_TRUE(harness().procedureExists(c.procedure));
    const QList<ProcParam> params = harness().parameters(c.procedure);
    const auto declared = [&params](bool outputs) {
        QStringList names;
        for (const ProcParam& p : params)
            if (p.output == outputs) names << p.name + QLatin1Char(' ') + p.type;
        return names.join(QStringLiteral(", "));
    };
    // Unlike signature(), the inputs are not sorted here, so a changed declaration order fails the
    // test even when names and types still agree.
    EXPECT_EQ(declared(false), c.inputs);
    EXPECT_EQ(declared(true), c.outputs);
}

}  // namespace testsupport
