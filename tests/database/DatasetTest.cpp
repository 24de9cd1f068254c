/*
 * Runs db::Dataset against a small live database, then checks the functions that rewrite a select
 * for seeking. The first tests cover navigation, editing, master-detail links, lookups and
 * reopening; an edit goes through edit or append, setField and post, and is committed before its
 * stored value is checked. The seeking tests open a list of about 2,000 names in its middle and
 * bound the growth of rowsFetched, so a hidden full scan fails them. The last tests need no
 * database: they compare generated SQL with exact strings.
 */
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/DbError.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QSignalSpy>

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
        // Starting at 100 keeps generated keys clear of the seeded keys 1 to 5.
        ddl("set generator GEN_TETEL_AZON to 100");
        exec("insert into CSOP values (1, 'Gyümölcs')");
        exec("insert into CSOP values (2, 'Zöldség')");
        const char* names[] = {"alma", "Körte", "szilva", "répa", "retek"};
        // Rows 1 to 3 go to group 1, rows 4 and 5 to group 2, and DB runs 0, 10, 20, 30, 40. For i
        // = 3 the row is (4, 2, 'répa', 30); later tests rely on these values.
        for (int i = 0; i < 5; ++i)
            exec(QStringLiteral("insert into TETEL values (%1, %2, '%3', %4)")
                     .arg(i + 1)
                     .arg(i < 3 ? 1 : 2)
                     .arg(names[i])
                     .arg(i * 10));
        exec("insert into RESZ values (1, 1, 'mag')");
        exec("insert into RESZ values (2, 4, 'levél')");
        // Committed so that second connections opened by the tests can see the rows; retaining
        // keeps this connection's transaction usable.
        db().commitRetaining();
    }
    int countOther(const QString& sql) { return committedValue(sql).toInt(); }
};

TEST_F(DatasetTest, NavigationCountsAndRowNumbers) {
    // The order by makes record numbers equal the seeded keys, which the checks below depend on.
    Dataset ds(db(), "Tetel", "select * from TETEL order by AZON");
    ds.open();
    EXPECT_EQ(ds.recNo(), 1);
    EXPECT_LT(ds.recordCount(), 5);  // rows are read as they are needed
    int seen = 0;
    for (ds.first(); !ds.eof(); ds.next()) ++seen;
    EXPECT_EQ(seen, 5);
    EXPECT_EQ(ds.recNo(), 5);  // eof stays on the last row
    // The position still rests on row 5 at eof, so one step back gives row 4.
    ds.prior();
    EXPECT_EQ(ds.field("NEV").toString(), "répa");
    ds.setRecNo(2);
    EXPECT_EQ(ds.field("NEV").toString(), "Körte");
    ds.first();
    // Stepping back from the first row does not move; it raises bof.
    ds.prior();
    EXPECT_TRUE(ds.bof());
    ds.last();
    EXPECT_TRUE(ds.eof());
    // Going to the last row has read the whole list, so the count is now the true one.
    EXPECT_EQ(ds.recordCount(), 5);

    Dataset empty(db(), "Ures", "select * from TETEL where AZON < 0");
    empty.open();
    EXPECT_TRUE(empty.isEmpty());
    EXPECT_TRUE(empty.eof() && empty.bof());
    // Rows are numbered from 1, which leaves 0 to mean that there is no current row.
    EXPECT_EQ(empty.recNo(), 0);
}

// A list whose first row cannot be computed (an old row overflowing its amount) is not left
// half open: nothing can fetch from it until it is opened again.
TEST_F(DatasetTest, AFirstRowThatFailsLeavesTheListClosed) {
    // The first row in key order has DB 0, so 10 / (0 - 0) fails as soon as open reads it.
    Dataset ds(db(), "Hibas", "select NEV, 10 / (DB - 0) as ARANY from TETEL order by AZON");
    EXPECT_THROW(ds.open(), db::DbError);
    EXPECT_FALSE(ds.isOpen());
    EXPECT_FALSE(ds.canFetchMore());
    EXPECT_EQ(ds.recordCount(), 0);
    // The same object is used again, which shows that the failed open left nothing behind that
    // blocks a new statement.
    ds.setSql("select NEV from TETEL order by AZON");
    ds.open();
    EXPECT_EQ(ds.field("NEV").toString(), "alma");
}

TEST_F(DatasetTest, LocateMatchesWholeValueIgnoringCaseAndMovesOnlyOnSuccess) {
    Dataset ds(db(), "Tetel", "select * from TETEL order by AZON");
    ds.open();
    // Starting away from the top lets the next checks tell a failed search that stayed put from
    // one that went back to row 1.
    ds.setRecNo(3);
    EXPECT_FALSE(ds.locate("NEV", "Kört"));  // a prefix is not a match
    EXPECT_EQ(ds.recNo(), 3);
    EXPECT_TRUE(ds.locate("nev", "KÖRTE"));
    EXPECT_EQ(ds.recNo(), 2);
    EXPECT_TRUE(ds.locate("AZON", 5));
    EXPECT_EQ(ds.field("NEV").toString(), "retek");
    // Both values must match in one row: group 2 holds rows 4 and 5, and the name decides for row
    // 4.
    EXPECT_TRUE(ds.locate(QStringList{"CSOPAZON", "NEV"}, {2, "répa"}));
    EXPECT_EQ(ds.recNo(), 4);
    EXPECT_TRUE(ds.locatePrefix("NEV", "RE"));
    EXPECT_EQ(ds.field("NEV").toString(), "retek");  // "répa" starts with "ré", not "re"
    EXPECT_FALSE(ds.locatePrefix("NEV", "x"));
    EXPECT_EQ(ds.field("NEV").toString(), "retek");
    // An unknown column is reported as a programming error, unlike a value that is merely not
    // found, which returns false.
    EXPECT_THROW(ds.locate("NINCS", 1), db::ProgrammerError);
}

