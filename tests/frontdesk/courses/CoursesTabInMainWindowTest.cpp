// The courses tab on the main window, joined to the front desk as the program joins it:
// its code field hands codes to the main window's routing for the tab's day (Enter, the
// function keys and the serial card reader), a member's double click routes his code,
// "Egység vált." switches the unit and the tab follows, "Felíratkozás" reaches the
// sign-up window, and the entry dialogs book on the tab's slot.
#include "core/CardReader.h"
#include "core/CodeFieldRegistry.h"
#include "core/ComPort.h"
#include "database/Dataset.h"
#include "frontdesk/courses/FrontDeskCourseActions.h"
#include "frontdesk/courses/TanfolyamokTab.h"
#include "frontdesk/mainwindow/FomenuCodeHandling.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/members/FrontDeskCheckInHost.h"
#include "shared/DBControls.h"
#include "tests/core/RecordingTargets.h"
#include "tests/frontdesk/courses/CourseLists.h"
#include "tests/frontdesk/mainwindow/MainWindowFixture.h"
#include "tests/support/PseudoTerminal.h"
#include "tests/support/Wait.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSerialPort>
#include <QTabWidget>
#include <QTest>

using namespace kelvora;

namespace {

// The unit switch dialog's list, by its designer name.
constexpr char kUnitSwitchList[] = "DBLookupComboBox1";

// Stands in for the sign-up window and logs its calls in order, so a test can see that the print
// mode is set before the window is shown.
class RecordingSignUp : public CourseSignUp {
public:
    void SetDirectPrint(int value) override { calls << QStringLiteral("SetDirectPrint(%1)").arg(value); }
    void showSignUp() override { calls << QStringLiteral("showSignUp"); }
    QStringList calls;
};

// The program reaches the unit switch through its settings tab; here the dialog itself.
struct DialogUnitSwitch : BusinessUnitSwitch {
    // exec() blocks until the dialog is closed, so a test has to operate the dialog from within
    // whileModal.
    void switchBusinessUnit() override { dialog->exec(); }
    // Not owned. SetUp points it at the program's own dialog before any test can ask for a switch.
    QDialog* dialog = nullptr;
};

// Builds the main window with the main tab and the courses tab, and joins them through the real
// code handling. Only the outer ends are recorders: pass entry, notices and the trainer boxes
// write into one shared log, so the order of calls across them can be compared.
class CoursesTabInMainWindow : public mainwindowtest::MainWindowTest {
protected:
    // Rows are inserted parents first, because courses and slots carry the keys returned by the
    // earlier inserts.
    void prepareDatabase() override {
        unit2 = insert("EGYSEG", {{"MEGNEV", "Uszoda"}, {"AKTIV", "T"}, {"RAKTARAZON", 1}, {"ELADOAZON", 1}});
        instructor = insert("OKTATOK", {{"NEV", "Oktató Olga"}, {"AKTIV", "T"}});
        kind = insert("EDZESTIPUS", {{"MEGNEV", "Jóga"}, {"AKTIV", "T"}});
        room = insert("TEREM", {{"MEGNEV", "Nagyterem"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}});
        passType = insert("BERLETEK", {{"MEGNEV", "Jóga bérlet"}});
        // The unit is a parameter because the unit switch is tested by which course appears: yoga
        // belongs to unit 1, pilates to unit2.
        auto course = [&](const char* name, int unit) {
            return insert("TANFOLYAM", {{"MEGNEV", QString::fromUtf8(name)},
                                        {"AKTIV", "T"},
                                        {"EGYSEGAZON", unit},
                                        {"LETSZAM", 10},
                                        {"DATUM", clock.now()}});
        };
        yoga = course("Jóga haladó", 1);
        const int pilates = course("Pilates", unit2);
        // Slots share room, instructor, class type and the time from 9:00 to 10:30, so only
        // course, day and unit tell them apart.
        auto slot = [&](int c, const QDate& day, int unit) {
            return insert("TANFOLYAMIDOPONT", {{"TANFOLYAMAZON", c},
                                               {"DATUMTOL", day},
                                               {"IDOTOL", QTime(9, 0)},
                                               {"IDOIG", QTime(10, 30)},
                                               {"TEREMAZON", room},
                                               {"OKTATOKAZON", instructor},
                                               {"EDZESTIPUSAZON", kind},
                                               {"EGYSEGAZON", unit}});
        };
        slot(yoga, today, 1);
        // Its key is kept to prove that bookings follow the day shown on the tab and not today's
        // slot of the same course.
        yesterdaySlot = slot(yoga, today.addDays(-1), 1);
        slot(pilates, today, unit2);
        // The code contains an Ö on purpose: routing must turn 2000Ö0001 into 200000001.
        insert("TANFOLYAMTAGOK", {{"TANFOLYAMAZON", yoga},
                                  {"NEV", "Tag Tamás"},
                                  {"EAN", "2000Ö0001"},
                                  {"LEMONDTA", "F"},
                                  {"ALKAZON", 1},
                                  {"DATUM", clock.now()}});
    }
    // The order matters: both tabs must exist before the code handling is built on the main tab
    // and given the courses tab's field, and the code handling must exist before its router can be
    // handed to the actions.
    void SetUp() override {
        MainWindowTest::SetUp();
        fomenu = new TFomenuTab(*dm, form->session());
        fomenu->setClock(clock);
        form->setTabContent(TabFomenu, fomenu);
        form->setMainTab(*fomenu);
        courses = new TTanfolyamokTab(*dm, form->session());
        courses->setClock(clock);
        form->setTabContent(TabTanfolyamok, courses);
        RoutingTargets targets;
        targets.passEntry = &passEntry;
        // The notice recorder writes to the same log as the pass entry, so an unexpected notice
        // breaks the tests that compare the whole log.
        codes = new FomenuCodeHandling(*dm, *form, *fomenu, targets, &notice, registry);
        form->setCodeFieldProcessor(codes);
        codes->addTabField(courses->codeField());
        FrontDeskCourseActions::Parts parts;
        parts.router = &codes->router();
        // Codes from the courses tab pass through the main tab's field on their way to the router.
        parts.handOver = fomenu->codeField();
        parts.disallowTrainer = [this] { calls.add("disallowTrainer"); };
        unitSwitch.dialog = windows->get<TEgysegvaltas>("Egysegvaltas");
        parts.unitSwitch = &unitSwitch;
        // Parts left unset stay unconnected. No sign-up window is given here, and the sign-up test
        // relies on that.
        courses->setActions(new FrontDeskCourseActions(std::move(parts), courses));
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        widget<QTabWidget>(mainwindowtest::kPages, form)->setCurrentIndex(TabTanfolyamok);
        ui::Messages::clearShown();
        // Cleared last, because bringing the courses tab to the front has already logged a
        // disallowTrainer.
        calls.calls.clear();
    }
    void TearDown() override {
        form->hide();
        MainWindowTest::TearDown();
    }
    // The tab's day moved to yesterday, so a routed day tells the tab's from today's.
    QDate showYesterday() {
        const QDate day = today.addDays(-1);
        // Changing the date edit itself lets the tab follow as it does for the operator. Yesterday
        // has one yoga slot, so the tab still has something to book on.
        widget<QDateEdit>(coursestest::kTabDay, courses)->setDate(day);
        return day;
    }
    // Builds the log line expected from the pass entry. Code 10000000001 on 5 March 2026 gives
    // "pass.LoadValidPasses(6,10000000001,2026-03-05)", where 6 is the number of the courses tab.
    QString routed(const QString& code, const QDate& day) const {
        return QStringLiteral("pass.LoadValidPasses(6,%1,%2)").arg(code, day.toString(Qt::ISODate));
    }
    QStringList slotCourses() { return coursestest::slotCourses(*dm); }

