// The timetabled booking boards ("Aerobic - Jóga" and "Úszás", one board in two designs)
// on a real database: the slots of a weekly and of a frozen day, the counters, the
// capacity colours, "B" through a recording entry, "-" with and without the right to
// delete back-dated rows, and the slot panels' change of the timetable.
#include "frontdesk/mainwindow/AerobicTab.h"
#include "frontdesk/mainwindow/UszasTab.h"

#include "core/CourseRoles.h"
#include "core/MemberRoles.h"
#include "core/Session.h"
#include "core/ShiftRecords.h"
#include "database/Dataset.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/RecordingDoubles.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>

using namespace kelvora;
using testsupport::Row;
using Kind = TTimetableBoard::PanelKind;
using Counter = TTimetableBoard::Counter;

namespace {

// The boards' legends, by their designer names.
constexpr char kPoolLegend[] = "GroupBox56";
constexpr char kAerobicLegend[] = "GroupBox54";

// Stands for the slot-change dialog: records where it was opened and what the row was,
// and changes the row as an operator's "OK" would.
class RecordingSlotChange : public SlotChangeDialog {
public:
    // Keeps the last source it was given, so a test can tell which timetable the dialog was opened
    // for.
    void SetSlotSource(int k) override { kind = k; }
    void showSlotChange() override {
        // Runs before showSlotChange returns, so whatever the hook posts is already in the dataset
        // when the board goes on.
        if (onShow) onShow();
    }
    // 0 until SetSlotSource is called; tests compare with 0 to show that the dialog was not asked
    // for.
    int kind = 0;
    // May stay empty. A test's lambda captures its own locals by reference, so it must not be
    // called after that test body has ended.
    std::function<void()> onShow;
};

// Lets one test body run against either board: pool() chooses the tables, the key column, the
// datasets and the board class, and the helpers below build their SQL from that choice. Tests
// first write rows, then call openBoard, then act through the board's own methods.
class BoardFixture : public frontdesktest::FrontDeskTest {
protected:
    // Already needed in SetUp, where addResource picks its procedure by it; a derived fixture has
    // to be able to answer before the test body starts.
    virtual bool pool() const = 0;
    QString resourceTable() const { return pool() ? "MEDENCE" : "TEREM"; }
    QString weeklyTable() const { return pool() ? "UORAREND" : "ORAREND"; }
    QString frozenTable() const { return pool() ? "UORARENDZAR" : "ORARENDZAR"; }
    QString bookingTable() const { return pool() ? "USZAS" : "AEROBIC"; }
    QString column() const { return pool() ? "MEDENCEAZON" : "TEREMAZON"; }

    // The order matters: the base class provides the database, the operator's key goes into the
    // resource procedures, and the data module is opened after the rows exist so that its cursors
    // can be placed on them.
    void SetUp() override {
        FrontDeskTest::SetUp();
        // Starts without the right to delete back-dated rows; BackDatedDelete overwrites the value
        // for each case.
        op = frontdesktest::addOperator(harness(), {{"VISSZABELEPTETHET", "F"}});
        // Instructor 1 stands for "no class"; the others get keys of their own.
        if (count("OKTATOK", "AZON = 1") == 0)
            insert("OKTATOK", {{"AZON", 1}, {"NEV", "Nincs oktató"}, {"AKTIV", "T"}});
        anna = insert("OKTATOK", {{"AZON", 101}, {"NEV", "Anna"}, {"AKTIV", "T"}});
        bela = insert("OKTATOK", {{"AZON", 102}, {"NEV", "Béla"}, {"AKTIV", "T"}});
        csaba = insert("OKTATOK", {{"AZON", 103}, {"NEV", "Csaba"}, {"AKTIV", "T"}});
        // The two class types differ in capacity, 3 and 10, so SlotCapacity tells a test which
        // type a slot really carries.
        yoga = insert("EDZESTIPUS", {{"MEGNEV", "Jóga"}, {"AKTIV", "T"}, {"MAXLETSZAM", 3}});
        spinning = insert("EDZESTIPUS", {{"MEGNEV", "Spinning"}, {"AKTIV", "T"}, {"MAXLETSZAM", 10}});
        pass = insert("BERLETEK", {{"MEGNEV", "Havi bérlet"}});
        first = addResource("A terem");
        second = addResource("B terem");

        dm = frontdesktest::frontDeskModule(db());
        for (const char* name : {"Alk", "Egyseg"}) dm->dataset(QString::fromLatin1(name)).open();
        // The module's operator and unit cursors are put on the same operator and unit that the
        // session receives below; keep the two in step.
        dm->dataset("Alk").locate("AZON", op);
        dm->dataset("Egyseg").locate("AZON", 1);
        session.setOperator(op, "Recepció Teszt", clock.now());
        session.setUnit(1, "Központ", 1);
    }
    // The board was built on the data module, and the module on the database, so they go in that
    // order before the base class tears down. Left to the destructors, they would outlive the base
    // TearDown.
    void TearDown() override {
        board.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }

