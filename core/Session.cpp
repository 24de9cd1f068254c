#include "core/Session.h"

#include "database/DataModule.h"
#include "shared/WindowRegistry.h"

namespace kelvora {
namespace {

int currentKey(db::DataModule& dm, const QString& dataset) {
    db::Dataset* ds = dm.findDataset(dataset);
    if (!ds || !ds->isOpen() || ds->recNo() == 0) return 0;
    return ds->field(QStringLiteral("AZON")).toInt();
}

QVariant currentField(db::DataModule& dm, const QString& dataset, const QString& field) {
    db::Dataset* ds = dm.findDataset(dataset);
    if (!ds || !ds->isOpen() || ds->recNo() == 0 || !ds->hasField(field)) return {};
    return ds->field(field);
}

void locateKey(db::DataModule& dm, const QString& dataset, int key) {
    db::Dataset* ds = dm.findDataset(dataset);
    if (!ds || !ds->isOpen() || key <= 0) return;
    if (ds->recNo() > 0 && ds->field(QStringLiteral("AZON")).toInt() == key) return;
    ds->locate(QStringLiteral("AZON"), key);
}

}  // namespace

Session::Session(QObject* parent) : QObject(parent) { setObjectName(QStringLiteral("Session")); }

void Session::takeFrom(db::DataModule& dm) {
    operatorKey_ = currentKey(dm, QStringLiteral("Alk"));
    operatorName_ = currentField(dm, QStringLiteral("Alk"), QStringLiteral("NEV")).toString();
    unitKey_ = currentKey(dm, QStringLiteral("Egyseg"));
    unitName_ = currentField(dm, QStringLiteral("Egyseg"), QStringLiteral("MEGNEV")).toString();
    // The unit's warehouse, as the start-up made Raktar current.
    warehouseKey_ = currentKey(dm, QStringLiteral("Raktar"));
    if (warehouseKey_ == 0)
        warehouseKey_ = currentField(dm, QStringLiteral("Egyseg"), QStringLiteral("RAKTARAZON")).toInt();
    workstation_ = currentKey(dm, QStringLiteral("Ibini"));
    sellerKey_ = currentKey(dm, QStringLiteral("Elado"));
    currency_ = currentField(dm, QStringLiteral("Ibini"), QStringLiteral("VALUTAAZON"));
    gateKey_ = currentKey(dm, QStringLiteral("Kapu"));
    emit operatorChanged();
    emit unitChanged();
}

void Session::setOperator(int key, const QString& name, const QDateTime& start) {
    operatorKey_ = key;
    operatorName_ = name;
    start_ = start;
    emit operatorChanged();
}

void Session::setUnit(int key, const QString& name, int warehouseKey) {
    unitKey_ = key;
    unitName_ = name;
    warehouseKey_ = warehouseKey;
    emit unitChanged();
}

void Session::positionRows(db::DataModule& dm) const {
    locateKey(dm, QStringLiteral("Alk"), operatorKey_);
    locateKey(dm, QStringLiteral("Egyseg"), unitKey_);
    locateKey(dm, QStringLiteral("Raktar"), warehouseKey_);
    locateKey(dm, QStringLiteral("Ibini"), workstation_);
    locateKey(dm, QStringLiteral("Elado"), sellerKey_);
    locateKey(dm, QStringLiteral("Kapu"), gateKey_);
}

Session* FindSession(const ui::WindowRegistry& windows) {
    auto* owner = windows.role<SessionOwner>();
    return owner ? &owner->session() : nullptr;
}

int SessionOperatorKey(const ui::WindowRegistry& windows) {
    const Session* session = FindSession(windows);
    return session ? session->operatorKey() : 0;
}

int SessionUnitKey(const ui::WindowRegistry& windows) {
    const Session* session = FindSession(windows);
    return session ? session->unitKey() : 0;
}

}  // namespace kelvora