TEST_F(DatasetTest, InsertTakesTheGeneratorKeyAtOnceAndCancelStillConsumesIt) {
    Dataset ds(db(), "Tetel", "select * from TETEL order by AZON");
    ds.open();
    ds.append();
    const int first = ds.field("AZON").toInt();
    EXPECT_GT(first, 0);
    // The row counts as empty although its key is already filled in: a generated key is not
    // something the user entered.
    EXPECT_TRUE(ds.isFreshEmptyRow());
    ds.cancel();
    // The new row is gone and the five stored rows have all been read by now; right after opening
    // the count would be lower.
    EXPECT_EQ(ds.recordCount(), 5);
    ds.insert();
    // Cancelling does not give the number back: if the cancelled row had key 101, this one gets
    // 102. Gaps in the keys are therefore normal.
    EXPECT_EQ(ds.field("AZON").toInt(), first + 1);
    ds.setField("NEV", "új tétel");
    ds.setField("CSOPAZON", 1);
    EXPECT_FALSE(ds.isFreshEmptyRow());
    ds.post();
    db().commitRetaining();
    EXPECT_EQ(
        countOther(QStringLiteral("select count(*) from TETEL where AZON = %1 and NEV = 'új tétel'").arg(first + 1)),
        1);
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
    // After the delete the row that followed, key 4, becomes the current one.
    EXPECT_EQ(ds.field("AZON").toInt(), 4);
    db().commitRetaining();
    EXPECT_EQ(countOther("select count(*) from TETEL where AZON = 20 and NEV = 'Körte2'"), 1);
    // Five rows less the deleted one; changing key 2 to 20 must move the row, not add a second.
    EXPECT_EQ(countOther("select count(*) from TETEL"), 4);
}

TEST_F(DatasetTest, OptionsLimitWhatIsWritten) {
    db::DatasetOptions updatesOnly;
    updatesOnly.updateColumns = {"DB"};
    updatesOnly.noInsert = true;
    updatesOnly.noDelete = true;
    Dataset ds(db(), "Tetel", "select * from TETEL order by AZON", updatesOnly);
    ds.open();
    // No edit is open, so this is the general statement: it sets the permitted columns and finds
    // the row by the key's old value. During an edit the text narrows to the changed columns.
    EXPECT_EQ(ds.updateSql(), "update TETEL set DB = :DB where AZON = :OLD_AZON");
    EXPECT_FALSE(ds.canModify("NEV"));
    EXPECT_TRUE(ds.canModify("DB"));
    EXPECT_THROW(ds.append(), db::DbError);
    EXPECT_EQ(ds.recNo(), 1);  // a refused new row leaves the current row where it was
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    // The refusals come from noInsert and noDelete; edits of DB stay possible on the same dataset.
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
    // The where clause follows the keyField option, not the table's primary key. The statement is
    // only compared here, not run.
    EXPECT_EQ(byGroup.deleteSql(), "delete from TETEL where CSOPAZON = :OLD_CSOPAZON");
}

// Another desk's committed change to the row, made while this desk edits it.
void changeOnOtherDesk(db::Connection& other, const QString& sql) {
    Query q(other);
    q.setSql(sql);
    q.execSql();
    other.commitRetaining();
}

TEST_F(DatasetTest, AnEditWritesOnlyTheColumnsItChangedAndKeepsAnotherDesksChange) {
    auto other = connectAgain();
    Dataset ds(db(), "Tetel", "select * from TETEL order by AZON");
    ds.open();
    ds.edit();
    ds.setField("NEV", "ALMA");  // letter case alone is a change
    ds.setField("DB", 0);        // set to what it was: no change
    // The other desk changes DB, which this edit set to its old value, and CSOPAZON, which it
    // never touched. Writing back the whole row would undo both; only NEV may go out.
    changeOnOtherDesk(*other, "update TETEL set DB = 2000, CSOPAZON = 2 where AZON = 1");
    ds.post();
    db().commitRetaining();
    EXPECT_EQ(committedValue("select NEV || '/' || DB || '/' || CSOPAZON from TETEL where AZON = 1").toString(),
              "ALMA/2000/2");
    EXPECT_EQ(ds.field("DB").toInt(), 2000);  // the row shows what is stored after the post

    // Nothing changed: nothing written, the other desk's value stays.
    changeOnOtherDesk(*other, "update TETEL set NEV = 'körte' where AZON = 2");
    ds.locate("AZON", 2);
    ds.edit();
    // The dataset still holds the older "Körte". Were this unchanged value written, it would
    // replace the other desk's "körte", and the last check would fail.
    ds.setField("NEV", ds.field("NEV"));
    ds.post();
    db().commitRetaining();
    EXPECT_EQ(committedValue("select NEV from TETEL where AZON = 2").toString(), "körte");
}