    // Reads the new key back by name, so two resources of one test need different names. The
    // weekly rows must exist after this call, because setSlot updates and does not insert.
    int addResource(const char* name) {
        call(pool() ? "PROC_MEDENCE_BESZURAS" : "PROC_TEREM_BESZURAS",
             {{"MEGNEV", name}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}, {"ALKAZON", op}});
        return value(QStringLiteral("select AZON from %1 where MEGNEV = :N").arg(resourceTable()), {{"N", name}})
            .toInt();
    }
    // The weekly row of a resource's weekday and slot.
    void setSlot(int resource, const QDate& day, int slot, int instructor, int type, const QTime& from,
                 const char* active = "T") {
        // A plain update: a slot number without a weekly row changes nothing and raises no error.
        // The class ends an hour after it starts, 10:30 giving 11:30. The row is found by weekday,
        // so a date and the same date a week later address the same row.
        exec(QStringLiteral("update %1 set OKTATOKAZON = :O, EDZESTIPUSAZON = :E, TOL = :T, IG = :I, AKTIV = :A "
                            "where %2 = :R and NAPOKAZON = :N and SORSZAM = :S")
                 .arg(weeklyTable(), column()),
             {{"O", instructor},
              {"E", type},
              {"T", from},
              {"I", from.addSecs(3600)},
              {"A", active},
              {"R", resource},
              {"N", WeekdayNumber(day)},
              {"S", slot}});
    }
    // An empty entry means booked but not yet entered, and member 1 marks a guest. The order
    // argument keeps rows apart: order 2 gives "Vendég 2", code "10002" and a booking time of
    // 07:00:02. The booking time is on today even when the booked day is another one. Returns the
    // new row's key.
    int book(int resource, const QDate& day, int slot, const QVariant& entry = {}, const char* coupon = "F",
             const char* free = "F", int member = 5, int order = 0) {
        return insert(bookingTable(), {{"NEV", QStringLiteral("Vendég %1").arg(order)},
                                       {"EAN", QStringLiteral("1000%1").arg(order)},
                                       {"TAGOKAZON", member},
                                       {"ERVDATUM", day},
                                       {column(), resource},
                                       {"SORSZAM", slot},
                                       {"BSTATAZON", entry},
                                       {"BERLETEKAZON", pass},
                                       {"ALKAZON", op},
                                       {"DATUM", QDateTime(today, QTime(7, 0)).addSecs(order)},
                                       {"TEL", "+3630123"},
                                       {"TELOK", "F"},
                                       {"KUPONOS", coupon},
                                       {"INGYENES", free}});
    }
    // Fixes the weekly rows of the day's weekday under that date, so setSlot calls made afterwards
    // no longer affect it. The same procedure serves both boards, hence no choice by pool().
    void freeze(const QDate& day) {
        call("PROC_ORARENDZAR_BESZURAS", {{"NAPOKAZON", WeekdayNumber(day)}, {"ERVDATUM", day}, {"ALKAZON", op}});
    }
    void openBoard() {
        if (pool())
            board = std::make_unique<TUszasTab>(*dm, session);
        else
            board = std::make_unique<TAerobicTab>(*dm, session);
        // The clock and both doubles are set before show(), so the first display already works
        // with the test's time and no real dialog can open.
        board->setClock(clock);
        board->setBookedEntry(entry);
        board->setSlotChange(slotChange);
        board->resize(1300, 700);
        board->show();
    }
    // Goes through the date editor as an operator would. Qt signals a change only if the date
    // differs, so showing the day already on display does not reload it.
    void showDay(const QDate& day) { board->DatePicker()->setDate(day); }
    // Asks for visibility relative to the board, so the answer does not depend on whether the
    // board itself is on screen.
    QList<int> shownSlots() const {
        QList<int> out;
        for (int n = 1; n <= 6; ++n)
            if (board->SlotBox(n)->isVisibleTo(board.get())) out << n;
        return out;
    }
    QStringList captions(int slot) const {
        return {board->Panel(slot, Kind::Time)->text(), board->Panel(slot, Kind::Instructor)->text(),
                board->Panel(slot, Kind::ClassType)->text()};
    }
    // A slot's counter label, by its designer name in the board's design.
    QLabel* counter(int slot, const char* TimetableBoardDesign::Slot::*name) const {
        // Slots are numbered from 1 and the design's array from 0, so slot 2 reads element 1. The
        // member pointer selects which of that slot's names to look up.
        return widget<QLabel>(QString::fromLatin1(board->design().slotNames[slot - 1].*name), board.get());
    }
    QStringList counters(int slot) const {
        using Slot = TimetableBoardDesign::Slot;
        // The order is entered, coupon, free, booked; the expected lists in the tests rely on it.
        return {counter(slot, &Slot::entered)->text(), counter(slot, &Slot::coupon)->text(),
                counter(slot, &Slot::free)->text(), counter(slot, &Slot::booked)->text()};
    }
    // The booking list of one slot, such as "Uszas3" or "Aer3". Its cursor decides which row the
    // board's enter and delete act on.
    db::Dataset& list(int slot) { return dm->dataset((pool() ? "Uszas" : "Aer") + QString::number(slot)); }
    db::Dataset& timetable(bool frozen) {
        return dm->dataset(pool() ? (frozen ? "UOrarendzar" : "UOrarend") : (frozen ? "Orarendzar" : "Orarend"));
    }
    // The session keeps a separate selected slot for each of the two boards.
    int selectedInSession() const {
        return pool() ? session.boards().GetSelectedPoolSlot() : session.boards().GetSelectedAerobicSlot();
    }

