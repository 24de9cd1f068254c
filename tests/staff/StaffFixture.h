/*
 * Builds the staff program against a test database and leaves it unstarted, so that a test can
 * first add rows, change the schema or choose other arguments. A test then calls start(), which
 * turns the argument list and an environment into launcher arguments, and works on the main
 * window, its employee page or a dataset through the short accessors. The free functions write
 * operators and years through the same harness and return their keys. The constants are object
 * names and pick out one control only together with the window or page searched.
 */
#pragma once
// What the staff program's tests share: operators and financial years on the test's
// database, and the program itself started with an argument string as the launcher
// hands it over.
#include "shared/LauncherArguments.h"
#include "shared/OperatorCode.h"
#include "staff/DolgozoTab.h"
#include "staff/ZovozaProgram.h"
#include "staff/Zovozamodosit.h"
#include "tests/support/GuiTest.h"

#include <QDateTime>
#include <QTemporaryDir>

namespace stafftest {

// The main window's controls, by their designer names.
constexpr char kPages[] = "PageControl1";
constexpr char kEmployeePage[] = "TabSheet1";
constexpr char kSchedulePage[] = "TabSheet2";
constexpr char kPayPage[] = "TabSheet3";
constexpr char kOperatorPanel[] = "Panel153";
constexpr char kForcedExitTimer[] = "Timer3";
constexpr char kScheduleYear[] = "DBLookupComboBox6";
constexpr char kNewYearButton[] = "BitBtn11";
constexpr char kScheduleRowsButton[] = "BitBtn6";
constexpr char kYearCalendarButton[] = "BitBtn23";

// The "Dolgozó" page's.
constexpr char kOperatorList[] = "DBLookupComboBox2";
constexpr char kEmployeeYear[] = "DBLookupComboBox7";
constexpr char kInactiveOnly[] = "RadioButton1";
constexpr char kActiveOnly[] = "RadioButton2";
constexpr char kCodeChange[] = "Edit1";
// The same designer name stands for different controls in different windows: "BitBtn2" adds an
// operator on this page and cancels in the new operator dialog. A lookup therefore needs the right
// parent, here page() and not main().
constexpr char kAddOperator[] = "BitBtn2";
constexpr char kRemoveOperator[] = "BitBtn3";
constexpr char kOperatorName[] = "DBEdit1";
constexpr char kActive[] = "MyDBCheckBox1";
constexpr char kBirthDate[] = "DBDateTimePicker1";
constexpr char kPensionFund[] = "DBLookupComboBox3";
constexpr char kPensionFundDate[] = "DBDateTimePicker2";
constexpr char kPensionFundNumber[] = "DBEdit14";
constexpr char kStartingWage[] = "DBEdit15";
constexpr char kVacationDue[] = "Panel1";
constexpr char kVacationTaken[] = "Panel2";
constexpr char kVacationLeft[] = "Panel3";
constexpr char kVacationSheet[] = "BitBtn28";
constexpr char kAddMembership[] = "BitBtn4";
constexpr char kAddPeriod[] = "BitBtn10";
constexpr char kEditWage[] = "BitBtn19";
constexpr char kAddPayrollItem[] = "BitBtn21";
// The forced exit's countdown has a "Timer1" as well, so this name has to be searched under the
// employee page.
constexpr char kMissingGroupTimer[] = "Timer1";
constexpr char kNewOperatorTimer[] = "Timer2";

// The "Bér" page's.
constexpr char kPayGroup[] = "DBLookupComboBox18";
constexpr char kPayYear[] = "DBLookupComboBox20";
constexpr char kPayEmployee[] = "DBLookupComboBox21";
constexpr char kPayHours[] = "DBEdit20";
constexpr char kPayHourlyRate[] = "DBEdit21";
constexpr char kPayMonthlyRate[] = "DBEdit22";
constexpr char kPayOvertimeHours[] = "DBEdit23";
constexpr char kPayOvertimeRate[] = "DBEdit24";
constexpr char kPayHourlyProduct[] = "Edit20";
constexpr char kPayOvertimeProduct[] = "Edit21";
constexpr char kPayDeductions[] = "Edit25";
constexpr char kPayTotal[] = "Edit27";
constexpr char kPayFigures[] = "GroupBox13";
constexpr char kPaidOut[] = "MyDBCheckBox2";
constexpr char kPayScheduledHours[] = "Panel4";
constexpr char kPayScheduledOvertime[] = "Panel5";

// The "Munkaidő" page's.
constexpr char kScheduleWorkDays[] = "Panel31";
constexpr char kScheduleOtherDays[] = "Panel32";
constexpr char kScheduleFill[] = "BitBtn24";
constexpr char kSchedulePrint[] = "BitBtn26";
constexpr char kScheduleClear[] = "BitBtn27";

// The staff dialogs' controls, by their designer names. The new operator dialog's:
constexpr char kNewOperatorName[] = "Edit1";
constexpr char kNewOperatorCode[] = "Edit2";
constexpr char kNewOperatorAddress[] = "Edit4";
constexpr char kNewOperatorStartingWage[] = "Edit14";
constexpr char kNewOperatorBirthDate[] = "DateTimePicker1";
constexpr char kNewOperatorOk[] = "BitBtn1";
constexpr char kNewOperatorCancel[] = "BitBtn2";

// The employment period dialog's.
constexpr char kPeriodEntry[] = "DateTimePicker1";
constexpr char kPeriodLeavingCheck[] = "CheckBox1";
constexpr char kPeriodLeaving[] = "DateTimePicker2";
constexpr char kPeriodOk[] = "BitBtn1";

// The wage row editor's.
constexpr char kWageHourlyRate[] = "DBEdit1";
constexpr char kWageMonthlyRate[] = "DBEdit2";
constexpr char kWageOvertimeRate[] = "DBEdit3";
constexpr char kWageWeekend[] = "DBEdit4";
constexpr char kWageSupplement[] = "DBEdit5";
constexpr char kWageMonthlyPay[] = "MyDBCheckBox1";
constexpr char kWageEveryRow[] = "CheckBox1";

// The payroll item dialog's.
constexpr char kItemDescription[] = "Edit1";
constexpr char kItemAmount[] = "Edit2";
constexpr char kItemAllowance[] = "RadioButton1";
constexpr char kItemDeduction[] = "RadioButton2";
constexpr char kItemFine[] = "RadioButton3";
constexpr char kItemOk[] = "BitBtn1";

// The year dialog's.
constexpr char kYear[] = "Edit1";
constexpr char kYearProgress[] = "ProgressBar1";
constexpr char kYearOk[] = "BitBtn1";
constexpr char kYearCancel[] = "BitBtn2";

// The holiday dialog's.
constexpr char kHolidayName[] = "Edit1";
constexpr char kHolidayDate[] = "MaskEdit1";
constexpr char kHolidayOk[] = "BitBtn1";

// The year's schedule rows dialog's.
constexpr char kRowsYear[] = "DBLookupComboBox1";
constexpr char kRowsProgress[] = "ProgressBar1";
constexpr char kRowsDone[] = "Panel2";
constexpr char kRowsTotal[] = "Panel4";
constexpr char kRowsOk[] = "BitBtn1";

// The yearly calendar's.
constexpr char kCalendarYear[] = "DBLookupComboBox1";
constexpr char kCalendarGrid[] = "DBGrid1";
constexpr char kCalendarRefresh[] = "BitBtn1";

// The schedule's fill and clear dialog's.
constexpr char kFillMonth[] = "Panel1";
constexpr char kFillByGroup[] = "RadioButton1";
constexpr char kFillByOperator[] = "RadioButton2";
constexpr char kFillGroup[] = "DBLookupComboBox1";
constexpr char kFillOperator[] = "DBLookupComboBox2";
constexpr char kFillFromLabel[] = "Label3";
constexpr char kFillGroupFrom[] = "DBEdit1";
constexpr char kFillGroupUntil[] = "DBEdit2";
constexpr char kFillOperatorFrom[] = "DBEdit3";

// The group editor's.
constexpr char kGroupName[] = "DBEdit1";
constexpr char kGroupClose[] = "BitBtn7";

// The rights template dialogs': saving under a name, loading one.
constexpr char kTemplateName[] = "Edit1";
constexpr char kTemplateSave[] = "BitBtn1";
constexpr char kTemplateList[] = "ComboBox1";
// Saving and loading sit in two dialogs, which is why both constants can be "BitBtn1".
constexpr char kTemplateLoad[] = "BitBtn1";
constexpr char kTemplateDelete[] = "BitBtn3";

// The new group dialog's, the group membership dialog's and the allowed program dialog's.
constexpr char kNewGroupName[] = "Edit1";
constexpr char kNewGroupNote[] = "Edit2";
constexpr char kNewGroupOk[] = "BitBtn1";
constexpr char kMembershipOk[] = "BitBtn1";
constexpr char kProgramList[] = "ComboBox1";
constexpr char kProgramOk[] = "BitBtn1";

// A lookup list editor's.
constexpr char kEditorLookupLabel[] = "Label1";
constexpr char kEditorFirstFieldLabel[] = "Label2";
constexpr char kEditorFirstField[] = "DBEdit1";
constexpr char kEditorAdd[] = "BitBtn1";
constexpr char kEditorRemove[] = "BitBtn2";

// The lookup lists' add dialog's.
constexpr char kAddFirstLabel[] = "Label1";
constexpr char kAddSecondLabel[] = "Label2";
constexpr char kAddThirdLabel[] = "Label3";
constexpr char kAddFirst[] = "Edit1";
constexpr char kAddSecond[] = "Edit2";
constexpr char kAddThird[] = "Edit3";
constexpr char kAddFourth[] = "Edit4";
constexpr char kAddOk[] = "BitBtn1";

// The forced exit's countdown.
constexpr char kCountdownTimer[] = "Timer1";

// An operator of unit 1 who may log in; `changes` overrides columns.
inline int addOperator(testsupport::ProcedureHarness& h, const testsupport::Row& changes = {}) {
    // These defaults give an operator who passes the login checks; tests of a refusal change one
    // of them. JELSZO stays a null string unless the caller supplies a hashed code.
    testsupport::Row r{{"NEV", "Dolgozó Teszt"}, {"AKTIV", "T"},
                       {"BELEPHET", "T"},        {"EGYSEGAZON", 1},
                       {"RAKTARAZON", 1},        {"ALKAZON", 1},
                       {"JELSZO", QString()},    {"DATUM", QDateTime(QDate(2026, 1, 5), QTime(8, 0))}};
    // Inserting a key that is already there replaces its value, so {"NEV", "Aaron Első"} changes
    // the name and leaves the other defaults. Keys without a default, such as SZULDATUM, are added
    // as further columns.
    for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) r.insert(it.key(), it.value());
    // Callers use the returned number as the operator's key, as ALKAZON in other tables and as the
    // login key.
    return h.insert(QStringLiteral("ALK"), r);
}

