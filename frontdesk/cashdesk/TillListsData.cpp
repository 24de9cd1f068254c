#include "frontdesk/cashdesk/TillListsData.h"

#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "database/SessionTables.h"

namespace kelvora {

namespace {

QVariant currentKeyOf(db::Dataset* list) {
    if (!list || !list->isOpen() || list->currentIndex() < 0) return {};
    return list->field(QStringLiteral("AZON"));
}

}  // namespace

std::unique_ptr<db::Dataset> TillListsData::productSalesList() {
    db::DatasetOptions options;
    options.readOnly = true;
    return std::make_unique<db::Dataset>(
        dm_.connection(), QStringLiteral("Kasszakaja"),
        QStringLiteral("select * from Proc_Kassza_Kaja(:Datumtol,:Datumig,:Raktarazon,:Ibiniazon,:Alkazon)"), options);
}

db::Dataset& TillListsData::workstationRow() { return db::workstationSettingRows(dm_); }
db::Dataset& TillListsData::operators() { return dm_.dataset(QStringLiteral("Alk2")); }
db::Dataset& TillListsData::paymentModes() { return dm_.dataset(QStringLiteral("Fizmod")); }

std::unique_ptr<db::Dataset> TillListsData::closingSummaryList() {
    return std::make_unique<db::Dataset>(
        dm_.connection(), QStringLiteral("KasszarendjegyQuery1"),
        QStringLiteral("select * from Proc_Kassza_Rendjegy(:Melyik,:Datumtol,:Datumig,:Ibiniazon,:Alkazon)"));
}

db::Dataset& TillListsData::openedOperators() {
    db::Dataset& list = operators();
    if (!list.isOpen()) list.open();
    list.fetchAll();
    return list;
}

void TillListsData::openChoices() {
    for (db::Dataset* list : {&operators(), &paymentModes()}) {
        if (!list->isOpen()) list->open();
        list->fetchAll();
    }
}

QVariant TillListsData::currentOperator() { return currentKeyOf(db::findOperatorRows(dm_)); }

QVariant TillListsData::currentWorkstation() { return currentKeyOf(db::findWorkstationSettingRows(dm_)); }

QVariant TillListsData::currentWarehouse() { return CurrentKey(dm_, QStringLiteral("Raktar")); }

QString TillListsData::warehouseName() {
    db::Dataset& warehouse = dm_.dataset(QStringLiteral("Raktar"));
    return warehouse.isOpen() && warehouse.currentIndex() >= 0 ? warehouse.field(QStringLiteral("MEGNEV")).toString()
                                                               : QString();
}

QVariant TillListsData::chosenOperator() { return CurrentKey(dm_, QStringLiteral("Alk2")); }

void TillListsData::storeWorkstationRow() {
    db::Dataset& row = workstationRow();
    if (!row.isOpen() || row.state() != db::Dataset::State::Edit) return;
    row.post();
    dm_.commitRetaining();
}

void TillListsData::putBack(const QVariant& operatorKey, const QVariant& workstation) {
    db::Dataset& operatorsOnDuty = db::operatorRows(dm_);
    if (operatorsOnDuty.isOpen() && !operatorKey.isNull()) operatorsOnDuty.locate(QStringLiteral("AZON"), operatorKey);
    db::Dataset& workstations = workstationRow();
    storeWorkstationRow();
    if (workstations.isOpen() && !workstation.isNull()) workstations.locate(QStringLiteral("AZON"), workstation);
}

}  // namespace kelvora
