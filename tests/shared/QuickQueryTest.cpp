// Quick queries against fixture credit rows: the flagged parameters, the titles and
// alignment of the columns, count and total, and stored statements that would change
// data, which are refused before they run.
#include "database/Dataset.h"
#include "database/Query.h"
#include "shared/Messages.h"
#include "shared/QuickQuery.h"
#include "tests/support/ProcedureHarness.h"

#include <QDateTime>

using namespace kelvora;

namespace {

// ---- titles and alignment (no database) ----

struct ColumnsCase : NamedCase {
    // Comma-separated list in UTF-8. An item keeps its blanks, so " Név , Ár" gives the titles "
    // Név " and " Ár".
    const char* titles;
    // Comma-separated letters matched to the titles by position, in either case: b is left, j
    // right, k centre.
    const char* alignment;
    int columns;
    // May be shorter than the grid: two titles on three columns give two entries. An entry without
    // a value for its alignment leaves that column's alignment alone.
    std::vector<QuickQueryColumn> expected;
};

class QuickQueryColumnsTest : public ::testing::TestWithParam<ColumnsCase> {};

TEST_P(QuickQueryColumnsTest, FollowTitlesAndLetters) {
    const auto& c = GetParam();
    // The whole vectors are compared, so a surplus or missing entry fails as surely as a wrong
    // title or alignment.
    EXPECT_EQ(QuickQueryColumns(QString::fromUtf8(c.titles), QString::fromUtf8(c.alignment), c.columns), c.expected);
}

using A = ColumnAlign;
// In "k, K" the second item starts with a blank, so B gets no alignment although a K follows.
// "A,B," on three columns stops at two entries and its third letter K goes unused, while a wholly
// empty title list still yields one entry with an empty title.
INSTANTIATE_TEST_SUITE_P(
    Rows, QuickQueryColumnsTest,
    ::testing::Values(
        ColumnsCase{{"ThreeTitlesLeftRightCentre"},
                    "NÉV,ÁR,DB",
                    "b,J,k",
                    5,
                    {{"NÉV", A::Left}, {"ÁR", A::Right}, {"DB", A::Centre}}},
        ColumnsCase{{"EmptyTitlesNameTheFirstColumnOnly"}, "", "", 3, {{"", std::nullopt}}},
        ColumnsCase{
            {"FewerLettersLeaveTheRest"}, "A,B,C", "J", 3, {{"A", A::Right}, {"B", std::nullopt}, {"C", std::nullopt}}},
        ColumnsCase{{"UnknownLetterLeavesTheColumn"}, "A,B", "x,K", 2, {{"A", std::nullopt}, {"B", A::Centre}}},
        ColumnsCase{{"TitlesBeyondTheGridAreIgnored"}, "A,B,C,D", "B,B,B,B", 2, {{"A", A::Left}, {"B", A::Left}}},
        ColumnsCase{{"TrailingCommaAddsNoColumn"}, "A,B,", "B,J,K", 3, {{"A", A::Left}, {"B", A::Right}}},
        ColumnsCase{{"BlankBeforeTheLetterChangesNothing"}, "A,B", "k, K", 2, {{"A", A::Centre}, {"B", std::nullopt}}},
        ColumnsCase{{"TitlesKeepTheirBlanks"}, " Név , Ár", "", 2, {{" Név ", std::nullopt}, {" Ár", std::nullopt}}},
        ColumnsCase{{"TwoTitlesOnThreeColumns"}, "Név,Ár", "B,J", 3, {{"Név", A::Left}, {"Ár", A::Right}}}),
    CaseName());

// ---- against the database ----

class QuickQueryTest : public ProcedureTest {
protected:
    // The order matters: the base prepares the database, the rows are committed, then the runner
    // is made, and the dataset is built on the connection the runner hands out.
    void SetUp() override {
        ProcedureTest::SetUp();
        ui::Messages::setTestMode(true);
        ui::Messages::clearShown();
        anna = insert("TAGOK", {{"NEV", "Anna"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        bela = insert("TAGOK", {{"NEV", "Béla"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        // For today Anna has 2 * 450 + 1 * 1200 = 2100 on two lines, and for the day before 3 *
        // 300 = 900 on one. Béla's line of today shows whether the member filter works.
        credit(anna, "Kávé", 2, 450, today);
        credit(anna, "Szendvics", 1, 1200, today);
        credit(anna, "Víz", 3, 300, today.addDays(-1));
        credit(bela, "Kávé", 1, 450, today);
        // Saved queries read through their own attachment: it sees committed rows.
        db().commitRetaining();
        runner = std::make_unique<QuickQueryRunner>(db());
        result = std::make_unique<db::Dataset>(runner->readerConnection(), QStringLiteral("BTorzsQuery2"));
        scratch = std::make_unique<db::Query>(db(), QStringLiteral("Query1"));
        // Values are filled in for all parameters; the flags of a record decide which of them a
        // statement gets.
        values.day = today;
        values.operatorKey = 1;
        values.memberKey = anna;
        values.unitKey = 1;
    }
    // The dataset goes before the runner whose connection it uses, and all three go before the
    // base takes the database down.
    void TearDown() override {
        result.reset();
        scratch.reset();
        runner.reset();
        ui::Messages::setTestMode(false);
        ProcedureTest::TearDown();
    }
    // The line is stamped at 10:00, so a statement has to cast DATUM to a date before comparing it
    // with a whole day.
    void credit(int member, const char* name, int qty, int price, const QDate& day) {
        insert("HTORZS", {{"TAGOKAZON", member},
                          {"MEGNEV", QString::fromUtf8(name)},
                          {"MENNYISEG", qty},
                          {"OSSZEG", price},
                          {"HITELRENDEZVE", "F"},
                          {"DATUM", QDateTime(day, QTime(10, 0))}});
    }
    // The member's credit lines of the day, with count and total.
    QuickQueryRecord memberDay() const {
        QuickQueryRecord r;
        // The order by makes the row order fixed, which the name lists in the tests rely on.
        r.select =
            "select MEGNEV, MENNYISEG, OSSZEG from HTORZS where TAGOKAZON = :Tag "
            "and cast(DATUM as date) between :Datumtol and :Datumig order by MEGNEV";
        r.totals =
            "select count(*), sum(OSSZEG*MENNYISEG) from HTORZS where TAGOKAZON = :Tag "
            "and cast(DATUM as date) between :Datumtol and :Datumig";
        // These flags cover the three parameters both statements name. A test that needs other
        // parameters sets its own flags.
        r.dateFrom = r.dateTo = r.member = true;
        return r;
    }
    // Everything is fetched before the rows are counted, so the loop covers the complete result
    // and not just what has been read so far.
    QStringList names() {
        QStringList out;
        result->fetchAll();
        for (int i = 0; i < result->recordCount(); ++i) out << result->value(i, 0).toString();
        return out;
    }
    int creditRows() { return count("HTORZS"); }

    // A fixed day keeps the fixture independent of the clock, also when a test run passes
    // midnight.
    const QDate today{2026, 12, 14};
    int anna = 0, bela = 0;
    QuickQueryValues values;
    // Declared before the dataset, so that plain member destruction, which runs in reverse, also
    // ends the dataset first.
    std::unique_ptr<QuickQueryRunner> runner;
    std::unique_ptr<db::Dataset> result;
    std::unique_ptr<db::Query> scratch;
};

TEST_F(QuickQueryTest, RunsTheSavedSelectWithItsFlaggedParameters) {
    ASSERT_TRUE(runner->run(memberDay(), values, *result));
    EXPECT_EQ(names(), QStringList({"Kávé", "Szendvics"}));
    // The same dataset is run again with another day. Its earlier rows must be gone, leaving the
    // one line of the day before.
    values.day = today.addDays(-1);
    ASSERT_TRUE(runner->run(memberDay(), values, *result));
    EXPECT_EQ(names(), QStringList({"Víz"}));
    const auto t = runner->totals(memberDay(), values);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->count, "1");
    // The day is still the earlier one here: 3 pieces at 300 make 900.
    EXPECT_EQ(t->total, "900");
}

// The program attached again (its server came back): the reader's attachment went with the old
// one, so the next saved query attaches the reader again instead of failing on a dead handle.
TEST_F(QuickQueryTest, TheReaderAttachesAgainAfterTheProgramDid) {
    ASSERT_TRUE(runner->run(memberDay(), values, *result));
    // The attachment number serves as the identity of the reader's connection: a changed number
    // means it attached anew, an equal one that it was kept.
    const int readerBefore = runner->readerConnection().attachment();
    // The dataset and the scratch query let go of their statements before the connection under
    // them is detached.
    result->close();
    scratch.reset();
    // Copied before the detach, so the second attach goes to the same database with the same
    // settings.
    const db::ConnectionParams params = db().params();
    db().detach();
    db().attach(params);
    ASSERT_TRUE(runner->run(memberDay(), values, *result));
    EXPECT_NE(runner->readerConnection().attachment(), readerBefore);
    EXPECT_EQ(names(), QStringList({"Kávé", "Szendvics"}));
    // Without another attach of the program the reader stays.
    const int readerNow = runner->readerConnection().attachment();
    ASSERT_TRUE(runner->run(memberDay(), values, *result));
    EXPECT_EQ(runner->readerConnection().attachment(), readerNow);
}

struct FlagCase : NamedCase {
    bool dateFrom, dateTo, operatorKey, member, unit;
};

// Combines the database fixture with a parameter, so the rows are set up afresh for each flag
// combination.
class QuickQueryFlags : public QuickQueryTest, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(QuickQueryFlags, OnlyFlaggedParametersGetTheirValues) {
    const FlagCase& c = GetParam();
    QuickQueryRecord r;
    // The casts give the bare parameters a type, and RDB$DATABASE supplies exactly one row. A
    // parameter that was not set comes back as null in its own column.
    r.select =
        "select cast(:Datumtol as date) as D1, cast(:Datumig as date) as D2, cast(:Zovoza as integer) as Z, "
        "cast(:Tag as integer) as T, cast(:Egysegek as integer) as E from RDB$DATABASE";
    r.dateFrom = c.dateFrom;
    r.dateTo = c.dateTo;
    r.operatorKey = c.operatorKey;
    r.member = c.member;
    r.unit = c.unit;
    // Keys that differ from each other and from the fixture's 1 show up a mix-up between operator
    // and unit. They are set whatever the flags say, so a null can come only from a missing flag.
    values.operatorKey = 7;
    values.unitKey = 3;
    ASSERT_TRUE(runner->run(r, values, *result));
    // Compared as text, so the integer type the driver returns need not match the one in the
    // expected value.
    auto expect = [&](const char* field, bool flagged, const QVariant& v) {
        const QVariant got = result->field(QString::fromLatin1(field));
        if (flagged)
            EXPECT_EQ(got.toString(), v.toString()) << field;
        else
            EXPECT_TRUE(got.isNull()) << field;
    };
    // Both dates get the same whole day.
    expect("D1", c.dateFrom, today);
    expect("D2", c.dateTo, today);
    expect("Z", c.operatorKey, 7);
    expect("T", c.member, anna);
    expect("E", c.unit, 3);
}

// With MemberAndUnit, T must be Anna's key and E must be 3, while D1, D2 and Z stay null.
INSTANTIATE_TEST_SUITE_P(Rows, QuickQueryFlags,
                         ::testing::Values(FlagCase{{"None"}, false, false, false, false, false},
                                           FlagCase{{"BothDates"}, true, true, false, false, false},
                                           FlagCase{{"OperatorOnly"}, false, false, true, false, false},
                                           FlagCase{{"MemberAndUnit"}, false, false, false, true, true},
                                           FlagCase{{"All"}, true, true, true, true, true}),
                         CaseName());

TEST_F(QuickQueryTest, CountAndTotal) {
    // No totals statement: zero and zero.
    QuickQueryRecord r = memberDay();
    // An empty totals statement is no failure: the caller gets a filled result with two "0" texts,
    // unlike the empty result at the end of this test.
    r.totals.clear();
    auto t = runner->totals(r, values);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->count, "0");
    EXPECT_EQ(t->total, "0");
    // Count and total of the day, decimals without trailing zeros.
    t = runner->totals(memberDay(), values);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->count, "2");
    EXPECT_EQ(t->total, "2100");
    // A totals statement that returns no row leaves the display as it was.
    r.totals = "select count(*), sum(OSSZEG) from HTORZS where TAGOKAZON = :Tag group by TAGOKAZON";
    // No line belongs to this key. Without the group by, count(*) would still return one row
    // holding 0; with it there is no group and so no row.
    values.memberKey = 999999;
    EXPECT_FALSE(runner->totals(r, values));
}

struct RefusedCase : NamedCase {
    const char* sql;
};

// Each statement is tried twice by the same test, once as the select and once as the totals of a
// record.
class QuickQueryRefused : public QuickQueryTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(QuickQueryRefused, NeverRuns) {
    const int before = creditRows();
    QuickQueryRecord r = memberDay();
    r.select = QString::fromUtf8(GetParam().sql);
    // A refusal is a false return with a message, not an exception; errors from the database
    // itself throw.
    EXPECT_FALSE(runner->run(r, values, *result));
    EXPECT_FALSE(result->isOpen());
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList(
                  {QStringLiteral("A mentett lekérdezés csak adatokat kérdezhet le (select), ezért nem futtatható!")}));
    // The same statement as totals.
    ui::Messages::clearShown();
    // Starts from a good record again, so the totals statement is the one thing that can be
    // refused.
    r = memberDay();
    r.totals = QString::fromUtf8(GetParam().sql);
    EXPECT_FALSE(runner->totals(r, values));
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList(
                  {QStringLiteral("A mentett lekérdezés csak adatokat kérdezhet le (select), ezért nem futtatható!")}));
    // The fixture rows were committed in SetUp and survive this, and the counts below read in a
    // new transaction.
    db().rollback();
    EXPECT_EQ(creditRows(), before);
    // The fixture prices are 450, 1200 and 300, so a line at 1 could come only from one of the
    // refused statements.
    EXPECT_EQ(value("select count(*) from HTORZS where OSSZEG = 1").toInt(), 0);
}

// SelectForUpdate begins with the word select and is still refused, so the first word alone does
// not decide. InsertReturning and ExecuteBlock hand back rows as a select does, yet they write.
INSTANTIATE_TEST_SUITE_P(
    Rows, QuickQueryRefused,
    ::testing::Values(RefusedCase{{"Delete"}, "delete from HTORZS"},
                      RefusedCase{{"Update"}, "update HTORZS set OSSZEG = 1"},
                      RefusedCase{{"Insert"}, "insert into HTORZS (AZON, OSSZEG) values (-5, 1)"},
                      RefusedCase{{"InsertReturning"},
                                  "insert into HTORZS (AZON, OSSZEG) values (-6, 1) returning AZON"},
                      RefusedCase{{"SelectForUpdate"}, "select MEGNEV from HTORZS for update"},
                      RefusedCase{{"ExecuteBlock"},
                                  "execute block returns (n integer) as begin update HTORZS set OSSZEG = 1; n = 1; "
                                  "suspend; end"}),
    CaseName());

// A plain select may still call a procedure that writes: the read-only transaction stops it.
TEST_F(QuickQueryTest, ASelectThroughAWritingProcedureIsRefusedByTheServer) {
    db().executeImmediate(
        QStringLiteral("create procedure QQ_SNEAKY returns (N integer) as begin "
                       "update HTORZS set OSSZEG = 1; N = 1; suspend; end"));
    // The reader is a separate attachment and sees the new procedure only once it is committed.
    db().commit();
    const int before = creditRows();
    QuickQueryRecord r = memberDay();
    r.select = "select N from QQ_SNEAKY";
    EXPECT_THROW(runner->run(r, values, *result), db::DbError);
    r = memberDay();
    // Two columns, because a totals statement supplies a count and a total.
    r.totals = "select N, N from QQ_SNEAKY";
    EXPECT_THROW(runner->totals(r, values), db::DbError);
    // The scratch query is back on the one transaction for its other users.
    EXPECT_FALSE(scratch->readOnlyTransaction());
    // Committing, not rolling back, would make a write that slipped into this transaction
    // permanent, and the checks below would find it.
    db().commit();
    EXPECT_EQ(creditRows(), before);
    EXPECT_EQ(value("select count(*) from HTORZS where OSSZEG = 1").toInt(), 0);
}

TEST_F(QuickQueryTest, AStatementTheDatabaseRefusesThrowsAndLeavesTheGridClosed) {
    QuickQueryRecord r = memberDay();
    r.select = "select NOPE from HTORZS";
    EXPECT_THROW(runner->run(r, values, *result), db::DbError);
    // After a throw the caller finds the dataset closed, not half open.
    EXPECT_FALSE(result->isOpen());
}

}  // namespace

namespace {

// Texts for the check of the first word, which needs no database.
struct FirstWordCase : NamedCase {
    const char* sql;
    bool select;
};

class StartsAsSelectTest : public ::testing::TestWithParam<FirstWordCase> {};

TEST_P(StartsAsSelectTest, ReadsTheFirstWord) {
    EXPECT_EQ(StartsAsSelect(QString::fromUtf8(GetParam().sql)), GetParam().select);
}

// Blanks, line comments and block comments before the first word are skipped, and "with" counts as
// a select. The word is compared whole, so "selected" fails, and an empty text is no select.
INSTANTIATE_TEST_SUITE_P(
    Rows, StartsAsSelectTest,
    ::testing::Values(FirstWordCase{{"Select"}, "select 1 from RDB$DATABASE", true},
                      FirstWordCase{{"UpperCaseAfterBlanks"}, " \n\tSELECT 1 from RDB$DATABASE", true},
                      FirstWordCase{
                          {"CommonTableExpression"}, "with x as (select 1 a from RDB$DATABASE) select a from x", true},
                      FirstWordCase{{"AfterComments"}, "-- napi\n/* összes */ select 1 from RDB$DATABASE", true},
                      FirstWordCase{{"ExecuteBlock"}, "execute block returns (n int) as begin suspend; end", false},
                      FirstWordCase{{"SelectedWordIsNotSelect"}, "selected", false},
                      FirstWordCase{{"Empty"}, "", false}),
    CaseName());

}  // namespace
