/*
 * Runs the data layer against a live test database and checks what comes back: parameters, field
 * names, column types, procedures, locks, errors and the connect block. Most tests work on one
 * table, TESZT, which the fixture creates along with a generator and two procedures. A test's own
 * connection sees its uncommitted rows, so wherever a commit or rollback is the point, a second
 * connection from connectAgain() does the writing or the counting. The action guard tests build on
 * that split: work is written on one side, and the other side shows whether it really landed.
 */
#include "database/ActionGuard.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QRandomGenerator>

using db::Decimal;
using db::Query;

namespace {

class DataLayerTest : public DatabaseTest {
protected:
    // The base set-up comes first because the statements below already run on db(). The table and
    // the generator precede the procedure whose body uses both.
    void SetUp() override {
        DatabaseTest::SetUp();
        // One column for each kind of value the round-trip test sends; only AZON is required, so
        // the other tests can fill just the columns they need.
        ddl("create table TESZT (AZON integer not null primary key, NEV varchar(40), KOD char(5), "
            "OSSZEG numeric(18,4), ARANY double precision, DB smallint, NAGY bigint, NAP date, IDO time, "
            "IDOPONT timestamp, KEP blob sub_type 0, SZOVEG blob sub_type 1, AKTIV char(1))");
        ddl("create generator GEN_TESZT_AZON");
        // This one has no suspend, so it is executed and hands back a single set of outputs; the
        // number it returns is also the key of the row it inserts.
        ddl("create procedure PROC_TESZT_BESZURAS (NEV varchar(40), OSSZEG numeric(18,4)) returns (AZONOSITO integer, "
            "BESZURVA char(1)) as begin AZONOSITO = gen_id(GEN_TESZT_AZON, 1); "
            "insert into TESZT (AZON, NEV, OSSZEG) values (:AZONOSITO, :NEV, :OSSZEG); BESZURVA = 'T'; end");
        // The suspend gives one row per pass of the loop, so this procedure is read with a select
        // instead of being executed.
        ddl("create procedure PROC_TESZT_LEKERDEZ (TOL integer) returns (AZON integer, NEV varchar(40)) as begin "
            "for select AZON, NEV from TESZT where AZON >= :TOL order by AZON into :AZON, :NEV do suspend; end");
    }
    // Commits so that later statements can use the new object, then opens a transaction again for
    // the caller. Rows inserted before a call are committed with it and can no longer be rolled
    // back.
    void ddl(const char* sql) {
        db().executeImmediate(QString::fromUtf8(sql));
        db().commit();
        db().startTransaction();
    }
    // Leaves the row uncommitted. An invalid QVariant stores null, and a key already in the table
    // raises DbError, which the guard test uses as its failing step.
    void insertRow(int azon, const QVariant& nev) {
        Query q(db());
        q.setSql("insert into TESZT (AZON, NEV) values (:AZON, :NEV)");
        q.setParam("AZON", azon);
        q.setParam("NEV", nev);
        q.execSql();
    }
    // Returns the first column of the first row without testing for the end, so the select must
    // yield a row. It reads on the fixture's own connection and therefore also sees rows not yet
    // committed.
    QVariant selectOne(const QString& sql) {
        Query q(db());
        q.setSql(sql);
        q.open();
        return q.field(0);
    }
};

TEST_F(DataLayerTest, ParametersRepeatBindNullWhenUnsetAndIgnoreLiterals) {
    insertRow(1, "Anna");
    insertRow(2, ":NEV");
    Query q(db());
    q.addLine("select count(*) from TESZT");
    // With azon = 1 the condition covers keys 1 and 2, so one value serves both places whatever
    // the letter case. Both names differ from the literal ':nev', which gives 2. Taken for a
    // parameter, the literal would be null, the comparison unknown and the count 0.
    q.addLine("where (AZON = :Azon or AZON = :AZON + 1) and NEV <> ':nev'");
    q.setParam("azon", 1);
    q.open();
    EXPECT_EQ(q.field(0).toInt(), 2);

    Query n(db());
    // A plain = is not true for null against null, so it would count 0 both times. This form
    // counts 0 while both names are filled and 1 once row 3 has a null name; the second open runs
    // the same statement afresh.
    n.setSql("select count(*) from TESZT where NEV is not distinct from :NEV");
    n.open();  // unset: null
    EXPECT_EQ(n.field(0).toInt(), 0);
    insertRow(3, QVariant());
    n.open();
    EXPECT_EQ(n.field(0).toInt(), 1);
}

TEST_F(DataLayerTest, FieldNamesFollowAliasesRepeatsAndExpressions) {
    insertRow(1, "Béla");
    Query q(db());
    // Names come back in upper case, even the quoted alias "Kis". The first azon keeps its name
    // and the repeats are numbered AZON1 and AZON2; the nameless 1+1 is called ADD.
    q.setSql(
        "select t.azon, t.nev as \"Kis\", t2.azon, t2.azon, 1+1, t.nev Nev2 from TESZT t join TESZT t2 on t2.azon = "
        "t.azon");
    q.open();
    QStringList names;
    for (const auto& f : q.fields()) names << f.name;
    EXPECT_EQ(names, (QStringList{"AZON", "KIS", "AZON1", "AZON2", "ADD", "NEV2"}));
    EXPECT_EQ(q.field("azon1").toInt(), 1);
    // An unknown name can be asked about through fieldIndex, which answers -1, while reading its
    // value throws.
    EXPECT_EQ(q.fieldIndex("nincs"), -1);
    EXPECT_THROW(q.field("nincs"), db::ProgrammerError);
    // The table's real name, not the alias t used in the select.
    EXPECT_EQ(q.fields()[0].relation, "TESZT");
}

TEST_F(DataLayerTest, EveryTypeRoundTripsAndNullDiffersFromEmpty) {
    const QByteArray picture = [] {
        // 3145745 bytes: far more than the 65535 one blob segment can hold, and the extra 17 keep
        // the length from being a round multiple. Random bytes bring in zeros and values above
        // 127, which text handling would damage.
        QByteArray b(3 * 1024 * 1024 + 17, Qt::Uninitialized);
        auto* gen = QRandomGenerator::global();
        for (auto& c : b) c = static_cast<char>(gen->bounded(256));
        return b;
    }();
    // The letters ő and ű do not exist in Latin-1, so a conversion through it anywhere on the way
    // would show up here.
    const QString accented = QStringLiteral("Árvíztűrő tükörfúrógép őűŐŰ");
    Query ins(db());
    ins.setSql(
        "insert into TESZT values (:AZON, :NEV, :KOD, :OSSZEG, :ARANY, :DB, :NAGY, :NAP, :IDO, :IDOPONT, :KEP, "
        ":SZOVEG, :AKTIV)");
    ins.setParam("AZON", 7);
    ins.setParam("NEV", accented);
    ins.setParam("KOD", "ab");
    // Eighteen digits, the column's full width; a double keeps about sixteen, so a detour through
    // one would change the value.
    ins.setParam("OSSZEG", QVariant::fromValue(*Decimal::parse("99999999999999.9999")));
    ins.setParam("ARANY", 0.125);
    ins.setParam("DB", -3);
    ins.setParam("NAGY", Q_INT64_C(9000000000000));
    // Day zero of the engine's calendar: a stored 0 must still read as a date and not as an empty
    // one.
    ins.setParam("NAP", QDate(1858, 11, 17));
    ins.setParam("IDO", QTime(23, 59, 58, 123));
    ins.setParam("IDOPONT", QDateTime(QDate(2026, 12, 13), QTime(8, 5, 0)));
    ins.setParam("KEP", picture);
    ins.setParam("SZOVEG", accented.repeated(1000));
    ins.setParam("AKTIV", "");
    ins.execSql();
    db().commitRetaining();

    Query q(db());
    q.setSql("select * from TESZT where AZON = 7");
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("NEV").toString(), accented);
    EXPECT_EQ(q.field("KOD").toString(), "ab");  // padding is not part of the value
    EXPECT_EQ(q.field("OSSZEG").value<Decimal>().toString(), "99999999999999.9999");
    EXPECT_DOUBLE_EQ(q.field("ARANY").toDouble(), 0.125);
    EXPECT_EQ(q.field("DB").toInt(), -3);
    EXPECT_EQ(q.field("NAGY").toLongLong(), Q_INT64_C(9000000000000));
    EXPECT_EQ(q.field("NAP").toDate(), QDate(1858, 11, 17));
    EXPECT_EQ(q.field("IDO").toTime(), QTime(23, 59, 58, 123));
    EXPECT_EQ(q.field("IDOPONT").toDateTime(), QDateTime(QDate(2026, 12, 13), QTime(8, 5, 0)));
    EXPECT_EQ(q.field("KEP").toByteArray(), picture);
    EXPECT_EQ(q.field("SZOVEG").toString(), accented.repeated(1000));
    EXPECT_FALSE(q.field("AKTIV").isNull());
    EXPECT_TRUE(q.field("AKTIV").toString().isEmpty());
    q.next();
    EXPECT_TRUE(q.eof());

