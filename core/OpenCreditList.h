#pragma once
// The main window's open-credit list ("Hitel") after a sale, a settlement or a deletion: only
// the members whose credit lines changed since the list last looked are read again, in place.
// Every change of a credit line is noted with its member under a rising number
// (HTORZS_VALTOZAS), at this desk or another.
#include <QList>
#include <QSet>
#include <QtGlobal>
#include <vector>

namespace db {
class Connection;
class DataModule;
}  // namespace db

namespace kelvora {

struct CreditChange {
    qint64 number = 0;
    int member = 0;
};

// Which changes are new to a list: the decision alone.
class CreditChangeFollower {
public:
    // Numbers this far below the highest one followed are looked at again: another desk's
    // transaction that took its number earlier may commit later.
    static constexpr qint64 kLateWindow = 32;
    // More changes than this at once: the list is read again whole.
    static constexpr int kMostChanges = 256;

    bool started() const { return readAt_ >= 0; }
    // The list was read whole at this count, with these changes (the log just below the count,
    // as it stood before the read) in it; a change below the count not among them is a late one.
    void readWholeAt(qint64 count, const std::vector<CreditChange>& inIt);
    // The log is read from the number after this one.
    qint64 lookAfter() const { return readAt_ - kLateWindow; }
    // The members of the changes not followed yet, each once, in the order of their first
    // change; the changes are followed from now on.
    QList<int> follow(const std::vector<CreditChange>& changes);

private:
    qint64 readAt_ = -1;
    QSet<qint64> followed_;
};

// The count of credit line changes so far.
qint64 CreditChangeCount(db::Connection& connection);
// Up to `limit` changes numbered after `after`, in order.
std::vector<CreditChange> CreditChangesAfter(db::Connection& connection, qint64 after, int limit);

// Brings the open-credit list up to date, if it is open and not being edited: the members changed
// since it last looked are read again in place, the whole list only the first time, after more
// than kMostChanges changes, or when a row cannot be placed among the rows read.
void FollowCreditChanges(db::DataModule& dm);

}  // namespace kelvora
