// The product, stock, order, production, facility and booking tables as the
// programs know them: columns and types, generators, reserved rows, the stock-move
// view and every dataset statement of the product catalogue.
#include "database/Catalogue.h"
#include "database/Query.h"
#include "tests/support/ProcedureHarness.h"
#include "tests/support/SchemaFiles.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QFile>
#include <QTextStream>
#include <map>
#include "club_source_root.h"

using db::Query;

namespace db {
// GoogleTest looks up PrintTo through the argument's own namespace, so this has to sit in db and
// not in the unnamed namespace below. It lets a failing catalogue test name its program and
// dataset.
static void PrintTo(const CatalogueEntry& e, std::ostream* os) {
    *os << e.program.toStdString() << '|' << e.name.toStdString();
}
}  // namespace db

namespace {

const QString kSchemaDir = QStringLiteral(CLUB_SOURCE_ROOT "/tests/database/schema/");

QStringList dataLines(const QString& file) { return testsupport::schemaDataLines(file); }

// One parameter of ProductRelationTest. The order of the columns is part of what is checked, so
// the list must keep it.
struct RelationColumns {
    std::string relation;
    QStringList columns;  // "COLUMN|type" in the relation's order
};
void PrintTo(const RelationColumns& r, std::ostream* os) { *os << r.relation; }

// Groups neighbouring lines by their first part: A|X|T, A|Y|T, B|X|T give A with two columns and B
// with one. The lines of a relation must stay together in the file; split in two places, they
// would make two parameters with the same test name, each holding half of the columns.
std::vector<RelationColumns> expectedRelations() {
    std::vector<RelationColumns> out;
    for (const QString& line : dataLines(QStringLiteral("product_columns.txt"))) {
        const QStringList p = line.split('|');
        const std::string rel = p.value(0).toStdString();
        if (out.empty() || out.back().relation != rel) out.push_back({rel, {}});
        out.back().columns << p.value(1) + '|' + p.value(2);
    }
    return out;
}

// Firebird's field description spelled as the column lists spell types.
QString typeName(int type, int subType, int precision, int scale, int charLength) {
    // The helper takes the character length before precision and scale, unlike this function. All
    // five are plain integers, so the compiler would not notice a swap.
    return testsupport::firebirdTypeName(type, subType, charLength, precision, scale);
}

db::Catalogue sourceCatalogue() { return db::Catalogue::load(QStringLiteral(CLUB_SOURCE_ROOT "/database/catalogue")); }

// GoogleTest accepts only letters, digits and underscores in a parameter's name, and the names in
// a suite must differ. RDB$X becomes RDB_X, so two names that differ only in such signs would
// collide.
std::string paramName(std::string s) {
    for (char& c : s)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    // The cast to unsigned char above matters for the bytes of accented letters: where char is
    // signed they are negative, and isalnum is undefined for them.
    return s;
}

// ---- columns and types -------------------------------------------------------

class ProductRelationTest : public DatabaseTest, public ::testing::WithParamInterface<RelationColumns> {};

TEST_P(ProductRelationTest, HasExactlyTheListedColumnsInOrderWithTheirTypes) {
    const QString rel = QString::fromStdString(GetParam().relation);

    // Asked first so that a missing relation stops the test with its name, instead of showing up
    // below as a long list of missing columns.
    Query kind(db());
    kind.setSql("select RDB$VIEW_BLR is not null from RDB$RELATIONS where RDB$RELATION_NAME = :REL");
    kind.setParam("REL", rel);
    kind.open();
    ASSERT_FALSE(kind.eof()) << "missing relation " << rel.toStdString();
    // Works both ways: a table whose name starts with VIEW_ fails, and so does a view without that
    // prefix.
    EXPECT_EQ(kind.field(0).toBool(), rel.startsWith("VIEW_")) << "table/view kind of " << rel.toStdString();

    Query q(db());
    // Firebird leaves subtype, precision and scale null where they don't apply, and these are read
    // as 0. Length is taken in characters where there is one, else in bytes: a VARCHAR(10) in UTF8
    // has a byte length of 40 but must be listed as 10.
    q.setSql(
        "select trim(RF.RDB$FIELD_NAME), F.RDB$FIELD_TYPE, coalesce(F.RDB$FIELD_SUB_TYPE, 0), "
        "coalesce(F.RDB$FIELD_PRECISION, 0), coalesce(F.RDB$FIELD_SCALE, 0), "
        "coalesce(F.RDB$CHARACTER_LENGTH, F.RDB$FIELD_LENGTH) "
        "from RDB$RELATION_FIELDS RF join RDB$FIELDS F on F.RDB$FIELD_NAME = RF.RDB$FIELD_SOURCE "
        "where RF.RDB$RELATION_NAME = :REL order by RF.RDB$FIELD_POSITION");
    q.setParam("REL", rel);
    QStringList actual;
    for (q.open(); !q.eof(); q.next())
        actual << q.field(0).toString() + '|' +
                      typeName(q.field(1).toInt(), q.field(2).toInt(), q.field(3).toInt(), q.field(4).toInt(),
                               q.field(5).toInt());
    // Compared as one text, a line for each column, so a failure shows which column is missing,
    // extra, moved or of another type.
    EXPECT_EQ(actual.join('\n').toStdString(), GetParam().columns.join('\n').toStdString());
}

INSTANTIATE_TEST_SUITE_P(Schema, ProductRelationTest, ::testing::ValuesIn(expectedRelations()),
                         [](const auto& info) { return paramName(info.param.relation); });

// ---- generators ----------------------------------------------------------------

class ProductSchemaTest : public DatabaseTest {
protected:
    // Gives the first column of the first row, or an invalid QVariant when there is no row. Since
    // toInt() turns the invalid one into 0, a caller that must tell "no row" from zero has to ask
    // isValid().
    QVariant one(const QString& sql, const std::map<QString, QVariant>& params = {}) {
        Query q(db());
        q.setSql(sql);
        for (const auto& [k, v] : params) q.setParam(k, v);
        q.open();
        return q.eof() ? QVariant() : q.field(0);
    }
    // Uses the same db() as one() and does not commit; the tests read their rows back through that
    // connection.
    void exec(const QString& sql, const std::map<QString, QVariant>& params = {}) {
        Query q(db());
        q.setSql(sql);
        for (const auto& [k, v] : params) q.setParam(k, v);
        q.execSql();
    }
};

TEST_F(ProductSchemaTest, EveryListedGeneratorExists) {
    const QStringList gens = dataLines(QStringLiteral("product_generators.txt"));
    // Without this an empty or unread list would pass, as the loop would check nothing.
    ASSERT_FALSE(gens.isEmpty());
    for (const QString& g : gens)
        EXPECT_EQ(one("select count(*) from RDB$GENERATORS where RDB$GENERATOR_NAME = :G", {{"G", g}}).toInt(), 1)
            << g.toStdString();
}

// ---- reserved rows ---------------------------------------------------------------

struct ReservedRow {
    // Used unchanged as the test's name, without paramName, so it must be unique and hold only
    // letters, digits and underscores. The table cannot serve, as several rows share one.
    const char* label;
    const char* table;
    int key;
    // When false, only the row's presence is checked. When true, a generator named
    // GEN_<table>_AZON must exist.
    bool hasGenerator;
};

class ProductReservedRowTest : public ProductSchemaTest, public ::testing::WithParamInterface<ReservedRow> {};

// The row is there, and the table's generator hands out only keys above it.
TEST_P(ProductReservedRowTest, ExistsAndTheGeneratorIsPastIt) {
    const ReservedRow& r = GetParam();
    const QString table = QString::fromLatin1(r.table);
    // A table name cannot be a bound parameter, so it is joined into the text; the key is bound.
    EXPECT_EQ(one("select count(*) from " + table + " where AZON = :K", {{"K", r.key}}).toInt(), 1);
    if (r.hasGenerator) {
        // For key 14 of MERTEKE the next value must be at least 15. A lower one would sooner or
        // later give a new row a key that is already taken.
        EXPECT_GT(db().generatorNext("GEN_" + table + "_AZON"), r.key);
    }
}

INSTANTIATE_TEST_SUITE_P(Seed, ProductReservedRowTest,
                         ::testing::Values(ReservedRow{"ProductGroupGeneral", "KAJACSOP", 1, true},
                                           ReservedRow{"ProductGroupOther", "KAJACSOP", 2, true},
                                           ReservedRow{"ProductGroupHidden", "KAJACSOP", 3, true},
                                           ReservedRow{"ManufacturerForImport", "KAJAGYARTO", 1, true},
                                           ReservedRow{"SupplierForImport", "BESZALLITO", 1, true},
                                           ReservedRow{"ProductionGroupForImport", "KAJAGYCSOP", 1, true},
                                           ReservedRow{"ProductionPostForImport", "KAJAGYPOSZT", 1, true},
                                           ReservedRow{"UnitPieceForAllergens", "MERTEKE", 1, true},
                                           ReservedRow{"UnitGramForNutrients", "MERTEKE", 2, true},
                                           ReservedRow{"UnitOccasionForPassTypes", "MERTEKE", 9, true},
                                           ReservedRow{"UnitKilojouleForEnergy", "MERTEKE", 14, true},
                                           ReservedRow{"NoMeasuringDevice", "MEROESZKOZ", 1, true},
                                           ReservedRow{"MainWarehouse", "RAKTAR", 1, true},
                                           ReservedRow{"NoCabinet", "SZEKRENY", 1, true},
                                           ReservedRow{"PatternGoodsNote", "BEVJEGY", 1, true},
                                           ReservedRow{"PatternReceipt", "RENDJEGY", 1, true},
                                           ReservedRow{"NoClassTrainingType", "EDZESTIPUS", 1, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ProductSchemaTest, ReservedCabinetIsNeverListed) {
    const db::Catalogue catalogue = sourceCatalogue();
    const auto* szekreny = catalogue.find("Kelvora", "Szekreny");
    ASSERT_NE(szekreny, nullptr);
    // The seeded cabinet with key 1 is in the table, as the reserved row test checks, so an empty
    // result means the statement itself leaves it out. This holds only while the test database has
    // no other cabinet.
    EXPECT_FALSE(one(szekreny->statement).isValid());
}

// ---- stock moves -----------------------------------------------------------------

class StockMoveViewTest : public ProductSchemaTest {
protected:
    void SetUp() override {
        // The base class goes first, since the inserts below need its database. Key 900 is used in
        // each table, well clear of the reserved keys, and the tests add their own products from
        // 901.
        ProductSchemaTest::SetUp();
        exec(
            "insert into KAJA (AZON, MEGNEV, KAJACSOPAZON, MERTEKEAZON, AKTIV) values (900, 'Fehérjeszelet', 1, 1, "
            "'T')");
        exec("insert into RAKTAR (AZON, MEGNEV, AKTIV) values (900, 'Büfé raktár', 'T')");
        exec("insert into ALK (AZON, NEV) values (900, 'Kovács Éva')");
        exec("insert into FIZMOD (AZON, MEGNEV) values (900, 'Készpénz')");
        exec("insert into VASMOD (AZON, MEGNEV) values (900, 'Normál')");
        exec("insert into EGYSEG (AZON, MEGNEV) values (900, 'Recepció')");
    }
    // A sale: payment mode and business unit, no target warehouse.
    void insertSale(const char* table, int key, const char* quantity) {
        // Table, key and quantity are put into the text, so one statement serves both KTORZS and
        // KTOROL; only the time is bound. Cabinet 1 and warehouse 1 are reserved rows, the other
        // references are those SetUp made.
        exec(QStringLiteral("insert into %1 (AZON, KAJAAZON, MENNYISEG, KAJAAR, FIZMODAZON, VASMODAZON, SZEKRENYAZON, "
                            "EGYSEGAZON, ALKAZON, MERTEKEAZON, RAKTARAZON, DATUM) "
                            "values (%2, 900, %3, 500, 900, 900, 1, 900, 900, 1, 1, :D)")
                 .arg(table)
                 .arg(key)
                 .arg(quantity),
             {{"D", todayAt(10)}});
    }
    // A move from warehouse 1 to 900 with the stock and prices after it.
    void insertMove(const char* table, int key, const char* quantity) {
        // Payment mode and business unit are left out and RAKTARAZON2 is filled, the reverse of a
        // sale. The stock and price figures are fixed, so they are the same whatever quantity is
        // passed.
        exec(QStringLiteral("insert into %1 (AZON, KAJAAZON, MENNYISEG, ALKAZON, DATUM, RAKTARAZON, RAKTARAZON2, "
                            "MENNYISEGBOL, MENNYISEGBE, ARBOL, ARBA) "
                            "values (%2, 900, %3, 900, :D, 1, 900, 7, 5, 450, 480)")
                 .arg(table)
                 .arg(key)
                 .arg(quantity),
             {{"D", todayAt(10)}});
    }
    int countRows(const QString& sql, const std::map<QString, QVariant>& params) {
        Query q(db());
        q.setSql(sql);
        for (const auto& [k, v] : params) q.setParam(k, v);
        int n = 0;
        for (q.open(); !q.eof(); q.next()) ++n;
        return n;
    }
    QString statement(const char* name) {
        const db::Catalogue catalogue = sourceCatalogue();
        const auto* e = catalogue.find("Kelvora", name);
        // An exception, because ASSERT macros work only in functions that return void. GoogleTest
        // reports it as a failure of the running test.
        if (!e) throw std::runtime_error(std::string("no dataset ") + name);
        // Returned by value, so the text outlives the local catalogue.
        return e->statement;
    }
};

TEST_F(StockMoveViewTest, ListsMovesOfLedgerAndArchiveWithNamesAndNothingElse) {
    insertSale("KTORZS", 1, "-2");
    insertSale("KTOROL", 2, "-1");
    insertMove("KTORZS", 3, "5");
    insertMove("KTOROL", 4, "3");

    Query q(db());
    q.setSql(statement("RaktarmozgasQuery1"));
    q.open();
    QStringList rows;
    for (; !q.eof(); q.next())
        rows << QStringList{q.field("MEGNEVEZES").toString(),
                            q.field("MENNYISEG").value<db::Decimal>().toString(),
                            q.field("RAKTARBOL").toString(),
                            q.field("RAKTARBA").toString(),
                            q.field("ZOVOZA").toString(),
                            q.field("MENNYSEGBOL").value<db::Decimal>().toString(),
                            q.field("MENNYISEGBE").value<db::Decimal>().toString(),
                            q.field("ARBOL").value<db::Decimal>().toString(),
                            q.field("ARBA").value<db::Decimal>().toString()}
                    .join('|');
    // Sorted as text, so the check does not depend on the order the statement lists in: the
    // archive's move of 3 comes before the ledger's move of 5.
    rows.sort();
    EXPECT_EQ(rows.join('\n').toStdString(),
              "Fehérjeszelet|3.0000|Főraktár|Büfé raktár|Kovács Éva|7.0000|5.0000|450.0000|480.0000\n"
              "Fehérjeszelet|5.0000|Főraktár|Büfé raktár|Kovács Éva|7.0000|5.0000|450.0000|480.0000");
}

// Move rows share the ledger with sales; the sale lists must not take them for sales,
// whatever the sign of their quantity. Nor the archived lines kept from a pass deleted as
// sold in error: they were taken back.
TEST_F(StockMoveViewTest, MovesStayOutOfTheSaleLists) {
    insertSale("KTORZS", 1, "-2");
    insertMove("KTORZS", 2, "-4");
    insertMove("KTOROL", 3, "-6");
    insertSale("KTOROL", 4, "-3");
    // Marks the archived sale as deleted in error; without the mark it would be an ordinary
    // archived sale.
    exec("update KTOROL set HIBAS = 'T' where AZON = 4");
    const QDate day = today();
    // Only sale 1 may be counted. The move with key 2 is in the same table and would make it 2.
    EXPECT_EQ(countRows(statement("KTorzsQuery1"), {{"AZON", 900}}), 1);
    Query sums(db());
    sums.setSql(statement("KTorzsQuery2"));
    // A day to either side keeps today's rows inside the range whether or not the statement counts
    // its end dates.
    sums.setParam("DATUMTOL", day.addDays(-1));
    sums.setParam("DATUMIG", day.addDays(1));
    sums.open();
    ASSERT_FALSE(sums.eof());
    // The sale's -2 is reported as 2 sold. Had the ledger's move of -4 been taken for a sale, the
    // sum would be 6.
    EXPECT_EQ(sums.field(1).value<db::Decimal>().toString(), QStringLiteral("2.0000"));
    // A second row would mean that something besides the one sale formed a group of its own.
    EXPECT_FALSE(sums.next());
}

// The main tab's list of today's product lines comes in product name order, read down the name
// each line carries: a line sold, its product changed or the product renamed keeps its place.
TEST_F(StockMoveViewTest, TodaysProductLinesAreListedByTheirProductsNames) {
    exec("insert into KAJA (AZON, MEGNEV, KAJACSOPAZON, MERTEKEAZON, AKTIV) values (901, 'Alma', 1, 1, 'T')");
    exec("insert into KAJA (AZON, MEGNEV, KAJACSOPAZON, MERTEKEAZON, AKTIV) values (902, 'Kávé', 1, 1, 'T')");
    // All three lines start with product 900 and two are then changed, so the list is tested on
    // lines whose product was altered after the sale, not only on fresh ones.
    for (int key : {1, 2, 3}) insertSale("KTORZS", key, "-1");
    exec("update KTORZS set KAJAAZON = 901 where AZON = 2");
    exec("update KTORZS set KAJAAZON = 902 where AZON = 3");
    const auto listed = [&] {
        Query q(db());
        q.setSql(statement("KTorzsQuery1"));
        q.setParam("AZON", 900);
        QStringList names;
        for (q.open(); !q.eof(); q.next()) names << q.field(0).toString() + "/" + q.field("AZON").toString();
        return names.join(' ');
    };
    // Name order gives keys 2, 1, 3, which differs from the order of insertion, so a list sorted
    // by key would fail here.
    EXPECT_EQ(listed(), "Alma/2 Fehérjeszelet/1 Kávé/3");
    exec("update KAJA set MEGNEV = 'Zabszelet' where AZON = 900");
    exec("update KTORZS set KAJAAZON = 900 where AZON = 3");
    EXPECT_EQ(listed(), "Alma/2 Zabszelet/1 Zabszelet/3");
}

// ---- dataset statements ------------------------------------------------------------

std::vector<db::CatalogueEntry> productEntries() {
    std::vector<db::CatalogueEntry> out;
    const db::Catalogue catalogue = sourceCatalogue();
    for (const auto& e : catalogue.entries())
        if (e.file.endsWith(QStringLiteral("product.cat"))) out.push_back(e);
    // The entries are copies, so they remain valid as test parameters after the local catalogue is
    // gone.
    return out;
}

class ProductCatalogueTest : public DatabaseTest, public ::testing::WithParamInterface<db::CatalogueEntry> {};

TEST_P(ProductCatalogueTest, StatementPreparesAndOpens) {
    const auto& e = GetParam();
    ASSERT_FALSE(e.isProcedure());
    Query q(db(), e.name);
    q.setSql(e.statement);
    // No parameter is given a value, so each statement must open without one. Reading to the end
    // matters too, as some errors arise only when a later row is computed.
    EXPECT_NO_THROW({
        q.prepare();
        q.open();
        while (!q.eof()) q.next();
    }) << e.statement.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Catalogue, ProductCatalogueTest, ::testing::ValuesIn(productEntries()), [](const auto& info) {
    // The program is part of the name because two programs may have datasets of the same name, and
    // test names must not repeat.
    return paramName((info.param.program + '_' + info.param.name).toStdString());
});

}  // namespace
