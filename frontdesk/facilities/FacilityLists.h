#pragma once
// The facility lists of the data module as the facility windows use them: the three group
// families (sunbeds, courts, massage beds) and the two timetabled kinds (rooms, pools), each
// told once with what differs per family, the training types, the statements the windows
// give the shared lists while open and give back when left, and the small chooser the
// windows move the lists with.
#include "core/LookupListKind.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QComboBox;
class QLineEdit;

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// A group family: groups of a business unit, each with up to four items.
struct GroupFamily {
    const char* editor;         // window name, "Szoligepek"
    const char* editorCaption;  // "Szolárium gépek"
    const char* groupLabel;     // "Géptípus :"
    const char* itemFrame;      // "Gépek :"
    const char* itemLabel;      // "Gép :"
    const char* itemNameLabel;  // "Gép neve :"
    bool tubeLog;               // "Csőcsere"
    const char* addDialog;      // "Szoligepfelvetel"
    const char* addCaption;     // "Szoláriumgép felvétel"
    const char* slotName;       // "Gép": "Gép1 neve :"
    const char* procedure;      // "Proc_Gepek_Beszuras"
    const char* groups;         // "Gepekcsop"
    const char* items;          // "Gepek"
};

extern const GroupFamily kSunbeds;
extern const GroupFamily kCourts;
extern const GroupFamily kBeds;

// Rooms or pools with their groups and weekly timetables.
struct RoomKind {
    const char* window;          // "Aerobictermek"
    const char* caption;         // "Aerobic termek"
    const char* recordLabel;     // "Terem :"
    const char* groupLabel;      // "Teremcsop. : "
    QStringList gridTitles;      // SORSZAM, NAPOKSZ, TOL, IG, OKTATOSZ, EDZESTIPUSSZ, MEGJEGY
    const char* addDialog;       // "Aerobicteremfelvetel"
    const char* addCaption;      // "Aerobic terem felvétel"
    const char* addNameLabel;    // "Terem neve :"
    const char* groupDialog;     // "Teremcsopfelvetel"
    const char* groupCaption;    // "Teremcsoport felvétel"
    const char* groupNameLabel;  // "Megnevezés :"
    const char* procedure;       // "Proc_Terem_Beszuras"
    const char* groupProcedure;  // "Proc_Teremcsop_Beszuras"
    const char* rooms;           // "Terem"
    const char* groups;          // "Teremcsop"
    const char* timetable;       // "Orarend"
    const char* roomTable;       // "TEREM"
    const char* timetableTable;  // "ORAREND"
    const char* roomColumn;      // "TEREMAZON": timetables and bookings
    const char* groupColumn;     // "TEREMCSOPAZON"
    const char* bookingTable;    // "AEROBIC"
    const char* background;      // "AEROBICHATLAPKEP" of the seller
    const char* printTitle;      // "Órarend"
};

extern const RoomKind kRooms;
extern const RoomKind kPools;

// The training types as their editor and add dialog work on them.
extern const LookupListKind kTrainingTypes;

// The group list's statements: every group of the unit while the editor is open, the active
// ones afterwards; both by name.
QString GroupEditorQuery(const GroupFamily& family);
QString GroupActiveQuery(const GroupFamily& family);
// The group list read again with the statement for the unit, back on `keep` when listed
// (its first row otherwise); the item list follows it.
void ReadGroups(db::DataModule& dm, const GroupFamily& family, const QString& sql, const QVariant& unit,
                const QVariant& keep);

// The room list's statements: every room of the unit while the window is open, the active
// ones afterwards; the timetable of a room in weekday and slot order.
QString RoomsAllQuery(const RoomKind& kind);
QString RoomsActiveQuery(const RoomKind& kind);
QString TimetableQuery(const RoomKind& kind);
void ReadRooms(db::DataModule& dm, const RoomKind& kind, const QString& sql, const QVariant& unit,
               const QVariant& keep);
// The instructors with key 1 ("nobody") while a timetable is edited, without it otherwise.
void ReadInstructors(db::DataModule& dm, bool withNobody);

// A family's and a kind's lists in the data module, by what they hold.
db::Dataset& FamilyGroups(db::DataModule& dm, const GroupFamily& family);  // "Gepekcsop"…
db::Dataset& FamilyItems(db::DataModule& dm, const GroupFamily& family);   // "Gepek"…
db::Dataset& KindRooms(db::DataModule& dm, const RoomKind& kind);          // "Terem", "Uszoda"
db::Dataset& KindRoomGroups(db::DataModule& dm, const RoomKind& kind);     // "Teremcsop"…
db::Dataset& KindTimetable(db::DataModule& dm, const RoomKind& kind);      // "Orarend"…

// Opens the list when closed and reads it whole.
void OpenWhole(db::Dataset& list);
// The lists a timetable window reads whole on showing: the training types, the weekdays
// and the kind's room groups.
void OpenTimetableLists(db::DataModule& dm, const RoomKind& kind);
// The code tables the timetable grid shows names from.
struct TimetableCodes {
    db::Dataset& weekdays;
    db::Dataset& instructors;
    db::Dataset& trainingTypes;
};
TimetableCodes TimetableCodeLists(db::DataModule& dm);
// The sunbed tube-change log's lists: the machine types, their machines and the changes.
struct TubeChangeLists {
    db::Dataset& machineTypes;
    db::Dataset& machines;
    db::Dataset& changes;
};
TubeChangeLists TubeChanges(db::DataModule& dm);
// A training type's permitted pass groups, and the pass groups they name.
db::Dataset& TrainingTypePermits(db::DataModule& dm);
db::Dataset& PassGroups(db::DataModule& dm);
// The key of the list's current row; null when none.
QVariant RowKey(db::Dataset& list);

// What a text field of an add dialog passes: its trimmed text, null when empty.
QVariant TextOrNull(const QLineEdit* edit);

// A chooser over a list (names by MEGNEV, keys by AZON), standing on the list's current row.
void FillChooser(QComboBox* chooser, db::Dataset& list);

}  // namespace kelvora
