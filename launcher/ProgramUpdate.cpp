/*
 * Installs zip packages carried by database rows into the root folder or a section's folder below
 * it. run takes the rows in order and weighs each release time against the target file's write
 * time and a text record of earlier installs; a row that is due goes through install and then into
 * the record. install unpacks the whole package first, then swaps the files in by renames it can
 * take back. Errors travel as exceptions raised by fail, and run turns them into an UpdateResult:
 * rows after a failing one are not tried, rows before it stay installed.
 */
#include "launcher/ProgramUpdate.h"

#include "shared/ProcessUtil.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <zip.h>

#include <unistd.h>
#include <QHash>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace verevo {
namespace {

const QString kLauncherRow = QStringLiteral("Verevo.exe");
// What was installed, one line per row: key, release time, target file.
const QString kInstalledRecord = QStringLiteral("Zip/telepitve.txt");

// The launcher's own settings are never a package's to replace.
bool isProtectedName(const QString& name) {
    // Compared without regard to case, so a member called "ib.INI" is refused as well.
    for (const char* own : {"IB.ini", "Zovoza.ini"})
        if (name.compare(QLatin1String(own), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// wasInstalled looks for exactly the text recordInstalled wrote, so a change of format here makes
// every earlier record unrecognised. The time and the target are filled in by one arg call, so a
// "%1" inside a path is not taken for a placeholder.
QString installedLine(const FrissitesRow& row, const QString& target) {
    return QStringLiteral("%1\t%2\t%3").arg(row.azon).arg(row.datum.toString(Qt::ISODateWithMs), target);
}

// The text travels as UTF-8 in the exception and run decodes it the same way, so accented letters
// survive.
[[noreturn]] void fail(const QString& what) { throw std::runtime_error(what.toStdString()); }

// A name as the operator may safely read it in a message (control characters shown as codes).
QString printable(const QString& name) {
    QString out;
    // A line feed becomes \x0a; characters from 0x20 upwards pass unchanged.
    for (QChar c : name)
        out += c.unicode() < 0x20 ? QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0')) : QString(c);
    return out;
}

struct ZipCloser {
    // Discarding closes the archive without writing anything back, and also releases the source
    // the archive took over.
    void operator()(zip_t* z) const { zip_discard(z); }
};
struct ZipFileCloser {
    void operator()(zip_file_t* f) const { zip_fclose(f); }
};

// Maps Unix mode bits to Qt's flags: 0644 gives read and write to the owner and read to group and
// others. Write bits for group and others have no mapping; install masks them off with 0755 before
// calling.
QFileDevice::Permissions toPermissions(unsigned mode) {
    QFileDevice::Permissions p;
    if (mode & 0400) p |= QFileDevice::ReadOwner | QFileDevice::ReadUser;
    if (mode & 0200) p |= QFileDevice::WriteOwner | QFileDevice::WriteUser;
    if (mode & 0100) p |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
    if (mode & 0040) p |= QFileDevice::ReadGroup;
    if (mode & 0010) p |= QFileDevice::ExeGroup;
    if (mode & 0004) p |= QFileDevice::ReadOther;
    if (mode & 0001) p |= QFileDevice::ExeOther;
    return p;
}

// Unix mode stored in the package, 0 when it stores none.
unsigned storedMode(zip_t* z, zip_uint64_t index) {
    zip_uint8_t opsys = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(z, index, 0, &opsys, &attributes) != 0 || opsys != ZIP_OPSYS_UNIX) return 0;
    // The upper 16 bits of the attributes hold the Unix mode, file type included: 0x81ED0000
    // shifts to 0100755, and the mask leaves 0755.
    return (attributes >> 16) & 0777;
}

}  // namespace

QDateTime GetFileWriteTime(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return {};
    const qint64 secs = info.lastModified().toSecsSinceEpoch();
    // Rounds down to an even second: 1001 becomes 1000. The extra "+ 2) % 2" keeps the remainder
    // at 0 or 1 for times before 1970 too, so -3 becomes -4 and not -2.
    return QDateTime::fromSecsSinceEpoch(secs - (secs % 2 + 2) % 2);
}

ProgramUpdate::ProgramUpdate(const QString& root, const QString& section) : root_(root), section_(section) {}

QString ProgramUpdate::installedRecordPath() const { return QDir(root_).absoluteFilePath(kInstalledRecord); }

bool ProgramUpdate::wasInstalled(const FrissitesRow& row) const {
    QFile f(installedRecordPath());
    // With no readable record the row counts as not installed, and the file times alone decide.
    if (!f.open(QIODevice::ReadOnly)) return false;
    const QString line = installedLine(row, targetFile(row.megnev));
    // Whole lines are compared, so a row with the same key but a new release time or another
    // target does not match.
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')).contains(line);
}

void ProgramUpdate::recordInstalled(const FrissitesRow& row) const {
    QFile f(installedRecordPath());
    // Opening for append creates a missing file but not its folder, so the folder is made first.
    QDir().mkpath(QFileInfo(f).absolutePath());
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) ||
        f.write((installedLine(row, targetFile(row.megnev)) + QLatin1Char('\n')).toUtf8()) < 0)
        fail(QStringLiteral("A frissítés nyilvántartása nem írható: %1").arg(installedRecordPath()));
}

