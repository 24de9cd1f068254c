// The "Dolgozó" and "Bér" pages with their dialogs on a real database: the pension-fund
// rule, the group warning, the vacation box, the wage-row editor with and without
// "Minden sort módosít", payroll items with their signs, the payroll total and the
// "Kiadva" lock, employment periods and removals.
#include "shared/DBControls.h"
#include "staff/Alkkibelepesfelvetel.h"
#include "staff/BerTab.h"
#include "staff/Zovozabermodosit.h"
#include "staff/Zovozakibefizfelvetel.h"
#include "tests/staff/StaffFixture.h"
#include "tests/support/Wait.h"
#include "ui_Alkkibelepesfelvetel.h"
#include "ui_Zovozamodosit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace stafftest;
using testsupport::Row;

namespace {

// QVariant::value() gives a default-constructed Decimal when the variant holds nothing it can
// convert, so a null column and a default Decimal compare alike through this helper.
db::Decimal dec(const QVariant& v) { return v.value<db::Decimal>(); }

// Shared ground for the tests below: SetUp() builds one worker with a group, an employment period
// and wage rows, a test adds its own rows, and startOnWorker() then brings the program up on that
// worker. The parameterised suites derive from it too, so a change to these rows shifts the
// expected counts and sums in several tests.
class EmployeePayTest : public StaffProgramTest {
protected:
    // The base class goes first, since the harness and the inserts rely on it. The group, year and
    // worker come before the rows that carry their keys, and the wage rows come last because the
    // procedure needs both the year and the worker.
    void SetUp() override {
        StaffProgramTest::SetUp();
        // The clock is fixed in March, so the year has months on both sides of the current one.
        // The wage editor test needs that: two earlier months that must stay as they are and nine
        // later ones that may change.
        setDay(QDate(2026, 3, 10), QTime(9, 0));
        insert("ALKMUNKAIDO", {{"MEGNEV", "Teljes"}, {"ORASZAM", 8}, {"MAXTULORA", 4}});
        group = insert("ALKCSOP", {{"MEGNEV", "Recepció"}, {"AKTIV", "T"}});
        year = stafftest::addYear(harness(), today.year());
        worker = stafftest::addOperator(harness(), {{"NEV", "Bér Borbála"}, {"SZULDATUM", QDate(1990, 12, 31)}});
        insert("ALKCSOPTAGSAG", {{"ALKAZON", worker}, {"ALKCSOPAZON", group}, {"JOG", "T"}});
        // No leaving date is given, so the period is still open on the test day. It also counts as
        // the first of the two periods that the employment period test expects.
        insert("ALKKIBELEPES", {{"ALKAZON", worker}, {"ALKCSOPAZON", group}, {"BELEPESDATUM", QDate(2020, 1, 1)}});
        call("PROC_ALKBER_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", worker}});
    }
    // Call it after the test's own inserts and updates, so that the page loads them. Messages
    // shown during the start are cleared, which lets a test compare the whole list of shown texts
    // with just its own. A failed ASSERT here leaves only this helper, not the calling test.
    void startOnWorker() {
        ASSERT_TRUE(start(arguments()));
        ui::Messages::clearShown();
        ASSERT_TRUE(page().chooseOperator(worker));
    }
    QWidget* ber() { return main().ber(); }
    // Months are looked up by their calendar number, so today.month() can be passed as it is. Only
    // rows of the fixture's worker and year are found.
    int wageRow(int month) {
        return value("select AZON from ALKBER where ALKAZON = :A and EVEKAZON = :E and HONAPOKAZON = :H",
                     {{"A", worker}, {"E", year}, {"H", month}})
            .toInt();
    }
    // The dialog a page button opens, `drive` run while it is up.
    template <class D>
    void whileOpen(D* dialog, QPushButton* button, const std::function<void()>& drive) {
        // The timer must be set before the click: a modal dialog keeps click() from returning, and
        // the zero timeout fires inside the dialog's own event loop. Code after whileOpen()
        // therefore runs when the dialog is closed, and the locals that a test's lambda captures
        // by reference are still alive while it runs.
        QTimer::singleShot(0, dialog, [dialog, drive] {
            drive();
            // A dialog that `drive` leaves open is rejected here; otherwise its event loop would
            // go on and the test would hang in click().
            if (dialog->isVisible()) static_cast<QDialog*>(dialog)->reject();
        });
        button->click();
    }
    int group = 0, year = 0, worker = 0;
};

