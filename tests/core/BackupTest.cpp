// The backup: file names, a whole run against a local FTP server with the backup
// restored afterwards, and every way it can fail stopping the run and saying so.
#include "core/Backup.h"
#include "core/BackupRunner.h"
#include "core/Backupuzenet.h"
#include "core/Session.h"
#include "database/Query.h"
#include "shared/Connect.h"
#include "shared/Messages.h"
#include "shared/ProgramStart.h"
#include "tests/core/FrontDeskFixture.h"
#include "tests/support/GuiVerbs.h"
#include "tests/support/Wait.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextEdit>
#include <QTimer>

#include <zip.h>

#include <signal.h>
#include <unistd.h>

#include <array>

using namespace kelvora;

namespace {

// The backup window's and its exit question's controls, by their designer names.
constexpr char kBackupPages[] = "PageControl1";
// These three are looked up inside the question dialog passed to click() and widget(), while
// kBackupPages is looked up in the backup window.
constexpr char kBackupQuestionYes[] = "BitBtn1";
constexpr char kBackupQuestionNo[] = "BitBtn2";
constexpr char kBackupQuestionTimer[] = "Timer1";

// One row of the name table. `name` becomes the suffix of the generated test's name, so it must be
// unique and hold only characters googletest accepts there.
struct NameCase {
    const char* name;
    const char* path;
    const char* base;
};

class BackupBaseNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(BackupBaseNameTest, TakesTheFileStem) {
    EXPECT_EQ(BackupBaseName(QString::fromUtf8(GetParam().path)), QString::fromUtf8(GetParam().base));
}

// The paths mix both separators on purpose: the stem must come out right whatever system the tests
// run on. Two rows have dots in the host part, which must not be taken for the start of the
// extension, and the last row has no extension to cut.
INSTANTIATE_TEST_SUITE_P(
    Paths, BackupBaseNameTest,
    ::testing::Values(NameCase{"WindowsPath", "D:\\Database\\VIRIDAN.FDB", "VIRIDAN"},
                      NameCase{"ServerWithDots", "192.168.1.5:D:\\Database\\VIRIDAN.FDB", "VIRIDAN"},
                      NameCase{"NamedServer", "localhost:/var/lib/club/club.fdb", "club"},
                      NameCase{"DottedHostUnixPath", "db.klub.hu:/data/KLUB.FDB", "KLUB"},
                      NameCase{"LocalFile", "/tmp/x/DATA.FDB", "DATA"}, NameCase{"NoExtension", "/srv/data", "data"}),
    [](const auto& info) { return std::string(info.param.name); });

// Month, day, hour, minute and second are padded to two digits: 7 March at 9:05:04 gives 0307 and
// 090504. The "12" follows the database stem with no separator, and both names differ only in
// their extension.
TEST(BackupFileNamesTest, FixedDateAndTimePatterns) {
    const BackupFileNames n = MakeBackupFileNames(QStringLiteral("D:\\Database\\VIRIDAN.FDB"), QStringLiteral("12"),
                                                  QDateTime(QDate(2026, 3, 7), QTime(9, 5, 4)));
    EXPECT_EQ(n.backup, QStringLiteral("VIRIDAN12_20260307_090504.FBK"));
    EXPECT_EQ(n.archive, QStringLiteral("VIRIDAN12_20260307_090504.zip"));
}

// A local FTP server on loopback (Debian's pyftpdlib) serving one folder.
class FtpServer {
public:
    // Returns true only once the server answers on `port`; before that the member is 0 or names a
    // port nobody serves yet, so callers read it after a successful start.
    bool start(const QString& root) {
        QTcpServer probe;
        // Listening on port 0 makes the system pick a free port. The probe is closed again below
        // because the server process has to bind the same number.
        if (!probe.listen(QHostAddress::LocalHost, 0)) return false;
        port = probe.serverPort();
        probe.close();
        process.setProcessChannelMode(QProcess::MergedChannels);
        // `-d` makes `root` the log-in folder, so remote folder names are relative to it. `-w`
        // grants write access, without which every upload would be refused.
        process.start(
            QStringLiteral("/usr/bin/python3"),
            {QStringLiteral("-m"), QStringLiteral("pyftpdlib"), QStringLiteral("-i"), QStringLiteral("127.0.0.1"),
             QStringLiteral("-p"), QString::number(port), QStringLiteral("-u"), QStringLiteral("mentes"),
             QStringLiteral("-P"), QStringLiteral("ftp-titok-42"), QStringLiteral("-d"), root, QStringLiteral("-w")});
        if (!process.waitForStarted(5000)) return false;
        // A started process is not yet a listening one: Python still has to load the library.
        // Connecting is retried, 200 ms at a time, until it succeeds or 10 seconds have passed.
        return testsupport::waitUntil(
            [&] {
                QTcpSocket s;
                s.connectToHost(QHostAddress::LocalHost, port);
                return s.waitForConnected(200);
            },
            10000);
    }
    // The server runs until it is killed. Waiting afterwards lets QProcess collect the child
    // before its own destructor runs.
    ~FtpServer() {
        process.kill();
        process.waitForFinished(3000);
    }
    QProcess process;
    quint16 port = 0;
};

// Gives each test its own folders, a workstation row to keep settings in and a TBackup over them.
// Tests change settings with setting() and uploadTo(), run the backup, then look at the result,
// the messages and the files left in the folders.
class BackupRunTest : public ProcedureTest, public frontdesktest::GuiVerbs {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        ui::Messages::setTestMode(true);
        // Several tests expect exactly one message, so whatever an earlier test left in the list
        // has to go.
        ui::Messages::clearShown();
        // Short: the folder settings hold 100 characters.
        static int run = 0;
        // The counter lives as long as the process, so each test gets a fresh folder (bk1, bk2 and
        // so on) and its file counts see no other test's backups.
        work = QStringLiteral("%1/bk%2").arg(testsupport::tempDir()).arg(++run);
        QDir().mkpath(work + QStringLiteral("/local"));
        QDir().mkpath(work + QStringLiteral("/ftp/mentesek"));
        frontdesktest::addWorkstation(harness(), 5);
        dm = frontdesktest::frontDeskModule(db());
        dm->dataset(QStringLiteral("Regceg")).open();
        db::Dataset& ib = dm->dataset(QStringLiteral("Ibini"));
        ib.open();
        // setting() edits whichever row Ibini stands on, so this locate decides that the settings
        // go to workstation 5. It also has to come before the session is filled from the module.
        ASSERT_TRUE(ib.locate(QStringLiteral("AZON"), 5));
        session.takeFrom(*dm);
        backup = std::make_unique<TBackup>(*dm, session);
        backup->setInternetCheckUrl(QString());
        // Keeps failing network steps short; the silent server test lowers it further to 1 second.
        backup->setTimeoutSeconds(2);
    }
    void TearDown() override {
        // The backup was built on *dm, so it is destroyed first, then the module, and the base
        // fixture last.
        backup.reset();
        dm.reset();
        ui::Messages::setTestMode(false);
        ProcedureTest::TearDown();
    }
    // Writes one field of the current Ibini row. The commit makes the value visible to other
    // connections, and its retaining form keeps the transaction going, so the dataset stays usable
    // for the next call.
    void setting(const char* field, const QVariant& v) {
        db::Dataset& ib = dm->dataset(QStringLiteral("Ibini"));
        ib.edit();
        ib.setField(QString::fromLatin1(field), v);
        ib.post();
        dm->commitRetaining();
    }
    // Turns the upload on and points it at a local server. The folder is relative to the log-in
    // folder, so files land in work/ftp/mentesek. A test that needs another value sets it after
    // this call, or it would be overwritten here.
    void uploadTo(quint16 port) {
        setting("BACKUPFELTOLT", "T");
        setting("BACKUPSERVER", "127.0.0.1");
        setting("BACKUPPORT", port);
        setting("BACKUPUSER", "mentes");
        setting("BACKUPPASSWORD", "ftp-titok-42");
        setting("BACKUPFTPDIR", "mentesek");
    }
    // Lists plain files only, so the subfolder mentesek does not count when work/ftp is listed. A
    // folder that does not exist also gives an empty list.
    QStringList files(const QString& dir) const { return QDir(dir).entryList(QDir::Files); }