    // Columns left out of the insert must read as null, not as 0 or an empty picture.
    insertRow(8, QVariant());
    Query n(db());
    n.setSql("select NEV, OSSZEG, KEP from TESZT where AZON = 8");
    n.open();
    EXPECT_TRUE(n.field("NEV").isNull());
    EXPECT_TRUE(n.field("OSSZEG").isNull());
    EXPECT_TRUE(n.field("KEP").isNull());
}

TEST_F(DataLayerTest, DatabaseExceptionTextsKeepTheirAccents) {
    ddl("create exception E_TESZT 'Főcsoportot nem lehet törölni!'");
    ddl("create procedure PROC_TESZT_TILTOTT as begin exception E_TESZT; end");
    try {
        db::StoredProc(db(), "Proc_Teszt_Tiltott").execute();
        FAIL() << "the procedure must refuse";
    } catch (const db::DbError& e) {
        // Contains rather than equals, because the engine puts its own text around the
        // exception's.
        EXPECT_TRUE(e.message().contains(QStringLiteral("Főcsoportot nem lehet törölni!")))
            << e.message().toStdString();
    }
}

TEST_F(DataLayerTest, TextTheCharsetCannotHoldIsRefused) {
    // An error is expected here, since storing replacement characters would lose the text
    // unnoticed.
    EXPECT_THROW(insertRow(1, QStringLiteral("日本")), db::DbError);
}

