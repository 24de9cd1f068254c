// The "Munkaidő" page of the running staff program on a real database: the month's work
// days, a column per member of the group as the layout row says, the fill and clear
// dialog by mode, the figures above a column, a group without a layout row, the next day
// type of a double click, a time typed into the grid, and the printed schedule.
#include "staff/MonthSchedule.h"
#include "staff/Munkaido.h"
#include "staff/MunkaidoTab.h"
#include "staff/Zovozabeosztasfeltoltes.h"
#include "tests/report/ReportTestUtil.h"
#include "tests/staff/StaffFixture.h"
#include "tests/support/Wait.h"
#include "ui_Munkaido.h"
#include "ui_MunkaidoTab.h"
#include "ui_Zovozabeosztasfeltoltes.h"
#include "ui_Zovozamodosit.h"

#include "database/Catalogue.h"
#include "database/DataModule.h"
#include "report/ReportPreview.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

using namespace stafftest;
using ui::Messages;

namespace {

// Figures in the order of the panels: És, Ét, Ló, Hs, Ló, Ln, Tó.
enum Figure { VacationLeft, OvertimeLeft, WorkedHours, FreeDays, BookedHours, WorkedDays, Overtime };

// Runs the schedule page inside the started program, with a group of two, a second group with one
// member, and the year 2025 already created. Most tests follow one loop: change the month through
// a button, a grid cell or SQL, let the page reload, then compare its columns and figures with the
// ALKBEOSZTAS rows. Rows changed by SQL reach the page only after reloadDays or a reopened
// dataset. Columns are numbered from 1 and one column stands for one employee.
class MonthSchedulePageTest : public StaffProgramTest {
protected:
    void SetUp() override {
        StaffProgramTest::SetUp();
        // June 2025: 21 work days and 9 other days.
        setDay(QDate(2025, 6, 10), QTime(9, 0));
        group = insert("ALKCSOP",
                       {{"MEGNEV", "Recepció"}, {"AKTIV", "T"}, {"IDOTOL", QTime(7, 0)}, {"IDOIG", QTime(15, 0)}});
        other =
            insert("ALKCSOP", {{"MEGNEV", "Büfé"}, {"AKTIV", "T"}, {"IDOTOL", QTime(10, 0)}, {"IDOIG", QTime(18, 0)}});
        anna = member("Anna Első", group);
        bela = member("Béla Második", group);
        csaba = member("Csaba Büfés", other);
        // Béla's own hours differ from his group's 7:00 to 15:00, so a stored time shows whether a
        // fill used the group's hours or his.
        exec("update ALK set IDOTOL = '09:00', IDOIG = '17:00' where AZON = :A", {{"A", bela}});
        {
            // The year is made through a module of its own, whose scope ends before the program
            // starts. It comes after the employees, so that they have schedule rows for the year.
            static const db::Catalogue catalogue = db::Catalogue::load();
            db::DataModule dm(db(), QStringLiteral("Zovoza"), catalogue);
            year = zovoza::CreateOrCompleteYear(dm, "2025", {}, {op, 1}).yearKey.toInt();
        }
        ASSERT_TRUE(start(arguments()));
        // Whatever was shown during the start is dropped, because several tests expect no message
        // at all.
        Messages::clearShown();
        ASSERT_TRUE(dataset("Alkcsop").locate("AZON", group));
        widget<QTabWidget>(kPages, &main())->setCurrentWidget(widget(kSchedulePage, &main()));
        // The page follows the current row of Alkcsop, but the move by locate is announced to it
        // here by hand.
        tab().groupChosen();
    }
    // Makes an operator who belongs to the group in both tables: the membership itself and an
    // entry dated 2020, well before the scheduled year.
    int member(const QString& name, int ofGroup) {
        const int who = stafftest::addOperator(harness(), {{"NEV", name}, {"SZULDATUM", QDate(1990, 1, 1)}});
        insert("ALKCSOPTAGSAG", {{"ALKAZON", who}, {"ALKCSOPAZON", ofGroup}, {"JOG", "T"}});
        insert("ALKKIBELEPES", {{"ALKAZON", who}, {"ALKCSOPAZON", ofGroup}, {"BELEPESDATUM", QDate(2020, 1, 1)}});
        return who;
    }
    zovoza::TMunkaidoTab& tab() { return *main().munkaido(); }
    zovoza::TZovozabeosztasfeltoltes& fillDialog() {
        return *program->windows().get<zovoza::TZovozabeosztasfeltoltes>("Zovozabeosztasfeltoltes");
    }
    QStringList shownColumns() {
        QStringList names;
        for (int n = 1; n <= 8; ++n)
            if (!tab().column(n)->isHidden()) names << QString::number(n) + ":" + tab().selector(n)->currentText();
        return names;
    }
    QString figure(int column, Figure f) { return tab().figurePanel(column, f)->text(); }
    // The column name goes in as text, since SQL can't bind an identifier; the values are bound.
    // The month is fixed to June, the month the page shows.
    QVariant scheduled(int who, int day, const char* field) {
        return value(
            QStringLiteral("select %1 from ALKBEOSZTAS where ALKAZON = :A and EVEKAZON = :E and HONAPOKAZON = 6 "
                           "and HANYADIKA = :D")
                .arg(field),
            {{"A", who}, {"E", year}, {"D", day}});
    }
    // A button of the page that opens the fill dialog modally; `inside` runs while it is open.
    void whileFillDialog(QPushButton* button, const std::function<void(zovoza::TZovozabeosztasfeltoltes&)>& inside) {
        bool ran = false;
        // click() doesn't return while the modal dialog is open, so the work is queued first and
        // runs inside the dialog's event loop. That is also why capturing the locals by reference
        // works: they outlive the dialog.
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<zovoza::TZovozabeosztasfeltoltes*>(QApplication::activeModalWidget());
            // If no fill dialog came up, ran stays false and the check after the click reports the
            // button by name.
            if (!dialog) return;
            ran = true;
            inside(*dialog);
            // When the callback didn't close the dialog, for instance because OK was refused, it
            // is cancelled here; otherwise click() would never return and the test would hang.
            if (dialog->isVisible()) dialog->onCancelClicked();
        });
        button->click();
        EXPECT_TRUE(ran) << button->objectName().toStdString();
    }

    int group = 0, other = 0, anna = 0, bela = 0, csaba = 0, year = 0;
};

