// The year dialog, the holiday dialog and the yearly schedule rows dialog in the
// running staff program: the proposed year, a year created and a second run that only
// tells it exists, a refused year name, holidays added and removed, the year list back
// on its row, and every operator's rows with the running count.
#include "staff/Evesnaptar.h"
#include "staff/Evfelvetel.h"
#include "staff/FinancialYear.h"
#include "staff/Munkaido.h"
#include "staff/StaffNapokfelvetel.h"
#include "tests/staff/StaffFixture.h"
#include "ui_Evesnaptar.h"
#include "ui_Evfelvetel.h"
#include "ui_Munkaido.h"
#include "ui_Zovozamodosit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTimer>

using namespace stafftest;
using ui::Answer;
using ui::Messages;

namespace {

// The year, holiday and schedule rows dialogs are fetched by name from the running program's own
// windows, and the tests call their handlers directly. The member current keeps what addYear
// returned for 2026, which the tests later compare with EVEK's AZON and use as EVEKAZON.
class YearDialogTest : public StaffProgramTest {
protected:
    void SetUp() override {
        StaffProgramTest::SetUp();
        // The fixed day follows the base set-up, so nothing done there can replace it, and the
        // year row exists before the program starts.
        setDay(QDate(2026, 12, 14), QTime(9, 0));
        current = stafftest::addYear(harness(), 2026);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test reaches for
        // windows of a program that did not start.
        ASSERT_TRUE(start(arguments()));
        // Several tests compare the whole list of shown texts, so anything shown during the start
        // must be gone.
        Messages::clearShown();
    }
    zovoza::TEvfelvetel& dialog() { return *program->windows().get<zovoza::TEvfelvetel>("Evfelvetel"); }
    zovoza::TMunkaido& rowsDialog() { return *program->windows().get<zovoza::TMunkaido>("Munkaido"); }
    zovoza::TStaffNapokfelvetel& holidayDialog() {
        return *program->windows().get<zovoza::TStaffNapokfelvetel>("Napokfelvetel");
    }
    int current = 0;
};

TEST_F(YearDialogTest, ProposesTheNextYearAndCreatesItWithTheListBackOnTheCurrentYear) {
    dialog().FormShow();
    EXPECT_EQ(widget<QLineEdit>(kYear, &dialog())->text(), "2027");
    EXPECT_EQ(dataset("Napok").recordCount(), 0);  // only holidays in this dialog
    // The answer is queued before the handler runs, because the handler asks its question in the
    // middle of its work and the test gets control back only at the end.
    Messages::queueAnswer(Answer::Yes);
    dialog().onOkClicked();
    EXPECT_EQ(Messages::shownTexts(),
              (QStringList{"Valóban létrehozzuk az új évet vagy ellenőrizzük le a már létező évet?",
                           "Az új évet létrehoztuk!"}));
    const QVariant created = value("select AZON from EVEK where MEGNEV = '2027'");
    ASSERT_TRUE(created.isValid());
    // 2027 is not a leap year, so the calendar has 365 rows, and the schedule has as many again
    // for the single operator op.
    EXPECT_EQ(count("EVESNAPTAR", "EVEKAZON = :E", {{"E", created}}), 365);
    EXPECT_EQ(count("ALKBEOSZTAS", "EVEKAZON = :E and ALKAZON = :A", {{"E", created}, {"A", op}}), 365);
    EXPECT_EQ(dataset("Evek").field("AZON").toInt(), current);
    // The bar also ends at 5 when the question is answered with No, so this value shows the final
    // state of the dialog and not that rows were written.
    EXPECT_EQ(widget<QProgressBar>(kYearProgress, &dialog())->value(), 5);
    EXPECT_TRUE(widget<QPushButton>(kYearOk, &dialog())->isEnabled());
    EXPECT_FALSE(main().YearMissing());
    // Closing lists every active day again.
    dataset("Napok").fetchAll();
    EXPECT_GE(dataset("Napok").recordCount(), 7);
}

TEST_F(YearDialogTest, ASecondRunTellsTheYearExistsAndAddsNothing) {
    dialog().FormShow();
    widget<QLineEdit>(kYear, &dialog())->setText("2026");
    Messages::queueAnswer(Answer::Yes);
    dialog().onOkClicked();
    // The baselines are taken after the first run, since SetUp only added the year and that run
    // may still fill in the days and schedule of 2026.
    const int days = count("EVESNAPTAR");
    const int schedule = count("ALKBEOSZTAS");
    // With the first run's texts cleared, index 0 below is the first message of the second run;
    // value(0) gives an empty string if nothing was shown.
    Messages::clearShown();
    dialog().FormShow();
    widget<QLineEdit>(kYear, &dialog())->setText("2026");
    Messages::queueAnswer(Answer::Yes);
    dialog().onOkClicked();
    EXPECT_EQ(Messages::shownTexts().value(0), "Ezt az évet már létrehoztuk egyszer!");
    EXPECT_EQ(count("EVESNAPTAR"), days);
    EXPECT_EQ(count("ALKBEOSZTAS"), schedule);
    EXPECT_EQ(count("EVEK"), 1);
}

TEST_F(YearDialogTest, TheSettingsButtonsOpenTheYearAndScheduleRowsDialogs) {
    for (QPushButton* button :
         {widget<QPushButton>(kNewYearButton, &main()), widget<QPushButton>(kScheduleRowsButton, &main())}) {
        QWidget* opened = nullptr;
        // The timer has to be set before the click: click() returns only after the modal dialog
        // closes, so the callback fires inside the dialog's own loop, notes the window and closes
        // it.
        QTimer::singleShot(0, [&] {
            opened = QApplication::activeModalWidget();
            if (opened) opened->close();
        });
        button->click();
        EXPECT_TRUE(opened == &dialog() || opened == &rowsDialog()) << button->objectName().toStdString();
    }
    EXPECT_TRUE(Messages::shownTexts().isEmpty());
}

TEST_F(YearDialogTest, NoOnTheQuestionWritesNothing) {
    dialog().FormShow();
    Messages::queueAnswer(Answer::No);
    dialog().onOkClicked();
    // The one row is 2026 from SetUp; the proposed 2027 was not inserted.
    EXPECT_EQ(count("EVEK"), 1);
    EXPECT_EQ(widget<QProgressBar>(kYearProgress, &dialog())->value(), 5);
    EXPECT_TRUE(widget<QPushButton>(kYearOk, &dialog())->isEnabled());
}

TEST_F(YearDialogTest, AYearNotOfFourDigitsIsRefusedAndKeptForCorrection) {
    dialog().FormShow();
    widget<QLineEdit>(kYear, &dialog())->setText("26");
    // No answer is queued because the refusal comes before the question. The exact one-item list
    // below also proves that the question was not shown.
    dialog().onOkClicked();
    EXPECT_EQ(Messages::shownTexts(), QStringList{"Az év négy számjegyből álljon (például 2025)!"});
    EXPECT_EQ(widget<QLineEdit>(kYear, &dialog())->text(), "26");
    EXPECT_EQ(count("EVEK"), 1);
}

TEST_F(YearDialogTest, HolidaysAreAddedAsTypedAndRemoved) {
    dialog().FormShow();
    widget<QLineEdit>(kHolidayDate, &holidayDialog())->setText("1023");
    widget<QLineEdit>(kHolidayName, &holidayDialog())->setText("Nemzeti ünnep");
    clickHidden(kHolidayOk, &holidayDialog());
    // The four typed digits are stored as two pairs, each followed by a dot: 1023 becomes 10.23.
    EXPECT_EQ(value("select MEGNEV from NAPOK where MEGJEGY = 'Nemzeti ünnep'").toString(), "10.23.");
    widget<QLineEdit>(kHolidayDate, &holidayDialog())->clear();
    widget<QLineEdit>(kHolidayDate, &holidayDialog())->setText("5");
    // An unfinished entry keeps blanks in the places not yet typed, so a single 5 reads as 5, a
    // blank, a dot, two blanks and a dot.
    EXPECT_EQ(holidayDialog().typedDate(), "5 .  .");
    dataset("Napok").fetchAll();
    // Removal takes no argument, so the list must hold just the holiday added above before the
    // handler is called.
    ASSERT_EQ(dataset("Napok").recordCount(), 1);
    Messages::queueAnswer(Answer::Yes);
    dialog().onRemoveHolidayClicked();
    EXPECT_EQ(Messages::shownTexts(), QStringList{"Valóban törli?"});
    // Rows with AZON up to 7 are left out of the count, as they are not holidays added here.
    EXPECT_EQ(count("NAPOK", "AZON > 7"), 0);
}

TEST_F(YearDialogTest, TheScheduleRowsDialogCountsEveryOperatorAndMakesTheirRows) {
    // The inactive operator is there to show that AKTIV does not matter: the total comes from all
    // of ALK, without a condition.
    stafftest::addOperator(harness(), {{"NEV", "Inaktív Imre"}, {"AKTIV", "F"}});
    // Existing schedule rows are removed so that the count after the run is exactly what the
    // dialog made.
    exec("delete from ALKBEOSZTAS");
    rowsDialog().PrepareYearChoice();
    const int total = count("ALK");
    EXPECT_EQ(widget<QLabel>(kRowsTotal, &rowsDialog())->text(), QString::number(total));
    EXPECT_EQ(widget<ui::DBLookupComboBox>(kRowsYear, &rowsDialog())->currentText(), "2026");
    clickHidden(kRowsOk, &rowsDialog());
    EXPECT_EQ(widget<QLabel>(kRowsDone, &rowsDialog())->text(), QString::number(total));
    // Each operator gets one row for each day of 2026, so two operators would give 730.
    EXPECT_EQ(count("ALKBEOSZTAS"), total * 365);
    EXPECT_TRUE(widget<QPushButton>(kRowsOk, &rowsDialog())->isEnabled());
    // A second run changes nothing.
    clickHidden(kRowsOk, &rowsDialog());
    EXPECT_EQ(count("ALKBEOSZTAS"), total * 365);
}

TEST_F(YearDialogTest, TheYearlyCalendarChangesTheKindOfADay) {
    // The days of 2026 must exist before the dialog opens, or the search for day 16 of month 3
    // below would find nothing.
    zovoza::CompleteYearCalendar(program->dm(), current, 2026, op);
    auto& calendar = *program->windows().get<zovoza::TEvesnaptar>("Evesnaptar");
    calendar.FormShow();
    EXPECT_EQ(widget<ui::DBLookupComboBox>(kCalendarYear, &calendar)->currentText(), "2026");
    ui::DatasetModel& model = *widget<ui::TAutosizeDBGrid>(kCalendarGrid, &calendar)->datasetModel();
    EXPECT_EQ(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "HÓNAP");
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), "NAP");
    db::Dataset& days = dataset("Evesnaptar");
    ASSERT_TRUE(days.locate(QStringList{"HONAPOKAZON", "HANYADIKA"}, QVariantList{3, 16}));
    // The row number is read right after locate, while the dataset stands on the found day; the
    // model calls below use it to address that same day.
    const int row = days.currentIndex();
    EXPECT_EQ(model.data(model.index(row, 0), Qt::DisplayRole).toString().trimmed(),
              value("select MEGNEV from HONAPOK where AZON = 3").toString().trimmed());
    EXPECT_TRUE(model.setData(model.index(row, 2), "Ünnepnap", Qt::EditRole));
    clickHidden(kCalendarRefresh, &calendar);
    // The refresh must leave the dataset on the day that was edited.
    EXPECT_EQ(days.field("HANYADIKA").toInt(), 16);
    // Reading with a separate select shows that the edit reached the table and not just the grid's
    // dataset.
    EXPECT_EQ(value("select MEGJEGY from EVESNAPTAR where EVEKAZON = :E and HONAPOKAZON = 3 and HANYADIKA = 16",
                    {{"E", current}})
                  .toString(),
              "Ünnepnap");
}

}  // namespace