    int op = 0, anna = 0, bela = 0, csaba = 0, yoga = 0, spinning = 0, pass = 0, first = 0, second = 0;
    Session session;
    // Collects one text per call and hands back the answer a test has set. With no answer set, it
    // behaves like an operator who leaves without entering anyone.
    frontdesktest::RecordingBookedEntry entry;
    RecordingSlotChange slotChange;
    std::unique_ptr<db::DataModule> dm;
    // Declared after the session, the doubles and the data module, so it would be destroyed before
    // them even without the reset in TearDown.
    std::unique_ptr<TTimetableBoard> board;
};

// The parameter is the answer to pool(): false runs the room board, true the pool board.
class BoardTest : public BoardFixture, public ::testing::WithParamInterface<bool> {
protected:
    bool pool() const override { return GetParam(); }
};

// Covers both ways a slot can be missing: slot 1 was given no class, while slot 3 has a class but
// is not active.
TEST_P(BoardTest, WeeklyDayShowsTheHeldSlotsWithTheirCaptionsAndSelectsTheFirst) {
    setSlot(first, today, 2, anna, yoga, QTime(8, 0));
    setSlot(first, today, 3, bela, yoga, QTime(9, 0), "F");  // not held
    setSlot(first, today, 4, bela, spinning, QTime(10, 30));
    openBoard();
    EXPECT_EQ(shownSlots(), (QList<int>{2, 4}));
    EXPECT_EQ(captions(2), (QStringList{"8:00", "Anna", "Jóga"}));
    EXPECT_EQ(captions(4), (QStringList{"10:30", "Béla", "Spinning"}));
    EXPECT_EQ(board->SlotCapacity(2), 3);
    EXPECT_EQ(board->SlotCapacity(4), 10);
    // Slot 1 has no class: slot 2 is selected and the timetable cursor stands on its row.
    EXPECT_EQ(board->SlotNo(), 2);
    // Selecting a slot reaches beyond the board: the session remembers it, and the timetable,
    // instructor and class type cursors all move to that slot's values.
    EXPECT_EQ(selectedInSession(), 2);
    EXPECT_EQ(timetable(false).field("SORSZAM").toInt(), 2);
    EXPECT_EQ(dm->dataset("Oktatok").field("AZON").toInt(), anna);
    EXPECT_EQ(dm->dataset("Edzestipus").field("AZON").toInt(), yoga);
    const TimetableCursor c = board->Cursor();
    EXPECT_FALSE(c.frozen);
    EXPECT_EQ(c.from, QTime(8, 0));
    EXPECT_EQ(c.instructor, anna);
    EXPECT_EQ(c.resource, first);
    EXPECT_TRUE(board->CodeField()->isEnabled());
}

TEST_P(BoardTest, PastDayShowsItsFrozenTimetableEvenAfterTheWeekChanged) {
    const QDate yesterday = today.addDays(-1);
    setSlot(first, yesterday, 1, anna, yoga, QTime(7, 0));
    freeze(yesterday);
    // Has to come after freeze. The weekly row now says 9:00 and Béla, and slot 2 is new, so any
    // reading from the weekly table would show up in the checks below.
    setSlot(first, yesterday, 1, bela, spinning, QTime(9, 0));
    setSlot(first, yesterday, 2, bela, spinning, QTime(11, 0));
    openBoard();
    showDay(yesterday);
    EXPECT_TRUE(board->FrozenDay());
    EXPECT_EQ(shownSlots(), (QList<int>{1}));
    EXPECT_EQ(captions(1), (QStringList{"7:00", "Anna", "Jóga"}));
    EXPECT_TRUE(board->Cursor().frozen);
    EXPECT_EQ(board->Cursor().instructor, anna);
    // The weekly rows hold for the same weekday next week.
    showDay(yesterday.addDays(7));
    EXPECT_EQ(shownSlots(), (QList<int>{1, 2}));
    EXPECT_EQ(captions(1), (QStringList{"9:00", "Béla", "Spinning"}));
    // A past day that was never frozen shows nothing and takes no code.
    setSlot(first, today.addDays(-2), 1, anna, yoga, QTime(7, 0));
    // The weekly row for this weekday was just filled in, so an empty board proves that a past day
    // does not fall back on the weekly timetable.
    showDay(today.addDays(-2));
    EXPECT_TRUE(shownSlots().isEmpty());
    EXPECT_FALSE(board->CodeField()->isEnabled());
}

TEST_P(BoardTest, ResourceWithoutTimetableSlotsTakesNoCode) {
    setSlot(first, today, 1, anna, yoga, QTime(7, 0));
    // Slot 1 remains held in the weekly table; the resource's limit of 0 alone hides it.
    exec(QStringLiteral("update %1 set MAXEDZESSZAM = 0 where AZON = :R").arg(resourceTable()), {{"R", first}});
    openBoard();
    EXPECT_TRUE(shownSlots().isEmpty());
    EXPECT_FALSE(board->CodeField()->isEnabled());
    EXPECT_EQ(board->CodeField()->palette().color(QPalette::Disabled, QPalette::Base), QColor(192, 192, 192));
}

