// The procedures the start-up and the exit run: the product-ledger and receipt archives
// of the server workstation and the freeze of a day's timetables.
#include "database/Query.h"
#include "tests/support/ProcedureHarness.h"

#include <QDate>
#include <QDateTime>

using testsupport::ProcedureHarness;
using testsupport::ProcParam;
using testsupport::Row;

namespace {

// Runs three stored procedures on the test database and compares the tables they write. One suite
// pins the declared inputs, so a changed signature shows up before a caller fails. The timetable
// suite copies a weekday's rows from ORAREND and UORAREND into ORARENDZAR and UORARENDZAR under a
// date, and the archive suite moves older rows from KTORZS to KTOROL and from RENDJEGY to
// RENDJEGYT. Repeated runs matter as much as first ones: a second freeze or ledger run must not
// duplicate what the first one wrote.
struct ContractCase : NamedCase {
    QString procedure;
    QString inputs;  // in declaration order
};

class StartupProcedureContractTest : public ProcedureTest, public ::testing::WithParamInterface<ContractCase> {};

TEST_P(StartupProcedureContractTest, TakesWhatTheCallersSet) {
    // Stops here if the procedure is missing; for the two cases without inputs, an empty parameter
    // list could otherwise pass as a match.
    ASSERT_TRUE(harness().procedureExists(GetParam().procedure));
    QStringList declared;
    for (const ProcParam& p : harness().parameters(GetParam().procedure)) {
        EXPECT_FALSE(p.output) << p.name.toStdString();
        // Name, type and order are compared as one string, such as "NAPOKAZON integer, ERVDATUM
        // date, ALKAZON integer", so swapping two inputs fails too.
        declared << p.name + QLatin1Char(' ') + p.type;
    }
    EXPECT_EQ(declared.join(", "), GetParam().inputs);
}

INSTANTIATE_TEST_SUITE_P(Contract, StartupProcedureContractTest,
                         ::testing::Values(ContractCase{{"KtorolBeszurasMind"}, "PROC_KTOROL_BESZURAS_MIND", ""},
                                           ContractCase{{"RendjegytBeszurasMind"}, "PROC_RENDJEGYT_BESZURAS_MIND", ""},
                                           ContractCase{{"OrarendzarBeszuras"},
                                                        "PROC_ORARENDZAR_BESZURAS",
                                                        "NAPOKAZON integer, ERVDATUM date, ALKAZON integer"}),
                         CaseName());

// ---------------------------------------------------------------------------

class TimetableFreezeTest : public ProcedureTest {
protected:
    // The base set-up runs first because insert needs its database. Monday gets three room rows
    // and one pool row, the counts that the cases below rely on.
    void SetUp() override {
        ProcedureTest::SetUp();
        insert("TEREM", {{"AZON", 1}, {"MEGNEV", "Nagyterem"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}});
        insert("TEREM", {{"AZON", 2}, {"MEGNEV", "Kisterem"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}});
        insert("MEDENCE", {{"AZON", 1}, {"MEGNEV", "Nagymedence"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}});
        // Monday (2): two slots in room 1, one in room 2, one in the pool; Tuesday (3) one slot.
        room(1, 2, 1, 5, "08:00");
        room(1, 2, 2, 6, "10:00");
        room(2, 2, 1, 7, "09:00");
        room(1, 3, 1, 8, "08:00");
        // The pool timetable is a table of its own, keyed by MEDENCEAZON, so room() cannot write
        // this row.
        insert("UORAREND", {{"AZON", 1},
                            {"MEDENCEAZON", 1},
                            {"NAPOKAZON", 2},
                            {"SORSZAM", 1},
                            {"AKTIV", "T"},
                            {"OKTATOKAZON", 1},
                            {"EDZESTIPUSAZON", 1},
                            {"TOL", QTime(7, 0)},
                            {"IG", QTime(8, 0)}});
    }
    // Adds one active slot of an hour: "08:00" gives TOL 08:00 and IG 09:00. The weekday uses the
    // table's numbering, where Monday is 2.
    void room(int terem, int day, int slot, int oktato, const char* from) {
        insert("ORAREND", {{"TEREMAZON", terem},
                           {"NAPOKAZON", day},
                           {"SORSZAM", slot},
                           {"AKTIV", "T"},
                           {"OKTATOKAZON", oktato},
                           {"EDZESTIPUSAZON", 1},
                           {"TOL", QTime::fromString(from, "hh:mm")},
                           {"IG", QTime::fromString(from, "hh:mm").addSecs(3600)},
                           {"MEGJEGY", "heti"}});
    }
    // The weekday and the date go in separately, so a caller must pass a pair that belongs
    // together, as 3 March 2025 and 2 do. The last argument ends up in ALKAZON of the frozen rows.
    void freeze(const QDate& day, int weekday, int alk = 1) {
        call("PROC_ORARENDZAR_BESZURAS", {{"NAPOKAZON", weekday}, {"ERVDATUM", day}, {"ALKAZON", alk}});
    }
    const QDate monday{2025, 3, 3};
};

TEST_F(TimetableFreezeTest, CopiesTheWeekdaysRoomAndPoolRowsForTheDate) {
    freeze(monday, 2, 7);
    // The order by makes the comparison exact: room 1 with slots 1 and 2, then room 2 with slot 1.
    // ALKAZON is 7, the operator handed to freeze, not a value from the timetable.
    EXPECT_EQ(rows("select TEREMAZON, SORSZAM, OKTATOKAZON, TOL, NAPOKAZON, MEGJEGY, ALKAZON from ORARENDZAR "
                   "where ERVDATUM = :D order by TEREMAZON, SORSZAM",
                   {{"D", monday}}),
              (testsupport::Rows{{{"TEREMAZON", 1},
                                  {"SORSZAM", 1},
                                  {"OKTATOKAZON", 5},
                                  {"TOL", QTime(8, 0)},
                                  {"NAPOKAZON", 2},
                                  {"MEGJEGY", "heti"},
                                  {"ALKAZON", 7}},
                                 {{"TEREMAZON", 1},
                                  {"SORSZAM", 2},
                                  {"OKTATOKAZON", 6},
                                  {"TOL", QTime(10, 0)},
                                  {"NAPOKAZON", 2},
                                  {"MEGJEGY", "heti"},
                                  {"ALKAZON", 7}},
                                 {{"TEREMAZON", 2},
                                  {"SORSZAM", 1},
                                  {"OKTATOKAZON", 7},
                                  {"TOL", QTime(9, 0)},
                                  {"NAPOKAZON", 2},
                                  {"MEGJEGY", "heti"},
                                  {"ALKAZON", 7}}}));
    EXPECT_EQ(count("UORARENDZAR", "ERVDATUM = :D and MEDENCEAZON = 1 and SORSZAM = 1", {{"D", monday}}), 1);
    // Tuesday's slot exists in ORAREND but must not be copied by a freeze for weekday 2.
    EXPECT_EQ(count("ORARENDZAR", "NAPOKAZON = 3"), 0);
}

// Every exit of every front desk freezes today again: the day keeps one row per slot,
// and a slot changed for that day keeps its change.
TEST_F(TimetableFreezeTest, FreezingTheSameDayAgainAddsNothingAndKeepsChanges) {
    freeze(monday, 2);
    // Two different changes: slot 2 is edited in the frozen copy, slot 1 in the weekly timetable.
    // After two more freezes the copy must still say 9 for slot 2, and 5, not 11, for slot 1.
    exec("update ORARENDZAR set OKTATOKAZON = 9 where TEREMAZON = 1 and SORSZAM = 2");
    exec("update ORAREND set OKTATOKAZON = 11 where TEREMAZON = 1 and SORSZAM = 1 and NAPOKAZON = 2");
    freeze(monday, 2);
    freeze(monday, 2);
    // Three room rows and one pool row, the same as after a single freeze.
    EXPECT_EQ(count("ORARENDZAR"), 3);
    EXPECT_EQ(count("UORARENDZAR"), 1);
    EXPECT_EQ(value("select OKTATOKAZON from ORARENDZAR where TEREMAZON = 1 and SORSZAM = 2").toInt(), 9);
    EXPECT_EQ(value("select OKTATOKAZON from ORARENDZAR where TEREMAZON = 1 and SORSZAM = 1").toInt(), 5);
}

TEST_F(TimetableFreezeTest, SlotAddedLaterInTheDayIsFrozenToo) {
    freeze(monday, 2);
    room(2, 2, 2, 4, "12:00");
    freeze(monday, 2);
    // The row frozen first plus the new 12:00 slot: a repeated freeze fills gaps slot by slot and
    // does not skip a date that already has rows.
    EXPECT_EQ(count("ORARENDZAR", "TEREMAZON = 2 and ERVDATUM = :D", {{"D", monday}}), 2);
}

TEST_F(TimetableFreezeTest, TwoWorkstationsFreezingAtOnceLeaveOneRowPerSlot) {
    auto other = connectAgain();
    // A harness on a second connection has its own transaction, which is what makes the two
    // workstations independent of each other.
    ProcedureHarness second(*other);
    freeze(monday, 2);  // committed by this workstation
    second.call("PROC_ORARENDZAR_BESZURAS", {{"NAPOKAZON", 2}, {"ERVDATUM", monday}, {"ALKAZON", 1}});
    EXPECT_EQ(committedValue("select count(*) from ORARENDZAR").toInt(), 3);

    // The first has not committed yet: the second one's copy meets it and gives way.
    const QDate tuesday = monday.addDays(1);
    // Runs the procedure directly, without a commit, so Tuesday's row is still pending when the
    // second connection tries to write the same slot.
    db::Query first(db());
    first.setSql("execute procedure PROC_ORARENDZAR_BESZURAS(3, :D, 1)");
    first.setParam("D", tuesday);
    first.execSql();
    // The second connection cannot see the pending row, yet must neither fail nor leave a
    // duplicate. The count below is 1 because Tuesday has one slot.
    EXPECT_NO_THROW(second.call("PROC_ORARENDZAR_BESZURAS", {{"NAPOKAZON", 3}, {"ERVDATUM", tuesday}, {"ALKAZON", 1}}));
    db().commitRetaining();
    EXPECT_EQ(committedValue("select count(*) from ORARENDZAR where ERVDATUM = date '2025-03-04'").toInt(), 1);
}

// ---------------------------------------------------------------------------

class ServerArchiveProcedureTest : public ProcedureTest {};

TEST_F(ServerArchiveProcedureTest, ProductLedgerKeepsTodayAndArchivesEarlierDays) {
    // Noon keeps the day arithmetic away from midnight, so one day earlier falls clearly within
    // yesterday.
    const QDateTime now = todayAt(12);
    auto move = [&](int key, const QDateTime& when) {
        insert("KTORZS", {{"AZON", key},
                          {"KAJAAZON", 1},
                          {"MENNYISEG", -2},
                          {"KAJAAR", 450},
                          {"DATUM", when},
                          {"EGYSEGAZON", 1},
                          {"BEVJEGYAZON", 4},
                          {"HITELTAGAZON", 3}});
    };
    move(1, now.addDays(-1));
    // The boundary: a movement at 00:00 today still belongs to today and stays in the ledger.
    move(2, todayAt(0));
    // A very old row shows that the archiving covers earlier days in general, not just yesterday.
    move(3, now.addDays(-400));
    call("PROC_KTOROL_BESZURAS_MIND");
    // list() joins the keys with commas; the ordered subselect gives them the fixed order that the
    // string comparison needs.
    EXPECT_EQ(value("select list(AZON) from (select AZON from KTORZS order by AZON)").toString(), "2");
    EXPECT_EQ(value("select list(AZON) from (select AZON from KTOROL order by AZON)").toString(), "1,3");
    // The casts bring quantity and price to integers, so they compare equal to the plain numbers
    // of the expected row.
    EXPECT_EQ(row("select cast(MENNYISEG as integer) as M, cast(KAJAAR as integer) as AR, BEVJEGYAZON, HITELTAGAZON "
                  "from KTOROL where AZON = 1"),
              (Row{{"M", -2}, {"AR", 450}, {"BEVJEGYAZON", 4}, {"HITELTAGAZON", 3}}));
    // On a second run KTORZS holds just today's row, so the archive must stay at two.
    call("PROC_KTOROL_BESZURAS_MIND");
    EXPECT_EQ(count("KTOROL"), 2);
}

TEST_F(ServerArchiveProcedureTest, SettledReceiptsOfEarlierDaysGoToTheArchive) {
    const QDateTime yesterday = todayAt(12).addDays(-1);
    // DATUM is yesterday for each receipt here, so what separates them is AKTIV, the payment time
    // and the template mark.
    auto receipt = [&](int key, const char* aktiv, const QVariant& paid, const char* sablon = "F") {
        insert("RENDJEGY", {{"AZON", key},
                            {"AKTIV", aktiv},
                            {"HIBAS", "F"},
                            {"SABLON", sablon},
                            {"FIZDATUM", paid},
                            {"DATUM", yesterday},
                            {"OSSZEG", 1200},
                            {"NEV", QStringLiteral("Vevő %1").arg(key)}});
    };
    receipt(10, "F", yesterday);        // settled yesterday
    // Written yesterday but paid at 00:00 today: the payment time decides, so it stays.
    receipt(11, "F", todayAt(0));       // settled today
    receipt(12, "T", QVariant());       // open order
    receipt(13, "T", QVariant(), "T");  // template
    receipt(14, "F", QVariant());       // settled, no payment time: its writing time counts
    call("PROC_RENDJEGYT_BESZURAS_MIND");
    // Key 1 is not inserted by this case; it is in the table already and must stay along with 11,
    // 12 and 13.
    EXPECT_EQ(value("select list(AZON) from (select AZON from RENDJEGY order by AZON)").toString(), "1,11,12,13");
    EXPECT_EQ(value("select list(AZON) from (select AZON from RENDJEGYT order by AZON)").toString(), "10,14");
    // The name is built from the key, so this shows that the archive row carries the contents of
    // its own receipt.
    EXPECT_EQ(value("select NEV from RENDJEGYT where AZON = 10").toString(), "Vevő 10");
}

}  // namespace
