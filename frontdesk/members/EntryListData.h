#pragma once
// What the entries window "Belépések" lists: who is in today (count and list by filter and
// order), one member's entries and day tickets (today's or all), and his removed passes, which
// can be put back among the valid ones. The lists read names by joins, so the program's
// operator, unit and seller rows are never moved.
#include <QString>
#include <QVariant>
#include <memory>

namespace db {
class Connection;
class Dataset;
}  // namespace db

namespace kelvora {

// The today's-entries query: BSTAT holds today's entries until the daily archiving. An entry
// whose pass was deleted since still counts: the member is still in the building.
enum class EntryFilter { Inside, Left, All };
// The list of the day's entries by name or by time.
QString TodaysEntriesSql(EntryFilter filter, bool byName);

class EntryListData {
public:
    explicit EntryListData(db::Connection& connection);
    ~EntryListData();

    db::Dataset& entries() const { return *entries_; }  // today's entries
    db::Dataset& history() const { return *history_; }  // the member's entries and day tickets
    db::Dataset& removedPasses() const { return *removed_; }

    // Today's entries read again by the filter, by name or by time; returns their count.
    int entriesOfDay(EntryFilter filter, bool byName);
    // Every current entry by name, with no count.
    void currentEntriesByName();
    // The member's entries and day tickets, today's or (`everything`) the archived ones too,
    // newest first; an invalid member lists member 0's.
    void entriesOfMember(const QVariant& member, bool everything);
    // The member's removed passes, the faulty ones or the expired ones, newest first.
    void removedPassesOf(const QVariant& member, bool faulty);
    // The member whose card code is exactly `ean`; invalid when there is none.
    QVariant memberKeyByBarcode(const QString& ean);
    // PROC_BTORZS_VISSZA as one action: the removed pass is valid again.
    void putBackRemovedPass(int pass);

private:
    db::Connection& conn_;
    std::unique_ptr<db::Dataset> entries_, history_, removed_;
};

}  // namespace kelvora
