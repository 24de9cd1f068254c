#pragma once
// What the booking boards read beside their bookings: the data module's lists they name and
// colour their slots by (the instructors, the class types and the pass groups), their lists
// of the unit's groups and resources, a resource's timetable and the counts of a slot.
#include <QDate>
#include <QString>
#include <QVariant>
#include <memory>

namespace db {
class DataModule;
class Dataset;
class Query;
}  // namespace db

namespace kelvora {

// The resources whose boards show a group of four items: the sunbeds' machine types, the
// court types and the massage-bed types.
enum class ResourceGroups { Machines, Courts, MassageBeds };
// The resources a timetable books: the rooms and the pools.
enum class TimetabledResources { Rooms, Pools };

// A slot's rows by state: entered (no coupon, not free), only booked, entered with a coupon,
// entered free of charge.
struct SlotCounts {
    int entered = 0;
    int booked = 0;
    int coupon = 0;
    int free = 0;
};

class BoardLists {
public:
    explicit BoardLists(db::DataModule& dm);
    ~BoardLists();

    db::Dataset& instructors() const;  // Oktatok
    db::Dataset& classTypes() const;   // Edzestipus
    db::Dataset& passGroups() const;   // Berletcsop

    // A group board's lists: its groups (Gepekcsop …), its items (Gepek …) and item n's
    // bookings (Szoli1 … Szoli4); the groups null where the data module has none.
    db::Dataset& groups(ResourceGroups family) const;
    db::Dataset* findGroups(ResourceGroups family) const;
    db::Dataset& items(ResourceGroups family) const;
    db::Dataset& bookings(ResourceGroups family, int item) const;
    // A timetable board's lists: its resources (Terem, Medence), their groups, the weekly or the
    // frozen timetable, and slot n's bookings (Aer1 … Aer6, Uszas1 … Uszas6).
    db::Dataset& resources(TimetabledResources kind) const;
    db::Dataset& resourceGroups(TimetabledResources kind) const;
    db::Dataset& timetable(TimetabledResources kind, bool frozen) const;
    db::Dataset& slotBookings(TimetabledResources kind, int slot) const;

    // A board's group list (Gepekcsop …) opened on the unit's active groups by name, on the first.
    void openActiveGroups(db::Dataset& groups, ResourceGroups family, const QVariant& unit) const;
    // A board's resource list (Terem, Medence) opened on the unit's active ones by name, on the first.
    void openActiveResources(db::Dataset& resources, TimetabledResources kind, const QVariant& unit) const;
    // The statement of a resource's (:azon) timetable rows in slot order: the weekly ones of a
    // weekday (:melyiknap), or the frozen ones of a day (:Ervdatum).
    static QString timetableSql(TimetabledResources kind, bool frozen);
    // The counts of a resource's slot on `day`: the pools' through P_Panelek, the rooms' from
    // their bookings in one reading.
    SlotCounts slotCounts(TimetabledResources kind, const QVariant& resource, int slot, const QDate& day);
    // The tokens (ZSETON) a group board's item took on `day`, through the board's own
    // procedure, which takes the group under `groupKeyParam`.
    QVariant itemTokens(const char* procedure, const char* groupKeyParam, const QVariant& group, const QDate& day,
                        int item);

private:
    db::DataModule& dm_;
    std::unique_ptr<db::Query> roomSlotCounts_;
};

}  // namespace kelvora
