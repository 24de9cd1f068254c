// The main window's frame on a real database: the tabs and their captions, the
// information panel at showing, the till gate, the minute timer's idle exit and
// display clearing, the hourly clock synchronisation and the function keys.
#include "core/StandIn.h"
#include "frontdesk/mainwindow/RunningText.h"
#include "tests/frontdesk/MainPages.h"
#include "tests/frontdesk/mainwindow/MainWindowFixture.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace kelvora;
using namespace mainwindowtest;
using mainwindowtest::MainWindowTest;

namespace {

// The message expected when a function is called on an area that is not built; compared word for
// word.
const QString kNotYet = QStringLiteral("Ez a funkció még nem érhető el.");

// A tab's content as another area builds it: the code field of the tab, the board's
// reload when numpad ± moved it; on "Főmenü" the check-out box, and what the window's keys
// and the idle timer ask of the tab.
class StandInContent : public QWidget, public TabContent, public MainTab {
public:
    // Builds just what the page's number calls for. A page whose TabCodeField() is empty gets no
    // line edit, and code stays null there.
    explicit StandInContent(int page) {
        auto* layout = new QVBoxLayout(this);
        if (!TabCodeField(page).isEmpty()) {
            code = new QLineEdit(this);
            code->setObjectName(TabCodeField(page));
            layout->addWidget(code);
        }
        if (page == TabFomenu) {
            // A further input field beside the code field, so the main tab holds a line edit that
            // is not its code field.
            for (const char* name : {"Edit8"}) {
                auto* field = new QLineEdit(this);
                field->setObjectName(name);
                layout->addWidget(field);
            }
            checkOut = new QCheckBox(QStringLiteral("Kijelentkezés"), this);
            checkOut->setObjectName(kCheckOut);
            layout->addWidget(checkOut);
        }
    }
    void mainWindowShown() override { ++shown; }
    void resourceMoved() override { ++moved; }
    // Null on a tab without a code field, so callers have to allow for that.
    QLineEdit* tabCodeField() const override { return code; }
    void sellPass() override { calls << "sale"; }
    void addNewMember() override { calls << "member"; }
    void clearAmountDisplay() override { ++cleared; }
    // The check box exists on the "Főmenü" page alone, so no other page's content may be handed to
    // setMainTab().
    void setCheckOut(bool on) override { checkOut->setChecked(on); }
    int shown = 0;
    int moved = 0;
    int cleared = 0;
    // Calls in the order they came; the clearing of the display is counted apart, so it does not
    // disturb the comparison of key actions.
    QStringList calls;
    QLineEdit* code = nullptr;
    QCheckBox* checkOut = nullptr;
};

// Takes the place of the code processing, so that a key test sees whether a code was submitted
// without any card or member being looked up.
class RecordingActions : public CodeFieldProcessor {
public:
    void ProcessCodeField() override { calls << "code"; }
    QStringList calls;
};

class MainWindowFrameTest : public MainWindowTest {
protected:
    // Fills all the tabs, then names the main tab. The second step needs the first, since it
    // dereferences the "Főmenü" entry of contents.
    void fillTabs() {
        for (int page = 0; page < kFrontDeskTabCount; ++page) {
            contents[page] = new StandInContent(page);
            form->setTabContent(page, contents[page]);
        }
        form->setMainTab(*contents[TabFomenu]);
    }
    QString text(const char* label) { return form->findChild<QLabel*>(label)->text(); }
    // Returns the rows of the list from top to bottom; a list with that object name must exist in
    // the window.
    QStringList listed(const char* list) {
        QStringList lines;
        auto* l = form->findChild<QListWidget*>(list);
        for (int i = 0; i < l->count(); ++i) lines << l->item(i)->text();
        return lines;
    }
    // Null until fillTabs() has run. The pages become the parents of the contents, so the test
    // does not delete them.
    std::array<StandInContent*, kFrontDeskTabCount> contents{};
};

TEST_F(MainWindowFrameTest, NineEmptyTabsWithTheirDesignNamesTakeTheirContent) {
    // The object names do not follow the tab order: index 7, "Pénzügy", is TabSheet6 and index 8,
    // "Beállítások", is TabSheet2. The two lists are matched by position.
    const QStringList sheets{"TabSheet1", "TabSheet3", "TabSheet4", "TabSheet5", "TabSheet7",
                             "TabSheet8", "TabSheet9", "TabSheet6", "TabSheet2"};
    const QStringList captions{"Főmenü", "Aerobic - Jóga", "Szoli - Szauna", "Fallabda",   "Masszázs",
                               "Úszás",  "Tanfolyamok",    "Pénzügy",        "Beállítások"};
    QTabWidget* tabs = widget<QTabWidget>(kPages, form);
    ASSERT_EQ(tabs->count(), 9);
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(tabs->widget(i)->objectName(), sheets[i]);
        EXPECT_EQ(tabs->tabText(i), captions[i]);
        EXPECT_EQ(frontdesktest::TabPage(form, i), tabs->widget(i));
        // Only "Főmenü" carries the frame's information panel; every other page is empty.
        if (i > 0) {
            EXPECT_TRUE(tabs->widget(i)->findChildren<QWidget*>().isEmpty()) << i;
        }
    }
    auto* first = new QLabel("Pénzügy tartalma");
    form->setTabContent(TabPenzugy, first);
    EXPECT_EQ(first->parentWidget(), frontdesktest::TabPage(form, TabPenzugy));
    // A QPointer turns null when its object is destroyed. It is checked without the event loop
    // running in between, so the old content must be deleted within setTabContent() and not by a
    // deferred delete.
    QPointer<QLabel> replaced(first);
    auto* second = new QLabel("új tartalom");
    form->setTabContent(TabPenzugy, second);
    EXPECT_TRUE(replaced.isNull());
    EXPECT_EQ(form->tabContent(TabPenzugy), second);
}