TEST_F(DataLayerTest, DecimalsKeepFourPlacesThroughArithmeticInSql) {
    Query ins(db());
    ins.setSql("insert into TESZT (AZON, OSSZEG) values (:A, :O)");
    for (int i = 1; i <= 3; ++i) {
        ins.setParam("A", i);
        ins.setParam("O", QVariant::fromValue(*Decimal::parse("0.1000")));
        ins.execSql();
    }
    // Added as doubles, three times 0.1 gives 0.30000000000000004 and this would fail. It also
    // shows that 0.3 and 0.3000 compare equal.
    EXPECT_EQ(selectOne("select sum(OSSZEG) from TESZT").value<Decimal>(), *Decimal::parse("0.3"));
    // Text and double inputs are converted by the server to the column's type.
    ins.setParam("A", 4);
    ins.setParam("O", "12.3456");
    ins.execSql();
    EXPECT_EQ(selectOne("select OSSZEG from TESZT where AZON = 4").value<Decimal>().toString(), "12.3456");
}

TEST_F(DataLayerTest, ProcedureOutputsAndSelectableProcedures) {
    db::StoredProc p(db(), "Proc_Teszt_Beszuras");
    EXPECT_EQ(p.procedure(), "PROC_TESZT_BESZURAS");
    p.setParam("NEV", "Ödön");
    p.execute();
    EXPECT_EQ(p.output("AZONOSITO").toInt(), 1);
    EXPECT_EQ(p.output("BESZURVA").toString(), "T");
    // Without this the second call would send "Ödön" again; the null name of row 2 is checked
    // further down through the select.
    p.clearParams();  // OSSZEG and NEV go as null
    p.execute();
    EXPECT_EQ(p.output("AZONOSITO").toInt(), 2);
    // A wrong parameter on an existing procedure counts as a programming error, while a procedure
    // that does not exist is reported as a database error, already when its first parameter is
    // set.
    EXPECT_THROW(p.setParam("NINCS", 1), db::ProgrammerError);
    EXPECT_THROW(db::StoredProc(db(), "P_Nincs_Ilyen").setParam("X", 1), db::DbError);

    db::StoredProc lek(db(), "P_Teszt_Lekerdez");
    Query q(db());
    q.setSql(lek.selectSql());
    // The procedure's input is set by its own name in the generated select. Of rows 1 and 2, a
    // lower bound of 2 leaves one.
    q.setParam("TOL", 2);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.field("AZON").toInt(), 2);
    EXPECT_TRUE(q.field("NEV").isNull());
    q.next();
    EXPECT_TRUE(q.eof());
}