TEST_F(MonthSchedulePageTest, TheMonthShowsItsWorkDaysAndAColumnPerMemberOfTheGroup) {
    // Work days and their hours at eight a day: 21 * 8 = 168.
    EXPECT_EQ(widget<QLabel>(kScheduleWorkDays, &tab())->text(), "21 / 168");
    EXPECT_EQ(widget<QLabel>(kScheduleOtherDays, &tab())->text(), "9");
    EXPECT_TRUE(tab().layoutFound());
    EXPECT_EQ(shownColumns(), (QStringList{"1:Anna Első", "2:Béla Második"}));
    // All rows are fetched before counting, so the count is the month's 30 days and not just those
    // read so far.
    dataset("Alkbeo1").fetchAll();
    EXPECT_EQ(dataset("Alkbeo1").recordCount(), 30);
    EXPECT_EQ(tab().grid(1)->model()->rowCount(), 30);
    // Nothing is scheduled yet: no day worked, every day another one.
    EXPECT_EQ(figure(1, WorkedDays), "0");
    EXPECT_EQ(figure(1, FreeDays), "30");
    EXPECT_TRUE(Messages::shownTexts().isEmpty()) << Messages::shownTexts().join('|').toStdString();
}

TEST_F(MonthSchedulePageTest, FillingTheGroupGivesItsMembersTheGroupsHoursAndTheFiguresFollow) {
    whileFillDialog(widget<QPushButton>(kScheduleFill, &tab()), [&](zovoza::TZovozabeosztasfeltoltes& d) {
        EXPECT_EQ(d.fillMode(), zovoza::FillMode::Fill);
        EXPECT_EQ(widget<QLabel>(kFillMonth, &d)->text(), "2025. Június");
        EXPECT_TRUE(widget<QRadioButton>(kFillByGroup, &d)->isChecked());
        EXPECT_EQ(widget<ui::DBLookupComboBox>(kFillGroup, &d)->currentText(), "Recepció");
        EXPECT_TRUE(widget<QLineEdit>(kFillGroupFrom, &d)->isVisible());
        EXPECT_FALSE(widget<QLineEdit>(kFillOperatorFrom, &d)->isVisible());
        // The times are shown with seconds, while the dialog also accepts a short form such as
        // 8:30.
        EXPECT_EQ(widget<QLineEdit>(kFillGroupFrom, &d)->text(), "07:00:00");
        d.onOkClicked();
    });
    // Monday 2 June is a work day, Saturday 7 June is not.
    EXPECT_EQ(scheduled(anna, 2, "IDOTOL").toTime(), QTime(7, 0));
    // 15:00 is the group's end. Béla's own would be 17:00, so a fill by group overrides the
    // members' personal hours.
    EXPECT_EQ(scheduled(bela, 2, "IDOIG").toTime(), QTime(15, 0));
    EXPECT_TRUE(scheduled(anna, 7, "IDOTOL").isNull());
    EXPECT_TRUE(scheduled(csaba, 2, "IDOTOL").isNull());
    // The page shows the month again with the figures of the filled schedule.
    EXPECT_EQ(figure(1, WorkedDays), "21");
    // 21 days from 7:00 to 15:00 make 21 * 8 = 168 hours, which equals the month's norm. Overtime
    // is therefore 0, and the free days are 30 - 21 = 9.
    EXPECT_EQ(figure(1, WorkedHours), "168");
    EXPECT_EQ(figure(1, BookedHours), "168");
    EXPECT_EQ(figure(1, FreeDays), "9");
    EXPECT_EQ(figure(1, Overtime), "0");
    EXPECT_EQ(tab().figurePanel(1, FreeDays)->styleSheet(), QString());
    EXPECT_EQ(figure(2, WorkedDays), "21");
    // Saturday worked too: one free day fewer than the month has and eight hours over, both red.
    exec(
        "update ALKBEOSZTAS set NAPTIPUSAZON = 1, IDOTOL = '07:00', IDOIG = '15:00' where ALKAZON = :A "
        "and EVEKAZON = :E and HONAPOKAZON = 6 and HANYADIKA = 7",
        {{"A", anna}, {"E", year}});
    // The update went past the page's datasets, so the days are read again before the figures can
    // follow.
    tab().reloadDays();
    // 22 days worked leave 30 - 22 = 8 free days against the month's 9, and 22 * 8 = 176 hours are
    // 8 above 168.
    EXPECT_EQ(figure(1, FreeDays), "8");
    EXPECT_EQ(figure(1, Overtime), "8");
    EXPECT_TRUE(tab().figurePanel(1, FreeDays)->styleSheet().contains("#FF0000"));
    EXPECT_TRUE(tab().figurePanel(1, Overtime)->styleSheet().contains("#FF0000"));
    // Béla's column keeps its plain style: the warning colour is decided per column, not for the
    // page.
    EXPECT_EQ(tab().figurePanel(2, Overtime)->styleSheet(), QString());
}