// The worker starts with a real fund, a date and a number, so the test can show that choosing key
// 1 clears existing data and does not merely leave empty fields empty.
TEST_F(EmployeePayTest, PensionFundKeyOneEmptiesAndLocksTheMembershipFields) {
    const int fund = insert("ALKMNYP", {{"MEGNEV", "Nyugdíjpénztár"}});
    exec("update ALK set ALKMNYPAZON = :F, MNYPDATUM = '2020-02-02', MNYPSZAM = 'NY-1' where AZON = :A",
         {{"F", fund}, {"A", worker}});
    startOnWorker();
    EXPECT_TRUE(widget<QLineEdit>(kPensionFundNumber, &page())->isEnabled());
    EXPECT_EQ(widget<QLineEdit>(kPensionFundNumber, &page())->text(), "NY-1");
    auto* funds = widget<QComboBox>(kPensionFund, &page());
    // The entry is found by its key, not by its text or place, because the rule hangs on key 1.
    const int none = funds->findData(1);
    ASSERT_GE(none, 0);
    funds->setCurrentIndex(none);
    // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so the
    // signal is sent by hand to set off the page's handling.
    emit funds->activated(none);
    EXPECT_FALSE(widget<QLineEdit>(kPensionFundNumber, &page())->isEnabled());
    EXPECT_FALSE(widget(kPensionFundDate, &page())->isEnabled());
    EXPECT_TRUE(widget<QLineEdit>(kPensionFundNumber, &page())->text().isEmpty());
    // The database is checked besides the widgets: key 1 itself is stored as the fund, while the
    // date and the number must become null.
    const Row stored = row("select ALKMNYPAZON, MNYPDATUM, MNYPSZAM from ALK where AZON = :A", {{"A", worker}});
    EXPECT_EQ(stored["ALKMNYPAZON"].toInt(), 1);
    EXPECT_TRUE(stored["MNYPDATUM"].isNull());
    EXPECT_TRUE(stored["MNYPSZAM"].isNull());
}

TEST_F(EmployeePayTest, AnOperatorWithoutAGroupBlinksUntilHeHasOne) {
    // This operator gets no ALKCSOPTAGSAG row, unlike the fixture's worker, and that is what
    // starts the timer.
    const int loner = stafftest::addOperator(harness(), {{"NEV", "Csoport Nélküli"}});
    ASSERT_TRUE(start(arguments()));
    ASSERT_TRUE(page().chooseOperator(loner));
    EXPECT_TRUE(widget<QTimer>(kMissingGroupTimer, &page())->isActive());
    // The ticks are called directly, so the test does not wait for the timer: the first one
    // colours the button, the second takes the colour off again.
    page().onBlinkTimer();
    EXPECT_TRUE(widget<QPushButton>(kAddMembership, &page())->styleSheet().contains("#FF8000"));
    page().onBlinkTimer();
    EXPECT_FALSE(widget<QPushButton>(kAddMembership, &page())->styleSheet().contains("#FF8000"));
    ASSERT_TRUE(page().chooseOperator(worker));
    EXPECT_FALSE(widget<QTimer>(kMissingGroupTimer, &page())->isActive());
}

TEST_F(EmployeePayTest, TheVacationBoxShowsDueTakenAndLeftOfTheChosenYear) {
    // One row spanning 0 to 99 covers the worker whatever his age, so the due figure is 25.
    insert("ALKSZABADNAP", {{"KORTOL", 0}, {"KORIG", 99}, {"SZABADNAPJAR", 25}});
    exec("update ALKBEOSZTAS set NAPTIPUSAZON = 3 where ALKAZON = :A and HONAPOKAZON = 2 and HANYADIKA <= 3",
         {{"A", worker}});
    call("PROC_ALKBEOSZTAS_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", worker}});
    // Days 1 to 3 of month 2 get the day type that the box counts as taken. That makes 3 taken out
    // of 25, with 22 left.
    exec("update ALKBEOSZTAS set NAPTIPUSAZON = 3 where ALKAZON = :A and HONAPOKAZON = 2 and HANYADIKA <= 3",
         {{"A", worker}});
    startOnWorker();
    EXPECT_EQ(widget<QLabel>(kVacationDue, &page())->text(), "25");
    EXPECT_EQ(widget<QLabel>(kVacationTaken, &page())->text(), "3");
    EXPECT_EQ(widget<QLabel>(kVacationLeft, &page())->text(), "22");
}

