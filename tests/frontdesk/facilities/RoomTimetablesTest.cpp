// The room and pool windows on a real database, one table over the two: a new room with its
// week of slots, an inactive room kept in the window only, no row started in the timetable,
// a slot's new times taken by its bookings from today on, and the printed timetable, a page a
// room with the seller's picture behind it only when there is one.
#include "tests/frontdesk/facilities/FacilityFixture.h"

#include "frontdesk/facilities/TimetableGrid.h"
#include "frontdesk/facilities/TimetablePrint.h"
#include "shared/DBGrid.h"
#include "tests/frontdesk/SessionStandIn.h"
#include "tests/frontdesk/products/ProductsFixture.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace kelvora;
using settingstest::typeInto;

namespace {

// The room timetable window's controls, by their designer names.
constexpr char kRoomsAdd[] = "BitBtn1";
constexpr char kRoomsPrint[] = "BitBtn3";
constexpr char kRoomsExit[] = "BitBtn6";
constexpr char kRoomsChooser[] = "DBLookupComboBox1";
// The new room's.
constexpr char kNewRoomOk[] = "BitBtn1";

// Each row holds all that differs between rooms and pools, so one test body serves both. The
// fields are filled by position and share one type: two values swapped in kKinds still compile,
// and show only as a failing query or lookup.
struct Kind {
    const char* window;
    const char* addDialog;
    const char* roomTable;
    const char* groupTable;
    const char* groupColumn;
    const char* timetableTable;
    const char* roomColumn;
    const char* bookingTable;
    // The dataset that rooms() reads. It is expected to leave inactive rooms out, unlike the
    // window's own chooser.
    const char* rooms;
    // The column of ELADO that holds the picture printed behind this kind's timetable.
    const char* picture;
    const char* procedure;
};

// The first string of a row also ends the test's name, so it must be unique here and hold only
// letters, digits and underscores.
const Kind kKinds[] = {
    {"Aerobictermek", "Aerobicteremfelvetel", "TEREM", "TEREMCSOP", "TEREMCSOPAZON", "ORAREND", "TEREMAZON", "AEROBIC",
     "Terem", "AEROBICHATLAPKEP", "PROC_TEREM_BESZURAS"},
    {"Medencek", "Medencefelvetel", "MEDENCE", "MEDENCECSOP", "MEDENCECSOPAZON", "UORAREND", "MEDENCEAZON", "USZAS",
     "Medence", "USZASHATLAPKEP", "PROC_MEDENCE_BESZURAS"},
};

class RoomKinds : public facilitytest::FacilityTest, public ::testing::WithParamInterface<Kind> {
protected:
    QString t(const char* name) const { return QString::fromLatin1(name); }
    // The group is inserted on the first call and reused afterwards, so all rooms of one test
    // share it.
    int groupKey() {
        if (!group_)
            group_ = insert(t(GetParam().groupTable), {{"MEGNEV", "Csoport"}, {"AKTIV", "T"}, {"ALKAZON", anna}});
        return group_;
    }
    // A room through the database's own insert, with its week of slots.
    int room(const char* name, const char* active = "T") {
        // The group column's name serves as the procedure's parameter name too, which lets one
        // call fit both procedures.
        call(t(GetParam().procedure), {{"MEGNEV", name},
                                       {"AKTIV", active},
                                       {t(GetParam().groupColumn), groupKey()},
                                       {"EGYSEGAZON", 1},
                                       {"ALKAZON", anna}});
        // The key is looked up by name, so a test must give each of its rooms a different one.
        return value(QStringLiteral("select AZON from %1 where MEGNEV = :N").arg(t(GetParam().roomTable)),
                     {{"N", name}})
            .toInt();
    }
    // The booking carries no timetable key. What ties it to a slot is the room, the weekday of its
    // date and the slot's number within that day.
    int booking(int room, const QDate& day, int slot, QTime from, QTime to) {
        return insert(t(GetParam().bookingTable), {{"NEV", "Vendég"},
                                                   {t(GetParam().roomColumn), room},
                                                   {"ERVDATUM", day},
                                                   {"SORSZAM", slot},
                                                   {"TOL", from},
                                                   {"IG", to},
                                                   {"ALKAZON", anna}});
    }
    // Gives the start only: the query names both columns, but the result is read as a single time.
    // A test that needs the end selects IG by itself.
    QString bookedTimes(int booking) {
        return value(QStringLiteral("select TOL, IG from %1 where AZON = :A").arg(t(GetParam().bookingTable)),
                     {{"A", booking}})
            .toTime()
            .toString(QStringLiteral("HH:mm"));
    }
    QStringList rooms() {
        db::Dataset& list = ds(GetParam().rooms);
        // Fetched to the end first, so that recordCount() covers the whole list and not just the
        // rows read so far.
        list.fetchAll();
        QStringList names;
        for (int r = 0; r < list.recordCount(); ++r)
            names << list.value(r, list.fieldIndex(QStringLiteral("MEGNEV"))).toString();
        return names;
    }
    ui::TAutosizeDBGrid* grid(QWidget* w) { return widget<ui::TAutosizeDBGrid>(QStringLiteral("DBGrid1"), w); }
    // 0 until groupKey() has inserted the group.
    int group_ = 0;
};

TEST_P(RoomKinds, ANewRoomComesWithItsWeekOfSlots) {
    const Kind& k = GetParam();
    groupKey();
    room("Alsó");
    QWidget* w = window(k.window);
    w->show();
    QWidget* dialog = window(k.addDialog);
    // The click does not come back while the dialog is open, so the typing and the OK are handed
    // over as the second function.
    whileModal([&] { click(kRoomsAdd, w); },
               [&] {
                   typeInto(widget<QLineEdit>(QStringLiteral("Edit1"), dialog), QStringLiteral("Felső"));
                   click(kNewRoomOk, dialog);
               });
    // The test picks neither unit nor group in the dialog. Asking for both here checks that the
    // dialog filled them in by itself.
    const int key = value(QStringLiteral("select AZON from %1 where MEGNEV = 'Felső' and EGYSEGAZON = 1 and %2 = :G")
                              .arg(t(k.roomTable), t(k.groupColumn)),
                          {{"G", groupKey()}})
                        .toInt();
    ASSERT_GT(key, 0);
    // 42 is 7 days of 6 slots each.
    EXPECT_EQ(value(QStringLiteral("select count(*) from %1 where %2 = :R").arg(t(k.timetableTable), t(k.roomColumn)),
                    {{"R", key}})
                  .toInt(),
              42);
    EXPECT_EQ(offered(kRoomsChooser, w), QStringList({"Alsó", "Felső"}));
    // Adding a room leaves the chooser where it was, so the grid checked below shows the week of
    // "Alsó", not of the new room.
    EXPECT_EQ(widget<QComboBox>(kRoomsChooser, w)->currentText(), "Alsó");
    // The grid shows the chosen room's week, a day's slots together.
    EXPECT_EQ(grid(w)->model()->rowCount(), 42);
    // Column 1 is the day's name. With six slots a day, rows 0 to 5 are Sunday and row 6 is
    // Monday's first.
    EXPECT_EQ(grid(w)->model()->index(0, 1).data().toString(), "Vasárnap");
    EXPECT_EQ(grid(w)->model()->index(6, 1).data().toString(), "Hétfő");
}

// The rooms' and the pools' timetables are titled alike, in Hungarian, never by the columns'
// names in the database.
TEST_P(RoomKinds, TheTimetablesColumnsHaveHungarianTitles) {
    room("Nagy");
    QWidget* w = window(GetParam().window);
    w->show();
    QStringList titles;
    for (int c = 0; c < grid(w)->model()->columnCount(); ++c)
        titles << grid(w)->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
    // The order matters as well as the wording: the other tests reach slot number, day, start and
    // end as columns 0 to 3.
    EXPECT_EQ(titles, QStringList({"SORSZÁM", "NAP", "TÓL", "IG", "OKTATÓ", "EDZÉS", "MEGJEGYZÉS"}));
    click(kRoomsExit, w);
}

// A slot's start without its end is refused by "IG" whichever way the row is left, the row kept
// as typed and nothing stored; with its end it is stored.
TEST_P(RoomKinds, AStartWithoutAnEndIsRefusedByTheEndsTitle) {
    const Kind& k = GetParam();
    const int r = room("Nagy");
    // All slots of the room are emptied first, so the start typed below is the only time in its
    // row and the end is really missing.
    exec(QStringLiteral("update %1 set TOL = null, IG = null where %2 = :R").arg(t(k.timetableTable), t(k.roomColumn)),
         {{"R", r}});
    QWidget* w = window(k.window);
    w->show();
    ui::TAutosizeDBGrid* g = grid(w);
    QAbstractItemModel* model = g->model();
    // The row's database key, taken before the edit, lets the stored row be read directly, past
    // whatever the grid still holds.
    const int key = model->index(1, 0).data(ui::DatasetModel::KeyRole).toInt();
    g->setCurrentIndex(model->index(1, 2));
    ASSERT_TRUE(model->setData(model->index(1, 2), QTime(9, 0), Qt::EditRole));
    const QString start = QStringLiteral("select TOL from %1 where AZON = %2").arg(t(k.timetableTable)).arg(key);
    // Another row chosen, then "Kilépés".
    ui::Messages::clearShown();
    // Choosing row 3 makes the grid try to store row 1. The refusal must bring the current row
    // back to 1.
    g->setCurrentIndex(model->index(3, 2));
    EXPECT_EQ(shownTexts(), QStringList{"\"IG\" nincs kitöltve!"});
    EXPECT_EQ(g->currentIndex().row(), 1);
    ui::Messages::clearShown();
    click(kRoomsExit, w);
    EXPECT_EQ(shownTexts(), QStringList{"\"IG\" nincs kitöltve!"});
    EXPECT_TRUE(w->isVisible());
    // The database still has no start while the grid shows 09:00: the typed value lives only in
    // the unsaved row.
    EXPECT_TRUE(value(start).isNull());
    EXPECT_EQ(model->index(1, 2).data().toString(), "09:00");
    // With its end the slot is stored.
    ui::Messages::clearShown();
    ASSERT_TRUE(model->setData(model->index(1, 3), QTime(10, 0), Qt::EditRole));
    click(kRoomsExit, w);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(value(start).toTime(), QTime(9, 0));
}

TEST_P(RoomKinds, AnInactiveRoomIsListedInTheWindowOnlyAndTheGridStartsNoRow) {
    const Kind& k = GetParam();
    room("Nagy");
    room("Kicsi", "F");
    QWidget* w = window(k.window);
    w->show();
    // "Nagy" was inserted first but "Kicsi" is listed first, so the chooser goes by name and not
    // by age.
    EXPECT_EQ(offered(kRoomsChooser, w), QStringList({"Kicsi", "Nagy"}));
    ui::TAutosizeDBGrid* g = grid(w);
    g->setFocus();
    // The last row is where Down could append a new one, and Insert could open one above it.
    // Neither key may change the 42 rows.
    g->setCurrentIndex(g->model()->index(g->model()->rowCount() - 1, 2));
    QTest::keyClick(g, Qt::Key_Insert);
    QTest::keyClick(g, Qt::Key_Down);
    EXPECT_EQ(g->model()->rowCount(), 42);
    click(kRoomsExit, w);
    // 84 is two rooms of 42 slots, so the inactive room has its week too. Counting after the exit
    // would also catch a row stored on leaving.
    EXPECT_EQ(value(QStringLiteral("select count(*) from %1").arg(t(k.timetableTable))).toInt(), 84);
    // The boards list the active rooms.
    EXPECT_EQ(rooms(), QStringList({"Nagy"}));
}

TEST_P(RoomKinds, ASlotsNewTimesMoveItsBookingsFromTodayOnAndNoOthers) {
    const Kind& k = GetParam();
    const int r = room("Nagy");
    // Qt counts Monday as 1 and Sunday as 7. Sunday gives 7 % 7 + 1 = 1, Monday 1 % 7 + 1 = 2 and
    // Saturday 6 % 7 + 1 = 7.
    const int weekday = today.dayOfWeek() % 7 + 1;  // 1 Sunday … 7 Saturday
    exec(QStringLiteral("update %1 set TOL = '10:00', IG = '11:00' where %2 = :R")
             .arg(t(k.timetableTable), t(k.roomColumn)),
         {{"R", r}});
    const QTime ten(10, 0), eleven(11, 0);
    // All five bookings start with the same times. The last three each differ from today's in one
    // point: a past date, another weekday or another slot number.
    const int todays = booking(r, today, 2, ten, eleven);
    const int nextWeek = booking(r, today.addDays(7), 2, ten, eleven);
    const int lastWeek = booking(r, today.addDays(-7), 2, ten, eleven);
    const int tomorrow = booking(r, today.addDays(1), 2, ten, eleven);
    const int otherSlot = booking(r, today, 3, ten, eleven);
    QWidget* w = window(k.window);
    w->show();
    // The slot is the weekday's second row; the operator types new times into it.
    QAbstractItemModel* model = grid(w)->model();
    // For a Wednesday, weekday 4, this is (4 - 1) * 6 + 1 = 19: the day's slots are rows 18 to 23
    // and its second is row 19.
    const int row = (weekday - 1) * 6 + 1;
    // Column 0 is the slot number. Stopping here keeps a changed row order from sending the edit
    // to a different slot.
    ASSERT_EQ(model->index(row, 0).data().toInt(), 2);
    // Until the end is typed too, the row runs from 17:30 to 11:00, so both cells must be set
    // before the row is left.
    ASSERT_TRUE(model->setData(model->index(row, 2), QTime(17, 30), Qt::EditRole));
    ASSERT_TRUE(model->setData(model->index(row, 3), QTime(18, 30), Qt::EditRole));
    EXPECT_EQ(model->index(row, 2).data().toString(), "17:30");
    // Leaving the window stores the row, so the bookings are read only after this.
    click(kRoomsExit, w);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    for (const int moved : {todays, nextWeek}) EXPECT_EQ(bookedTimes(moved), "17:30");
    EXPECT_EQ(
        value(QStringLiteral("select IG from %1 where AZON = :A").arg(t(k.bookingTable)), {{"A", todays}}).toTime(),
        QTime(18, 30));
    for (const int kept : {lastWeek, tomorrow, otherSlot}) EXPECT_EQ(bookedTimes(kept), "10:00");
}

TEST_P(RoomKinds, ThePrintHasAPageARoomAndTheSellersPictureOnlyWhenThereIsOne) {
    const Kind& k = GetParam();
    room("Alsó");
    room("Felső");
    exec(QStringLiteral("update IBINI set PRINTERA4 = 'Irodai' where AZON = 5"));
    // The update went straight to the database, so the dataset is reopened to see it and placed on
    // row 5 before the session is set up from it.
    ds("Ibini").close();
    ds("Ibini").open();
    ASSERT_TRUE(ds("Ibini").locate(QStringLiteral("AZON"), 5));
    // The printer is the session's setting, as the start-up read it.
    frontdesktest::ProvideSession(*windows, *dm);
    QWidget* w = window(k.window);
    w->show();
    click(kRoomsPrint, w);
    // An assertion that stops the test, since the lines below index printed[0].
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].pageCount(), 2);
    EXPECT_TRUE(printed[0].background.isNull());
    EXPECT_EQ(printers, QStringList({"Irodai"}));
    const QSizeF page = printed[0].pages[0].size;
    // Wider than high: the timetable is printed landscape.
    EXPECT_GT(page.width(), page.height());
    const QString text = productstest::receiptText(printed[0]);
    EXPECT_TRUE(text.contains("Alsó")) << text.toStdString();
    EXPECT_TRUE(text.contains("Felső")) << text.toStdString();
    EXPECT_TRUE(text.contains("Vasárnap")) << text.toStdString();
    EXPECT_TRUE(text.contains(kTimetableFooter)) << text.toStdString();
    // The unusual size is what identifies this picture in the second print.
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // Nothing is reopened between the two prints, so the second one has to look the picture up
    // anew when it is made.
    exec(QStringLiteral("update ELADO set %1 = :P where AZON = 1").arg(t(k.picture)), {{"P", bytes}});
    click(kRoomsPrint, w);
    ASSERT_EQ(printed.size(), 2u);
    EXPECT_FALSE(printed[1].background.isNull());
    EXPECT_EQ(printed[1].background.size(), QSize(40, 30));
}

