/*
 * Finds and reads what the booking boards need beside their own logic. Two families of small
 * tables translate an enum value into database table names and into the names of the data module's
 * lists; the accessors look the lists up by those names, and the open functions and timetableSql()
 * build statements from the table names. The datasets belong to the data module, so a list opened
 * through one accessor is the same list for whoever else asks for it. Slot counts and tokens are
 * read from the database on each call.
 */
#include "frontdesk/mainwindow/BoardLists.h"

#include "core/CourseLists.h"
#include "core/ProcedureModes.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "database/StoredProc.h"

namespace kelvora {

namespace {

// The database table of the groups, put into the statement text; listsOf() gives the name of the
// data module's list instead. The two happen to read alike but serve different lookups, so a
// renamed table is changed here alone.
const char* groupTable(ResourceGroups family) {
    switch (family) {
    case ResourceGroups::Machines: return "Gepekcsop";
    case ResourceGroups::Courts: return "Palyakcsop";
    case ResourceGroups::MassageBeds: return "Agyakcsop";
    }
    return "";
}

// The tables of a timetabled kind and the column that names the resource in its timetables
// and bookings.
struct TimetableTables {
    const char* resources;
    const char* weekly;
    const char* frozen;
    const char* bookings;
    const char* resourceColumn;
};

// One column name per kind serves the weekly table, the frozen one and the bookings, so the three
// must call their resource column alike.
const TimetableTables& tablesOf(TimetabledResources kind) {
    static const TimetableTables rooms{"TEREM", "ORAREND", "ORARENDZAR", "AEROBIC", "teremazon"};
    static const TimetableTables pools{"Medence", "UORAREND", "UORARENDZAR", "USZAS", "medenceazon"};
    return kind == TimetabledResources::Pools ? pools : rooms;
}

// The data module's lists of a group board: groups, items, bookings' prefix.
struct GroupBoardLists {
    const char* groups;
    const char* items;
    const char* bookings;
};

const GroupBoardLists& listsOf(ResourceGroups family) {
    static const GroupBoardLists machines{"Gepekcsop", "Gepek", "Szoli"};
    static const GroupBoardLists courts{"Palyakcsop", "Palyak", "Fall"};
    static const GroupBoardLists beds{"Agyakcsop", "Agyak", "Agy"};
    switch (family) {
    case ResourceGroups::Courts: return courts;
    case ResourceGroups::MassageBeds: return beds;
    // Machines leaves the switch and shares the return below it, so the function returns a value
    // on every path.
    case ResourceGroups::Machines: break;
    }
    return machines;
}

// The data module's lists of a timetable board: resources, groups, timetables, bookings' prefix.
struct TimetableBoardLists {
    const char* resources;
    const char* groups;
    const char* weekly;
    const char* frozen;
    const char* bookings;
};

const TimetableBoardLists& listsOf(TimetabledResources kind) {
    static const TimetableBoardLists rooms{"Terem", "Teremcsop", "Orarend", "Orarendzar", "Aer"};
    static const TimetableBoardLists pools{"Medence", "Medencecsop", "UOrarend", "UOrarendzar", "Uszas"};
    return kind == TimetabledResources::Pools ? pools : rooms;
}

}  // namespace

// Keeps a reference, so the data module must outlive this object.
BoardLists::BoardLists(db::DataModule& dm) : dm_(dm) {}

db::Dataset& BoardLists::groups(ResourceGroups family) const {
    return dm_.dataset(QLatin1String(listsOf(family).groups));
}

db::Dataset* BoardLists::findGroups(ResourceGroups family) const {
    return dm_.findDataset(QLatin1String(listsOf(family).groups));
}

db::Dataset& BoardLists::items(ResourceGroups family) const {
    return dm_.dataset(QLatin1String(listsOf(family).items));
}

// The number is appended to the prefix: courts with item 2 give "Fall2". The item is not checked
// here; the lists are numbered from 1.
db::Dataset& BoardLists::bookings(ResourceGroups family, int item) const {
    return dm_.dataset(QLatin1String(listsOf(family).bookings) + QString::number(item));
}

db::Dataset& BoardLists::resources(TimetabledResources kind) const {
    return dm_.dataset(QLatin1String(listsOf(kind).resources));
}

db::Dataset& BoardLists::resourceGroups(TimetabledResources kind) const {
    return dm_.dataset(QLatin1String(listsOf(kind).groups));
}

db::Dataset& BoardLists::timetable(TimetabledResources kind, bool frozen) const {
    return dm_.dataset(QLatin1String(frozen ? listsOf(kind).frozen : listsOf(kind).weekly));
}

db::Dataset& BoardLists::slotBookings(TimetabledResources kind, int slot) const {
    return dm_.dataset(QLatin1String(listsOf(kind).bookings) + QString::number(slot));
}

// Defined here because the header only declares db::Query, and unique_ptr needs the complete type
// to delete it.
BoardLists::~BoardLists() = default;

// The CourseLists object is a temporary that just finds the list; the dataset returned is the data
// module's and stays valid after it.
db::Dataset& BoardLists::instructors() const { return CourseLists(dm_).instructors(); }
db::Dataset& BoardLists::classTypes() const { return CourseLists(dm_).trainingTypes(); }
db::Dataset& BoardLists::passGroups() const { return dm_.dataset(QStringLiteral("Berletcsop")); }

// The table name goes into the text because SQL cannot bind a table as a parameter; it comes from
// the fixed table above, while the unit is bound as a value. The caller picks the dataset, which
// must be one that may have its statement replaced.
void BoardLists::openActiveGroups(db::Dataset& groups, ResourceGroups family, const QVariant& unit) const {
    groups.setSql(QStringLiteral("select *\nfrom %1\nwhere Egysegazon=:Egysegazon\nand Aktiv='T'\norder by megnev")
                      .arg(QLatin1String(groupTable(family))));
    groups.setParam(QStringLiteral("Egysegazon"), unit);
    groups.open();
    groups.first();
}

void BoardLists::openActiveResources(db::Dataset& resources, TimetabledResources kind, const QVariant& unit) const {
    resources.setSql(QStringLiteral("select *\nfrom %1\nwhere aktiv='T'\nand Egysegazon=:Egysegazon\norder by megnev")
                         .arg(QLatin1String(tablesOf(kind).resources)));
    resources.setParam(QStringLiteral("Egysegazon"), unit);
    resources.open();
    resources.first();
}

// Pools with frozen set give "select * from UORARENDZAR where medenceazon=:azon and
// ervdatum=:Ervdatum order by sorszam". The caller binds :azon and then the one parameter that the
// chosen form has: :Ervdatum for a day, :melyiknap for a weekday. Binding must follow the same
// frozen flag as the text.
QString BoardLists::timetableSql(TimetabledResources kind, bool frozen) {
    const TimetableTables& t = tablesOf(kind);
    if (frozen)
        return QStringLiteral("select * from %1 where %2=:azon and ervdatum=:Ervdatum order by sorszam")
            .arg(QLatin1String(t.frozen), QLatin1String(t.resourceColumn));
    return QStringLiteral("select * from %1 where %2=:azon and napokazon=:melyiknap order by sorszam")
        .arg(QLatin1String(t.weekly), QLatin1String(t.resourceColumn));
}

SlotCounts BoardLists::slotCounts(TimetabledResources kind, const QVariant& resource, int slot, const QDate& day) {
    SlotCounts counts;
    if (kind == TimetabledResources::Pools) {
        // The procedure object is fetched by name from the data module, so values of an earlier
        // call are cleared before the new ones are set. The pool's key travels under TEREMAZON
        // here, although the pool tables call that column medenceazon.
        db::StoredProc& p = dm_.proc(QStringLiteral("P_Panelek"));
        p.clearParams();
        p.setParam(QStringLiteral("MELYIK"), procmode::slotcounts::kPool);
        p.setParam(QStringLiteral("DATUM"), day);
        p.setParam(QStringLiteral("TEREMAZON"), resource);
        p.setParam(QStringLiteral("SORSZAM"), slot);
        p.execute();
        counts.entered = p.output(QStringLiteral("BELEPVE")).toInt();
        counts.coupon = p.output(QStringLiteral("KUPONOS")).toInt();
        counts.free = p.output(QStringLiteral("INGYENES")).toInt();
        counts.booked = p.output(QStringLiteral("ELOJEGYEZVE")).toInt();
        return counts;
    }
    // Prepared once: the counters are read again on every click of the board.
    if (!roomSlotCounts_) {
        // Only the rooms get this far, so the table names in the stored statement never need to
        // change.
        const TimetableTables& t = tablesOf(TimetabledResources::Rooms);
        roomSlotCounts_ = std::make_unique<db::Query>(dm_.connection());
        // A null bstatazon marks a row that is booked but not entered. Two plain entries, one with
        // a coupon and one booking give entered 2, booked 1, coupon 1 and free 0. A row with both
        // kuponos and ingyenes 'T' is counted under coupon and under free, so the four counts may
        // add up to more than the rows.
        roomSlotCounts_->setSql(
            QStringLiteral(
                "select count(case when bstatazon is not null and kuponos='F' and ingyenes='F' then 1 end),\n"
                "count(case when bstatazon is null then 1 end),\n"
                "count(case when bstatazon is not null and kuponos='T' then 1 end),\n"
                "count(case when bstatazon is not null and ingyenes='T' then 1 end)\n"
                "from %1\nwhere %2=:TEREMAZON\nand sorszam=:SORSZAM\nand ervdatum=:DATUM")
                .arg(QLatin1String(t.bookings), QLatin1String(t.resourceColumn)));
    }
    db::Query& q = *roomSlotCounts_;
    q.setParam(QStringLiteral("TEREMAZON"), resource);
    q.setParam(QStringLiteral("SORSZAM"), slot);
    q.setParam(QStringLiteral("DATUM"), day);
    q.open();
    // The fields are read by position and must follow the order of the select list, where booked
    // comes second. With no matching bookings the aggregates still return one row, all zeros.
    counts.entered = q.field(0).toInt();
    counts.booked = q.field(1).toInt();
    counts.coupon = q.field(2).toInt();
    counts.free = q.field(3).toInt();
    // Ends this reading but keeps the query object, which the next call fills with new values.
    q.close();
    return counts;
}

// The boards' procedures differ in their name and in the name of the group parameter; the other
// parameters and the ZSETON output must be the same in each. The result is returned as a QVariant,
// so a null output is left for the caller to interpret.
QVariant BoardLists::itemTokens(const char* procedure, const char* groupKeyParam, const QVariant& group,
                                const QDate& day, int item) {
    db::StoredProc& p = dm_.proc(QLatin1String(procedure));
    p.clearParams();
    p.setParam(QLatin1String(groupKeyParam), group);
    p.setParam(QStringLiteral("DATUMTOL"), day);
    // The period is handed over as the day and the day after it: a Monday is passed as Monday to
    // Tuesday.
    p.setParam(QStringLiteral("DATUMIG"), day.addDays(1));
    p.setParam(QStringLiteral("SORSZAM"), item);
    p.execute();
    return p.output(QStringLiteral("ZSETON"));
}

}  // namespace kelvora
