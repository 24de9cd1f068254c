// The "Beállítások" tab in the started program: its buttons switched off by the operator's
// rights, "Jogok" registering the catalogue, the declaration's preview, the pre-order list's
// views, and the handlers other tabs share with it ("Tagok", "Pult", "Egység vált.").
#include "core/FrontDeskTabs.h"
#include "core/KeyState.h"
#include "core/ShiftRecords.h"
#include "core/StandIn.h"
#include "frontdesk/courses/TanfolyamokTab.h"
#include "frontdesk/mainwindow/FomenuTab.h"
#include "frontdesk/mainwindow/TimetableBoard.h"
#include "frontdesk/settings/SettingsTabActions.h"
#include "shared/Rights.h"
#include "tests/frontdesk/MainPages.h"
#include "tests/frontdesk/app/PreparedFrontDesk.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace kelvora;

namespace {

using kelvoratest::kMainPages;

// The settings tab's buttons, by their designer names.
constexpr char kSettingsRights[] = "BitBtn70";
constexpr char kSettingsPreOrders[] = "BitBtn156";
constexpr char kSettingsUnitSwitch[] = "BitBtn145";

class SettingsTabInProgram : public kelvoratest::PreparedFrontDesk {
public:
    // A button of a tab page, hidden ones too: they run their handlers when clicked.
    QPushButton* setting(const char* name) {
        // Designer names repeat between windows (BitBtn6 is a button here and also the exit of the
        // rooms' window), so the search starts at this tab's page and not at the form.
        return widget<QPushButton>(name, frontdesktest::TabPage(form, TabBeallitasok));
    }
    QPushButton* fomenuButton(const char* name) {
        return widget<QPushButton>(name, frontdesktest::TabPage(form, TabFomenu));
    }
    // The catalogue as "Jogok" leaves it, and a right of the operator on a main-window component.
    void refuse(const QStringList& components) {
        // The catalogue comes first: the loop below looks up each component's row in JOGOK, and a
        // component without one stops the helper before a refusal with an empty key could be
        // inserted.
        ui::RightsRegistry(program->dm(), program->windows(), op).RebuildRightsCatalogue();
        for (const QString& c : components) {
            const QVariant right =
                value("select AZON from JOGOK where EXE = 'KELVORA.EXE' and FORMNAME = 'Form1' and KOMPNAME = :C",
                      {{"C", c}});
            // A failed ASSERT leaves only this helper, not the test that called it, so callers
            // wrap the call in ASSERT_NO_FATAL_FAILURE.
            ASSERT_TRUE(right.isValid()) << c.toStdString();
            insert("ALKJOGOK", {{"JOGOKAZON", right}, {"ALKAZON", op}, {"ENGEDELY", "F"}, {"EXE", "KELVORA.EXE"}});
        }
        // Applied last, once the refusals (ENGEDELY 'F') are stored, so that the buttons are set
        // from them.
        ui::RightsRegistry(program->dm(), program->windows(), op).ApplyRights();
    }
    // Runs `use` while `dialogName` is shown modally: `whileShown` sees it, then it is closed.
    void whileShown(const QString& dialogName, const std::function<void()>& use,
                    const std::function<void()>& whileShown) {
        bool seen = false;
        // `use` blocks while the dialog is modal, so the check has to come from a timer that fires
        // inside the dialog's own event loop.
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            // No modal window yet, or a different one: wait for the next tick, 10 ms later.
            if (!modal || modal->objectName() != dialogName) return;
            seen = true;
            // This calls the parameter, which hides the method of the same name; it is no
            // recursion. The reject() after it ends the modal loop and lets `use` return.
            whileShown();
            modal->reject();
        });
        closeOtherDialogs(program->windows().find(dialogName));
        watch.start(10);
        use();
        watch.stop();
        closeOtherDialogs();
        // Without this a dialog that never opened would pass unnoticed, because `whileShown` and
        // the checks in it would not have run.
        EXPECT_TRUE(seen) << dialogName.toStdString();
    }
};

