// The system, operator, rights, shift, query, member and entry tables as the
// programs declare them, their generators, the rows supplied with the database
// and the datasets of the catalogue over them.
#include "tests/support/ProcedureHarness.h"
#include "tests/support/SchemaFiles.h"

#include <QFileInfo>
#include "database/Catalogue.h"
#include "database/Query.h"
#include "shared/OperatorCode.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QHash>
#include <QSet>
#include "club_source_root.h"

using db::Query;

namespace {

const QString kSchemaDir = QStringLiteral(CLUB_SOURCE_ROOT "/tests/database/schema/");

struct ColumnSpec {
    QString column;
    QString type;
};

struct TableSpec {
    QString table;
    std::vector<ColumnSpec> columns;
};

// Only the file name of the path goes on to the support code, so the directory part has no effect
// on which list is read: a path ending in /system_columns.txt is looked up as
// "system_columns.txt".
QStringList dataLines(const QString& path) { return testsupport::schemaDataLines(QFileInfo(path).fileName()); }

// Turns the column list into one entry per table, keeping the order of the lines both for the
// tables and for the columns within them. Each line has three parts split by '|': table, column,
// type.
std::vector<TableSpec> expectedTables() {
    std::vector<TableSpec> tables;
    for (const QString& line : dataLines(kSchemaDir + QStringLiteral("system_columns.txt"))) {
        const QStringList p = line.split(QLatin1Char('|'));
        // A line with too few or too many parts throws, which fails the test that asked for the
        // list instead of comparing against half a declaration.
        if (p.size() != 3) throw std::runtime_error("bad column line: " + line.toStdString());
        // A new table starts whenever the name differs from that of the line before, so the lines
        // of a table must stand together. T1|A|X, T1|B|Y, T2|A|X give T1 with two columns and T2
        // with one; a T1 line after that would start a second T1 entry.
        if (tables.empty() || tables.back().table != p[0]) tables.push_back({p[0], {}});
        tables.back().columns.push_back({p[1], p[2]});
    }
    return tables;
}

// Firebird's field description spelled as the column lists spell types.
QString typeName(int type, int subType, int charLength, int precision, int scale) {
    return testsupport::firebirdTypeName(type, subType, charLength, precision, scale);
}

// Reads a table's columns from Firebird's own system tables. A name that isn't there yields an
// empty list rather than an error, and the caller relies on that to report a missing table.
std::vector<ColumnSpec> actualColumns(db::Connection& c, const QString& table) {
    Query q(c);
    // The type is held by the field's domain in rdb$fields, hence the join through
    // rdb$field_source. Without the order by, the rows could come in any sequence and the
    // comparison of column order would mean nothing.
    q.setSql(
        QStringLiteral("select rf.rdb$field_name, f.rdb$field_type, f.rdb$field_sub_type, f.rdb$character_length, "
                       "f.rdb$field_precision, f.rdb$field_scale "
                       "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       "where rf.rdb$relation_name = :T order by rf.rdb$field_position"));
    q.setParam(QStringLiteral("T"), table);
    std::vector<ColumnSpec> out;
    for (q.open(); !q.eof(); q.next()) {
        // System names can come back padded with blanks, so they are trimmed before they are
        // compared with the list.
        out.push_back(
            {q.field(0).toString().trimmed(), typeName(q.field(1).toInt(), q.field(2).toInt(), q.field(3).toInt(),
                                                       q.field(4).toInt(), q.field(5).toInt())});
    }
    return out;
}

// Gives the key's columns in key order, found through the index that backs the constraint. A
// relation with no primary key gives an empty list.
QStringList primaryKey(db::Connection& c, const QString& table) {
    Query q(c);
    q.setSql(
        QStringLiteral("select s.rdb$field_name from rdb$relation_constraints rc "
                       "join rdb$index_segments s on s.rdb$index_name = rc.rdb$index_name "
                       "where rc.rdb$relation_name = :T and rc.rdb$constraint_type = 'PRIMARY KEY' "
                       "order by s.rdb$field_position"));
    q.setParam(QStringLiteral("T"), table);
    QStringList out;
    for (q.open(); !q.eof(); q.next()) out << q.field(0).toString().trimmed();
    return out;
}

// Flattens the columns to one text, so a single comparison covers names, types, order and count,
// and a failure prints both sides in full. {A, X} and {B, Y} become "A X, B Y".
std::string describe(const std::vector<ColumnSpec>& columns) {
    QStringList parts;
    for (const auto& c : columns) parts << c.column + QLatin1Char(' ') + c.type;
    return parts.join(QStringLiteral(", ")).toStdString();
}

class SchemaSystemTest : public DatabaseTest {};

TEST_F(SchemaSystemTest, TablesHoldExactlyTheDeclaredColumnsInOrder) {
    const auto tables = expectedTables();
    ASSERT_FALSE(tables.empty());
    for (const TableSpec& t : tables) {
        SCOPED_TRACE(t.table.toStdString());
        const auto actual = actualColumns(db(), t.table);
        // A missing table ends the test here, so the tables listed after it are not looked at; a
        // wrong column or key below is recorded and the loop goes on.
        ASSERT_FALSE(actual.empty()) << "missing table";
        EXPECT_EQ(describe(actual), describe(t.columns));
        // The public views of the operators and the members have no key of their own.
        if (!t.table.endsWith(QLatin1String("_NYILVANOS"))) {
            // The key must be exactly one column, and that column must be the first one declared.
            // A composite key fails even if it begins with the right column.
            EXPECT_EQ(primaryKey(db(), t.table), QStringList{t.columns.front().column});
        }
    }
}

TEST_F(SchemaSystemTest, GeneratorsExistAndStandPastTheSuppliedKeys) {
    const QStringList generators = dataLines(kSchemaDir + QStringLiteral("system_generators.txt"));
    ASSERT_FALSE(generators.empty());
    for (const QString& gen : generators) {
        SCOPED_TRACE(gen.toStdString());
        Query exists(db());
        exists.setSql(QStringLiteral("select count(*) from rdb$generators where rdb$generator_name = :G"));
        exists.setParam(QStringLiteral("G"), gen);
        exists.open();
        // This has to hold before the next query, which names the generator in its text and could
        // not be prepared if it didn't exist.
        ASSERT_EQ(exists.field(0).toInt(), 1);

        // A new row's key must not meet a supplied one.
        const QString table = gen.mid(4, gen.size() - 4 - 5);
        Query q(db());
        // A step of 0 reads the generator without moving it. An empty table counts as 0 through
        // the coalesce, and rdb$database serves as a source of exactly one row. The names are put
        // into the text because SQL parameters can stand only for values, not for identifiers.
        q.setSql(QStringLiteral("select gen_id(%1, 0), (select coalesce(max(AZON), 0) from %2) from rdb$database")
                     .arg(gen, table));
        q.open();
        // Equal is enough: with the generator at 7 and the highest key 7, the next step of one
        // gives 8.
        EXPECT_GE(q.field(0).toLongLong(), q.field(1).toLongLong());
    }
}

// One query and the text its first column must give. The name becomes part of the test's name, so
// it must be unique in the list and hold only letters, digits or underscores.
struct SeedCase {
    const char* name;
    const char* sql;
    QString expected;
};

class SeedRowTest : public DatabaseTest, public ::testing::WithParamInterface<SeedCase> {};

// Only the first column of the first row is compared, always as text, so counts are expected as
// "7" and not as a number. Trimming lets a blank-padded column match.
TEST_P(SeedRowTest, IsSupplied) {
    Query q(db());
    q.setSql(QString::fromUtf8(GetParam().sql));
    q.open();
    ASSERT_FALSE(q.eof()) << "no row";
    EXPECT_EQ(q.field(0).toString().trimmed(), GetParam().expected);
}

// Days are numbered from Sunday as 1, which is why Thursday is 5. Range counts such as 7 for keys
// 1 to 7 fail if one key is absent. count(EAN) skips nulls, so "0" means no member row has a value
// there. The gate kind query counts all gates joined to a kind, so supplying a second gate would
// change its result.
INSTANTIATE_TEST_SUITE_P(
    Rows, SeedRowTest,
    ::testing::Values(
        SeedCase{"SystemRowWithoutRemoteExit", "select KILEPES from RENDSZER where AZON = 1", QStringLiteral("F")},
        SeedCase{"SystemRowIsTheOnlyOne", "select count(*) from RENDSZER", QStringLiteral("1")},
        SeedCase{"DatabaseRecordVersion", "select DBSVER from REGCEG where AZON = 1", QStringLiteral("1")},
        SeedCase{"FlagTrue", "select IGENNEM from LOGIK where AZON = 'T'", QStringLiteral("Igen")},
        SeedCase{"FlagFalse", "select IGENNEM from LOGIK where AZON = 'F'", QStringLiteral("Nem")},
        SeedCase{"WeekdaysActive", "select count(*) from NAPOK where AZON between 1 and 7 and AKTIV = 'T'",
                 QStringLiteral("7")},
        SeedCase{"DayOneIsSunday", "select MEGNEV from NAPOK where AZON = 1", QStringLiteral("Vasárnap")},
        SeedCase{"DayTwoIsMonday", "select MEGNEV from NAPOK where AZON = 2", QStringLiteral("Hétfő")},
        SeedCase{"DayFiveIsThursday", "select MEGNEV from NAPOK where AZON = 5", QStringLiteral("Csütörtök")},
        SeedCase{"DaySevenIsSaturday", "select MEGNEV from NAPOK where AZON = 7", QStringLiteral("Szombat")},
        SeedCase{"TwelveMonths", "select count(*) from HONAPOK where AZON between 1 and 12", QStringLiteral("12")},
        SeedCase{"MonthNine", "select MEGNEV from HONAPOK where AZON = 9", QStringLiteral("Szeptember")},
        SeedCase{"SystemOperator", "select AKTIV from ALK where AZON = 1", QStringLiteral("T")},
        SeedCase{"DayTicketMember", "select count(*) from TAGOK where AZON = 1", QStringLiteral("1")},
        SeedCase{"GroupSaleMember", "select count(*) from TAGOK where AZON = 2", QStringLiteral("1")},
        // The first real member is proposed "00001" only while no member holds a code.
        SeedCase{"ReservedMembersHoldNoCode", "select count(EAN) from TAGOK", QStringLiteral("0")},
        SeedCase{"DayTicketMemberGroup", "select count(*) from TAGOKCSOP where AZON = 1", QStringLiteral("1")},
        SeedCase{"InternalQueryGroups",
                 "select count(*) from LEKERDEZESCSOP where AZON between 2 and 4 and AKTIV = 'T' and BELSO = 'T'",
                 QStringLiteral("3")},
        SeedCase{"GateOne", "select count(*) from KAPU where AZON = 1", QStringLiteral("1")},
        SeedCase{"GateKindOfGateOne", "select count(*) from KAPU K join KAPUTIPUS T on T.AZON = K.KAPUTIPUSAZON",
                 QStringLiteral("1")},
        SeedCase{"LauncherProgram", "select PROGRAM from EXE where AKTIV = 'T'", QStringLiteral("Kelvora.exe")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SchemaSystemTest, SystemOperatorHasNoCodeThatOpensIt) {
    Query q(db());
    q.setSql(QStringLiteral("select JELSZO from ALK where AZON = 1"));
    q.open();
    ASSERT_FALSE(q.eof());
    const QString stored = q.field(0).toString();
    // Both an empty code and the word RENDSZER must be refused against whatever is stored for
    // operator 1.
    EXPECT_FALSE(VerifyOperatorCode(QString(), stored));
    EXPECT_FALSE(VerifyOperatorCode(QStringLiteral("RENDSZER"), stored));
}

// Writes a hash to the column and checks the value read back, so a column too short for the hash
// shows up as a failed update or a failed check. Hashing capitals and verifying small letters also
// pins down that case doesn't matter in a code.
TEST_F(SchemaSystemTest, OperatorCodeHashFitsTheColumn) {
    Query q(db());
    q.setSql(QStringLiteral("update ALK set JELSZO = :J where AZON = 1"));
    const QString hash = HashOperatorCode(QStringLiteral("ABCDEFGHIJ"));
    q.setParam(QStringLiteral("J"), hash);
    q.execSql();
    Query back(db());
    back.setSql(QStringLiteral("select JELSZO from ALK where AZON = 1"));
    back.open();
    EXPECT_TRUE(VerifyOperatorCode(QStringLiteral("abcdefghij"), back.field(0).toString()));
}

// Every dataset of the catalogue file over these tables.
std::vector<db::CatalogueEntry> systemCatalogue() {
    // Google Test calls this while registering the parameterised tests, before any fixture is set
    // up, so it works from the catalogue files alone and needs no database. The entries are copied
    // out because the loaded catalogue ends with the function.
    const db::Catalogue all = db::Catalogue::load(QStringLiteral(CLUB_SOURCE_ROOT "/database/catalogue"));
    std::vector<db::CatalogueEntry> out;
    for (const auto& e : all.entries())
        if (e.file == QStringLiteral("system.cat")) out.push_back(e);
    return out;
}

class SystemCatalogueTest : public DatabaseTest, public ::testing::WithParamInterface<db::CatalogueEntry> {};

// Preparing and opening are asserted separately, so the failure tells whether the server refused
// the statement's text or its execution. No parameter is given a value and no row is checked.
TEST_P(SystemCatalogueTest, StatementPreparesAndOpens) {
    const db::CatalogueEntry& e = GetParam();
    Query q(db(), e.name);
    q.setSql(e.statement);
    ASSERT_NO_THROW(q.prepare()) << e.statement.toStdString();
    ASSERT_NO_THROW(q.open()) << e.statement.toStdString();
    q.close();
}

// Test names join program and dataset, since different programs may use the same dataset name.
INSTANTIATE_TEST_SUITE_P(Datasets, SystemCatalogueTest, ::testing::ValuesIn(systemCatalogue()), [](const auto& info) {
    return (info.param.program + QLatin1Char('_') + info.param.name).toStdString();
});

// Keeps the datasets whose "detail" option is set; an empty option marks a dataset that follows no
// master.
std::vector<db::CatalogueEntry> systemDetails() {
    std::vector<db::CatalogueEntry> out;
    for (const auto& e : systemCatalogue())
        if (!e.option(QStringLiteral("detail")).isEmpty()) out.push_back(e);
    return out;
}

class SystemDetailTest : public DatabaseTest, public ::testing::WithParamInterface<db::CatalogueEntry> {};

// A detail dataset is filled from its master's current row: the master exists in
// the same program and gives at least one of the detail's parameters.
TEST_P(SystemDetailTest, NamesAMasterThatFillsIt) {
    const db::CatalogueEntry& e = GetParam();
    const QString source = e.option(QStringLiteral("detail"));
    ASSERT_TRUE(source.startsWith(QStringLiteral("DS")));
    const db::Catalogue all = db::Catalogue::load(QStringLiteral(CLUB_SOURCE_ROOT "/database/catalogue"));
    // The option names the master with a leading DS, which is cut off before the lookup: DSABC is
    // sought as ABC, in the detail's own program only.
    const db::CatalogueEntry* master = all.find(e.program, source.mid(2));
    ASSERT_NE(master, nullptr) << source.toStdString();

    Query m(db());
    m.setSql(master->statement);
    // Preparing is enough to learn the master's field names, so it is never opened.
    m.prepare();
    QSet<QString> masterFields;
    for (const auto& f : m.fields()) masterFields << f.name;
    Query d(db());
    d.setSql(e.statement);
    bool filled = false;
    // One parameter that matches a master field exactly is enough; the others may come from
    // elsewhere. A detail without parameters leaves the flag false and fails.
    for (const QString& p : d.paramNames()) filled = filled || masterFields.contains(p);
    EXPECT_TRUE(filled) << "no parameter of " << e.name.toStdString() << " is a field of " << source.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Datasets, SystemDetailTest, ::testing::ValuesIn(systemDetails()), [](const auto& info) {
    return (info.param.program + QLatin1Char('_') + info.param.name).toStdString();
});

TEST(SystemCatalogueFile, NamesEachDatasetOfAProgramOnce) {
    QSet<QString> seen;
    for (const auto& e : systemCatalogue()) {
        // The separator keeps pairs apart that would otherwise run together: A with BC and AB with
        // C give "A|BC" and "AB|C". The same name in two programs is allowed.
        const QString key = e.program + QLatin1Char('|') + e.name;
        EXPECT_FALSE(seen.contains(key)) << key.toStdString();
        seen << key;
    }
}

}  // namespace