    int unit2 = 0, instructor = 0, kind = 0, room = 0, passType = 0, yoga = 0, yesterdaySlot = 0;
    TFomenuTab* fomenu = nullptr;
    TTanfolyamokTab* courses = nullptr;
    // The actions keep a pointer to this member, so it has to live as long as the fixture.
    DialogUnitSwitch unitSwitch;
    FomenuCodeHandling* codes = nullptr;
    CodeFieldRegistry registry;
    // Declared before the two recorders, which take a reference to it when they are constructed.
    frontdesktest::CallLog calls;
    frontdesktest::RecordingPassEntry passEntry{calls};
    frontdesktest::RecordingNotice notice{calls};
};

struct CodeKeyCase : NamedCase {
    Qt::Key key;
};

// Joins the fixture with a key parameter, so each key runs against a freshly built main window.
class CourseCodeKeys : public CoursesTabInMainWindow, public ::testing::WithParamInterface<CodeKeyCase> {};

// The code goes through Edit1 to the pass entry of tab 6, with the tab's day, the
// entry dialogs' pre-booking unticked, and both fields left empty.
TEST_P(CourseCodeKeys, HandTheCodeToTheRoutingWithTheTabsDay) {
    const QDate day = showYesterday();
    ASSERT_TRUE(widget<QLineEdit>(coursestest::kTabMemberCode, courses)->isEnabled());
    widget<QLineEdit>(coursestest::kTabMemberCode, courses)->setFocus();
    // Focus is given through the event loop, so the test waits for it before it sends the key.
    ASSERT_EVENTUALLY(QApplication::focusWidget() == widget<QLineEdit>(coursestest::kTabMemberCode, courses), 2000);
    widget<QLineEdit>(coursestest::kTabMemberCode, courses)->setText(QString::fromUtf8("1000Ö000001"));
    QTest::keyClick(widget<QLineEdit>(coursestest::kTabMemberCode, courses), GetParam().key);
    // The whole log is compared, not just searched: both flags are reset before the passes are
    // loaded, the window opens last, and nothing else may be called. The Ö typed in 1000Ö000001
    // arrives as 0.
    EXPECT_EQ(calls.calls, (QStringList{"pass.SetPreBooking(0)", "pass.SetFromBooking(0)", routed("10000000001", day),
                                        "pass.ShowModal"}));
    EXPECT_TRUE(widget<QLineEdit>(coursestest::kTabMemberCode, courses)->text().isEmpty());
    EXPECT_TRUE(fomenu->codeField()->text().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Keys, CourseCodeKeys,
                         ::testing::Values(CodeKeyCase{{"Enter"}, Qt::Key_Return}, CodeKeyCase{{"F10"}, Qt::Key_F10},
                                           CodeKeyCase{{"F11"}, Qt::Key_F11}),
                         CaseName());

TEST_F(CoursesTabInMainWindow, CardReadIntoTheCodeFieldIsRoutedForTheTabsDay) {
    testsupport::PseudoTerminal pty;
    ASSERT_FALSE(pty.device().isEmpty());
    // Points COM6 at the pseudo terminal. It has to be set before the port is opened, and it is
    // removed right afterwards so that it does not reach later tests.
    qputenv("CLUB_SERIAL_COM6", pty.device().toLocal8Bit());
    QSerialPort port;
    ASSERT_TRUE(OpenComPort(port, 6, "9600"));
    qunsetenv("CLUB_SERIAL_COM6");
    // Shares the fixture's registry, where the code handling has its fields, and so finds the
    // field that should receive the card. Declared after the port, it is destroyed before it.
    CardReader reader(port, registry);
    const QDate day = showYesterday();
    // A field only gets the application's focus in an active window, and the card code is expected
    // in the focused field.
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    widget<QLineEdit>(coursestest::kTabMemberCode, courses)->setFocus();
    ASSERT_EVENTUALLY(QApplication::focusWidget() == widget<QLineEdit>(coursestest::kTabMemberCode, courses), 2000);
    // The carriage return ends the code, as a reader sends it after a card.
    pty.send("10000000002\r");
    // Serial data arrives through the event loop, so the end of the routing is awaited. Once the
    // pass entry has been shown, the load call before it must be in the log.
    ASSERT_EVENTUALLY(calls.calls.contains("pass.ShowModal"), 5000);
    EXPECT_TRUE(calls.calls.contains(routed("10000000002", day))) << calls.calls.join('\n').toStdString();
    EXPECT_TRUE(widget<QLineEdit>(coursestest::kTabMemberCode, courses)->text().isEmpty());
    port.close();
}

// The member's enrolment code is normalised, stays in the main tab's field and is routed
// for the tab's day; a day without slots enters nobody.
TEST_F(CoursesTabInMainWindow, DoubleClickedMemberIsRoutedAndHisCodeStaysInTheMainField) {
    const QDate day = showYesterday();
    // The double click acts on the current row of the members, so the cursor is put on the member
    // first.
    ASSERT_TRUE(dm->dataset("Tanfolyamtagok").locate("NEV", "Tag Tamás"));
    courses->MembersDoubleClick();
    EXPECT_TRUE(calls.calls.contains(routed("200000001", day))) << calls.calls.join('\n').toStdString();
    // Unlike a code typed on the tab, which leaves both fields empty, this one stays visible in
    // the main tab's field.
    EXPECT_EQ(fomenu->codeField()->text(), "200000001");
    calls.calls.clear();
    // Two days ago has no slot, so the same double click on the same member must not route
    // anything.
    widget<QDateEdit>(coursestest::kTabDay, courses)->setDate(day.addDays(-1));
    courses->MembersDoubleClick();
    EXPECT_TRUE(calls.calls.isEmpty()) << calls.calls.join('\n').toStdString();
}

TEST_F(CoursesTabInMainWindow, UnitSwitchFromTheTabListsTheNewUnitsSlots) {
    EXPECT_EQ(slotCourses(), QStringList{"Jóga haladó"});
    auto* dlg = windows->get<TEgysegvaltas>("Egysegvaltas");
    // The click returns only after the dialog has closed, so the second function does the
    // operator's part while it is open.
    whileModal([&] { click(coursestest::kTabUnit, courses); },
               [&] {
                   // The entry is looked up by the unit's key, since its position in the list is
                   // not fixed.
                   const int at = widget<QComboBox>(kUnitSwitchList, dlg)->findData(unit2);
                   ASSERT_GE(at, 0);
                   widget<QComboBox>(kUnitSwitchList, dlg)->setCurrentIndex(at);
                   // Setting the index from code does not emit activated, which Qt sends only for
                   // a choice by the user, so it is emitted by hand.
                   emit widget<QComboBox>(kUnitSwitchList, dlg)->activated(at);
                   dlg->onOkClicked();
               });
    EXPECT_EQ(form->session().unitKey(), unit2);
    EXPECT_EQ(slotCourses(), QStringList{"Pilates"});
    // The course dataset has to follow the new unit as well, not only the list of slots.
    EXPECT_EQ(dm->dataset("Tanfolyam").field("MEGNEV").toString(), "Pilates");
    EXPECT_TRUE(widget<QPushButton>(coursestest::kTabUnit, courses)->isEnabled());
    EXPECT_TRUE(ui::Messages::shown().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
}

TEST_F(CoursesTabInMainWindow, SignUpReachesItsWindowOrFailsUnconnected) {
    // The actions from SetUp have no sign-up window, and a click must then fail loudly instead of
    // doing nothing.
    EXPECT_THROW(courses->onSignUpClicked(), std::logic_error);
    RecordingSignUp signUp;
    FrontDeskCourseActions::Parts parts;
    parts.signUp = &signUp;
    // Replaces the actions from SetUp. Only the sign-up part is connected, which is enough because
    // the test uses nothing else.
    courses->setActions(new FrontDeskCourseActions(std::move(parts), courses));
    click(coursestest::kTabSignUp, courses);
    EXPECT_EQ(signUp.calls, (QStringList{"SetDirectPrint(0)", "showSignUp"}));
    EXPECT_TRUE(widget<QPushButton>(coursestest::kTabSignUp, courses)->isEnabled());
}

TEST_F(CoursesTabInMainWindow, ShowingTheTabTurnsTheTrainerBoxesOff) {
    // SetUp leaves the courses tab in front, and setting the same index again would signal
    // nothing, so the test goes away and comes back. The single logged call shows that leaving the
    // tab does not trigger it.
    widget<QTabWidget>(mainwindowtest::kPages, form)->setCurrentIndex(TabFomenu);
    widget<QTabWidget>(mainwindowtest::kPages, form)->setCurrentIndex(TabTanfolyamok);
    EXPECT_EQ(calls.calls, QStringList{"disallowTrainer"});
}

// The entry dialogs' host answers for tab 6 from the tab (its CheckInBoard): its slot and course, the
// "Pótlás" box, and the lists read again after an entry.
TEST_F(CoursesTabInMainWindow, EntryDialogsBookOnTheTabsSlotAndCourse) {
    // The host is given only the program's windows and must find the tab's answers through them.
    FrontDeskCheckInHost host(*windows);
    const QDate day = showYesterday();
    const BoardSelection b = host.boardSelection(TabTanfolyamok);
    EXPECT_EQ(b.date, day);
    // The key of yesterday's slot and not today's, which proves that the selection follows the
    // tab's day.
    EXPECT_EQ(b.courseDate, yesterdaySlot);
    EXPECT_EQ(b.course, yoga);
    EXPECT_EQ(b.resource, room);
    EXPECT_EQ(b.instructor, instructor);
    EXPECT_EQ(b.classType, kind);
    EXPECT_EQ(b.from, QTime(9, 0));
    EXPECT_EQ(b.until, QTime(10, 30));
    // Another tab has no course slot to offer, so its key is 0.
    EXPECT_EQ(host.boardSelection(TabAerobic).courseDate, 0);

    EXPECT_FALSE(host.courseMakeUp());
    widget<QCheckBox>(coursestest::kTabMakeUp, courses)->setChecked(true);
    EXPECT_TRUE(host.courseMakeUp());
    // The host can untick the box too, so a make-up mark need not carry over to the next entry.
    host.clearCourseMakeUp();
    EXPECT_FALSE(widget<QCheckBox>(coursestest::kTabMakeUp, courses)->isChecked());

    EXPECT_EQ(widget<QLineEdit>(coursestest::kTabEntryCount, courses)->text(), "0");
    // The entry is written straight to the database, so the tab does not know of it until
    // refreshBoard makes it read the lists again and the count goes from 0 to 1.
    insert("TANFOLYAMBELEPES", {{"TANFOLYAMIDOPONTAZON", yesterdaySlot},
                                {"NEV", "Tag Tamás"},
                                {"BERLETEKAZON", passType},
                                {"ALKAZON", op},
                                {"DATUM", clock.now()}});
    host.refreshBoard(TabTanfolyamok);
    EXPECT_EQ(widget<QLineEdit>(coursestest::kTabEntryCount, courses)->text(), "1");
    EXPECT_EQ(dm->dataset("Tanfolyambelepes").recordCount(), 1);
}

}  // namespace