TEST_F(SettingsTabInProgram, RightsSwitchOffTheButtonsTheRegistryRefuses) {
    // Enabled before the refusal, so the disabled state found below comes from the rights and not
    // from the way the tab starts.
    ASSERT_TRUE(setting("BitBtn65")->isEnabled());
    ASSERT_NO_FATAL_FAILURE(refuse({"BitBtn65", "BitBtn8", "BitBtn11"}));
    for (const char* off : {"BitBtn65", "BitBtn8", "BitBtn11"}) EXPECT_FALSE(setting(off)->isEnabled()) << off;
    // Buttons that were not refused stay on; rights that switched off the whole tab would fail
    // here.
    for (const char* on : {"BitBtn72", "BitBtn6", "BitBtn12", "BitBtn70"}) EXPECT_TRUE(setting(on)->isEnabled()) << on;
    // The "Főmenü" tab's hidden "Tagok" runs the same handler, which refuses.
    ui::Messages::clearShown();
    // click() does nothing on a disabled button but works on a hidden one. The message therefore
    // shows that the handler checks the right itself and does not rely on its button being off.
    fomenuButton("BitBtn161")->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{ui::kNoRightMessage});
    EXPECT_TRUE(closedDialogs.isEmpty()) << closedDialogs.join('|').toStdString();
}

TEST_F(SettingsTabInProgram, JogokRegistersTheCatalogueUnderTheApplicationsCaption) {
    const QString caption = form->windowTitle();
    // Queued before the click, because the handler asks its question while click() is still
    // running.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    setting(kSettingsRights)->click();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Valóban elindítja a jog feltöltést?")});
    EXPECT_EQ(value("select MEGNEV from JOGOKCSOP where EXE = 'KELVORA.EXE' and FORMNAME = 'Form1'").toString(),
              QStringLiteral("Vellomar"));
    EXPECT_EQ(count("JOGOK", "EXE = 'KELVORA.EXE' and FORMNAME = 'Form1' and KOMPNAME = 'BitBtn152'"), 1);
    // The catalogue's group is stored under "Vellomar", but registering it must not change the
    // main window's own title.
    EXPECT_EQ(form->windowTitle(), caption);
    EXPECT_TRUE(setting(kSettingsRights)->isEnabled());
}

TEST_F(SettingsTabInProgram, JogokAnsweredNoRegistersNothing) {
    // No answer is queued, and the test relies on such a question counting as "No". The count
    // below covers the whole program, not just Form1, so a row registered for another window would
    // fail it too.
    setting(kSettingsRights)->click();
    EXPECT_EQ(count("JOGOK", "EXE = 'KELVORA.EXE'"), 0);
}

TEST_F(SettingsTabInProgram, NyilatkozatShowsTheDeclarationInThePreview) {
    setting("BitBtn152")->click();
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    // Comparing the whole list means the preview opened exactly once and no other dialog came up
    // with it.
    EXPECT_EQ(closedDialogs, QStringList{QStringLiteral("ReportPreview")});
}

TEST_F(SettingsTabInProgram, RendelesekLeavesTheWholeWarehouseStockAfterThePreOrderList) {
    setting(kSettingsPreOrders)->click();
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_EQ(closedDialogs, QStringList{QStringLiteral("Kajarendeles")});
    // The dataset is fetched by name from the shared data module, so the query left in it is what
    // its next user gets. The SQL text is compared, which works even when the stock is empty.
    EXPECT_EQ(program->dm().dataset(QStringLiteral("Raktarkeszlet")).sql(), AfterPreOrderStockSql());
    EXPECT_TRUE(setting(kSettingsPreOrders)->isEnabled());
}

// The hidden "Kezelőcsop" and "Naptár" have no job: they say nothing and open nothing.
TEST_F(SettingsTabInProgram, HiddenButtonsWithoutAJobDoNothing) {
    setting("BitBtn13")->click();
    fomenuButton("BitBtn61")->click();
    // Lets anything the two handlers may have queued run first, so a late message or window would
    // still be caught.
    QCoreApplication::processEvents();
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_TRUE(closedDialogs.isEmpty()) << closedDialogs.join('|').toStdString();
}

// "Egység vált." of a board and of the courses tab is this tab's button: off while the
// unit switch is shown.
TEST_F(SettingsTabInProgram, BoardsAndCoursesSwitchTheUnitThroughThisTabsButton) {
    const std::vector<std::pair<const char*, std::function<void()>>> uses = {
        {"Aerobic",
         [this] { dynamic_cast<TTimetableBoard*>(form->tabContent(TabAerobic))->unitSwitch().switchBusinessUnit(); }},
        {"Tanfolyamok", [this] { form->findChild<TTanfolyamokTab*>()->onSwitchUnitClicked(); }},
    };
    for (const auto& [name, use] : uses) {
        bool off = false;
        // `off` starts as false and is set only while the dialog is up, so the button has to be
        // disabled at that very moment; the next line checks that it comes back afterwards.
        whileShown(QStringLiteral("Egysegvaltas"), use, [&] { off = !setting(kSettingsUnitSwitch)->isEnabled(); });
        EXPECT_TRUE(off) << name;
        EXPECT_TRUE(setting(kSettingsUnitSwitch)->isEnabled()) << name;
    }
}

