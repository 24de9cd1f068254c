#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/DbError.h"
#include "tests/support/TestDatabase.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using db::Dataset;
using db::Query;

namespace {

class DatasetTest : public DatabaseTest {
protected:
    void SetUp() override {
        DatabaseTest::SetUp();
        ddl("create table CSOP (AZON integer not null primary key, MEGNEV varchar(40))");
        ddl("create table TETEL (AZON integer not null primary key, CSOPAZON integer, NEV varchar(40), DB integer)");
        ddl("create table RESZ (AZON integer not null primary key, TETELAZON integer, NEV varchar(40))");
        ddl("create generator GEN_TETEL_AZON");
        ddl("set generator GEN_TETEL_AZON to 100");
        exec("insert into CSOP values (1, 'Gyümölcs')");
        exec("insert into CSOP values (2, 'Zöldség')");
        const char* names[] = {"alma", "Körte", "szilva", "répa", "retek"};
        for (int i = 0; i < 5; ++i)
            exec(QStringLiteral("insert into TETEL values (%1, %2, '%3', %4)").arg(i + 1).arg(i < 3 ? 1 : 2).arg(names[i]).arg(i * 10));
        exec("insert into RESZ values (1, 1, 'mag')");
        exec("insert into RESZ values (2, 4, 'levél')");
        db().commitRetaining();
    }
    int countOther(const QString& sql) { return committedValue(sql).toInt(); }
};

TEST_F(DatasetTest, NavigationCountsAndRowNumbers) {
    Dataset ds(db(), "Tetel", "select * from TETEL order by AZON");
    ds.open();
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_LT(ds.recordCount(), 5);  // rows are read as they are needed
    int seen = 0;
    for (ds.first(); !ds.eof(); ds.next()) ++seen;
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(ds.recNo(), 5);  // eof stays on the last row
    ds.prior();
    EXPECT_EQ(ds.field("NEV").toString(), "répa");
    ds.setRecNo(2);
    EXPECT_EQ(ds.field("NEV").toString(), "Körte");
    ds.first();
    ds.prior();
    EXPECT_TRUE(ds.bof());
    ds.last();
    EXPECT_TRUE(ds.eof());
    EXPECT_EQ(ds.recordCount(), 5);

    Dataset empty(db(), "Ures", "select * from TETEL where AZON < 0");
    empty.open();
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty.eof() && empty.bof());
    EXPECT_EQ(empty.recNo(), 0);
}

TEST_F(DatasetTest, LocateMatchesWholeValueIgnoringCaseAndMovesOnlyOnSuccess) {
    Dataset ds(db(), "Tetel", "select * from TETEL order by AZON");
    ds.open();
    ds.setRecNo(3);
    EXPECT_FALSE(ds.locate("NEV", "Kört"));  // a prefix is not a match
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_TRUE(ds.locate("nev", "KÖRTE"));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_TRUE(ds.locate("AZON", 5));
    EXPECT_EQ(ds.field("NEV").toString(), "retek");
    EXPECT_TRUE(ds.locate(QStringList{"CSOPAZON", "NEV"}, {2, "répa"}));
    EXPECT_EQ(ds.recNo(), 4);
    EXPECT_TRUE(ds.locatePrefix("NEV", "RE"));
    EXPECT_EQ(ds.field("NEV").toString(), "retek");  // "répa" starts with "ré", not "re"
    EXPECT_FALSE(ds.locatePrefix("NEV", "x"));
    EXPECT_EQ(ds.field("NEV").toString(), "retek");
    EXPECT_THROW(ds.locate("NINCS", 1), db::ProgrammerError);
}

TEST_F(DatasetTest, InsertTakesTheGeneratorKeyAtOnceAndCancelStillConsumesIt) {
    Dataset ds(db(), "Tetel", "select * from TETEL order by AZON");
    ds.open();
    ds.append();
    const int first = ds.field("AZON").toInt();
    EXPECT_GT(first, 0);
    EXPECT_TRUE(ds.isFreshEmptyRow());
    ds.cancel();
    EXPECT_EQ(ds.recordCount(), 5);
    ds.insert();
    EXPECT_EQ(ds.field("AZON").toInt(), first + 1);
    ds.setField("NEV", "új tétel");
    ds.setField("CSOPAZON", 1);
    EXPECT_FALSE(ds.isFreshEmptyRow());
    ds.post();
    db().commitRetaining();
    EXPECT_EQ(countOther(QStringLiteral("select count(*) from TETEL where AZON = %1 and NEV = 'új tétel'").arg(first + 1)), 1);
}

