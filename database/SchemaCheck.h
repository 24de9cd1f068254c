#pragma once
// Which schema scripts a database has run (its record, kept by scripts/upgradedb) against the
// scripts a program was built with, and what the program says of a difference at its start.
// Every program checks this before it lets anything be sold: a program on a database that lacks
// its newest scripts would report a committed sale as a failure.
#include <QString>
#include <QStringList>

namespace db {

class Connection;

// The numbered scripts and the version of the objects set (procedures, triggers, views, grants).
struct SchemaScripts {
    bool recordKept = false;  // false: a database made before the record (no SEMA_SZKRIPT, or empty)
    QStringList scripts;      // file names of the numbered scripts, sorted; without the record, those
                              // whose guard finds their change
    int objectsVersion = 0;   // database/sql/objects.versions: the line of the set's checksum
    QString objectsChecksum;
    QStringList guards;  // built: each script's guard (its first line), returning a row when its change is there
};

// What this program was built with (database/sql of its source tree, taken at build time).
const SchemaScripts& BuiltSchema();

// The database's record, read in the connection's transaction. A database without one is asked
// each of `built`'s guards, as scripts/upgradedb recognises the scripts it ran before the record.
SchemaScripts RecordedSchema(Connection& connection, const SchemaScripts& built = BuiltSchema());

struct SchemaComparison {
    QStringList missing;         // built with, not run on the database
    QStringList newer;           // run on the database, unknown to the program
    bool objectsOlder = false;   // the database's objects set is older (or not this one)
    bool objectsNewer = false;   // the database's objects set is newer than the program's
    bool recordMissing = false;  // made before the record: the scripts whose guard finds nothing are missing

    // The database must be upgraded before the program may run on it.
    bool databaseOlder() const { return recordMissing || !missing.isEmpty() || objectsOlder; }
    // The program is older than the database (and the database lacks nothing of the program's).
    bool programOlder() const { return !databaseOlder() && (!newer.isEmpty() || objectsNewer); }
    bool same() const { return !databaseOlder() && !programOlder(); }
};

SchemaComparison CompareSchema(const SchemaScripts& built, const SchemaScripts& recorded);

// The one Hungarian message for a difference (empty when they agree): the missing scripts and
// the command that applies them to `database` (as the settings name it), or that the programs
// are older than the database.
QString SchemaMessage(const SchemaComparison& comparison, const QString& database);

}  // namespace db
