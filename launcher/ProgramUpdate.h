#pragma once
// Program updates from the database: each active FRISSITES row names a file and
// carries a zip package; a row newer than the local file replaces the file by the
// package's contents. The launcher's own row ("Verevo.exe") goes to the root folder,
// every other file to the section's folder.
//
// A workstation is never left without its program: the members are unpacked into a
// staging folder beside the target and renamed over the old files only when all of
// them unpacked; on a failure the old files stay (or are put back) and the run stops
// with the error. A row once installed is recorded and not installed again.
#include "launcher/DM.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace verevo {

// Last-write time of a file in local time at the two-second resolution of a file
// date; invalid when there is no such file.
QDateTime GetFileWriteTime(const QString& path);

struct UpdateResult {
    bool ok = true;        // false: the run stopped at a failure
    bool updated = false;  // some row was newer than its file
    QString error;         // what failed, for the operator's message
};

class ProgramUpdate {
public:
    ProgramUpdate(const QString& root, const QString& section);

    // Called after each row with (rows done, rows in all).
    std::function<void(int, int)> progress;
    // A member unpacking to more than this is refused (a small blob can unpack to a huge file).
    quint64 maxMemberSize = 512ull * 1024 * 1024;

    UpdateResult run(const QList<FrissitesRow>& rows);

    // Where a row's file goes: the root for the launcher, else the section's folder.
    QString targetFolder(const QString& megnev) const;
    // The target folder and the Linux name of the file ("Kelvora.exe" is "Kelvora").
    QString targetFile(const QString& megnev) const;

    // The record of installed rows (root + "Zip/telepitve.txt").
    QString installedRecordPath() const;

private:
    // Unpacks and installs one package; throws std::runtime_error with the reason.
    void install(const FrissitesRow& row);
    bool wasInstalled(const FrissitesRow& row) const;
    void recordInstalled(const FrissitesRow& row) const;
    QString root_;
    QString section_;
};

}  // namespace verevo