// A financial year as the "Új év" dialog makes it.
inline int addYear(testsupport::ProcedureHarness& h, int year) {
    // The procedure's own result is not used; the key is read back by the year's name. What the
    // caller gets is EVEK.AZON, not the year number, and EVEKAZON columns need the former.
    h.call(QStringLiteral("PROC_EVEK_BESZURAS"), {{"ALKAZON", 1}, {"MEGNEV", QString::number(year)}});
    return h.value(QStringLiteral("select AZON from EVEK where MEGNEV = :M"), {{"M", QString::number(year)}}).toInt();
}

// Gives each test its own created but unstarted program, with one operator who can log in. Derived
// fixtures call this SetUp first and then add their own rows before start().
class StaffProgramTest : public testsupport::GuiTest {
protected:
    void SetUp() override {
        // The base comes first because the harness used for the operator below belongs to it.
        GuiTest::SetUp();
        // The day is fixed so that year and month checks do not depend on the real date: today is
        // in month 12 of 2026 unless a derived fixture sets another day.
        setDay(QDate(2026, 12, 14), QTime(9, 0));
        op = addOperator(harness(), {{"NEV", "Személyzetis Zita"}, {"JELSZO", HashOperatorCode("ZITA")}});
        program = std::make_unique<zovoza::ZovozaProgram>();
        program->create();
        // The clock is handed over before any start(), since the start picks the current year and
        // month.
        program->setClock(clock);
        testedWindow = program->mainWindow();
        // A fatal failure here keeps the test body from running, while TearDown is still called.
        ASSERT_TRUE(folder.isValid());
    }
    void TearDown() override {
        // The program goes before the base takes down what it set up, the reverse of SetUp. Left
        // to the member's destructor, it would outlive GuiTest::TearDown().
        program.reset();
        GuiTest::TearDown();
    }
    // The order is positional: the sixth string is the operator's key and the seventh the database
    // path. Any negative key means op, so a test that wants an unknown operator has to pass a
    // positive key nobody has, such as op + 100.
    QStringList arguments(int operatorKey = -1) const {
        return {"SYSDBA",      "*", "WIN1250", "1", "0", QString::number(operatorKey < 0 ? op : operatorKey),
                databasePath()};
    }
    static QProcessEnvironment withPassword() {
        // A default constructed environment is empty and does not inherit that of the test
        // process, so the password variable set here is the only one the program is given.
        QProcessEnvironment env;
        env.insert(kDatabasePasswordVariable, "masterkey");
        return env;
    }
    // Only a path; the fixture creates no file there. The launcher test builds the folder
    // Club/Main and puts its script one level above the program.
    QString programFile() const { return folder.filePath("Club/Main/Zovoza"); }
    // Returns false when the program ended during its start. Passing an empty QProcessEnvironment
    // instead of the default tests a start without the password.
    bool start(const QStringList& args, const QProcessEnvironment& env = withPassword()) {
        return program->start(ParseLauncherArguments(args, env), programFile());
    }
    // Valid from SetUp to TearDown, also after a start that failed, which is how tests check that
    // the window stayed hidden.
    zovoza::TZovozamodosit& main() { return *program->mainWindow(); }
    zovoza::TDolgozoTab& page() { return *main().dolgozo(); }
    db::Dataset& dataset(const char* name) { return program->dm().dataset(QString::fromLatin1(name)); }

    // Key of the operator whom arguments() logs in by default; 0 until SetUp has inserted the row.
    int op = 0;
    // Removed with its contents when the fixture is destroyed. It is declared before the program
    // and so is destroyed after it.
    QTemporaryDir folder;
    std::unique_ptr<zovoza::ZovozaProgram> program;
};

}  // namespace stafftest