// The hidden lock-key toggles set the key to the state they show.
struct RecordingLockKeys : LockKeyBackend {
    // A key that was never switched reads as off.
    bool isOn(LockKey key) const override { return on.value(int(key)); }
    void switchTo(LockKey key, bool state) override { on[int(key)] = state; }
    QHash<int, bool> on;
};

TEST_F(SettingsTabInProgram, LockKeyTogglesSwitchTheirKey) {
    auto backend = std::make_unique<RecordingLockKeys>();
    // The key state takes ownership of the backend below; this pointer stays usable for as long as
    // that backend is installed.
    RecordingLockKeys* keys = backend.get();
    form->keyState().setBackend(std::move(backend));
    const std::pair<const char*, LockKey> toggles[] = {{"SpeedButton1", LockKey::NumLock},
                                                       {"SpeedButton2", LockKey::CapsLock},
                                                       {"SpeedButton3", LockKey::ScrollLock},
                                                       {"SpeedButton4", LockKey::Insert}};
    for (const auto& [name, key] : toggles) {
        auto* b = widget<QToolButton>(name, form);
        ASSERT_NE(b, nullptr) << name;
        // Caps Lock is shown down from the start; each press turns the key to the other state.
        const bool before = b->isChecked();
        b->click();
        // A toggle that starts down (before = true) must record off and then on, one that starts
        // up on and then off. Since a missing entry reads as off, one of the two clicks can pass
        // only if the key was really switched.
        EXPECT_EQ(keys->on.value(int(key)), !before) << name;
        EXPECT_EQ(b->isChecked(), !before) << name;
        b->click();
        EXPECT_EQ(keys->on.value(int(key)), before) << name;
        EXPECT_EQ(b->isChecked(), before) << name;
    }
}

}  // namespace