TEST_F(EmployeePayTest, WithoutTheYearTheVacationBoxStaysEmpty) {
    // The wage rows carry the year's key, so they are deleted before the year itself.
    exec("delete from ALKBER");
    exec("delete from EVEK");
    // The 25 days are still entered, so the "0" expected below comes from the missing year and not
    // from a missing allowance.
    insert("ALKSZABADNAP", {{"KORTOL", 0}, {"KORIG", 99}, {"SZABADNAPJAR", 25}});
    startOnWorker();
    EXPECT_TRUE(main().YearMissing());
    EXPECT_EQ(widget<QLabel>(kVacationDue, &page())->text(), "0");
}

// In the case lists the inner braces fill the NamedCase part and the remaining values fill the
// fields declared here.
struct CarryOverCase : NamedCase {
    bool everyRow;
};

class WageRowEditorTest : public EmployeePayTest, public ::testing::WithParamInterface<CarryOverCase> {};

TEST_P(WageRowEditorTest, OnlyTheEditedRowChangesUnlessEveryRowIsAsked) {
    startOnWorker();
    // The editor works on the wage row the dataset stands on, so this makes sure it is the current
    // month before anything is changed.
    ASSERT_EQ(dataset("Alkber").field("HONAPOKAZON").toInt(), today.month());
    // The dialog is taken from the program's own windows because the page's button opens that same
    // object; whileOpen() would wait on the wrong one otherwise.
    auto* editor = program->windows().get<zovoza::TZovozabermodosit>("Zovozabermodosit");
    whileOpen(editor, widget<QPushButton>(kEditWage, &page()), [&] {
        widget<QCheckBox>(kWageEveryRow, editor)->setChecked(GetParam().everyRow);
        auto* hourlyRate = widget<QLineEdit>(kWageHourlyRate, editor);
        hourlyRate->setText("2.500");
        // setText() does not send textEdited(), which Qt keeps for typing, so it is sent by hand.
        // The dot groups thousands: "2.500" is stored as 2500.
        emit hourlyRate->textEdited("2.500");
        // Switching to monthly pay disables the hourly field, yet the rate typed before must still
        // be saved, as the row read back below shows.
        click(kWageMonthlyPay, editor);  // monthly pay
        EXPECT_FALSE(hourlyRate->isEnabled());
        EXPECT_TRUE(widget<QLineEdit>(kWageMonthlyRate, editor)->isEnabled());
        editor->onCloseClicked();
    });
    EXPECT_FALSE(editor->isVisible());
    const Row edited =
        row("select NETTOORABER, HAVIBERESE from ALKBER where AZON = :B", {{"B", wageRow(today.month())}});
    EXPECT_EQ(dec(edited["NETTOORABER"]), db::Decimal::fromInt(2500));
    EXPECT_EQ(edited["HAVIBERESE"].toString(), "T");
    // Both changes must be present in a later row for it to count. With the day in March, 12 - 3 =
    // 9 rows are expected when every row is asked for, and none otherwise.
    const int laterChanged =
        count("ALKBER", "ALKAZON = :A and HONAPOKAZON > :H and NETTOORABER = 2500 and HAVIBERESE = 'T'",
              {{"A", worker}, {"H", today.month()}});
    EXPECT_EQ(laterChanged, GetParam().everyRow ? 12 - today.month() : 0);
    // Earlier months keep what they were.
    EXPECT_EQ(count("ALKBER", "ALKAZON = :A and HONAPOKAZON < :H and NETTOORABER = 2500",
                    {{"A", worker}, {"H", today.month()}}),
              0);
}

INSTANTIATE_TEST_SUITE_P(Rows, WageRowEditorTest,
                         ::testing::Values(CarryOverCase{{"EditedRowOnly"}, false},
                                           CarryOverCase{{"EveryLaterRow"}, true}),
                         CaseName());

// `typed` is the text as entered, with an optional thousands dot or minus sign; `stored` is the
// signed amount expected in OSSZEG, and `fine` the flag expected in BUNTETES.
struct ItemCase : NamedCase {
    int radio;  // 1 Juttatás, 2 Levonás, 3 Büntetés
    const char* typed;
    int stored;
    const char* fine;
};

