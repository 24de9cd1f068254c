/*
 * Holds the front desk's state as plain values, apart from the datasets it was read from. takeFrom
 * copies the data module's current rows into the fields, and positionRows goes the other way,
 * moving the datasets back to the stored keys. In both directions key 0 stands for "no row". The
 * setters store their values first and emit their signal last, so a connected slot reads the new
 * state.
 */
#include "core/Session.h"

#include "core/MemberLists.h"
#include "core/SessionLists.h"
#include "database/DataModule.h"
#include "database/SessionTables.h"
#include "shared/FlagColumn.h"
#include "shared/WindowRegistry.h"

#include <stdexcept>

namespace kelvora {
namespace {

// Gives 0 for a missing or closed dataset or one on no row, the value locateKey later skips.
int currentKey(db::Dataset* ds) {
    if (!ds || !ds->isOpen() || ds->recNo() == 0) return 0;
    return ds->field(QStringLiteral("AZON")).toInt();
}

int currentKey(db::DataModule& dm, const QString& dataset) { return currentKey(dm.findDataset(dataset)); }

RowValues currentRow(db::DataModule& dm, db::SessionTable table) {
    db::Dataset* ds = db::findSessionTable(dm, table);
    return ds ? CurrentRowValues(*ds) : RowValues();
}

// A key of 0 or less leaves the dataset where it is, and a row already current is not searched
// again. The result of locate is dropped, so a key that is not found goes unreported.
void locateKey(db::Dataset* ds, int key) {
    if (!ds || !ds->isOpen() || key <= 0) return;
    if (ds->recNo() > 0 && ds->field(QStringLiteral("AZON")).toInt() == key) return;
    ds->locate(QStringLiteral("AZON"), key);
}

}  // namespace

Session::Session(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("Session")); }

void Session::takeFrom(db::DataModule& dm) {
    operatorRow_ = currentRow(dm, db::SessionTable::Operators);
    // operatorValue reads operatorRow_, so the row has to be stored before the key and name are
    // taken from it.
    operatorKey_ = operatorValue(QStringLiteral("AZON")).toInt();
    operatorName_ = operatorValue(QStringLiteral("NEV")).toString();
    const RowValues unit = currentRow(dm, db::SessionTable::Units);
    unitKey_ = unit.value(QStringLiteral("AZON")).toInt();
    unitName_ = unit.value(QStringLiteral("MEGNEV")).toString();
    // The unit's warehouse, as the start-up made Raktar current.
    warehouseKey_ = currentKey(FindWarehouses(dm));
    // With no current Raktar row the unit's own RAKTARAZON decides: key 0 and RAKTARAZON 4 give
    // warehouse 4.
    if (warehouseKey_ == 0) warehouseKey_ = unit.value(QStringLiteral("RAKTARAZON")).toInt();
    settings_ = WorkstationSettings(currentRow(dm, db::SessionTable::Workstations));
    workstation_ = settings_.key();
    sellerKey_ = currentKey(MemberLists(dm).findSellers());
    currency_ = settings_.currencyKey();
    gateKey_ = currentKey(dm, QStringLiteral("Kapu"));
    tillDay_ = TillDay(currentRow(dm, db::SessionTable::TillDays));
    // The signals wait until every field is filled, so a slot for one change can also read the
    // others.
    emit operatorChanged();
    emit unitChanged();
    emit settingsChanged();
    emit tillDayChanged();
}

bool Session::operatorTillControlled() const { return flagOn(operatorValue(QStringLiteral("KASSZAELLENOR"))); }

bool Session::operatorCapsLockOff() const {
    return operatorValue(QStringLiteral("CAPSLOCK")).toString() == QLatin1String("F");
}

// When called without a row, operatorRow_ becomes empty and operatorValue finds no columns until
// setOperatorRow delivers the row.
void Session::setOperator(int key, const QString& name, const QDateTime& start, const RowValues& row) {
    operatorKey_ = key;
    operatorName_ = name;
    start_ = start;
    operatorRow_ = row;
    emit operatorChanged();
}

void Session::setSettings(const WorkstationSettings& settings) {
    // The key from takeFrom comes first, then that of the settings held. With 3 as own key, a row
    // with key 5 is dropped without a signal; while both are 0, any row is accepted.
    const int own = workstation_ > 0 ? workstation_ : settings_.key();
    if (own > 0 && settings.key() != own) return;
    settings_ = settings;
    emit settingsChanged();
}

void Session::setOperatorRow(const RowValues& row) {
    if (operatorKey_ <= 0 || row.value(QStringLiteral("AZON")).toInt() != operatorKey_) return;
    operatorRow_ = row;
    operatorName_ = row.value(QStringLiteral("NEV")).toString();
    emit operatorChanged();
}

void Session::readTillDay(db::Connection& connection, int shiftRow) {
    tillDay_ = TillDay::read(connection, shiftRow);
    emit tillDayChanged();
}

// Takes the shift row from the till day held, so takeFrom or readTillDay must have set it before.
void Session::rereadTillDay(db::Connection& connection) { readTillDay(connection, tillDay_.key()); }

void Session::setUnit(int key, const QString& name, int warehouseKey) {
    unitKey_ = key;
    unitName_ = name;
    warehouseKey_ = warehouseKey;
    emit unitChanged();
}

void Session::positionRows(db::DataModule& dm) const {
    locateKey(db::findSessionTable(dm, db::SessionTable::Operators), operatorKey_);
    locateKey(db::findSessionTable(dm, db::SessionTable::Units), unitKey_);
    locateKey(FindWarehouses(dm), warehouseKey_);
    locateKey(db::findSessionTable(dm, db::SessionTable::Workstations), workstation_);
    locateKey(MemberLists(dm).findSellers(), sellerKey_);
    locateKey(dm.findDataset(QStringLiteral("Kapu")), gateKey_);
}

Session* FindSession(const ui::WindowRegistry& windows) {
    auto* owner = windows.role<SessionOwner>();
    return owner ? &owner->session() : nullptr;
}

Session& DeskSession(const ui::WindowRegistry& windows) {
    Session* session = FindSession(windows);
    if (!session) throw std::logic_error("no window holds the front desk's session");
    return *session;
}

}  // namespace kelvora