namespace {

// "Órarend" and "Órarend ú.": once the rooms' or pools' window is closed the board shows the
// weekly timetable as it is now.
struct BoardReloadCase : NamedCase {
    // Serves both as the index of the main page to select and as the key for fetching the board in
    // it.
    int tab;
    const char* button;
    const char* insertProc;
    const char* resourceTable;
    // Table and column names cannot be bound as SQL parameters, so these strings are pasted into
    // the statements. `column` must be the one in `weeklyTable` that refers to `resourceTable`.
    const char* weeklyTable;
    const char* column;
    const char* window;
};

class BoardReload : public kelvoratest::PreparedFrontDesk, public ::testing::WithParamInterface<BoardReloadCase> {
protected:
    void prepareDatabase() override {
        // Key 1 is fixed, so the row is added only when the database does not have it yet; a
        // second one would clash.
        if (count("OKTATOK", "AZON = 1") == 0)
            insert("OKTATOK", {{"AZON", 1}, {"NEV", "Nincs oktató"}, {"AKTIV", "T"}});
        anna = insert("OKTATOK", {{"NEV", "Anna"}, {"AKTIV", "T"}});
        yoga = insert("EDZESTIPUS", {{"MEGNEV", "Jóga"}, {"AKTIV", "T"}, {"MAXLETSZAM", 3}});
        // The tests only update weekly rows and never insert them, so they depend on this call
        // leaving a timetable for the new room or pool.
        call(GetParam().insertProc, {{"MEGNEV", "A terem"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}, {"ALKAZON", 1}});
        // The key is read back by name, so "A terem" must be the only row of that name in the
        // table.
        resource =
            value(QStringLiteral("select AZON from %1 where MEGNEV = 'A terem'").arg(GetParam().resourceTable)).toInt();
    }
    int anna = 0, yoga = 0, resource = 0;
};

TEST_P(BoardReload, TheBoardShowsTheTimetableAsChanged) {
    const BoardReloadCase& c = GetParam();
    auto* board = dynamic_cast<TTimetableBoard*>(form->tabContent(c.tab));
    ASSERT_NE(board, nullptr);
    // Showing the board first makes it hold the timetable from before the change, and the check
    // below confirms that Anna is not on it yet.
    widget<QTabWidget>(kMainPages, form)->setCurrentIndex(c.tab);
    QCoreApplication::processEvents();
    using Kind = TTimetableBoard::PanelKind;
    ASSERT_NE(board->Panel(2, Kind::Instructor)->text(), QStringLiteral("Anna"));
    // Written straight to the table, so the board is not told of it. SORSZAM 2 on the board's
    // current weekday is the row that panel 2 shows.
    exec(QStringLiteral("update %1 set OKTATOKAZON = :O, EDZESTIPUSAZON = :E, TOL = :T, IG = :I, AKTIV = 'T' "
                        "where %2 = :R and NAPOKAZON = :N and SORSZAM = 2")
             .arg(QString::fromLatin1(c.weeklyTable), QString::fromLatin1(c.column)),
         {{"O", anna},
          {"E", yoga},
          {"T", QTime(8, 0)},
          {"I", QTime(9, 0)},
          {"R", resource},
          {"N", WeekdayNumber(board->Day())}});
    widget<QTabWidget>(kMainPages, form)->setCurrentIndex(TabBeallitasok);
    // The rooms' or pools' window comes up and is left as it was.
    click(c.button, frontdesktest::TabPage(form, TabBeallitasok));
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_TRUE(closedDialogs.contains(QString::fromLatin1(c.window))) << closedDialogs.join('|').toStdString();
    // The board's tab is not selected again after the button, so the new text must come from the
    // reload on closing the window and not from a tab change.
    EXPECT_EQ(board->Panel(2, Kind::Instructor)->text(), QStringLiteral("Anna"));
    EXPECT_EQ(board->Panel(2, Kind::ClassType)->text(), QStringLiteral("Jóga"));
}

// The times typed into the window's grid are on the board once the window is left.
TEST_P(BoardReload, TheBoardShowsTheTimesTypedIntoTheWindow) {
    const BoardReloadCase& c = GetParam();
    // The fixture's closer would shut the window before the times are typed; here the second
    // function given to whileModal leaves it instead.
    closer.stop();
    auto* board = dynamic_cast<TTimetableBoard*>(form->tabContent(c.tab));
    ASSERT_NE(board, nullptr);
    widget<QTabWidget>(kMainPages, form)->setCurrentIndex(c.tab);
    QCoreApplication::processEvents();
    const int weekday = WeekdayNumber(board->Day());
    // Sets every weekly row of this room or pool and leaves the times alone, so the time checked
    // at the end can only come from the grid.
    exec(QStringLiteral("update %1 set OKTATOKAZON = :O, EDZESTIPUSAZON = :E, AKTIV = 'T' where %2 = :R")
             .arg(QString::fromLatin1(c.weeklyTable), QString::fromLatin1(c.column)),
         {{"O", anna}, {"E", yoga}, {"R", resource}});
    widget<QTabWidget>(kMainPages, form)->setCurrentIndex(TabBeallitasok);
    QWidget* rooms = program->windows().find(QString::fromLatin1(c.window));
    ASSERT_NE(rooms, nullptr);
    whileModal([&] { click(c.button, frontdesktest::TabPage(form, TabBeallitasok)); },
               [&] {
                   QAbstractItemModel* grid = widget<QTableView>("DBGrid1", rooms)->model();
                   // The grid has six rows a day, in weekday order, counted from 0. For weekday 3
                   // this gives 2 * 6 + 1 = 13: rows 12 to 17 are that day's and row 13 is its
                   // number 2, which the next line verifies in column 0.
                   const int row = (weekday - 1) * 6 + 1;
                   ASSERT_EQ(grid->index(row, 0).data().toInt(), 2);
                   grid->setData(grid->index(row, 2), QTime(7, 15), Qt::EditRole);
                   grid->setData(grid->index(row, 3), QTime(8, 15), Qt::EditRole);
                   // Leaves the window by its own button, which ends the modal call; only then is
                   // the board looked at.
                   click("BitBtn6", rooms);
               });
    using Kind = TTimetableBoard::PanelKind;
    // Only the start is compared, and the hour has no leading zero: "07:15" would be cut to "07:1"
    // and fail.
    EXPECT_EQ(board->Panel(2, Kind::Time)->text().left(4), QStringLiteral("7:15"));
    EXPECT_EQ(board->Panel(2, Kind::Instructor)->text(), QStringLiteral("Anna"));
}

INSTANTIATE_TEST_SUITE_P(
    Boards, BoardReload,
    ::testing::Values(
        BoardReloadCase{
            {"Rooms"}, TabAerobic, "BitBtn36", "PROC_TEREM_BESZURAS", "TEREM", "ORAREND", "TEREMAZON", "Aerobictermek"},
        BoardReloadCase{{"Pools"},
                        TabUszas,
                        "BitBtn93",
                        "PROC_MEDENCE_BESZURAS",
                        "MEDENCE",
                        "UORAREND",
                        "MEDENCEAZON",
                        "Medencek"}),
    CaseName());

}  // namespace