TEST_F(DatasetTest, APostThatMeetsAnotherDesksChangeOfItsColumnRefusesAndReloads) {
    auto other = connectAgain();
    Dataset ds(db(), "Tetel", "select * from TETEL order by AZON");
    ds.open();
    ds.locate("AZON", 3);
    ds.edit();
    ds.setField("DB", 25);
    ds.setField("NEV", "szilva2");
    // The edit began with DB 20 and the other desk stores 27. The post asks for a row whose DB is
    // still 20, finds none and must fail, even though the key still exists.
    changeOnOtherDesk(*other, "update TETEL set DB = 27 where AZON = 3");
    try {
        ds.post();
        // Without this line a post that wrongly succeeds would skip the catch block and go
        // unnoticed.
        FAIL() << "the other desk's value must not be overwritten";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), db::kRowChangedMessage);
    }
    EXPECT_EQ(ds.state(), Dataset::State::Browse);
    EXPECT_EQ(ds.field("DB").toInt(), 27);  // reloaded
    // The whole edit is dropped, including the new name, which nobody else had touched. A refused
    // post stores none of its columns.
    EXPECT_EQ(ds.field("NEV").toString(), "szilva");
    db().commitRetaining();
    EXPECT_EQ(committedValue("select NEV || '/' || DB from TETEL where AZON = 3").toString(), "szilva/27");
    // Done again on the fresh row, it is stored.
    ds.edit();
    // The reload made 27 the old value, so the same change now passes the comparison that refused
    // it before.
    ds.setField("DB", 25);
    ds.post();
    db().commitRetaining();
    EXPECT_EQ(committedValue("select DB from TETEL where AZON = 3").toInt(), 25);
}

TEST_F(DatasetTest, OwnedColumnsAreNeverWrittenAndGuardColumnsStopAPost) {
    auto other = connectAgain();
    db::DatasetOptions options;
    options.ownedColumns = {"DB"};
    // A guard column takes part in the comparison of old values even when the edit leaves it
    // alone; an owned column takes part in neither the writing nor the comparison.
    options.guardColumns = {"CSOPAZON"};
    Dataset ds(db(), "Tetel", "select * from TETEL order by AZON", options);
    ds.open();
    EXPECT_FALSE(ds.canModify("DB"));
    EXPECT_TRUE(ds.canModify("NEV"));
    EXPECT_FALSE(ds.insertSql().contains("DB"));
    // The general statement leaves out the owned DB but may set the key; the guard conditions
    // appear once an edit has changes.
    EXPECT_EQ(ds.updateSql(), "update TETEL set AZON = :AZON, CSOPAZON = :CSOPAZON, NEV = :NEV where AZON = :OLD_AZON");

    ds.edit();
    ds.setField("DB", 999);  // a stale balance shown in the editor
    ds.setField("NEV", "alma2");
    // The condition covers the key, the guard column and the changed NEV. "is not distinct from"
    // treats two nulls as equal, where a plain "=" would never match a row whose old value was
    // null. DB is absent, so a change to it cannot stop the post.
    EXPECT_EQ(ds.updateSql(),
              "update TETEL set NEV = :NEV where AZON = :OLD_AZON and CSOPAZON is not distinct from :OLD_CSOPAZON "
              "and NEV is not distinct from :OLD_NEV");
    changeOnOtherDesk(*other, "update TETEL set DB = DB - 2000 where AZON = 1");
    ds.post();
    db().commitRetaining();
    // Both changes survive: DB started at 0 and the other desk took off 2000, while the 999 set in
    // the editor was left out.
    EXPECT_EQ(committedValue("select NEV || '/' || DB from TETEL where AZON = 1").toString(), "alma2/-2000");

    // The state the edit depended on moved: refused, reloaded.
    ds.edit();
    ds.setField("NEV", "alma3");
    // The other desk leaves NEV alone and moves CSOPAZON from 1 to 2; the guard column by itself
    // is enough to refuse the post.
    changeOnOtherDesk(*other, "update TETEL set CSOPAZON = 2 where AZON = 1");
    EXPECT_THROW(ds.post(), db::DbError);
    EXPECT_EQ(ds.field("CSOPAZON").toInt(), 2);
    db().commitRetaining();
    EXPECT_EQ(committedValue("select NEV from TETEL where AZON = 1").toString(), "alma2");
}

TEST_F(DatasetTest, JoinWritesItsFirstTableOnly) {
    Dataset ds(db(), "Tetel", "select * from TETEL T, CSOP C where T.CSOPAZON = C.AZON order by T.AZON");
    ds.open();
    // Both tables have an AZON; the second one gets a number so that field names stay unique and
    // AZON keeps meaning the first table's key.
    EXPECT_EQ(ds.fieldNames(), (QStringList{"AZON", "CSOPAZON", "NEV", "DB", "AZON1", "MEGNEV"}));
    EXPECT_EQ(ds.insertSql(), "insert into TETEL (AZON, CSOPAZON, NEV, DB) values (:AZON, :CSOPAZON, :NEV, :DB)");
    // The row is read back from TETEL alone, so the fields of the joined table are not part of it.
    EXPECT_EQ(ds.refreshSql(), "select AZON, CSOPAZON, NEV, DB from TETEL where AZON = :AZON");
    EXPECT_FALSE(ds.canModify("MEGNEV"));
    ds.edit();
    ds.setField("DB", 99);
    ds.post();
    // After the post MEGNEV must still hold its joined value, since the refresh statement does not
    // bring it.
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
    // One step of the top master runs down the whole chain: group 2 gives "répa" with key 4, and
    // key 4 gives "levél".
    csop.next();
    EXPECT_EQ(tetel.field("NEV").toString(), "répa");
    EXPECT_EQ(reszByTetel.field("NEV").toString(), "levél");
    // The current row is now key 5, which has no parts, so the last detail becomes empty but stays
    // usable.
    tetel.next();
    EXPECT_TRUE(reszByTetel.isEmpty());
    csop.close();
    EXPECT_TRUE(tetel.isOpen());
    // A comparison with a null parameter is true for no row, which is why the detail can stay open
    // and show nothing.
    EXPECT_TRUE(tetel.isEmpty());  // no master row: parameters are null
}