TEST_F(MonthSchedulePageTest, ClearModeHidesTheHoursAndEmptiesTheMonthOfTheGroup) {
    zovoza::FillScheduleMonth(program->dm(), zovoza::FillMode::Fill, year, 6, {true, group, {}});
    // The month was filled by calling the function directly, so the page needs the reload that the
    // dialog's OK otherwise brings.
    tab().reloadDays();
    EXPECT_EQ(figure(1, WorkedDays), "21");
    // The clear button opens the same dialog as the fill button; the mode alone decides whether
    // the hour fields appear, and here none of them may be visible.
    whileFillDialog(widget<QPushButton>(kScheduleClear, &tab()), [&](zovoza::TZovozabeosztasfeltoltes& d) {
        EXPECT_EQ(d.fillMode(), zovoza::FillMode::Clear);
        EXPECT_FALSE(widget<QLabel>(kFillFromLabel, &d)->isVisible());
        EXPECT_FALSE(widget<QLineEdit>(kFillGroupFrom, &d)->isVisible());
        EXPECT_FALSE(widget<QLineEdit>(kFillGroupUntil, &d)->isVisible());
        EXPECT_FALSE(widget<QLineEdit>(kFillOperatorFrom, &d)->isVisible());
        d.onOkClicked();
    });
    EXPECT_TRUE(scheduled(anna, 2, "IDOTOL").isNull());
    EXPECT_TRUE(scheduled(bela, 2, "IDOTOL").isNull());
    EXPECT_EQ(figure(1, WorkedDays), "0");
    EXPECT_EQ(figure(1, FreeDays), "30");
}

