// Which logged changes a list still has to follow: each new one once; a number skipped below the
// highest seen, as long as its writer may still commit it (then once), and not after every
// transaction that could have written it had ended; a change that another desk committed late
// after the list was read whole; none the whole read held.
#include "core/ChangeLog.h"

#include <gtest/gtest.h>

using kelvora::ChangeLogFollower;
using kelvora::LoggedChange;
using Snapshot = kelvora::LookTime;

namespace {

QList<qint64> numbers(const std::vector<LoggedChange>& changes) {
    QList<qint64> out;
    for (const LoggedChange& c : changes) out << c.number;
    return out;
}

std::vector<LoggedChange> rows(std::initializer_list<qint64> numbers, qint64 transaction = 1) {
    std::vector<LoggedChange> out;
    for (qint64 n : numbers) out.push_back({n, transaction, static_cast<int>(n)});
    return out;
}

}  // namespace

TEST(ChangeLogFollowerTest, FollowsEachChangeOnceAndALateOneWhileItsWriterMayCommit) {
    ChangeLogFollower f;
    EXPECT_FALSE(f.started());
    // Read whole in a snapshot of its own transaction 50, 40 the oldest active: 97 and 99 in it,
    // 98 (of transaction 44) not committed yet.
    f.readWholeAt(Snapshot{50, 40}, 100, {{97, 45, 1}, {99, 48, 2}});
    ASSERT_TRUE(f.started());
    EXPECT_TRUE(f.followsStart());
    EXPECT_EQ(f.startOldest(), 40);
    EXPECT_EQ(f.startHighest(), 100);
    EXPECT_EQ(f.after(), 100);
    const struct {
        const char* what;
        Snapshot look;
        std::vector<LoggedChange> rows;  // what the look read: after, missing and the start's rows
        QList<qint64> fresh;
        QList<qint64> missing;  // after the look
        bool followsStart;
    } steps[] = {
        {"nothing new", {55, 40}, rows({97, 99}, 45), {}, {}, true},
        {"98 committed late, 101 and 103 new, 102 not yet",
         {60, 40},
         rows({97, 98, 99, 101, 103}, 45),
         {98, 101, 103},
         {102},
         true},
        {"the same rows again", {61, 40}, rows({97, 98, 99, 101, 103}, 45), {}, {102}, true},
        {"102 committed; every writer of the whole read's time has ended", {70, 55}, rows({102}), {102}, {}, false},
        {"105 new, 104 not yet", {80, 60}, rows({105}), {105}, {104}, false},
        {"104's writer may still commit", {90, 79}, rows({}), {}, {104}, false},
        {"104's writer ended without it: undone", {95, 80}, rows({}), {}, {}, false},
        {"a number skipped by a look with no other transaction active is undone at once",
         {99, 99},
         rows({107}),
         {107},
         {},
         false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_EQ(numbers(f.follow(step.look, step.rows)), step.fresh);
        EXPECT_EQ(f.missing(), step.missing);
        EXPECT_EQ(f.followsStart(), step.followsStart);
        EXPECT_FALSE(f.tooManyMissing());
    }
    EXPECT_EQ(f.after(), 107);
}

TEST(ChangeLogFollowerTest, AnEmptyLogOrNoOtherDeskActiveNeedsNoStart) {
    ChangeLogFollower empty;
    empty.readWholeAt(Snapshot{10, 10}, 0, {});
    EXPECT_TRUE(empty.started());
    EXPECT_FALSE(empty.followsStart());
    EXPECT_EQ(numbers(empty.follow(Snapshot{12, 11}, rows({1, 2}))), QList<qint64>({1, 2}));
}

TEST(ChangeLogFollowerTest, TooManyNumbersMissingAskForAWholeRead) {
    ChangeLogFollower f;
    f.readWholeAt(Snapshot{10, 10}, 5, {});
    f.follow(Snapshot{20, 15}, rows({6, 7 + ChangeLogFollower::kMostMissing + 1}));
    EXPECT_TRUE(f.tooManyMissing());
}
