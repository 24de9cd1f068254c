// The pass, pricing, cash-desk, invoice and business-unit tables as the programs
// declare them: columns and types, generators, supplied rows and every dataset of
// the catalogue, checked against a database made from the SQL scripts.
#include "database/Catalogue.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "tests/support/ProcedureHarness.h"
#include "tests/support/SchemaFiles.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QMap>
#include <QSet>
#include "club_source_root.h"

using db::Query;

namespace {

// Holds the pass tables of a test database against what the programs expect of them.
// expectedTables parses the column list once, and both the names of the column tests and their
// expected values come from it, while actualColumns reads the system tables into the same Column
// type so that the two can be compared directly. Seeded rows and generators are checked mainly
// through countOf, which reduces a question to one number. Statements from the code and from the
// catalogue are only opened, which proves that they fit the schema and not what they return.
// Parameter lists are built before a fixture exists, so they come from files and constants.
const QString kSchemaDir = QStringLiteral(CLUB_SOURCE_ROOT "/tests/database/schema/");

// Equality covers name and type together. Comparing whole vectors relies on it, and so does the
// std::find that looks for archived columns in BTORZS.
struct Column {
    QString name;
    QString type;
    bool operator==(const Column& o) const { return name == o.name && type == o.type; }
};

// googletest finds this by argument type, so it must stay in the namespace of Column. A failed
// comparison then prints entries like "AZON integer" instead of raw bytes.
void PrintTo(const Column& c, std::ostream* os) { *os << c.name.toStdString() << ' ' << c.type.toStdString(); }

QStringList dataLines(const QString& fileName) { return testsupport::schemaDataLines(fileName); }

// Tables in file order, each with its columns in table order.
const std::vector<std::pair<QString, std::vector<Column>>>& expectedTables() {
    // The lambda runs on the first call only; later calls return the same vector, so the list file
    // is read once for all column tests and the returned reference stays valid until the program
    // ends.
    static const auto tables = [] {
        std::vector<std::pair<QString, std::vector<Column>>> out;
        for (const QString& line : dataLines(QStringLiteral("pass_columns.txt"))) {
            const QStringList p = line.split(QLatin1Char('|'));
            // Starts a new table when the first part differs from the last table's name.
            // X|AZON|integer followed by another X line gives one table with two columns; if the
            // lines of X were split by another table, X would appear twice and expectedColumns
            // would see only its first part.
            if (out.empty() || out.back().first != p[0]) out.push_back({p[0], {}});
            out.back().second.push_back({p[1], p[2]});
        }
        return out;
    }();
    return tables;
}

std::vector<Column> expectedColumns(const QString& table) {
    for (const auto& [name, cols] : expectedTables())
        if (name == table) return cols;
    // An unknown table gives an empty list rather than an error; the generator test uses this to
    // recognise a generator whose name leads to no listed table.
    return {};
}

// The column type spelled as the table lists write it.
QString typeName(int type, int subType, int length, int precision, int scale) {
    return testsupport::firebirdTypeName(type, subType, length, precision, scale);
}

// Returns the columns in table order, or none when the table does not exist, which then differs
// from its non-empty expected list. The name must be written as the system tables store it, since
// it is compared as data and not as an identifier.
std::vector<Column> actualColumns(db::Connection& c, const QString& table) {
    Query q(c);
    // The coalesce calls turn the nulls that Firebird keeps for attributes a type does not have,
    // such as the character length of a number, into 0. The trim removes the padding of system
    // names, which would otherwise break the comparison with the list.
    q.setSql(QStringLiteral(
        "select trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, coalesce(F.RDB$FIELD_SUB_TYPE, 0), "
        "coalesce(F.RDB$CHARACTER_LENGTH, 0), coalesce(F.RDB$FIELD_PRECISION, 0), coalesce(F.RDB$FIELD_SCALE, 0) "
        "from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "where RF.RDB$RELATION_NAME = :T order by RF.RDB$FIELD_POSITION"));
    q.setParam(QStringLiteral("T"), table);
    std::vector<Column> out;
    // Fields 1 to 5 follow the select list, which has the same order as typeName's parameters:
    // type, sub type, length, precision, scale. Reordering one means reordering the other.
    for (q.open(); !q.eof(); q.next())
        out.push_back({q.field(0).toString(), typeName(q.field(1).toInt(), q.field(2).toInt(), q.field(3).toInt(),
                                                       q.field(4).toInt(), q.field(5).toInt())});
    return out;
}

// Reads the first field of the first row without testing for an end, so the statement must be one
// that returns a row in every case, as an ungrouped count(*) does. Map keys are parameter names
// without the colon.
int countOf(db::Connection& c, const QString& sql, const QMap<QString, QVariant>& params = {}) {
    Query q(c);
    q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.setParam(it.key(), it.value());
    q.open();
    return q.field(0).toInt();
}

std::string testName(QString s) {
    // Test names may hold only ASCII letters, digits and underscores. isLetterOrNumber also
    // accepts accented letters, hence the second condition: "Ár 2" becomes "_r_2". Names that
    // differ only in replaced characters would become equal.
    for (QChar& ch : s)
        if (!ch.isLetterOrNumber() || ch.unicode() > 127) ch = QLatin1Char('_');
    return s.toStdString();
}

// Columns and types

class PassTableColumns : public DatabaseTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PassTableColumns, MatchTheDeclaredColumnsInOrder) {
    const QString table = QString::fromStdString(GetParam());
    // The vectors are equal only with the same length and the same column at each position, so a
    // missing, extra, moved or retyped column fails.
    EXPECT_EQ(actualColumns(db(), table), expectedColumns(table));
}

// Takes the names from the list file and not from the database, so a table that the scripts fail
// to create still gets its test and fails there.
std::vector<std::string> tableNames() {
    std::vector<std::string> out;
    for (const auto& t : expectedTables()) out.push_back(t.first.toStdString());
    return out;
}

// The table name is used as the test name without passing through testName, so a listed name must
// consist of ASCII letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Tables, PassTableColumns, ::testing::ValuesIn(tableNames()),
                         [](const auto& info) { return info.param; });

class PassSchemaTest : public DatabaseTest {};

TEST_F(PassSchemaTest, EveryGeneratorExists) {
    // Uses EXPECT rather than ASSERT, so one run reports each missing generator by name.
    for (const QString& gen : dataLines(QStringLiteral("pass_generators.txt")))
        EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = :G"),
                          {{QStringLiteral("G"), gen}}),
                  1)
            << gen.toStdString();
}

