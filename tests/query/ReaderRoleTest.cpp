// Saved queries run as a reader that may only select the club's data: a statement that
// would move a generator, write through a procedure or read the operators' code hashes or
// the mail password is refused by the database, in the query program and in the front
// desk's quick query alike, and nothing changes.
#include "database/DbError.h"
#include "shared/QuickQuery.h"
#include "tests/query/QueryFixture.h"

#include <QPushButton>

using namespace querytest;

namespace {

struct ForbiddenCase : NamedCase {
    const char* sql;
};

const ForbiddenCase kForbidden[] = {
    {{"GeneratorWoundBack"}, "select gen_id(GEN_TAGOK_AZON, -3) from rdb$database"},
    {{"GeneratorMovedOn"}, "select next value for GEN_TAGOK_AZON from rdb$database"},
    {{"GeneratorInsideAJoin"}, "select T.NEV, gen_id(GEN_TAGOK_AZON, 1) from TAGOK T"},
    {{"WritingProcedure"}, "select N from VQ_SNEAKY"},
    {{"OperatorCodeHashes"}, "select NEV, JELSZO from ALK"},
    {{"MailPassword"}, "select SMTPPASSWORD from IBINI"},
};

// What the forbidden statements would have changed, read back through the test's own
// attachment.
class ForbiddenStatementTest : public QueryProgramTest, public ::testing::WithParamInterface<ForbiddenCase> {
protected:
    void SetUp() override {
        QueryProgramTest::SetUp();
        ddl(
            QStringLiteral("create procedure VQ_SNEAKY returns (N integer) as begin "
                           "update TAGOK set NEV = 'x'; N = gen_id(GEN_TAGOK_AZON, 5); suspend; end"));
        insert("TAGOK", {{"NEV", "Minta Mária"}, {"AKTIV", "T"}});
        db().commitRetaining();
        generatorBefore = generator();
    }
    qint64 generator() const {
        return committedValue("select gen_id(GEN_TAGOK_AZON, 0) from rdb$database").toLongLong();
    }
    void expectNothingChanged() {
        EXPECT_EQ(generator(), generatorBefore);
        EXPECT_EQ(committedValue("select count(*) from TAGOK where NEV = 'x'").toInt(), 0);
        // The next member still gets a fresh key.
        EXPECT_NO_THROW(insert("TAGOK", {{"NEV", "Új Tag"}, {"AKTIV", "T"}}));
    }
    qint64 generatorBefore = 0;
};

TEST_P(ForbiddenStatementTest, TheQueryProgramRefusesItAndChangesNothing) {
    const int query = addQuery(QStringLiteral("Tiltott"), QString::fromUtf8(GetParam().sql));
    ASSERT_TRUE(startProgram());
    choose(query);
    clickRun();
    ASSERT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(ui::Messages::shown()[0].text, QStringLiteral("A lekérdezés nem futtatható!"));
    EXPECT_TRUE(ui::Messages::shown()[0].details.contains(QStringLiteral("no permission")))
        << ui::Messages::shown()[0].details.toStdString();
    EXPECT_FALSE(result().isOpen());
    EXPECT_TRUE(control<QPushButton>("BitBtn1")->isEnabled());
    expectNothingChanged();
}

// The front desk's quick queries (pass list and product list, with their totals) go
// through the same runner on the front desk's own connection.
TEST_P(ForbiddenStatementTest, TheQuickQueryRefusesItAndChangesNothing) {
    kelvora::QuickQueryRunner runner(db());
    db::Dataset result(runner.readerConnection(), QStringLiteral("BTorzsQuery2"));
    kelvora::QuickQueryRecord record;
    record.select = QString::fromUtf8(GetParam().sql);
    EXPECT_THROW(runner.run(record, {}, result), db::DbError);
    EXPECT_FALSE(result.isOpen());
    record.select = QStringLiteral("select NEV from TAGOK");
    record.totals = QString::fromUtf8(GetParam().sql);
    ASSERT_TRUE(runner.run(record, {}, result));
    EXPECT_THROW(runner.totals(record, {}), db::DbError);
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
    expectNothingChanged();
}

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
    ASSERT_FALSE(result().isEmpty());
    EXPECT_EQ(result().value(0, 0).toString(), QStringLiteral("Minta Mária"));
    EXPECT_GE(result().value(0, 1).toInt(), 1);
}

TEST_F(QueryProgramTest, TheQuickQueryRunnerOnlyFillsDatasetsOfItsReader) {
    kelvora::QuickQueryRunner runner(db());
    db::Dataset onProgramConnection(db(), QStringLiteral("BTorzsQuery2"));
    kelvora::QuickQueryRecord record;
    record.select = QStringLiteral("select NEV from TAGOK");
    EXPECT_THROW(runner.run(record, {}, onProgramConnection), std::logic_error);
    EXPECT_FALSE(onProgramConnection.isOpen());
}

}  // namespace