QString ProgramUpdate::targetFolder(const QString& megnev) const {
    return megnev == kLauncherRow ? QDir(root_).absolutePath() : QDir(root_).absoluteFilePath(section_);
}

QString ProgramUpdate::targetFile(const QString& megnev) const {
    return QDir(targetFolder(megnev)).absoluteFilePath(LinuxProgramName(megnev));
}

// Stops at the first failure and returns its text; progress is not called for the failing row. The
// updated flag is set before install, so it can be true together with ok = false.
UpdateResult ProgramUpdate::run(const QList<FrissitesRow>& rows) {
    UpdateResult result;
    for (int i = 0; i < rows.size(); ++i) {
        const FrissitesRow& row = rows.at(i);
        try {
            if (!IsPlainFileName(row.megnev))
                fail(QStringLiteral("Hibás fájlnév a frissítésben: %1").arg(printable(row.megnev)));
            const QDateTime local = GetFileWriteTime(targetFile(row.megnev));
            // A package stamps its files with its own times, which may be older than the
            // row: the record of what was installed keeps the row from running again.
            if ((!local.isValid() || local < row.datum) && !(local.isValid() && wasInstalled(row))) {
                // Example: the file is from 10:00 and the row from 12:00, so it is installed, and
                // the package stamps the file 09:00. On the next run 09:00 is still older than
                // 12:00, but the recorded line stops a repeat. A missing file is installed again
                // even when recorded. Recording comes after install, so a failed package is not
                // marked as done.
                result.updated = true;
                install(row);
                recordInstalled(row);
            }
        } catch (const std::exception& e) {
            result.ok = false;
            result.error = QString::fromStdString(e.what());
            return result;
        }
        if (progress) progress(i + 1, int(rows.size()));
    }
    return result;
}