class PayrollItemTest : public EmployeePayTest, public ::testing::WithParamInterface<ItemCase> {};

// The kind chosen decides the sign, not the text: a deduction typed as "1500" or "-1500" ends up
// as -1500 both times, so a typed minus is not turned round. A fine is stored like a deduction and
// differs by its flag.
TEST_P(PayrollItemTest, StoresTheItemWithTheSignOfItsKind) {
    startOnWorker();
    auto* dialog = program->windows().get<zovoza::TZovozakibefizfelvetel>("Zovozakibefizfelvetel");
    whileOpen(dialog, widget<QPushButton>(kAddPayrollItem, &page()), [&] {
        // The dialog must open on a deduction of "0"; this is checked before the case picks its
        // own kind.
        EXPECT_TRUE(widget<QRadioButton>(kItemDeduction, dialog)->isChecked());
        EXPECT_EQ(widget<QLineEdit>(kItemAmount, dialog)->text(), "0");
        (GetParam().radio == 1   ? widget<QRadioButton>(kItemAllowance, dialog)
         : GetParam().radio == 3 ? widget<QRadioButton>(kItemFine, dialog)
                                 : widget<QRadioButton>(kItemDeduction, dialog))
            ->setChecked(true);
        widget<QLineEdit>(kItemDescription, dialog)->setText("Tétel");
        widget<QLineEdit>(kItemAmount, dialog)->setText(GetParam().typed);
        click(kItemOk, dialog);
    });
    const Row item = row("select OSSZEG, BUNTETES, ALKBERAZON from ALKKIBEFIZ where ALKAZON = :A", {{"A", worker}});
    ASSERT_FALSE(item.isEmpty());
    EXPECT_EQ(dec(item["OSSZEG"]), db::Decimal::fromInt(GetParam().stored));
    EXPECT_EQ(item["BUNTETES"].toString(), GetParam().fine);
    // The item hangs on the wage row of the current month, which is how it reaches that month's
    // payroll total.
    EXPECT_EQ(item["ALKBERAZON"].toInt(), wageRow(today.month()));
    EXPECT_EQ(dataset("Alkkibefiz").recordCount(), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, PayrollItemTest,
                         ::testing::Values(ItemCase{{"Deduction"}, 2, "1500", -1500, "F"},
                                           ItemCase{{"DeductionTypedNegative"}, 2, "-1500", -1500, "F"},
                                           ItemCase{{"Allowance"}, 1, "1.500", 1500, "F"},
                                           ItemCase{{"Fine"}, 3, "1500", -1500, "T"},
                                           ItemCase{{"FineTypedNegative"}, 3, "-1500", -1500, "T"}),
                         CaseName());

TEST_F(EmployeePayTest, AnAmountThatIsNoNumberKeepsTheDialog) {
    startOnWorker();
    auto* dialog = program->windows().get<zovoza::TZovozakibefizfelvetel>("Zovozakibefizfelvetel");
    bool stillOpen = false;
    whileOpen(dialog, widget<QPushButton>(kAddPayrollItem, &page()), [&] {
        widget<QLineEdit>(kItemAmount, dialog)->setText("sok");
        click(kItemOk, dialog);
        // This has to be noted inside the lambda, because whileOpen() rejects the dialog right
        // afterwards and a later check would find it closed in any case.
        stillOpen = dialog->isVisible();
    });
    EXPECT_TRUE(stillOpen);
    // The list is compared as a whole, so one message and no other may appear.
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Az összeg nem szám!"});
    EXPECT_EQ(count("ALKKIBEFIZ"), 0);
}

TEST_F(EmployeePayTest, ThePayrollPageCountsTheTotalAndLocksAPaidRow) {
    // HAVIBERESE is 'F', so the hourly product counts and the 300000 of monthly pay must stay out
    // of the total. It is set on purpose, to show up if the wrong figure is added.
    exec(
        "update ALKBER set ORASZAM = 10, NETTOORABER = 1000, NETTOHAVIBER = 300000, TULORASZAM = 2, "
        "NETTOTULORABER = 1500, POTLEK = 500, HETVEGI = 200, HAVIBERESE = 'F' where AZON = :B",
        {{"B", wageRow(today.month())}});
    // The item is stored before the program starts, so the page has to read the deduction from the
    // database.
    call("PROC_ALKKIBEFIZ_BESZURAS",
         {{"OSSZEG", -700}, {"MEGJEGY", "Levonás"}, {"BUNTETES", "F"}, {"ALKBERAZON", wageRow(today.month())}});
    startOnWorker();
    widget<QTabWidget>(kPages, &main())->setCurrentWidget(widget(kPayPage, &main()));
    EXPECT_EQ(widget<QLineEdit>(kPayHourlyProduct, ber())->text(), "10000");
    EXPECT_EQ(widget<QLineEdit>(kPayOvertimeProduct, ber())->text(), "3000");
    EXPECT_EQ(widget<QLineEdit>(kPayDeductions, ber())->text(), "-700");
    EXPECT_EQ(widget<QLineEdit>(kPayTotal, ber())->text(), "13000");  // 10000 + 3000 + 500 + 200 - 700
    EXPECT_TRUE(widget<QGroupBox>(kPayFigures, ber())->isEnabled());

    // Typed hours are stored and counted when the field is left (never per key).
    auto* hours = widget<QLineEdit>(kPayHours, ber());
    hours->setText("16");
    // Both signals are sent by hand, since setText() sends neither: first the edit, then leaving
    // the field, which stores the value. The total becomes 16 * 1000 + 3000 + 500 + 200 - 700 =
    // 19000.
    emit hours->textEdited("16");
    emit hours->editingFinished();
    EXPECT_EQ(widget<QLineEdit>(kPayTotal, ber())->text(), "19000");
    EXPECT_EQ(committedValue(QStringLiteral("select ORASZAM from ALKBER where AZON = %1").arg(wageRow(today.month())))
                  .toInt(),
              16);

    // Paid out: the whole box is locked, "Kiadva" too.
    widget<QCheckBox>(kPaidOut, ber())->click();
    EXPECT_FALSE(widget<QGroupBox>(kPayFigures, ber())->isEnabled());
    EXPECT_EQ(value("select KIFIZETVE from ALKBER where AZON = :B", {{"B", wageRow(today.month())}}).toString(), "T");
}

TEST_F(EmployeePayTest, AnEmploymentPeriodIsAddedAndRemoved) {
    startOnWorker();
    auto* dialog = program->windows().get<zovoza::TAlkkibelepesfelvetel>("Alkkibelepesfelvetel");
    whileOpen(dialog, widget<QPushButton>(kAddPeriod, &page()), [&] {
        EXPECT_EQ(widget<QDateEdit>(kPeriodEntry, dialog)->date(), today);
        // The day is moved away from the offered one, so the stored row proves that the chosen
        // date is used. It is also later than the fixture's period of 2020, which puts the new row
        // first in the list.
        widget<QDateEdit>(kPeriodEntry, dialog)->setDate(QDate(today.year(), 2, 1));
        click(kPeriodOk, dialog);
    });
    EXPECT_EQ(count("ALKKIBELEPES", "ALKAZON = :A and BELEPESDATUM = :D and KILEPESDATUM is null",
                    {{"A", worker}, {"D", QDate(today.year(), 2, 1)}}),
              1);
    db::Dataset& periods = dataset("Alkkibelepes");
    ASSERT_EQ(periods.recordCount(), 2);
    // Newest first, with the group's name.
    periods.first();
    EXPECT_EQ(periods.field("BELEPESDATUM").toDate(), QDate(today.year(), 2, 1));
    EXPECT_EQ(periods.field("CSOPORT").toString(), "Recepció");
    // The removal asks for confirmation, so the answer has to be waiting in the queue before the
    // call.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    page().onRemovePeriodClicked();
    EXPECT_EQ(count("ALKKIBELEPES", "ALKAZON = :A", {{"A", worker}}), 1);
}

TEST_F(EmployeePayTest, RemovingTheLastPaymentLeavesAnEmptyGrid) {
    call("PROC_ALKKIBEFIZ_BESZURAS",
         {{"OSSZEG", 900}, {"MEGJEGY", "Jutalom"}, {"BUNTETES", "F"}, {"ALKBERAZON", wageRow(today.month())}});
    startOnWorker();
    ASSERT_EQ(dataset("Alkkibefiz").recordCount(), 1);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    page().onRemovePaymentClicked();
    EXPECT_EQ(count("ALKKIBEFIZ"), 0);
    EXPECT_EQ(dataset("Alkkibefiz").recordCount(), 0);
    // The wage row is checked as well as the item table: once the 900 is gone, its JUTTATAS must
    // no longer hold it.
    EXPECT_EQ(dec(value("select JUTTATAS from ALKBER where AZON = :B", {{"B", wageRow(today.month())}})),
              db::Decimal());
}

TEST_F(EmployeePayTest, InactiveListThenThePageShowsTheActiveOnesAgain) {
    // The only operator added with AKTIV 'F', so the inactive list has to settle on this one.
    const int former = stafftest::addOperator(harness(), {{"NEV", "Volt Valéria"}, {"AKTIV", "F"}});
    startOnWorker();
    widget<QRadioButton>(kInactiveOnly, &page())->setChecked(true);
    EXPECT_EQ(page().chosenOperator(), former);
    // Showing the page again resets the filter. findData() gives -1 for a key that is not in the
    // list, so the former operator must be gone and the worker back.
    page().showPage();
    EXPECT_TRUE(widget<QRadioButton>(kActiveOnly, &page())->isChecked());
    EXPECT_EQ(widget<QComboBox>(kOperatorList, &page())->findData(former), -1);
    EXPECT_NE(widget<QComboBox>(kOperatorList, &page())->findData(worker), -1);
}

TEST_F(EmployeePayTest, ClearingAktivMovesTheOperatorToTheInactiveList) {
    startOnWorker();
    ASSERT_TRUE(widget<QCheckBox>(kActive, &page())->isChecked());
    // click() is used because it sends clicked() as a user's press does, which setChecked() would
    // not. The flag must be stored and the worker must leave the active list at once, without a
    // reload by the test.
    widget<QCheckBox>(kActive, &page())->click();
    EXPECT_EQ(committedValue(QStringLiteral("select AKTIV from ALK where AZON = %1").arg(worker)).toString(), "F");
    EXPECT_EQ(widget<QComboBox>(kOperatorList, &page())->findData(worker), -1);
}

}  // namespace

