/*
 * Fixes the rounding rules for money: to whole amounts with halves away from zero, cutting towards
 * zero, cash to the nearest five, and the payable amount that joins the first and third. Apart
 * from the cutting test, each rule is a table of rows run through one parameterised test. A row's
 * name becomes part of the test name, so names must be unique within a table and hold only
 * letters, digits and underscores.
 */
#include "core/Money.h"

#include <gtest/gtest.h>

namespace {

using kelvora::RoundHalfAwayFromZero;
using kelvora::TruncateToWhole;

struct RoundCase {
    const char* name;
    double value;
    std::int64_t rounded;
};

class RoundHalfAwayFromZeroTest : public ::testing::TestWithParam<RoundCase> {};

// The double and the decimal overload get the same value and must agree, so an amount does not
// depend on which type carried it. Below zero the half moves away from zero too: -2.5 gives -3,
// not -2.
TEST_P(RoundHalfAwayFromZeroTest, RealAndDecimalAgree) {
    const RoundCase& c = GetParam();
    EXPECT_EQ(RoundHalfAwayFromZero(c.value), c.rounded);
    EXPECT_EQ(RoundHalfAwayFromZero(db::Decimal::fromDouble(c.value, 4)), c.rounded);
}

INSTANTIATE_TEST_SUITE_P(Amounts, RoundHalfAwayFromZeroTest,
                         ::testing::Values(RoundCase{"HalfUp", 2.5, 3}, RoundCase{"HalfDownBelowZero", -2.5, -3},
                                           RoundCase{"JustBelowHalf", 2.49, 2},
                                           RoundCase{"JustBelowHalfNegative", -2.49, -2},
                                           RoundCase{"Whole", 1500.0, 1500}, RoundCase{"Zero", 0.0, 0},
                                           RoundCase{"AboveHalf", 349.75, 350},
                                           RoundCase{"Large", 123456789.5, 123456790}),
                         [](const auto& info) { return std::string(info.param.name); });

// The sign shows the difference from rounding down: -349.9 becomes -349, where a floor would give
// -350. Nothing is rounded up either, so 0.9999 gives 0.
TEST(TruncateToWholeTest, CutsTowardsZero) {
    EXPECT_EQ(TruncateToWhole(*db::Decimal::parse(QStringLiteral("349.9"))), 349);
    EXPECT_EQ(TruncateToWhole(*db::Decimal::parse(QStringLiteral("-349.9"))), -349);
    EXPECT_EQ(TruncateToWhole(*db::Decimal::parse(QStringLiteral("700"))), 700);
    EXPECT_EQ(TruncateToWhole(*db::Decimal::parse(QStringLiteral("0.9999"))), 0);
}

// Amount and result are texts, since RoundCashToFive takes and returns text. That lets the table
// hold input that is no number, which must come back unchanged.
struct CashCase {
    const char* name;
    const char* amount;
    const char* rounded;
};

class RoundCashToFiveTest : public ::testing::TestWithParam<CashCase> {};

// The size is rounded and the sign kept: 1232 goes down to 1230 and 1233 up to 1235, while -12
// gives -10 and -13 gives -15. A result of nothing is "0", without a minus sign.
TEST_P(RoundCashToFiveTest, RoundsToTheNearestFiveBySize) {
    const CashCase& c = GetParam();
    EXPECT_EQ(kelvora::RoundCashToFive(QString::fromLatin1(c.amount)), QString::fromLatin1(c.rounded));
}

INSTANTIATE_TEST_SUITE_P(
    Amounts, RoundCashToFiveTest,
    ::testing::Values(CashCase{"EndsInOne", "1231", "1230"}, CashCase{"EndsInTwo", "1232", "1230"},
                      CashCase{"EndsInThree", "1233", "1235"}, CashCase{"EndsInFour", "1234", "1235"},
                      CashCase{"EndsInFive", "1235", "1235"}, CashCase{"EndsInSix", "1236", "1235"},
                      CashCase{"EndsInSeven", "1237", "1235"}, CashCase{"EndsInEight", "1238", "1240"},
                      CashCase{"EndsInNine", "1239", "1240"}, CashCase{"EndsInZero", "1240", "1240"},
                      CashCase{"NegativeThirteen", "-13", "-15"}, CashCase{"NegativeTwelve", "-12", "-10"},
                      CashCase{"NegativeEight", "-8", "-10"}, CashCase{"NegativeOne", "-1", "0"},
                      CashCase{"Zero", "0", "0"}, CashCase{"Empty", "", ""}, CashCase{"NoNumber", "abc", "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

struct PayableCase {
    const char* name;
    const char* amount;
    bool toFive;
    std::int64_t payable;
};

class RoundPayableTest : public ::testing::TestWithParam<PayableCase> {};

// One rule for every road: the half forint goes up first, then the five forints.
TEST_P(RoundPayableTest, WholeForintsThenFives) {
    const PayableCase& c = GetParam();
    EXPECT_EQ(kelvora::RoundPayable(*db::Decimal::parse(QString::fromLatin1(c.amount)), c.toFive), c.payable);
}

INSTANTIATE_TEST_SUITE_P(Amounts, RoundPayableTest,
                         ::testing::Values(PayableCase{"DiscountedHalfByCard", "332.5", false, 333},
                                           PayableCase{"DiscountedHalfInCash", "332.5", true, 335},
                                           PayableCase{"JustBelowHalfInCash", "332.49", true, 330},
                                           PayableCase{"CashEndsInSeven", "1237", true, 1235},
                                           PayableCase{"CardKeepsTheForint", "1237", false, 1237},
                                           PayableCase{"MoneyBackBySize", "-13", true, -15}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