    QString work;
    std::unique_ptr<db::DataModule> dm;
    // Null until SetUp has built the backup and again after TearDown has reset it.
    QWidget* mainWindow() const override { return backup.get(); }
    kelvora::Session session;
    std::unique_ptr<TBackup> backup;
};

// Unpacks the one member of a zip archive into `out`.
bool unpackOnly(const QString& archive, const QString& out, QString* name) {
    int err = 0;
    zip_t* z = zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY, &err);
    // Anything but exactly one member is a failure, and `name` is left untouched then. The name
    // read next is copied into a QString, because libzip's own text belongs to the archive and
    // goes with it.
    if (!z || zip_get_num_entries(z, 0) != 1) return false;
    *name = QString::fromUtf8(zip_get_name(z, 0, 0));
    zip_file_t* f = zip_fopen_index(z, 0, 0);
    QFile dst(out);
    if (!f || !dst.open(QIODevice::WriteOnly)) return false;
    char buf[65536];
    zip_int64_t n;
    while ((n = zip_fread(f, buf, sizeof buf)) > 0) dst.write(buf, n);
    zip_fclose(f);
    zip_close(z);
    // zip_fread gives 0 at the end of the member and -1 on an error such as a bad checksum, so the
    // value that ended the loop tells a complete copy from a broken one.
    return n == 0;
}