TEST_F(DatasetTest, UpdateAndDeleteGoByTheOldKey) {
    Dataset ds(db(), "Tetel", "select * from TETEL order by AZON");
    ds.open();
    ds.locate("AZON", 2);
    ds.edit();
    ds.setField("AZON", 20);  // the key itself may change: the row is found by its old key
    ds.setField("NEV", "Körte2");
    ds.post();
    ds.locate("AZON", 3);
    ds.remove();
    EXPECT_EQ(ds.field("AZON").toInt(), 4);
    db().commitRetaining();
    EXPECT_EQ(countOther("select count(*) from TETEL where AZON = 20 and NEV = 'Körte2'"), 1);
    EXPECT_EQ(countOther("select count(*) from TETEL"), 4);
}

TEST_F(DatasetTest, OptionsLimitWhatIsWritten) {
    db::DatasetOptions updatesOnly;
    updatesOnly.updateColumns = {"DB"};
    updatesOnly.noInsert = true;
    updatesOnly.noDelete = true;
    Dataset ds(db(), "Tetel", "select * from TETEL order by AZON", updatesOnly);
    ds.open();
    EXPECT_EQ(ds.updateSql(), "update TETEL set DB = :DB where AZON = :OLD_AZON");
    EXPECT_FALSE(ds.canModify("NEV"));
    EXPECT_TRUE(ds.canModify("DB"));
    EXPECT_THROW(ds.append(), db::DbError);
    EXPECT_EQ(ds.recNo(), 1);  // a refused new row leaves the current row where it was
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    EXPECT_THROW(ds.remove(), db::DbError);

    db::DatasetOptions readOnly;
    readOnly.readOnly = true;
    Dataset ro(db(), "TetelQuery1", "select * from TETEL", readOnly);
    ro.open();
    EXPECT_THROW(ro.edit(), db::DbError);

    db::DatasetOptions otherKey;
    otherKey.keyField = "CSOPAZON";
    Dataset byGroup(db(), "Tetel2", "select * from TETEL", otherKey);
    byGroup.open();
    EXPECT_EQ(byGroup.deleteSql(), "delete from TETEL where CSOPAZON = :OLD_CSOPAZON");
}

TEST_F(DatasetTest, JoinWritesItsFirstTableOnly) {
    Dataset ds(db(), "Tetel", "select * from TETEL T, CSOP C where T.CSOPAZON = C.AZON order by T.AZON");
    ds.open();
    EXPECT_EQ(ds.fieldNames(), (QStringList{"AZON", "CSOPAZON", "NEV", "DB", "AZON1", "MEGNEV"}));
    EXPECT_EQ(ds.insertSql(), "insert into TETEL (AZON, CSOPAZON, NEV, DB) values (:AZON, :CSOPAZON, :NEV, :DB)");
    EXPECT_EQ(ds.refreshSql(), "select AZON, CSOPAZON, NEV, DB from TETEL where AZON = :AZON");
    EXPECT_FALSE(ds.canModify("MEGNEV"));
    ds.edit();
    ds.setField("DB", 99);
    ds.post();
    EXPECT_EQ(ds.field("MEGNEV").toString(), "Gyümölcs");
}

TEST_F(DatasetTest, DetailsFollowTheirMasterThroughAChain) {
    Dataset csop(db(), "Csop", "select * from CSOP order by AZON");
    Dataset tetel(db(), "Tetel", "select * from TETEL where CSOPAZON = :azon order by AZON");
    Dataset resz(db(), "Resz", "select R.*, :CSOPAZON as CS from RESZ R where TETELAZON = :AZON");
    // Parameters come from the master's same-named fields.
    Dataset reszByTetel(db(), "Resz2", "select * from RESZ where TETELAZON = :azon");
    tetel.setMaster(&csop);
    reszByTetel.setMaster(&tetel);
    csop.open();
    tetel.open();
    reszByTetel.open();
    EXPECT_EQ(tetel.field("NEV").toString(), "alma");
    EXPECT_EQ(reszByTetel.field("NEV").toString(), "mag");
    csop.next();
    EXPECT_EQ(tetel.field("NEV").toString(), "répa");
    EXPECT_EQ(reszByTetel.field("NEV").toString(), "levél");
    tetel.next();
    EXPECT_TRUE(reszByTetel.isEmpty());
    csop.close();
    EXPECT_TRUE(tetel.isOpen());
    EXPECT_TRUE(tetel.isEmpty());  // no master row: parameters are null
}

