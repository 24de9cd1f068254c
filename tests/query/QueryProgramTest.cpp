// The query program's start-up from the argument string, its exit and the remote exit
// through RENDSZER.KILEPES.
#include "tests/launcher/LauncherFixture.h"
#include "tests/query/QueryFixture.h"

#include <QShowEvent>
#include <QTimer>

using namespace querytest;

namespace {

// The forced-exit dialog in a test: shown by the minute check, it runs the exit (or is
// cancelled) as soon as the event loop turns.
class QuickCountdown : public QDialog {
public:
    QuickCountdown(std::function<void()> exitProgram, bool cancel) : exit_(std::move(exitProgram)), cancel_(cancel) {}
    int shown = 0;

protected:
    void showEvent(QShowEvent* e) override {
        QDialog::showEvent(e);
        ++shown;
        QTimer::singleShot(0, this, [this] {
            if (cancel_) {
                reject();
                return;
            }
            exit_();
            if (isVisible()) accept();
        });
    }

private:
    std::function<void()> exit_;
    bool cancel_;
};

class QueryStartTest : public QueryProgramTest {
protected:
    vaduv::CountdownDialogFactory quickCountdown(bool cancel) {
        return [this, cancel](db::Dataset&, std::function<void()> exitProgram) -> QDialog* {
            countdown = new QuickCountdown(std::move(exitProgram), cancel);
            return countdown;
        };
    }
    void remoteExit(const char* flag, int seconds) {
        auto other = connectAgain();
        testsupport::ProcedureHarness(*other).exec("update RENDSZER set KILEPES = :K, KILEPESIIDO = :S",
                                                   {{"K", flag}, {"S", seconds}});
        other->commit();
    }
    QuickCountdown* countdown = nullptr;
};

TEST_F(QueryStartTest, MissingConnectionDataIsNamedInOrderAndTheProgramEnds) {
    ASSERT_FALSE(startProgram(vaduv::SharedCountdownDialog(), {QStringLiteral("SYSDBA")}));
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList({"Database Password nincs megadva!", "Database Chartype nincs megadva!", "Database nincs megadva!"}));
    EXPECT_TRUE(ended);
    EXPECT_FALSE(program->connection().isAttached());
}

TEST_F(QueryStartTest, WithoutArgumentsItStartsTheLauncherNamingItself) {
    launchertest::Installation install;
    const QString launcher = install.path(QStringLiteral("Verevo"));
    ASSERT_TRUE(launchertest::installProbe(launcher));
    program = std::make_unique<vaduv::VaduvProgram>();
    QObject::connect(program.get(), &vaduv::VaduvProgram::ended, [this] { ended = true; });
    EXPECT_FALSE(program->start({}, install.path(QStringLiteral("Teszt/Vaduv"))));
    EXPECT_TRUE(ended);
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
    ASSERT_EVENTUALLY(launchertest::readProbe(launcher).written, 10000);
    EXPECT_EQ(launchertest::readProbe(launcher).arguments, QStringList({"Vaduv.exe"}));
}

TEST_F(QueryStartTest, ADatabaseThatCannotBeReachedEndsTheProgram) {
    QStringList args = arguments();
    args.last() = testsupport::tempDir() + QStringLiteral("/nincs-ilyen.fdb");
    ASSERT_FALSE(startProgram(vaduv::SharedCountdownDialog(), args));
    ASSERT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(ui::Messages::shown()[0].text, QStringLiteral("Adatbázis szervert nem találom!"));
    EXPECT_FALSE(ui::Messages::shown()[0].details.isEmpty());
    EXPECT_TRUE(ended);
}

TEST_F(QueryStartTest, AnOperatorKeyThatNamesNobodyDoesNotStart) {
    ASSERT_FALSE(startProgram(vaduv::SharedCountdownDialog(), arguments(987654)));
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList({"A megadott kezelő nem található!"}));
    EXPECT_FALSE(program->connection().isAttached());
}

TEST_F(QueryStartTest, TheExitCommitsAndLetsGoOfTheDatabase) {
    ASSERT_TRUE(startProgram());
    EXPECT_TRUE(window().isVisible());
    EXPECT_TRUE(window().Timer1()->isActive());
    EXPECT_EQ(window().Timer1()->interval(), 60000);
    control<QPushButton>("BitBtn2")->click();
    EXPECT_TRUE(ended);
    EXPECT_FALSE(window().isVisible());
    EXPECT_FALSE(program->connection().isAttached());
}

TEST_F(QueryStartTest, TheRemoteExitFlagEndsTheProgramThroughItsExit) {
    ASSERT_TRUE(startProgram(quickCountdown(false)));
    ASSERT_TRUE(countdown);
    // Not set: the minute check shows nothing.
    remoteExit("F", 1);
    window().Timer1Timer();
    EXPECT_EQ(countdown->shown, 0);
    EXPECT_FALSE(ended);

    remoteExit("T", 1);
    window().Timer1Timer();
    EXPECT_EQ(countdown->shown, 1);
    EXPECT_TRUE(ended);
    EXPECT_FALSE(program->connection().isAttached());
    EXPECT_TRUE(window().exitCompleted());
}

TEST_F(QueryStartTest, ACancelledCountdownComesBackAtTheNextMinute) {
    ASSERT_TRUE(startProgram(quickCountdown(true)));
    remoteExit("T", 30);
    window().Timer1Timer();
    EXPECT_EQ(countdown->shown, 1);
    EXPECT_FALSE(ended);
    EXPECT_TRUE(program->connection().isAttached());
    window().Timer1Timer();
    EXPECT_EQ(countdown->shown, 2);
    EXPECT_EQ(committedValue("select KILEPES from RENDSZER").toString(), "T");
}

}  // namespace