TEST_F(BackupRunTest, PacksUploadsAndTheBackupRestoresWithTheSameRows) {
    FtpServer ftp;
    ASSERT_TRUE(ftp.start(work + QStringLiteral("/ftp")));
    // The key is kept to find this very row again in the restored copy.
    const int marker = insert(QStringLiteral("ALK"), {{"NEV", "Mentett Kezelő"}, {"AKTIV", "T"}});
    // gbak reads through a connection of its own and sees only committed rows; uncommitted, the
    // marker would be absent from the backup.
    dm->commitRetaining();
    setting("BACKUPDIR", work + QStringLiteral("/local"));
    setting("BACKUPZIP", "T");
    uploadTo(ftp.port);

    ASSERT_TRUE(backup->RunBackup()) << backup->logView()->toPlainText().toStdString();
    const BackupResult& r = backup->lastResult();
    EXPECT_TRUE(r.uploaded);
    EXPECT_FALSE(QFile::exists(r.backupFile)) << "packed backups leave no loose .FBK";
    const QStringList local = files(work + QStringLiteral("/local"));
    // An assertion, not an expectation: first() below may not be called on an empty list.
    ASSERT_EQ(local.size(), 1);
    EXPECT_TRUE(local.first().endsWith(QStringLiteral(".zip")));
    // Comparing the whole lists checks two things at once: the upload has the same name as the
    // local archive, and no .FBK went along with it.
    EXPECT_EQ(files(work + QStringLiteral("/ftp/mentesek")), local) << "only the archive is uploaded";
    // A full copy of the database is the club account's alone.
    const auto owner = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    // Qt reports the current user's rights in the 0x0700 bits beside the owner's. A file only its
    // owner may read and write comes back as 0x6600; masking leaves 0x6000, which equals ReadOwner
    // with WriteOwner. Any right for the group or others would survive the mask and fail the test.
    EXPECT_EQ(QFile::permissions(work + QStringLiteral("/local/") + local.first()) & ~QFileDevice::Permissions(0x0700),
              owner);
    EXPECT_EQ(QFile::permissions(work + QStringLiteral("/local")) & ~QFileDevice::Permissions(0x0700),
              owner | QFileDevice::ExeOwner);

    // What was uploaded restores to a database with the same rows.
    QString member;
    const QString fbk = work + QStringLiteral("/restored.fbk");
    // The copy fetched is the uploaded one, not the local one, so damage done in the transfer
    // would show up here.
    ASSERT_TRUE(unpackOnly(work + QStringLiteral("/ftp/mentesek/") + local.first(), fbk, &member));
    EXPECT_TRUE(member.endsWith(QStringLiteral(".FBK")));
    EXPECT_FALSE(member.contains(QLatin1Char('/')));
    const QString restored = work + QStringLiteral("/restored.fdb");
    // `-c` makes gbak create a new database from the backup; the target name is unused so far in
    // this test's folder.
    const ProcessOutcome gbak = RunHiddenAndWait(QStringLiteral("gbak"), {QStringLiteral("-c"), QStringLiteral("-user"),
                                                                          QStringLiteral("SYSDBA"), fbk, restored});
    ASSERT_TRUE(gbak.ok()) << gbak.exitCode;
    db::Connection copy;
    copy.attach(testsupport::paramsFor(restored));
    db::Query q(copy);
    // One row answers both questions. iif gives NEV for the marker row and null for the others,
    // and max skips nulls, so the second column is the marker's name, or null if the row was lost.
    q.setSql(QStringLiteral("select count(*), max(iif(AZON = :A, NEV, null)) from ALK"));
    q.setParam(QStringLiteral("A"), marker);
    q.open();
    ASSERT_FALSE(q.eof());
    // The expected count comes from the live database, so the test does not depend on how many
    // rows the fixture starts with.
    EXPECT_EQ(q.field(0).toInt(), value(QStringLiteral("select count(*) from ALK")).toInt());
    EXPECT_EQ(q.field(1).toString(), QStringLiteral("Mentett Kezelő"));
}