TEST_F(MonthSchedulePageTest, OneOperatorIsFilledWithTheHoursTypedForHim) {
    whileFillDialog(widget<QPushButton>(kScheduleFill, &tab()), [&](zovoza::TZovozabeosztasfeltoltes& d) {
        click(kFillByOperator, &d);
        EXPECT_FALSE(widget<ui::DBLookupComboBox>(kFillGroup, &d)->isEnabled());
        EXPECT_TRUE(widget<ui::DBLookupComboBox>(kFillOperator, &d)->isEnabled());
        EXPECT_TRUE(widget<QLineEdit>(kFillOperatorFrom, &d)->isVisible());
        EXPECT_FALSE(widget<QLineEdit>(kFillGroupFrom, &d)->isVisible());
        auto* who = widget<ui::DBLookupComboBox>(kFillOperator, &d);
        who->setCurrentIndex(who->findText("Béla Második"));
        // Setting the index from code doesn't emit activated, which Qt sends only for a choice by
        // the user, so the signal is emitted by hand to make the dialog load Béla's hours.
        emit who->activated(who->currentIndex());
        EXPECT_EQ(widget<QLineEdit>(kFillOperatorFrom, &d)->text(), "09:00:00");
        widget<QLineEdit>(kFillOperatorFrom, &d)->setText("8:30");
        // The same holds for setText: it doesn't emit textEdited, and the dialog would not learn
        // that the hour was typed.
        emit widget<QLineEdit>(kFillOperatorFrom, &d)->textEdited("8:30");
        d.onOkClicked();
    });
    EXPECT_EQ(scheduled(bela, 2, "IDOTOL").toTime(), QTime(8, 30));
    // The end was not touched, so it stays Béla's own 17:00 beside the typed start.
    EXPECT_EQ(scheduled(bela, 2, "IDOIG").toTime(), QTime(17, 0));
    EXPECT_TRUE(scheduled(anna, 2, "IDOTOL").isNull());
    // The typed start is stored in the operator's own row too, not just in the month, so it is
    // what the dialog will offer for him from then on.
    EXPECT_EQ(value("select IDOTOL from ALK where AZON = :A", {{"A", bela}}).toTime(), QTime(8, 30));
}