TEST_F(DatasetTest, ParametersTheMasterLacksKeepTheirValueWhenItMoves) {
    Dataset csop(db(), "Csop", "select * from CSOP order by AZON");
    Dataset tetel(db(), "Tetel", "select * from TETEL where CSOPAZON = :azon and DB >= :MINDB order by AZON");
    tetel.setMaster(&csop);
    tetel.setParam("MINDB", 20);
    csop.open();
    tetel.open();
    EXPECT_EQ(tetel.field("NEV").toString(), "szilva");
    csop.next();
    EXPECT_EQ(tetel.field("NEV").toString(), "répa");
    EXPECT_EQ(tetel.param("MINDB").toInt(), 20);
}

TEST_F(DatasetTest, LookupFieldsShowANameByKey) {
    Dataset csop(db(), "Csop", "select * from CSOP");
    Dataset tetel(db(), "Tetel", "select * from TETEL order by AZON");
    tetel.addLookupField("CSOPSZ", "CSOPAZON", &csop, "AZON", "MEGNEV");
    tetel.open();
    EXPECT_TRUE(tetel.field("CSOPSZ").isNull());  // the lookup is not open yet
    csop.open();
    EXPECT_FALSE(csop.canFetchMore());  // a lookup is read whole as it opens ...
    const int csopRows = csop.recordCount();
    const Dataset& shown = tetel;
    EXPECT_EQ(shown.field("CSOPSZ").toString(), "Gyümölcs");
    EXPECT_EQ(csop.recordCount(), csopRows);  // ... so showing a name reads nothing
    tetel.last();
    EXPECT_EQ(tetel.field("CSOPSZ").toString(), "Zöldség");
    EXPECT_EQ(tetel.insertSql().contains("CSOPSZ"), false);

    // A change in the lookup shows at once.
    ASSERT_TRUE(csop.locate("AZON", 2));
    csop.edit();
    csop.setField("MEGNEV", "Főzelék");
    csop.post();
    EXPECT_EQ(tetel.field("CSOPSZ").toString(), "Főzelék");

    // Codes find their row in any letter case, numbers in any width.
    Dataset byName(db(), "Tetel2", "select AZON, upper(NEV) as KOD, cast(AZON as numeric(18,4)) as SZAM from TETEL order by AZON");
    byName.addLookupField("NEVE", "KOD", &tetel, "NEV", "NEV");
    byName.addLookupField("CSOPORT", "SZAM", &tetel, "AZON", "CSOPAZON");
    byName.open();
    EXPECT_EQ(byName.field("NEVE").toString(), "alma");
    EXPECT_EQ(byName.field("CSOPORT").toInt(), 1);
}

TEST_F(DatasetTest, ReopenKeepsThePositionAndSeesOtherWorkstations) {
    Dataset ds(db(), "Tetel", "select * from TETEL order by AZON");
    ds.open();
    ds.locate("AZON", 4);
    {
        auto other = connectAgain();
        Query q(*other);
        q.setSql("insert into TETEL values (0, 1, 'elöl', 0)");
        q.execSql();
        other->commit();
    }
    EXPECT_EQ(ds.recordCount() <= 5, true);
    ds.reopenKeepPosition();
    EXPECT_EQ(ds.field("AZON").toInt(), 4);
    EXPECT_EQ(ds.recNo(), 5);
}

TEST_F(DatasetTest, ReopensAfterTheConnectionAttachesAgain) {
    Dataset ds(db(), "Tetel", "select * from TETEL order by AZON");
    ds.open();
    db().commitRetaining();
    ds.close();
    db().detach();
    db().attach(testsupport::paramsFor(databasePath()));
    ds.open();
    EXPECT_EQ(ds.field("NEV").toString(), "alma");
}

TEST_F(DatasetTest, HardCommitReadsTheRestOfOpenDatasetsFirst) {
    Dataset ds(db(), "Tetel", "select * from TETEL order by AZON");
    ds.open();
    db().commit();
    db().startTransaction();
    int seen = 0;
    for (ds.first(); !ds.eof(); ds.next()) ++seen;
    EXPECT_EQ(seen, 5);
}

TEST_F(DatasetTest, SignalsTellGridsWhatChanged) {
    Dataset ds(db(), "Tetel", "select * from TETEL order by AZON");
    QSignalSpy reset(&ds, &Dataset::rowsReset);
    QSignalSpy moved(&ds, &Dataset::currentChanged);
    QSignalSpy inserted(&ds, &Dataset::rowInserted);
    ds.open();
    ds.next();
    ds.append();
    EXPECT_EQ(reset.count(), 1);
    EXPECT_GE(moved.count(), 2);
    EXPECT_EQ(inserted.count(), 1);
}

}  // namespace
