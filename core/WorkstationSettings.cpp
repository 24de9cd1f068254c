#include "core/WorkstationSettings.h"

#include "core/RowValues.h"
#include "core/Session.h"
#include "core/SessionLists.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "shared/FlagColumn.h"

namespace kelvora {

WorkstationSettings WorkstationSettings::read(db::Connection& connection, int workstation) {
    return WorkstationSettings(ReadRowByKey(connection, QStringLiteral("IBINI"), workstation));
}

WorkstationSettings WorkstationSettings::fromRow(const db::Dataset& row) {
    return WorkstationSettings(CurrentRowValues(row));
}

bool WorkstationSettings::flag(const QString& column) const { return flagOn(value(column)); }

WorkstationSettings WorkstationSettings::with(const QString& column, const QVariant& v) const {
    WorkstationSettings changed = *this;
    changed.columns_.insert(column.toUpper(), v);
    return changed;
}

QVariant WorkstationSetting(db::DataModule& dm, int workstation, const QString& column) {
    db::Query q(dm.connection(), QStringLiteral("WorkstationSetting"));
    q.setSql(QStringLiteral("select %1 from IBINI where AZON = :A").arg(column));
    q.setParam(QStringLiteral("A"), workstation);
    q.open();
    return q.eof() ? QVariant() : q.field(0);
}

QVariant CurrentWorkstationValue(db::DataModule& dm, const QString& column) {
    db::Dataset* ibini = WorkstationRows(dm);
    return ibini && ibini->isOpen() && ibini->currentIndex() >= 0 ? ibini->field(column) : QVariant();
}

namespace {

// One column of a workstation row as its own action; the data module's Ibini list reads it again.
void storeColumn(db::DataModule& dm, int workstation, const QString& column, const QVariant& value) {
    {
        db::ActionGuard guard(dm.connection());
        db::Query q(dm.connection(), QStringLiteral("WorkstationValue"));
        q.setSql(QStringLiteral("update IBINI set %1 = :V where AZON = :A").arg(column));
        q.setParam(QStringLiteral("V"), value);
        q.setParam(QStringLiteral("A"), workstation);
        q.execSql();
        guard.commit();
    }
    if (db::Dataset* ibini = WorkstationRows(dm); ibini && ibini->isOpen()) ibini->reopenKeepPosition();
}

}  // namespace

void StoreWorkstationFlag(db::DataModule& dm, int workstation, const QString& column, bool on) {
    storeColumn(dm, workstation, column, flagText(on));
}

void StoreWorkstationValue(db::DataModule& dm, Session& session, const QString& column, const QVariant& value) {
    storeColumn(dm, session.workstation(), column, value);
    session.setSettings(session.settings().with(column, value));
}

void StoreWorkstationFlag(db::DataModule& dm, Session& session, const QString& column, bool on) {
    StoreWorkstationValue(dm, session, column, flagText(on));
}

}  // namespace kelvora