// A generator behind a supplied key would hand that key out again and the insert would fail.
TEST_F(PassSchemaTest, GeneratorsStandPastTheSuppliedKeys) {
    for (const QString& gen : dataLines(QStringLiteral("pass_generators.txt"))) {
        // Drops the 4 characters in front and the 5 behind: GEN_KAMAT_AZON has 14 characters, and
        // 5 of them from position 4 give KAMAT.
        const QString table = gen.mid(4, gen.size() - 9);  // GEN_<table>_AZON
        // Stops before a name that is no listed table is put into the SQL below.
        ASSERT_FALSE(expectedColumns(table).empty()) << gen.toStdString();
        Query q(db());
        // gen_id with a step of 0 reads the current value without moving the generator. The
        // coalesce gives an empty table a highest key of 0, which a generator still at 0
        // satisfies.
        q.setSql(QStringLiteral("select coalesce(max(AZON), 0), gen_id(%1, 0) from %2 ").arg(gen, table));
        q.open();
        // Equality is enough, because a generator hands out its value after stepping: with
        // supplied keys up to 14 and the generator at 14, the next key is 15.
        EXPECT_GE(q.field(1).toLongLong(), q.field(0).toLongLong()) << gen.toStdString();
    }
}

// A deleted pass comes back from the archive whole: every archived column has its place.
TEST_F(PassSchemaTest, SoldPassHoldsEveryArchivedColumn) {
    // These columns describe the deletion itself and have no counterpart to restore, so the loop
    // passes over them. A new column that belongs only to the deletion has to be added here.
    const QSet<QString> deletionOnly{QStringLiteral("TOROLTEALKAZON"), QStringLiteral("TOROLVEDATUM"),
                                     QStringLiteral("HIBAS")};
    const auto sold = actualColumns(db(), QStringLiteral("BTORZS"));
    for (const Column& archived : actualColumns(db(), QStringLiteral("BTOROL"))) {
        if (deletionOnly.contains(archived.name)) continue;
        // Looks for the same name and type at any position. The check runs one way: BTORZS may
        // have columns that BTOROL lacks, but a column whose type is changed in one table alone
        // fails.
        EXPECT_NE(std::find(sold.begin(), sold.end(), archived), sold.end()) << archived.name.toStdString();
    }
}

