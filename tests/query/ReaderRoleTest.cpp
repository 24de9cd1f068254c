// Saved queries run as a reader that may only select the club's data: a statement that
// would move a generator, write through a procedure or read the operators' code hashes,
// the members' web passwords or the mail password is refused by the database, in the query program and in the front
// desk's quick query alike, and nothing changes. What a report reads they read: the
// operators' names (through their public view), the till report and the query procedures.
#include "database/DbError.h"
#include "database/ReaderStatement.h"
#include "shared/QuickQuery.h"
#include "tests/query/QueryFixture.h"

#include <QProcess>
#include <QPushButton>
#include "club_source_root.h"

using namespace querytest;

namespace {

// Runs SQL as the reader in two ways, through the query program's window and through
// QuickQueryRunner, and checks which statements are refused and which are served. Tables of cases
// drive parameterised tests: one of forbidden statements, one of permitted reads and one of texts
// rewritten by ReaderStatement. Rows and stored columns that a test prepares are committed before
// the statement runs, because the reader works on a connection of its own. A refusal must leave
// the result dataset closed and the member generator where it was.
struct ForbiddenCase : NamedCase {
    const char* sql;
    const char* refusal = "no permission";  // in the details
};

// The operators' secrets are not columns of the view a statement naming ALK reads.
const char* const kNoSuchColumn = "Column unknown";

// The inner braces fill the NamedCase base. An entry that gives no third value keeps the default
// refusal, so for those the details must contain "no permission"; the entries about hidden columns
// expect the unknown column error instead. The case on VQ_SNEAKY depends on the fixture's SetUp,
// which creates that procedure.
const ForbiddenCase kForbidden[] = {
    {{"GeneratorWoundBack"}, "select gen_id(GEN_TAGOK_AZON, -3) from rdb$database"},
    {{"GeneratorMovedOn"}, "select next value for GEN_TAGOK_AZON from rdb$database"},
    {{"GeneratorInsideAJoin"}, "select T.NEV, gen_id(GEN_TAGOK_AZON, 1) from TAGOK T"},
    {{"WritingProcedure"}, "select N from VQ_SNEAKY"},
    {{"ProcedureMovingAGenerator"}, "select * from PROC_BSTAT_BELEPOJEGY_KOV"},
    {{"OperatorCodeHashes"}, "select NEV, JELSZO from ALK", kNoSuchColumn},
    {{"OperatorCodeHashesQuotedName"}, "select A.JELSZO from \"ALK\" A", kNoSuchColumn},
    {{"OperatorsIdentityData"}, "select NEV, TAJ, SZEMIGSZAM, ANYJANEVE from alk", kNoSuchColumn},
    {{"OperatorsTableByTheView"}, "select JELSZO from ALK_NYILVANOS", kNoSuchColumn},
    {{"MemberWebPassword"}, "select NEV, WEBJELSZO from TAGOK", kNoSuchColumn},
    {{"MemberWebPasswordByTheView"}, "select T.WEBJELSZO from TAGOK_NYILVANOS T", kNoSuchColumn},
    {{"MailPassword"}, "select SMTPPASSWORD from IBINI"},
    {{"BuildingPasswords"}, "select * from EPULET"},
};

// What the forbidden statements would have changed, read back through the test's own
// attachment.
class ForbiddenStatementTest : public QueryProgramTest, public ::testing::WithParamInterface<ForbiddenCase> {
protected:
    void SetUp() override {
        QueryProgramTest::SetUp();
        // The procedure leaves two traces, a renamed member and a generator moved by 5, so a run
        // would show in both checks of expectNothingChanged(). Its suspend makes it selectable,
        // which is what lets a plain select call it.
        ddl(
            QStringLiteral("create procedure VQ_SNEAKY returns (N integer) as begin "
                           "update TAGOK set NEV = 'x'; N = gen_id(GEN_TAGOK_AZON, 5); suspend; end"));
        // Gives the procedure's update a row to change; on an empty table it could run and still
        // leave no member named 'x'.
        insert("TAGOK", {{"NEV", "Minta Mária"}, {"AKTIV", "T"}});
        db().commitRetaining();
        // Taken after the insert, so a key drawn for that member is already in the baseline.
        generatorBefore = generator();
    }
    qint64 generator() const {
        // A step of 0 returns the generator's current value without moving it.
        return committedValue("select gen_id(GEN_TAGOK_AZON, 0) from rdb$database").toLongLong();
    }
    // Generators stand outside transaction control, so a move would remain even if the refused
    // statement's transaction were rolled back. Wound back by 3 from 12, for example, the
    // generator would stand at 9 and hand out 10, 11 and 12 a second time. The comparison comes
    // before the insert, since the insert may itself draw a key.
    void expectNothingChanged() {
        EXPECT_EQ(generator(), generatorBefore);
        EXPECT_EQ(committedValue("select count(*) from TAGOK where NEV = 'x'").toInt(), 0);
        // The next member still gets a fresh key.
        EXPECT_NO_THROW(insert("TAGOK", {{"NEV", "Új Tag"}, {"AKTIV", "T"}}));
    }
    qint64 generatorBefore = 0;
};

// Takes the path of an operator: the statement is stored as a saved query, chosen in the window
// and run. The refusal has to arrive as one message, with a fixed text for the operator and the
// database's reason in the details.
TEST_P(ForbiddenStatementTest, TheQueryProgramRefusesItAndChangesNothing) {
    const int query = addQuery(QStringLiteral("Tiltott"), QString::fromUtf8(GetParam().sql));
    ASSERT_TRUE(startProgram());
    choose(query);
    clickRun();
    // An assertion that stops the test, because the next lines index the first message.
    ASSERT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(ui::Messages::shown()[0].text, QStringLiteral("A lekérdezés nem futtatható!"));
    EXPECT_TRUE(ui::Messages::shown()[0].details.contains(QString::fromUtf8(GetParam().refusal)))
        << ui::Messages::shown()[0].details.toStdString();
    EXPECT_FALSE(result().isOpen());
    // The run button has to be usable again after a refusal, so that another query can be run.
    EXPECT_TRUE(control<QPushButton>("BitBtn1")->isEnabled());
    expectNothingChanged();
}

// The front desk's quick queries (pass list and product list, with their totals) go
// through the same runner on the front desk's own connection.
TEST_P(ForbiddenStatementTest, TheQuickQueryRefusesItAndChangesNothing) {
    kelvora::QuickQueryRunner runner(db());
    // The result dataset has to be on the runner's reader connection; run() throws
    // std::logic_error for one on the program's own connection, as the last test below shows.
    db::Dataset result(runner.readerConnection(), QStringLiteral("BTorzsQuery2"));
    kelvora::QuickQueryRecord record;
    record.select = QString::fromUtf8(GetParam().sql);
    // Unlike the window, the runner lets the DbError out to its caller and shows no message
    // itself, which the check on Messages further down confirms.
    EXPECT_THROW(runner.run(record, {}, result), db::DbError);
    EXPECT_FALSE(result.isOpen());
    // For the second half the main select is harmless and the forbidden statement moves to the
    // totals. As run() must succeed here, the refusal can come only from totals().
    record.select = QStringLiteral("select NEV from TAGOK");
    record.totals = QString::fromUtf8(GetParam().sql);
    ASSERT_TRUE(runner.run(record, {}, result));
    EXPECT_THROW(runner.totals(record, {}), db::DbError);
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
    expectNothingChanged();
}

// Both test bodies run for each entry, so a line added to kForbidden gives two more tests. The
// names have to be unique within the suite, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Statements, ForbiddenStatementTest, ::testing::ValuesIn(kForbidden), CaseName());

// What the reader may do: read the club's tables, with the parameters, as before.
TEST_F(QueryProgramTest, AReadingQueryStillSeesTheClubsData) {
    insert("TAGOK", {{"NEV", "Minta Mária"}, {"AKTIV", "T"}});
    db().commitRetaining();
    const int query = addQuery(QStringLiteral("Tagok"),
                               QStringLiteral("select T.NEV, (select count(*) from LEKERDEZES where ALKAZON = 1) "
                                              "from TAGOK T where T.NEV = 'Minta Mária' and :Zovoza > 0"),
                               {{"ZOVOZA", "T"}});
    ASSERT_TRUE(startProgram());
    choose(query);
    clickRun();
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
    ASSERT_TRUE(result().isOpen());
    // The condition :Zovoza > 0 keeps the row only if a positive number was bound. Bound to null,
    // the comparison would be unknown and the result empty, so this also checks that the parameter
    // arrived.
    ASSERT_FALSE(result().isEmpty());
    EXPECT_EQ(result().value(0, 0).toString(), QStringLiteral("Minta Mária"));
    EXPECT_GE(result().value(0, 1).toInt(), 1);
}

// The saved queries a report's reader needs: each flag of the query record with its list
// table, the operators by name, the till report and the query procedures, the functions.
struct ReadingCase : NamedCase {
    const char* sql;
    const char* flags;  // the record's flags set to 'T', blank-separated
};

// The third value lists record flags, not parameter names, and the two can differ: :Kaja goes with
// KAJAK and :Beszallito with BESZALLITOK, while :Raktar goes with RAKTAR. An empty string sets no
// flag.
const ReadingCase kReading[] = {
    {{"NoParameters"}, "select count(*) from TAGOK", ""},
    {{"Days"}, "select count(*) from BTORZS where DATUM between :Datumtol and :Datumig", "DATUMTOL DATUMIG"},
    {{"OperatorsByName"}, "select * from ALK order by NEV", ""},
    {{"ChosenOperator"}, "select A.NEV, A.ROVIDNEV from ALK A where A.AZON = :Zovoza", "ZOVOZA"},
    {{"OperatorsQualified"}, "select ALK.NEV, E.MEGNEV from ALK join EGYSEG E on E.AZON = ALK.EGYSEGAZON", ""},
    {{"Member"}, "select NEV, EAN from TAGOK where AZON = :Tag", "TAG"},
    {{"EveryMember"}, "select * from TAGOK T order by T.NEV", ""},
    {{"Instructor"}, "select * from OKTATOK where AZON = :Oktato", "OKTATO"},
    {{"Product"}, "select * from KAJA where AZON = :Kaja", "KAJAK"},
    {{"Supplier"}, "select * from BESZALLITO where AZON = :Beszallito", "BESZALLITOK"},
    {{"Unit"}, "select * from EGYSEG where AZON = :Egysegek", "EGYSEGEK"},
    {{"UnitGroup"}, "select * from EGYSEGCSOP where AZON = :Egysegcsopok", "EGYSEGCSOPOK"},
    {{"Store"}, "select * from RAKTAR where AZON = :Raktar", "RAKTAR"},
    {{"ProductGroup"}, "select * from KAJACSOP where AZON = :Kajacsopok", "KAJACSOPOK"},
    {{"PaymentMode"}, "select * from FIZMOD where AZON = :Fizetesmodok", "FIZETESMODOK"},
    {{"TillReport"}, "select * from PROC_KASSZA(:Datumtol, :Datumig, 1, :Zovoza)", "DATUMTOL DATUMIG ZOVOZA"},
    {{"TillReportProducts"},
     "select * from PROC_KASSZA_KAJA(:Datumtol, :Datumig, 1, 1, :Zovoza)",
     "DATUMTOL DATUMIG ZOVOZA"},
    {{"InstructorsSettledPay"},
     "select * from PROC_LEKERDEZO4(1, :Oktato, :Datumtol, :Datumig)",
     "OKTATO DATUMTOL DATUMIG"},
    {{"PreOrders"}, "select * from PROC_RENDJEGY_LEKERDEZ(1)", ""},
    {{"Overtime"}, "select * from ALKTULORA_HONAP(1, 1, :Zovoza)", "ZOVOZA"},
    {{"Function"}, "select ALK_MUSZAK_PERC(time '08:00', time '16:30'), KEREKITES_5(12) from rdb$database", ""},
};

// Values for every parameter: the 30 days up to `day`, key 1 of every list.
kelvora::QuickQueryValues everyParameter(const QDate& day) {
    kelvora::QuickQueryValues values;
    // For 31 March the range starts on 1 March.
    values.day = day.addDays(-30);
    values.dayTo = day;
    // Walks over pointers to the ten keys so that one assignment fills them all. A key added to
    // QuickQueryValues has to be listed here too, or it keeps its default.
    for (QVariant* key :
         {&values.operatorKey, &values.memberKey, &values.instructorKey, &values.productKey, &values.supplierKey,
          &values.unitKey, &values.unitGroupKey, &values.storeKey, &values.productGroupKey, &values.paymentModeKey})
        *key = 1;
    return values;
}

class ReadingQueryTest : public QueryProgramTest, public ::testing::WithParamInterface<ReadingCase> {
protected:
    kelvora::QuickQueryRecord record() const {
        kelvora::QuickQueryRecord r;
        r.select = QString::fromUtf8(GetParam().sql);
        // Skipping empty parts turns "" into an empty list, so every flag below becomes false.
        // contains() compares whole elements: "DATUMTOL DATUMIG ZOVOZA" sets dateFrom, dateTo and
        // operatorKey and nothing else. A misspelt flag raises no error here; it just leaves its
        // field false.
        const QStringList flags = QString::fromLatin1(GetParam().flags).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        r.dateFrom = flags.contains(QStringLiteral("DATUMTOL"));
        r.dateTo = flags.contains(QStringLiteral("DATUMIG"));
        r.operatorKey = flags.contains(QStringLiteral("ZOVOZA"));
        r.member = flags.contains(QStringLiteral("TAG"));
        r.instructor = flags.contains(QStringLiteral("OKTATO"));
        r.product = flags.contains(QStringLiteral("KAJAK"));
        r.supplier = flags.contains(QStringLiteral("BESZALLITOK"));
        r.unit = flags.contains(QStringLiteral("EGYSEGEK"));
        r.unitGroup = flags.contains(QStringLiteral("EGYSEGCSOPOK"));
        r.store = flags.contains(QStringLiteral("RAKTAR"));
        r.productGroup = flags.contains(QStringLiteral("KAJACSOPOK"));
        r.paymentMode = flags.contains(QStringLiteral("FIZETESMODOK"));
        return r;
    }
};

// Passing means that the statement is accepted and can be read to its end. The number of rows is
// not checked, because key 1 need not exist in every list table.
TEST_P(ReadingQueryTest, TheReaderRunsIt) {
    kelvora::QuickQueryRunner runner(db());
    db::Dataset result(runner.readerConnection(), QStringLiteral("LekerdezQuery1"));
    kelvora::QuickQueryValues values = everyParameter(today);
    // Replaces the general key 1 with the fixture's operator, for the cases that take :Zovoza.
    values.operatorKey = anna;
    try {
        ASSERT_TRUE(runner.run(record(), values, result));
        // A selectable procedure does its work while its rows are fetched, so an error can appear
        // after a successful open. Reading to the end inside the try block catches those as well.
        result.fetchAll();
    } catch (const db::DbError& e) {
        FAIL() << e.what();
    }
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Statements, ReadingQueryTest, ::testing::ValuesIn(kReading), CaseName());

// "select * from ALK" in the query program: the operators with their names, no code hash.
TEST_F(QueryProgramTest, TheOperatorsAreServedByTheirPublicView) {
    // Puts recognisable values into the hidden columns, so that the checks below have something to
    // find if the table itself were served.
    exec(QStringLiteral("update ALK set JELSZO = 'titkos-hash', TAJ = '123456789' where AZON = %1").arg(anna));
    db().commitRetaining();
    const int query =
        addQuery(QStringLiteral("Kezelők"), QStringLiteral("select * from ALK where NEV = 'Kovács Anna'"));
    ASSERT_TRUE(startProgram());
    choose(query);
    clickRun();
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
    ASSERT_TRUE(result().isOpen());
    ASSERT_FALSE(result().isEmpty());
    EXPECT_EQ(result().field(QStringLiteral("NEV")).toString(), QStringLiteral("Kovács Anna"));
    const QStringList columns = result().fieldNames();
    EXPECT_FALSE(columns.contains(QStringLiteral("JELSZO")));
    EXPECT_FALSE(columns.contains(QStringLiteral("TAJ")));
    // Looks at the values as well as the column names, because a hash served under another name
    // would pass the two checks above.
    for (int column = 0; column < columns.size(); ++column)
        EXPECT_NE(result().value(0, column).toString(), QStringLiteral("titkos-hash"));
}

// Every saved query of the demo installation runs for the reader.
TEST(DemoSavedQueries, EveryOneRuns) {
    // This test has no fixture, so it switches the message test mode on, empties the list of shown
    // messages and switches the mode off again at the end.
    ui::Messages::setTestMode(true);
    ui::Messages::clearShown();
    const QString path = testsupport::tempDir() + QStringLiteral("/demo-queries.fdb");
    QProcess createdb;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CREATEDB_WRITES"), QStringLiteral("async"));
    // Adjacent string literals join into one string here: four script paths separated by blanks.
    env.insert(
        QStringLiteral("CREATEDB_EXTRA"),
        QStringLiteral(CLUB_SOURCE_ROOT
                       "/database/demo/demo_data.sql " CLUB_SOURCE_ROOT "/database/demo/demo_shop.sql " CLUB_SOURCE_ROOT
                       "/database/demo/demo_year.sql " CLUB_SOURCE_ROOT "/database/demo/demo_queries.sql"));
    createdb.setProcessEnvironment(env);
    // Merges stderr into stdout, so that readAll() in the exit code check prints the script's
    // errors too.
    createdb.setProcessChannelMode(QProcess::MergedChannels);
    createdb.start(QStringLiteral(CLUB_SOURCE_ROOT "/scripts/createdb"), {path});
    // Allows five minutes, since the default limit of waitForFinished() is 30 seconds.
    ASSERT_TRUE(createdb.waitForFinished(300000));
    ASSERT_EQ(createdb.exitCode(), 0) << createdb.readAll().toStdString();
    db::Connection program;
    program.attach(testsupport::paramsFor(path));
    kelvora::QuickQueryRunner runner(program);
    // The list of saved queries is read on the program's connection, while the queries themselves
    // run on the runner's reader connection, through a new result dataset in each pass.
    db::Dataset saved(program, QStringLiteral("Lekerdezes"));
    saved.setSql(QStringLiteral("select * from LEKERDEZES order by AZON"));
    saved.open();
    int ran = 0;
    int withRows = 0;
    for (; !saved.eof(); saved.next()) {
        ++ran;
        const kelvora::QuickQueryRecord record = kelvora::QuickQueryRecordOf(saved);
        const QString name = saved.field(QStringLiteral("MEGNEV")).toString();
        const kelvora::QuickQueryValues values = everyParameter(QDate::currentDate());
        db::Dataset result(runner.readerConnection(), QStringLiteral("LekerdezQuery1"));
        try {
            EXPECT_TRUE(runner.run(record, values, result)) << name.toStdString();
            result.fetchAll();
            if (!result.isEmpty()) ++withRows;
            // totals() returns an optional, and an empty one counts as a failure for that query.
            EXPECT_TRUE(runner.totals(record, values).has_value()) << name.toStdString();
        } catch (const db::DbError& e) {
            // Records the failure without leaving the loop, so a single run names every saved
            // query that the reader cannot execute.
            ADD_FAILURE() << name.toStdString() << ": " << e.what();
        }
    }
    // The demo has saved queries, and they read its data (the members' list at least).
    EXPECT_GT(ran, 0);
    EXPECT_GT(withRows, 0);
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
    ui::Messages::setTestMode(false);
}

// Pairs a statement with the exact text that ReaderStatement must return for it.
struct RenamingCase : NamedCase {
    const char* sql;
    const char* served;
};

// The cases fix the renaming rules. An unquoted table name matches in any case, a quoted one only
// in capitals, and longer names such as ALKCSOP stay as they are. A name after a dot or a colon,
// in a literal or in a comment is also left alone. In "Joined", ALK.AZON becomes
// ALK_NYILVANOS.AZON because ALK is the qualifier there, while T.ALKAZON is untouched.
const RenamingCase kRenaming[] = {
    {{"Plain"}, "select * from ALK", "select * from ALK_NYILVANOS"},
    {{"AnyCase"}, "select a.nev from alk a", "select a.nev from ALK_NYILVANOS a"},
    {{"Qualifier"}, "select ALK.NEV from ALK", "select ALK_NYILVANOS.NEV from ALK_NYILVANOS"},
    {{"Quoted"}, "select * from \"ALK\"", "select * from \"ALK_NYILVANOS\""},
    {{"QuotedOtherCase"}, "select * from \"alk\"", "select * from \"alk\""},
    {{"LongerNames"}, "select ALKAZON from ALKCSOP, TALK, ALK_X", "select ALKAZON from ALKCSOP, TALK, ALK_X"},
    {{"ColumnAfterDot"}, "select T.ALK from T", "select T.ALK from T"},
    {{"Parameter"}, "select * from T where X = :Alk", "select * from T where X = :Alk"},
    {{"Literal"}, "select 'ALK' || 'it''s ALK' from rdb$database", "select 'ALK' || 'it''s ALK' from rdb$database"},
    {{"Comments"}, "select 1 /* ALK */ from -- ALK\nALK", "select 1 /* ALK */ from -- ALK\nALK_NYILVANOS"},
    {{"Joined"},
     "select T.NEV from TAGOK T join ALK on ALK.AZON=T.ALKAZON",
     "select T.NEV from TAGOK_NYILVANOS T join ALK_NYILVANOS on ALK_NYILVANOS.AZON=T.ALKAZON"},
    {{"Members"}, "select * from tagok", "select * from TAGOK_NYILVANOS"},
    {{"MembersQualified"}, "select TAGOK.NEV from \"TAGOK\"", "select TAGOK_NYILVANOS.NEV from \"TAGOK_NYILVANOS\""},
    {{"MemberLongerNames"}, "select TAGOKAZON from TAGOKCSOP", "select TAGOKAZON from TAGOKCSOP"},
};

class ReaderStatementTest : public ::testing::TestWithParam<RenamingCase> {};

// Compares whole texts, so spacing, comments, quotes and the letter case of everything not renamed
// have to survive. No database is involved.
TEST_P(ReaderStatementTest, NamesTheViewForTheOperatorsAndMembersTables) {
    EXPECT_EQ(db::ReaderStatement(QString::fromUtf8(GetParam().sql)), QString::fromUtf8(GetParam().served));
}

INSTANTIATE_TEST_SUITE_P(Statements, ReaderStatementTest, ::testing::ValuesIn(kRenaming), CaseName());

TEST_F(QueryProgramTest, TheQuickQueryRunnerOnlyFillsDatasetsOfItsReader) {
    kelvora::QuickQueryRunner runner(db());
    db::Dataset onProgramConnection(db(), QStringLiteral("BTorzsQuery2"));
    kelvora::QuickQueryRecord record;
    record.select = QStringLiteral("select NEV from TAGOK");
    // The select is one the reader may run, so the exception is about the dataset's connection. It
    // is a std::logic_error, which marks a mistake in the calling code, and the dataset stays
    // closed.
    EXPECT_THROW(runner.run(record, {}, onProgramConnection), std::logic_error);
    EXPECT_FALSE(onProgramConnection.isOpen());
}

}  // namespace