// Rows 1 and 2 are booked without an entry, 901 is a plain entry, 902 a coupon and 903 a free one.
// Rows 6 and 7 must not be counted, as they differ in day or resource.
TEST_P(BoardTest, CountersCountTheSlotsRowsOfTheBoardsDay) {
    setSlot(first, today, 1, anna, yoga, QTime(7, 0));
    setSlot(first, today.addDays(1), 1, anna, yoga, QTime(7, 0));
    book(first, today, 1, {}, "F", "F", 5, 1);
    book(first, today, 1, {}, "F", "F", 5, 2);
    book(first, today, 1, 901, "F", "F", 5, 3);
    book(first, today, 1, 902, "T", "F", 5, 4);
    book(first, today, 1, 903, "F", "T", 5, 5);
    book(first, today.addDays(1), 1, {}, "F", "F", 5, 6);  // another day
    book(second, today, 1, {}, "F", "F", 5, 7);            // another resource
    openBoard();
    // Coupon and free entries are left out of the plain entered counter, so the four numbers add
    // up to the list's five rows: 1 + 1 + 1 + 2.
    EXPECT_EQ(counters(1), (QStringList{"1", "1", "1", "2"}));
    EXPECT_EQ(list(1).recordCount(), 5);
    showDay(today.addDays(1));
    EXPECT_EQ(counters(1), (QStringList{"0", "0", "0", "1"}));
}

TEST_P(BoardTest, CouponPanelShowsTheHeadCountOnTheRoomBoardOnly) {
    setSlot(first, today, 1, anna, yoga, QTime(7, 0));
    // Four rows against a capacity of 3: the head count includes the waiting list.
    for (int i = 0; i < 4; ++i) book(first, today, 1, {}, "F", "F", 5, i);
    openBoard();
    board->CounterClick(1, Counter::Coupon);
    EXPECT_EQ(counter(1, &TimetableBoardDesign::Slot::coupon)->text(), pool() ? "0" : "Létszám: 4");
}

TEST_P(BoardTest, EnterMarksTheBookedMembersRowWithTheNewEntry) {
    setSlot(first, today, 1, anna, yoga, QTime(7, 0));
    setSlot(first, today, 2, anna, yoga, QTime(8, 0));
    const int row = book(first, today, 2, {}, "F", "F", 5, 1);
    openBoard();
    // Puts the list cursor on the row to enter. Slot 1 is still the selected one, so EnterClick(2)
    // also has to change the selection.
    list(2).locate("AZON", row);
    // The answer holds the new entry's key, the coupon flag and a phone number; all three are
    // checked in the stored row, the phone replacing "+3630123".
    entry.answer = BookedPersonEntry::Entered{4711, true, "+36209999"};
    board->EnterClick(2);
    EXPECT_EQ(entry.calls, QStringList{QStringLiteral("member(10001,%1)").arg(today.toString(Qt::ISODate))});
    EXPECT_EQ(board->SlotNo(), 2);
    const Row stored = this->row(
        QStringLiteral("select BSTATAZON, KUPONOS, INGYENES, TEL from %1 where AZON = :A").arg(bookingTable()),
        {{"A", row}});
    EXPECT_EQ(stored["BSTATAZON"].toInt(), 4711);
    EXPECT_EQ(stored["KUPONOS"].toString(), "T");
    EXPECT_EQ(stored["INGYENES"].toString(), "F");
    EXPECT_EQ(stored["TEL"].toString(), "+36209999");
    // The list shows the entry at once: a second "B" does not enter the member again.
    EXPECT_EQ(counters(2), (QStringList{"0", "1", "0", "0"}));
    board->EnterClick(2);
    // Still one call: the refusal comes before the pass entry is opened again.
    EXPECT_EQ(entry.calls.size(), 1);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Ez a tag már be van léptetve!"});
    // The refusal leaves the button on, so other rows of the slot can still be entered.
    EXPECT_TRUE(board->EnterButton(2)->isEnabled());
}

TEST_P(BoardTest, EnterWithoutAnEntryOrForAGuestMarksNothing) {
    setSlot(first, today, 1, anna, yoga, QTime(7, 0));
    const int member = book(first, today, 1, {}, "F", "F", 5, 1);
    // Member key 1 makes this booking a guest's, which sends EnterClick to the guest call in place
    // of the member call.
    const int guest = book(first, today, 1, {}, "F", "F", 1, 2);
    openBoard();
    list(1).locate("AZON", member);
    board->EnterClick(1);  // the operator leaves the pass entry without an entry
    list(1).locate("AZON", guest);
    board->EnterClick(1);
    EXPECT_EQ(entry.calls.filter("member(").size(), 1);
    // The guest call is given the slot, the code, the name and the phone from the booked row,
    // behind a number that differs between the boards.
    EXPECT_EQ(entry.calls.filter("guest("),
              QStringList{QStringLiteral("guest(%1,1,10002,Vendég 2,+3630123)").arg(pool() ? 5 : 1)});
    EXPECT_EQ(count(bookingTable(), "BSTATAZON is not null"), 0);
}

// The outside update comes after the board has read its list, so the board's copy of the row still
// has an empty BSTATAZON.
TEST_P(BoardTest, CalledBackTickWritesOnlyItsColumnAtOnce) {
    setSlot(first, today, 1, anna, yoga, QTime(7, 0));
    const int row = book(first, today, 1, {}, "F", "F", 5, 1);
    openBoard();
    // Another desk enters the booked person meanwhile.
    exec(QStringLiteral("update %1 set BSTATAZON = 77 where AZON = :A").arg(bookingTable()), {{"A", row}});
    board->CalledBack()->click();
    const QString sql =
        QStringLiteral("select TELOK || coalesce(BSTATAZON, 0) from %1 where AZON = %2").arg(bookingTable()).arg(row);
    // Writing the whole row back from the board's copy would erase the other desk's 77 and give
    // "T0"; "T77" shows that both changes survived.
    EXPECT_EQ(committedValue(sql).toString(), "T77");
}