TEST_F(MonthSchedulePageTest, AGroupWithoutALayoutRowShowsNoColumnOfAnotherGroup) {
    exec("delete from ALKMEGJELENIT where ALKCSOPAZON = :G and HONAPOKAZON = 6", {{"G", other}});
    // The layout row was deleted by SQL; reopening makes the program's dataset notice it is gone.
    program->dm().dataset("Alkmegjelenit").reopenKeepPosition();
    ASSERT_TRUE(dataset("Alkcsop").locate("AZON", other));
    tab().groupChosen();
    EXPECT_FALSE(tab().layoutFound());
    EXPECT_TRUE(shownColumns().isEmpty());
    // Without a layout row there is nowhere to store a switch, so all eight are disabled and not
    // merely switched off.
    for (int n = 1; n <= 8; ++n) EXPECT_FALSE(tab().switchOf(n)->isEnabled()) << n;
    // Back on a group that has its row, its columns come back.
    ASSERT_TRUE(dataset("Alkcsop").locate("AZON", group));
    tab().groupChosen();
    EXPECT_EQ(shownColumns(), (QStringList{"1:Anna Első", "2:Béla Második"}));
}

TEST_F(MonthSchedulePageTest, AColumnWhoseEmployeeTheMonthDoesNotListStaysEmpty) {
    // Csaba belongs to another group: no schedule of anybody else may stand in his place.
    exec("update ALKMEGJELENIT set ALKAZON1 = :C where ALKCSOPAZON = :G and HONAPOKAZON = 6",
         {{"C", csaba}, {"G", group}});
    dataset("Alkmegjelenit").reopenKeepPosition();
    tab().groupChosen();
    // The column stays switched on, as the layout says, but has no name, days or figures. Only
    // column 1 is affected; the second still shows its 30 days.
    EXPECT_FALSE(tab().column(1)->isHidden());
    EXPECT_EQ(tab().selector(1)->currentText(), "");
    EXPECT_EQ(tab().grid(1)->model()->rowCount(), 0);
    EXPECT_EQ(figure(1, WorkedDays), "");
    // Index 1 is the second shown column. The first is in the list as well, as "1:" with an empty
    // name.
    EXPECT_EQ(shownColumns().value(1), "2:Béla Második");
    EXPECT_EQ(tab().grid(2)->model()->rowCount(), 30);
}

TEST_F(MonthSchedulePageTest, WhileTheYearIsMissingThePageComputesNothing) {
    main().setYearMissing(true);
    // Emptied first, so that a text found after showPage could only have been written by it and
    // not be left from SetUp.
    widget<QLabel>(kScheduleWorkDays, &tab())->clear();
    tab().showPage();
    EXPECT_EQ(widget<QLabel>(kScheduleWorkDays, &tab())->text(), "");
    EXPECT_EQ(tab().grid(1)->model()->rowCount(), 0);
    EXPECT_EQ(figure(1, WorkedDays), "");
    EXPECT_TRUE(Messages::shownTexts().isEmpty()) << Messages::shownTexts().join('|').toStdString();
}

TEST_F(MonthSchedulePageTest, AColumnSwitchedOffIsHiddenAndStaysSoForTheMonth) {
    tab().switchOf(2)->click();
    EXPECT_EQ(shownColumns(), (QStringList{"1:Anna Első"}));
    // The switch goes straight into the layout row as AKTIV2 = 'F', which is how the choice lasts
    // for this group and month.
    EXPECT_EQ(value("select AKTIV2 from ALKMEGJELENIT where ALKCSOPAZON = :G and HONAPOKAZON = 6 and EVEKAZON = :E",
                    {{"G", group}, {"E", year}})
                  .toString(),
              "F");
    // Another employee chosen for column 1 is stored in the layout.
    ui::DBLookupComboBox* first = tab().selector(1);
    first->setCurrentIndex(first->findText("Béla Második"));
    emit first->activated(first->currentIndex());
    EXPECT_EQ(value("select ALKAZON1 from ALKMEGJELENIT where ALKCSOPAZON = :G and HONAPOKAZON = 6 and EVEKAZON = :E",
                    {{"G", group}, {"E", year}})
                  .toInt(),
              bela);
    // The day dataset behind column 1 must follow the new choice, or the grid would show one
    // employee's days under another's name.
    EXPECT_EQ(dataset("Alkbeo1").field("ALKAZON").toInt(), bela);
}