// Tables without a generator that stored procedures fill hand out their own keys,
// and still take an explicit key (a pass restored under its old key).
class ProcedureKeyedTable : public DatabaseTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ProcedureKeyedTable, HandsOutKeysAndTakesAnExplicitOne) {
    const QString table = QString::fromLatin1(GetParam());
    Query ins(db());
    // Fills ALKAZON alone, so every other column of the table must accept null or get its value by
    // itself. The returned AZON shows the key the table gave.
    ins.setSql(QStringLiteral("insert into %1 (ALKAZON) values (1) returning AZON").arg(table));
    ins.execSql();
    const int first = ins.field(0).toInt();
    // Running the same statement again inserts a second row and replaces the returned field, which
    // is why the first key is read before this call.
    ins.execSql();
    const int second = ins.field(0).toInt();
    EXPECT_GT(first, 0);
    EXPECT_NE(first, second);

    Query explicitKey(db());
    explicitKey.setSql(QStringLiteral("insert into %1 (AZON, ALKAZON) values (:AZON, 1)").arg(table));
    // Far above the two keys handed out before, so the explicit key cannot collide with them.
    explicitKey.setParam(QStringLiteral("AZON"), 900000);
    explicitKey.execSql();
    // Two generated rows and the explicit one make 3, which holds only if the table was empty when
    // the test began.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from %1").arg(table)), 3);
}

// A table on this list needs the columns AZON and ALKAZON and must have no supplied rows, or the
// final count is off.
INSTANTIATE_TEST_SUITE_P(Tables, ProcedureKeyedTable,
                         ::testing::Values("BTORZS", "MODOSITASOK", "BERLETEPULET", "BERLETHEZKAJA", "FUGGOBERLET"),
                         [](const auto& info) { return std::string(info.param); });

// Supplied rows

struct SeedRow {
    // Shown as the test's name, so it must be unique among the rows and hold only letters, digits
    // and underscores.
    const char* name;
    const char* table;
    int key;
    const char* condition;  // holds for the row
};

void PrintTo(const SeedRow& r, std::ostream* os) { *os << r.name; }

class PassSeedRow : public DatabaseTest, public ::testing::WithParamInterface<SeedRow> {};

TEST_P(PassSeedRow, IsSupplied) {
    const SeedRow& r = GetParam();
    // The condition follows "AZON = :K and" without brackets, so one containing "or" must bring
    // its own, or it would match other rows. PayCash asks FIZMOD for key 1 with AKTIV = 'T' and
    // the given name. Both texts go in through one arg call, which leaves percent signs in a
    // condition, as in '100%', untouched.
    EXPECT_EQ(countOf(db(),
                      QStringLiteral("select count(*) from %1 where AZON = :K and %2")
                          .arg(QLatin1String(r.table), QString::fromUtf8(r.condition)),
                      {{QStringLiteral("K"), r.key}}),
              1);
}

