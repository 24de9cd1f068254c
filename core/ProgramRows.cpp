/*
 * Reads the running session's keys and settings through the window registry, and finds list rows,
 * units and operators. The key getters share one helper that asks for the session on each call and
 * turns a missing session or a key of 0 or less into a null QVariant, so callers test isNull. The
 * two selects at the end go straight to the database and do not touch the data module's lists.
 */
#include "core/ProgramRows.h"

#include "core/Session.h"
#include "core/SessionLists.h"
#include "database/DataModule.h"
#include "database/Query.h"

namespace kelvora {
namespace {

// A null key leaves the list where it stands; only a key that is not found sends it to the first
// row.
void restore(db::Dataset* ds, const QVariant& key) {
    if (!ds || !ds->isOpen() || key.isNull()) return;
    if (!ds->locate(QStringLiteral("AZON"), key)) ds->first();
}

// A key the session holds; null when no window holds the session or it names none.
QVariant sessionKey(const ui::WindowRegistry& windows, int (Session::*key)() const) {
    const Session* session = FindSession(windows);
    const int value = session ? (session->*key)() : 0;
    return value > 0 ? QVariant(value) : QVariant();
}

}  // namespace

QVariant CurrentKey(const db::Dataset* list) {
    if (!list || !list->isOpen() || list->currentIndex() < 0) return {};
    return list->field(QStringLiteral("AZON"));
}

QVariant CurrentKey(db::DataModule& dm, const QString& list) { return CurrentKey(dm.findDataset(list)); }

QVariant ProgramOperator(const ui::WindowRegistry& windows) { return sessionKey(windows, &Session::operatorKey); }

QVariant ProgramWorkstation(const ui::WindowRegistry& windows) { return sessionKey(windows, &Session::workstation); }

QVariant ProgramUnit(const ui::WindowRegistry& windows) { return sessionKey(windows, &Session::unitKey); }

QVariant ProgramWarehouse(const ui::WindowRegistry& windows) { return sessionKey(windows, &Session::warehouseKey); }

WorkstationSettings ProgramSettings(const ui::WindowRegistry& windows) {
    const Session* session = FindSession(windows);
    return session ? session->settings() : WorkstationSettings();
}

void RestoreWarehouse(db::DataModule& dm, const QVariant& warehouse) { restore(FindWarehouses(dm), warehouse); }

std::optional<ListedUnit> FindListedUnit(db::Connection& connection, const QVariant& key) {
    db::Query q(connection, QStringLiteral("ListedUnit"));
    // The join takes no column from RAKTAR: it drops a unit whose warehouse row does not exist,
    // and such a unit gives nullopt like an inactive one.
    q.setSql(
        QStringLiteral("select E.AZON, E.MEGNEV, E.RAKTARAZON from EGYSEG E, RAKTAR R "
                       "where E.Raktarazon = R.Azon and E.Aktiv = 'T' and E.AZON = :A"));
    q.setParam(QStringLiteral("A"), key);
    q.open();
    if (q.eof()) return std::nullopt;
    return ListedUnit{q.field(0).toInt(), q.field(1).toString(), q.field(2).toInt()};
}

QList<OperatorChoice> LoggableOperators(db::Connection& connection) {
    db::Query q(connection, QStringLiteral("LoggableOperators"));
    // Keys 0 and 1 are left out even when active and allowed to log in.
    q.setSql(QStringLiteral("select AZON, NEV from ALK where Aktiv='T' and Belephet='T' and Azon>1 order by nev"));
    QList<OperatorChoice> out;
    for (q.open(); !q.eof(); q.next()) out.append({q.field(0).toInt(), q.field(1).toString()});
    return out;
}

}  // namespace kelvora
