/*
 * Builds, in a temporary folder, what a launcher needs in order to start, and reads back what it
 * did. A test writes "IB.ini" through Installation and section(), puts the probe into the
 * section's folder with installProbe(), and adds operators, programs and updates; each row helper
 * commits, so that the launcher's own connection sees the rows. Once a program has been started,
 * readProbe() turns the ".args" file beside it into arguments, password and working folder.
 * makeZip() and damageLastMember() make the good and the broken packages that insertUpdate()
 * stores. Nothing here asserts, so callers check the results themselves.
 */
#pragma once
// Helpers of the launcher tests: an installation folder (root with "IB.ini", the
// section folder with the stand-in program), zip packages, and rows of the tables
// the launcher reads.
#include "database/Connection.h"
#include "database/Query.h"
#include "shared/IniFile.h"
#include "shared/Messages.h"
#include "shared/OperatorCode.h"
#include "tests/support/GuiTest.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <zip.h>

namespace launchertest {

// The log-in's controls, by their designer names.
constexpr char kLoginDatabase[] = "ComboBox1";
// "Edit1", "ComboBox1" and "BitBtn3" come back below for other windows, so a look-up by name has
// to start from the right window.
constexpr char kLoginCode[] = "Edit1";
constexpr char kLoginCount[] = "Panel3";
constexpr char kLoginHoldLeft[] = "Label4";
constexpr char kLoginOk[] = "Button1";
constexpr char kLoginCancel[] = "Button2";
constexpr char kLoginChangeCode[] = "BitBtn3";
// The code change's ("M").
constexpr char kChangeOperatorName[] = "DBText1";
constexpr char kChangeCurrent[] = "Edit1";
constexpr char kChangeFirst[] = "Edit2";
constexpr char kChangeSecond[] = "Edit3";
constexpr char kChangeOk[] = "BitBtn1";
constexpr char kChangeCancel[] = "BitBtn2";
// The clock's.
constexpr char kClockDate[] = "DateTimePicker1";
constexpr char kClockTime[] = "DateTimePicker2";
constexpr char kClockServer[] = "ComboBox1";
constexpr char kClockOk[] = "BitBtn1";
constexpr char kClockSync[] = "BitBtn3";

// Messages are recorded, never shown, from its creation on (and stay so: a test
// program must never wait on a box).
class MessageLog {
public:
    // The object holds nothing itself: both getters read the static record of ui::Messages, so two
    // logs alive at once give the same messages.
    MessageLog() { ui::Messages::setTestMode(true); }
    QStringList texts() const { return ui::Messages::shownTexts(); }
    QStringList details() const {
        QStringList out;
        for (const ui::ShownMessage& m : ui::Messages::shown()) out << m.details;
        return out;
    }
};

inline QString probeProgram() { return QStringLiteral(LAUNCHER_PROBE); }

// A file that is missing or cannot be opened gives the same empty result as an empty file.
inline QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the missing parent folders and replaces old content; true only when every byte was taken.
inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

// Call it after the last write, which would set a new time again. ReadWrite keeps the content but
// creates a missing file.
inline void setWriteTime(const QString& path, const QDateTime& when) {
    QFile f(path);
    if (f.open(QIODevice::ReadWrite)) f.setFileTime(when, QFileDevice::FileModificationTime);
}

// Copies the stand-in program to `path` (executable).
inline bool installProbe(const QString& path) {
    QDir().mkpath(QFileInfo(path).absolutePath());
    // QFile::copy does not overwrite, so an earlier copy has to go first; that there may be none
    // is no error.
    QFile::remove(path);
    return QFile::copy(probeProgram(), path) &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                           QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

// What the stand-in program received; `written` is false until it has run.
struct ProbeRecord {
    bool written = false;
    QStringList arguments;
    QString password;
    QString workingFolder;
};

// The file holds "argc=2", then two argument lines, then "password=..." and "cwd=..." lines. Until
// it exists the record comes back with `written` false, so a test can poll this function.
inline ProbeRecord readProbe(const QString& programPath) {
    ProbeRecord r;
    const QString path = programPath + QStringLiteral(".args");
    if (!QFileInfo::exists(path)) return r;
    QStringList lines = QString::fromLocal8Bit(readAll(path)).split(QLatin1Char('\n'));
    if (lines.isEmpty() || !lines.first().startsWith(QLatin1String("argc="))) return r;
    const int argc = lines.takeFirst().mid(5).toInt();
    // The arguments are cut off by their number, not by their content: one that itself begins with
    // "password=" stays an argument.
    r.arguments = lines.mid(0, argc);
    for (const QString& line : lines.mid(argc)) {
        if (line.startsWith(QLatin1String("password="))) r.password = line.mid(9);
        if (line.startsWith(QLatin1String("cwd="))) r.workingFolder = line.mid(4);
    }
    r.written = true;
    return r;
}

struct ZipMember {
    QString name;
    QByteArray data;
    QDateTime time = QDateTime(QDate(2024, 3, 5), QTime(10, 20, 30));
    int unixMode = -1;  // -1: stored without Unix attributes (as a Windows zip)
};

// A zip package as bytes (empty when libzip refuses a member).
inline QByteArray makeZip(const QList<ZipMember>& members) {
    QTemporaryDir dir(testsupport::tempDir() + QStringLiteral("/zip-XXXXXX"));
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("p.zip")));
    int error = 0;
    zip_t* z = zip_open(path.constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!z) return {};
    QList<QByteArray> keep;  // the buffers must live until zip_close
    for (const ZipMember& m : members) {
        keep << m.data;
        // The last 0 leaves the buffer's ownership here. The pointer stays good when `keep` grows,
        // since the list moves its QByteArray objects and not their bytes.
        zip_source_t* s = zip_source_buffer(z, keep.last().constData(), zip_uint64_t(keep.last().size()), 0);
        const zip_int64_t index = zip_file_add(z, m.name.toUtf8().constData(), s, ZIP_FL_ENC_UTF_8);
        // libzip takes over the source only when the member is accepted; a refused one has to be
        // freed here, and the archive is dropped unwritten.
        if (index < 0) {
            zip_source_free(s);
            zip_discard(z);
            return {};
        }
        // Stored, not deflated: a test can find and damage a member's bytes.
        zip_set_file_compression(z, zip_uint64_t(index), ZIP_CM_STORE, 0);
        zip_file_set_mtime(z, zip_uint64_t(index), time_t(m.time.toSecsSinceEpoch()), 0);
        // A Unix mode sits in the upper 16 bits of the attributes: 0755 with the regular file flag
        // is 0x81ED, stored as 0x81ED0000.
        if (m.unixMode >= 0)
            zip_file_set_external_attributes(z, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                             zip_uint32_t(S_IFREG | m.unixMode) << 16);
        else
            zip_file_set_external_attributes(z, zip_uint64_t(index), 0, ZIP_OPSYS_DOS, 0);
    }
    // Only now does libzip read the buffers and write the file, so the bytes can be read back no
    // earlier.
    if (zip_close(z) != 0) return {};
    return readAll(dir.filePath(QStringLiteral("p.zip")));
}