TEST_F(DatasetTest, ParametersTheMasterLacksKeepTheirValueWhenItMoves) {
    Dataset csop(db(), "Csop", "select * from CSOP order by AZON");
    Dataset tetel(db(), "Tetel", "select * from TETEL where CSOPAZON = :azon and DB >= :MINDB order by AZON");
    tetel.setMaster(&csop);
    // CSOP has no field of this name, so the value set here is the only source for it. With group
    // 1 and 20 as the minimum, "szilva" is the single match; in group 2 "répa" has 30.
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
    // The key in CSOPAZON is looked up in AZON of csop, and MEGNEV of the row found there is
    // shown. The lookup dataset may be opened later than this one.
    tetel.addLookupField("CSOPSZ", "CSOPAZON", &csop, "AZON", "MEGNEV");
    tetel.open();
    EXPECT_TRUE(tetel.field("CSOPSZ").isNull());  // the lookup is not open yet
    csop.open();
    EXPECT_FALSE(csop.canFetchMore());  // a lookup is read whole as it opens ...
    const int csopRows = csop.recordCount();
    // Reading through a const reference selects the const access, the one that must manage without
    // fetching.
    const Dataset& shown = tetel;
    EXPECT_EQ(shown.field("CSOPSZ").toString(), "Gyümölcs");
    EXPECT_EQ(csop.recordCount(), csopRows);  // ... so showing a name reads nothing
    tetel.last();
    EXPECT_EQ(tetel.field("CSOPSZ").toString(), "Zöldség");
    // A lookup field belongs to no column of the table, so it must stay out of the statements that
    // write.
    EXPECT_EQ(tetel.insertSql().contains("CSOPSZ"), false);

    // A change in the lookup shows at once.
    ASSERT_TRUE(csop.locate("AZON", 2));
    csop.edit();
    csop.setField("MEGNEV", "Főzelék");
    csop.post();
    EXPECT_EQ(tetel.field("CSOPSZ").toString(), "Főzelék");

    // Codes find their row in any letter case, numbers in any width.
    Dataset byName(db(), "Tetel2",
                   "select AZON, upper(NEV) as KOD, cast(AZON as numeric(18,4)) as SZAM from TETEL order by AZON");
    // The code "ALMA" has to find the name "alma", and in the next call 1.0000 has to find the
    // integer key 1.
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
        // Key 0 sorts before the seeded rows, so the row kept by key, 4, moves from record number
        // 4 to 5. A position kept by number would land on key 3.
        q.setSql("insert into TETEL values (0, 1, 'elöl', 0)");
        q.execSql();
        other->commit();
    }
    EXPECT_EQ(ds.recordCount() <= 5, true);
    // The row committed by the other connection is picked up by this second reading; until then
    // the list shows what it had read.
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
    // A prepared statement belongs to the attachment it was made on, so the same Dataset object
    // must prepare its own again when it opens here.
    db().attach(testsupport::paramsFor(databasePath()));
    ds.open();
    EXPECT_EQ(ds.field("NEV").toString(), "alma");
}

TEST_F(DatasetTest, OpenDatasetsGoOnAfterAHardCommit) {
    Dataset ds(db(), "Tetel", "select * from TETEL order by AZON");
    ds.open();
    // A hard commit ends the cursor while part of the list is still unread. The loop must
    // nevertheless reach all five rows.
    db().commit();
    db().startTransaction();
    int seen = 0;
    for (ds.first(); !ds.eof(); ds.next()) ++seen;
    EXPECT_EQ(seen, 5);
}

TEST_F(DatasetTest, SignalsTellGridsWhatChanged) {
    Dataset ds(db(), "Tetel", "select * from TETEL order by AZON");
    // The spies are connected before open, so that they also record its signals.
    QSignalSpy reset(&ds, &Dataset::rowsReset);
    QSignalSpy moved(&ds, &Dataset::currentChanged);
    QSignalSpy inserted(&ds, &Dataset::rowInserted);
    ds.open();
    ds.next();
    ds.append();
    // Moving and appending must not count as a reset: a grid would lose its scroll position. The
    // new row is announced by rowInserted instead.
    EXPECT_EQ(reset.count(), 1);
    EXPECT_GE(moved.count(), 2);
    EXPECT_EQ(inserted.count(), 1);
}

