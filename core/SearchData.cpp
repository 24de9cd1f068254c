#include "core/SearchData.h"

#include "database/DataModule.h"
#include "database/SessionTables.h"

namespace kelvora {
namespace {

QVariant currentKey(const db::Dataset* d) {
    return d && d->isOpen() && d->currentIndex() >= 0 ? d->field(QStringLiteral("AZON")) : QVariant();
}

}  // namespace

SearchData::SearchData(db::DataModule& dm) : dm_(dm) {}

QVariant SearchData::unitKey() const { return currentKey(db::findSessionTable(dm_, db::SessionTable::Units)); }

QVariant SearchData::operatorKey() const { return currentKey(db::findSessionTable(dm_, db::SessionTable::Operators)); }

QVariant SearchData::productGroupKey() const { return currentKey(dm_.findDataset(QStringLiteral("Kajacsop"))); }

QVariant SearchData::courseGroupKey() const { return currentKey(dm_.findDataset(QStringLiteral("Tanfolyamcsop"))); }

QVariant SearchData::shopUnitKey(const QVariant& fallback) const {
    const QVariant shop = currentKey(dm_.findDataset(QStringLiteral("Egyseg2")));
    return shop.isNull() ? fallback : shop;
}

db::Dataset& SearchData::productGroups() const {
    db::Dataset& groups = dm_.dataset(QStringLiteral("Kajacsop"));
    if (!groups.isOpen()) groups.open();
    return groups;
}

}  // namespace kelvora
