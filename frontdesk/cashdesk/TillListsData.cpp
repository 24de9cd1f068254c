/*
 * Supplies the till's list windows with datasets and session keys. The two report lists are built
 * new on each call and belong to the caller, while operators and payment modes are shared datasets
 * owned by the data module. The report lists are returned with their parameters unset, so the
 * caller fills those in before opening.
 */
#include "frontdesk/cashdesk/TillListsData.h"

#include "core/ProgramRows.h"
#include "core/ReportRows.h"
#include "core/Session.h"
#include "database/DataModule.h"

namespace kelvora {

namespace {

// Session keys of 0 or below mean nothing is selected and become null, so no such number is passed
// on as a real key.
QVariant keyOrNull(int key) { return key > 0 ? QVariant(key) : QVariant(); }

}  // namespace

std::unique_ptr<db::Dataset> TillListsData::productSalesList() {
    db::DatasetOptions options;
    options.readOnly = true;
    return std::make_unique<db::Dataset>(
        dm_.connection(), QStringLiteral("Kasszakaja"),
        QStringLiteral("select * from Proc_Kassza_Kaja(:Datumtol,:Datumig,:Raktarazon,:Ibiniazon,:Alkazon)"), options);
}

db::Dataset& TillListsData::operators() { return dm_.dataset(QStringLiteral("Alk2")); }
db::Dataset& TillListsData::paymentModes() { return dm_.dataset(QStringLiteral("Fizmod")); }

std::unique_ptr<db::Dataset> TillListsData::closingSummaryList() {
    return std::make_unique<db::Dataset>(
        dm_.connection(), QStringLiteral("KasszarendjegyQuery1"),
        QStringLiteral("select * from Proc_Kassza_Rendjegy(:Melyik,:Datumtol,:Datumig,:Ibiniazon,:Alkazon)"));
}

db::Dataset& TillListsData::openedOperators() {
    db::Dataset& list = operators();
    // An already open list is not reopened; only its remaining rows are fetched.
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

QVariant TillListsData::currentOperator() { return keyOrNull(session_.operatorKey()); }

QVariant TillListsData::currentWorkstation() { return keyOrNull(session_.workstation()); }

QVariant TillListsData::currentWarehouse() { return keyOrNull(session_.warehouseKey()); }

QString TillListsData::warehouseName() {
    if (session_.warehouseKey() <= 0) return {};
    // Read from the table on each call, so a renamed warehouse shows its new name.
    return FirstRow(dm_.connection(), QStringLiteral("select MEGNEV from RAKTAR where AZON = :A"),
                    session_.warehouseKey())
        .value(QStringLiteral("MEGNEV"))
        .toString();
}

// Follows the current row of Alk2, which may differ from the session's operator given by
// currentOperator.
QVariant TillListsData::chosenOperator() { return CurrentKey(dm_, QStringLiteral("Alk2")); }

void TillListsData::putBack() { session_.positionRows(dm_); }

}  // namespace kelvora