TEST_F(DataLayerTest, ActionGuardLandsWholeOrNotAtAll) {
    auto other = connectAgain();
    auto countSeenByOther = [&] {
        Query q(*other);
        q.setSql("select count(*) from TESZT");
        q.open();
        const int n = q.field(0).toInt();
        other->commitRetaining();
        return n;
    };
    {
        db::ActionGuard guard(db());
        insertRow(1, "első lépés");
        db().commitRetaining();  // deferred to the guard's end
        EXPECT_EQ(countSeenByOther(), 0);
        // The repeated key makes the second step fail while the first has already succeeded, so
        // there is something to undo.
        EXPECT_THROW(insertRow(1, "második lépés, ugyanaz a kulcs"), db::DbError);
        // no commit: the destructor rolls the first step back
    }
    db().commitRetaining();
    EXPECT_EQ(countSeenByOther(), 0);
    // Counted on the writing connection as well: the row is gone, not merely unseen by the other
    // desk.
    EXPECT_EQ(selectOne("select count(*) from TESZT").toInt(), 0);

    {
        db::ActionGuard guard(db());
        insertRow(1, "a");
        {
            db::ActionGuard inner(db());
            insertRow(2, "b");
            // An inner commit only hands its row to the outer action, so the other desk still
            // counts 0. Both rows appear together when the outermost guard commits.
            inner.commit();
        }
        EXPECT_EQ(countSeenByOther(), 0);
        guard.commit();
    }
    EXPECT_EQ(countSeenByOther(), 2);
}

// The action's savepoint gone (here released under the guard's feet): its undo fails, and
// nothing of the action may be committed by the next commit.
TEST_F(DataLayerTest, ActionGuardWhoseUndoFailsLeavesNothingBehind) {
    auto desk = connectAgain();  // a guard's savepoint is named by its depth: ACTION_1, ACTION_2, …
    auto insertOn = [](db::Connection& c, int id) {
        Query q(c);
        q.setSql("insert into TESZT (AZON, NEV) values (:A, 'félbehagyott')");
        q.setParam("A", id);
        q.execSql();
    };
    {
        db::ActionGuard guard(*desk);
        insertOn(*desk, 1);
        // Releasing a savepoint keeps its work but removes the point to return to. Row 1 is thus
        // still pending when the guard's destructor tries to undo it, and the commit that follows
        // must not store it.
        desk->executeImmediate("RELEASE SAVEPOINT ACTION_1");
    }
    desk->commitRetaining();
    EXPECT_EQ(selectOne("select count(*) from TESZT").toInt(), 0);

    {
        db::ActionGuard outer(*desk);  // ACTION_1
        insertOn(*desk, 2);
        {
            db::ActionGuard inner(*desk);  // ACTION_2
            insertOn(*desk, 3);
            desk->executeImmediate("RELEASE SAVEPOINT ACTION_2");
        }
        // The inner action could be neither kept nor undone, so the outer one may not land either:
        // its commit throws, and rows 2 and 3 are both dropped.
        EXPECT_THROW(outer.commit(), db::DbError);
    }
    desk->commitRetaining();
    EXPECT_EQ(selectOne("select count(*) from TESZT").toInt(), 0);

    {
        db::ActionGuard guard(*desk);  // the connection works on as before
        insertOn(*desk, 4);
        guard.commit();
    }
    // Exactly 1: row 4 is stored, and none of rows 1 to 3 comes back with its commit.
    EXPECT_EQ(selectOne("select count(*) from TESZT").toInt(), 1);
}

