/*
 * Checks the helpers for file names, running processes, starting programs and the program's own
 * version. The name checks are plain tables. The process tests run real copies of sleep under
 * other names, wait until the kernel shows the copy's path as the running file, call
 * TerminateOwnProcesses and then look in /proc to see who is left. That wait is needed because a
 * process that has just been started may not be running its target file yet.
 */
#include "shared/FileVersion.h"
#include "shared/ProcessUtil.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct NameCase {
    const char* name;
    QString fileName;
    bool plain;
};

class PlainFileNameTest : public ::testing::TestWithParam<NameCase> {};

// A plain name is one that stays in its folder when appended to it, so separators, parent
// references and control characters are refused.
TEST_P(PlainFileNameTest, OnlyPlainNamesPass) { EXPECT_EQ(IsPlainFileName(GetParam().fileName), GetParam().plain); }

// The backslash is refused although Linux allows it in a name, and so are two dots in the middle
// of one. The NUL is built as a QChar because it would end a string literal. 256 characters is one
// more than the usual Linux limit for a file name.
INSTANTIATE_TEST_SUITE_P(
    Table, PlainFileNameTest,
    ::testing::Values(NameCase{"Program", "Kelvora.exe", true}, NameCase{"NoExtension", "Kelvora", true},
                      NameCase{"Accents", "Árvíztűrő.dll", true}, NameCase{"Blank", "homokora 2.ani", true},
                      NameCase{"Empty", "", false}, NameCase{"Dot", ".", false}, NameCase{"DotDot", "..", false},
                      NameCase{"DotDotInside", "a..b", false}, NameCase{"Slash", "sub/Kelvora", false},
                      NameCase{"Parent", "../Kelvora", false}, NameCase{"Absolute", "/usr/bin/Kelvora", false},
                      NameCase{"Backslash", "..\\Kelvora.exe", false}, NameCase{"Newline", "Kel\nvora", false},
                      NameCase{"Nul", QString(QChar(0)) + "x", false}, NameCase{"Escape", "a\x1b[2Jb", false},
                      NameCase{"TooLong", QString(256, QLatin1Char('a')), false}),
    [](const auto& info) { return std::string(info.param.name); });

struct ProgramNameCase {
    const char* name;
    QString fileName;
    QString linuxName;
};

class LinuxProgramNameTest : public ::testing::TestWithParam<ProgramNameCase> {};

TEST_P(LinuxProgramNameTest, DropsTheExeEnding) {
    EXPECT_EQ(LinuxProgramName(GetParam().fileName), GetParam().linuxName);
}

// The ending is dropped whatever its case, but the rest of the name keeps its own. A file named
// just ".exe" stays as it is, since nothing would be left of it.
INSTANTIATE_TEST_SUITE_P(Table, LinuxProgramNameTest,
                         ::testing::Values(ProgramNameCase{"Kelvora", "Kelvora.exe", "Kelvora"},
                                           ProgramNameCase{"UpperCase", "VADUV.EXE", "VADUV"},
                                           ProgramNameCase{"OtherFile", "homokora.ani", "homokora.ani"},
                                           ProgramNameCase{"AlreadyLinux", "Zovoza", "Zovoza"},
                                           ProgramNameCase{"OnlyTheEnding", ".exe", ".exe"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The test program itself serves as the process that is sure to be running.
TEST(IsProcessRunning, FindsARunningProgramByNameOrPathIgnoringCase) {
    const QString self = QCoreApplication::applicationFilePath();
    const QString name = QFileInfo(self).fileName();
    EXPECT_TRUE(IsProcessRunning(name));
    EXPECT_TRUE(IsProcessRunning(name.toUpper()));
    EXPECT_TRUE(IsProcessRunning(name + QStringLiteral(".exe")));
    EXPECT_TRUE(IsProcessRunning(self));
    EXPECT_FALSE(IsProcessRunning(QStringLiteral("no-such-program-here.exe")));
    // An empty name must match nothing, not everything.
    EXPECT_FALSE(IsProcessRunning(QString()));
}

// A copy of sleep under another name, started and reaped by the test.
class SleeperCopy {
public:
    // A real copy and not a link: /proc shows the resolved file, so a link would appear as sleep
    // itself.
    SleeperCopy(const QString& folder, const QString& name) : path_(folder + QLatin1Char('/') + name) {
        QFile::copy(QStringLiteral("/bin/sleep"), path_);
        // Others need read and execute rights too, because one test starts the copy as a different
        // user.
        QFile::setPermissions(path_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                         QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
    }
    // With a prefix, that wrapper is the program started, and the copy's path and "60" become its
    // last arguments. The wrapper has to exec the copy, so that the returned process id ends up
    // being the copy's. Returns 0 when the start fails.
    qint64 start(const QStringList& prefix = {}) {
        QProcess p;
        const QStringList command = prefix + QStringList{path_, QStringLiteral("60")};
        p.setProgram(command.first());
        p.setArguments(command.mid(1));
        qint64 pid = 0;
        if (!p.startDetached(&pid)) return 0;
        pids_ << pid;
        return pid;
    }
    const QString& path() const { return path_; }
    // Also runs when an ASSERT leaves the test early, so no copy is left behind. SIGKILL reaches
    // even the one that ignores SIGTERM.
    ~SleeperCopy() {
        for (qint64 pid : pids_) ::kill(pid_t(pid), SIGKILL);
    }

private:
    QString path_;
    QList<qint64> pids_;
};

bool alive(qint64 pid) {
    // A detached child is reparented, so a terminated one vanishes from /proc (or stays a zombie).
    QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) return false;
    const QByteArray stat = status.readAll();
    // The program's name stands in parentheses and may itself contain ")" or blanks, so the last
    // ")" is the one to look for. The state letter is two places further: in "123 (sleep) S" the
    // ")" is at 10 and the state at 12.
    const int close = stat.lastIndexOf(')');
    // A zombie (Z) has ended and only waits to be reaped, so it does not count as alive.
    return close > 0 && stat.size() > close + 2 && stat.at(close + 2) != 'Z';
}

TEST(TerminateOwnProcesses, EndsOnlyProcessesOfTheTargetFile) {
    QTemporaryDir dir;
    SleeperCopy target(dir.path(), QStringLiteral("Kelvora"));
    SleeperCopy other(dir.path(), QStringLiteral("Zovoza"));
    const qint64 a = target.start();
    const qint64 b = target.start();
    const qint64 c = other.start();
    ASSERT_TRUE(a && b && c);
    // Until exec has happened, the link still names the program that started the copy, and
    // TerminateOwnProcesses could miss the process.
    ASSERT_EVENTUALLY(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(a)) == target.path(), 5000);
    ASSERT_EVENTUALLY(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(b)) == target.path(), 5000);
    ASSERT_EVENTUALLY(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(c)) == other.path(), 5000);

    // The result is the number of processes ended. The third one runs the same program from
    // another path and must not be counted or touched.
    EXPECT_EQ(TerminateOwnProcesses(target.path()), 2);
    ASSERT_EVENTUALLY(!alive(a), 5000);
    ASSERT_EVENTUALLY(!alive(b), 5000);
    EXPECT_TRUE(alive(c));
}