TEST_F(BackupRunTest, UnpackedBackupGoesToTheLogInFolderWhenNoFolderIsSet) {
    FtpServer ftp;
    ASSERT_TRUE(ftp.start(work + QStringLiteral("/ftp")));
    setting("BACKUPDIR", work + QStringLiteral("/local"));
    uploadTo(ftp.port);
    // Has to follow uploadTo(), which sets mentesek as the folder.
    setting("BACKUPFTPDIR", "");
    ASSERT_TRUE(backup->RunBackup()) << backup->logView()->toPlainText().toStdString();
    const QStringList uploaded = files(work + QStringLiteral("/ftp"));
    ASSERT_EQ(uploaded.size(), 1);
    EXPECT_TRUE(uploaded.first().endsWith(QStringLiteral(".FBK")));
    EXPECT_EQ(files(work + QStringLiteral("/local")), uploaded) << "an unpacked backup stays beside the upload";
    EXPECT_EQ(
        QFile::permissions(work + QStringLiteral("/local/") + uploaded.first()) & ~QFileDevice::Permissions(0x0700),
        QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(BackupRunTest, FailingGbakStopsTheRunAndNothingIsUploaded) {
    FtpServer ftp;
    ASSERT_TRUE(ftp.start(work + QStringLiteral("/ftp")));
    setting("BACKUPDIR", work + QStringLiteral("/local"));
    setting("BACKUPZIP", "T");
    uploadTo(ftp.port);
    struct Case {
        const char* name;
        QString gbak;
    };
    // A program that is not there, and gbak itself failing (it exits non-zero).
    for (const Case& c :
         {Case{"missing", work + QStringLiteral("/nincs/gbak")}, Case{"failing", QStringLiteral("/bin/false")}}) {
        // Both cases must end alike although they fail differently: the first program cannot be
        // started at all, the second starts and exits with 1.
        SCOPED_TRACE(c.name);
        backup->setGbakProgram(c.gbak);
        // Each round expects exactly one message, so the previous round's is dropped.
        ui::Messages::clearShown();
        backup->BackupClick();
        // The failed step tells the kinds of failure apart: "Backup" means there is no usable
        // file, "FTP" that the local backup exists but did not get out.
        EXPECT_EQ(backup->lastResult().failedStep, QStringLiteral("Backup"));
        ASSERT_EQ(ui::Messages::shown().size(), 1);
        EXPECT_EQ(ui::Messages::shown().first().text, QStringLiteral("A biztonsági mentés nem sikerült!"));
        EXPECT_TRUE(ui::Messages::shown().first().details.contains(QStringLiteral("gbak")));
        EXPECT_FALSE(ui::Messages::shownTexts().contains(QStringLiteral("Kész!")));
        EXPECT_TRUE(files(work + QStringLiteral("/local")).isEmpty());
        EXPECT_TRUE(files(work + QStringLiteral("/ftp/mentesek")).isEmpty());
    }
}

// The desktop's SIGTERM while gbak is still writing: the program ends its event loops, and the
// backup must end as a failure, its half-written file neither kept, packed nor uploaded.
TEST_F(BackupRunTest, ProgramEndingMidBackupFailsTheBackupAndKeepsNoHalfFile) {
    FtpServer ftp;
    ASSERT_TRUE(ftp.start(work + QStringLiteral("/ftp")));
    const QString local = work + QStringLiteral("/local");
    setting("BACKUPDIR", local);
    setting("BACKUPZIP", "T");
    uploadTo(ftp.port);
    // A gbak that writes the start of the backup file (its last argument), then takes its time.
    const QString slowGbak = work + QStringLiteral("/lassu-gbak");
    // Kept in the work folder, not in the local one, since files(local) is what shows that the
    // backup file has appeared.
    const QString pidFile = work + QStringLiteral("/gbak.pid");
    {
        // The block closes the script before it is run: the text is flushed, and Linux refuses to
        // execute a file still open for writing.
        QFile script(slowGbak);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // The order matters. The process number is written first, so it is there once the backup
        // file appears. The empty loop leaves the last argument in `last`. exec then turns the
        // shell itself into sleep under the same number, so the check at the end looks at the
        // process that is really running.
        script.write(QStringLiteral("#!/bin/sh\necho $$ > '%1'\nfor last; do :; done\nprintf 'FELKESZ' > \"$last\"\n"
                                    "exec sleep 60\n")
                         .arg(pidFile)
                         .toUtf8());
    }
    QFile::setPermissions(slowGbak, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    backup->setGbakProgram(slowGbak);

    // The program's own handling of SIGTERM, put back as it was afterwards.
    std::array<struct sigaction, 2> saved{};
    ::sigaction(SIGTERM, nullptr, &saved[0]);
    ::sigaction(SIGHUP, nullptr, &saved[1]);
    // Called only after both old handlers are saved; saved later, they would already be the
    // replaced ones and could not be put back.
    ui::HandleTerminationSignals();
    QTimer signalOnceWriting;
    signalOnceWriting.setInterval(20);
    ui::on(&signalOnceWriting, &QTimer::timeout, &signalOnceWriting, [&] {
        // The signal must hit a backup that has begun writing. Until the script has created its
        // file, the timer just looks again 20 ms later.
        if (files(local).isEmpty()) return;
        // Stopped first, so that the signal is sent once.
        signalOnceWriting.stop();
        ::kill(::getpid(), SIGTERM);
    });
    QTimer giveUp;  // a run that never sees the file must not hang the tests
    giveUp.setSingleShot(true);
    ui::on(&giveUp, &QTimer::timeout, &giveUp, [] { QCoreApplication::exit(1); });
    // Half of the script's 60-second sleep, so a stuck run is given up before the sleep could end
    // by itself.
    giveUp.start(30000);
    signalOnceWriting.start();
    // Deferred by a zero timer so that the click happens inside exec(). Ending a loop that is not
    // yet running has no effect, and exec() would then start afterwards and wait for giveUp.
    QTimer::singleShot(0, backup.get(), [&] { backup->BackupClick(); });
    // The program's main loop, which the signal ends like the program's own.
    QCoreApplication::exec();
    ::sigaction(SIGTERM, &saved[0], nullptr);
    ::sigaction(SIGHUP, &saved[1], nullptr);
    // A single-shot timer is inactive once it has fired. Still active means the loop was ended by
    // the signal and not by the 30-second limit.
    ASSERT_TRUE(giveUp.isActive()) << "gbak never began writing";

    EXPECT_FALSE(backup->lastResult().ok);
    EXPECT_EQ(backup->lastResult().failedStep, QStringLiteral("Backup"));
    EXPECT_FALSE(ui::Messages::shownTexts().contains(QStringLiteral("Kész!")));
    ASSERT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(ui::Messages::shown().first().text, QStringLiteral("A biztonsági mentés nem sikerült!"));
    // Tells an interrupted run from a gbak that failed by itself, which ends with the same step
    // and the same message text.
    EXPECT_TRUE(ui::Messages::shown().first().details.contains(QStringLiteral("megszakadt")))
        << ui::Messages::shown().first().details.toStdString();
    EXPECT_TRUE(files(local).isEmpty()) << files(local).join(' ').toStdString();
    EXPECT_TRUE(files(work + QStringLiteral("/ftp/mentesek")).isEmpty());
    // gbak does not outlive the backup.
    QFile pid(pidFile);
    ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
    const pid_t gbakPid = static_cast<pid_t>(pid.readAll().trimmed().toInt());
    // Guards the next check: unreadable text converts to 0, and kill with 0 addresses the test's
    // own process group and succeeds.
    ASSERT_GT(gbakPid, 0);
    // Signal 0 delivers nothing and only asks whether the process exists. An ended child that
    // nobody has waited for still counts as existing, so the backup has to have collected it too.
    EXPECT_NE(::kill(gbakPid, 0), 0);
}

// Drives BackupRunner directly, since the wrong path has to go into the connection parameters. The
// folder exists and only the database file is missing, so gbak does start and the failure is its
// own.
TEST_F(BackupRunTest, WrongDatabasePathFailsWithGbaksExitCode) {
    db::ConnectionParams wrong = db().params();
    wrong.database = work + QStringLiteral("/nincs-ilyen.fdb");
    BackupSettings s;
    s.backupDir = work + QStringLiteral("/local");
    s.internetCheckUrl.clear();
    BackupRunner runner(s, wrong, QStringLiteral("1"));
    QStringList log;
    runner.setLog([&](const QString& line, const QColor&) { log << line; });
    const BackupResult r = runner.run();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failedStep, QStringLiteral("Backup"));
    // The exit code has to be in the last line logged, so nothing may be logged after the failure.
    EXPECT_TRUE(log.last().contains(QStringLiteral("kilépési kód"))) << log.join('\n').toStdString();
    EXPECT_TRUE(files(s.backupDir).isEmpty()) << "no half-written backup is left";
}

TEST_F(BackupRunTest, SilentFtpServerTimesOutInsteadOfHanging) {
    // Accepts connections (the kernel does) but never greets.
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost, 0));
    setting("BACKUPDIR", work + QStringLiteral("/local"));
    uploadTo(silent.serverPort());
    // With no greeting the wait can end only by this limit, so the shortest whole second is used.
    backup->setTimeoutSeconds(1);
    EXPECT_FALSE(backup->RunBackup());
    EXPECT_EQ(backup->lastResult().failedStep, QStringLiteral("FTP"));
    EXPECT_FALSE(backup->lastResult().uploaded);
    EXPECT_EQ(files(work + QStringLiteral("/local")).size(), 1) << "the local backup stays";
}