TEST_F(DataLayerTest, ReadCommittedAndAShortLockWaitBetweenTwoConnections) {
    insertRow(1, "eredeti");
    db().commitRetaining();
    auto other = connectAgain();
    other->setLockTimeout(1);  // the shortest wait a write makes for a row another desk holds

    Query upd(db());
    upd.setSql("update TESZT set NEV = 'első' where AZON = 1");
    // From here until db() commits, this connection holds the row: the other may read it but not
    // change it.
    upd.execSql();  // not committed yet

    Query read(*other);
    read.setSql("select NEV from TESZT where AZON = 1");
    read.open();
    EXPECT_EQ(read.field(0).toString(), "eredeti");  // sees the last committed version

    Query clash(*other);
    clash.setSql("update TESZT set NEV = 'második' where AZON = 1");
    try {
        clash.execSql();
        FAIL() << "a lock conflict must fail once the wait is over";
    } catch (const db::DbError& e) {
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
        EXPECT_TRUE(e.isLockTimeout()) << e.message().toStdString();
        // The desk holding the row is named: here this very test process.
        EXPECT_GT(e.concurrentTransaction(), 0);
        // Both connections belong to this process, so the holder's process number can be compared
        // with our own.
        EXPECT_TRUE(e.lockHolder().contains(QStringLiteral("folyamat: %1").arg(QCoreApplication::applicationPid())))
            << e.lockHolder().toStdString();
    }

    db().commitRetaining();
    // The same query, opened again in the waiting desk, now finds the new name; a snapshot of the
    // whole transaction would still show the old one.
    read.open();
    EXPECT_EQ(read.field(0).toString(), "első");
    // At least two, since these two connections are attached and others may be.
    EXPECT_GE(db().attachedUserCount(), 2);
}

TEST(LockHolderTextTest, NamesTheDeskByWhatTheMonitoringRowKnows) {
    // The machine's name wins over its address; the address, port included, stands in only when
    // the name is empty. A process number of 0 and an empty or blank user are left out along with
    // their labels, so a row that knows nothing gives an empty text.
    EXPECT_EQ(db::LockHolderText("pult2", "10.0.0.7/5123", "/opt/club/Kelvora", 4711, "SYSDBA"),
              "gép: pult2, program: Kelvora, folyamat: 4711, felhasználó: SYSDBA");
    EXPECT_EQ(db::LockHolderText("", "10.0.0.7/5123", "", 0, ""), "gép: 10.0.0.7/5123");
    EXPECT_EQ(db::LockHolderText("", "", "C:\\club\\Kelvora.exe", 12, " "),
              "program: C:\\club\\Kelvora.exe, folyamat: 12");
    EXPECT_EQ(db::LockHolderText("", "", "", 0, ""), "");
}