TEST(TerminateOwnProcesses, FindsACopyWhoseFileWasReplaced) {
    QTemporaryDir dir;
    SleeperCopy target(dir.path(), QStringLiteral("Kelvora"));
    const qint64 a = target.start();
    ASSERT_TRUE(a);
    ASSERT_EVENTUALLY(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(a)) == target.path(), 5000);
    // An update renamed a new file over the running one.
    QFile::copy(QStringLiteral("/bin/sleep"), target.path() + QStringLiteral(".new"));
    // A rename puts a new file under the name while the running process keeps the old one. Its
    // link in /proc then ends in " (deleted)", so a plain comparison of paths would no longer find
    // it.
    ASSERT_EQ(::rename(QFile::encodeName(target.path() + QStringLiteral(".new")).constData(),
                       QFile::encodeName(target.path()).constData()),
              0);
    EXPECT_EQ(TerminateOwnProcesses(target.path()), 1);
    ASSERT_EVENTUALLY(!alive(a), 5000);
}

TEST(TerminateOwnProcesses, EndsACopyThatIgnoresThePoliteRequest) {
    QTemporaryDir dir;
    SleeperCopy target(dir.path(), QStringLiteral("Kelvora"));
    // An ignored signal stays ignored across exec: the copy does not end on SIGTERM.
    const qint64 a = target.start(
        {QStringLiteral("/bin/sh"), QStringLiteral("-c"), QStringLiteral("trap '' TERM; exec \"$0\" \"$1\"")});
    ASSERT_TRUE(a);
    ASSERT_EVENTUALLY(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(a)) == target.path(), 5000);
    // The request alone has no effect here, so the copy has to be ended by force and still be
    // counted.
    EXPECT_EQ(TerminateOwnProcesses(target.path()), 1);
    ASSERT_EVENTUALLY(!alive(a), 5000);
}

TEST(TerminateOwnProcesses, LeavesOtherUsersProcessesAlone) {
    // Switching to another user id needs root, so an ordinary test run skips this case.
    if (geteuid() != 0 || !QFileInfo::exists(QStringLiteral("/usr/bin/setpriv")))
        GTEST_SKIP() << "needs root and setpriv to run a process as another user";
    // The test run's own temporary folder may be closed to other users.
    QTemporaryDir dir(QStringLiteral("/tmp/club-foreign-XXXXXX"));
    // QTemporaryDir creates its folder for the owner only; without these rights the other user
    // could not start the copy.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                          QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup);
    SleeperCopy target(dir.path(), QStringLiteral("Kelvora"));
    const qint64 foreign = target.start({QStringLiteral("/usr/bin/setpriv"), QStringLiteral("--reuid=65534"),
                                         QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups")});
    const qint64 own = target.start();
    ASSERT_TRUE(foreign && own);
    ASSERT_EVENTUALLY(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(foreign)) == target.path(), 5000);
    ASSERT_EVENTUALLY(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(own)) == target.path(), 5000);

    // Both processes run the same file, and as root the test could end either. The kernel does not
    // hold it back, so the function itself has to compare the owners.
    EXPECT_EQ(TerminateOwnProcesses(target.path()), 1);
    ASSERT_EVENTUALLY(!alive(own), 5000);
    EXPECT_TRUE(alive(foreign));
}

TEST(StartDetachedProgram, RefusesAFileThatIsNoProgram) {
    QTemporaryDir dir;
    EXPECT_FALSE(StartDetachedProgram(dir.filePath(QStringLiteral("missing")), {}, {}));
    // A folder usually has its execute bit set, so a check of that bit alone would accept it.
    EXPECT_FALSE(StartDetachedProgram(dir.path(), {}, {}));
}

TEST(GetFileVersion, IsEmptyUntilTheProgramSetsItsVersion) {
    // The version belongs to the whole test process, so it is saved here and put back at the end
    // for the tests that follow.
    const QString before = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_EQ(GetFileVersion(), QString());
    SetOwnFileVersion(QStringLiteral("2.3.4.5"));
    EXPECT_EQ(GetFileVersion(), QStringLiteral("2.3.4.5"));
    QCoreApplication::setApplicationVersion(before);
}

}  // namespace
