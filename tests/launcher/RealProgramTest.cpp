// The launcher and the real front-desk program on one embedded database file: the
// launcher is still attached when Kelvora attaches, two front desks work on the file at
// once, Firebird's own tool reads it beside them, and a program asked to end by the
// desktop ends in order.
#include "launcher/DM.h"
#include "launcher/Password.h"
#include "tests/core/FrontDeskFixture.h"
#include "tests/launcher/LauncherFixture.h"
#include "tests/support/StartedProgram.h"
#include "tests/support/Wait.h"

#include <QLineEdit>
#include <QProcess>
#include <QTest>
#include "club_source_root.h"

#ifdef KELVORA_PROGRAM
using namespace launchertest;

namespace {

// Both start-up waits search the program's output for this exact byte sequence: reachesMainWindow
// in what QProcess has read, the launcher test in the redirected stderr file. If the program
// printed it differently, both would run into their 60 second limit.
const QByteArray kMainWindowOpen = "Kelvora: main window open";

QString kelvoraProgram() { return QStringLiteral(KELVORA_PROGRAM); }

using testsupport::StderrToFile;

bool running(qint64 pid) { return testsupport::isRunning(pid); }
bool endProgram(qint64 pid, int timeoutMs) { return testsupport::endStartedProgram(pid, timeoutMs); }

class RealProgramTest : public testsupport::GuiTest {
protected:
    // The operator and the EXE row are committed because the launcher and the started programs
    // read the file through attachments of their own. The hashed code is that of "1111", which the
    // login test types.
    void SetUp() override {
        GuiTest::SetUp();
        messages = std::make_unique<MessageLog>();
        anna = frontdesktest::addOperator(harness(), {{"NEV", "Kovács Anna"}, {"JELSZO", HashOperatorCode("1111")}});
        insertExe(db(), QStringLiteral("Kelvora.exe"));
        db().commitRetaining();
    }
    // Processes end before the base class tears the database down. Those begun by startKelvora are
    // owned here and deleted; one begun by the launcher is known only by its process id. `output`
    // is static and keyed by the deleted pointers, so it is emptied, and `login` goes before the
    // `dm` it was built on.
    void TearDown() override {
        for (QProcess* p : processes) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
            delete p;
        }
        for (qint64 pid : detached) endProgram(pid, 5000);
        output.clear();
        login.reset();
        dm.reset();
        GuiTest::TearDown();
    }
    // Kelvora started as the launcher starts it, with its output kept apart.
    QProcess* startKelvora(int workstation) {
        // Both the argument vector and the environment are taken from this one object, so they
        // have to be set together. The workstation number is what tells two front desks apart; the
        // operator is the same.
        LauncherArguments a{"SYSDBA",      "titok", "WIN1250", QString::number(workstation), "0", QString::number(anna),
                            databasePath()};
        auto* p = new QProcess;
        // Listed before it starts, so TearDown kills and deletes it even when an assertion ends
        // the test early.
        processes << p;
        p->setProgram(kelvoraProgram());
        p->setArguments(a.toArgumentVector());
        p->setProcessEnvironment(a.environment());
        p->setProcessChannelMode(QProcess::MergedChannels);
        p->start();
        return p;
    }
    // Polls for up to 60 seconds. The wait also stops when the process has ended, so that a crash
    // at start-up fails quickly; the second `contains` then tells a program that got there from
    // one that merely died.
    static bool reachesMainWindow(QProcess* p) {
        return testsupport::waitUntil(
                   [&] {
                       p->waitForReadyRead(50);
                       // Appended, not replaced: the awaited text can arrive split over two reads,
                       // and the failing assertions print the whole output.
                       output[p] += p->readAll();
                       return output[p].contains(kMainWindowOpen) || p->state() == QProcess::NotRunning;
                   },
                   60000) &&
               output[p].contains(kMainWindowOpen);
    }
    // Attachments of other processes, as the monitoring tables of a fresh connection see
    // them (the test's own connection aside).
    int otherAttachments() {
        // The query leaves out system attachments and the fresh connection that asks; the
        // subtraction takes off the fixture's own. With two front desks running it counts 3 and
        // returns 2.
        return committedValue(QStringLiteral("select count(*) from MON$ATTACHMENTS where MON$SYSTEM_FLAG = 0 "
                                             "and MON$ATTACHMENT_ID <> current_connection"))
                   .toInt() -
               1;
    }

    inline static QHash<QProcess*, QByteArray> output;
    std::unique_ptr<MessageLog> messages;
    int anna = 0;
    QList<QProcess*> processes;
    QList<qint64> detached;
    Installation install;
    std::unique_ptr<verevo::TDM> dm;
    std::unique_ptr<verevo::TPassword> login;
};

