// Writing a pass entry: every row it leaves, column by column; nothing at all when a
// step fails; entry-ticket numbers that two desks never share.
#include "database/ActionGuard.h"
#include "database/DbError.h"
#include "frontdesk/members/EntryWriter.h"
#include "tests/frontdesk/members/CheckInFixture.h"

using namespace kelvora;
using namespace checkintest;

namespace {

// Writes pass entries through EntryWriter and reads back the rows they leave in the entry,
// payment, board and message tables. The fixture sets up one member with a pass of ten occasions
// and an extra code, and request() describes a full entry that the tests then alter. From there
// they cover the board row for each tab, bookings, a failure in the middle and ticket numbers.
// Where it matters that something is really stored, or really gone, committedValue() is used in
// place of the desk's own view.
class EntryWriterTest : public CheckInTest {
protected:
    void SetUp() override {
        CheckInTest::SetUp();
        m = member(QStringLiteral("Belépő Bence"), QStringLiteral("44444"), {{"MOBIL", "+36209998877"}});
        type = passType(QStringLiteral("Szoli 10"), {3});
        p = pass(m, type);
        extra =
            insert(QStringLiteral("TAGOKEANOK"), {{"TAGOKAZON", m}, {"EAN", "K1"}, {"NEV", "Karóra"}, {"AKTIV", "T"}});
    }

    // Without a second argument the fixture's pass is used, since 0 stands for none. Slot,
    // resource and group have different values so that a mix-up between the checked columns shows.
    EntryRequest request(int tab, int soldPass = 0) {
        EntryRequest r;
        r.tab = tab;
        r.board.date = today;
        r.board.slot = 3;
        r.board.resource = 31;
        r.board.group = 4;
        r.passId = soldPass ? soldPass : p;
        r.passTypeId = type;
        r.memberId = m;
        r.memberName = QStringLiteral("Belépő Bence");
        r.memberCode = QStringLiteral("44444");
        r.mobile = QStringLiteral("+36209998877");
        r.occasions = 1;
        r.entryDate = at(9, 30);
        r.from = QTime(9, 30);
        r.until = QTime(10, 30);
        r.key = QStringLiteral("17");
        // The code read at the desk is the extra one, not the member's own: the entry keeps 44444
        // in EAN and K1 in EAN2.
        r.scannedCode = QStringLiteral("K1");
        r.gate = 1;
        r.building = 1;
        r.extraCode = extra;
        r.unitId = 1;
        r.operatorId = host.op;
        return r;
    }

    int occasionsLeft(int soldPass) {
        return value(QStringLiteral("select ALKALOM from BTORZS where AZON = :A"), {{"A", soldPass}}).toInt();
    }

