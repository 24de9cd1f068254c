// A right refused to a group in the staff program's group editor reaches the front desk:
// the next start of Kelvora by a member of that group has the component switched off.
#include "core/OperatorSwitch.h"
#include "frontdesk/app/KelvoraProgram.h"
#include "frontdesk/mainwindow/MainWindow.h"
#include "shared/LauncherArguments.h"
#include "shared/Messages.h"
#include "shared/Rights.h"
#include "staff/ZovozaProgram.h"
#include "staff/Zovozacsopmodosit.h"
#include "staff/Zovozamodosit.h"
#include "tests/core/FrontDeskFixture.h"
#include "tests/support/Wait.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kelvora;

namespace {

// Front desk and staff program are separate objects here, built on the same databasePath() and
// signed in as the same operator. What one does reaches the other as rows in that database.
class StaffRightsEndToEndTest : public ProcedureTest {
protected:
    // The operator gets one group through an ALKCSOPTAGSAG row, so a right refused to that group
    // applies to him. Club/Main must exist because both programs are given a program file inside
    // it.
    void SetUp() override {
        ProcedureTest::SetUp();
        ui::Messages::setTestMode(true);
        op = frontdesktest::addOperator(harness(), {{"NEV", "Recepció Éva"}});
        group = insert("ALKCSOP", {{"MEGNEV", "Recepció"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        insert("ALKCSOPTAGSAG", {{"ALKAZON", op}, {"ALKCSOPAZON", group}, {"JOG", "T"}});
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath("Club/Main");
    }
    void TearDown() override {
        ui::Messages::setTestMode(false);
        ProcedureTest::TearDown();
    }
    // The list is positional and serves both programs. The password is not in it: it goes through
    // the environment built by withPassword().
    QStringList arguments() const { return {"SYSDBA", "*", "WIN1250", "1", "0", QString::number(op), databasePath()}; }
    static QProcessEnvironment withPassword() {
        QProcessEnvironment env;
        env.insert(kDatabasePasswordVariable, "masterkey");
        return env;
    }
    // Kelvora started by the operator; `whileShown` runs on its main window, then it exits.
    bool runFrontDesk(const std::function<void(KelvoraProgram&)>& whileShown) {
        // The program lives for this call alone, so a second call is a true restart that has to
        // read the rights from the database again.
        KelvoraProgram program;
        program.create();
        program.loader().setProgramFile(folder.filePath("Club/Main/Kelvora"));
        auto* form = program.windows().get<MainWindow>("Form1");
        program.loader().setArguments(arguments(), withPassword());
        bool ran = false;
        // The first Show event queues the action with a zero timer, so it runs after the show has
        // been handled. std::exchange empties the action at the same time, so a later Show event
        // does nothing.
        struct Hook : QObject {
            std::function<void()> action;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Show && action) QTimer::singleShot(0, std::exchange(action, nullptr));
                return false;
            }
        } hook;
        hook.action = [&] {
            ran = true;
            whileShown(program);
            form->onExitClicked();
        };
        form->installEventFilter(&hook);
        // The spy exists before show(), so an end signalled during the start itself is counted
        // too. A start that ends early also emits ended; the result is then still false because
        // ran was not set.
        QSignalSpy ended(&program, &KelvoraProgram::ended);
        program.loader().show();
        return QTest::qWaitFor([&] { return ended.count() > 0; }, 15000) && ran;
    }

    // The staff program started by the operator refuses the right to the group in its group
    // editor and ends.
    void refuseInTheStaffProgram(int toGroup, int right) {
        // A failed ASSERT leaves this function but not its caller, which has to check for it, as
        // the first test does with ASSERT_NO_FATAL_FAILURE. The editor works on current rows: the
        // group is located before FormShow, the right before the refusal is clicked.
        zovoza::ZovozaProgram staff;
        staff.create();
        ASSERT_TRUE(
            staff.start(ParseLauncherArguments(arguments(), withPassword()), folder.filePath("Club/Main/Zovoza")));
        auto* editor = staff.windows().get<zovoza::TZovozacsopmodosit>("Zovozacsopmodosit");
        ASSERT_TRUE(staff.dm().dataset("Alkcsop").locate("AZON", toGroup));
        editor->FormShow();
        ASSERT_TRUE(staff.dm().dataset("AlkcsopjogQuery2").locate("AZON", right));
        editor->onRefuseClicked();
        editor->onCloseClicked();
        ASSERT_TRUE(staff.mainWindow()->onExitClicked());
    }
    // The first button of the front desk's main window in its catalogue.
    QVariantMap firstButton() {
        // Ordering by key makes the choice repeatable. With an empty catalogue the map has no
        // AZON, which reads as 0.
        return row(
            "select first 1 AZON, FORMNAME, KOMPNAME from JOGOK where EXE = 'KELVORA.EXE' "
            "and KOMPTIPUS = :K and FORMNAME = 'Form1' order by AZON",
            {{"K", ui::kindText(ui::ComponentKind::Button)}});
    }

    int op = 0;
    int group = 0;
    QTemporaryDir folder;
};

TEST_F(StaffRightsEndToEndTest, ARightRefusedInTheGroupEditorSwitchesTheComponentOffAtTheNextStart) {
    // The front desk's catalogue, registered as its "Jogok" button does.
    bool enabledBefore = false;
    // Stays 0 when the catalogue has no button of the main window, and the ASSERT_GT below then
    // stops the test before anything is refused.
    int right = 0;
    QString formName, componentName;
    ASSERT_TRUE(runFrontDesk([&](KelvoraProgram& p) {
        ui::RightsRegistry rights(p.dm(), p.windows(), DeskSession(p.windows()).operatorKey());
        rights.RebuildRightsCatalogue();
        const QVariantMap entry = firstButton();
        right = entry.value("AZON").toInt();
        formName = entry.value("FORMNAME").toString();
        componentName = entry.value("KOMPNAME").toString();
        if (QWidget* c = rights.FindComponentByName(formName, componentName)) enabledBefore = c->isEnabled();
    }));
    ASSERT_GT(right, 0);
    EXPECT_TRUE(enabledBefore);

    ASSERT_NO_FATAL_FAILURE(refuseInTheStaffProgram(group, right));
    // Checks the stored refusal before the second start, so a failure in the editor is not
    // mistaken for one in the front desk.
    ASSERT_EQ(
        count("ALKCSOPJOGOK", "ALKCSOPAZON = :G and JOGOKAZON = :J and ENGEDELY = 'F'", {{"G", group}, {"J", right}}),
        1);

    // Starts as true, the opposite of what is expected, so a component that is not found fails the
    // test instead of passing it unnoticed.
    bool enabledAfter = true;
    ASSERT_TRUE(runFrontDesk([&](KelvoraProgram& p) {
        if (QWidget* c = ui::RightsRegistry(p.dm(), p.windows(), DeskSession(p.windows()).operatorKey())
                             .FindComponentByName(formName, componentName))
            enabledAfter = c->isEnabled();
    }));
    EXPECT_FALSE(enabledAfter) << componentName.toStdString();
}

TEST_F(StaffRightsEndToEndTest, ARightRefusedWhileTheFrontDeskRunsReachesTheNextOperatorAtTheSwitch) {
    // The cashier sits in a group of his own that the operator on duty does not belong to. The two
    // therefore have different rights to the same button.
    const int cashier = frontdesktest::addOperator(harness(), {{"NEV", "Pénztáros Pál"}});
    const int tills = insert("ALKCSOP", {{"MEGNEV", "Pénztár"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    insert("ALKCSOPTAGSAG", {{"ALKAZON", cashier}, {"ALKCSOPAZON", tills}, {"JOG", "T"}});
    bool enabledBefore = false, enabledForTheOperator = false, enabledAfterTheSwitch = true;
    QString componentName;
    ASSERT_TRUE(runFrontDesk([&](KelvoraProgram& p) {
        ui::RightsRegistry rights(p.dm(), p.windows(), DeskSession(p.windows()).operatorKey());
        rights.RebuildRightsCatalogue();
        const QVariantMap entry = firstButton();
        componentName = entry.value("KOMPNAME").toString();
        QWidget* c = rights.FindComponentByName(entry.value("FORMNAME").toString(), componentName);
        // Inside the lambda this leaves the lambda alone; the main window is still closed by
        // runFrontDesk. enabledAfterTheSwitch then keeps its true and fails as well.
        ASSERT_NE(c, nullptr);
        enabledBefore = c->isEnabled();
        // Meanwhile the staff program refuses it to the cashiers' group.
        refuseInTheStaffProgram(tills, entry.value("AZON").toInt());
        // Read from the same widget after the refusal is stored but before the switch, which
        // separates the effect of the stored row from the effect of the new operator.
        enabledForTheOperator = c->isEnabled();
        auto* form = p.windows().get<MainWindow>("Form1");
        // An hour into the started program's session.
        SwitchOperator(p.dm(), p.windows(), form->session(), cashier, form->SessionStart().addSecs(3600));
        enabledAfterTheSwitch = c->isEnabled();
    }));
    EXPECT_TRUE(enabledBefore);
    // The operator on duty, of another group, keeps it; the cashier who takes over does not.
    EXPECT_TRUE(enabledForTheOperator);
    EXPECT_FALSE(enabledAfterTheSwitch) << componentName.toStdString();
}

}  // namespace