TEST_F(RealProgramTest, ALogInThroughTheLauncherBringsKelvoraToItsMainWindow) {
    ASSERT_TRUE(install.writeIni({section(QStringLiteral("Teszt"), databasePath(), true, QStringLiteral("1"))}));
    // The copy stands in a folder with the same name as the ini section written above.
    const QString program = install.path(QStringLiteral("Teszt/Kelvora"));
    QDir().mkpath(QFileInfo(program).absolutePath());
    ASSERT_TRUE(QFile::copy(kelvoraProgram(), program));
    ASSERT_TRUE(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    dm = std::make_unique<verevo::TDM>();
    login = std::make_unique<verevo::TPassword>(*dm, install.root(), QString());
    ASSERT_FALSE(login->ended()) << messages->texts().join('|').toStdString();
    login->show();
    // Redirected before the Enter key starts the program, whose main window message is then
    // awaited in this file.
    StderrToFile log(install.path(QStringLiteral("kelvora.log")));
    {
        login->findChild<QLineEdit*>(QString::fromLatin1(kLoginCode))->setText(QStringLiteral("1111"));
        QTest::keyClick(login->findChild<QLineEdit*>(QString::fromLatin1(kLoginCode)), Qt::Key_Return);
        ASSERT_EVENTUALLY(login->ended(), 10000);
    }
    ASSERT_GT(login->startedProcess(), 0) << messages->texts().join('|').toStdString();
    // Noted before the checks that follow, so TearDown ends the program if one of them fails.
    detached << login->startedProcess();
    EXPECT_EVENTUALLY(log.text().contains(kMainWindowOpen), 60000);
    EXPECT_TRUE(running(login->startedProcess())) << log.text().toStdString();
    EXPECT_TRUE(messages->texts().isEmpty()) << messages->texts().join('|').toStdString();
    // The desktop asks it to end: it does, in order, and lets go of the database.
    EXPECT_TRUE(endProgram(login->startedProcess(), 10000));
    // `dm` and `login` still exist here, so zero also means that the launcher holds no attachment
    // any more.
    EXPECT_EQ(otherAttachments(), 0);
}

TEST_F(RealProgramTest, TwoFrontDesksWorkOnOneFileAndTheFirebirdToolReadsItBeside) {
    QProcess* first = startKelvora(1);
    // Started before the first one is waited for, so the two start-ups overlap on the same file.
    QProcess* second = startKelvora(2);
    ASSERT_TRUE(reachesMainWindow(first)) << output[first].toStdString();
    ASSERT_TRUE(reachesMainWindow(second)) << output[second].toStdString();
    EXPECT_EQ(otherAttachments(), 2);
    EXPECT_EQ(count(QStringLiteral("IBINI"), QStringLiteral("AZON in (1, 2)")), 2);

    // isql-fb with the Firebird folder the scripts lay out.
    const QString fbroot = testsupport::tempDir() + QStringLiteral("/fbroot");
    ASSERT_EQ(QProcess::execute(QStringLiteral(CLUB_SOURCE_ROOT "/scripts/fbroot"), {fbroot}), 0);
    QProcess isql;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The Firebird client takes its root folder from this variable.
    env.insert(QStringLiteral("FIREBIRD"), fbroot);
    isql.setProcessEnvironment(env);
    isql.setProcessChannelMode(QProcess::MergedChannels);
    isql.start(QStringLiteral("isql-fb"), {QStringLiteral("-q")});
    isql.write(QStringLiteral("connect '%1' user 'SYSDBA';\nselect 'NEV=' || NEV from ALK where AZON = %2;\n")
                   .arg(databasePath())
                   .arg(anna)
                   .toUtf8());
    // End of input makes isql finish; without it the wait below would time out.
    isql.closeWriteChannel();
    ASSERT_TRUE(isql.waitForFinished(30000));
    const QByteArray said = isql.readAll();
    EXPECT_EQ(isql.exitCode(), 0) << said.toStdString();
    // The prefix is plain ASCII, so the encoding in which isql prints the accented name does not
    // matter. A null name would make the whole concatenation null and the prefix would be missing.
    EXPECT_TRUE(said.contains("NEV=")) << said.toStdString();

    for (QProcess* p : {first, second}) {
        p->terminate();
        ASSERT_TRUE(p->waitForFinished(10000));
        // A process killed by an unhandled signal would report CrashExit, so this shows that the
        // program handled the request itself.
        EXPECT_EQ(p->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(p->exitCode(), 0) << output[p].toStdString();
    }
    EXPECT_EQ(otherAttachments(), 0);
}

}  // namespace
#endif