// The same package with the stored data of its last member damaged.
inline QByteArray damageLastMember(QByteArray zip, const QByteArray& lastData) {
    // The search relies on the members being stored uncompressed. `lastData` needs at least five
    // bytes, as the fifth is changed: an 's' (0x73) becomes ')' (0x29). The checksum in the
    // package stays as it was and no longer matches. Data that is not found leaves the package
    // unchanged.
    const int at = zip.lastIndexOf(lastData.left(16));
    if (at >= 0) zip[at + 4] = char(zip[at + 4] ^ 0x5a);
    return zip;
}

inline int insertOperator(db::Connection& c, const QString& name, const QString& code, bool active = true) {
    const int azon = int(c.generatorNext(QStringLiteral("GEN_ALK_AZON")));
    db::Query q(c);
    q.setSql(
        QStringLiteral("insert into ALK (AZON, NEV, JELSZO, AKTIV, BELEPHET, EGYSEGAZON) "
                       "values (:AZON, :NEV, :JELSZO, :AKTIV, 'T', 1)"));
    q.setParam(QStringLiteral("AZON"), azon);
    q.setParam(QStringLiteral("NEV"), name);
    // A null code is stored as NULL, an operator without a code; any other goes in as its hash.
    // BELEPHET is 'T' for everyone, so a test that needs otherwise updates the row.
    q.setParam(QStringLiteral("JELSZO"), code.isNull() ? QVariant() : QVariant(HashOperatorCode(code)));
    q.setParam(QStringLiteral("AKTIV"), active ? QStringLiteral("T") : QStringLiteral("F"));
    q.execSql();
    c.commitRetaining();
    return azon;
}