TEST_P(BoardTest, CellClickOnAnEnteredRowDisablesEnter) {
    setSlot(first, today, 1, anna, yoga, QTime(7, 0));
    setSlot(first, today, 3, anna, yoga, QTime(9, 0));
    book(first, today, 3, 900, "F", "F", 5, 1);
    book(first, today, 3, {}, "F", "F", 5, 2);
    openBoard();
    // The second argument is the row within the slot's list, counted from 0: row 0 is the entered
    // booking, row 1 the open one. The click also selects slot 3 in place of slot 1.
    board->GridCellClick(3, 0);
    EXPECT_EQ(board->SlotNo(), 3);
    EXPECT_FALSE(board->EnterButton(3)->isEnabled());
    board->GridCellClick(3, 1);
    EXPECT_TRUE(board->EnterButton(3)->isEnabled());
}

TEST_P(BoardTest, CellClickNeverSwitchesOnAnEnterTheRightsSwitchedOff) {
    setSlot(first, today, 1, anna, yoga, QTime(7, 0));
    book(first, today, 1, 900, "F", "F", 5, 1);
    book(first, today, 1, {}, "F", "F", 5, 2);
    openBoard();
    board->EnterButton(1)->setEnabled(false);  // as the rights do
    board->GridCellClick(1, 1);
    EXPECT_FALSE(board->EnterButton(1)->isEnabled());
    // The round trip matters: the click on the entered row switches the button off for the board's
    // own reason, and leaving that row must not undo what the rights did.
    board->GridCellClick(1, 0);
    board->GridCellClick(1, 1);
    EXPECT_FALSE(board->EnterButton(1)->isEnabled());
}

TEST_P(BoardTest, UnitSwitchPutsTheBoardBackOnToday) {
    setSlot(first, today, 1, anna, yoga, QTime(7, 0));
    openBoard();
    showDay(today.addDays(3));
    board->businessUnitApplied();
    EXPECT_EQ(board->Day(), today);
    // Repeats the check on a hidden board, since a unit can be switched while another tab is in
    // front.
    board->hide();
    showDay(today.addDays(-2));
    board->businessUnitApplied();
    EXPECT_EQ(board->Day(), today);
}

TEST_P(BoardTest, LegendAndBookedCounterNameTheBookedRows) {
    openBoard();
    EXPECT_EQ(counter(1, &TimetableBoardDesign::Slot::booked)->toolTip(), "Előjegyezve");
    QStringList legend;
    // The comparison covers the order of the labels as well as their texts.
    for (QLabel* l : board->findChild<QGroupBox*>(pool() ? kPoolLegend : kAerobicLegend)->findChildren<QLabel*>())
        legend << l->text();
    EXPECT_EQ(legend, (QStringList{"Beléptetve", "Kuponos", "Előjegyezve", "Ingyenes"}));
}

}  // namespace

// Slot 1 is selected while the delete is asked for on slot 2, and the cursor is put on the second
// of two rows. Deleting by the old selection, or simply the first row, would fail.
TEST_P(BoardTest, DeleteOnAnotherSlotDeletesItsRowAndSelectsIt) {
    setSlot(first, today, 1, anna, yoga, QTime(7, 0));
    setSlot(first, today, 2, anna, yoga, QTime(8, 0));
    book(first, today, 2, {}, "F", "F", 5, 1);
    const int gone = book(first, today, 2, {}, "F", "F", 5, 2);
    openBoard();
    ASSERT_EQ(board->SlotNo(), 1);
    list(2).locate("AZON", gone);
    // The answer must be queued before the click, because the question is asked and answered
    // within DeleteClick.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    board->DeleteClick(2);
    EXPECT_EQ(count(bookingTable(), "AZON = :A", {{"A", gone}}), 0);
    EXPECT_EQ(board->SlotNo(), 2);
    EXPECT_EQ(list(2).recordCount(), 1);
    EXPECT_EQ(counters(2), (QStringList{"0", "0", "0", "1"}));
}

TEST_P(BoardTest, TimePanelOfAPastDayChangesOnlyThatDaysFrozenRow) {
    const QDate past = today.addDays(-1);
    // Slots 1 to 4 start at 7:00, 8:00, 9:00 and 10:00 and are otherwise alike, so only the slot
    // number and time tell the rows apart.
    for (int n = 1; n <= 4; ++n) setSlot(first, past, n, anna, yoga, QTime(6 + n, 0));
    freeze(past);
    openBoard();
    showDay(past);
    int rowSlot = 0;
    // Plays the operator inside the dialog. It notes the slot of the row under the cursor first,
    // which shows that the board moved the timetable to slot 4 before opening the dialog.
    slotChange.onShow = [&] {
        db::Dataset& frozen = timetable(true);
        rowSlot = frozen.field("SORSZAM").toInt();
        frozen.edit();
        frozen.setField("TOL", QTime(10, 15));
        frozen.setField("OKTATOKAZON", bela);
        frozen.post();
    };
    board->PanelDblClick(4, Kind::Time);
    EXPECT_EQ(slotChange.kind, pool() ? FrozenPoolSlot : FrozenRoomSlot);
    EXPECT_EQ(rowSlot, 4);
    EXPECT_EQ(captions(4), (QStringList{"10:15", "Béla", "Jóga"}));
    EXPECT_EQ(
        committedValue(QStringLiteral("select OKTATOKAZON from %1 where %2 = %3 and ERVDATUM = '%4' and SORSZAM = 4")
                           .arg(frozenTable(), column())
                           .arg(first)
                           .arg(past.toString(Qt::ISODate)))
            .toInt(),
        bela);
    // The weekly row must still name Anna; otherwise a correction to one past day would spread to
    // every such weekday.
    EXPECT_EQ(value(QStringLiteral("select OKTATOKAZON from %1 where %2 = :R and NAPOKAZON = :N and SORSZAM = 4")
                        .arg(weeklyTable(), column()),
                    {{"R", first}, {"N", WeekdayNumber(past)}})
                  .toInt(),
              anna);
    // After a reload the board shows what the change stored.
    showDay(today);
    // Going to today and back is what forces the reload, as setting the same date again would do
    // nothing.
    showDay(past);
    EXPECT_EQ(captions(4), (QStringList{"10:15", "Béla", "Jóga"}));
}

