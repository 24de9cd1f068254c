// Which credit changes a list still has to follow: the new ones once, a late one (a number below
// the highest followed that was not there before, another desk's transaction committing later)
// too, and none it already followed or that its whole read held.
#include "core/OpenCreditList.h"

#include <gtest/gtest.h>

using kelvora::CreditChange;
using kelvora::CreditChangeFollower;

TEST(CreditChangeFollowerTest, FollowsEachChangeOnceLateOnesIncluded) {
    CreditChangeFollower f;
    EXPECT_FALSE(f.started());
    // Read whole at 100 with the changes 97 and 99 in it; 98 was not committed yet.
    f.readWholeAt(100, {{97, 1}, {99, 2}});
    EXPECT_TRUE(f.started());
    EXPECT_EQ(f.lookAfter(), 100 - CreditChangeFollower::kLateWindow);
    const struct {
        const char* what;
        std::vector<CreditChange> log;  // what the log holds after lookAfter()
        QList<int> members;
    } steps[] = {
        {"nothing new", {{97, 1}, {99, 2}}, {}},
        {"two sales of one member and one of another", {{97, 1}, {99, 2}, {101, 5}, {102, 6}, {103, 5}}, {5, 6}},
        {"the same log again", {{97, 1}, {99, 2}, {101, 5}, {102, 6}, {103, 5}}, {}},
        {"the late one committed", {{97, 1}, {98, 7}, {99, 2}, {101, 5}, {102, 6}, {103, 5}}, {7}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        std::vector<CreditChange> log;
        for (const CreditChange& c : step.log)
            if (c.number > f.lookAfter()) log.push_back(c);
        EXPECT_EQ(f.follow(log), step.members);
    }
    EXPECT_EQ(f.lookAfter(), 103 - CreditChangeFollower::kLateWindow);
    // Far behind the highest: a number below the window is not looked at again.
    EXPECT_EQ(f.follow({{300, 8}}), QList<int>({8}));
    EXPECT_EQ(f.follow({{103, 9}, {301, 9}}), QList<int>({9}));
}
