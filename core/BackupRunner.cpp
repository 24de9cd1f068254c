/*
 * Makes one backup in up to three stages: gbak writes the file, libzip packs it, and libcurl sends
 * the result by FTP. BackupRunner::run drives the free functions in that order and stops at the
 * first failure, naming the stage in the result, so what an earlier stage finished stays on disk.
 * Progress and log lines go out through optional callbacks on the calling thread. The waits for
 * gbak and the upload keep handling the application's events, so other code of the program can run
 * in the middle of a backup.
 */
#include "core/BackupRunner.h"
#include "shared/Connect.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

#include <curl/curl.h>
#include <zip.h>

#include <sys/stat.h>

#include <cstdio>
#include <memory>

namespace kelvora {

namespace {
// A backup holds every row of the database: 0600 files in a 0700 folder.
constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerFolder = kOwnerFile | QFileDevice::ExeOwner;
}  // namespace

namespace {

const QColor kYellow(Qt::yellow);
const QColor kGray(Qt::gray);
const QColor kLime(0, 255, 0);
const QColor kRed(Qt::red);

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
};
// The function's static makes libcurl's global start-up run once; both makers of handles call this
// before their first libcurl call.
void ensureCurl() { static CurlGlobal once; }

using CurlHandle = std::unique_ptr<CURL, decltype(&curl_easy_cleanup)>;

// "ftp://server:port/dir/sub/" with every path segment escaped; an absolute folder
// starts from the server's root instead of the log-in folder.
QByteArray ftpUrl(const FtpTarget& t, const QString& name) {
    QString path;
    QString dir = t.dir.trimmed();
    dir.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (dir.startsWith(QLatin1Char('/'))) path += QStringLiteral("/%2F");
    for (const QString& segment : dir.split(QLatin1Char('/'), Qt::SkipEmptyParts))
        path += QLatin1Char('/') + QString::fromLatin1(QUrl::toPercentEncoding(segment));
    path += QLatin1Char('/');
    if (!name.isEmpty()) path += QString::fromLatin1(QUrl::toPercentEncoding(name));
    // A colon in the name means an IPv6 address here; the brackets keep its colons apart from the
    // one before the port.
    const QString host = t.server.contains(QLatin1Char(':')) ? QStringLiteral("[%1]").arg(t.server) : t.server;
    // The path goes in last: its escapes, such as %2F, look like place markers, and a later arg()
    // would replace part of them. A folder \backup\club a and no name give /%2F/backup/club%20a/
    // after the port.
    return QStringLiteral("ftp://%1:%2%3").arg(host).arg(t.port > 0 ? t.port : 21).arg(path).toUtf8();
}

CurlHandle ftpHandle(const FtpTarget& t, const QByteArray& url, const QByteArray& user, const QByteArray& password) {
    ensureCurl();
    CurlHandle c(curl_easy_init(), &curl_easy_cleanup);
    if (!c) return c;
    curl_easy_setopt(c.get(), CURLOPT_URL, url.constData());
    curl_easy_setopt(c.get(), CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(c.get(), CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(c.get(), CURLOPT_IPRESOLVE, CURL_IPRESOLVE_V4);
    // Goes to the server directly, even when the environment names a proxy.
    curl_easy_setopt(c.get(), CURLOPT_NOPROXY, "*");
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    const long timeout = t.timeoutSeconds > 0 ? t.timeoutSeconds : 20;
    curl_easy_setopt(c.get(), CURLOPT_CONNECTTIMEOUT, timeout);
    // A server that connects but never answers must not hold the exit question forever.
    curl_easy_setopt(c.get(), CURLOPT_SERVER_RESPONSE_TIMEOUT, timeout);
    // Gives up when less than 1 byte a second moves for the whole time limit. There is no limit on
    // the total time, so a large file may take as long as it keeps moving.
    curl_easy_setopt(c.get(), CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(c.get(), CURLOPT_LOW_SPEED_TIME, timeout);
    return c;
}

QString curlMessage(CURLcode code, const char* buffer) {
    const QString detail = QString::fromLocal8Bit(buffer).trimmed();
    return detail.isEmpty() ? QString::fromLatin1(curl_easy_strerror(code)) : detail;
}

size_t discard(char*, size_t size, size_t n, void*) { return size * n; }
size_t collect(char* data, size_t size, size_t n, void* out) {
    static_cast<QByteArray*>(out)->append(data, static_cast<qsizetype>(size * n));
    return size * n;
}

struct UploadState {
    std::function<void(qint64, qint64)> progress;
    qint64 total = 0;
};

// libcurl calls this during curl_easy_perform, which blocks the thread, so pending events are
// handled here to keep the windows alive. The total comes from the state, not from libcurl, and a
// return value other than 0 would abort the upload.
int uploadProgress(void* p, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent) {
    auto* state = static_cast<UploadState*>(p);
    if (state->progress) state->progress(static_cast<qint64>(sent), state->total);
    QCoreApplication::processEvents();
    return 0;
}

}  // namespace

// srv.lan:club.fdb gives club: it has two dots, so the part up to the colon goes first; otherwise
// the cut at the first dot would leave srv. In C:\data\club.v2.fdb the same rule drops only the
// drive, and the result is club again.
QString BackupBaseName(const QString& databasePath) {
    QString s = databasePath;
    // A server address with dots before the path.
    if (s.count(QLatin1Char('.')) > 1) {
        const int colon = s.indexOf(QLatin1Char(':'));
        if (colon >= 0) s = s.mid(colon + 1);
    }
    s = s.mid(s.lastIndexOf(QLatin1Char('/')) + 1);
    s = s.mid(s.lastIndexOf(QLatin1Char('\\')) + 1);
    const int dot = s.indexOf(QLatin1Char('.'));
    if (dot >= 0) s.truncate(dot);
    return s;
}

// For /data/club.fdb and version 12 the backup is club12_, the day, _, the time and .FBK. Both
// names share one stem and go down to the second, so two runs within a second would get the same
// names.
BackupFileNames MakeBackupFileNames(const QString& databasePath, const QString& dbVersion, const QDateTime& now) {
    const QString stem = BackupBaseName(databasePath) + dbVersion.trimmed() + QLatin1Char('_') +
                         now.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('_') +
                         now.toString(QStringLiteral("HHmmss"));
    return {stem + QStringLiteral(".FBK"), stem + QStringLiteral(".zip")};
}

// An empty folder stays empty; adding a slash would turn it into the root.
QString WithFinalSeparator(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))) return folder;
    return folder + QLatin1Char('/');
}

