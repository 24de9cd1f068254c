/*
 * Checks how an update row, made of a name, a date and a zip, changes the files of an
 * installation. Most tests put an older program into the section folder Teszt, build a package
 * with makeZip, pass it as a row to ProgramUpdate::run, and then compare the result flags and the
 * error text with what is on disk. A refused or failed package must leave the previous files as
 * they were, so those tests read the old content back and often list the folder too. Two
 * table-driven suites reuse the same fixture for bad names and refused members.
 */
#include "launcher/ProgramUpdate.h"
#include "tests/launcher/LauncherFixture.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QTest>

#include <signal.h>

using namespace launchertest;
using verevo::FrissitesRow;
using verevo::GetFileWriteTime;
using verevo::ProgramUpdate;

namespace {

// The default date of a row; a file stamped kOld is five months older and so due for replacement.
const QDateTime kRelease(QDate(2024, 6, 1), QTime(12, 0, 0));
const QDateTime kOld(QDate(2024, 1, 1), QTime(8, 0, 0));

// Every row made here has 1 as its first field, azon; a test that needs a distinct row has to
// change it afterwards, as the one with a later release does.
FrissitesRow row(const QString& megnev, const QByteArray& zip, const QDateTime& datum = kRelease) {
    return FrissitesRow{1, megnev, datum, zip};
}

class ProgramUpdateTest : public ::testing::Test {
protected:
    // Only builds the path: "Kelvora" becomes Teszt/Kelvora under the installation root, whether
    // or not it exists.
    QString section(const QString& name) const { return install.path(QStringLiteral("Teszt/") + name); }
    // The time is set after the content, because writing the file would stamp it with the current
    // time and make it newer than the release.
    void putOld(const QString& name, const QByteArray& content = "old program") {
        writeFile(section(name), content);
        setWriteTime(section(name), kOld);
    }
    Installation install;
    // Has to stay below install: members are initialised in the order of declaration, and this
    // initialiser already calls install.root().
    ProgramUpdate update{install.root(), QStringLiteral("Teszt")};
};

TEST_F(ProgramUpdateTest, ReplacesAnOlderFileByThePackageContents) {
    putOld(QStringLiteral("Kelvora"));
    // An even number of seconds, since the classic zip time field counts in steps of two; 18:30:10
    // comes back exactly, so the comparison with lastModified can be strict.
    const QDateTime memberTime(QDate(2024, 5, 31), QTime(18, 30, 10));
    const QByteArray zip = makeZip({{QStringLiteral("Kelvora"), "new program", memberTime, 0755},
                                    {QStringLiteral("homokora.ani"), "cursor", memberTime, -1}});
    QList<int> progress;
    // Each call appends two numbers, so the single row must give exactly one call, with 1 done of
    // 1; a second call would leave four numbers in the list.
    update.progress = [&](int done, int total) { progress << done << total; };

    const verevo::UpdateResult r = update.run({row(QStringLiteral("Kelvora.exe"), zip)});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.updated);
    EXPECT_EQ(readAll(section(QStringLiteral("Kelvora"))), QByteArray("new program"));
    EXPECT_EQ(readAll(section(QStringLiteral("homokora.ani"))), QByteArray("cursor"));
    EXPECT_EQ(QFileInfo(section(QStringLiteral("Kelvora"))).lastModified(), memberTime);
    EXPECT_TRUE(QFileInfo(section(QStringLiteral("Kelvora"))).isExecutable());
    EXPECT_FALSE(QFileInfo(section(QStringLiteral("homokora.ani"))).isExecutable());
    EXPECT_EQ(progress, QList<int>({1, 1}));
    // Nothing of the unpacking stays behind.
    QStringList left =
        QDir(install.path(QStringLiteral("Teszt"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    // entryList by default sorts without regard to case, which puts homokora.ani first; this sort
    // compares character codes, where the capital K comes before h.
    left.sort();
    EXPECT_EQ(left, QStringList({"Kelvora", "homokora.ani"}));
}

TEST_F(ProgramUpdateTest, AFileNotOlderThanTheReleaseStays) {
    putOld(QStringLiteral("Kelvora"));
    // The boundary case: the file's time equals the row's date, and an equal time already counts
    // as up to date.
    setWriteTime(section(QStringLiteral("Kelvora")), kRelease);
    const verevo::UpdateResult r =
        update.run({row(QStringLiteral("Kelvora.exe"), makeZip({{"Kelvora", "new", kRelease, 0755}}))});
    EXPECT_TRUE(r.ok);
    EXPECT_FALSE(r.updated);
    EXPECT_EQ(readAll(section(QStringLiteral("Kelvora"))), QByteArray("old program"));
}

TEST_F(ProgramUpdateTest, AMissingFileIsAlwaysInstalledWithItsFolder) {
    // The member is dated kOld, before the release, which does not matter as there is no file to
    // compare with. Its mode is -1, as for homokora.ani in the first test, yet this one must come
    // out executable.
    const QByteArray zip = makeZip({{QStringLiteral("bin/Vaduv.exe"), "query program", kOld, -1}});
    const verevo::UpdateResult r = update.run({row(QStringLiteral("Vaduv.exe"), zip)});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_TRUE(r.updated);
    // The member's folder is dropped and its ".exe" name maps to the Linux program.
    EXPECT_EQ(readAll(section(QStringLiteral("Vaduv"))), QByteArray("query program"));
    EXPECT_TRUE(QFileInfo(section(QStringLiteral("Vaduv"))).isExecutable());
}

// The row named Verevo.exe is the exception to the section folder: its member lands directly in
// the installation root.
TEST_F(ProgramUpdateTest, TheLaunchersOwnFileGoesToTheRoot) {
    const verevo::UpdateResult r =
        update.run({row(QStringLiteral("Verevo.exe"), makeZip({{QStringLiteral("Verevo"), "launcher", kOld, 0755}}))});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(readAll(install.path(QStringLiteral("Verevo"))), QByteArray("launcher"));
    EXPECT_FALSE(QFileInfo::exists(section(QStringLiteral("Verevo"))));
}

TEST_F(ProgramUpdateTest, AFailureHalfWayKeepsTheOldFilesAndStopsTheRun) {
    putOld(QStringLiteral("Kelvora"));
    const QByteArray second = "second member, long enough to be damaged in the middle";
    // Only the last member is damaged, so Kelvora itself can still be unpacked. That it keeps its
    // old content shows that a good member is not installed when a later one of the same package
    // fails.
    const QByteArray broken = damageLastMember(makeZip({{QStringLiteral("Kelvora"), "new program", kRelease, 0755},
                                                        {QStringLiteral("Kelvora.dat"), second, kRelease, 0644}}),
                                               second);
    const QByteArray good = makeZip({{QStringLiteral("Zovoza"), "staff", kRelease, 0755}});

    const verevo::UpdateResult r =
        update.run({row(QStringLiteral("Kelvora.exe"), broken), row(QStringLiteral("Zovoza.exe"), good)});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("Kelvora.exe"))) << r.error.toStdString();
    EXPECT_EQ(readAll(section(QStringLiteral("Kelvora"))), QByteArray("old program"));
    EXPECT_FALSE(QFileInfo::exists(section(QStringLiteral("Kelvora.dat"))));
    EXPECT_FALSE(QFileInfo::exists(section(QStringLiteral("Zovoza"))));  // the rows after it do not run
    // Hidden entries are listed too, so a leftover work file or folder would show up beside
    // Kelvora.
    EXPECT_EQ(
        QDir(install.path(QStringLiteral("Teszt"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({"Kelvora"}));
}

TEST_F(ProgramUpdateTest, ADamagedPackageIsReported) {
    putOld(QStringLiteral("Kelvora"));
    // The bytes begin with the signature of a zip entry but have no directory at the end, so a
    // check of the first four bytes alone would accept them.
    const verevo::UpdateResult r =
        update.run({row(QStringLiteral("Kelvora.exe"), QByteArray("PK\x03\x04 not a zip at all"))});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(readAll(section(QStringLiteral("Kelvora"))), QByteArray("old program"));
}

TEST_F(ProgramUpdateTest, AnEmptyPackageLeavesTheProgramInPlace) {
    putOld(QStringLiteral("Kelvora"));
    // A row without a package counts as success, not as an error, and must not empty or remove the
    // installed file.
    const verevo::UpdateResult r = update.run({row(QStringLiteral("Kelvora.exe"), QByteArray())});
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(readAll(section(QStringLiteral("Kelvora"))), QByteArray("old program"));
}

// One table row: megnev is the name in the update row and member the name inside the zip. Each
// case spoils just one of the two, so the refusal can be traced to it.
struct UnsafeCase {
    const char* name;
    QString megnev;
    QString member;
};

class UnsafeUpdateNameTest : public ProgramUpdateTest, public ::testing::WithParamInterface<UnsafeCase> {};

TEST_P(UnsafeUpdateNameTest, IsRefusedAndWritesNothing) {
    putOld(QStringLiteral("Kelvora"));
    // libzip will not write a control character into a name; it is put into the bytes
    // afterwards (the accent makes the name a UTF-8 one, read back as it is).
    QByteArray zip =
        makeZip({{QString(GetParam().member).replace(QLatin1Char('\x01'), QLatin1Char('#')), "evil", kRelease, 0755}});
    // Both strings have the same length, so the sizes and offsets stored in the zip stay valid,
    // and replace changes every occurrence of the name. The checksum covers the contents, not the
    // names. In the other cases the pattern does not occur and the zip stays as built.
    zip.replace("Kel\xc5\x91#vora", "Kel\xc5\x91\x01vora");
    ASSERT_FALSE(zip.isEmpty());
    const verevo::UpdateResult r = update.run({row(GetParam().megnev, zip)});
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.error.isEmpty());
    EXPECT_EQ(readAll(section(QStringLiteral("Kelvora"))), QByteArray("old program"));
    // The root is listed as well as the section, because "../Kelvora.exe" taken from Teszt would
    // end up here.
    EXPECT_EQ(QDir(install.root()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList({"Teszt"}));
    EXPECT_EQ(
        QDir(install.path(QStringLiteral("Teszt"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
        QStringList({"Kelvora"}));
}

// The first four cases spoil the row's name, the last two the member's. For "sub/.." dropping the
// folder leaves "..", which is no usable file name, so the check has to hold for what remains
// after the folder is removed.
INSTANTIATE_TEST_SUITE_P(Table, UnsafeUpdateNameTest,
                         ::testing::Values(UnsafeCase{"ParentFolder", "../Kelvora.exe", "Kelvora"},
                                           UnsafeCase{"SubFolder", "sub/Kelvora.exe", "Kelvora"},
                                           UnsafeCase{"WindowsSeparator", "..\\Kelvora.exe", "Kelvora"},
                                           UnsafeCase{"ControlCharacter", "Kel\nvora.exe", "Kelvora"},
                                           UnsafeCase{"MemberNamedParent", "Kelvora.exe", "sub/.."},
                                           UnsafeCase{"MemberWithControlCharacter", "Kelvora.exe",
                                                      "Kel\u0151\x01vora"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike a path in the row's name, a path in a member's name is not refused: it is cut to its last
// part, so "../../Kelvora" is installed as Teszt/Kelvora.
TEST_F(ProgramUpdateTest, AMembersFolderPathCannotLeadOutOfTheFolder) {
    const verevo::UpdateResult r = update.run(
        {row(QStringLiteral("Kelvora.exe"), makeZip({{QStringLiteral("../../Kelvora"), "new", kRelease, 0755}}))});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(readAll(section(QStringLiteral("Kelvora"))), QByteArray("new"));
    EXPECT_FALSE(QFileInfo::exists(install.path(QStringLiteral("Kelvora"))));
}

TEST_F(ProgramUpdateTest, ARunningCopyIsEndedBeforeItsFileIsReplaced) {
    QDir().mkpath(install.path(QStringLiteral("Teszt")));
    // A copy of a real program is used so that the running process has the section's own file as
    // its executable.
    QFile::copy(QStringLiteral("/bin/sleep"), section(QStringLiteral("Kelvora")));
    QFile::setPermissions(section(QStringLiteral("Kelvora")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    setWriteTime(section(QStringLiteral("Kelvora")), kOld);
    QProcess running;
    running.start(section(QStringLiteral("Kelvora")), {QStringLiteral("60")});
    ASSERT_TRUE(running.waitForStarted());
    // Until the child has executed the new program, its /proc link can still name the test's own
    // binary; the update must not start before the link points to the section's file.
    ASSERT_EVENTUALLY(QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(running.processId())) ==
                          section(QStringLiteral("Kelvora")),
                      5000);

    const verevo::UpdateResult r = update.run(
        {row(QStringLiteral("Kelvora.exe"), makeZip({{QStringLiteral("Kelvora"), "new program", kRelease, 0755}}))});
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    // The program would sleep for 60 seconds, so finishing within 5 means that the update ended
    // it.
    EXPECT_TRUE(running.waitForFinished(5000));
    EXPECT_EQ(running.exitStatus(), QProcess::CrashExit);  // ended by the signal
    EXPECT_EQ(readAll(section(QStringLiteral("Kelvora"))), QByteArray("new program"));
}

// A member that cannot be placed (its name is a folder) fails the package before any
// file is replaced: the folder stays all old, and the next log-in finds it so.
TEST_F(ProgramUpdateTest, AMemberThatCannotBePlacedFailsThePackageBeforeAnythingIsReplaced) {
    putOld(QStringLiteral("Kelvora"));
    ASSERT_TRUE(QDir().mkpath(section(QStringLiteral("Kelvora.dat"))));
    // The member that can be placed comes first, so installing them one by one would already have
    // replaced Kelvora before reaching the folder named Kelvora.dat.
    const QByteArray zip = makeZip({{QStringLiteral("Kelvora"), "new program", kRelease, 0755},
                                    {QStringLiteral("Kelvora.dat"), "data", kRelease, 0644}});
    const verevo::UpdateResult r = update.run({row(QStringLiteral("Kelvora.exe"), zip)});
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(QStringLiteral("Kelvora.dat"))) << r.error.toStdString();
    EXPECT_EQ(readAll(section(QStringLiteral("Kelvora"))), QByteArray("old program"));
    EXPECT_TRUE(QFileInfo(section(QStringLiteral("Kelvora.dat"))).isDir());
    QStringList left =
        QDir(install.path(QStringLiteral("Teszt"))).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.sort();
    EXPECT_EQ(left, QStringList({"Kelvora", "Kelvora.dat"}));
}

// The package stamps its files with an older time than the row: the row is still
// installed once, not at every log-in (which would also end the running program).
TEST_F(ProgramUpdateTest, ARowIsInstalledOnceThoughItsFilesAreOlderThanTheRow) {
    putOld(QStringLiteral("Kelvora"));
    // The file gets the date 11 January, still before the row's 1 June, so comparing the two dates
    // alone would call for another installation every time.
    const QByteArray zip = makeZip({{QStringLiteral("Kelvora"), "new program", kOld.addDays(10), 0755}});
    ASSERT_TRUE(update.run({row(QStringLiteral("Kelvora.exe"), zip)}).updated);
    // Different content makes a second installation visible. The write also sets the current time,
    // which would be reason enough to skip the row, so the package's older time is put back.
    writeFile(section(QStringLiteral("Kelvora")), "running program");
    setWriteTime(section(QStringLiteral("Kelvora")), kOld.addDays(10));

    // A new object is used, so the knowledge that the row was installed cannot come from the
    // memory of the first one.
    const verevo::UpdateResult again =
        ProgramUpdate(install.root(), QStringLiteral("Teszt")).run({row(QStringLiteral("Kelvora.exe"), zip)});
    ASSERT_TRUE(again.ok) << again.error.toStdString();
    EXPECT_FALSE(again.updated);
    EXPECT_EQ(readAll(section(QStringLiteral("Kelvora"))), QByteArray("running program"));

    // A later release of the file is a new row and is installed.
    FrissitesRow later = row(QStringLiteral("Kelvora.exe"), zip, kRelease.addDays(1));
    // The later row differs in azon and in date, while the package is the same; the return of "new
    // program" shows that it was unpacked again.
    later.azon = 2;
    EXPECT_TRUE(update.run({later}).updated);
    EXPECT_EQ(readAll(section(QStringLiteral("Kelvora"))), QByteArray("new program"));
}

// A package cannot take the run bit away from the program it replaces.
TEST_F(ProgramUpdateTest, AReplacedFileKeepsItsPermissions) {
    putOld(QStringLiteral("Kelvora"));
    QFile::setPermissions(section(QStringLiteral("Kelvora")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray zip = makeZip({{QStringLiteral("Kelvora"), "new program", kRelease, 0644}});
    ASSERT_TRUE(update.run({row(QStringLiteral("Kelvora.exe"), zip)}).ok);
    EXPECT_EQ(readAll(section(QStringLiteral("Kelvora"))), QByteArray("new program"));
    // Qt also reports the rights of the current user in the User flags; they are masked out to
    // compare only owner, group and others. The exact match also shows that the read rights for
    // group and others in 0644 were not taken over.
    EXPECT_EQ(
        QFile::permissions(section(QStringLiteral("Kelvora"))) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// One table row: megnev decides the target folder, while member and memberBytes describe the
// second file of the package, the one that must cause the refusal.
struct RefusedPackageCase {
    const char* name;
    QString megnev;
    QString member;
    int memberBytes;
};

class RefusedPackageTest : public ProgramUpdateTest, public ::testing::WithParamInterface<RefusedPackageCase> {};

// The launcher's settings are never a package's target, and a member larger than the
// limit is not unpacked.
TEST_P(RefusedPackageTest, WritesNothing) {
    writeFile(install.path(QStringLiteral("IB.ini")), "[#Teszt]\r\n");
    putOld(QStringLiteral("Zovoza.ini"), "7");
    // Lowered so that a small package can reach it: the 4096-byte member is over the limit, and
    // the 10-byte ones are under it and must be refused for their names.
    update.maxMemberSize = 1024;
    const QByteArray zip = makeZip({{QStringLiteral("Kelvora"), "new program", kRelease, 0755},
                                    {GetParam().member, QByteArray(GetParam().memberBytes, 'x'), kRelease, 0644}});
    const verevo::UpdateResult r = update.run({row(GetParam().megnev, zip)});
    EXPECT_FALSE(r.ok);
    // The error has to name the refused member as spelled in the package, so "ib.INI" is expected
    // in just that form.
    EXPECT_TRUE(r.error.contains(GetParam().member)) << r.error.toStdString();
    EXPECT_EQ(readAll(install.path(QStringLiteral("IB.ini"))), QByteArray("[#Teszt]\r\n"));
    EXPECT_EQ(readAll(section(QStringLiteral("Zovoza.ini"))), QByteArray("7"));
    // The first member is harmless but must not be installed either. Both places are checked
    // because rows for Verevo.exe go to the root and the others to the section.
    EXPECT_FALSE(QFileInfo::exists(section(QStringLiteral("Kelvora"))));
    EXPECT_FALSE(QFileInfo::exists(install.path(QStringLiteral("Kelvora"))));
}

// "ib.INI" would be a separate file on a case-sensitive file system and leave IB.ini intact, so
// this case rests on the failed result and its error text.
INSTANTIATE_TEST_SUITE_P(Table, RefusedPackageTest,
                         ::testing::Values(RefusedPackageCase{"LaunchersIbIni", "Verevo.exe", "IB.ini", 10},
                                           RefusedPackageCase{"IbIniInOtherCase", "Verevo.exe", "ib.INI", 10},
                                           RefusedPackageCase{"SectionsLastOperator", "Kelvora.exe", "Zovoza.ini", 10},
                                           RefusedPackageCase{"MemberOverTheLimit", "Kelvora.exe", "Kelvora.dat",
                                                              4096}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GetFileWriteTime, HasTheTwoSecondResolutionOfAFileDate) {
    Installation install;
    const QString path = install.path(QStringLiteral("f"));
    writeFile(path, "x");
    setWriteTime(path, QDateTime(QDate(2024, 6, 1), QTime(12, 0, 3)));
    // Odd seconds are rounded down, 3 to 2, while the even 4 below stays as it is.
    EXPECT_EQ(GetFileWriteTime(path), QDateTime(QDate(2024, 6, 1), QTime(12, 0, 2)));
    setWriteTime(path, QDateTime(QDate(2024, 6, 1), QTime(12, 0, 4)));
    EXPECT_EQ(GetFileWriteTime(path), QDateTime(QDate(2024, 6, 1), QTime(12, 0, 4)));
    // A missing file gives an invalid date, which a caller can tell apart from any real time.
    EXPECT_FALSE(GetFileWriteTime(install.path(QStringLiteral("missing"))).isValid());
}

}  // namespace
