/*
 * Reads and changes units, groups, memberships, revenue days and monthly tills through the data
 * module's named datasets. The class holds no rows or positions of its own, so moving a list here
 * moves it for whoever else uses that dataset. Adding and deleting go through stored procedures,
 * while typed-in figures are posted by store. The current unit selects the revenue days and
 * monthly tills, so the unit list must stand on the right row before either is loaded.
 */
#include "frontdesk/cashdesk/UnitBookData.h"

#include "core/SessionLists.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/SessionTables.h"
#include "frontdesk/cashdesk/DeskWrites.h"
#include "shared/FlagColumn.h"

namespace kelvora {

namespace {

const QString kAzon = QStringLiteral("AZON");

// Runs the query again but does not return to the earlier row.
void reopen(db::Dataset& list) {
    list.close();
    list.open();
}

// Only what the operator types is written; the row's unit, year, month and day stay.
void writeOnly(db::Dataset& list, const QStringList& columns) {
    // The options are left alone when the columns already match, so repeated loads do not set them
    // again.
    if (list.options().updateColumns == columns) return;
    db::DatasetOptions options = list.options();
    options.updateColumns = columns;
    list.setOptions(options);
}

}  // namespace

db::Dataset& UnitBookData::opened(db::Dataset& list) {
    // A list already open keeps its rows and its position.
    if (!list.isOpen()) list.open();
    return list;
}

QVariant UnitBookData::currentKey(const db::Dataset& list) {
    return list.isOpen() && list.currentIndex() >= 0 ? list.field(kAzon) : QVariant();
}

// The shared list itself, not one of the book's own: choosing a unit in these windows moves the
// program's unit list as every other window sees it, until leaving puts it back on the program's
// unit. The book's revenue days and monthly tills are its details; the unit editor edits its rows.
db::Dataset& UnitBookData::units() { return db::unitRows(dm_); }
db::Dataset& UnitBookData::groups() { return dm_.dataset(QStringLiteral("Egysegcsop")); }
db::Dataset& UnitBookData::years() { return dm_.dataset(QStringLiteral("Evek")); }
db::Dataset& UnitBookData::months() { return dm_.dataset(QStringLiteral("Honapok")); }
db::Dataset& UnitBookData::revenueDays() { return dm_.dataset(QStringLiteral("Egysegbevetel")); }
db::Dataset& UnitBookData::tillMonths() { return dm_.dataset(QStringLiteral("Kasszahavi")); }
db::Dataset& UnitBookData::vatRates() { return dm_.dataset(QStringLiteral("Afakulcs")); }
db::Dataset& UnitBookData::postcodes() { return dm_.dataset(QStringLiteral("Iranyitoszam")); }
// The three warehouse lists are separate datasets, so each has its own current row and a unit can
// have a different warehouse for each purpose.
db::Dataset& UnitBookData::shopStores() { return Warehouses(dm_); }
db::Dataset& UnitBookData::customerStores() { return dm_.dataset(QStringLiteral("Raktar2")); }
db::Dataset& UnitBookData::returnStores() { return dm_.dataset(QStringLiteral("Raktar3")); }

db::Dataset& UnitBookData::members() {
    db::Dataset& d = dm_.dataset(QStringLiteral("Egysegcsoptagsag"));
    // The member's name from the active units: an inactive unit is listed without one.
    if (!d.isLookupField(QStringLiteral("EGYSEGSZ"))) {
        d.close();
        // EGYSEGSZ shows the MEGNEV of the unit whose AZON equals the row's EGYSEGAZON. The unit
        // list is opened first because the names come from its rows.
        d.addLookupField(QStringLiteral("EGYSEGSZ"), QStringLiteral("EGYSEGAZON"), &opened(units()), kAzon,
                         QStringLiteral("MEGNEV"));
    }
    return d;
}

void UnitBookData::addUnit(const NewUnit& unit) {
    RunProcedure(dm_, QStringLiteral("P_Egyseg_Beszuras"),
                 {{QStringLiteral("MEGNEV"), unit.name},
                  {QStringLiteral("ROVIDMEGNEV"), unit.shortName},
                  {QStringLiteral("MEGJEGY"), unit.remark},
                  {QStringLiteral("UZLETI"), flagText(unit.business)},
                  {QStringLiteral("IBINIAZON"), unit.workstation},
                  {QStringLiteral("RAKTARAZON"), unit.shopStore},
                  {QStringLiteral("RAKTARAZON2"), unit.customerStore},
                  {QStringLiteral("RAKTARAZON3"), unit.returnStore},
                  {QStringLiteral("ALKAZON"), unit.operatorKey}});
    // The new unit is listed; the program stays in its own unit.
    if (units().isOpen()) {
        units().reopenKeepPosition();
        units().fetchAll();
    }
}

// The unit list is not read again here, so an open list goes on showing the row until the caller
// refreshes it.
void UnitBookData::deleteUnit(const QVariant& unit) {
    RunProcedure(dm_, QStringLiteral("P_Egyseg_Torles"), {{QStringLiteral("MELYIK"), unit}});
}

void UnitBookData::addGroup(const QString& name, const QString& shortName, const QString& remark,
                            const QVariant& operatorKey) {
    RunProcedure(dm_, QStringLiteral("P_Egysegcsop_Beszuras"),
                 {{QStringLiteral("MEGNEV"), name},
                  {QStringLiteral("ROVIDMEGNEV"), shortName},
                  {QStringLiteral("MEGJEGY"), remark},
                  {QStringLiteral("ALKAZON"), operatorKey}});
    // The list does not return to its earlier group or move to the new one; a caller that needs a
    // certain group has to locate it.
    reopen(groups());
    groups().fetchAll();
}

void UnitBookData::deleteGroup(const QVariant& group) {
    RunProcedure(dm_, QStringLiteral("P_Egysegcsop_Torles"), {{QStringLiteral("MELYIK"), group}});
    reopen(groups());
    groups().fetchAll();
}

void UnitBookData::addMember(const QVariant& unit, const QVariant& group, const QVariant& operatorKey) {
    RunProcedure(dm_, QStringLiteral("P_Egysegcsoptagsag_Beszuras"),
                 {{QStringLiteral("EGYSEGAZON"), unit},
                  {QStringLiteral("EGYSEGCSOPAZON"), group},
                  {QStringLiteral("ALKAZON"), operatorKey}});
    // Going through members() ensures that the name lookup is in place before the list opens.
    reopen(members());
}

// Takes the key of the membership row itself, not that of the unit or the group.
void UnitBookData::removeMember(const QVariant& membership) {
    RunProcedure(dm_, QStringLiteral("P_Egysegcsoptagsag_Torles"), {{QStringLiteral("MELYIK"), membership}});
    reopen(members());
}

bool UnitBookData::locateYear(int year) {
    db::Dataset& list = opened(years());
    // All rows are fetched so that the search covers the whole list. The name is compared as text:
    // 2024 looks for "2024". On success currentKey(years()) gives the key that the two load
    // functions expect.
    list.fetchAll();
    return list.locate(QStringLiteral("MEGNEV"), QString::number(year));
}

// Year and month are keys of their lists, not calendar numbers. The :azon parameter is not set
// here, because the days are a detail of the unit list and follow its current row.
void UnitBookData::loadRevenueDays(const QVariant& year, const QVariant& month) {
    db::Dataset& days = revenueDays();
    // The calendar's remark is renamed EVESNAPTARSZ so that it does not clash with the day's own
    // MEGJEGY, which is editable.
    const QString sql = QStringLiteral(
        "select EB.*, N.MEGNEV, EN.MEGJEGY as EVESNAPTARSZ from Egysegbevetel EB, Evesnaptar EN, Napok N "
        "where EB.Egysegazon=:azon and EB.Evesnaptarazon=EN.Azon and EN.Napokazon=N.Azon "
        "and EB.Evekazon=:Ev and EB.Honapokazon=:Honap order by EB.Hanyadika");
    if (days.sql() != sql) days.setSql(sql);
    // The rates' names beside their keys.
    for (const char* rate : {"KASSZA1AFA", "KASSZA2AFA", "KASSZA3AFA", "KASSZA4AFA", "AU1AFA", "AU2AFA"}) {
        const QString name = QString::fromLatin1(rate);
        if (!days.isLookupField(name)) {
            days.close();
            // The lookup takes the short name and the stored key has the suffix: KASSZA1AFA shows
            // the MEGNEV of the rate whose AZON is in KASSZA1AFAKULCS.
            days.addLookupField(name, name + QStringLiteral("KULCS"), &opened(vatRates()), kAzon,
                                QStringLiteral("MEGNEV"));
        }
    }
    // The rates are written through their KULCS key columns. The lookup names and the columns
    // joined from the calendar stay out, as they do not belong to the revenue table.
    writeOnly(days,
              {QStringLiteral("KASSZA1"), QStringLiteral("KASSZA2"), QStringLiteral("KASSZA3"),
               QStringLiteral("KASSZA4"), QStringLiteral("FORGALOM1"), QStringLiteral("FORGALOM2"),
               QStringLiteral("AU"), QStringLiteral("AU2"), QStringLiteral("KASSZAJO"), QStringLiteral("MEGJEGY"),
               QStringLiteral("KASSZA1AFAKULCS"), QStringLiteral("KASSZA2AFAKULCS"), QStringLiteral("KASSZA3AFAKULCS"),
               QStringLiteral("KASSZA4AFAKULCS"), QStringLiteral("AU1AFAKULCS"), QStringLiteral("AU2AFAKULCS")});
    // The parameters change while the list is closed, so the open that follows reads the new
    // month. An edit still pending should go through store before another month is loaded.
    days.close();
    days.setParam(QStringLiteral("Ev"), year);
    days.setParam(QStringLiteral("Honap"), month);
    days.open();
    days.fetchAll();
}

// Works like loadRevenueDays with one parameter fewer: the year's key is set here and the unit
// again comes from the unit list. The rows come from a single table, so no lookups are needed.
void UnitBookData::loadTillMonths(const QVariant& year) {
    db::Dataset& till = tillMonths();
    const QString sql =
        QStringLiteral("select * from KASSZAHAVI where Egysegazon=:azon and Evekazon=:Ev order by Honapokazon");
    if (till.sql() != sql) till.setSql(sql);
    writeOnly(till, {QStringLiteral("NYITO"), QStringLiteral("ZARO"), QStringLiteral("HIANY"),
                     QStringLiteral("BANKNYITO"), QStringLiteral("BANKZARO"), QStringLiteral("MEGJEGY")});
    till.close();
    till.setParam(QStringLiteral("Ev"), year);
    till.open();
    till.fetchAll();
}

void UnitBookData::store(db::Dataset& list) {
    // The guard is set up before the post, and the commit is reached only when the post did not
    // throw. With a closed list nothing is posted.
    db::ActionGuard guard(dm_.connection());
    if (list.isOpen()) list.post();
    guard.commit();
}

}  // namespace kelvora