void ProgramUpdate::install(const FrissitesRow& row) {
    const QString folder = targetFolder(row.megnev);
    const QString target = targetFile(row.megnev);
    const QString targetName = QFileInfo(target).fileName();

    // Running copies of a section's program are ended before the file is replaced;
    // the launcher's own row never ends the launcher.
    if (row.megnev != kLauncherRow && QFileInfo::exists(target)) TerminateOwnProcesses(target);

    // An empty package installs nothing and leaves the program in place.
    if (row.fajl.isEmpty()) return;

    if (!QDir().mkpath(folder)) fail(QStringLiteral("A mappa nem hozható létre: %1").arg(folder));

    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to free the buffer: the archive reads straight from row.fajl, which
    // must stay unchanged until the archive is closed.
    zip_source_t* source = zip_source_buffer_create(row.fajl.constData(), zip_uint64_t(row.fajl.size()), 0, &error);
    if (!source) fail(QStringLiteral("%1: %2").arg(row.megnev, QString::fromUtf8(zip_error_strerror(&error))));
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!archive) {
        // A successful open hands the source to the archive; after a failed one it still belongs
        // to this code and has to be freed here.
        zip_source_free(source);
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        fail(QStringLiteral("%1: a csomag nem nyitható meg (%2)").arg(row.megnev, reason));
    }
    zip_error_fini(&error);

    // Made inside the target folder so that the later renames stay on one file system; rename
    // cannot move a file across two. Its destructor removes the folder with whatever is left in
    // it, which after a success is the old files set aside.
    QTemporaryDir staging(QDir(folder).absoluteFilePath(QStringLiteral(".frissites-XXXXXX")));
    if (!staging.isValid()) fail(QStringLiteral("A mappa nem írható: %1").arg(folder));

    QStringList staged;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archive.get(), zip_uint64_t(i), 0, &st) != 0)
            fail(QStringLiteral("%1: %2").arg(row.megnev, QString::fromUtf8(zip_strerror(archive.get()))));
        const QString memberPath = QString::fromUtf8(st.name);
        // Folder entries carry no data and are skipped; folders are not recreated.
        if (memberPath.endsWith(QLatin1Char('/')) || memberPath.endsWith(QLatin1Char('\\'))) continue;
        // The declared size refuses an oversized member before any unpacking. It may be absent or
        // untrue, so the copy loop counts the real bytes against the same limit.
        if ((st.valid & ZIP_STAT_SIZE) && st.size > maxMemberSize)
            fail(QStringLiteral("%1: túl nagy fájl a csomagban: %2").arg(row.megnev, printable(memberPath)));
        // Folder paths inside the package are dropped: every member lands in the target folder.
        const QString member = LinuxProgramName(memberPath.section(QRegularExpression(QStringLiteral("[/\\\\]")), -1));
        // The checks from here on use the final name, after the folders are cut off and the Linux
        // name is formed: "bin\Kelvora.exe" arrives as "Kelvora".
        if (!IsPlainFileName(member))
            fail(QStringLiteral("%1: hibás fájlnév a csomagban: %2").arg(row.megnev, printable(memberPath)));
        if (isProtectedName(member))
            fail(QStringLiteral("%1: a csomag nem írhatja felül: %2").arg(row.megnev, printable(member)));
        // Checked before anything is replaced: a member that could not be placed fails the package.
        const QFileInfo existing(QDir(folder).absoluteFilePath(member));
        if (existing.exists() && !existing.isFile())
            fail(QStringLiteral("%1: %2 nem fájl, nem cserélhető le").arg(row.megnev, printable(member)));

        std::unique_ptr<zip_file_t, ZipFileCloser> in(zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        if (!in) fail(QStringLiteral("%1: %2").arg(row.megnev, QString::fromUtf8(zip_strerror(archive.get()))));
        const QString stagedPath = QDir(staging.path()).absoluteFilePath(member);
        QFile out(stagedPath);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
            fail(QStringLiteral("%1: %2").arg(stagedPath, out.errorString()));
        char buffer[64 * 1024];
        zip_int64_t got = 0;
        zip_uint64_t total = 0;
        // zip_fread gives 0 at the end of the member and a negative value on an error, so the loop
        // ends for both and the check after it tells them apart.
        while ((got = zip_fread(in.get(), buffer, sizeof buffer)) > 0) {
            if (out.write(buffer, got) != got) fail(QStringLiteral("%1: %2").arg(stagedPath, out.errorString()));
            total += zip_uint64_t(got);
            if (total > maxMemberSize)
                fail(QStringLiteral("%1: túl nagy fájl a csomagban: %2").arg(row.megnev, printable(memberPath)));
        }
        if (got < 0)
            fail(QStringLiteral("%1: %2 (%3)")
                     .arg(row.megnev, QString::fromUtf8(zip_file_strerror(in.get())), printable(memberPath)));
        if ((st.valid & ZIP_STAT_SIZE) && total != st.size)
            fail(QStringLiteral("%1: csonka csomag (%2)").arg(row.megnev, printable(memberPath)));
        // Buffered data may reach the disk only here, so a full disk is reported while the old
        // files are still untouched.
        if (!out.flush()) fail(QStringLiteral("%1: %2").arg(stagedPath, out.errorString()));
        out.close();

        const QString destination = QDir(folder).absoluteFilePath(member);
        // A replaced file keeps its permissions (a package must not take the run bit away);
        // a new one takes the package's, the program file always runnable.
        unsigned mode = storedMode(archive.get(), zip_uint64_t(i)) & 0755;
        // A stored mode of 0777 was cut to 0755 above; a package without a mode gives 0644.
        QFileDevice::Permissions permissions = QFileInfo::exists(destination) ? QFile::permissions(destination)
                                               : mode                         ? toPermissions(mode)
                                                                              : toPermissions(0644);
        if (member == targetName) permissions |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
        // Set on the staged copy, so the file already has its permissions when the rename puts it
        // in place.
        QFile::setPermissions(stagedPath, permissions);
        // Stamped after the last write, since writing would renew the time. A member without a
        // stored time keeps the time of unpacking.
        if (st.valid & ZIP_STAT_MTIME) {
            QFile stamp(stagedPath);
            if (stamp.open(QIODevice::ReadWrite))
                stamp.setFileTime(QDateTime::fromSecsSinceEpoch(st.mtime), QFileDevice::FileModificationTime);
        }
        // "a/x.txt" and "b/x.txt" both unpack to x.txt, and the later one overwrites the earlier.
        // The name must be listed once, because a second rename would find no staged file and undo
        // the whole package.
        staged.removeAll(member);
        staged << member;
    }

    // Everything unpacked: each old file moves aside, its new copy takes its place. When
    // one of them fails every file goes back as it was, so the folder is all old or all new.
    const QString aside = QDir(staging.path()).absoluteFilePath(QStringLiteral(".regi"));
    if (!QDir().mkpath(aside)) fail(QStringLiteral("A mappa nem írható: %1").arg(folder));
    struct Placed {
        QByteArray target;
        QByteArray old;  // empty: there was no old file
    };
    QList<Placed> placed;
    // Walks back from the newest placement: a file that had no predecessor is deleted, and
    // otherwise the old copy is renamed over the new one.
    auto undo = [&placed] {
        for (auto it = placed.crbegin(); it != placed.crend(); ++it) {
            if (it->old.isEmpty())
                ::unlink(it->target.constData());
            else
                std::rename(it->old.constData(), it->target.constData());
        }
    };
    for (const QString& member : staged) {
        // rename works on the file system's own bytes, so the names are encoded first.
        const QByteArray from = QFile::encodeName(QDir(staging.path()).absoluteFilePath(member));
        const QByteArray to = QFile::encodeName(QDir(folder).absoluteFilePath(member));
        Placed p{to, {}};
        if (QFileInfo::exists(QFile::decodeName(to))) {
            p.old = QFile::encodeName(QDir(aside).absoluteFilePath(member));
            if (std::rename(to.constData(), p.old.constData()) != 0) {
                // The reason is read before undo runs, because its own calls may change errno.
                const QString reason = QString::fromLocal8Bit(strerror(errno));
                undo();
                fail(QStringLiteral("%1: nem cserélhető le (%2)").arg(QString::fromLocal8Bit(to), reason));
            }
        }
        if (std::rename(from.constData(), to.constData()) != 0) {
            const QString reason = QString::fromLocal8Bit(strerror(errno));
            // This member is not in placed yet, so undo does not know it; its old file is put back
            // here first.
            if (!p.old.isEmpty()) std::rename(p.old.constData(), to.constData());
            undo();
            fail(QStringLiteral("%1: nem cserélhető le (%2)").arg(QString::fromLocal8Bit(to), reason));
        }
        // Added only after both renames succeeded, so undo handles finished replacements only.
        placed << p;
    }
}

}  // namespace verevo