TEST_F(MainWindowFrameTest, ShowingFillsCaptionsPanelAndSession) {
    exec("update ALK set NEV = 'Recepció Éva' where AZON = :A", {{"A", op}});
    // The operator is a row in both groups, but with JOG 'T' in one and 'F' in the other. The
    // panel is expected to list just the 'T' group, in brackets under the name.
    const int group = insert("ALKCSOP", {{"MEGNEV", "Recepció"}});
    const int other = insert("ALKCSOP", {{"MEGNEV", "Pénztár"}});
    insert("ALKCSOPTAGSAG", {{"ALKAZON", op}, {"ALKCSOPAZON", group}, {"JOG", "T"}});
    insert("ALKCSOPTAGSAG", {{"ALKAZON", op}, {"ALKCSOPAZON", other}, {"JOG", "F"}});
    // The name was changed behind the data module's back: the dataset is read again first, then
    // the session takes its copy from it. In the other order the session would keep the old name.
    dm->dataset("Alk").reopenKeepPosition();
    form->session().takeFrom(*dm);
    // The settings number the tabs from 1 and the page control from 0, so FULL1 names index 0 and
    // FULL8 names index 7, "Pénzügy".
    setting("FULL1", "Recepció");
    setting("FULL8", "Kassza és pénz");
    setting("FUTOSZOVEG", "Ma 20 órakor zárunk");
    fillTabs();
    clock.setNow(QDateTime(QDate(2026, 12, 13), QTime(9, 5, 41)));  // a Sunday

    // Called directly, so the handler runs without the window appearing on the screen.
    form->FormShow();

    EXPECT_EQ(widget<QTabWidget>(kPages, form)->tabText(TabFomenu), "Recepció");
    EXPECT_EQ(widget<QTabWidget>(kPages, form)->tabText(TabPenzugy), "Kassza és pénz");
    EXPECT_EQ(widget<QTabWidget>(kPages, form)->tabText(TabUszas), "Úszás");  // left empty in the settings
    EXPECT_EQ(listed("ListBox2"), QStringList({"Recepció Éva", "[Recepció]"}));
    EXPECT_EQ(text("Panel1"), "Vasárnap");
    // The hour is padded with a blank to two places and the seconds are dropped: 9:05:41 becomes "
    // 9:05".
    EXPECT_EQ(text(kClock), " 9:05");
    EXPECT_EQ(widget<QDateEdit>("DateTimePicker1", form)->date(), QDate(2026, 12, 13));
    EXPECT_EQ(form->findChild<RunningText*>(kRunningText)->text(), "Ma 20 órakor zárunk");
    // isHidden() tells whether the strip itself was hidden. isVisible() would be false here in any
    // case, because the window was not put on the screen.
    EXPECT_FALSE(form->findChild<RunningText*>(kRunningText)->isHidden());
    EXPECT_EQ(widget<QTabWidget>(kPages, form)->currentIndex(), TabFomenu);
    for (StandInContent* c : contents) EXPECT_EQ(c->shown, 1);
    EXPECT_EQ(form->session().operatorKey(), op);
    EXPECT_EQ(form->session().operatorName(), "Recepció Éva");
    EXPECT_EQ(form->session().workstation(), 1);
    // The 2 is the VALUTAAZON that workstationColumns() gave the workstation's row.
    EXPECT_EQ(form->session().currencyKey().toInt(), 2);
    EXPECT_EQ(form->session().unitKey(), 1);
    EXPECT_EQ(form->session().warehouseKey(), 1);
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
}

