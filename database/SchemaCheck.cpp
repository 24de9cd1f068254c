/*
 * Reads which schema scripts a database has run, compares them with the program's own and words
 * the difference for the operator. RecordedSchema takes the names from the database's record or,
 * without one, works them out by running the guards. CompareSchema turns the two sides into lists
 * and flags without touching the database, and SchemaMessage picks one text from those.
 */
#include "database/SchemaCheck.h"

#include "database/DbError.h"
#include "database/Query.h"

#include <QRegularExpression>
#include <QSet>

namespace db {

namespace {

// Runs `sql` and returns its first column for every row. Trimming drops the blanks that pad
// fixed-length text, which would spoil the comparison of names.
QStringList column(Connection& connection, const QString& sql) {
    Query q(connection);
    q.setSql(sql);
    QStringList out;
    for (q.open(); !q.eof(); q.next()) out << q.field(0).toString().trimmed();
    return out;
}

QStringList without(const QStringList& from, const QStringList& these) {
    // The result keeps the order of `from`; the set only serves the lookup.
    const QSet<QString> drop(these.begin(), these.end());
    QStringList out;
    for (const QString& s : from)
        if (!drop.contains(s)) out << s;
    return out;
}

// The names, at most ten of them, and how many more there are.
QString listed(const QStringList& names) {
    // Twelve names give the first ten, then " és még 2".
    constexpr int kShown = 10;
    QString out = names.mid(0, kShown).join(QStringLiteral(", "));
    if (names.size() > kShown) out += QStringLiteral(" és még %1").arg(names.size() - kShown);
    return out;
}

// The database as a shell word: quoted when it holds anything but plain path characters.
QString shellWord(const QString& text) {
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_./:@%+=,-]+$"));
    if (plain.match(text).hasMatch()) return text;
    QString quoted = text;
    // A single quote cannot stand inside a single-quoted shell word, so the word is closed, an
    // escaped quote added and the word opened again: it's becomes 'it'\''s'. An empty text fails
    // the pattern above and comes out as ''.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

}  // namespace

SchemaScripts RecordedSchema(Connection& connection, const SchemaScripts& built) {
    SchemaScripts recorded;
    // The system table is asked first, because a select from a table the database does not have
    // fails when it is prepared.
    const bool tables = !column(connection, QStringLiteral("select 1 from RDB$RELATIONS where RDB$RELATION_NAME "
                                                           "in ('SEMA_SZKRIPT', 'SEMA_OBJEKTUMOK')"))
                             .isEmpty();
    if (tables) recorded.scripts = column(connection, QStringLiteral("select NEV from SEMA_SZKRIPT order by NEV"));
    // An empty record was made by an upgrade stopped before it wrote a line: as none.
    recorded.recordKept = !recorded.scripts.isEmpty();
    if (!recorded.recordKept) {
        // Script and guard belong together by index, so `scripts` and `guards` must be in the same
        // order; a script beyond the end of the shorter list is not recognised.
        for (qsizetype i = 0; i < built.scripts.size() && i < built.guards.size(); ++i) {
            try {
                if (!column(connection, built.guards.at(i)).isEmpty()) recorded.scripts << built.scripts.at(i);
            } catch (const DbError&) {
                // A guard naming what the database lacks yet: that script has not run.
            }
        }
        // The objects' version stays 0 and the checksum empty here; CompareSchema does not look at
        // them when no record is kept.
        return recorded;
    }
    Query q(connection);
    q.setSql(QStringLiteral("select VERZIO, ELLENORZO from SEMA_OBJEKTUMOK where AZON = 1"));
    q.open();
    // Without the row the version stays 0, so CompareSchema reports older objects to any program
    // whose version is above 0.
    if (!q.eof()) {
        recorded.objectsVersion = q.field(0).toInt();
        recorded.objectsChecksum = q.field(1).toString().trimmed();
    }
    return recorded;
}

SchemaComparison CompareSchema(const SchemaScripts& built, const SchemaScripts& recorded) {
    SchemaComparison c;
    if (!recorded.recordKept) {
        // The scripts recognised by their guards are there; the objects set is applied whole anyway.
        c.recordMissing = true;
        c.missing = without(built.scripts, recorded.scripts);
        return c;
    }
    c.missing = without(built.scripts, recorded.scripts);
    c.newer = without(recorded.scripts, built.scripts);
    // The version decides first, the checksum only between equal versions: 7 against the program's
    // 6 is newer whatever the checksums say, while 6 against 6 with another checksum counts as
    // older, so that the program's set is applied.
    if (recorded.objectsVersion > built.objectsVersion)
        c.objectsNewer = true;
    else if (recorded.objectsVersion < built.objectsVersion || recorded.objectsChecksum != built.objectsChecksum)
        c.objectsOlder = true;
    return c;
}

// The order of the tests is the rule: whatever the database lacks is told before anything the
// program lacks. With scripts both missing and newer, the operator is asked to upgrade the
// database first, in line with databaseOlder() and programOlder().
QString SchemaMessage(const SchemaComparison& c, const QString& database) {
    const QString command = QStringLiteral(
                                "\nFrissítse az adatbázist ezzel a paranccsal (előtte mentést készít):\n"
                                "scripts/upgradedb ") +
                            shellWord(database);
    // No record, yet every guard found its change: there is no script to list, only the missing
    // record to report.
    if (c.recordMissing && c.missing.isEmpty())
        return QStringLiteral(
                   "Az adatbázis régebbi, mint a program: nem tartja nyilván, mely séma szkriptek futottak "
                   "le rajta.") +
               command;
    if (!c.missing.isEmpty())
        return QStringLiteral("Az adatbázis régebbi, mint a program: hiányoznak belőle ezek a séma szkriptek: ") +
               listed(c.missing) + QLatin1Char('.') + command;
    if (c.objectsOlder) return QStringLiteral("Az adatbázis eljárásai régebbiek, mint a programé.") + command;
    if (!c.newer.isEmpty())
        return QStringLiteral(
                   "A programok régebbiek, mint az adatbázis: az adatbázison már ezek a séma szkriptek is "
                   "lefutottak: ") +
               listed(c.newer) + QStringLiteral(".\nFrissítse a programokat az indítóprogrammal (Verevo).");
    if (c.objectsNewer)
        return QStringLiteral(
            "A programok régebbiek, mint az adatbázis: az adatbázis eljárásai újabbak.\n"
            "Frissítse a programokat az indítóprogrammal (Verevo).");
    return {};
}

}  // namespace db
