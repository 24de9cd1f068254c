/*
 * Builds the main window, its exit dialog and its log-in dialog through one window registry over
 * one data module, then swaps what would touch the machine for objects a test controls. Rows go
 * into the database first, the data module reads them next, and the windows come last because
 * their factories dereference both the module and the registry. A derived test feeds SetUp through
 * the virtual row hooks. Changes made after SetUp must also reach the open dataset and the
 * window's session, as setting() does for the workstation's row.
 */
#pragma once
// The front desk's main window on a real database, as the start-up leaves it: the
// operator loaded, the workstation's settings row current, the loading steps run (the
// log-in shift row written). The test's clock, idle time and lock keys stand in for
// the workstation's; the till window is a recording double.
#include "core/CashdeskRoles.h"
#include "core/Egysegvaltas.h"
#include "core/FrontDeskTabs.h"
#include "core/KeyState.h"
#include "core/Kijelentkezes.h"
#include "core/Kilepes.h"
#include "core/MainWindowServices.h"
#include "core/ShiftRecords.h"
#include "core/StartupSteps.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "shared/Messages.h"
#include "shared/WindowRegistry.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/RecordingDoubles.h"

#include <QFile>
#include <QTimer>
#include <functional>
#include <memory>

namespace mainwindowtest {

// The main window's page control and the front desk tab's controls, by their designer names.
inline constexpr char kPassList[] = "AutosizeDBGrid1";
inline constexpr char kProductList[] = "AutosizeDBGrid17";
inline constexpr char kPassQueryGrid[] = "AutosizeDBGrid18";
inline constexpr char kProductQueryGrid[] = "AutosizeDBGrid23";
inline constexpr char kCreditList[] = "AutosizeDBGrid30";
inline constexpr char kClearDisplay[] = "BitBtn15";
inline constexpr char kSellPass[] = "BitBtn16";
inline constexpr char kDeletePass[] = "BitBtn17";
inline constexpr char kSellProduct[] = "BitBtn18";
inline constexpr char kDeleteProductLine[] = "BitBtn19";
inline constexpr char kOccasionsDown[] = "BitBtn20";
inline constexpr char kOccasionsUp[] = "BitBtn21";
inline constexpr char kReprintPass[] = "BitBtn22";
inline constexpr char kProductLineCredit[] = "BitBtn23";
inline constexpr char kNewMember[] = "BitBtn25";
inline constexpr char kPassTotals[] = "BitBtn26";
inline constexpr char kProductTotals[] = "BitBtn27";
inline constexpr char kExpiryUp[] = "BitBtn67";
inline constexpr char kExpiryDown[] = "BitBtn68";
inline constexpr char kPassHistory[] = "BitBtn69";
inline constexpr char kInstalmentsUp[] = "BitBtn91";
inline constexpr char kInstalmentsDown[] = "BitBtn92";
inline constexpr char kValidityDown[] = "BitBtn107";
inline constexpr char kValidityUp[] = "BitBtn108";
inline constexpr char kSettleCredit[] = "BitBtn109";
inline constexpr char kDayTicketTotals[] = "BitBtn113";
inline constexpr char kSuspensionUp[] = "BitBtn125";
inline constexpr char kSuspensionDown[] = "BitBtn126";
inline constexpr char kValidFromToday[] = "BitBtn143";
inline constexpr char kCreditListButton[] = "BitBtn158";
inline constexpr char kProductQuery[] = "CheckBox8";
inline constexpr char kPassQueries[] = "DBLookupComboBox8";
inline constexpr char kProductQueries[] = "DBLookupComboBox10";
inline constexpr char kPassQueryDate[] = "DateTimePicker11";
inline constexpr char kPassBox[] = "GroupBox2";
inline constexpr char kPages[] = "PageControl1";
inline constexpr char kLowerValue[] = "Panel149";
inline constexpr char kUpperValue[] = "Panel150";
inline constexpr char kLowerLabel[] = "Panel151";
inline constexpr char kUpperLabel[] = "Panel152";
// The frame's own controls and each tab's code field.
inline constexpr char kExit[] = "BitBtn2";
inline constexpr char kSwitchOperator[] = "BitBtn10";
inline constexpr char kMinuteTimer[] = "Timer1";
inline constexpr char kClock[] = "Panel4";
inline constexpr char kRunningText[] = "Panel153";
inline constexpr char kCheckOut[] = "CheckBox1";
inline constexpr char kFrontDeskCode[] = "Edit1";
inline constexpr char kAerobicCode[] = "Edit2";
inline constexpr char kSunbedCode[] = "Edit3";
inline constexpr char kSquashCode[] = "Edit4";
inline constexpr char kCourseCode[] = "Edit5";
inline constexpr char kMassageCode[] = "Edit6";
inline constexpr char kPoolCode[] = "Edit7";

class RecordingTill : public kelvora::TillWindow {
public:
    // The count goes up before the hook runs, so the hook already sees the current showing. The
    // hook runs inside the caller's showTill(), which lets a test act while the till gate is still
    // waiting.
    void showTill() override {
        ++shown;
        if (onShow) onShow();
    }
    bool ExitRequested() const override { return exitRequested; }
    int shown = 0;
    bool exitRequested = false;
    // Left empty, a showing is just counted; a test that wants the till to act assigns this before
    // the gate runs.
    std::function<void()> onShow;
};

class MainWindowTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        // The returned key is what the start-up logs in with and what committed() puts in place of
        // %1.
        op = frontdesktest::addOperator(harness(), operatorColumns());
        frontdesktest::addWorkstation(harness(), 1, workstationColumns());
        prepareDatabase();