// One row of the till gate's table: the three 'T'/'F' flags as stored, then the messages in order
// and how often the till window appears.
struct TillGateCase : NamedCase {
    const char* operatorControlled;
    const char* mainToOpen;
    const char* changeToOpen;
    QStringList messages;
    int tillShown;
};

class TillGateTest : public MainWindowTest, public ::testing::WithParamInterface<TillGateCase> {
protected:
    // Goes into the row before the start-up, so the session already knows whether this operator is
    // under till control and just the Astat dataset needs reopening in the test.
    testsupport::Row operatorColumns() const override { return {{"KASSZAELLENOR", GetParam().operatorControlled}}; }
};

TEST_P(TillGateTest, TillToBeOpenedFirst) {
    const TillGateCase& c = GetParam();
    exec("update ASTAT set KASSZANYITVA = :M, KASSZAVNYITVA = :V where ALKAZON = :A",
         {{"M", c.mainToOpen}, {"V", c.changeToOpen}, {"A", op}});
    dm->dataset("Astat").reopenKeepPosition();
    form->TillGate();
    EXPECT_EQ(ui::Messages::shownTexts(), c.messages);
    EXPECT_EQ(till.shown, c.tillShown);
}

const QString kMainNotOpen = QStringLiteral("A főkassza még nincs nyitva !");
const QString kChangeNotOpen = QStringLiteral("A váltókassza még nincs nyitva !");

// 'T' in KASSZANYITVA or KASSZAVNYITVA means that the till is still to be opened, so "T", "T"
// brings both messages, main till first. The till window is shown once even then. An operator not
// under till control passes with both flags at 'T'.
INSTANTIATE_TEST_SUITE_P(
    Rows, TillGateTest,
    ::testing::Values(TillGateCase{{"BothToOpen"}, "T", "T", "T", {kMainNotOpen, kChangeNotOpen}, 1},
                      TillGateCase{{"MainToOpen"}, "T", "T", "F", {kMainNotOpen}, 1},
                      TillGateCase{{"ChangeToOpen"}, "T", "F", "T", {kChangeNotOpen}, 1},
                      TillGateCase{{"BothOpen"}, "T", "F", "F", {}, 0},
                      TillGateCase{{"NotUnderTillControl"}, "F", "T", "T", {}, 0}),
    CaseName());

// A workstation without a running text shows no empty strip under the tabs.
TEST_F(MainWindowFrameTest, RunningTextStripOnlyWithAText) {
    // Blanks count as no text, so three of them must hide the strip just as an empty setting
    // would.
    setting("FUTOSZOVEG", "   ");
    form->FormShow();
    EXPECT_TRUE(form->findChild<RunningText*>(kRunningText)->isHidden());
}