TEST_P(BoardTest, InstructorPanelNamingNoListedInstructorOpensNothing) {
    setSlot(first, today, 1, anna, yoga, QTime(7, 0));
    openBoard();
    // The list has to be closed and reopened to drop Anna; the slot itself still refers to her
    // key.
    exec("update OKTATOK set AKTIV = 'F' where AZON = :A", {{"A", anna}});
    dm->dataset("Oktatok").close();
    dm->dataset("Oktatok").open();
    board->PanelDblClick(1, Kind::Instructor);
    EXPECT_EQ(slotChange.kind, 0);
    board->PanelDblClick(1, Kind::ClassType);
    // Adds 2 for the pool, so this line depends on the numeric order of the slot sources;
    // renumbering them would break it.
    EXPECT_EQ(slotChange.kind, WeeklyRoomSlot + (pool() ? 2 : 0));
}

TEST_P(BoardTest, DateChangeKeepsTheRoomButReturnsThePoolToTheFirstPool) {
    for (int r : {first, second})
        for (const QDate& d : {today, today.addDays(1)}) setSlot(r, d, 1, anna, yoga, QTime(7, 0));
    openBoard();
    dm->dataset(pool() ? "Medence" : "Terem").locate("AZON", second);
    // Moving the dataset cursor stands for the choice in the lookup; this call then tells the
    // board about it, as the control would.
    board->LookupChosen();
    showDay(today.addDays(1));
    EXPECT_EQ(board->Cursor().resource, pool() ? first : second);
}

TEST_P(BoardTest, MovingToTheNextResourceShowsItsTimetableAndBookings) {
    setSlot(first, today, 1, anna, yoga, QTime(7, 0));
    setSlot(second, today, 2, bela, spinning, QTime(9, 0));
    book(second, today, 2, {}, "F", "F", 5, 1);
    openBoard();
    EXPECT_EQ(shownSlots(), (QList<int>{1}));
    dm->dataset(pool() ? "Medence" : "Terem").next();
    board->resourceMoved();
    EXPECT_EQ(shownSlots(), (QList<int>{2}));
    EXPECT_EQ(captions(2), (QStringList{"9:00", "Béla", "Spinning"}));
    EXPECT_EQ(list(2).recordCount(), 1);
    EXPECT_EQ(counters(2), (QStringList{"0", "0", "0", "1"}));
    // Leaving the tab remembers the resource; showing it again returns to it.
    board->hide();
    // Moves the shared cursor away while the board is hidden, so coming back to the second
    // resource must come from what the board remembered.
    dm->dataset(pool() ? "Medence" : "Terem").first();
    board->show();
    EXPECT_EQ(board->Cursor().resource, second);
}

// Counts how often each dataset is opened. The spies are attached after openBoard, so the first
// load is not included and every number is a reload caused by the steps below.
TEST_P(BoardTest, DayOrResourceChangeReadsOnlyWhatChangedAndOnce) {
    for (int r : {first, second}) setSlot(r, today.addDays(1), 1, anna, yoga, QTime(7, 0));
    openBoard();
    db::Dataset& resources = dm->dataset(pool() ? "Medence" : "Terem");
    QSignalSpy resourceReads(&resources, &db::Dataset::opened);
    QSignalSpy weekReads(&timetable(false), &db::Dataset::opened);
    QSignalSpy listReads(&list(1), &db::Dataset::opened);
    showDay(today.addDays(1));
    EXPECT_EQ(resourceReads.count(), 0);
    // Tomorrow is another weekday, so the weekly timetable and the slot's list are each read once,
    // and the resources not at all.
    EXPECT_EQ(weekReads.count(), 1);
    EXPECT_EQ(listReads.count(), 1);
    // A week later: the same weekday's timetable stands, the lists are of the new day.
    showDay(today.addDays(8));
    EXPECT_EQ(weekReads.count(), 1);
    EXPECT_EQ(listReads.count(), 2);
    resources.locate("AZON", second);
    board->resourceMoved();
    EXPECT_EQ(resourceReads.count(), 0);
    // A new resource changes both the timetable and the bookings: each count rises by one, to 2
    // and 3, while the resource list stays as it was read.
    EXPECT_EQ(weekReads.count(), 2);
    EXPECT_EQ(listReads.count(), 3);
    EXPECT_EQ(board->Cursor().resource, second);
}