        dm = frontdesktest::startedFrontDesk(db(), op);

        windows = std::make_unique<ui::WindowRegistry>();
        // The factories capture this and dereference dm and windows when they run, so both must be
        // set before createAll(). The exit dialog's factory also looks up Form1, which must be
        // obtainable by then.
        windows->add("Form1", [this] { return new kelvora::MainWindow(*dm, *windows); });
        kelvora::ProvideMainWindowRoles(*windows, "Form1");
        windows->add("Kilepes",
                     [this] { return new kelvora::TKilepes(*dm, *windows->get<kelvora::MainWindow>("Form1")); });
        windows->add("Kijelentkezes",
                     [this] { return new kelvora::TKijelentkezes(*dm, *windows, kelvora::DeskSession(*windows)); });
        windows->add("Egysegvaltas", [this] { return new kelvora::TEgysegvaltas(*dm, *windows); });
        windows->createAll();
        form = windows->get<kelvora::MainWindow>("Form1");
        dialog = windows->get<kelvora::TKilepes>("Kilepes");
        logIn = windows->get<kelvora::TKijelentkezes>("Kijelentkezes");
        logIn->setClock(clock);
        // The name is fixed within the temp directory, so a file from an earlier test may still be
        // there; it is removed before the log-in window learns the path.
        lastOperatorFile = testsupport::tempDir() + QStringLiteral("/Zovoza2.ini");
        QFile::remove(lastOperatorFile);
        logIn->setLastOperatorFile(lastOperatorFile);
        logIn->setThrottle(LoginThrottle(1, 1));
        logIn->KeyState().setBackend(std::make_unique<frontdesktest::TestLockKeys>(keyboard));
        form->setClock(clock);
        form->setIdleSource(idle);
        // Records the requested time and reports success, so the PC's real clock stays untouched
        // while the window takes the setting as done.
        form->setPcClockSetter([this](const QDateTime& t) {
            clockSetTo << t;
            return true;
        });
        form->setTillWindow(&till);
        form->setExitDialog(*dialog);
        form->setLogInDialog(*logIn);
        dialog->setClock(clock);
        // Comes from the same test clock the window reads, so the session's start and later
        // readings lie on one time line.
        form->setSessionStart(clock.now());
        // Where the start-up leaves the session before the window is shown.
        form->session().takeFrom(*dm);
        // The log-in window's backend was built on this same keyboard object, so the lock state is
        // common to both windows.
        keyboard->on[kelvora::LockKey::CapsLock] = true;
        form->keyState().setBackend(std::make_unique<frontdesktest::TestLockKeys>(keyboard));
    }
    void TearDown() override {
        // The windows hold references to the data module, so they go first, then the module, and
        // the base class's teardown comes last.
        windows.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // Extra columns for the operator's row. SetUp calls this before the data module starts, so an
    // override needs no reopening and no second takeFrom().
    virtual testsupport::Row operatorColumns() const { return {}; }
    // The 2 comes back as the session's currency key when the window is shown. An override
    // replaces the whole row, so it must repeat this column if the test needs it.
    virtual testsupport::Row workstationColumns() const { return {{"VALUTAAZON", 2}}; }
    // Rows the test needs before the data module reads them.
    virtual void prepareDatabase() {}

    // As another workstation sees it; %1 is the operator.
    QVariant committed(const QString& sql) { return committedValue(sql.arg(op)); }
    // A setting of the workstation's row, seen by the window at once.
    void setting(const QString& column, const QVariant& v) {
        // A column name cannot be a bound parameter, so it is pasted into the statement while the
        // value is bound. For URESIDO this gives "update IBINI set URESIDO = :V where AZON = 1",
        // and 1 is the workstation SetUp added.
        exec(QStringLiteral("update IBINI set %1 = :V where AZON = 1").arg(column), {{"V", v}});
        dm->dataset("Ibini").reopenKeepPosition();
        // As the settings window hands out the row it stored.
        form->session().setSettings(kelvora::WorkstationSettings::read(db(), 1));
    }
    QWidget* mainWindow() const override { return form; }

    int op = 0;
    frontdesktest::TestIdle idle;
    RecordingTill till;
    // Times the window asked the PC clock to be set to, in order of the calls.
    QList<QDateTime> clockSetTo;
    std::shared_ptr<frontdesktest::Keyboard> keyboard = std::make_shared<frontdesktest::Keyboard>();
    // Declared before the registry, so that even without TearDown the windows would be destroyed
    // ahead of the module they refer to.
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<ui::WindowRegistry> windows;
    // This pointer and the two below are looked up in the registry. They are null until SetUp has
    // created the windows and must not be used once TearDown has released the registry.
    kelvora::MainWindow* form = nullptr;
    kelvora::TKilepes* dialog = nullptr;
    kelvora::TKijelentkezes* logIn = nullptr;
    QString lastOperatorFile;
};

}  // namespace mainwindowtest