TEST_F(BackupRunTest, NoInternetKeepsTheLocalBackupAndSaysSo) {
    // Listening and closing again yields a port number that nobody serves, so the check's
    // connection is refused at once instead of running into a timeout.
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const quint16 port = closed.serverPort();
    closed.close();
    setting("BACKUPDIR", work + QStringLiteral("/local"));
    // The number has no part in the outcome: the internet check fails first, as the message's
    // details show, and that already counts as a failure of the FTP step.
    uploadTo(21);
    backup->setInternetCheckUrl(QStringLiteral("http://127.0.0.1:%1/").arg(port));
    backup->BackupClick();
    EXPECT_EQ(backup->lastResult().failedStep, QStringLiteral("FTP"));
    ASSERT_EQ(ui::Messages::shown().size(), 1);
    // Differs from the text shown when gbak fails, because here a usable local backup exists; the
    // file count below confirms it.
    EXPECT_EQ(ui::Messages::shown().first().text, QStringLiteral("A mentés elkészült, de a feltöltése nem sikerült!"));
    EXPECT_TRUE(ui::Messages::shown().first().details.endsWith(QStringLiteral("Internet nem elérhető!")));
    EXPECT_EQ(files(work + QStringLiteral("/local")).size(), 1);
}

TEST_F(BackupRunTest, PasswordsNeverReachTheLog) {
    FtpServer ftp;
    ASSERT_TRUE(ftp.start(work + QStringLiteral("/ftp")));
    setting("BACKUPDIR", work + QStringLiteral("/local"));
    uploadTo(ftp.port);
    QStringList logged;
    db::ConnectionParams params = db().params();
    params.password = QStringLiteral("adatbazis-titok-17");
    // Built directly so that the database password can be a recognisable one, while the window's
    // stored settings still bring the FTP password along.
    BackupRunner runner(backup->settings(), params, QStringLiteral("1"));
    runner.setLog([&](const QString& line, const QColor&) { logged << line; });
    // The run has to succeed, so that the log covers the upload as well; a run stopped early would
    // not show what the later steps write.
    ASSERT_TRUE(runner.run().ok) << logged.join('\n').toStdString();
    const QString all = logged.join('\n');
    // Shows that something was logged at all; an empty log would pass the two checks after it.
    EXPECT_TRUE(all.contains(QStringLiteral("gbak")));
    EXPECT_FALSE(all.contains(QStringLiteral("adatbazis-titok-17")));
    EXPECT_FALSE(all.contains(QStringLiteral("ftp-titok-42")));
    // Both test passwords contain this word, so one search rules out either of them on the command
    // line, which other users of the machine can read.
    EXPECT_FALSE(runner.gbakArguments(QStringLiteral("x.FBK")).join(' ').contains(QStringLiteral("titok")));
}