// Starts the program and waits in a nested event loop, so the windows stay alive but other
// handlers can run before it returns. The result tells apart a failed start, a wait cut short and
// a finished process; the exit code is filled in only for the last.
ProcessOutcome RunHiddenAndWait(const QString& program, const QStringList& arguments,
                                const QProcessEnvironment& environment) {
    ProcessOutcome out;
    QProcess process;
    process.setProgram(program.trimmed());
    process.setArguments(arguments);
    process.setProcessEnvironment(environment);
    process.setStandardInputFile(QProcess::nullDevice());
    // Error output joins standard output and both go to the null device, so of the program's
    // messages the caller gets none, only the exit code.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(QProcess::nullDevice());
    // What the program writes (a backup: a full copy of the database) is its owner's alone.
    process.setChildProcessModifier([] { ::umask(077); });
    QEventLoop loop;
    ui::on(&process, &QProcess::finished, &loop, &QEventLoop::quit);
    ui::on(&process, &QProcess::errorOccurred, &loop, [&](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart) loop.quit();
    });
    process.start();
    if (!process.waitForStarted(10000)) {
        out.error = process.errorString();
        return out;
    }
    out.started = true;
    // A short run may already be over at this point. Its quit() came before exec() and has no
    // effect on it, so entering the loop then would wait forever.
    if (process.state() != QProcess::NotRunning) loop.exec();
    // The wait ended before the process did: the program is ending, and its half-done work
    // must not pass for done.
    if (process.state() != QProcess::NotRunning) {
        out.cutShort = true;
        process.terminate();
        if (!process.waitForFinished(3000)) {
            process.kill();
            process.waitForFinished(3000);
        }
        return out;
    }
    out.crashed = process.exitStatus() == QProcess::CrashExit;
    out.exitCode = process.exitCode();
    return out;
}