// The window's name ends each test's name, as in "/Medencek", so a failure tells which kind broke.
INSTANTIATE_TEST_SUITE_P(Kinds, RoomKinds, ::testing::ValuesIn(kKinds),
                         [](const ::testing::TestParamInfo<Kind>& info) { return std::string(info.param.window); });

// Needs no database or window: the layout is worked out from plain structures alone.
TEST(TimetablePrintLayout, ADaysNameStandsOnceAndEveryRoomHasItsPage) {
    TimetablePrintRoom hall{
        QStringLiteral("Nagyterem"),
        {{QStringLiteral("Hétfő"), QTime(9, 0), QTime(10, 0), QStringLiteral("Jóga"), QStringLiteral("Kiss Éva")},
         {QStringLiteral("Hétfő"), QTime(17, 0), QTime(18, 0), QStringLiteral("Zumba"), QStringLiteral("Nagy Ádám")},
         {QStringLiteral("Kedd"), QTime(9, 0), QTime(10, 0), QStringLiteral("Jóga"), QStringLiteral("Kiss Éva")}}};
    // The second room has no slots and must still get its page. The null image means no
    // background.
    const report::PreparedReport out =
        PrepareTimetablePrint(QStringLiteral("Órarend"), {hall, {QStringLiteral("Kisterem"), {}}}, QImage());
    ASSERT_EQ(out.pageCount(), 2);
    QStringList texts;
    for (const report::DrawItem& item : out.pages[0].items) texts << item.text;
    // count() compares whole strings, so this finds the day's name only as a text of its own, not
    // inside a slot's line.
    EXPECT_EQ(texts.count(QStringLiteral("Hétfő")), 1);
    EXPECT_EQ(texts.count(QStringLiteral("Kedd")), 1);
    EXPECT_TRUE(texts.contains(QStringLiteral("17:00 - 18:00  Zumba  Nagy Ádám")));
    // The room's name must stay the first item drawn on its page.
    EXPECT_EQ(texts.first(), QStringLiteral("Nagyterem"));
}

}  // namespace

namespace {

// A time cell is typed as text: what is no time is refused (never read as 00:00), nothing
// typed is no time at all.
TEST(TimetableCellTime, WhatIsNoTimeIsRefusedNotReadAsMidnight) {
    // The result is optional, and an empty optional equals no QTime, so each comparison also
    // proves that the text was accepted.
    EXPECT_EQ(TypedTime(QStringLiteral("8:30")), QTime(8, 30));
    EXPECT_EQ(TypedTime(QStringLiteral("08.30")), QTime(8, 30));
    EXPECT_EQ(TypedTime(QStringLiteral("17")), QTime(17, 0));
    // Nothing typed gives a filled optional holding a null time, which clears the cell. Refused
    // text gives an empty optional, and callers must keep the two apart.
    EXPECT_EQ(TypedTime(QString()), QTime());
    // In turn: letters, an hour past 23, minutes past 59, a long run of digits and a number with
    // an exponent.
    for (const char* bad : {"abc", "25:00", "8:75", "5990000000013", "1e5"})
        EXPECT_FALSE(TypedTime(QString::fromLatin1(bad)).has_value()) << bad;
}

}  // namespace
