// The course, instructor and staff-program tables as the programs declare them,
// their generators, the rows supplied with the database and the datasets over them.
#include "tests/support/ProcedureHarness.h"
#include "tests/support/SchemaFiles.h"

#include <QFileInfo>
#include "database/Catalogue.h"
#include "database/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QFile>
#include "club_source_root.h"

using db::Query;

namespace {

// Compares the live schema of a test database with text lists, and runs catalogue statements on
// it. linesOf turns a list file into lines, courseTables groups them into one value per table, and
// googletest makes one test of each value; courseCatalogue does the same for the entries of
// course.cat. These parameter lists are built while tests are registered, before a fixture exists,
// so they read files and not the database. Inside a test body a query takes its SQL first, then
// its parameters, and is opened before a field is read.
QString courseFile(const QString& name) { return QStringLiteral(CLUB_SOURCE_ROOT "/tests/database/schema/") + name; }

// Non-empty lines of a test data file; an unreadable file gives none (and the
// tests over it fail on the empty list).
QStringList linesOf(const QString& path) {
    // courseTables also runs while googletest registers the suites, outside a test body, where an
    // escaping exception would end the program before any test could report it.
    try {
        return testsupport::schemaDataLines(QFileInfo(path).fileName());
    } catch (const std::exception&) {
        return {};  // the tests over an unreadable file fail on the empty list
    }
}

// One parameter of CourseTableTest. The name is bound unchanged to :T, so it must be spelled as
// rdb$relation_name stores it.
struct CourseTable {
    QString name;
    QStringList columns;  // "COLUMN type", in the table's order
};

std::vector<CourseTable> courseTables() {
    std::vector<CourseTable> tables;
    for (const QString& line : linesOf(courseFile(QStringLiteral("course_columns.txt")))) {
        const QStringList p = line.split(QLatin1Char('|'));
        // A line X|AZON|integer becomes the column "AZON integer" of table X. Lines with more or
        // fewer than three parts are dropped, and a real column lost that way shows up as a
        // mismatch in the column test.
        if (p.size() != 3) continue;
        // A new table starts whenever the name differs from the previous line's, so the lines of
        // one table must stand together in the list.
        if (tables.empty() || tables.back().name != p[0]) tables.push_back({p[0], {}});
        tables.back().columns << p[1] + QLatin1Char(' ') + p[2];
    }
    return tables;
}

// RDB$FIELDS' description of a column, spelled as the column list spells it.
QString spelledType(Query& q) {
    // The sub type is passed as 0 because the caller's query does not select it. That query must
    // supply the aliases FT, CL, PR and SC read here.
    return testsupport::firebirdTypeName(q.field(QStringLiteral("FT")).toInt(), 0,
                                         q.field(QStringLiteral("CL")).toInt(), q.field(QStringLiteral("PR")).toInt(),
                                         q.field(QStringLiteral("SC")).toInt());
}

class CourseTableTest : public DatabaseTest, public ::testing::WithParamInterface<CourseTable> {};

TEST_P(CourseTableTest, HasTheDeclaredColumnsInOrderAndItsKey) {
    const CourseTable& t = GetParam();
    Query q(db());
    q.setSql(
        QStringLiteral("select rf.rdb$field_name as CN, f.rdb$field_type as FT, f.rdb$field_scale as SC, "
                       "f.rdb$field_precision as PR, f.rdb$character_length as CL "
                       "from rdb$relation_fields rf join rdb$fields f on f.rdb$field_name = rf.rdb$field_source "
                       "where rf.rdb$relation_name = :T order by rf.rdb$field_position"));
    q.setParam(QStringLiteral("T"), t.name);
    QStringList actual;
    for (q.open(); !q.eof(); q.next())
        actual << q.field(QStringLiteral("CN")).toString().trimmed() + QLatin1Char(' ') + spelledType(q);
    // Joining the columns makes their order count and prints both complete lists when one column
    // is missing, added, moved or retyped.
    EXPECT_EQ(actual.join(QStringLiteral(", ")).toStdString(), t.columns.join(QStringLiteral(", ")).toStdString());

    // AZON is the key wherever the table has one; the templates table has none.
    Query k(db());
    // Yields one row for each column of the primary key, so a key over AZON and a second column
    // gives two names and fails the comparison below.
    k.setSql(
        QStringLiteral("select s.rdb$field_name from rdb$relation_constraints rc "
                       "join rdb$index_segments s on s.rdb$index_name = rc.rdb$index_name "
                       "where rc.rdb$relation_name = :T and rc.rdb$constraint_type = 'PRIMARY KEY'"));
    k.setParam(QStringLiteral("T"), t.name);
    QStringList key;
    for (k.open(); !k.eof(); k.next()) key << k.field(0).toString().trimmed();
    // Matches the whole "AZON integer" entry, so a table whose AZON has another type counts as
    // having no key and must then have no primary key at all.
    const bool hasAzon = t.columns.contains(QStringLiteral("AZON integer"));
    EXPECT_EQ(key, hasAzon ? QStringList{QStringLiteral("AZON")} : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Course, CourseTableTest, ::testing::ValuesIn(courseTables()),
                         [](const auto& info) { return info.param.name.toStdString(); });

TEST(CourseSchemaLists, NameEveryTableAndGenerator) {
    // Pins the sizes of the lists. An unreadable column list would register no column tests, and
    // this count is what turns that into a failure; adding a table to the list means raising the
    // number.
    EXPECT_EQ(courseTables().size(), 29u);
    EXPECT_EQ(linesOf(courseFile(QStringLiteral("course_generators.txt"))).size(), 27);
}

class CourseSchemaTest : public DatabaseTest {};

TEST_F(CourseSchemaTest, GeneratorsExistAndHandOutKeysPastTheSuppliedRows) {
    const QStringList generators = linesOf(courseFile(QStringLiteral("course_generators.txt")));
    // With an empty list the loop would not run and the test would pass without checking a
    // generator.
    ASSERT_FALSE(generators.isEmpty());
    for (const QString& gen : generators) {
        SCOPED_TRACE(gen.toStdString());
        // Cuts 4 characters in front and 5 behind: GEN_OKTATOK_AZON has 16 characters, and 7 of
        // them from position 4 give OKTATOK.
        const QString table = gen.mid(4, gen.size() - 9);  // GEN_<table>_AZON
        Query q(db());
        q.setSql(QStringLiteral("select count(*) from rdb$generators where rdb$generator_name = :G"));
        q.setParam(QStringLiteral("G"), gen);
        q.open();
        // Ends the test here, because the next step draws a value from this generator and needs it
        // to exist.
        ASSERT_EQ(q.field(0).toInt(), 1);
        // The next key of a new row must not meet a row supplied with the database.
        const qint64 next = db().generatorNext(gen);
        Query used(db());
        // A table name cannot be a query parameter, so it is put into the text. With supplied keys
        // 1 to 4, a next key of 5 counts 0 rows and a next key of 4 counts 1 and fails.
        used.setSql(QStringLiteral("select count(*) from %1 where AZON >= :K").arg(table));
        used.setParam(QStringLiteral("K"), next);
        used.open();
        EXPECT_EQ(used.field(0).toInt(), 0) << "next key " << next;
    }
}

struct CourseSeed {
    // Becomes the test's name, so it must be unique in the list and hold only letters, digits and
    // underscores.
    const char* name;
    const char* sql;
    const char* expected;  // UTF-8
};

class CourseSeedTest : public DatabaseTest, public ::testing::WithParamInterface<CourseSeed> {};

TEST_P(CourseSeedTest, IsSupplied) {
    Query q(db());
    q.setSql(QString::fromUtf8(GetParam().sql));
    q.open();
    ASSERT_FALSE(q.eof()) << "no row";
    // Compares as text, so a count is expected as "1", and two columns can be checked in one
    // value, as "0/0" does. Trimming removes the padding of fixed-length columns.
    EXPECT_EQ(q.field(0).toString().trimmed().toStdString(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Course, CourseSeedTest,
    ::testing::Values(
        CourseSeed{"PlaceholderInstructor", "select AKTIV from OKTATOK where AZON = 1", "T"},
        CourseSeed{"OnlyThePlaceholderInstructor", "select count(*) from OKTATOK", "1"},
        CourseSeed{"FixedPay", "select MEGNEV from JUTALEKTIPUS where AZON = 1", "Nincs jutalék (fix összeg)"},
        CourseSeed{"CommissionByHeadCount", "select MEGNEV from JUTALEKTIPUS where AZON = 2", "Létszám után"},
        CourseSeed{"CommissionOnAmountPaid", "select MEGNEV from JUTALEKTIPUS where AZON = 3",
                   "Befizetett összeg után (csak tanfolyam)"},
        CourseSeed{"WorkingDay", "select MEGNEV from NAPTIPUS where AZON = 1", "Munkanap"},
        CourseSeed{"PaidVacation", "select MEGNEV from NAPTIPUS where AZON = 3", "Fizetett szabadság"},
        // The printed schedule marks vacation by this short name.
        CourseSeed{"PaidVacationShortName", "select ROVIDMEGNEV from NAPTIPUS where AZON = 3", "FS"},
        CourseSeed{"UnpaidLeave", "select MEGNEV from NAPTIPUS where AZON = 4", "Fizetés nélküli szabadság"},
        CourseSeed{"NoPensionFund", "select MEGNEV from ALKMNYP where AZON = 1", "Nincs magánnyugdíjpénztár"},
        CourseSeed{"NoChildren", "select SZAMA || '/' || SZABADNAPJAR from ALKGYERMEK where AZON = 1", "0/0"},
        CourseSeed{"EducationUnset", "select MEGNEV from ALKVEGZETTSEG where AZON = 1", "Nincs megadva"}),
    [](const auto& info) { return std::string(info.param.name); });

// The front desk's instructor list leaves the placeholder out; the query program's keeps it.
TEST_F(CourseSchemaTest, PlaceholderInstructorStaysOutOfTheFrontDeskList) {
    const db::Catalogue cat = db::Catalogue::load(QStringLiteral(CLUB_SOURCE_ROOT "/database/catalogue"));
    // The expected numbers rest on OKTATOK holding the placeholder as its single supplied row; a
    // further supplied instructor could change both.
    for (const auto& [program, rows] : {std::pair{"Kelvora", 0}, std::pair{"Vaduv", 1}}) {
        const db::CatalogueEntry* e = cat.find(QString::fromLatin1(program), QStringLiteral("Oktatok"));
        ASSERT_NE(e, nullptr) << program;
        Query q(db());
        q.setSql(e->statement);
        int n = 0;
        for (q.open(); !q.eof(); q.next()) ++n;
        EXPECT_EQ(n, rows) << program;
    }
}

std::vector<db::CatalogueEntry> courseCatalogue() {
    const db::Catalogue all = db::Catalogue::load(QStringLiteral(CLUB_SOURCE_ROOT "/database/catalogue"));
    std::vector<db::CatalogueEntry> out;
    // The entries are copied into the result, so they stay valid as test parameters after the
    // loaded catalogue is gone.
    for (const auto& e : all.entries())
        if (e.file == QStringLiteral("course.cat")) out.push_back(e);
    return out;
}

class CourseCatalogueTest : public DatabaseTest, public ::testing::WithParamInterface<db::CatalogueEntry> {};

TEST_P(CourseCatalogueTest, StatementPreparesAndOpens) {
    const db::CatalogueEntry& e = GetParam();
    Query q(db(), e.name);
    // The statement is run as it stands, with no "select * from" put before a table name, so an
    // entry of course.cat has to be a complete statement.
    q.setSql(e.statement);
    EXPECT_NO_THROW({
        q.prepare();
        q.open();
    }) << e.statement.toStdString();
}

// The program goes in front because two programs may declare a dataset of the same name: Vaduv and
// Oktatok give Vaduv_Oktatok. The names are used uncleaned, so they must already be valid test
// names.
INSTANTIATE_TEST_SUITE_P(Course, CourseCatalogueTest, ::testing::ValuesIn(courseCatalogue()), [](const auto& info) {
    return (info.param.program + QLatin1Char('_') + info.param.name).toStdString();
});

}  // namespace
