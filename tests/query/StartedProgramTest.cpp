// The real query program as the real launcher starts it with the argument string, and
// started without arguments, when it starts the launcher instead.
#include "launcher/DM.h"
#include "launcher/Password.h"
#include "tests/launcher/LauncherFixture.h"
#include "tests/query/QueryFixture.h"
#include "tests/support/StartedProgram.h"

#include <QLineEdit>
#include <QProcess>
#include <QTest>

using namespace launchertest;

namespace {

// Starts a copy of the built query program as a separate process, once through the launcher's
// login window and once with no arguments. As the process cannot be inspected from inside, the
// tests judge it by its stderr log, its process id, its exit code and the attachments it holds on
// the database. The fixture prepares an operator code and the program's record, and ends the
// started processes before it takes the database down.
const QByteArray kWindowOpen = "Vaduv: query window open";

using testsupport::StderrToFile;

bool running(qint64 pid) { return testsupport::isRunning(pid); }
bool endProgram(qint64 pid, int timeoutMs) { return testsupport::endStartedProgram(pid, timeoutMs); }

bool installProgram(const QString& path) {
    // QFile::copy() does not create directories, so the target's folder has to exist first. It
    // does not overwrite either: an existing file at the path makes the function return false.
    QDir().mkpath(QFileInfo(path).absolutePath());
    return QFile::copy(QStringLiteral(VADUV_PROGRAM), path) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

class StartedProgramTest : public querytest::QueryProgramTest {
protected:
    void SetUp() override {
        QueryProgramTest::SetUp();
        // Stores the hash of the code that the test later types into the login window, made with
        // the launcher's own function.
        exec("update ALK set JELSZO = :J where AZON = :A", {{"J", HashOperatorCode("1111")}, {"A", anna}});
        insertExe(db(), QStringLiteral("Vaduv.exe"));
        db().commitRetaining();
    }
    void TearDown() override {
        // The processes end first, so that they let go of the database before the base fixture's
        // TearDown. The login window goes before the TDM it was constructed with.
        for (qint64 pid : started) endProgram(pid, 5000);
        login.reset();
        launcherDm.reset();
        QueryProgramTest::TearDown();
    }
    int otherAttachments() {
        // Leaves out the engine's own attachments and the one asking, then takes off one more:
        // with three user attachments the count is 2 and the result 1. Firebird keeps its
        // monitoring snapshot for a whole transaction, so polling needs a new transaction for each
        // reading.
        return committedValue(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0 "
                                             "and MON$ATTACHMENT_ID <> current_connection"))
                   .toInt() -
               1;
    }

    Installation install;
    QList<qint64> started;
    std::unique_ptr<verevo::TDM> launcherDm;
    std::unique_ptr<verevo::TPassword> login;
};

TEST_F(StartedProgramTest, TheLauncherStartsItWithTheArgumentString) {
    ASSERT_TRUE(install.writeIni({section(QStringLiteral("Teszt"), databasePath(), true, QStringLiteral("1"))}));
    ASSERT_TRUE(installProgram(install.path(QStringLiteral("Teszt/Vaduv"))));
    launcherDm = std::make_unique<verevo::TDM>();
    login = std::make_unique<verevo::TPassword>(*launcherDm, install.root(), QStringLiteral("Vaduv.exe"));
    ASSERT_FALSE(login->ended()) << ui::Messages::shownTexts().join('|').toStdString();
    login->show();
    // Redirected before the key press that starts the program, because a child process inherits
    // stderr as it stands at its start.
    StderrToFile log(install.path(QStringLiteral("vaduv.log")));
    {
        auto* code = login->findChild<QLineEdit*>(QStringLiteral("Edit1"));
        ASSERT_TRUE(code);
        code->setText(QStringLiteral("1111"));
        QTest::keyClick(code, Qt::Key_Return);
        ASSERT_EVENTUALLY(login->ended(), 10000);
    }
    ASSERT_GT(login->startedProcess(), 0) << ui::Messages::shownTexts().join('|').toStdString();
    // Noted before the checks that follow, so TearDown ends the process even if one of them fails.
    started << login->startedProcess();
    EXPECT_EVENTUALLY(log.text().contains(kWindowOpen), 60000);
    // The operator's key in the log shows that the login reached the program through its
    // arguments.
    EXPECT_TRUE(log.text().contains(QByteArray("operator ") + QByteArray::number(anna))) << log.text().toStdString();
    EXPECT_TRUE(running(login->startedProcess())) << log.text().toStdString();
    EXPECT_TRUE(ui::Messages::shown().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    // The desktop asks it to end: it does, and lets go of the database.
    EXPECT_TRUE(endProgram(login->startedProcess(), 10000));
    EXPECT_EVENTUALLY(otherAttachments() == 0, 10000);
}

TEST_F(StartedProgramTest, WithoutArgumentsTheRealProgramStartsTheLauncher) {
    const QString program = install.path(QStringLiteral("Teszt/Vaduv"));
    ASSERT_TRUE(installProgram(program));
    // The launcher is expected one folder above the program's own, at the root of the
    // installation.
    const QString launcher = install.path(QStringLiteral("Verevo"));
    ASSERT_TRUE(installProbe(launcher));
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(program, {});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAll().toStdString();
    // The launcher is a process of its own and may write its record after the program has exited,
    // hence the polling.
    ASSERT_EVENTUALLY(readProbe(launcher).written, 10000);
    EXPECT_EQ(readProbe(launcher).arguments, QStringList({"Vaduv.exe"}));
}

}  // namespace
