#pragma once
// What the "Pénzügy" tab reads and deletes: the cash-ledger entries (TTORZS) of one kind and
// direction recorded at a business unit within a period, and the deletion of one of them.
#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <memory>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// The tab's lists in the order of its choice: each kind of entry paid in, then paid out (a
// credit: taken, then paid back).
enum class FinanceList {
    OtherIn,
    OtherOut,
    InstructorIn,
    InstructorOut,
    MemberCardIn,
    MemberCardOut,
    MainTillIn,
    MainTillOut,
    ChangeTillIn,
    ChangeTillOut,
    EmployeeIn,
    EmployeeOut,
    CreditTaken,
    CreditRepaid,
};
inline constexpr int kFinanceListCount = 14;

// The grid's column titles of a list, in the order of its select.
QStringList financeListTitles(FinanceList list);

class FinanceListData {
public:
    explicit FinanceListData(db::DataModule& dm);
    ~FinanceListData();

    // QueryPenzugy: the entries last read; the last two columns are the entry's key and the
    // recording operator's (the credit lists end on the entry's key).
    db::Dataset& entries() const { return *entries_; }
    // The list's entries of `unit` recorded between `from` and `until`, both included, newest
    // first (the instructors' and the members' grouped by name).
    void readEntries(FinanceList list, const QDateTime& from, const QDateTime& until, const QVariant& unit);
    // The entry deleted through P_TTorzs_Torles, as one action.
    void deleteEntry(const QVariant& entry);

private:
    db::DataModule& dm_;
    std::unique_ptr<db::Dataset> entries_;
};

}  // namespace kelvora