// Each condition pins only what has to hold. A board colour must merely be present and the euro's
// FORINT positive, so those values may change in the scripts, while a name or flag compared with a
// literal may not.
const SeedRow kSeedRows[] = {
    {"NormalPassKind", "BERLETFOCSOP", 1, "AKTIV = 'T'"},
    {"CoursePassKind", "BERLETFOCSOP", 2, "AKTIV = 'T'"},
    {"GymMainGroup", "BERLETCSOP", 1, "FOCSOPORTSZAM = 1"},
    {"AerobicBoardColour", "BERLETCSOP", 2, "FOCSOPORTSZAM = 2 and SZIN is not null"},
    {"SunbedBoardColour", "BERLETCSOP", 3, "FOCSOPORTSZAM = 3 and SZIN is not null"},
    {"SaunaMainGroup", "BERLETCSOP", 4, "FOCSOPORTSZAM = 4"},
    {"SquashBoardColour", "BERLETCSOP", 5, "FOCSOPORTSZAM = 5 and SZIN is not null"},
    {"MassageBoardColour", "BERLETCSOP", 7, "FOCSOPORTSZAM = 7 and SZIN is not null"},
    {"SwimmingBoardColour", "BERLETCSOP", 8, "FOCSOPORTSZAM = 8 and SZIN is not null"},
    {"YogaMainGroup", "BERLETCSOP", 9, "FOCSOPORTSZAM = 9"},
    {"LocalBuilding", "EPULET", 1, "HELYI = 'T'"},
    {"RuleGroup1", "DIJSZABASCSOP", 1, "MEGNEV is not null"},
    {"RuleGroup2", "DIJSZABASCSOP", 2, "MEGNEV is not null"},
    {"RuleGroup3", "DIJSZABASCSOP", 3, "MEGNEV is not null"},
    {"RuleGroup4", "DIJSZABASCSOP", 4, "MEGNEV is not null"},
    {"RuleGroup5", "DIJSZABASCSOP", 5, "MEGNEV is not null"},
    {"RuleGroup6", "DIJSZABASCSOP", 6, "MEGNEV is not null"},
    {"RuleGroup7", "DIJSZABASCSOP", 7, "MEGNEV is not null"},
    {"RuleGroup8", "DIJSZABASCSOP", 8, "MEGNEV is not null"},
    {"RateZero", "KAMAT", 1, "ERTEK = 0 and MEGNEV = '0%'"},
    {"RateEmployee", "KAMAT", 21, "ERTEK = 1 and MEGNEV = '100%'"},
    {"PurchaseNormal", "VASMOD", 1, "BERLET = 'T'"},
    {"PurchaseFree", "VASMOD", 2, "BERLET = 'T'"},
    {"PurchasePriceChanged", "VASMOD", 4, "BERLET = 'T'"},
    {"PurchaseCoupon", "VASMOD", 10, "BERLET = 'T'"},
    {"PayCash", "FIZMOD", 1, "AKTIV = 'T' and MEGNEV = 'Készpénz'"},
    {"PayTransfer", "FIZMOD", 2, "AKTIV = 'T' and MEGNEV = 'Átutalás'"},
    {"PayMemberCard", "FIZMOD", 3, "AKTIV = 'T' and MEGNEV = 'Tagsági'"},
    {"PayCredit", "FIZMOD", 4, "AKTIV = 'T' and MEGNEV = 'Hitel'"},
    {"PayCourse", "FIZMOD", 5, "AKTIV = 'T'"},
    {"PayNotPaid", "FIZMOD", 6, "AKTIV = 'T' and MEGNEV = 'Nem lesz fizetve'"},
    {"PayHolidayVoucher", "FIZMOD", 7, "AKTIV = 'T' and MEGNEV = 'Üdülési csekk'"},
    {"PayVoucher", "FIZMOD", 8, "AKTIV = 'T' and MEGNEV = 'Utalvány'"},
    {"PayMixed", "FIZMOD", 9, "AKTIV = 'T' and MEGNEV = 'Vegyes'"},
    {"PayEmployee", "FIZMOD", 13, "AKTIV = 'T'"},
    {"PayBankCard", "FIZMOD", 14, "AKTIV = 'T'"},
    {"InvoiceEuro", "DEVIZA", 2, "AKTIV = 'T' and ROVIDMEGNEV = 'EUR' and FORINT > 0"},
    {"InvoiceLanguage", "SZAMLANYELV", 1, "AKTIV = 'T'"},
    {"SettlementDefault", "ELSZAMOLMOD", 2, "AKTIV = 'T'"},
    {"TillForint", "VALUTA", 1, "AKTIV = 'T' and ROVIDMEGNEV = 'HUF'"},
    {"VatDefaultOfArticles", "AFAKULCS", 6, "KULCS > 0"},
    {"FirstBusinessUnit", "EGYSEG", 1, "AKTIV = 'T' and ELADOAZON = 1 and RAKTARAZON is not null"},
    {"FirstSeller", "ELADO", 1, "AKTIV = 'T'"},
};

