/*
 * Checks the decimal number type from text to result: parsing and printing, rounding to a given
 * scale, then arithmetic, comparison and overflow. Most expectations compare printed text, which
 * pins down the number of decimals as well as the value. Bad text yields an empty result, while a
 * failed calculation throws DbError.
 */
#include "database/DbError.h"
#include "database/Decimal.h"

#include <gtest/gtest.h>

using db::Decimal;

namespace {

// Dereferences the parse result unchecked, so it is only for valid literals; the rejected texts
// call Decimal::parse directly.
Decimal D(const char* s) { return *Decimal::parse(QString::fromLatin1(s)); }

TEST(Decimal, ParsesAndPrintsWithItsScale) {
    EXPECT_EQ(D("12.3400").toString(), "12.3400");
    EXPECT_EQ(D("-0.5").toString(), "-0.5");
    EXPECT_EQ(D("7").toString(), "7");
    EXPECT_EQ(D("12,5").toString(), "12.5");
    EXPECT_EQ(D("99999999999999.9999").toString(), "99999999999999.9999");
    // The smallest 64-bit integer, which has no positive counterpart to print from. It is written
    // as a subtraction because 9223372036854775808 does not fit a signed literal.
    EXPECT_EQ(Decimal(-9223372036854775807LL - 1, 4).toString(), "-922337203685477.5808");
    EXPECT_FALSE(Decimal::parse("1.2.3"));
    EXPECT_FALSE(Decimal::parse("abc"));
    EXPECT_FALSE(Decimal::parse(""));
    EXPECT_FALSE(Decimal::parse("99999999999999999999"));
}

struct RoundCase {
    const char* label;
    const char* value;
    int decimals;
    const char* expected;
};
class DecimalRounding : public ::testing::TestWithParam<RoundCase> {};

TEST_P(DecimalRounding, HalfAwayFromZero) {
    const auto& c = GetParam();
    EXPECT_EQ(D(c.value).rescaled(c.decimals).toString(), c.expected);
}

// The label becomes part of the test's name, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, DecimalRounding,
                         ::testing::Values(RoundCase{"up_half", "2.5", 0, "3"}, RoundCase{"down", "2.4999", 0, "2"},
                                           RoundCase{"neg_half", "-2.5", 0, "-3"},
                                           RoundCase{"four_to_two", "1.2350", 2, "1.24"},
                                           RoundCase{"widen", "1.5", 4, "1.5000"}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(Decimal, ArithmeticIsExact) {
    // 0.1 + 0.2 is exactly 0.3 here, unlike in double.
    EXPECT_EQ(D("0.1000") + D("0.2000"), D("0.3"));
    EXPECT_EQ((D("1500.0000") * D("0.1000")).toString(), "150.0000");
    // Whole operands still give a quotient with four decimals, rounded at the last: 0.66666…
    // becomes 0.6667.
    EXPECT_EQ((D("10") / D("3")).toString(), "3.3333");
    EXPECT_EQ((D("-10") / D("3")).toString(), "-3.3333");
    EXPECT_EQ((D("2") / D("3")).toString(), "0.6667");
    EXPECT_EQ(D("1234.5000").toWhole(), 1235);
    EXPECT_TRUE(D("1.0") == D("1.0000"));
    EXPECT_LT(D("-1"), D("0.0001"));
    // 18 digits with 4 decimals multiplied by a rate stays exact.
    EXPECT_EQ((D("12345678901234.5678") * D("1.0000")).toString(), "12345678901234.5678");
    EXPECT_THROW(D("1") / D("0"), db::DbError);
    // The product is 9 × 10^19, past the 64-bit limit of about 9.22 × 10^18 even before any
    // decimals.
    EXPECT_THROW(D("900000000000000.0000") * D("100000"), db::DbError);
}

// A number too large to keep is refused in the operator's words, not in English.
TEST(Decimal, OverflowIsRefusedInHungarian) {
    try {
        (void)(D("900000000000000.0000") * D("100000"));
        ADD_FAILURE() << "no overflow";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("A szám túl nagy, nem tárolható!"));
    }
}

}  // namespace