TEST_F(BackupRunTest, ExitQuestionNoMakesNothingAndYesRunsTheBackup) {
    setting("BACKUPDIR", work + QStringLiteral("/local"));
    TBackupuzenet question(*backup);
    // exec() blocks until the dialog closes, so the click is queued beforehand and runs inside the
    // dialog's own loop.
    QTimer::singleShot(0, &question, [&] { click(kBackupQuestionNo, &question); });
    EXPECT_EQ(question.exec(), QDialog::Rejected);
    EXPECT_TRUE(files(work + QStringLiteral("/local")).isEmpty());

    // The same dialog is run a second time, so a "no" must leave it able to ask again.
    QTimer::singleShot(0, &question, [&] { click(kBackupQuestionYes, &question); });
    EXPECT_EQ(question.exec(), QDialog::Accepted);
    EXPECT_TRUE(question.backupSucceeded()) << backup->logView()->toPlainText().toStdString();
    EXPECT_EQ(files(work + QStringLiteral("/local")).size(), 1);
    // The countdown must not go on once the question has been answered.
    EXPECT_FALSE(widget<QTimer>(kBackupQuestionTimer, &question)->isActive());
}

TEST_F(BackupRunTest, ExitQuestionClosesWithItsButtonsBackWhenTheBackupFails) {
    setting("BACKUPDIR", work + QStringLiteral("/local"));
    backup->setGbakProgram(QStringLiteral("/bin/false"));
    TBackupuzenet question(*backup);
    QTimer::singleShot(0, &question, [&] { click(kBackupQuestionYes, &question); });
    // The dialog's result only says that "yes" was chosen. Whether the backup worked is told by
    // backupSucceeded(), so a caller has to ask for both.
    EXPECT_EQ(question.exec(), QDialog::Accepted);
    EXPECT_FALSE(question.backupSucceeded());
    EXPECT_TRUE(widget<QPushButton>(kBackupQuestionYes, &question)->isEnabled());
    EXPECT_TRUE(ui::Messages::shownTexts().contains(QStringLiteral("A biztonsági mentés nem sikerült!")));
}

