/*
 * Keeps three holders of a workstation's settings in step: the IBINI row in the database, the data
 * module's open list and the session's value. The storing functions write first, then reopen the
 * list, and replace the session's value last, so a write that throws leaves the other two as they
 * were. Column names become part of the update text and are checked before that; the values travel
 * as parameters.
 */
#include "core/WorkstationSettings.h"

#include "core/RowValues.h"
#include "core/Session.h"
#include "core/SessionLists.h"
#include "core/WorkstationSwitches.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "shared/FlagColumn.h"

#include <QRegularExpression>
#include <QStringList>

#include <stdexcept>

namespace kelvora {

WorkstationSettings WorkstationSettings::read(db::Connection& connection, int workstation) {
    return WorkstationSettings(ReadRowByKey(connection, QStringLiteral("IBINI"), workstation));
}

WorkstationSettings WorkstationSettings::fromRow(const db::Dataset& row) {
    return WorkstationSettings(CurrentRowValues(row));
}

bool WorkstationSettings::flag(const QString& column) const { return flagOn(value(column)); }

// Works on a copy, so the settings it is called on stay unchanged. The name is stored in upper
// case because value() looks it up that way.
WorkstationSettings WorkstationSettings::with(const QString& column, const QVariant& v) const {
    WorkstationSettings changed = *this;
    changed.columns_.insert(column.toUpper(), v);
    return changed;
}

// Asks the database directly, past both the session and the Ibini list; the result is an invalid
// QVariant when no row has that key.
QVariant WorkstationSetting(db::DataModule& dm, int workstation, const QString& column) {
    db::Query q(dm.connection(), QStringLiteral("WorkstationSetting"));
    q.setSql(QStringLiteral("select %1 from IBINI where AZON = :A").arg(column));
    q.setParam(QStringLiteral("A"), workstation);
    q.open();
    return q.eof() ? QVariant() : q.field(0);
}

QVariant CurrentWorkstationValue(db::DataModule& dm, const QString& column) {
    db::Dataset* ibini = WorkstationRows(dm);
    // Each test protects the next: the list must exist, be open and stand on a row before a field
    // is read.
    return ibini && ibini->isOpen() && ibini->currentIndex() >= 0 ? ibini->field(column) : QVariant();
}

namespace {

// Column names come from the code, never from outside; anything else is a programming error.
void requireColumnName(const QString& column) {
    // FULL1 passes; full1 and 1FULL throw, as lower case and a leading digit are refused.
    static const QRegularExpression name(QStringLiteral("^[A-Z][A-Z0-9_]*$"));
    if (!name.match(column).hasMatch()) throw std::logic_error("not a workstation column name");
}

void reopenWorkstationRows(db::DataModule& dm) {
    // A closed list is not opened just for this.
    if (db::Dataset* ibini = WorkstationRows(dm); ibini && ibini->isOpen()) ibini->reopenKeepPosition();
}

}  // namespace

// Placeholders are numbered by position: PRINTERA4 and BACKUP give "set PRINTERA4 = :V0, BACKUP =
// :V1 where AZON = :A". An empty list counts as success without touching the database, since "set"
// with nothing after it is no valid statement.
bool WriteWorkstationRow(db::Connection& connection, int workstation, const WorkstationColumns& columns) {
    if (columns.isEmpty()) return true;
    QStringList sets;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        requireColumnName(columns.at(i).first);
        sets << QStringLiteral("%1 = :V%2").arg(columns.at(i).first).arg(i);
    }
    db::Query q(connection, QStringLiteral("WorkstationValue"));
    q.setSql(QStringLiteral("update IBINI set %1 where AZON = :A").arg(sets.join(QStringLiteral(", "))));
    for (qsizetype i = 0; i < columns.size(); ++i) q.setParam(QStringLiteral("V%1").arg(i), columns.at(i).second);
    q.setParam(QStringLiteral("A"), workstation);
    db::runAgainWhenADeskCommitted(connection, [&q] { q.execSql(); });
    return q.rowsAffected() == 1;
}

void StoreWorkstationValues(db::DataModule& dm, Session& session, const WorkstationColumns& columns) {
    // Without a settings row there is nothing to store the values in.
    if (session.workstation() <= 0) return;
    {
        // If the write throws, commit() is not reached and the guard's destructor rolls back to
        // its savepoint. Inside an enclosing guard, commit() only releases the savepoint, and the
        // row is committed with the outer action.
        db::ActionGuard guard(dm.connection());
        WriteWorkstationRow(dm.connection(), session.workstation(), columns);
        guard.commit();
    }
    reopenWorkstationRows(dm);
    WorkstationSettings settings = session.settings();
    // The changes are gathered in a local value, so the session is given one new value however
    // many columns were written.
    for (const auto& [column, value] : columns) settings = settings.with(column, value);
    session.setSettings(settings);
}

void StoreWorkstationValue(db::DataModule& dm, Session& session, const QString& column, const QVariant& value) {
    StoreWorkstationValues(dm, session, {{column, value}});
}

void StoreWorkstationFlag(db::DataModule& dm, Session& session, const QString& column, bool on) {
    StoreWorkstationValue(dm, session, column, flagText(on));
}

void WorkstationRowStored(db::DataModule& dm, Session& session, const WorkstationSettings& stored) {
    reopenWorkstationRows(dm);
    session.setSettings(stored);
}

WorkstationWriter SessionWorkstationWriter(db::DataModule& dm, Session& session) {
    // Both references are captured, not copied: the data module and the session must outlive the
    // writer.
    return [&dm, &session](const QString& column, const QVariant& value) {
        StoreWorkstationValue(dm, session, column, value);
    };
}

// The database does the adding, so the raise builds on the stored number and not on the session's
// copy, which another writer may have overtaken. An empty column counts as 0 and gives 1; 41 gives
// 42.
int RaiseWorkstationCounter(db::DataModule& dm, Session& session, const QString& column) {
    requireColumnName(column);
    int count = 0;
    {
        db::ActionGuard guard(dm.connection());
        db::Query q(dm.connection(), QStringLiteral("WorkstationCounter"));
        q.setSql(QStringLiteral("update IBINI set %1 = coalesce(%1, 0) + 1 where AZON = :A").arg(column));
        q.setParam(QStringLiteral("A"), session.workstation());
        db::runAgainWhenADeskCommitted(dm.connection(), [&q] { q.execSql(); });
        if (q.rowsAffected() != 1)
            throw db::DbError(
                QStringLiteral("A munkaállomás beállításai nem találhatók (%1).").arg(session.workstation()));
        // Read back in the same transaction: the updated row stays locked until that ends, so no
        // other desk can raise the counter between the update and this select.
        q.setSql(QStringLiteral("select %1 from IBINI where AZON = :A").arg(column));
        q.setParam(QStringLiteral("A"), session.workstation());
        q.open();
        count = q.field(0).toInt();
        q.close();
        guard.commit();
    }
    reopenWorkstationRows(dm);
    session.setSettings(session.settings().with(column, count));
    return count;
}

}  // namespace kelvora
