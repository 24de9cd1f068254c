/*
 * Gives the pass-type editor its data by looking up shared datasets by name in the data module, so
 * a change of query, position or open state here shows wherever the same dataset is used. Reads
 * work on the current rows of those datasets; changes go through stored procedures or posted
 * edits. The type list switches between active, inactive and all types by swapping its SQL, and
 * that SQL stays in force until another method replaces it. After a change the lists do not follow
 * by themselves in most cases: the caller uses the methods that reopen them.
 */
#include "frontdesk/passes/PassTypeEditorData.h"

#include "core/CourseLists.h"
#include "core/ListEditing.h"
#include "core/MemberLists.h"
#include "core/ProductLists.h"
#include "core/ProgramRows.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "database/StoredProc.h"
#include "shared/FlagColumn.h"

#include <QTime>

namespace kelvora {
namespace {

const QString kPassTypes = QStringLiteral("Berletek");

// Each list below the fields: its dataset and its removal procedure.
struct RowList {
    const char* dataset;
    const char* removal;
};
// The order has to match PassTypeList, because rowList finds an entry by position. A new list
// needs its enum value and its row at the same place.
const RowList kRowLists[] = {{"Berletcsoptagsag", "Proc_Berletcsoptagsag_Torles"},
                             {"Berlethezkaja", "Proc_Berlethezkaja_Torles"},
                             {"Fuggoberlet", "Proc_Fuggoberlet_Torles"},
                             {"Berletrerafizet", "Proc_Berletrerafizet_Torles"},
                             {"Berletbelephet", "Proc_Berletbelephet_Torles"}};

// The enum starts at 1 and the array at 0: Groups (1) reads entry 0, EntryWindows (5) entry 4. A
// value outside 1 to 5 would read beyond the array.
const RowList& rowList(PassTypeList list) { return kRowLists[int(list) - 1]; }

// The placeholder takes one of two fixed letters, so no typed text enters the statement.
QString typesSql(bool inactive) {
    return QStringLiteral("select * from BERLETEK where aktiv='%1' order by megnev")
        .arg(inactive ? QLatin1Char('F') : QLatin1Char('T'));
}

}  // namespace

PassTypeEditorData::PassTypeEditorData(db::DataModule& dm) : dm_(dm) {}

db::Dataset& PassTypeEditorData::passTypes() { return dm_.dataset(kPassTypes); }
db::Dataset& PassTypeEditorData::vatRates() { return dm_.dataset(QStringLiteral("Afakulcs")); }
db::Dataset& PassTypeEditorData::units() { return dm_.dataset(QStringLiteral("EgysegQuery1")); }
db::Dataset& PassTypeEditorData::passKinds() { return dm_.dataset(QStringLiteral("Berletfocsop")); }
db::Dataset& PassTypeEditorData::passGroups() { return dm_.dataset(QStringLiteral("Berletcsop")); }
db::Dataset& PassTypeEditorData::rows(PassTypeList list) {
    return dm_.dataset(QString::fromLatin1(rowList(list).dataset));
}

db::Dataset& PassTypeEditorData::products() { return ProductLists(dm_).products(); }
db::Dataset& PassTypeEditorData::unitsOfMeasure() { return dm_.dataset(QStringLiteral("Merteke")); }
db::Dataset& PassTypeEditorData::days() { return dm_.dataset(QStringLiteral("Napok")); }
db::Dataset& PassTypeEditorData::trainingTypes() { return CourseLists(dm_).trainingTypes(); }
db::Dataset& PassTypeEditorData::trainingTypeGroups() { return dm_.dataset(QStringLiteral("Edzestipberletcsop")); }

db::Dataset& PassTypeEditorData::typesOfGroup() { return dm_.dataset(QStringLiteral("BerletekQuery")); }
QVariant PassTypeEditorData::currentTypeOfGroup() { return CurrentKey(dm_, QStringLiteral("BerletekQuery")); }

bool PassTypeEditorData::storeGroupEdits() { return StorePendingEdits(dm_, {QStringLiteral("Berletcsop")}); }

// An empty picture is stored as NULL, not as an empty blob.
void PassTypeEditorData::storeGroupPicture(const QVariant& group, const QByteArray& picture) {
    db::ActionGuard guard(dm_.connection());
    db::Query q(dm_.connection());
    q.setSql(QStringLiteral("update BERLETCSOP set KEP = :KEP where AZON = :AZON"));
    q.setParam(QStringLiteral("KEP"), picture.isEmpty() ? QVariant() : QVariant(picture));
    q.setParam(QStringLiteral("AZON"), group);
    // The lambda holds just the execution. The parameters are set once before it, so a repeat runs
    // the same update, and the commit follows when it has gone through.
    db::runAgainWhenADeskCommitted(dm_.connection(), [&q] { q.execSql(); });
    guard.commit();
}

bool PassTypeEditorData::removeGroup(const QVariant& group) {
    return DeleteListRow(dm_, QStringLiteral("Proc_Berletcsop_Torles"), group);
}

// Takes the key from the caller and leaves the open lists as they are, unlike removeRow;
// membershipsChanged brings the editor's list up to date.
bool PassTypeEditorData::removeMembership(const QVariant& membership) {
    return DeleteListRow(dm_, QStringLiteral("Proc_Berletcsoptagsag_Torles"), membership);
}

// Uses findDataset, whose result can be null, and does nothing for a missing or closed list, so a
// change made elsewhere does not open the editor's list.
void PassTypeEditorData::membershipsChanged() {
    db::Dataset* memberships = dm_.findDataset(QString::fromLatin1(rowList(PassTypeList::Groups).dataset));
    if (memberships && memberships->isOpen()) memberships->reopenKeepPosition();
}

db::Dataset& PassTypeEditorData::typeBuildings() { return dm_.dataset(QStringLiteral("Berletepulet")); }

QVariant PassTypeEditorData::currentTypeBuilding() { return CurrentKey(dm_, QStringLiteral("Berletepulet")); }

// The caller owns this dataset, which is separate from the shared ones. It comes back unopened:
// BAZON must be set to the pass type's key before opening, since the subquery uses it to leave out
// the buildings already linked.
std::unique_ptr<db::Dataset> PassTypeEditorData::otherBuildings() {
    db::DatasetOptions options;
    options.readOnly = true;
    return std::make_unique<db::Dataset>(
        dm_.connection(), QStringLiteral("TovabbiEpuletek"),
        QStringLiteral("select * from EPULET where AZON not in "
                       "(select EPULETAZON from BERLETEPULET where BERLETEKAZON = :BAZON) "
                       "and HELYI = 'F' order by MEGNEV"),
        options);
}

void PassTypeEditorData::linkBuilding(const QVariant& building, const QVariant& passType, const QVariant& operatorKey) {
    CallAndCommit(dm_, QStringLiteral("Proc_Berletepulet_Beszuras"),
                  {{QStringLiteral("EPULETAZON"), building},
                   {QStringLiteral("BERLETEKAZON"), passType},
                   {QStringLiteral("ALKAZON"), operatorKey}});
}

void PassTypeEditorData::unlinkBuilding(const QVariant& link) {
    CallAndCommit(dm_, QStringLiteral("Proc_Berletepulet_Torles"), {{QStringLiteral("MELYIK"), link}});
}

void PassTypeEditorData::admitTrainingType(const QVariant& trainingType, const QVariant& group,
                                           const QVariant& operatorKey) {
    CallAndCommit(dm_, QStringLiteral("Proc_Edzestipberletcsop_B"),
                  {{QStringLiteral("EDZESTIPUSAZON"), trainingType},
                   {QStringLiteral("BERLETCSOPAZON"), group},
                   {QStringLiteral("ALKAZON"), operatorKey}});
}

// Commits on its own. addPassType calls the same procedure directly instead, because there the
// membership must share one commit with the new type.
void PassTypeEditorData::addToGroup(const QVariant& passType, const QVariant& group, bool mainGroup,
                                    const QVariant& operatorKey) {
    CallAndCommit(dm_, QStringLiteral("Proc_Berletcsoptagsag_Beszuras"),
                  {{QStringLiteral("BAZON"), passType},
                   {QStringLiteral("BCSOPAZON"), group},
                   {QStringLiteral("FOCSOPORT"), flagText(mainGroup)},
                   {QStringLiteral("ALKAZON"), operatorKey}});
}

// A list already open is left alone, so it keeps its current row but is not read again.
void PassTypeEditorData::openWhenClosed(std::initializer_list<db::Dataset*> lists) {
    for (db::Dataset* list : lists)
        if (!list->isOpen()) list->open();
}

db::Dataset& PassTypeEditorData::opened(const QString& name) {
    db::Dataset& d = dm_.dataset(name);
    if (!d.isOpen()) d.open();
    return d;
}

// Order matters here: the lookup field is set up first, then the lookups and the type list are
// opened, and the five lists that hang off the type come last.
void PassTypeEditorData::openForEditing() {
    db::Dataset& memberships = rows(PassTypeList::Groups);
    // The dataset is shared and outlives one visit to the editor, so the field is added just once.
    // The list is closed for that and opened again at the end of this method. A membership with
    // BERLETCSOPAZON 4 then shows the MEGNEV of the group whose AZON is 4.
    if (!memberships.isLookupField(QStringLiteral("CSOPORT"))) {
        memberships.close();
        memberships.addLookupField(QStringLiteral("CSOPORT"), QStringLiteral("BERLETCSOPAZON"), &passGroups(),
                                   QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    }
    for (const char* name : {"Napok", "Afakulcs", "EgysegQuery1", "Berletfocsop", "Berletcsop"})
        opened(QString::fromLatin1(name));
    restoreActivePassTypes();
    for (const RowList& list : kRowLists) opened(QString::fromLatin1(list.dataset));
}

// The current key is read before the close, since the rows are gone afterwards. A type that is not
// in the new listing cannot be found again, and the result of locate is not checked.
void PassTypeEditorData::listPassTypes(bool inactive) {
    db::Dataset& t = passTypes();
    const QVariant kept = currentPassType();
    t.close();
    t.setSql(typesSql(inactive));
    t.open();
    if (!kept.isNull()) t.locate(QStringLiteral("AZON"), kept);
}

// Reopens even when the active types are already listed, and does not return to the row shown
// before; a caller that needs that row has to remember its key.
void PassTypeEditorData::restoreActivePassTypes() {
    db::Dataset& t = passTypes();
    t.close();
    t.setSql(kActivePassTypesSql);
    t.open();
}

bool PassTypeEditorData::hasPassType() { return passTypes().isOpen() && passTypes().currentIndex() >= 0; }

QVariant PassTypeEditorData::currentPassType() { return CurrentKey(dm_, kPassTypes); }

// A type in three groups, two of them with a FOCSOPORTSZAM, gives 2. A count yields one row even
// when nothing matches, so the field is read without testing for the end.
int PassTypeEditorData::mainGroupsOfType(const QVariant& type) {
    db::Query q(dm_.connection(), QStringLiteral("MainGroupsOfType"));
    q.setSql(QStringLiteral(
        "select count(*)\nfrom berletcsoptagsag bcst, berletcsop bcs\nwhere bcst.berletcsopazon=bcs.azon\n"
        "and bcst.berletekazon=:Berletekazon\nand bcs.focsoportszam is not null"));
    q.setParam(QStringLiteral("Berletekazon"), type);
    q.open();
    const int groups = q.field(0).toInt();
    q.close();
    return groups;
}

// Moves the shared group list. Without an open membership list and a current row in it, the group
// list stays where it was.
void PassTypeEditorData::followMembership() {
    db::Dataset& memberships = rows(PassTypeList::Groups);
    if (memberships.isOpen() && memberships.currentIndex() >= 0)
        passGroups().locate(QStringLiteral("AZON"), memberships.field(QStringLiteral("BERLETCSOPAZON")));
}

bool PassTypeEditorData::storeEdits() { return StorePendingEdits(dm_, {kPassTypes}); }

bool PassTypeEditorData::removeCurrentType() {
    return DeleteListRow(dm_, QStringLiteral("Proc_Berletek_Torles"), currentPassType());
}

// The key is taken from the list's current row before the deletion. On a refusal the method
// returns before the reopen, so the list keeps its rows and position; after a deletion it is read
// afresh.
bool PassTypeEditorData::removeRow(PassTypeList list) {
    db::Dataset& listed = rows(list);
    const QVariant key = CurrentKey(dm_, listed.name());
    if (!DeleteListRow(dm_, QString::fromLatin1(rowList(list).removal), key)) return false;
    listed.close();
    listed.open();
    return true;
}

void PassTypeEditorData::passListChanged() {
    db::Dataset& passes = MemberLists(dm_).passList();
    if (passes.isOpen()) passes.reopenKeepPosition();
}

// Drops the filter on aktiv, so inactive types are listed too. The shared list keeps this query
// after the dialog, until listPassTypes or restoreActivePassTypes sets another.
void PassTypeEditorData::prepareNewType(int preselectedVat) {
    for (const char* name : {"Afakulcs", "Merteke", "Berletcsop", "Berletfocsop"}) opened(QString::fromLatin1(name));
    db::Dataset& types = passTypes();
    const QVariant shown = currentPassType();
    types.close();
    types.setSql(QStringLiteral("select * from BERLETEK order by megnev"));
    types.open();
    if (!shown.isNull()) types.locate(QStringLiteral("AZON"), shown);
    // The editor leaves the main kind on that of the type it shows.
    if (!shown.isNull()) {
        // Read after the locate, so the kind belongs to the type shown before the list was
        // reopened. With no such type, or a type without a kind, the kind list is not moved.
        const QVariant kind = types.field(QStringLiteral("BERLETFOCSOPAZON"));
        if (!kind.isNull()) passKinds().locate(QStringLiteral("AZON"), kind);
    }
    vatRates().locate(QStringLiteral("AZON"), preselectedVat);
}

// Covers inactive types as well, so a code held by a type no longer sold still counts as used.
QStringList PassTypeEditorData::usedDayTicketCodes() {
    QStringList used;
    db::Query q(dm_.connection());
    q.setSql(QStringLiteral("select EAN from BERLETEK where EAN is not null"));
    q.open();
    for (; !q.eof(); q.next()) used << q.field(0).toString();
    q.close();
    return used;
}

QVariant PassTypeEditorData::currentVatRate() { return CurrentKey(dm_, QStringLiteral("Afakulcs")); }
QVariant PassTypeEditorData::currentPassKind() { return CurrentKey(dm_, QStringLiteral("Berletfocsop")); }
QVariant PassTypeEditorData::currentPassGroup() { return CurrentKey(dm_, QStringLiteral("Berletcsop")); }
// Passes the dataset itself, because the training types come through CourseLists and not by a name
// known here.
QVariant PassTypeEditorData::currentTrainingType() { return CurrentKey(&trainingTypes()); }

// Reopens with the SQL in force, so the new row is found when that query lists it, as the one from
// prepareNewType does. A closed membership list stays closed.
void PassTypeEditorData::passTypeAdded(int passType) {
    db::Dataset& types = passTypes();
    types.close();
    types.open();
    types.locate(QStringLiteral("AZON"), passType);
    db::Dataset& memberships = rows(PassTypeList::Groups);
    if (memberships.isOpen()) {
        memberships.close();
        memberships.open();
    }
}

// Runs three procedures under one guard. The key returned by the first goes into the membership
// and the gate row, so the type has to be inserted before them. An exception in one of them skips
// the commit.
int PassTypeEditorData::addPassType(const NewPassType& type) {
    constexpr int kUnitOfMeasure = 9;
    constexpr int kFirstGate = 1;
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& insert = dm_.proc(QStringLiteral("Proc_Berletek_Beszuras"));
    // The data module hands out the procedure by name, so it may still hold values from an earlier
    // call; clearing keeps those out of this type.
    insert.clearParams();
    insert.setParam(QStringLiteral("MEGNEV"), type.name);
    insert.setParam(QStringLiteral("MEGJEGY"), type.note);
    insert.setParam(QStringLiteral("VTSZ"), type.tariffNumber);
    insert.setParam(QStringLiteral("AFAKULCSAZON"), type.vatRate);
    // The dialog has no fields for these times: a new type gets the span from 0:00 to 23:59 and a
    // duration of 0:00.
    insert.setParam(QStringLiteral("TOL"), QTime(0, 0));
    insert.setParam(QStringLiteral("IG"), QTime(23, 59));
    insert.setParam(QStringLiteral("MERTEKEAZON"), kUnitOfMeasure);
    insert.setParam(QStringLiteral("IDOTARTAM"), QTime(0, 0));
    insert.setParam(QStringLiteral("DIAK"), flagText(type.studentCard));
    // A code left in the record is ignored unless the type is a day ticket.
    insert.setParam(QStringLiteral("EAN"), type.dayTicket ? QVariant(type.dayTicketCode) : QVariant());
    // The map keys are used directly as parameter names, so each has to be a parameter of this
    // procedure. They should not repeat a name set elsewhere here, or the later call decides the
    // value.
    for (const auto& [column, n] : type.numbers) insert.setParam(column, n);
    insert.setParam(QStringLiteral("NAPIJEGY"), flagText(type.dayTicket));
    insert.setParam(QStringLiteral("TANFOLYAM"), QStringLiteral("F"));
    insert.setParam(QStringLiteral("CSAKUJTAGNAK"), flagText(type.newMembersOnly));
    insert.setParam(QStringLiteral("CSAK1X1NAP"), flagText(type.oncePerDay));
    insert.setParam(QStringLiteral("BERLETFOCSOPAZON"), type.kind);
    insert.setParam(QStringLiteral("LEJARDATUM"), type.expiry);
    // A day ticket goes out with 'F' even if fixedDate is set, while its expiry date is still
    // passed above.
    insert.setParam(QStringLiteral("FIXDATUM"), flagText(!type.dayTicket && type.fixedDate));
    insert.setParam(QStringLiteral("ALKAZON"), type.operatorKey);
    insert.execute();
    const int made = insert.output(QStringLiteral("AZONOSITO")).toInt();
    db::StoredProc& membership = dm_.proc(QStringLiteral("Proc_Berletcsoptagsag_Beszuras"));
    membership.clearParams();
    membership.setParam(QStringLiteral("BAZON"), made);
    membership.setParam(QStringLiteral("BCSOPAZON"), type.group);
    membership.setParam(QStringLiteral("FOCSOPORT"), flagText(type.mainGroup));
    membership.setParam(QStringLiteral("ALKAZON"), type.operatorKey);
    membership.execute();
    db::StoredProc& gate = dm_.proc(QStringLiteral("Proc_Kapuberlet_Beszuras"));
    gate.clearParams();
    gate.setParam(QStringLiteral("KAPUAZON"), kFirstGate);
    gate.setParam(QStringLiteral("BERLETEKAZON"), made);
    gate.setParam(QStringLiteral("ALKAZON"), type.operatorKey);
    gate.execute();
    guard.commit();
    return made;
}

}  // namespace kelvora