// A list ordered by an indexed name: type-ahead, prefix search and locating a key read
// a few rows from the index, never the list from its top.
class SeekingListTest : public DatasetTest {
protected:
    void SetUp() override {
        DatasetTest::SetUp();
        ddl("create table NEVSOR (AZON integer not null primary key, NEV varchar(40), AKTIV char(1))");
        ddl("create index IX_NEVSOR_NEV on NEVSOR (NEV)");
        // An index is read in one direction, so reading upwards from a name, with nev desc, needs
        // this second one; the ascending index would leave those rows to be sorted.
        ddl("create descending index IX_NEVSOR_NEV_D on NEVSOR (NEV)");
        // 2,000 rows "Név 0000" … with a few capitalisations and an inactive one between them.
        for (int i = 0; i < 2000; ++i)
            exec(QStringLiteral("insert into NEVSOR values (%1, 'Név %2', 'T')")
                     .arg(i + 1)
                     .arg(i, 4, 10, QLatin1Char('0')));
        // These keys lie outside 1 to 2000. In the loop above the key is one more than the number
        // in the name: key 1800 is "Név 1799".
        exec("insert into NEVSOR values (3001, 'kovács anna', 'T')");
        exec("insert into NEVSOR values (3002, 'Kovács Béla', 'T')");
        exec("insert into NEVSOR values (3003, 'Kovács Attila', 'F')");
        exec("insert into NEVSOR values (3004, 'KOVÁCS CILI', 'T')");
        exec("insert into NEVSOR values (3005, 'Zoltán', 'T')");
        db().commitRetaining();
    }
    db::DatasetOptions seeking() {
        db::DatasetOptions o;
        // The three parts are the dataset's field, the column the list is ordered by and the key
        // column, the last two written as the select names them.
        o.seek = db::SeekColumns::parse("NEV:N.nev:N.azon");
        return o;
    }
    // C.AZON = 1 picks a single CSOP row, so the join repeats no name. The list has 2,004 rows:
    // the 2,000 numbered ones and the four active others.
    static constexpr const char* kList =
        "select N.AZON, N.NEV, C.MEGNEV from NEVSOR N, CSOP C "
        "where N.aktiv='T' and C.AZON = 1 order by N.nev";
};

TEST_F(SeekingListTest, TypeAheadOpensTheListAtTheFirstNameOfAnyCapitalisation) {
    Dataset ds(db(), "Nevsor", kList, seeking());
    ds.open();
    const qint64 before = db().rowsFetched();
    ASSERT_TRUE(ds.locatePrefix("NEV", "ko"));
    // The binary order puts capitals first: "KOVÁCS CILI" < "Kovács Béla" < "kovács anna".
    EXPECT_EQ(ds.field("NEV").toString(), "KOVÁCS CILI");
    EXPECT_TRUE(ds.isPositioned());
    // The bound is far below the 2,004 rows of the list, so a scan from the top to find the name
    // would fail here.
    EXPECT_LT(db().rowsFetched() - before, 20);
    ds.next();
    EXPECT_EQ(ds.field("NEV").toString(), "Kovács Béla");  // the inactive row is not in the list
    EXPECT_TRUE(ds.locatePrefix("NEV", "név 19"));
    EXPECT_EQ(ds.field("NEV").toString(), "Név 1900");
    // No match leaves the list where it was.
    EXPECT_FALSE(ds.locatePrefix("NEV", "xy"));
    EXPECT_EQ(ds.field("NEV").toString(), "Név 1900");
    // Nothing typed: the list from its top again.
    EXPECT_TRUE(ds.locatePrefix("NEV", ""));
    EXPECT_FALSE(ds.isPositioned());
    EXPECT_EQ(ds.field("NEV").toString(), "KOVÁCS CILI");
    EXPECT_LT(db().rowsFetched() - before, 40);
}

TEST_F(SeekingListTest, LocatingAKeyReadsFromItsNameAndFindsOnlyRowsOfTheList) {
    Dataset ds(db(), "Nevsor", kList, seeking());
    ds.open();
    const qint64 before = db().rowsFetched();
    // About 1,800 rows come before this one. The small bound below holds only if the list is
    // entered at the name that belongs to the key.
    ASSERT_TRUE(ds.locate("AZON", 1800));
    EXPECT_EQ(ds.field("NEV").toString(), "Név 1799");
    EXPECT_LT(db().rowsFetched() - before, 10);
    // The key exists in the table, so the list's own condition on aktiv must be part of the
    // search.
    EXPECT_FALSE(ds.locate("AZON", 3003));  // inactive: not in the list
    EXPECT_FALSE(ds.locate("AZON", 99999));
    EXPECT_EQ(ds.field("NEV").toString(), "Név 1799");
    // A row before the position is found again too.
    ASSERT_TRUE(ds.locate("AZON", 3004));
    EXPECT_EQ(ds.field("NEV").toString(), "KOVÁCS CILI");
    EXPECT_LT(db().rowsFetched() - before, 20);
    // Reopening keeps the row.
    ds.locate("AZON", 1500);
    ds.reopenKeepPosition();
    EXPECT_EQ(ds.field("AZON").toInt(), 1500);
    // The count runs on from the start of the test, so one limit covers all searches and the
    // reopening together.
    EXPECT_LT(db().rowsFetched() - before, 40);
}

TEST_F(SeekingListTest, PrefixRowsAreTheListsFirstRowsOfTheBeginningInItsOrder) {
    Dataset ds(db(), "Nevsor", kList, seeking());
    const qint64 before = db().rowsFetched();
    // The dataset has not been opened: the rows come from a statement of their own. Each pair
    // holds the key first and the name second.
    const auto rows = ds.prefixRows("kovács", 50);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].second, "KOVÁCS CILI");
    EXPECT_EQ(rows[1].second, "Kovács Béla");
    EXPECT_EQ(rows[2].first.toInt(), 3001);
    const auto limited = ds.prefixRows("Név", 7);
    // The limit cuts the 2,000 matches to seven, "Név 0000" to "Név 0006".
    ASSERT_EQ(limited.size(), 7u);
    EXPECT_EQ(limited[6].second, "Név 0006");
    EXPECT_LT(db().rowsFetched() - before, 60);
}