TEST_F(MainWindowFrameTest, TillGateWithoutTheTillWindowFailsNamingIt) {
    exec("update ALK set KASSZAELLENOR = 'T' where AZON = :A", {{"A", op}});
    exec("update ASTAT set KASSZANYITVA = 'T', KASSZAVNYITVA = 'F' where ALKAZON = :A", {{"A", op}});
    // Here the operator's own row changes after the start-up, so both datasets are reopened and
    // the session is refilled before the gate reads them.
    dm->dataset("Alk").reopenKeepPosition();
    dm->dataset("Astat").reopenKeepPosition();
    form->session().takeFrom(*dm);
    form->setTillWindow(nullptr);
    EXPECT_THROW(form->TillGate(), std::logic_error);
    // The operator's message is already out when the exception comes, which fixes the order: first
    // the message, then the call for the till window.
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList({kMainNotOpen}));
}

// The till window ends the program from the gate: the window's loop ends with it.
TEST_F(MainWindowFrameTest, TillWindowMayEndTheProgramFromTheGate) {
    exec("update ALK set KASSZAELLENOR = 'T' where AZON = :A", {{"A", op}});
    exec("update ASTAT set KASSZANYITVA = 'T', KASSZAVNYITVA = 'F' where ALKAZON = :A", {{"A", op}});
    dm->dataset("Alk").reopenKeepPosition();
    dm->dataset("Astat").reopenKeepPosition();
    form->session().takeFrom(*dm);
    // The exit is asked for while the gate is still inside showTill(), so the window is closed
    // from within its own showing.
    till.onShow = [this] {
        till.exitRequested = true;
        form->onExitClicked();
    };
    // Returns just because the exit ends the modal loop; a gate that swallowed the exit would
    // leave the test hanging here.
    EXPECT_EQ(form->runModal(), QDialog::Accepted);
    EXPECT_TRUE(form->exitCompleted());
    EXPECT_EQ(till.shown, 1);
    // Read as another workstation would see it, so the log-out must have been committed and not
    // just written.
    EXPECT_EQ(committed("select BELEP from ASTAT where ALKAZON = %1").toString(), "F");
}

// One row for both idle rules: the setting in whole minutes, the idle time in minutes with
// fractions, and whether the action is due.
struct IdleCase : NamedCase {
    int setting;
    double idle;
    bool due;
};

// The exit is due from setting + 1 minutes on, the limit included: with 5, an idle time of 5.99 is
// too early and 6.0 is due. A setting of 0 switches it off, even at 500 minutes.
class IdleExitRuleTest : public ::testing::TestWithParam<IdleCase> {};
TEST_P(IdleExitRuleTest, ExitsOnceIdleOneMinuteLongerThanTheSetting) {
    EXPECT_EQ(IdleExitDue(GetParam().setting, GetParam().idle), GetParam().due);
}
INSTANTIATE_TEST_SUITE_P(Rows, IdleExitRuleTest,
                         ::testing::Values(IdleCase{{"Never"}, 0, 500.0, false},
                                           IdleCase{{"AtTheSetting"}, 5, 5.0, false},
                                           IdleCase{{"JustBelowSixMinutes"}, 5, 5.99, false},
                                           IdleCase{{"SixMinutes"}, 5, 6.0, true}, IdleCase{{"Long"}, 5, 60.0, true}),
                         CaseName());

// Clearing is due above setting - 1 minutes: with 3, an idle time of 1.9 is too early and 2.01 is
// due. With 1 the limit is 0, so 0.02 is enough. A setting of 0 switches it off.
class DisplayClearRuleTest : public ::testing::TestWithParam<IdleCase> {};
TEST_P(DisplayClearRuleTest, ClearsOnceIdleLongerThanOneMinuteLessThanTheSetting) {
    EXPECT_EQ(DisplayClearDue(GetParam().setting, GetParam().idle), GetParam().due);
}
INSTANTIATE_TEST_SUITE_P(Rows, DisplayClearRuleTest,
                         ::testing::Values(IdleCase{{"Never"}, 0, 500.0, false},
                                           IdleCase{{"OneMinuteAtEveryTick"}, 1, 0.02, true},
                                           IdleCase{{"ThreeMinutesTooEarly"}, 3, 1.9, false},
                                           IdleCase{{"ThreeMinutesPastTwo"}, 3, 2.01, true}),
                         CaseName());

