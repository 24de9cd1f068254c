#pragma once
// Following a change log (HTORZS_VALTOZAS, BTORZS_VALTOZAS, KTORZS_VALTOZAS): every change of
// the table is a row under a rising number, with the transaction that wrote it. A number is
// taken when the row is written, not when it commits, so a look may see 7 and 9 while the desk
// that took 8 has not committed yet, or will undo it. Each look is therefore a snapshot that
// knows the oldest transaction still active when it began: a number missing below the highest
// seen is asked for again until every transaction that could still commit it has ended.
#include <QList>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <map>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace kelvora {

// When a look began: its snapshot's own transaction number and the oldest one then active.
struct LookTime {
    qint64 transaction = 0;
    qint64 oldestActive = 0;
};

struct LoggedChange {
    qint64 number = 0;
    qint64 transaction = 0;  // the writer's; 0 when not noted (rows older than the note)
    int member = 0;          // the credit log's member; 0 when none
};

// Which changes are new to a list: the decision alone.
class ChangeLogFollower {
public:
    // More changes than this at once: the list is read again whole.
    static constexpr int kMostChanges = 256;
    // More numbers missing than this: the list is read again whole.
    static constexpr int kMostMissing = 256;

    bool started() const { return highest_ >= 0; }
    // The list is read whole after a snapshot in which `highest` was the highest number
    // committed; `recent` are that snapshot's rows up to it written by transactions at least as
    // new as its oldest active one (any of them may have committed after rows numbered above).
    void readWholeAt(const LookTime& snapshot, qint64 highest, const std::vector<LoggedChange>& recent);
    // A look reads the rows numbered after this one,
    qint64 after() const { return highest_; }
    // the numbers missing below it that may still come,
    QList<qint64> missing() const;
    bool tooManyMissing() const { return static_cast<int>(missing_.size()) > kMostMissing; }
    // and, while a transaction active at the whole read may still commit, the rows of
    // transactions from `startOldest` on numbered up to `startHighest`.
    bool followsStart() const { return start_.has_value(); }
    qint64 startOldest() const { return start_ ? start_->oldest : 0; }
    qint64 startHighest() const { return start_ ? start_->highest : 0; }
    // The changes new to the list among the rows a look read in `look`, each once, in the
    // order of their numbers; they are followed from now on.
    std::vector<LoggedChange> follow(const LookTime& look, std::vector<LoggedChange> rows);

private:
    struct Start {
        qint64 oldest = 0;   // the oldest transaction active at the whole read (moves on with later looks)
        qint64 before = 0;   // the whole read's own transaction: every writer it missed is older
        qint64 highest = 0;  // the highest number then
        QSet<qint64> seen;   // numbers up to it already in the list
    };
    qint64 highest_ = -1;
    // Number missing -> a transaction number its writer is older than: once the oldest active
    // transaction of a look has reached it, the writer had ended and the number will not come.
    std::map<qint64, qint64> missing_;
    std::optional<Start> start_;
};

// A log's table, and the column of the member it notes (empty: none).
struct ChangeLogTable {
    QString table;
    QString memberColumn;
};
const ChangeLogTable& CreditChangeLog();
const ChangeLogTable& PassChangeLog();
const ChangeLogTable& ProductLineChangeLog();

// Notes where the log stands before its list is read whole.
void StartFollowing(db::Connection& connection, const ChangeLogTable& log, ChangeLogFollower& follower);
// One look at the log: the changes new to the follower, or nothing when the list must be read
// whole (not followed yet, too many changes at once); then StartFollowing comes first.
std::optional<std::vector<LoggedChange>> LookAtLog(db::Connection& connection, const ChangeLogTable& log,
                                                   ChangeLogFollower& follower);

}  // namespace kelvora