TEST_F(SeekingListTest, ScrollingUpFromATypedNameReadsTheRowsAboveItBlockByBlock) {
    Dataset ds(db(), "Nevsor", kList, seeking());
    ds.open();
    ASSERT_TRUE(ds.locatePrefix("NEV", "név 19"));
    ASSERT_TRUE(ds.canFetchBefore());
    QSignalSpy before(&ds, &Dataset::rowsAboutToBePrepended);
    const qint64 fetched = db().rowsFetched();
    ASSERT_EQ(ds.fetchBefore(64), 64);
    // 64 rows were asked for; the margin allows a few extra reads, but not a walk from the top of
    // the list.
    EXPECT_LT(db().rowsFetched() - fetched, 70);
    ASSERT_EQ(before.count(), 1);
    // The signal carries the number of rows about to arrive, which lets a view shift its indexes
    // by that amount.
    EXPECT_EQ(before.at(0).at(0).toInt(), 64);
    // The current row is the same row, further down; the rows above come in the list's order.
    EXPECT_EQ(ds.currentIndex(), 64);
    EXPECT_EQ(ds.field("NEV").toString(), "Név 1900");
    const int nev = ds.fieldIndex("NEV");
    EXPECT_EQ(ds.value(63, nev).toString(), "Név 1899");
    // 1900 less 64 is 1836, the top of the block; index 63 lies directly above the row that was
    // current.
    EXPECT_EQ(ds.value(0, nev).toString(), "Név 1836");
    ds.prior();
    EXPECT_EQ(ds.field("NEV").toString(), "Név 1899");
    // Up to the top: the capitals first, the inactive row left out, then nothing more.
    while (ds.fetchBefore(500) > 0) {}
    EXPECT_FALSE(ds.canFetchBefore());
    EXPECT_EQ(ds.value(0, nev).toString(), "KOVÁCS CILI");
    EXPECT_EQ(ds.value(1, nev).toString(), "Kovács Béla");
    EXPECT_EQ(ds.value(2, nev).toString(), "Név 0000");
    EXPECT_EQ(ds.field("NEV").toString(), "Név 1899");
    // Above "Név 1899" stand two names in capitals and the 1,899 names from 0000 to 1898, which
    // makes 1901 counted from 0.
    EXPECT_EQ(ds.currentIndex(), 1901);
    // Reopened from the top, the list reads nothing above it.
    ds.open();
    EXPECT_FALSE(ds.canFetchBefore());
    EXPECT_EQ(ds.fetchBefore(10), 0);
}

// A name with capitals inside a word is reached whatever case is typed: none of the usual
// capitalisations finds it, the index on the upper-cased name does, reading a few rows.
TEST_F(SeekingListTest, TypeAheadReachesCapitalsInsideAWordTypedInAnyCase) {
    // Made in this test alone, so the other seeking tests run without an index on the upper-cased
    // name.
    ddl("create index IX_NEVSOR_NEV_U on NEVSOR computed by (upper(NEV))");
    exec("insert into NEVSOR values (3006, 'McDonald Ágnes', 'T')");
    exec("insert into NEVSOR values (3007, 'mcDonald Zoé', 'T')");
    exec("insert into NEVSOR values (3008, 'DeVito Áron', 'F')");
    db().commitRetaining();
    struct Typed {
        const char* text;
        const char* first;  // the list's first row of that beginning; empty: none
    };
    const Typed cases[] = {
        {"mcd", "McDonald Ágnes"},      {"MCD", "McDonald Ágnes"},      {"mCdOnAlD á", "McDonald Ágnes"},
        {"mcdonald z", "mcDonald Zoé"}, {"McDonald", "McDonald Ágnes"}, {"devi", ""},  // inactive: not in the list
    };
    for (const Typed& t : cases) {
        SCOPED_TRACE(t.text);
        // A fresh dataset for each case keeps a position reached by the previous one from helping
        // the next.
        Dataset ds(db(), "Nevsor", kList, seeking());
        ds.open();
        const qint64 before = db().rowsFetched();
        const bool found = ds.locatePrefix("NEV", QString::fromUtf8(t.text));
        EXPECT_EQ(found, *t.first != '\0');
        if (found) {
            EXPECT_EQ(ds.field("NEV").toString(), QString::fromUtf8(t.first));
        }
        // The limit applies to a search without a match as well, so giving up must not cost a scan
        // either.
        EXPECT_LT(db().rowsFetched() - before, 20);
    }
    Dataset ds(db(), "Nevsor", kList, seeking());
    const auto rows = ds.prefixRows("mcdo", 10);
    ASSERT_EQ(rows.size(), 2u);
    // Capital M sorts before small m, so key 3006 comes ahead of 3007.
    EXPECT_EQ(rows[0].first.toInt(), 3006);
    EXPECT_EQ(rows[1].second, "mcDonald Zoé");
}