TEST_F(MonthSchedulePageTest, ADoubleClickMovesTheDayToTheNextTypeAndWraps) {
    db::Dataset& days = dataset("Alkbeo1");
    ASSERT_TRUE(days.locate("HANYADIKA", 3));
    exec(
        "update ALKBEOSZTAS set NAPTIPUSAZON = 5 where ALKAZON = :A and EVEKAZON = :E and HONAPOKAZON = 6 "
        "and HANYADIKA = 3",
        {{"A", anna}, {"E", year}});
    // Reads the changed type while staying on day 3; the next check makes sure of that, since the
    // cell index is built from the current row.
    days.reopenKeepPosition();
    ASSERT_EQ(days.field("HANYADIKA").toInt(), 3);
    const QModelIndex cell = tab().grid(1)->model()->index(days.currentIndex(), 2);
    // Type 5 is the last one, so the first double click goes from 5 to 1 and the second from 1 to
    // 2. Each step is already in the table when it is checked.
    emit tab().grid(1)->doubleClicked(cell);
    EXPECT_EQ(scheduled(anna, 3, "NAPTIPUSAZON").toInt(), 1);
    emit tab().grid(1)->doubleClicked(cell);
    EXPECT_EQ(scheduled(anna, 3, "NAPTIPUSAZON").toInt(), 2);
}

TEST_F(MonthSchedulePageTest, ATimeTypedIntoTheGridIsStoredAndATextThatIsNoTimeIsNot) {
    ui::TAutosizeDBGrid* grid = tab().grid(1);
    db::Dataset& days = dataset("Alkbeo1");
    ASSERT_TRUE(days.locate("HANYADIKA", 2));
    const QModelIndex from = grid->model()->index(days.currentIndex(), 1);
    // Types into the cell as a user would and then leaves the page, which is the moment a pending
    // row has to be stored or refused. A failed ASSERT in here ends the lambda only, not the test.
    auto type = [&](const QString& text) {
        grid->setCurrentIndex(from);
        grid->edit(from);
        auto* editor = qobject_cast<QLineEdit*>(grid->indexWidget(from));
        ASSERT_NE(editor, nullptr);
        editor->setText(text);
        QTest::keyClick(editor, Qt::Key_Return);
        tab().leavePage();
    };
    type("8:15");
    EXPECT_EQ(scheduled(anna, 2, "IDOTOL").toTime(), QTime(8, 15));
    type("25:99");
    // A refused entry leaves the stored time alone, so 8:15 is still there after each of the bad
    // texts.
    EXPECT_EQ(scheduled(anna, 2, "IDOTOL").toTime(), QTime(8, 15));
    EXPECT_EQ(Messages::shownTexts().value(0), QStringLiteral("\"TÓL\": \"25:99\" nem érvényes időpont!"));
    // Letters and a scanned code are kept as typed and refused by the column's name, not dropped.
    for (const QString& bad : {QStringLiteral("abc"), QStringLiteral("5990000000013")}) {
        // Cleared before each text, so the comparison with a one-element list also proves the
        // message came exactly once.
        Messages::clearShown();
        type(bad);
        EXPECT_EQ(Messages::shownTexts(),
                  QStringList{QStringLiteral("\"TÓL\": \"%1\" nem érvényes időpont!").arg(bad)});
    }
    EXPECT_EQ(scheduled(anna, 2, "IDOTOL").toTime(), QTime(8, 15));
}

// However the cell is left (Enter, a move down, Tab, a click on another day), a "TÓL" that is
// no time of day is refused once by the column's name and stays in the cell, on its day; the
// stored time stays as it was.
class ScheduleTimeLeftTest : public MonthSchedulePageTest, public ::testing::WithParamInterface<int> {};