INSTANTIATE_TEST_SUITE_P(Rows, PassSeedRow, ::testing::ValuesIn(kSeedRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The rule editor stores the rate whose name is the chosen "0%" … "100%".
TEST_F(PassSchemaTest, OneRatePerPercentageFromZeroToHundred) {
    // For 37 the name is "37%" and the value 0.37. The tolerance absorbs binary rounding of such
    // fractions, and requiring exactly 1 rejects a doubled rate as well as a missing one.
    for (int p = 0; p <= 100; ++p)
        EXPECT_EQ(
            countOf(db(), QStringLiteral("select count(*) from KAMAT where MEGNEV = :M and abs(ERTEK - :E) < 1e-9"),
                    {{QStringLiteral("M"), QStringLiteral("%1%").arg(p)}, {QStringLiteral("E"), p / 100.0}}),
            1)
            << p;
}

// The till day's count columns are named after the forint denominations of slots 1 to 15.
TEST_F(PassSchemaTest, ForintDenominationsFillTheFifteenTillSlots) {
    // The order is the slot order, with index slot - 1: slot 1 is 1 forint, slot 8 is 200 and slot
    // 15 is 50000. Both the slot number and the face value must match in one row.
    const int faces[] = {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000, 50000};
    for (int slot = 1; slot <= 15; ++slot)
        EXPECT_EQ(countOf(db(),
                          QStringLiteral(
                              "select count(*) from VALUTABJ where VALUTAAZON = 1 and SORSZAM = :S and ERTEK = :E"),
                          {{QStringLiteral("S"), slot}, {QStringLiteral("E"), faces[slot - 1]}}),
                  1)
            << slot;
}

// Start-up stands the front desk on operator 1's business unit, its warehouse and its seller.
TEST_F(PassSchemaTest, FirstOperatorFindsItsUnitWarehouseAndSeller) {
    // Follows the links from ALK row 1 to its unit and on to the unit's warehouse and seller. A
    // null or dangling link, or an inactive unit or seller, drops the row and gives 0.
    EXPECT_EQ(countOf(db(), QStringLiteral("select count(*) from ALK A, EGYSEG E, RAKTAR R, ELADO EL "
                                           "where A.AZON = 1 and E.AZON = A.EGYSEGAZON and R.AZON = E.RAKTARAZON "
                                           "and EL.AZON = E.ELADOAZON and E.AKTIV = 'T' and EL.AKTIV = 'T'")),
              1);
}

// Statements the windows and shared services build in code over these tables.

struct CodeStatement {
    const char* name;
    const char* sql;
};

void PrintTo(const CodeStatement& s, std::ostream* os) { *os << s.name; }

class PassCodeStatement : public DatabaseTest, public ::testing::WithParamInterface<CodeStatement> {};

// An empty result passes, since comparing a column with a null parameter selects nothing. What
// fails is a table or column name that the schema does not have, or a statement the server
// rejects.
TEST_P(PassCodeStatement, PreparesAndOpens) {
    Query q(db());
    q.setSql(QString::fromUtf8(GetParam().sql));
    try {
        q.open();  // parameters unset: null
    } catch (const db::DbError& err) {
        FAIL() << err.message().toStdString();
    }
}

// A table or column that is renamed in the scripts while one of these texts still uses the old
// name fails under the entry's name. A parameter may occur twice, like :Tagokazon in both halves
// of the union.
const CodeStatement kCodeStatements[] = {
    {"CouponCheckReadsTheCoupon",
     "Select Aktiv,Ervdatumtol,Ervdatumig,Btorzsazon2,Napijegykedvkamatazon,Kuponcsakalkalom,Kuponcsakalkalomkor,"
     "Berletekazon,Berletkedvkamatazon from Kuponok where Azon=:Azonosito"},
    {"CouponIssueReadsProductRules",
     "Select kuponszam,napszam,eladastol,kuponcsakalkalom,kuponcsakalkalomkor,megjegy,berletekazon,kajaazon "
     "from Dijszabas where Kajaazon=:Kajaazon and Dijszabascsopazon=8 and Aktiv='T'"},
    {"DayTicketsOfAMemberIncludingDeleted",
     "SELECT BT.Datum,BT.Ean,B.Megnev,BT.Alkalom,A.Nev FROM BTORZS BT, BERLETEK B, ALK A WHERE BT.Berletekazon=B.Azon "
     "and BT.Alkazon=A.Azon AND BT.NAPIJEGYTAGOKAZON=:Tagokazon AND BT.TAGOKAZON=1 union "
     "SELECT BT.Datum,BT.Ean,B.Megnev,BT.Alkalom,A.Nev FROM BTOROL BT, BERLETEK B, ALK A WHERE BT.Berletekazon=B.Azon "
     "and BT.Alkazon=A.Azon AND BT.NAPIJEGYTAGOKAZON=:Tagokazon AND BT.TAGOKAZON=1"},
    {"CashPassTotalOfTheDay",
     "select sum(berletar*mennyiseg),count(*) from BTORZS where fizmodazon=1 and tagokazon<>1 and datum between "
     ":Datumtol and :Datumig"},
    {"PassHistory",
     "select j.Megnev,M.Ertek,M.Megjegy,A.Nev,M.datum from MODOSITASOK M, ALK A, JOGOK J where (M.alkazon=A.azon) "
     "and (M.jogokazon=J.azon) and (btorzsazon=:BTorzsazon) order by M.datum"},
    {"SuspensionCount",
     "select count(*) from modositasok m, jogok J where m.jogokazon=j.azon and j.megnev='Sz+' and "
     "m.btorzsazon=:Btorzsazon"},
    {"DiscountGroup1",
     "Select K.Ertek from Dijszabas D, Kamat K where D.Berletkedvkamatazon=K.Azon and D.Dijszabascsopazon=1 and "
     "D.Tol<='now' and D.Ig>='now' and D.Aktiv='T' and D.Berletekazon=:Berletekazon and (D.Napokazon=:Napazon or "
     "D.Napokazon=:Napazon2)"},
    {"DiscountGroup2MemberPasses",
     "Select BT.berletekazon,BT.ervdatum,BT.ervdatumig from BTorzs BT where BT.Tagokazon=:Tagokazon"},
};

INSTANTIATE_TEST_SUITE_P(Statements, PassCodeStatement, ::testing::ValuesIn(kCodeStatements),
                         [](const auto& info) { return std::string(info.param.name); });

// Catalogue

std::vector<db::CatalogueEntry> passCatalogue() {
    const db::Catalogue all = db::Catalogue::load(QStringLiteral(CLUB_SOURCE_ROOT "/database/catalogue"));
    std::vector<db::CatalogueEntry> out;
    // Copies the entries, so they outlive the catalogue loaded in this call and can serve as test
    // parameters.
    for (const auto& e : all.entries())
        if (e.file == QLatin1String("pass.cat")) out.push_back(e);
    return out;
}

class PassCatalogueStatement : public DatabaseTest, public ::testing::WithParamInterface<db::CatalogueEntry> {};

TEST_P(PassCatalogueStatement, PreparesAndOpens) {
    const db::CatalogueEntry& e = GetParam();
    // A procedure entry holds only the procedure's name as its statement, which cannot be opened
    // as a query, so none may stand in pass.cat.
    ASSERT_FALSE(e.isProcedure());
    Query q(db(), e.name);
    // An entry marked "table" has a bare table name as its statement, so BTORZS would be opened as
    // "select * from BTORZS"; any other entry is already complete SQL.
    q.setSql(e.has(QStringLiteral("table")) ? QStringLiteral("select * from ") + e.statement : e.statement);
    try {
        q.prepare();
        q.open();  // parameters unset: null
    } catch (const db::DbError& err) {
        // FAIL leaves the test, so the field count below is read only from a query that opened.
        FAIL() << err.message().toStdString() << "\n" << e.statement.toStdString();
    }
    EXPECT_GT(q.fieldCount(), 0);
}

// Dataset names go through testName because they may contain characters that googletest rejects;
// the program in front keeps equal names of two programs apart.
INSTANTIATE_TEST_SUITE_P(Datasets, PassCatalogueStatement, ::testing::ValuesIn(passCatalogue()),
                         [](const auto& info) { return testName(info.param.program + '_' + info.param.name); });

TEST(PassCatalogue, NamesAreUniquePerProgram) {
    QSet<QString> seen;
    for (const auto& e : passCatalogue()) {
        // Upper case makes names that differ only in case count as the same, and the bar separates
        // program from dataset. Oktatok of Kelvora would give "Kelvora|OKTATOK", so the same name
        // in another program is no duplicate.
        const QString key = e.program + '|' + e.name.toUpper();
        EXPECT_FALSE(seen.contains(key)) << key.toStdString();
        seen.insert(key);
    }
}

}  // namespace