// Rows without a name come first in the list's order: scrolled up from a typed name, the list
// reaches them too, at its top, and holds every row of the list read whole.
TEST_F(SeekingListTest, ScrollingUpFromATypedNameReachesTheRowsWithoutAName) {
    // A comparison such as nev < :SEEK_BEFORE is never true for null, so scrolling up needs
    // something more than that condition to bring this row.
    exec("insert into NEVSOR values (3010, null, 'T')");
    exec("insert into NEVSOR values (3011, null, 'F')");
    db().commitRetaining();
    // Without seek options this dataset reads plainly from top to bottom and serves as the
    // reference.
    Dataset whole(db(), "Egesz", kList);
    whole.open();
    whole.fetchAll();
    Dataset ds(db(), "Nevsor", kList, seeking());
    ds.open();
    ASSERT_TRUE(ds.locatePrefix("NEV", "név 19"));
    while (ds.fetchBefore(64) > 0) {}
    ds.fetchAll();
    // Equal counts are required before the loop, which uses one index for both lists. Comparing
    // the keys row by row then shows up doubled, lost or misplaced rows.
    ASSERT_EQ(ds.recordCount(), whole.recordCount());
    const int azon = ds.fieldIndex("AZON");
    for (int r = 0; r < ds.recordCount(); ++r) EXPECT_EQ(ds.value(r, azon), whole.value(r, azon)) << r;
    EXPECT_EQ(ds.value(0, azon).toInt(), 3010);
    EXPECT_EQ(ds.field("NEV").toString(), "Név 1900");
}

// Type-ahead on another column of a list opened at a name finds the list's first match, above the
// position too; no match leaves the row it stood on.
TEST_F(SeekingListTest, TypeAheadOnAnotherColumnFindsTheFirstMatchAboveThePosition) {
    Dataset ds(db(), "Nevsor", kList, seeking());
    ds.open();
    ASSERT_TRUE(ds.locatePrefix("NEV", "név 19"));
    // Numbers are matched by their leading digits. Keys 3001, 3002, 3004, 3005 and 300 itself fit;
    // in name order 3004 is the first of them, and it lies above the current position.
    ASSERT_TRUE(ds.locatePrefix("AZON", "300"));
    EXPECT_EQ(ds.field("AZON").toInt(), 3004) << "KOVÁCS CILI, the list's first";
    ASSERT_TRUE(ds.locatePrefix("NEV", "név 19"));
    EXPECT_FALSE(ds.locatePrefix("AZON", "9999"));
    EXPECT_EQ(ds.field("NEV").toString(), "Név 1900");
}

TEST_F(SeekingListTest, AListWithoutSeekColumnsScansAsBefore) {
    Dataset ds(db(), "Nevsor", kList);
    ds.open();
    ASSERT_TRUE(ds.locatePrefix("NEV", "név 0003"));
    EXPECT_EQ(ds.field("AZON").toInt(), 4);
    EXPECT_FALSE(ds.isPositioned());
    // With no seek columns there is nothing to build a prefix statement from, so the result is
    // empty, even though matching names exist.
    EXPECT_TRUE(ds.prefixRows("Név", 5).empty());
}

// One statement and the parts expected from it. The where text comes without its keyword, while
// rest and order keep theirs. The last four fields are not compared when ok is false.
struct SplitCase {
    const char* name;
    const char* sql;
    bool ok;
    const char* list;
    const char* where;
    const char* rest;
    const char* order;
};

class SplitSelectTest : public ::testing::TestWithParam<SplitCase> {};

TEST_P(SplitSelectTest, FindsTheClausesAtTheTopLevel) {
    const auto s = db::SplitSelect(QString::fromUtf8(GetParam().sql));
    EXPECT_EQ(s.ok, GetParam().ok);
    if (!s.ok) return;
    EXPECT_EQ(s.list, QString::fromUtf8(GetParam().list));
    EXPECT_EQ(s.where, QString::fromUtf8(GetParam().where));
    EXPECT_EQ(s.rest, QString::fromUtf8(GetParam().rest));
    EXPECT_EQ(s.order, QString::fromUtf8(GetParam().order));
}