TEST_F(MainWindowFrameTest, MinuteTimerClearsTheDisplayAndExitsWhenIdle) {
    // These give the two limits the steps below cross: the display clears above 3 - 1 = 2 minutes
    // and the program exits from 5 + 1 = 6 minutes.
    setting("URESIDO", 5);
    setting("LCDTOROLIDO", 3);
    fillTabs();
    StandInContent* fomenu = contents[TabFomenu];

    clock.setNow(at(13, 7, 12));
    // Below both limits, so this tick just moves the clock on and the timer keeps running.
    idle.minutes = 1.5;
    form->onMinuteTimer();
    EXPECT_EQ(text(kClock), "13:07");
    EXPECT_EQ(fomenu->cleared, 0);
    EXPECT_FALSE(form->exitCompleted());
    EXPECT_TRUE(widget<QTimer>(kMinuteTimer, form)->isActive());

    // Both 2.5 and 5.5 lie above 2 and below 6. Clearing is repeated at each such tick, not done
    // once per idle spell, hence the count of 2.
    idle.minutes = 2.5;
    form->onMinuteTimer();
    idle.minutes = 5.5;
    form->onMinuteTimer();
    EXPECT_EQ(fomenu->cleared, 2);
    EXPECT_FALSE(form->exitCompleted());

    // Exactly the exit limit. The timer must stop with the exit, or a later tick would run against
    // a session that has ended.
    idle.minutes = 6.0;
    form->onMinuteTimer();
    EXPECT_TRUE(form->exitCompleted());
    EXPECT_FALSE(widget<QTimer>(kMinuteTimer, form)->isActive());
    EXPECT_EQ(committed("select BELEP from ASTAT where ALKAZON = %1").toString(), "F");
}

TEST_F(MainWindowFrameTest, HourlyTimerSetsTheClockFromTheServerWhenAsked) {
    // The setting is not 'T' yet, so the first call must leave the clock alone; the same call sets
    // it once the setting is changed.
    form->onHourTimer();
    EXPECT_TRUE(clockSetTo.isEmpty());
    setting("IDOSZINKRON", "T");
    form->onHourTimer();
    ASSERT_EQ(clockSetTo.size(), 1);
    const QDateTime server = value("select current_timestamp from rdb$database").toDateTime();
    // The server's time is asked again after the call, so the two readings differ by the time
    // between them; a minute's tolerance covers that.
    EXPECT_LT(std::abs(clockSetTo.first().secsTo(server)), 60);
    EXPECT_TRUE(widget<QTimer>("Timer3", form)->isActive());
}

struct KeyCase : NamedCase {
    Qt::Key key;
    int startTab;
    int hiddenTab;      // -1: every tab shown
    const char* typed;  // text in the start tab's code field, focused
    bool checkOutBefore;
    int tab;              // active tab after the key
    const char* focused;  // code field with the focus after the key ("" none of them)
    bool checkOutAfter;
    QStringList calls;
};