// Also covers the BoardTest cases written further down, since googletest pairs tests with
// parameters when it registers them, not at this line.
INSTANTIATE_TEST_SUITE_P(Boards, BoardTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Pool" : "Room"; });

// On the pool board's slot 3 a double click on the instructor or class type steps to the next list
// entry without opening the slot-change dialog.
class PoolSlot3 : public BoardFixture {
protected:
    bool pool() const override { return true; }
};

TEST_F(PoolSlot3, InstructorAndClassTypePanelsStepThroughTheirLists) {
    setSlot(first, today, 3, bela, yoga, QTime(9, 0));
    openBoard();
    QStringList instructors, types;
    for (int i = 0; i < 3; ++i) {
        board->PanelDblClick(3, Kind::Instructor);
        instructors << board->Panel(3, Kind::Instructor)->text();
    }
    // Past the last instructor the list goes on at its second row.
    EXPECT_EQ(instructors, (QStringList{"Csaba", "Béla", "Csaba"}));
    // Each step is stored in the weekly row, so after three clicks it holds Csaba.
    EXPECT_EQ(value("select OKTATOKAZON from UORAREND where MEDENCEAZON = :R and NAPOKAZON = :N and SORSZAM = 3",
                    {{"R", first}, {"N", WeekdayNumber(today)}})
                  .toInt(),
              csaba);
    // Hides the fixture's list(slot) helper for the rest of this test.
    db::Dataset& list = dm->dataset("Edzestipus");
    // Loads every row first, so that recordCount gives the full length of the cycle.
    list.fetchAll();
    QStringList names;
    for (int r = 0; r < list.recordCount(); ++r) names << list.value(r, list.fieldIndex("MEGNEV")).toString();
    const int at = names.indexOf("Jóga");
    // As many clicks as there are types go once round the list. With two names and "Jóga" at index
    // 0, the clicks reach index 1 and then (0 + 2) % 2 = 0 again.
    for (int i = 1; i <= names.size(); ++i) {
        board->PanelDblClick(3, Kind::ClassType);
        types << board->Panel(3, Kind::ClassType)->text();
        EXPECT_EQ(types.last(), names[(at + i) % names.size()]);
    }
    // Back at "Jóga": the capacity follows at once on a weekly day.
    EXPECT_EQ(types.last(), "Jóga");
    EXPECT_EQ(board->SlotCapacity(3), 3);
    EXPECT_EQ(slotChange.kind, 0);
}

namespace {

// "-" on a past day needs the operator's right to delete back-dated rows; today it does not.
struct BackDatedCase : NamedCase {
    bool pool;
    int daysBack;
    // The value stored in the operator's VISSZABELEPTETHET column.
    const char* right;
    // The answer queued for the question; it goes unused when the delete is refused beforehand.
    bool yes;
    bool deleted;
    // True if the refusal message is expected, in which case the question must not appear at all.
    bool refused;
};

class BackDatedDelete : public BoardFixture, public ::testing::WithParamInterface<BackDatedCase> {
protected:
    bool pool() const override { return GetParam().pool; }
};

}  // namespace

TEST_P(BackDatedDelete, RefusesWithoutTheRightOnlyForPastDays) {
    const BackDatedCase& c = GetParam();
    // SetUp opened the operator's row while it still said "F", so the cases with the right pass
    // only if the board goes by the value stored now.
    exec("update ALK set VISSZABELEPTETHET = :V where AZON = :A", {{"V", c.right}, {"A", op}});
    const QDate day = today.addDays(-c.daysBack);
    setSlot(first, day, 1, anna, yoga, QTime(7, 0));
    // Needed for the past days, which would otherwise show no slot; today is displayed from the
    // weekly rows either way.
    freeze(day);
    const int row = book(first, day, 1, {}, "F", "F", 5, 1);
    openBoard();
    showDay(day);
    // Stops here if the cursor is not on the booked row, since DeleteClick would then be tested on
    // something else.
    ASSERT_EQ(list(1).field("AZON").toInt(), row);
    ui::Messages::queueAnswer(c.yes ? ui::Answer::Yes : ui::Answer::No);
    board->DeleteClick(1);
    EXPECT_EQ(count(bookingTable(), "AZON = :A", {{"A", row}}), c.deleted ? 0 : 1);
    const QStringList shown = ui::Messages::shownTexts();
    EXPECT_EQ(shown.contains("Nincs joga visszamenőleg törölni a beléptetést !"), c.refused);
    // Exactly one of the two messages is expected in each case. Answering "No" still counts as
    // asked: the question is shown, nothing is refused and the row stays.
    EXPECT_EQ(shown.contains("Valóban törli?"), !c.refused);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BackDatedDelete,
    ::testing::Values(BackDatedCase{{"RoomTodayWithoutRight"}, false, 0, "F", true, true, false},
                      BackDatedCase{{"RoomYesterdayWithoutRight"}, false, 1, "F", true, false, true},
                      BackDatedCase{{"RoomYesterdayWithRight"}, false, 1, "T", true, true, false},
                      BackDatedCase{{"RoomAnsweredNo"}, false, 0, "T", false, false, false},
                      BackDatedCase{{"PoolYesterdayWithoutRight"}, true, 1, "F", true, false, true},
                      BackDatedCase{{"PoolYesterdayWithRight"}, true, 1, "T", true, true, false},
                      // An empty right is no right.
                      BackDatedCase{{"RoomYesterdayEmptyRight"}, false, 1, "", true, false, true},
                      BackDatedCase{{"PoolYesterdayEmptyRight"}, true, 1, "", true, false, true},
                      BackDatedCase{{"PoolTodayEmptyRight"}, true, 0, "", true, true, false}),
    CaseName());

namespace {

// Capacity 3: rows after the third are the waiting list.
struct ColourCase : NamedCase {
    // Three flags, entered, coupon and free, followed by the row's place in the list counted from
    // 1. With a capacity of 3, place 3 is within and place 4 is waiting.
    BookingRowState row;
    QColor colour;
};

class BookingRowColours : public ::testing::TestWithParam<ColourCase> {};

}  // namespace

TEST_P(BookingRowColours, FollowTheRowsStateAndPlaceAgainstTheCapacity) {
    EXPECT_EQ(BookingRowColour(GetParam().row, 3), GetParam().colour);
}

// Coupon and free colours apply only to entered rows, and coupon wins over free. The waiting list
// lightens plain booked and plain entered rows, while a coupon row has the same colour at place 5
// as at place 2.
INSTANTIATE_TEST_SUITE_P(
    Rows, BookingRowColours,
    ::testing::Values(ColourCase{{"BookedWithin"}, {false, false, false, 3}, QColor(128, 128, 128)},
                      ColourCase{{"BookedWaiting"}, {false, false, false, 4}, QColor(192, 192, 192)},
                      ColourCase{{"EnteredWithin"}, {true, false, false, 1}, QColor(0, 0, 255)},
                      ColourCase{{"EnteredWaiting"}, {true, false, false, 5}, QColor(128, 128, 255)},
                      ColourCase{{"CouponWaiting"}, {true, true, false, 5}, QColor(0, 255, 255)},
                      ColourCase{{"FreeWaiting"}, {true, false, true, 4}, QColor(0, 255, 0)},
                      ColourCase{{"CouponAndFree"}, {true, true, true, 2}, QColor(0, 255, 255)},
                      ColourCase{{"BookedWithCouponFlag"}, {false, true, false, 1}, QColor(128, 128, 128)}),
    CaseName());

TEST(TimetableBoardRules, CyclesAndTimes) {
    // Instructors go on at the list's second row after the last, class types at the first.
    EXPECT_EQ(NextInCycle(1, 3, 1), 2);
    // Index 2 is the last of 3 rows, so the step restarts at the third argument: 1 for
    // instructors, 0 for class types.
    EXPECT_EQ(NextInCycle(2, 3, 1), 1);
    EXPECT_EQ(NextInCycle(2, 3, 0), 0);
    // An index of -1, meaning not found in the list, stays -1 and does not turn into the first
    // row.
    EXPECT_EQ(NextInCycle(-1, 3, 0), -1);
    EXPECT_EQ(SlotTimeText(QTime(10, 15, 30)), "10:15");
    // As the clock shows a time: no leading zero, also for a time stored as text.
    EXPECT_EQ(SlotTimeText(QTime(7, 5)), "7:05");
    EXPECT_EQ(SlotTimeText(QStringLiteral("09:30:00")), "9:30");
    EXPECT_EQ(SlotTimeText(QVariant()), "");
    EXPECT_TRUE(SlotHeld("T", 2));
    // Active but with instructor 1, who stands for no class, so the slot is not held.
    EXPECT_FALSE(SlotHeld("T", 1));
    EXPECT_FALSE(SlotHeld("F", 2));
    // The first argument is the pool, the second the frozen day.
    EXPECT_EQ(SlotSourceFor(false, true), FrozenRoomSlot);
    EXPECT_EQ(SlotSourceFor(true, false), WeeklyPoolSlot);
}

// One form serves both boards: each part carries its own board's designer name once, none
// keeps its role in the form, and only the pool board has the group-entry button.
TEST_P(BoardTest, EveryPartOfTheFormCarriesTheBoardsDesignerName) {
    openBoard();
    const TimetableBoardDesign& d = board->design();
    QStringList names{d.lookup,     d.codeField, d.preBooking, d.datePicker,
                      d.calledBack, d.search,    d.unitSwitch, d.legend};
    for (const char* n : d.details) names << n;
    for (const TimetableBoardDesign::Slot& s : d.slotNames)
        names << s.box << s.grid << s.minus << s.enter << s.time << s.instructor << s.classType << s.entered << s.coupon
              << s.free << s.booked;
    // Empty on the room board, which has no such button; the pointer has to be tested before it
    // becomes a QString.
    if (d.groupEntry) names << d.groupEntry;
    // Exactly one match is required, which catches a part that was not renamed as well as a name
    // given twice.
    for (const QString& n : names) EXPECT_EQ(board->findChildren<QWidget*>(n).size(), 1) << n.toStdString();
    const QRegularExpression role(
        QStringLiteral("^(slot\\d.*|lookup|codeField|preBooking|datePicker|calledBack|search|"
                       "unitSwitch|groupEntry|legend|detail(Name|Code|Pass|Occasions|Operator|Date|Phone))$"));
    int groupButtons = 0;
    for (QWidget* w : board->findChildren<QWidget*>()) {
        EXPECT_FALSE(role.match(w->objectName()).hasMatch()) << w->objectName().toStdString();
        // Searched by caption and not by name, so a group button left on the room board under any
        // name would still be counted.
        if (auto* b = qobject_cast<QPushButton*>(w); b && b->text() == "Csoport") ++groupButtons;
    }
    EXPECT_EQ(groupButtons, pool() ? 1 : 0);
}
