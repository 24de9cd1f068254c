/*
 * Describes the sunbed, court, bed, room and pool families as constant tables, and turns an entry
 * of those tables into SQL text, a dataset or a filled chooser. The datasets come from the data
 * module by name and are shared, so a statement set here stays in force until another replaces it.
 * A re-read closes the list, sets the statement, opens it and looks up a remembered key.
 * ReadGroups and ReadRooms get that key from the caller, who must take it beforehand, because
 * RowKey gives null for a closed list; ReadInstructors takes it itself.
 */
#include "frontdesk/facilities/FacilityLists.h"

#include "core/CourseLists.h"
#include "database/DataModule.h"
#include "database/Dataset.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

namespace kelvora {

// The values are matched to the struct by position, and nearly all are plain strings, so two
// swapped ones still compile. The last two are dataset names, and the group one also serves as the
// table name in the group statements. This is the one family with the tube log switched on.
const GroupFamily kSunbeds{"Szoligepek",
                           "Szolárium gépek",
                           "Géptípus :",
                           "Gépek :",
                           "Gép :",
                           "Gép neve :",
                           true,
                           "Szoligepfelvetel",
                           "Szoláriumgép felvétel",
                           "Gép",
                           "Proc_Gepek_Beszuras",
                           "Gepekcsop",
                           "Gepek"};
const GroupFamily kCourts{"Fallpalyak",
                          "Fallabda pályák",
                          "Pályatípus :",
                          "Pályák :",
                          "Pálya :",
                          "Pálya neve :",
                          false,
                          "Fallpalyafelvetel",
                          "Fallabdapálya felvétel",
                          "Pálya",
                          "Proc_Palyak_Beszuras",
                          "Palyakcsop",
                          "Palyak"};
const GroupFamily kBeds{
    "Agyak",         "Ágyak", "Ágytípus :",          "Ágyak :",   "Gép :", "Gép neve :", false, "Agyakfelvetel",
    "Ágyakfelvétel", "Ágy",   "Proc_Agyak_Beszuras", "Agyakcsop", "Agyak"};

// The rooms' and the pools' timetables are titled alike.
const QStringList kTimetableTitles = {QStringLiteral("SORSZÁM"),   QStringLiteral("NAP"),    QStringLiteral("TÓL"),
                                      QStringLiteral("IG"),        QStringLiteral("OKTATÓ"), QStringLiteral("EDZÉS"),
                                      QStringLiteral("MEGJEGYZÉS")};

// Room kinds keep dataset and table names apart: "Terem" is looked up in the data module, "TEREM"
// goes into the SQL. The shared titles list must stay defined above this constant, since globals
// of one source file are initialised from top to bottom and the list is copied in here.
const RoomKind kRooms{"Aerobictermek",
                      "Aerobic termek",
                      "Terem :",
                      "Teremcsop. : ",
                      kTimetableTitles,
                      "Aerobicteremfelvetel",
                      "Aerobic terem felvétel",
                      "Terem neve :",
                      "Teremcsopfelvetel",
                      "Teremcsoport felvétel",
                      "Megnevezés :",
                      "Proc_Terem_Beszuras",
                      "Proc_Teremcsop_Beszuras",
                      "Terem",
                      "Teremcsop",
                      "Orarend",
                      "TEREM",
                      "ORAREND",
                      "TEREMAZON",
                      "TEREMCSOPAZON",
                      "AEROBIC",
                      "AEROBICHATLAPKEP",
                      "Aerobic órarend"};

// Must follow the same value order as kRooms. The timetable dataset "UOrarend" and its table
// "UORAREND" carry a leading U that the room kind's names do not have.
const RoomKind kPools{"Medencek",
                      "Medencék",
                      "Medence :",
                      "Medencecsop. : ",
                      kTimetableTitles,
                      "Medencefelvetel",
                      "Medence felvétel",
                      "Megnevezés :",
                      "Medencecsopfelvetel",
                      "Medencecsoport felvétel",
                      "Megnevezés:",
                      "Proc_Medence_Beszuras",
                      "Proc_Medencecsop_Beszuras",
                      "Medence",
                      "Medencecsop",
                      "UOrarend",
                      "MEDENCE",
                      "UORAREND",
                      "MEDENCEAZON",
                      "MEDENCECSOPAZON",
                      "USZAS",
                      "USZASHATLAPKEP",
                      "Úszás órarend"};

// The condition azon>1 stands only in the third value. The select over active rows has no such
// condition, so it also returns type 1 while that row is active.
const LookupListKind kTrainingTypes{QStringLiteral("Edzestipus"),
                                    QStringLiteral("EDZESTIPUS"),
                                    // Type 1 stands for no class.
                                    QStringLiteral("azon>1"),
                                    QStringLiteral("megnev"),
                                    QStringLiteral("select * from EDZESTIPUS where aktiv='T' order by megnev"),
                                    {},
                                    {},
                                    {},
                                    {}};

namespace {

// Meant for dataset, table and column names, which are plain ASCII. The captions hold accented
// letters and need fromUtf8 instead: read as Latin-1, the two bytes of "ó" would show as two
// characters.
QString latin(const char* text) { return QString::fromLatin1(text); }

// The parameter is set after the statement and before opening, because the statement names
// :Egysegazon and the rows depend on it. A null `keep` skips the lookup, which is how a caller
// asks for the list from its first row.
void readAgain(db::Dataset& list, const QString& sql, const QVariant& unit, const QVariant& keep) {
    list.close();
    list.setSql(sql);
    list.setParam(QStringLiteral("Egysegazon"), unit);
    list.open();
    if (!keep.isNull() && keep.isValid()) list.locate(QStringLiteral("AZON"), keep);
    list.fetchAll();
}

}  // namespace

// For kSunbeds this gives "from Gepekcsop where Egysegazon=:Egysegazon", inactive groups included.
// The parameter name has to match the one readAgain sets.
QString GroupEditorQuery(const GroupFamily& family) {
    return QStringLiteral("select *\nfrom %1\nwhere Egysegazon=:Egysegazon\norder by megnev").arg(latin(family.groups));
}

// Differs from the editor's statement only by Aktiv='T', so both can go through ReadGroups with
// the same unit parameter.
QString GroupActiveQuery(const GroupFamily& family) {
    return QStringLiteral("select *\nfrom %1\nwhere Egysegazon=:Egysegazon\nand Aktiv='T'\norder by megnev")
        .arg(latin(family.groups));
}

void ReadGroups(db::DataModule& dm, const GroupFamily& family, const QString& sql, const QVariant& unit,
                const QVariant& keep) {
    readAgain(dm.dataset(latin(family.groups)), sql, unit, keep);
    db::Dataset& items = dm.dataset(latin(family.items));
    // The item list keeps its own statement and is opened only when closed; just the group list is
    // given new SQL.
    if (!items.isOpen()) items.open();
    items.fetchAll();
}

QString RoomsAllQuery(const RoomKind& kind) {
    return QStringLiteral("select *\nfrom %1\nwhere Egysegazon=:Egysegazon\norder by megnev")
        .arg(latin(kind.roomTable));
}

QString RoomsActiveQuery(const RoomKind& kind) {
    return QStringLiteral("select *\nfrom %1\nwhere aktiv='T'\nand Egysegazon=:Egysegazon\norder by megnev")
        .arg(latin(kind.roomTable));
}

// For kRooms the text becomes "select * from ORAREND where teremazon=:azon order by napokazon,
// sorszam". Unlike the room statements it filters by room key, not by unit, so it cannot be run
// through readAgain, which sets Egysegazon.
QString TimetableQuery(const RoomKind& kind) {
    // The printed timetable names a day once: the rows come by day and slot.
    return QStringLiteral("select * from %1 where %2=:azon order by napokazon, sorszam")
        .arg(latin(kind.timetableTable), latin(kind.roomColumn).toLower());
}

void ReadRooms(db::DataModule& dm, const RoomKind& kind, const QString& sql, const QVariant& unit,
               const QVariant& keep) {
    readAgain(dm.dataset(latin(kind.rooms)), sql, unit, keep);
}

void ReadInstructors(db::DataModule& dm, bool withNobody) {
    db::Dataset& instructors = CourseLists(dm).instructors();
    // Taken before the close, as a closed list has no current row to return to.
    const QVariant keep = RowKey(instructors);
    instructors.close();
    // Key 1 is the "nobody" row. If it was current and the list is read without it, the lookup
    // below has no such row to find.
    instructors.setSql(withNobody
                           ? QStringLiteral("select *\nfrom OKTATOK\nwhere aktiv='T'\norder by nev")
                           : QStringLiteral("select *\nfrom OKTATOK\nwhere aktiv='T'\nand azon>1\norder by nev"));
    instructors.open();
    if (!keep.isNull()) instructors.locate(QStringLiteral("AZON"), keep);
    instructors.fetchAll();
}

db::Dataset& FamilyGroups(db::DataModule& dm, const GroupFamily& family) {
    return dm.dataset(QString::fromLatin1(family.groups));
}

db::Dataset& FamilyItems(db::DataModule& dm, const GroupFamily& family) {
    return dm.dataset(QString::fromLatin1(family.items));
}

db::Dataset& KindRooms(db::DataModule& dm, const RoomKind& kind) { return dm.dataset(QString::fromLatin1(kind.rooms)); }

db::Dataset& KindRoomGroups(db::DataModule& dm, const RoomKind& kind) {
    return dm.dataset(QString::fromLatin1(kind.groups));
}

db::Dataset& KindTimetable(db::DataModule& dm, const RoomKind& kind) {
    return dm.dataset(QString::fromLatin1(kind.timetable));
}

// Leaves the statement of an open list alone and does not re-run it, so this completes the rows
// but is no refresh.
void OpenWhole(db::Dataset& list) {
    if (!list.isOpen()) list.open();
    list.fetchAll();
}

// The first two names are the same for rooms and pools; only the group list depends on the kind.
void OpenTimetableLists(db::DataModule& dm, const RoomKind& kind) {
    for (const char* name : {"Edzestipus", "Napok", kind.groups}) OpenWhole(dm.dataset(QString::fromLatin1(name)));
}

// The names are fixed rather than taken from a family, as tube changes concern sunbeds alone. The
// struct holds references to the shared lists, so moving a row through it moves that list
// everywhere.
TubeChangeLists TubeChanges(db::DataModule& dm) {
    return {dm.dataset(QStringLiteral("Gepekcsop")), dm.dataset(QStringLiteral("Gepek")),
            dm.dataset(QStringLiteral("Szolicso"))};
}

db::Dataset& TrainingTypePermits(db::DataModule& dm) { return dm.dataset(QStringLiteral("Edzestipberletcsop")); }
db::Dataset& PassGroups(db::DataModule& dm) { return dm.dataset(QStringLiteral("Berletcsop")); }

TimetableCodes TimetableCodeLists(db::DataModule& dm) {
    return {dm.dataset(QStringLiteral("Napok")), CourseLists(dm).instructors(), CourseLists(dm).trainingTypes()};
}

// Covers both a closed list and an open one without a current row, so callers may ask at any time
// and need only check for null.
QVariant RowKey(db::Dataset& list) {
    return list.isOpen() && list.currentIndex() >= 0 ? list.field(QStringLiteral("AZON")) : QVariant();
}

// " Bal " becomes "Bal", while a field of blanks becomes null, so the database receives no empty
// text.
QVariant TextOrNull(const QLineEdit* edit) {
    const QString text = edit->text().trimmed();
    return text.isEmpty() ? QVariant() : QVariant(text);
}

void FillChooser(QComboBox* chooser, db::Dataset& list) {
    // Clearing and refilling would otherwise emit index changes, and a connected handler could
    // take them for a choice by the user.
    const QSignalBlocker block(chooser);
    chooser->clear();
    // A closed list leaves the chooser empty rather than showing the entries of an earlier fill.
    if (!list.isOpen()) return;
    list.fetchAll();
    const int key = list.fieldIndex(QStringLiteral("AZON"));
    const int name = list.fieldIndex(QStringLiteral("MEGNEV"));
    for (int r = 0; r < list.recordCount(); ++r)
        chooser->addItem(list.value(r, name).toString().trimmed(), list.value(r, key));
    // The position is found by key: with keys 4, 7 and 9 listed and 7 current, index 1 is chosen.
    // Without a current row the index is -1 and nothing is selected.
    chooser->setCurrentIndex(list.currentIndex() >= 0 ? chooser->findData(RowKey(list)) : -1);
}

}  // namespace kelvora