// Combines the filled tabs with a table of key cases, so each row starts from a fresh window and
// database.
class KeyboardTest : public MainWindowFrameTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(KeyboardTest, FunctionKeys) {
    const KeyCase& c = GetParam();
    fillTabs();
    RecordingActions actions;
    form->setCodeFieldProcessor(&actions);
    // Focus decides where a key goes, so these cases need the window really shown and exposed,
    // unlike those that call FormShow() directly.
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    // Hidden before the start tab is chosen, so that hiding cannot move the current tab after the
    // case has set it.
    if (c.hiddenTab >= 0) widget<QTabWidget>(kPages, form)->setTabVisible(c.hiddenTab, false);
    widget<QTabWidget>(kPages, form)->setCurrentIndex(c.startTab);
    widget<QCheckBox>(kCheckOut, form)->setChecked(c.checkOutBefore);
    QLineEdit* start = form->findChild<QLineEdit*>(TabCodeField(c.startTab));
    // A start tab without a code field, such as "Pénzügy", has nothing to type into; the page
    // control takes the focus so that the key still reaches the window.
    if (start) {
        start->setText(QString::fromUtf8(c.typed));
        start->setFocus();
    } else {
        widget<QTabWidget>(kPages, form)->setFocus();
    }
    // Sent to the focused widget, as a keyboard would, so the window has to catch the key on its
    // way through the code field.
    QTest::keyClick(QApplication::focusWidget(), c.key);
    EXPECT_EQ(widget<QTabWidget>(kPages, form)->currentIndex(), c.tab);
    // The cast gives null when the focus is not in a line edit, which then compares equal to the
    // empty name in the table.
    auto* focus = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    EXPECT_EQ(focus ? focus->objectName() : QString(), QString::fromLatin1(c.focused));
    EXPECT_EQ(widget<QCheckBox>(kCheckOut, form)->isChecked(), c.checkOutAfter);
    // The tab's calls come before the processor's whatever their real order; the rows expect at
    // most one call, so the order does not matter.
    EXPECT_EQ(contents[TabFomenu]->calls + actions.calls, c.calls);
    form->hide();
}

// F1 does nothing when "Főmenü" is hidden, while F7 goes there all the same and ticks the
// check-out box. F1 also clears that box. Return, F10 and F11 submit the code: two blanks count as
// text and are submitted, an empty field is not.
INSTANTIATE_TEST_SUITE_P(
    Rows, KeyboardTest,
    ::testing::Values(
        KeyCase{
            {"F1ToFomenuAndLeavesCheckOut"}, Qt::Key_F1, TabUszas, -1, "", true, TabFomenu, kFrontDeskCode, false, {}},
        KeyCase{{"F1WithFomenuHiddenDoesNothing"},
                Qt::Key_F1,
                TabUszas,
                TabFomenu,
                "",
                true,
                TabUszas,
                kPoolCode,
                true,
                {}},
        KeyCase{{"F2PassSale"}, Qt::Key_F2, TabFomenu, -1, "", false, TabFomenu, kFrontDeskCode, false, {"sale"}},
        KeyCase{{"F3NewMember"}, Qt::Key_F3, TabFomenu, -1, "", false, TabFomenu, kFrontDeskCode, false, {"member"}},
        KeyCase{{"F4Aerobic"}, Qt::Key_F4, TabFomenu, -1, "", false, TabAerobic, kAerobicCode, false, {}},
        KeyCase{
            {"F4AerobicHidden"}, Qt::Key_F4, TabFomenu, TabAerobic, "", false, TabFomenu, kFrontDeskCode, false, {}},
        KeyCase{{"F5Szoli"}, Qt::Key_F5, TabFomenu, -1, "", false, TabSzoli, kSunbedCode, false, {}},
        KeyCase{{"F6Uszas"}, Qt::Key_F6, TabFomenu, -1, "", false, TabUszas, kPoolCode, false, {}},
        KeyCase{{"F7CheckOutEvenWithFomenuHidden"},
                Qt::Key_F7,
                TabSzoli,
                TabFomenu,
                "",
                false,
                TabFomenu,
                kFrontDeskCode,
                true,
                {}},
        KeyCase{{"F7CheckOut"}, Qt::Key_F7, TabSzoli, -1, "", false, TabFomenu, kFrontDeskCode, true, {}},
        KeyCase{{"F8Fallabda"}, Qt::Key_F8, TabFomenu, -1, "", false, TabFallabda, kSquashCode, false, {}},
        KeyCase{{"F9Masszazs"}, Qt::Key_F9, TabFomenu, -1, "", false, TabMasszazs, kMassageCode, false, {}},
        KeyCase{{"EnterProcessesTheCode"},
                Qt::Key_Return,
                TabSzoli,
                -1,
                "123456",
                false,
                TabSzoli,
                kSunbedCode,
                false,
                {"code"}},
        KeyCase{
            {"F10WithOnlyBlanks"}, Qt::Key_F10, TabFomenu, -1, "  ", false, TabFomenu, kFrontDeskCode, false, {"code"}},
        KeyCase{{"F11CourseCode"},
                Qt::Key_F11,
                TabTanfolyamok,
                -1,
                "77",
                false,
                TabTanfolyamok,
                kCourseCode,
                false,
                {"code"}},
        KeyCase{{"EnterInAnEmptyFieldDoesNothing"},
                Qt::Key_Return,
                TabFomenu,
                -1,
                "",
                false,
                TabFomenu,
                kFrontDeskCode,
                false,
                {}},
        KeyCase{{"EnterOutsideACodeFieldDoesNothing"},
                Qt::Key_Return,
                TabPenzugy,
                -1,
                "",
                false,
                TabPenzugy,
                "",
                false,
                {}}),
    CaseName());