bool IsUrlReachable(const QString& address, int timeoutSeconds) {
    QString url = address.trimmed();
    if (!url.toLower().contains(QStringLiteral("http://")) && !url.toLower().contains(QStringLiteral("https://")))
        url.prepend(QStringLiteral("http://"));
    ensureCurl();
    CurlHandle c(curl_easy_init(), &curl_easy_cleanup);
    if (!c) return false;
    const QByteArray u = url.toUtf8();
    curl_easy_setopt(c.get(), CURLOPT_URL, u.constData());
    curl_easy_setopt(c.get(), CURLOPT_USERAGENT, "InetURL:/1.0");
    curl_easy_setopt(c.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c.get(), CURLOPT_TIMEOUT, static_cast<long>(timeoutSeconds));
    // A redirect is not followed, which is why 302 is accepted below: an answer is all that is
    // asked. Other codes, 301 and 404 among them, count as not reachable.
    curl_easy_setopt(c.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &discard);
    // A new connection and the no-cache headers keep an old answer from passing for a present one.
    curl_easy_setopt(c.get(), CURLOPT_FRESH_CONNECT, 1L);
    const char* noCache[] = {"Cache-Control: no-cache", "Pragma: no-cache"};
    curl_slist* headers = nullptr;
    for (const char* h : noCache) headers = curl_slist_append(headers, h);
    curl_easy_setopt(c.get(), CURLOPT_HTTPHEADER, headers);
    const CURLcode rc = curl_easy_perform(c.get());
    long status = 0;
    if (rc == CURLE_OK) curl_easy_getinfo(c.get(), CURLINFO_RESPONSE_CODE, &status);
    // libcurl uses the list without copying it, so it is freed only after the request.
    curl_slist_free_all(headers);
    return rc == CURLE_OK && (status == 200 || status == 302);
}