namespace {

TEST_F(EmployeePayTest, ThePayrollPageListsTheGroupsEmployeesOfTheMonthAndFollowsTheChoice) {
    // The colleague gets the same membership, period and wage rows as the worker, so both belong
    // to the group this month. The name sorts ahead of the worker's, so finding the worker
    // selected below shows that the box follows the page and not the first entry.
    const int colleague = stafftest::addOperator(harness(), {{"NEV", "Aladár Kolléga"}});
    insert("ALKCSOPTAGSAG", {{"ALKAZON", colleague}, {"ALKCSOPAZON", group}, {"JOG", "T"}});
    insert("ALKKIBELEPES", {{"ALKAZON", colleague}, {"ALKCSOPAZON", group}, {"BELEPESDATUM", QDate(2021, 1, 1)}});
    call("PROC_ALKBER_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", colleague}});
    // One hour at 100 gives a total of 100, which tells the colleague's row from the worker's,
    // whose total is 0.
    exec("update ALKBER set ORASZAM = 1, NETTOORABER = 100, HAVIBERESE = 'F' where ALKAZON = :A", {{"A", colleague}});
    startOnWorker();
    widget<QTabWidget>(kPages, &main())->setCurrentWidget(widget(kPayPage, &main()));
    // The group of the worker's employment period, with both of its employees this month.
    EXPECT_EQ(widget<ui::DBLookupComboBox>(kPayGroup, ber())->currentText(), "Recepció");
    auto* employees = widget<ui::DBLookupComboBox>(kPayEmployee, ber());
    ASSERT_EQ(employees->count(), 2);
    EXPECT_EQ(employees->currentData().toInt(), worker);
    EXPECT_EQ(widget<QLineEdit>(kPayTotal, ber())->text(), "0");

    const int index = employees->findData(colleague);
    employees->setCurrentIndex(index);
    // Sent by hand again, as a user's choice would be. The choice must travel back from the
    // payroll page: the chosen operator, the wage dataset, the total and the list on the other
    // page all have to move to the colleague.
    emit employees->activated(index);
    EXPECT_EQ(page().chosenOperator(), colleague);
    EXPECT_EQ(dataset("Alkber").field("ALKAZON").toInt(), colleague);
    EXPECT_EQ(widget<QLineEdit>(kPayTotal, ber())->text(), "100");
    EXPECT_EQ(widget<QComboBox>(kOperatorList, &page())->currentData().toInt(), colleague);
}

}  // namespace