// The cases cover words that could mislead a plain text search: "order by" inside a quoted string,
// a nested select in brackets, a double space in "order  by", and column names such as FROMDATE
// and WHEREABOUTS. A union has no single set of clauses and is refused.
INSTANTIATE_TEST_SUITE_P(
    Statements, SplitSelectTest,
    ::testing::Values(
        SplitCase{"Plain", "select * from TAGOK order by nev", true, "*", "", "", "order by nev"},
        SplitCase{"WhereInBracketsStays",
                  "select a.x from A a where a.y in (select y from B where z = 'order by') and a.k = :K order by a.x",
                  true, "a.x", "a.y in (select y from B where z = 'order by') and a.k = :K", "", "order by a.x"},
        SplitCase{"GroupByBeforeOrder",
                  "select T.AZON, sum(H.X) from TAGOK T, HTORZS H where H.T = T.AZON group by T.AZON order  by T.NEV",
                  true, "T.AZON, sum(H.X)", "H.T = T.AZON", "group by T.AZON", "order  by T.NEV"},
        SplitCase{"NoWhere", "select * from KAJA", true, "*", "", "", ""},
        SplitCase{"ColumnNamedLikeAWord", "select FROMDATE, ORDERS from X where WHEREABOUTS = 1", true,
                  "FROMDATE, ORDERS", "WHEREABOUTS = 1", "", ""},
        SplitCase{"Union", "select a from X union all select a from Y", false, "", "", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SeekStatementTest, KeepsTheListsConditionsInBrackets) {
    const auto s = db::SplitSelect("select * from TAGOK T where T.a = 1 or T.b = 2 order by T.nev");
    const auto c = db::SeekColumns::parse("NEV:T.nev:T.azon");
    // Since "and" binds tighter than "or", the added condition would without the brackets apply to
    // T.b = 2 alone, and rows with T.a = 1 would appear from before the starting name.
    EXPECT_EQ(db::SeekFromStatement(s, c),
              "select * from TAGOK T where (T.a = 1 or T.b = 2) and T.nev >= :SEEK_FROM order by T.nev");
    EXPECT_EQ(db::SeekPrefixStatement(s, c, 50),
              "select first 50 T.azon, T.nev from TAGOK T where (T.a = 1 or T.b = 2) and T.nev starting with "
              ":SEEK_TEXT order by T.nev");
    // The statement turns a key into its name and keeps the list's conditions, so a key outside
    // the list yields no row.
    EXPECT_EQ(db::SeekKeyStatement(s, c),
              "select first 1 T.nev from TAGOK T where (T.a = 1 or T.b = 2) and T.azon = :SEEK_KEY");
}

TEST(SeekStatementTest, TheRowsAboveComeInTheListsOrderTurnedRound) {
    const auto c = db::SeekColumns::parse("NEV:BT.Tagoknev:BT.Azon");
    EXPECT_EQ(db::SeekBeforeStatement(
                  db::SplitSelect("select * from BTORZS BT where BT.x = 1 order by BT.Tagoknev,BT.Ean"), c),
              "select * from BTORZS BT where (BT.x = 1) and BT.Tagoknev < :SEEK_BEFORE order by BT.Tagoknev desc, "
              "BT.Ean desc");
    // Every direction is reversed: asc becomes desc, and DESC becomes the default ascending order.
    // With no conditions of its own, the select gets a where without brackets.
    EXPECT_EQ(
        db::SeekBeforeStatement(db::SplitSelect("select * from BTORZS BT order by BT.Tagoknev asc, BT.Ean DESC"), c),
        "select * from BTORZS BT where BT.Tagoknev < :SEEK_BEFORE order by BT.Tagoknev desc, BT.Ean");
    // A list without an order is given the seek column, descending, so that the rows nearest the
    // position come first.
    EXPECT_EQ(db::SeekBeforeStatement(db::SplitSelect("select * from BTORZS BT"), c),
              "select * from BTORZS BT where BT.Tagoknev < :SEEK_BEFORE order by BT.Tagoknev desc");
}

// A list ordered to its key opens at a row's place: the rows from it on and the rows before it,
// NULL coming first; the list's plan goes only with the reads in its own order.
TEST(SeekStatementTest, APlaceIsComparedColumnByColumnWithNullsFirst) {
    const auto s = db::SplitSelect("select * from R where R.u = :U plan (R order IX_R) order by R.u, R.n, R.d, R.k");
    const auto c = db::SeekColumns::parse("N:R.n:R.k");
    const QStringList cols = db::PlaceColumns(s, c);
    ASSERT_EQ(cols, (QStringList{"R.u", "R.n", "R.d", "R.k"}));
    EXPECT_EQ(s.plan, "plan (R order IX_R)");
    // Reads the values of the order columns for one key; they are the place that the following
    // statements compare with.
    EXPECT_EQ(db::SeekPlaceStatement(s, c, cols),
              "select first 1 R.u, R.n, R.d, R.k from R where (R.u = :U) and R.k = :SEEK_KEY");
    // The flags say which values of the place are null, in the order of cols; in the second vector
    // R.d is.
    const std::vector<bool> dated{false, false, false, false}, undated{false, false, true, false};
    // R.u is fixed by the list's condition, so it needs no comparison and there is no :SEEK_P0.
    // Later columns count only while the earlier ones are equal. The bracket already implies R.n
    // >= :SEEK_P1; stated separately, it gives an index a plain range. The final >= includes the
    // row itself.
    EXPECT_EQ(db::SeekFromPlaceStatement(s, c, cols, dated),
              "select * from R where (R.u = :U) and R.n >= :SEEK_P1 and (R.n > :SEEK_P1 or (R.n = :SEEK_P1 and "
              "(R.d > :SEEK_P2 or (R.d = :SEEK_P2 and R.k >= :SEEK_P3)))) plan (R order IX_R) order by R.u, R.n, "
              "R.d, R.k");
    // Nulls come first, so a row with a date lies after an undated place whatever its key; among
    // undated rows the key decides. No parameter is compared with null.
    EXPECT_EQ(db::SeekFromPlaceStatement(s, c, cols, undated),
              "select * from R where (R.u = :U) and R.n >= :SEEK_P1 and (R.n > :SEEK_P1 or (R.n = :SEEK_P1 and "
              "(R.d is not null or (R.d is null and R.k >= :SEEK_P3)))) plan (R order IX_R) order by R.u, R.n, "
              "R.d, R.k");
    // The strict < on the key leaves out the place's own row, so the two readings do not overlap.
    // Nothing sorts before a null R.d, hence no branch for a smaller date. The plan is left out
    // because the order is reversed.
    EXPECT_EQ(db::SeekBeforePlaceStatement(s, c, cols, undated),
              "select * from R where (R.u = :U) and R.n <= :SEEK_P1 and ((R.n < :SEEK_P1 or R.n is null) or (R.n = "
              ":SEEK_P1 and R.d is null and (R.k < :SEEK_P3 or R.k is null))) order by R.u desc, R.n desc, R.d desc, "
              "R.k desc");
    // Not ordered to its key: no place.
    EXPECT_TRUE(db::PlaceColumns(db::SplitSelect("select * from R order by R.n, R.k desc"), c).isEmpty());
    // Without the key at the end, rows of the same name have no fixed order among themselves, so a
    // place could not be told exactly.
    EXPECT_TRUE(db::PlaceColumns(db::SplitSelect("select * from R order by R.n"), c).isEmpty());
    EXPECT_TRUE(db::PlaceColumns(db::SplitSelect("select * from R order by upper(R.n), R.k"), c).isEmpty());
}

}  // namespace