TEST_F(MainWindowFrameTest, WindowsNotYetBuiltAreAnnounced) {
    fillTabs();
    // Replaces the recording main tab that fillTabs() set, while the pages keep their contents, so
    // the code field is still there to type in.
    form->setMainTab(NotBuilt());
    form->setCodeFieldProcessor(&NotBuilt());
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    QLineEdit* code = widget<QLineEdit>(kFrontDeskCode, form);
    code->setFocus();
    // Return does nothing in an empty field, so without this text the third message would not
    // come.
    code->setText("1234567");
    for (Qt::Key key : {Qt::Key_F2, Qt::Key_F3, Qt::Key_Return}) QTest::keyClick(code, key);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList({kNotYet, kNotYet, kNotYet}));
    form->hide();
}

// Numpad + and - step through the pools of the "Úszás" tab, round from end to start.
class PoolStepTest : public MainWindowFrameTest {
protected:
    // Runs before the data module starts. The pools get the keys 1 to 3 and belong to unit 1, the
    // unit the test opens the dataset with.
    void prepareDatabase() override {
        int key = 0;
        for (const char* name : {"A medence", "B medence", "C medence"})
            insert("MEDENCE",
                   {{"AZON", ++key}, {"MEGNEV", name}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}, {"MEDENCECSOPAZON", 1}});
    }
    // The name at the dataset's current row, which is what the keypad keys move.
    QString pool() { return dm->dataset("Medence").field("MEGNEV").toString(); }
};

TEST_F(PoolStepTest, NumpadPlusAndMinusWrapAround) {
    fillTabs();
    db::Dataset& pools = dm->dataset("Medence");
    pools.setParam("Egysegazon", 1);
    pools.open();
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    widget<QTabWidget>(kPages, form)->setCurrentIndex(TabUszas);
    QLineEdit* code = widget<QLineEdit>(kPoolCode, form);
    code->setFocus();
    // Digits are put in first, so that the later check shows the whole field emptied and not just
    // the sign kept out.
    code->setText("12");

    QStringList seen;
    // The dataset opens on "A medence", so one step back wraps to "C medence"; the three steps
    // forward then wrap to A and go on to B and C.
    QTest::keyClick(code, Qt::Key_Minus, Qt::KeypadModifier);
    seen << pool();
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(code, Qt::Key_Plus, Qt::KeypadModifier);
        seen << pool();
    }
    EXPECT_EQ(seen, QStringList({"C medence", "A medence", "B medence", "C medence"}));
    // One reload for each of the four key presses, the wrapping ones included.
    EXPECT_EQ(contents[TabUszas]->moved, 4);
    EXPECT_TRUE(code->text().isEmpty());  // the key's character does not stay in the field

    // The plain minus key types, and on a tab without a board the keypad does nothing.
    code->setText("12");
    // Without the keypad modifier the key is an ordinary character, so "12" becomes "12-" and the
    // pool stays where it is.
    QTest::keyClick(code, Qt::Key_Minus);
    EXPECT_EQ(code->text(), "12-");
    widget<QTabWidget>(kPages, form)->setCurrentIndex(TabPenzugy);
    // The key goes to the page control, as "Pénzügy" has no code field; the pool must still be the
    // one the last step reached.
    QTest::keyClick(widget<QTabWidget>(kPages, form), Qt::Key_Plus, Qt::KeypadModifier);
    EXPECT_EQ(pool(), "C medence");
    form->hide();
}

}  // namespace
