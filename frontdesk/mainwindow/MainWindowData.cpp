/*
 * Reads what the main window needs through datasets and a stored procedure of the data module, and
 * keeps no rows of its own. A dataset's current row is therefore shared with whatever else uses
 * that dataset.
 */
#include "frontdesk/mainwindow/MainWindowData.h"

#include "core/FrontDeskTabs.h"
#include "core/SessionLists.h"
#include "database/DataModule.h"
#include "database/StoredProc.h"
#include "shared/FlagColumn.h"

namespace kelvora {

void MainWindowData::openSystemRow() {
    db::Dataset& system = SystemRows(dm_);
    if (!system.isOpen()) system.open();
}

bool MainWindowData::exitRequested() {
    db::Dataset& system = SystemRows(dm_);
    // An open row is read again, because the flag may have been set from another desk since the
    // last reading.
    if (system.isOpen())
        system.reopenKeepPosition();
    else
        system.open();
    return flagOn(system.field(QStringLiteral("KILEPES")));
}

void MainWindowData::showScratchPictureOf(int operatorKey) {
    db::Dataset& pictures = dm_.dataset(QStringLiteral("Temp_Kep"));
    if (!pictures.isOpen()) pictures.open();
    pictures.locate(QStringLiteral("ALKAZON"), operatorKey);
}

QString MainWindowData::warehouseName() {
    db::Dataset& warehouses = Warehouses(dm_);
    return warehouses.isOpen() ? warehouses.field(QStringLiteral("MEGNEV")).toString() : QString();
}

void MainWindowData::rereadWarehouses() {
    // Unlike the accessor in warehouseName, this lookup can give null, so a missing list is passed
    // over like a closed one.
    if (db::Dataset* warehouses = FindWarehouses(dm_); warehouses && warehouses->isOpen()) warehouses->fetchAll();
}

// An empty resource name in the tab table marks a board without resources.
bool MainWindowData::hasBoardResources(int page) const { return *TabInfo(page).resources != '\0'; }

db::Dataset* MainWindowData::boardResources(int page) {
    return dm_.findDataset(QString::fromLatin1(TabInfo(page).resources));
}

void MainWindowData::closeDatabase() {
    db::Connection& conn = dm_.connection();
    // The rollback needs the live connection, so it comes before the detach.
    conn.rollback();
    conn.detach();
}

QDateTime MainWindowData::serverTime() {
    db::StoredProc& p = dm_.proc(QStringLiteral("P_Szerver_Ido"));
    p.clearParams();
    p.execute();
    return p.output(QStringLiteral("IDO")).toDateTime();
}

}  // namespace kelvora
