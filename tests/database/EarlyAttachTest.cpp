// A connection made on a worker thread with the coming statements prepared ahead: handed
// over attached with nothing begun, the prepared handles waiting for their queries, a refused
// statement left for its owner to report, a cursor read ahead taken over by the first query
// of its text until the program writes, and an attach that fails reported at the hand-over
// as Connection::attach reports it.
#include "database/DbError.h"
#include "database/EarlyAttach.h"
#include "database/Query.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

namespace {

using EarlyAttachTest = DatabaseTest;

TEST_F(EarlyAttachTest, HandsOverAnAttachedConnectionWithTheGoodStatementsPreparedAndNothingBegun) {
    db::Connection conn;
    db::EarlyAttach early(conn, testsupport::paramsFor(databasePath()),
                          {"select * from TAGOK where AZON = :AZON order by NEV", "select * from NINCS_ILYEN_TABLA",
                           "select count(*) from ALK"});
    early.finish();
    EXPECT_NO_THROW(early.rethrowAttachError());
    ASSERT_TRUE(conn.isAttached());
    EXPECT_EQ(early.prepared(), 2);
    EXPECT_FALSE(conn.inTransaction()) << "the program begins its one transaction itself";
    const std::unique_ptr<db::Query> waiting = conn.takePreparedAhead("select count(*) from ALK");
    ASSERT_TRUE(waiting);
    EXPECT_FALSE(conn.takePreparedAhead("select * from NINCS_ILYEN_TABLA"));
    conn.startTransaction();
    waiting->open();
    EXPECT_GE(waiting->field(0).toInt(), 1) << "the statement prepared ahead runs as handed over";
    waiting->close();
    db::Query q(conn);
    q.setSql(QStringLiteral("select count(*) from ALK where AZON = 1"));
    q.open();
    EXPECT_EQ(q.field(0).toInt(), 1);
}

class ReadAheadTest : public EarlyAttachTest {
protected:
    void SetUp() override {
        EarlyAttachTest::SetUp();
        ddl("create table OLVASAS (AZON integer not null primary key, NEV varchar(20))");
        for (int i = 1; i <= 5; ++i) exec(QStringLiteral("insert into OLVASAS values (%1, 'Nev%1')").arg(i));
        db().commitRetaining();
    }
    // Every name the statement lists through `q`, opened anew.
    static std::string names(db::Query& q) {
        QStringList out;
        for (q.open(); !q.eof(); q.next()) out << q.field(1).toString();
        return out.join(',').toStdString();
    }
    // `conn` attached ahead with the list read ahead, and begun as the program begins.
    void attachAhead(db::Connection& conn) {
        db::EarlyAttach early(conn, testsupport::paramsFor(databasePath()), {kList}, {kList});
        early.finish();
        ASSERT_EQ(early.readAhead(), 1);
        conn.startTransaction();
    }
    const QString kList = QStringLiteral("select AZON, NEV from OLVASAS order by NEV");
    const std::string kAll = "Nev1,Nev2,Nev3,Nev4,Nev5";
};

TEST_F(ReadAheadTest, TheFirstQueryOfTheTextGoesOnWithTheCursorReadAhead) {
    db::Connection conn;
    attachAhead(conn);
    db::Query list(conn, QStringLiteral("Lista"));
    list.setSql(kList);
    EXPECT_EQ(names(list), kAll);
    list.close();
    // The first row, read by the worker, counts as the query's own.
    EXPECT_EQ(conn.rowsFetchedByStatement().value(QStringLiteral("Lista")), 5);
    EXPECT_EQ(names(list), kAll) << "opened again, it reads afresh";
}

TEST_F(ReadAheadTest, AfterTheProgramWritesAQueryReadsAfreshAndSeesTheWrite) {
    db::Connection conn;
    attachAhead(conn);
    db::Query insert(conn);
    insert.setSql(QStringLiteral("insert into OLVASAS values (6, 'Elso')"));
    insert.execSql();
    db::Query list(conn);
    list.setSql(kList);
    EXPECT_EQ(names(list), "Elso," + kAll);
}

TEST_F(EarlyAttachTest, AFailedAttachIsReportedAtTheHandOverAsAnAttachReportsIt) {
    db::ConnectionParams params = testsupport::paramsFor(databasePath());
    params.database = databasePath() + QStringLiteral(".nincs");
    QString direct;
    try {
        db::Connection conn;
        conn.attach(params);
    } catch (const db::DbError& e) {
        direct = db::errorDetail(e);
    }
    ASSERT_FALSE(direct.isEmpty());
    db::Connection conn;
    db::EarlyAttach early(conn, params, {"select count(*) from ALK"});
    early.finish();
    EXPECT_FALSE(conn.isAttached());
    EXPECT_EQ(early.prepared(), 0);
    try {
        early.rethrowAttachError();
        FAIL() << "the failed attach was not reported";
    } catch (const db::DbError& e) {
        EXPECT_EQ(db::errorDetail(e), direct);
    }
}

}  // namespace