TEST_F(BackupRunTest, SettingsTabShownOrHiddenAndFolderChoiceStored) {
    // Of the three values tried, only 1 shows the tab; 2 and an unlisted number such as 7 hide it.
    // The hiding calls come first, so the last one has to bring a hidden tab back.
    backup->SetShowSettings(2);
    EXPECT_FALSE(widget<QTabWidget>(kBackupPages, backup.get())->isTabVisible(1));
    backup->SetShowSettings(7);
    EXPECT_FALSE(widget<QTabWidget>(kBackupPages, backup.get())->isTabVisible(1));
    backup->SetShowSettings(1);
    EXPECT_TRUE(widget<QTabWidget>(kBackupPages, backup.get())->isTabVisible(1));
    // Showing the settings also turns to them: the page with index 1 becomes the current one.
    EXPECT_EQ(widget<QTabWidget>(kBackupPages, backup.get())->currentIndex(), 1);

    // The answer is set before the call because ChooseFolder asks for the folder while it runs.
    ui::FileDialogs::setNextFileName(work + QStringLiteral("/valasztott"));
    backup->ChooseFolder(QStringLiteral("BACKUPDIR"));
    // Read back as committed data from row 5, the one SetUp located. The folder is stored with a
    // closing slash: "valasztott" was chosen and "valasztott/" is expected.
    EXPECT_EQ(committedValue(QStringLiteral("select BACKUPDIR from IBINI where AZON = 5")).toString(),
              work + QStringLiteral("/valasztott/"));
}

}  // namespace