TEST_P(ScheduleTimeLeftTest, KeepsARefusedTimeInItsCell) {
    ui::TAutosizeDBGrid* grid = tab().grid(1);
    db::Dataset& days = dataset("Alkbeo1");
    ASSERT_TRUE(days.locate("HANYADIKA", 2));
    // Nothing is scheduled here, so this is a null value, and the comparison at the end shows that
    // it has stayed one.
    const QVariant before = scheduled(anna, 2, "IDOTOL");
    QWidget* page = grid->window();
    page->show();
    page->activateWindow();
    // The ways of leaving the cell depend on keyboard focus, which only an active window has, and
    // the window system grants that with a delay; hence the wait of up to five seconds.
    ASSERT_EVENTUALLY(page->isActiveWindow(), 5000);
    const QModelIndex from = grid->model()->index(days.currentIndex(), 1);
    grid->setFocus();
    grid->setCurrentIndex(from);
    grid->edit(from);
    auto* editor = qobject_cast<QLineEdit*>(grid->openEditor());
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("12ab"));
    Messages::clearShown();
    // 0 to 2 pick a key from the array below, 3 is the mouse click. The values listed for the
    // suite have to match these branches.
    const int way = GetParam();
    if (way < 3) {
        const Qt::Key keys[] = {Qt::Key_Return, Qt::Key_Down, Qt::Key_Tab};
        QTest::keyClick(editor, keys[way]);
    } else {
        // Three rows further down, from day 2 to day 5, so that a cursor that moved with the click
        // would be noticed by the checks on the index and on the day.
        const QModelIndex other = from.siblingAtRow(from.row() + 3);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualRect(other).center());
    }
    // Lets queued events run first, so a late second message or an editor closed with a delay is
    // seen by the checks.
    QCoreApplication::processEvents();
    EXPECT_EQ(Messages::shownTexts(), QStringList{QStringLiteral("\"TÓL\": \"12ab\" nem érvényes időpont!")});
    // The very same editor, not a reopened one: closing and opening it again would lose the typed
    // text or the focus.
    EXPECT_EQ(grid->openEditor(), editor);
    EXPECT_EQ(editor->text(), QStringLiteral("12ab"));
    EXPECT_EQ(grid->currentIndex(), from);
    EXPECT_EQ(days.field("HANYADIKA").toInt(), 2);
    tab().leavePage();
    EXPECT_EQ(scheduled(anna, 2, "IDOTOL"), before);
}

// One run for each way of leaving the cell: Enter, Down, Tab and the click.
INSTANTIATE_TEST_SUITE_P(Ways, ScheduleTimeLeftTest, ::testing::Values(0, 1, 2, 3));