    int m = 0, type = 0, p = 0, extra = 0;
};

// Two occasions, a surcharge and a message in one entry, so that the pass, the entry, the payment,
// the board and the message are all written by a single call.
TEST_F(EntryWriterTest, SunbedEntryWritesEveryRowColumnByColumn) {
    EntryRequest r = request(TabSzoli);
    r.occasions = 2;
    r.surcharge = db::Decimal::fromInt(500);
    r.paymentMode = 2;
    r.message = QStringLiteral("Hozza vissza a törölközőt");
    const EntryResult out = EntryWriter(db()).write(r);

    // Ten on the pass less the two asked for.
    EXPECT_EQ(occasionsLeft(p), 8);
    const Row e = row(QStringLiteral("select * from BSTAT where AZON = :A"), {{"A", out.entryId}});
    // Stops here if the entry is missing, so the column checks below don't run on an empty row.
    ASSERT_FALSE(e.isEmpty());
    EXPECT_EQ(e["TAGOKAZON"].toInt(), m);
    EXPECT_EQ(e["BERLETEKAZON"].toInt(), type);
    EXPECT_EQ(e["BTORZSAZON"].toInt(), p);
    EXPECT_EQ(e["ALKALOM"].toInt(), 2);
    EXPECT_EQ(e["KULCS"].toString(), QStringLiteral("17"));
    EXPECT_EQ(e["ERVDATUM"].toDate(), today);
    EXPECT_EQ(e["LEJARDATUM"].toDate(), today);
    EXPECT_EQ(e["ERVIDOTOL"].toTime(), QTime(9, 30));
    EXPECT_EQ(e["ERVIDOIG"].toTime(), QTime(10, 30));
    EXPECT_TRUE(e["REGIDOKI"].isNull());  // open until the check-out
    EXPECT_EQ(e["EAN"].toString(), QStringLiteral("44444"));
    EXPECT_EQ(e["EAN2"].toString(), QStringLiteral("K1"));
    // F because the request doesn't ask for a printed ticket; with one, this is T and EAN2 holds
    // the ticket number in place of the scanned code.
    EXPECT_EQ(e["BELEPESIVNK"].toString(), QStringLiteral("F"));
    EXPECT_EQ(e["KAPUAZON"].toInt(), 1);
    EXPECT_EQ(e["EPULETAZON"].toInt(), 1);
    // The request names no trainer, and the entry then carries 1 for both the instructor and the
    // class type, not null.
    EXPECT_EQ(e["OKTATOKAZON"].toInt(), 1);
    EXPECT_EQ(e["EDZESTIPUSAZON"].toInt(), 1);
    EXPECT_EQ(e["SZEMELYIEDZO"].toString(), QStringLiteral("F"));
    EXPECT_EQ(e["TAGOKEANOKAZON"].toInt(), extra);
    EXPECT_EQ(e["ALKAZON"].toInt(), host.op);
    EXPECT_EQ(e["KIJELENTKEZVE"].toString(), QStringLiteral("F"));

    // The payment is found by the entry's id, which also proves that the two are linked.
    const Row t = row(QStringLiteral("select * from TTORZS where BSTATAZON = :A"), {{"A", out.entryId}});
    ASSERT_FALSE(t.isEmpty());
    EXPECT_EQ(t["OSSZEG"].value<db::Decimal>(), db::Decimal::fromInt(500));
    EXPECT_EQ(t["TAGOKAZON"].toInt(), m);
    // Null here although the entry row has 1: the payment doesn't take over the entry's
    // instructor.
    EXPECT_TRUE(t["OKTATOKAZON"].isNull());
    EXPECT_EQ(t["EGYEBMEGNEV"].toString(), QStringLiteral("Belépő Bence"));
    EXPECT_EQ(t["MEGJEGY"].toString(), QStringLiteral("BELÉPÉS RÁFIZETÉS!"));
    EXPECT_EQ(t["BEKIFIZMODAZON"].toInt(), 1);
    EXPECT_EQ(t["FIZMODAZON"].toInt(), 2);
    EXPECT_EQ(t["BTORZSAZON"].toInt(), p);
    EXPECT_EQ(t["EGYSEGAZON"].toInt(), 1);
    EXPECT_EQ(t["ALKAZON"].toInt(), host.op);
    // The charged amount is optional in the result, so its presence is checked before it is read.
    ASSERT_TRUE(out.surchargeCharged.has_value());
    EXPECT_EQ(*out.surchargeCharged, db::Decimal::fromInt(500));

    const Row b = row(QStringLiteral("select * from SZOLI where BSTATAZON = :A"), {{"A", out.entryId}});
    ASSERT_FALSE(b.isEmpty());
    EXPECT_EQ(b["NEV"].toString(), QStringLiteral("Belépő Bence"));
    EXPECT_EQ(b["EAN"].toString(), QStringLiteral("44444"));
    EXPECT_EQ(b["TAGOKAZON"].toInt(), m);
    EXPECT_EQ(b["ERVDATUM"].toDate(), today);
    EXPECT_EQ(b["TOL"].toTime(), QTime(9, 30));
    EXPECT_EQ(b["IG"].toTime(), QTime(10, 30));
    // The group 4 and the slot 3 come from the request's board position; swapped columns would
    // show up here.
    EXPECT_EQ(b["GEPEKCSOPAZON"].toInt(), 4);
    EXPECT_EQ(b["SORSZAM"].toInt(), 3);
    EXPECT_EQ(b["BERLETEKAZON"].toInt(), type);
    EXPECT_EQ(b["ALKALOM"].toInt(), 2);
    EXPECT_EQ(b["TEL"].toString(), QStringLiteral("+36209998877"));
    EXPECT_EQ(b["KUPONOS"].toString(), QStringLiteral("F"));
    EXPECT_EQ(b["INGYENES"].toString(), QStringLiteral("F"));
    EXPECT_EQ(b["ALKAZON"].toInt(), host.op);

    // The message hangs on the member and not on the entry, hence the different key.
    const Row u = row(QStringLiteral("select * from UZENETEK where TAGOKAZON = :A"), {{"A", m}});
    EXPECT_EQ(u["UZENET"].toString(), QStringLiteral("Hozza vissza a törölközőt"));
    EXPECT_EQ(u["ALKAZON"].toInt(), host.op);
}

struct TabCase : NamedCase {
    int tab;
    int passGroup;
    const char* boardTable;  // "" for no board row
};

// Joins the database fixture with the parameters, so the set-up runs anew for each tab.
class EntryPerTab : public EntryWriterTest, public ::testing::WithParamInterface<TabCase> {};

// Turning on the automatic exit for the expected group alone makes the group visible: the exit is
// then filled with the end of the entry, 10:30. Had the writer used another group, the exit would
// not be expected to match.
TEST_P(EntryPerTab, PassGroupAndBoardRow) {
    const TabCase& c = GetParam();
    // The entry keeps no group; the group it names shows in whether it records the exit at once.
    exec(QStringLiteral("update BERLETCSOP set AUTOREGIDOKI = 'T' where AZON = :G"), {{"G", c.passGroup}});
    const EntryResult out = EntryWriter(db()).write(request(c.tab));
    EXPECT_EQ(value(QStringLiteral("select REGIDOKI from BSTAT where AZON = :A"), {{"A", out.entryId}}).toTime(),
              QTime(10, 30));
    // Goes through all six board tables, so a row in the wrong one fails as well as a missing one.
    // The empty name matches none of them, which makes the main tab expect zero everywhere.
    for (const char* table : {"AEROBIC", "SZOLI", "FALL", "AGY", "USZAS", "TANFOLYAMBELEPES"}) {
        const int rows = count(QString::fromLatin1(table), QStringLiteral("BSTATAZON = :A"), {{"A", out.entryId}});
        EXPECT_EQ(rows, qstrcmp(table, c.boardTable) == 0 ? 1 : 0) << table;
    }
}

// Main, massage, pool and courses share group 1; aerobic, sunbed and squash have their own.
INSTANTIATE_TEST_SUITE_P(
    Tabs, EntryPerTab,
    ::testing::Values(TabCase{{"Main"}, TabFomenu, 1, ""}, TabCase{{"Aerobic"}, TabAerobic, 2, "AEROBIC"},
                      TabCase{{"Sunbed"}, TabSzoli, 3, "SZOLI"}, TabCase{{"Squash"}, TabFallabda, 5, "FALL"},
                      TabCase{{"Massage"}, TabMasszazs, 1, "AGY"}, TabCase{{"Pool"}, TabUszas, 1, "USZAS"},
                      TabCase{{"Courses"}, TabTanfolyamok, 1, "TANFOLYAMBELEPES"}),
    CaseName());

// The surcharge is set on purpose: a booking for tomorrow must take no money and no occasion even
// when an amount is given. Its board row has no entry id, because no entry exists yet.
TEST_F(EntryWriterTest, PreBookingWritesTheBoardRowOnly) {
    EntryRequest r = request(TabSzoli);
    r.preBooking = true;
    r.entryDate = r.entryDate.addDays(1);
    r.surcharge = db::Decimal::fromInt(300);
    EntryWriter(db()).write(r);
    EXPECT_EQ(occasionsLeft(p), 10);
    EXPECT_EQ(count(QStringLiteral("BSTAT")), 0);
    EXPECT_EQ(count(QStringLiteral("TTORZS")), 0);
    EXPECT_EQ(count(QStringLiteral("SZOLI"), QStringLiteral("BSTATAZON is null and ERVDATUM = :D"),
                    {{"D", today.addDays(1)}}),
              1);
}

TEST_F(EntryWriterTest, EntryFromABookingWritesNoSecondBoardRow) {
    EntryRequest r = request(TabSzoli);
    // The board row belongs to the booking, so the entry adds none. The fixture made no booking,
    // and the expected count on the board is therefore 0, not 1.
    r.fromBooking = true;
    EntryWriter(db()).write(r);
    EXPECT_EQ(count(QStringLiteral("BSTAT")), 1);
    EXPECT_EQ(count(QStringLiteral("SZOLI")), 0);
}

TEST_F(EntryWriterTest, TrainerOnAClassBoardComesFromTheTimetable) {
    EntryRequest r = request(TabAerobic);
    r.withTrainer = true;
    // The dialog's 7 and 8 differ from the board's 3 and 4, so the result tells which source was
    // used.
    r.instructor = 7;  // the dialog's lookups do not count here
    r.classType = 8;
    r.board.instructor = 3;
    r.board.classType = 4;
    const EntryResult out = EntryWriter(db()).write(r);
    const Row e = row(QStringLiteral("select OKTATOKAZON, EDZESTIPUSAZON, SZEMELYIEDZO from BSTAT where AZON = :A"),
                      {{"A", out.entryId}});
    EXPECT_EQ(e["OKTATOKAZON"].toInt(), 3);
    EXPECT_EQ(e["EDZESTIPUSAZON"].toInt(), 4);
    EXPECT_EQ(e["SZEMELYIEDZO"].toString(), QStringLiteral("T"));
    // A new request on the main tab, which has no class board. The dialog's instructor 7 now
    // counts.
    r = request(TabFomenu, pass(m, type));
    r.withTrainer = true;
    r.instructor = 7;
    r.classType = 8;
    const EntryResult gym = EntryWriter(db()).write(r);
    EXPECT_EQ(value(QStringLiteral("select OKTATOKAZON from BSTAT where AZON = :A"), {{"A", gym.entryId}}).toInt(), 7);
}

TEST_F(EntryWriterTest, FailureOfTheBoardRowLeavesNothingWritten) {
    // The trigger makes each insert into SZOLI fail, whatever the values. It borrows an exception
    // the database already has; its name plays no part in the test.
    ddl(
        QStringLiteral("CREATE TRIGGER SZOLI_TELE FOR SZOLI BEFORE INSERT AS BEGIN "
                       "EXCEPTION E_NAPIJEGY_SORSZAM_FOGLALT; END"));
    EntryRequest r = request(TabSzoli);
    // Surcharge, message and ticket are switched on so that there are other rows to take back when
    // the board row fails.
    r.surcharge = db::Decimal::fromInt(500);
    r.message = QStringLiteral("Üzenet");
    r.printsEntries = true;
    EXPECT_THROW(EntryWriter(db()).write(r), db::DbError);
    // Commits whatever the failed write might have left pending on this connection. A half-written
    // entry would become permanent here and show in the checks below.
    db().commitRetaining();
    EXPECT_EQ(committedValue(QStringLiteral("select ALKALOM from BTORZS where AZON = %1").arg(p)).toInt(), 10);
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from BSTAT")).toInt(), 0);
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from TTORZS")).toInt(), 0);
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from UZENETEK")).toInt(), 0);
}

// The first ticket is number 1, padded to ten digits. The archive then gets 41 marked as a printed
// ticket and 9999999999 not marked as one. The next number is 42, so the archive counts, but just
// its rows with BELEPESIVNK at T.
TEST_F(EntryWriterTest, TicketNumbersContinueOverTheArchive) {
    EntryRequest r = request(TabFomenu);
    r.printsEntries = true;
    EntryResult first = EntryWriter(db()).write(r);
    EXPECT_EQ(first.ticketNumber, QStringLiteral("0000000001"));
    const Row e = row(QStringLiteral("select EAN2, BELEPESIVNK from BSTAT where AZON = :A"), {{"A", first.entryId}});
    EXPECT_EQ(e["EAN2"].toString(), QStringLiteral("0000000001"));
    EXPECT_EQ(e["BELEPESIVNK"].toString(), QStringLiteral("T"));
    insert(QStringLiteral("BSTATTOROL"), {{"AZON", 900}, {"EAN2", "0000000041"}, {"BELEPESIVNK", "T"}});
    insert(QStringLiteral("BSTATTOROL"), {{"AZON", 901}, {"EAN2", "9999999999"}, {"BELEPESIVNK", "F"}});
    r.passId = pass(m, type);
    EXPECT_EQ(EntryWriter(db()).write(r).ticketNumber, QStringLiteral("0000000042"));
}

TEST_F(EntryWriterTest, TwoDesksEnteringAtOnceGetDistinctTicketNumbers) {
    // Entries take their occasions from the pass row, so a shared pass would set the desks against
    // each other there and hide what is tested, the numbering.
    const int otherPass = pass(m, type);
    auto desk2 = connectAgain();
    EntryRequest a = request(TabFomenu);
    a.printsEntries = true;
    EntryRequest b = request(TabFomenu, otherPass);
    b.printsEntries = true;

    // Desk 1 has taken its number and not yet committed when desk 2 writes.
    db::ActionGuard desk1Action(db());
    const EntryResult first = EntryWriter(db()).write(a);
    // Desk 2 can't see the first desk's uncommitted row, so reading the highest stored number
    // would give it 1 again. It must still get 2, and without waiting, since the commit comes
    // after this call.
    const EntryResult second = EntryWriter(*desk2).write(b);
    desk1Action.commit();

    EXPECT_EQ(first.ticketNumber, QStringLiteral("0000000001"));
    EXPECT_EQ(second.ticketNumber, QStringLiteral("0000000002"));
    // Counts different numbers among the committed entries; a shared number would give 1.
    EXPECT_EQ(committedValue(QStringLiteral("select count(distinct EAN2) from BSTAT where BELEPESIVNK = 'T'")).toInt(),
              2);
}

}  // namespace
