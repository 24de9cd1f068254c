#pragma once
// The backup itself, apart from its window: gbak makes the backup file, libzip packs
// it, libcurl uploads the result by FTP. Every step's outcome is checked; a failed
// step ends the run and says which step failed and how.
#include "database/Connection.h"
#include "shared/Clock.h"

#include <QColor>
#include <QDateTime>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <functional>

namespace kelvora {

// The workstation's backup settings (its IBINI row).
struct BackupSettings {
    QString backupDir;    // BACKUPDIR
    QString gbakDir;      // BACKUPGBAKDIR; empty: gbak from the PATH
    bool pack = false;    // BACKUPZIP
    bool upload = false;  // BACKUPFELTOLT
    QString ftpServer;    // BACKUPSERVER
    int ftpPort = 21;     // BACKUPPORT
    QString ftpUser;      // BACKUPUSER
    QString ftpPassword;  // BACKUPPASSWORD
    QString ftpDir;       // BACKUPFTPDIR; empty: the log-in folder
    // Address whose answer tells that the internet is reachable; empty: not asked.
    QString internetCheckUrl = QStringLiteral("http://www.google.com");
    // Connecting, and waiting for any answer of the FTP server.
    int timeoutSeconds = 20;
};

// "D:\Database\VIRIDAN.FDB", "10.0.0.5:/data/viridan.fdb" → "VIRIDAN", "viridan".
QString BackupBaseName(const QString& databasePath);

struct BackupFileNames {
    QString backup;   // VIRIDAN12_20261213_174501.FBK
    QString archive;  // the same with ".zip"
};
// Date and time in fixed patterns, whatever the workstation's locale.
BackupFileNames MakeBackupFileNames(const QString& databasePath, const QString& dbVersion, const QDateTime& now);

// A folder setting with its final separator.
QString WithFinalSeparator(const QString& folder);

// Outcome of a started process: it could not start, it was ended before it finished, or it
// ended with an exit code.
struct ProcessOutcome {
    bool started = false;
    bool crashed = false;
    bool cutShort = false;  // the program was ending: the process was stopped unfinished
    int exitCode = -1;
    QString error;  // why it could not start
    bool ok() const { return started && !crashed && !cutShort && exitCode == 0; }
};
// Starts a program (argument vector, no shell, no window) and waits for it while the
// program's events are processed, so windows repaint and timers tick meanwhile. When the
// program is asked to end meanwhile (its event loops quit: the desktop's SIGTERM), the
// process is stopped and the outcome is cut short, never a success.
ProcessOutcome RunHiddenAndWait(const QString& program, const QStringList& arguments,
                                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

// True when an HTTP request for the address answers 200 or 302.
bool IsUrlReachable(const QString& address, int timeoutSeconds = 10);

// Packs one file into a new zip archive under its plain name; false with the reason.
bool PackFile(const QString& file, const QString& archive, QString* error);

struct FtpTarget {
    QString server;
    int port = 21;
    QString user;
    QString password;
    QString dir;
    int timeoutSeconds = 20;
};
// Uploads a local file under `remoteName` as a new file; progress reports bytes sent of total.
bool FtpUpload(const FtpTarget& target, const QString& localFile, const QString& remoteName,
               const std::function<void(qint64 sent, qint64 total)>& progress, QString* error);
// Lists `entry` on the server: true when the listing is not empty.
bool FtpEntryExists(const FtpTarget& target, const QString& entry, QString* error);

struct BackupResult {
    bool ok = false;
    QString failedStep;  // "Backup", "Tömörítés", "FTP"
    QString backupFile;  // full paths of what was made
    QString archiveFile;
    bool uploaded = false;
};

class BackupRunner {
public:
    using LogSink = std::function<void(const QString& text, const QColor& colour)>;
    using ProgressSink = std::function<void(qint64 sent, qint64 total)>;

    BackupRunner(BackupSettings settings, db::ConnectionParams database, QString dbVersion);

    void setLog(LogSink log) { log_ = std::move(log); }
    void setProgress(ProgressSink progress) { progress_ = std::move(progress); }
    void setClock(const Clock& clock) { clock_ = &clock; }
    // The gbak program, by default from the settings' folder or the PATH.
    void setGbakProgram(const QString& program) { gbak_ = program; }

    BackupResult run();

    // The gbak command as logged: no password in it (the password goes by environment).
    QStringList gbakArguments(const QString& backupFile) const;
    QString gbakProgram() const;

private:
    void log(const QString& text, const QColor& colour) const;
    FtpTarget ftpTarget() const;

    BackupSettings settings_;
    db::ConnectionParams database_;
    QString dbVersion_;
    const Clock* clock_ = &Clock::system();
    QString gbak_;
    LogSink log_;
    ProgressSink progress_;
};

}  // namespace kelvora