TEST_F(MonthSchedulePageTest, ThePrintedScheduleShowsTheShownColumnsWithTheirDaysAndFigures) {
    zovoza::FillScheduleMonth(program->dm(), zovoza::FillMode::Fill, year, 6, {true, group, {}});
    // Day 4 becomes a day of type 3 without hours. It is printed as "4 FS" and no longer counts as
    // worked, which brings Anna from 21 days to 20.
    exec(
        "update ALKBEOSZTAS set NAPTIPUSAZON = 3, IDOTOL = null, IDOIG = null where ALKAZON = :A "
        "and EVEKAZON = :E and HONAPOKAZON = 6 and HANYADIKA = 4",
        {{"A", anna}, {"E", year}});
    tab().reloadDays();
    tab().switchOf(2)->click();
    const zovoza::ScheduleSheet sheet = tab().scheduleSheet("Teszt klub");
    // The sheet counts its columns from 0, the page from 1, so columns[1] is the one switched off
    // through switchOf(2).
    EXPECT_TRUE(sheet.columns[0].shown);
    EXPECT_FALSE(sheet.columns[1].shown);
    ASSERT_EQ(sheet.columns[0].days.size(), 30);
    auto r = zovoza::MonthScheduleReport(sheet);
    const report::PreparedReport prepared = r->report.prepare();
    EXPECT_EQ(prepared.pageCount(), 1);
    EXPECT_TRUE(r->report.warnings().isEmpty()) << r->report.warnings().join("; ").toStdString();
    // The text is compared after squeezing, which is why the expected strings lack blanks the page
    // may show, as in "2025.Június" and "Munkanap:21/168".
    const QString text = reporttest::squeeze(reporttest::pdfText(prepared));
    EXPECT_TRUE(text.contains("Recepció")) << text.toStdString();
    EXPECT_TRUE(text.contains("2025.Június"));
    EXPECT_TRUE(text.contains("Telephely:Teszt klub"));
    EXPECT_TRUE(text.contains("Munkanap:21/168"));
    EXPECT_TRUE(text.contains("Szabadnap:9"));
    EXPECT_TRUE(text.contains("Anna Első"));
    EXPECT_FALSE(text.contains("Béla Második"));
    // Ln is the worked-days figure. The heading's 21/168 beside it belongs to the month and isn't
    // reduced by Anna's day off.
    EXPECT_TRUE(text.contains("Ln:20")) << text.toStdString();
    EXPECT_TRUE(text.contains("2 07:00 M 15:00")) << text.toStdString();
    EXPECT_TRUE(text.contains("4 FS")) << text.toStdString();
    // June has no 31st.
    EXPECT_FALSE(text.contains("31 ")) << text.toStdString();
}

TEST_F(MonthSchedulePageTest, ThePrintButtonShowsTheScheduleInThePreviewForTheA4Printer) {
    exec("update IBINI set PRINTERA4 = '-' where AZON = 1");
    dataset("Ibini").reopenKeepPosition();
    QString shown;
    int pages = 0;
    // Starts as a text no printer setting yields here, so the empty name expected below proves the
    // preview was really asked.
    QString printer = "?";
    // Queued before the click for the same reason as with the fill dialog: the preview is modal,
    // so it has to be read and closed from within its own event loop.
    QTimer::singleShot(0, [&] {
        if (auto* preview = qobject_cast<TReportPreview*>(QApplication::activeModalWidget())) {
            pages = preview->report().pageCount();
            printer = preview->printerName();
            shown = reporttest::squeeze(reporttest::pdfText(preview->report()));
            // Closing the preview is what lets click() return; everything needed from it has been
            // copied by then.
            preview->reject();
        }
    });
    widget<QPushButton>(kSchedulePrint, &tab())->click();
    EXPECT_EQ(pages, 1);
    EXPECT_EQ(printer, QString());  // "-": the default printer
    EXPECT_TRUE(shown.contains("Anna Első")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Munkanap:21/168"));
    // The button must be usable again once the preview is closed.
    EXPECT_TRUE(widget<QPushButton>(kSchedulePrint, &tab())->isEnabled());
    EXPECT_TRUE(Messages::shownTexts().isEmpty()) << Messages::shownTexts().join('|').toStdString();
}

TEST_F(MonthSchedulePageTest, TheYearsRowsDialogFillsItsProgressBarToTheTotal) {
    auto* rows = program->windows().get<zovoza::TMunkaido>("Munkaido");
    rows->PrepareYearChoice();
    clickHidden(kRowsOk, rows);
    // All operators in ALK count, not just the three employees made here, because the year's rows
    // are created for each operator.
    const int total = value("select count(*) from ALK").toInt();
    EXPECT_EQ(widget<QProgressBar>(kRowsProgress, rows)->maximum(), total);
    // The bar has to end exactly at its maximum, with the label showing the same number, so the
    // last operator must be reported as well.
    EXPECT_EQ(widget<QProgressBar>(kRowsProgress, rows)->value(), total);
    EXPECT_EQ(widget<QLabel>(kRowsDone, rows)->text(), QString::number(total));
}

}  // namespace