TEST_F(DataLayerTest, GeneratorsAndRowsAffected) {
    EXPECT_EQ(db().generatorNext("GEN_TESZT_AZON"), 1);
    EXPECT_EQ(db().generatorNext("gen_teszt_azon"), 2);
    // A generator's name cannot be bound as a parameter, so one that is not a plain name has to be
    // refused before it becomes part of a statement.
    EXPECT_THROW(db().generatorNext("X; drop table TESZT"), db::DbError);
    insertRow(1, "a");
    insertRow(2, "b");
    Query q(db());
    q.setSql("update TESZT set NEV = 'c'");
    q.execSql();
    EXPECT_EQ(q.rowsAffected(), 2);
}

TEST_F(DataLayerTest, CursorsStayOpenOverCommitRetaining) {
    for (int i = 1; i <= 5; ++i) insertRow(i, "x");
    Query q(db());
    q.setSql("select AZON from TESZT order by AZON");
    q.open();
    int seen = 0;
    for (; !q.eof(); q.next()) {
        ++seen;
        // Commits after each row with the cursor still open; losing the cursor or its place would
        // end the loop early or miscount the five rows.
        db().commitRetaining();
    }
    EXPECT_EQ(seen, 5);
}

TEST(Connection, UnreachableDatabaseRaisesTheServerMessage) {
    db::Connection c;
    db::ConnectionParams p;
    p.database = testsupport::tempDir() + "/nincs/ilyen.fdb";
    try {
        c.attach(p);
        FAIL();
    } catch (const db::DbError& e) {
        // A code other than 0 shows that the error came from the database client or engine, and
        // the failed attach must leave the connection detached.
        EXPECT_NE(e.gdsCode(), 0);
        EXPECT_FALSE(e.message().isEmpty());
    }
    EXPECT_FALSE(c.isAttached());
}

}  // namespace

namespace {

// A userBytes of 0 keeps the fixture's own user, so that only the password is under test.
struct LongParamsCase {
    const char* name;
    int userBytes;
    int passwordBytes;
    bool carried;  // false: refused before the client sees it
};

class LongConnectParamsTest : public DatabaseTest, public ::testing::WithParamInterface<LongParamsCase> {};

// A value of 256 bytes or more needs the wide connect block; one the client's 16-bit
// length cannot carry is refused with a message instead of ending the program.
TEST_P(LongConnectParamsTest, AreCarriedWholeOrRefusedWithAMessage) {
    db::ConnectionParams p = testsupport::paramsFor(databasePath());
    // Plain ASCII letters take one byte each, so the character count equals the byte count the
    // case asks for.
    if (GetParam().userBytes > 0) p.user = QString(GetParam().userBytes, QLatin1Char('U'));
    p.password = QString(GetParam().passwordBytes, QLatin1Char('p'));
    db::Connection c;
    try {
        c.attach(p);
        EXPECT_TRUE(GetParam().carried);
        EXPECT_TRUE(c.isAttached());
    } catch (const db::DbError& e) {
        // The engine may refuse the name itself; the block is never broken.
        EXPECT_FALSE(e.message().contains(QLatin1String("clumplet"), Qt::CaseInsensitive)) << e.message().toStdString();
        // A value too long to carry must get the layer's own message. One that is carried may
        // still fail, but only with a long user name; with a long password alone any error fails
        // the test.
        if (!GetParam().carried)
            EXPECT_TRUE(e.message().contains(QStringLiteral("túl hosszú"))) << e.message().toStdString();
        else
            EXPECT_GT(GetParam().userBytes, 0) << e.message().toStdString();
    }
}

// 255 and 256 sit on either side of what a one-byte length can express. 30000 and 33000 do the
// same for 32767, the largest signed 16-bit number.
INSTANTIATE_TEST_SUITE_P(Table, LongConnectParamsTest,
                         ::testing::Values(LongParamsCase{"Password255", 0, 255, true},
                                           LongParamsCase{"Password256", 0, 256, true},
                                           LongParamsCase{"Password30000", 0, 30000, true},
                                           LongParamsCase{"Password33000", 0, 33000, false},
                                           LongParamsCase{"User300", 300, 8, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