inline void insertExe(db::Connection& c, const QString& program, bool active = true) {
    db::Query q(c);
    q.setSql(QStringLiteral("insert into EXE (AZON, PROGRAM, AKTIV) values (:AZON, :PROGRAM, :AKTIV)"));
    q.setParam(QStringLiteral("AZON"), c.generatorNext(QStringLiteral("GEN_EXE_AZON")));
    q.setParam(QStringLiteral("PROGRAM"), program);
    q.setParam(QStringLiteral("AKTIV"), active ? QStringLiteral("T") : QStringLiteral("F"));
    q.execSql();
    c.commitRetaining();
}

inline void insertUpdate(db::Connection& c, const QString& megnev, const QDateTime& datum, const QByteArray& fajl) {
    db::Query q(c);
    q.setSql(
        QStringLiteral("insert into FRISSITES (AZON, MEGNEV, FAJL, AKTIV, DATUM) "
                       "values (:AZON, :MEGNEV, :FAJL, 'T', :DATUM)"));
    q.setParam(QStringLiteral("AZON"), c.generatorNext(QStringLiteral("GEN_FRISSITES_AZON")));
    q.setParam(QStringLiteral("MEGNEV"), megnev);
    // An empty package becomes NULL, which is also what a failed makeZip() would store.
    q.setParam(QStringLiteral("FAJL"), fajl.isEmpty() ? QVariant() : QVariant(fajl));
    q.setParam(QStringLiteral("DATUM"), datum);
    q.execSql();
    c.commitRetaining();
}

inline void setRendszer(db::Connection& c, const QString& column, const QString& value) {
    db::Query q(c);
    // A column name cannot be an SQL parameter, so it is put into the text; pass fixed names only.
    // There is no condition: every row of RENDSZER is changed.
    q.setSql(QStringLiteral("update RENDSZER set %1 = :V").arg(column));
    q.setParam(QStringLiteral("V"), value);
    q.execSql();
    c.commitRetaining();
}

// A launcher installation: the root folder with "IB.ini" and one folder per section.
class Installation {
public:
    // The folder is deleted with this object, so it has to outlive the launcher that works in it.
    Installation() : dir_(testsupport::tempDir() + QStringLiteral("/root-XXXXXX")) {}
    QString root() const { return dir_.path(); }
    // ".." is not held back, which lets a test look at what lies outside the root.
    QString path(const QString& relative) const { return QDir(dir_.path()).absoluteFilePath(relative); }
    bool writeIni(const QList<IbIniSection>& sections) const {
        return WriteIbIni(path(QStringLiteral("IB.ini")), sections);
    }

private:
    QTemporaryDir dir_;
};

// A marked section "Teszt" on the database, with the usual keys.
inline IbIniSection section(const QString& name, const QString& database, bool marked = true,
                            const QString& workstation = QStringLiteral("3")) {
    // The keys are complete, so a test for a missing one takes it out of the result.
    IbIniSection s{name, marked, {}};
    s.keys = {{QStringLiteral("USER"), QStringLiteral("SYSDBA")},
              {QStringLiteral("PASSWORD"), QStringLiteral("titok")},
              {QStringLiteral("CHARTYPE"), QStringLiteral("WIN1250")},
              {QStringLiteral("DATABASE"), database},
              {QStringLiteral("GEPSZAM"), workstation}};
    return s;
}

}  // namespace launchertest