bool PackFile(const QString& file, const QString& archive, QString* error) {
    int err = 0;
    const QByteArray archivePath = QFile::encodeName(archive);
    zip_t* z = zip_open(archivePath.constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
    if (!z) {
        zip_error_t ze;
        zip_error_init_with_code(&ze, err);
        if (error) *error = QString::fromLocal8Bit(zip_error_strerror(&ze));
        zip_error_fini(&ze);
        return false;
    }
    const QByteArray source = QFile::encodeName(file);
    zip_source_t* src = zip_source_file(z, source.constData(), 0, 0);
    // The name alone, so the archive does not carry the folder of this machine.
    const QByteArray name = QFileInfo(file).fileName().toUtf8();
    if (!src || zip_file_add(z, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
        if (error) *error = QString::fromLocal8Bit(zip_strerror(z));
        // A source belongs to the archive once zip_file_add succeeds, so it is freed here only
        // after a failure. The error text is read before zip_discard frees the archive.
        if (src) zip_source_free(src);
        zip_discard(z);
        QFile::remove(archive);
        return false;
    }
    // libzip reads the source and writes the archive only here, so a read error or a full disk
    // shows up at this point. A failed close leaves the archive open, hence the discard.
    if (zip_close(z) != 0) {
        if (error) *error = QString::fromLocal8Bit(zip_strerror(z));
        zip_discard(z);
        QFile::remove(archive);
        return false;
    }
    return true;
}

bool FtpUpload(const FtpTarget& target, const QString& localFile, const QString& remoteName,
               const std::function<void(qint64, qint64)>& progress, QString* error) {
    std::unique_ptr<FILE, decltype(&std::fclose)> in(std::fopen(QFile::encodeName(localFile).constData(), "rb"),
                                                     &std::fclose);
    if (!in) {
        if (error) *error = QStringLiteral("%1 nem olvasható.").arg(localFile);
        return false;
    }
    const QByteArray url = ftpUrl(target, remoteName), user = target.user.toUtf8(), password = target.password.toUtf8();
    CurlHandle c = ftpHandle(target, url, user, password);
    if (!c) return false;
    UploadState state{progress, QFileInfo(localFile).size()};
    char buffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, buffer);
    curl_easy_setopt(c.get(), CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(c.get(), CURLOPT_READDATA, in.get());
    curl_easy_setopt(c.get(), CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(state.total));
    curl_easy_setopt(c.get(), CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(c.get(), CURLOPT_XFERINFOFUNCTION, &uploadProgress);
    curl_easy_setopt(c.get(), CURLOPT_XFERINFODATA, &state);
    const CURLcode rc = curl_easy_perform(c.get());
    if (rc != CURLE_OK) {
        if (error) *error = curlMessage(rc, buffer);
        return false;
    }
    return true;
}

bool FtpEntryExists(const FtpTarget& target, const QString& entry, QString* error) {
    const QByteArray url = ftpUrl(target, entry), user = target.user.toUtf8(), password = target.password.toUtf8();
    CurlHandle c = ftpHandle(target, url, user, password);
    if (!c) return false;
    QByteArray listing;
    char buffer[CURL_ERROR_SIZE] = {0};
    curl_easy_setopt(c.get(), CURLOPT_ERRORBUFFER, buffer);
    curl_easy_setopt(c.get(), CURLOPT_DIRLISTONLY, 1L);
    curl_easy_setopt(c.get(), CURLOPT_CUSTOMREQUEST, "NLST");
    curl_easy_setopt(c.get(), CURLOPT_WRITEFUNCTION, &collect);
    curl_easy_setopt(c.get(), CURLOPT_WRITEDATA, &listing);
    const CURLcode rc = curl_easy_perform(c.get());
    if (rc != CURLE_OK) {
        // A missing entry answers 550: not found, not a failure.
        if (rc == CURLE_FTP_COULDNT_RETR_FILE || rc == CURLE_REMOTE_FILE_NOT_FOUND) return false;
        if (error) *error = curlMessage(rc, buffer);
        return false;
    }
    // Found means that the listing brought some text; blank lines alone count as not found.
    return !listing.trimmed().isEmpty();
}

BackupRunner::BackupRunner(BackupSettings settings, db::ConnectionParams database, QString dbVersion)
    : settings_(std::move(settings)), database_(std::move(database)), dbVersion_(std::move(dbVersion)) {}

void BackupRunner::log(const QString& text, const QColor& colour) const {
    if (log_) log_(text, colour);
}

QString BackupRunner::gbakProgram() const {
    if (!gbak_.isEmpty()) return gbak_;
    const QString dir = settings_.gbakDir.trimmed();
    return dir.isEmpty() ? QStringLiteral("gbak") : WithFinalSeparator(dir) + QStringLiteral("gbak");
}

QStringList BackupRunner::gbakArguments(const QString& backupFile) const {
    // gbak takes the source database before the target file. The list is also logged, so nothing
    // secret may be added to it.
    return {QStringLiteral("-b"),
            QStringLiteral("-v"),
            QStringLiteral("-t"),
            QStringLiteral("-user"),
            database_.user,
            database_.database,
            backupFile};
}

FtpTarget BackupRunner::ftpTarget() const {
    return {settings_.ftpServer.trimmed(), settings_.ftpPort, settings_.ftpUser,
            settings_.ftpPassword,         settings_.ftpDir,  settings_.timeoutSeconds};
}

BackupResult BackupRunner::run() {
    BackupResult result;
    log(QStringLiteral("Backup START!"), kYellow);
    const QDateTime now = clock_->now();
    const BackupFileNames names = MakeBackupFileNames(database_.database, dbVersion_, now);
    // With no folder set, dir stays empty: no folder is made, and the files land in the working
    // directory.
    const QString dir = WithFinalSeparator(settings_.backupDir.trimmed());
    result.backupFile = dir + names.backup;
    if (!dir.isEmpty() && !QDir().mkpath(dir)) {
        log(QStringLiteral("A mentési könyvtár nem hozható létre: %1").arg(dir), kRed);
        result.failedStep = QStringLiteral("Backup");
        return result;
    }
    // Applies to a folder that was there before too, so a shared one is closed to other users.
    if (!dir.isEmpty()) QFile::setPermissions(dir, kOwnerFolder);

    // The password reaches gbak through its environment, never its command line or the log.
    const QStringList args = gbakArguments(result.backupFile);
    log(gbakProgram() + QLatin1Char(' ') + args.join(QLatin1Char(' ')), kGray);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), database_.user);
    env.insert(QStringLiteral("ISC_PASSWORD"), database_.password);
    const ProcessOutcome gbak = RunHiddenAndWait(gbakProgram(), args, env);
    if (!gbak.ok()) {
        result.failedStep = QStringLiteral("Backup");
        // Asked in this order because the exit code means something only when the process started
        // and the wait was not cut short.
        if (!gbak.started)
            log(QStringLiteral("A gbak nem indítható: %1").arg(gbak.error), kRed);
        else if (gbak.cutShort)
            log(QStringLiteral("A mentés megszakadt: a program kilépett, mielőtt a gbak befejezte volna."), kRed);
        else
            log(QStringLiteral("A mentés sikertelen (gbak kilépési kód: %1).").arg(gbak.exitCode), kRed);
        QFile::remove(result.backupFile);  // a half-written backup must not pass for one
        return result;
    }
    QFile::setPermissions(result.backupFile, kOwnerFile);
    log(QStringLiteral("Backup STOP!"), kLime);

    QString toUpload = result.backupFile, uploadName = names.backup;
    if (settings_.pack) {
        log(QStringLiteral("Tömörítés START!"), kYellow);
        result.archiveFile = dir + names.archive;
        log(QStringLiteral("zip %1 %2").arg(result.archiveFile, result.backupFile), kGray);
        QString error;
        if (!PackFile(result.backupFile, result.archiveFile, &error)) {
            result.failedStep = QStringLiteral("Tömörítés");
            // Cleared because no archive exists; the unpacked backup stays and is still named in
            // the result.
            result.archiveFile.clear();
            log(QStringLiteral("A tömörítés sikertelen: %1").arg(error), kRed);
            return result;
        }
        QFile::setPermissions(result.archiveFile, kOwnerFile);
        // Only after PackFile has returned: libzip reads this file while it closes the archive.
        // The result's backupFile goes on naming the removed file.
        QFile::remove(result.backupFile);
        toUpload = result.archiveFile;
        uploadName = names.archive;
        log(QStringLiteral("Tömörítés STOP!"), kLime);
    }

    if (settings_.upload) {
        if (!settings_.internetCheckUrl.trimmed().isEmpty() &&
            !IsUrlReachable(settings_.internetCheckUrl, settings_.timeoutSeconds)) {
            log(QStringLiteral("Internet nem elérhető!"), kRed);
            // TBackup compares this word to tell a failed upload from a failed backup, so it must
            // match there.
            result.failedStep = QStringLiteral("FTP");
            return result;
        }
        log(QStringLiteral("Internet elérhető!"), kLime);
        log(QStringLiteral("FTP START!"), kYellow);
        QString error;
        if (!FtpUpload(ftpTarget(), toUpload, uploadName, progress_, &error)) {
            result.failedStep = QStringLiteral("FTP");
            log(QStringLiteral("A feltöltés sikertelen: %1").arg(error), kRed);
            if (progress_) progress_(0, 0);
            return result;
        }
        if (progress_) progress_(0, 0);
        result.uploaded = true;
        log(QStringLiteral("FTP STOP!"), kLime);
    }
    // Reached only when each stage asked for has succeeded; a stage switched off counts as done.
    result.ok = true;
    return result;
}

}  // namespace kelvora
