// The two computations of the staff program that decide what an employee gets: the
// yearly vacation days (age band, pro rata in the year of entry, children) and a month's
// pay from its wage row.
#include "staff/Payroll.h"
#include "staff/StaffNumbers.h"
#include "staff/Vacation.h"
#include "tests/support/ProcedureHarness.h"

using zovoza::VacationBand;
using zovoza::VacationEntitlement;
using zovoza::VacationInputs;

namespace {

// Only the birth year counts: 1 January and 31 December 1990 both start from 1 January 1991. From
// there to 2 January 2025 are 12420 days, and 12420 / 365.25 = 34.004, so 34, although someone
// born in January 1990 has already turned 35.
TEST(VacationAge, WholeYearsOf365QuarterDaysFromTheFirstJanuaryAfterTheBirthYear) {
    EXPECT_EQ(zovoza::VacationAge(QDate(1990, 12, 31), QDateTime(QDate(2025, 1, 2), QTime(0, 0))), 34);
    EXPECT_EQ(zovoza::VacationAge(QDate(1990, 1, 1), QDateTime(QDate(2025, 1, 2), QTime(0, 0))), 34);
    // The count would begin on 1 January 2001, 153 days after the given day. The quotient of about
    // -0.42 has to be cut towards zero; rounding down would give -1, which no band starting at 0
    // could match.
    EXPECT_EQ(zovoza::VacationAge(QDate(2000, 6, 1), QDateTime(QDate(2000, 8, 1), QTime(0, 0))), 0);
    // An empty birth date is the date system's zero day: well over a hundred years.
    EXPECT_GT(zovoza::VacationAge(QDate(), QDateTime(QDate(2025, 1, 2), QTime(0, 0))), 100);
}

// Bands as the vacation-band list would hold them; 20 days up to 24 years, then 25, then 30.
const QList<VacationBand> kBands = {{0, 24, 20}, {25, 44, 25}, {45, 150, 30}};
// The age is taken on this day, while the entitlement's year is set to 2025 separately in the test
// body. Another year here changes the ages and so the bands the rows expect.
const QDateTime kNow(QDate(2025, 1, 2), QTime(10, 0));

// The rows fill this by position, the inner braces for the NamedCase base first, so a field added
// or moved here shifts the values in each row.
struct VacationCase : NamedCase {
    QDate birth;
    std::optional<QDate> entry;
    bool familyAllowance;
    std::optional<int> childrenDays;
    QList<VacationBand> bands;
    int taken;
    // Due, taken and left in that order; left is due minus taken and may fall below zero, as in
    // {25, 27, -2}.
    VacationEntitlement expected;
};

class VacationTest : public ::testing::TestWithParam<VacationCase> {};

TEST_P(VacationTest, DueTakenAndLeft) {
    const VacationCase& c = GetParam();
    VacationInputs in;
    in.birthDate = c.birth;
    in.latestEntry = c.entry;
    in.familyAllowance = c.familyAllowance;
    in.childrenDays = c.childrenDays;
    in.year = 2025;
    in.bands = c.bands;
    in.takenDays = c.taken;
    EXPECT_EQ(zovoza::CalcVacationEntitlement(in, kNow), c.expected);
}

// The pro rata share is the days from entry to 31 December over 364: 364 / 364 for 1 January, 0 /
// 364 for 31 December. The children's days are added after the cut to whole days: 12 + 4 = 16,
// whereas reducing the sum of 29 would give 14. Where bands overlap, age 34 takes the 22 days
// listed first, not the 28. Without a matching band the base is 0 and only the children's 2 days
// remain.
INSTANTIATE_TEST_SUITE_P(
    Rows, VacationTest,
    ::testing::Values(
        // Born on 31 December 1990: 34 on 2 January 2025, so the 25-44 band.
        VacationCase{{"Age34FromTheLastDayOfTheYear"},
                     QDate(1990, 12, 31),
                     std::nullopt,
                     false,
                     std::nullopt,
                     kBands,
                     0,
                     {25, 0, 25}},
        VacationCase{{"NoEmploymentPeriodFullBase"},
                     QDate(1970, 3, 3),
                     std::nullopt,
                     false,
                     std::nullopt,
                     kBands,
                     0,
                     {30, 0, 30}},
        VacationCase{{"EntryOnTheFirstOfJanuaryFullBase"},
                     QDate(1990, 12, 31),
                     QDate(2025, 1, 1),
                     false,
                     std::nullopt,
                     kBands,
                     0,
                     {25, 0, 25}},
        VacationCase{{"EntryOnTheLastOfDecemberNothing"},
                     QDate(1990, 12, 31),
                     QDate(2025, 12, 31),
                     false,
                     std::nullopt,
                     kBands,
                     0,
                     {0, 0, 0}},
        // 183 days to the year's end out of 364: trunc(183 / 364 * 25) = 12.
        VacationCase{{"EntryInJulyProRata"},
                     QDate(1990, 12, 31),
                     QDate(2025, 7, 1),
                     false,
                     std::nullopt,
                     kBands,
                     0,
                     {12, 0, 12}},
        VacationCase{{"EntryInALaterYearFullBase"},
                     QDate(1990, 12, 31),
                     QDate(2026, 2, 1),
                     false,
                     std::nullopt,
                     kBands,
                     0,
                     {25, 0, 25}},
        VacationCase{{"EntryInAnEarlierYearFullBase"},
                     QDate(1990, 12, 31),
                     QDate(2019, 9, 1),
                     false,
                     std::nullopt,
                     kBands,
                     0,
                     {25, 0, 25}},
        VacationCase{{"ChildrenAfterTheProRataAndNotReduced"},
                     QDate(1990, 12, 31),
                     QDate(2025, 7, 1),
                     true,
                     4,
                     kBands,
                     0,
                     {16, 0, 16}},
        VacationCase{{"ChildrenWithoutFamilyAllowanceNothing"},
                     QDate(1990, 12, 31),
                     std::nullopt,
                     false,
                     4,
                     kBands,
                     0,
                     {25, 0, 25}},
        VacationCase{{"NoMatchingBandStillGetsChildren"},
                     QDate(1990, 12, 31),
                     std::nullopt,
                     true,
                     2,
                     QList<VacationBand>{{50, 60, 30}},
                     0,
                     {2, 0, 2}},
        VacationCase{{"FirstMatchingBandInTheListsOrder"},
                     QDate(1990, 12, 31),
                     std::nullopt,
                     false,
                     std::nullopt,
                     QList<VacationBand>{{30, 40, 22}, {0, 99, 28}},
                     0,
                     {22, 0, 22}},
        VacationCase{{"TakenMoreThanDueIsNegative"},
                     QDate(1990, 12, 31),
                     std::nullopt,
                     false,
                     std::nullopt,
                     kBands,
                     27,
                     {25, 27, -2}},
        VacationCase{
            {"EmptyBirthDateIsOverAHundred"}, QDate(), std::nullopt, false, std::nullopt, kBands, 3, {30, 3, 27}}),
    CaseName());

// Separates a divisor of 365 from the leap year's 366. A band of 365 days makes one remaining day
// worth 365 / 365 = 1; with 366 the quotient stays just under 1 and is cut to 0.
TEST(VacationLeapYear, DividesBy365InALeapYear) {
    VacationInputs in;
    in.birthDate = QDate(1990, 5, 5);
    in.year = 2024;
    in.bands = {{0, 120, 365}};
    in.latestEntry = QDate(2024, 12, 30);  // one day to the year's end
    EXPECT_EQ(zovoza::CalcVacationEntitlement(in, QDateTime(QDate(2024, 3, 1), QTime(9, 0))).due, 1);
}

// ---------------------------------------------------------------------------

db::Decimal d(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

struct PayCase : NamedCase {
    zovoza::WageFigures row;
    const char* hourly;
    const char* overtime;
    const char* total;
};

class PayrollTotalTest : public ::testing::TestWithParam<PayCase> {};

// The products are checked apart from the total because a monthly wage leaves the hourly product
// out of the sum but still reports it. Overtime is added in both modes.
TEST_P(PayrollTotalTest, FollowsTheMonthlySwitchWithEverySupplement) {
    const zovoza::PayrollSum sum = zovoza::SumPayrollItems(GetParam().row);
    EXPECT_EQ(zovoza::PlainFigure(sum.hourlyProduct), GetParam().hourly);
    EXPECT_EQ(zovoza::PlainFigure(sum.overtimeProduct), GetParam().overtime);
    EXPECT_EQ(zovoza::PlainFigure(sum.total), GetParam().total);
}

// Both wages are filled whichever mode is chosen, so taking the wrong one shows in the total: 160
// * 1500 = 240000 against 300000 a month. Overtime adds 10 * 2000 = 20000.
zovoza::WageFigures wage(bool monthly) {
    zovoza::WageFigures w;
    w.monthly = monthly;
    w.hours = d("160");
    w.hourlyWage = d("1500");
    w.monthlyWage = d("300000");
    w.overtimeHours = d("10");
    w.overtimeWage = d("2000");
    return w;
}

// Works on its own copy of the row and returns it. The amounts arrive as text for d(), which
// dereferences the parse result at once and so needs text that parses.
zovoza::WageFigures withItems(zovoza::WageFigures w, const char* fines, const char* deductions,
                              const char* allowances) {
    w.supplement = d("5000");
    w.weekend = d("3000");
    w.fines = d(fines);
    w.deductions = d(deductions);
    w.allowances = d(allowances);
    return w;
}

// With all items the hourly total is 240000 + 20000 + 5000 + 3000 - 1000 - 2500 + 4000 = 268500;
// the monthly one is 60000 higher because 300000 replaces 240000. Positive fines and deductions
// must reach the same 268500, so the sum has to use their size and not their sign.
INSTANTIATE_TEST_SUITE_P(Rows, PayrollTotalTest,
                         ::testing::Values(PayCase{{"HourlyPay"}, wage(false), "240000", "20000", "260000"},
                                           // The hourly product is still shown; only the monthly wage counts.
                                           PayCase{
                                               {"MonthlyPayIgnoresTheHours"}, wage(true), "240000", "20000", "320000"},
                                           PayCase{{"HourlyWithSupplementsAndItems"},
                                                   withItems(wage(false), "-1000", "-2500", "4000"),
                                                   "240000",
                                                   "20000",
                                                   "268500"},
                                           PayCase{{"MonthlyWithSupplementsAndItems"},
                                                   withItems(wage(true), "-1000", "-2500", "4000"),
                                                   "240000",
                                                   "20000",
                                                   "328500"},
                                           // A fine or deduction once booked without its minus sign still takes away.
                                           PayCase{{"PositiveFineAndDeductionStillReduce"},
                                                   withItems(wage(false), "1000", "2500", "4000"),
                                                   "240000",
                                                   "20000",
                                                   "268500"},
                                           PayCase{{"DecimalHourlyWage"},
                                                   [] {
                                                       // The mode and the overtime fields keep their
                                                       // defaults, so the row also relies on a new
                                                       // WageFigures being hourly with zero amounts. 2 *
                                                       // 12.5 must print as 25, without a trailing decimal
                                                       // zero.
                                                       zovoza::WageFigures w;
                                                       w.hours = d("2");
                                                       w.hourlyWage = d("12.5");
                                                       return w;
                                                   }(),
                                                   "25",
                                                   "0",
                                                   "25"},
                                           PayCase{{"EmptyRow"}, zovoza::WageFigures{}, "0", "0", "0"}),
                         CaseName());

// The kind alone settles the sign and the typed one is dropped: 1500 and -1500 both become -1500
// for a fine and 1500 for an allowance.
struct ItemSignCase : NamedCase {
    zovoza::PayrollItemKind kind;
    const char* typed;
    const char* stored;
};

class ItemSignTest : public ::testing::TestWithParam<ItemSignCase> {};

TEST_P(ItemSignTest, DeductionsAndFinesNegativeAllowancesPositive) {
    EXPECT_EQ(zovoza::SignedItemAmount(GetParam().kind, d(GetParam().typed)), d(GetParam().stored));
}

using K = zovoza::PayrollItemKind;
// Each kind needs a row with and one without the minus sign, because one alone would also pass
// with code that merely kept or flipped the sign.
INSTANTIATE_TEST_SUITE_P(Rows, ItemSignTest,
                         ::testing::Values(ItemSignCase{{"Deduction"}, K::Deduction, "1500", "-1500"},
                                           ItemSignCase{{"DeductionTypedNegative"}, K::Deduction, "-1500", "-1500"},
                                           ItemSignCase{{"Allowance"}, K::Allowance, "1500", "1500"},
                                           ItemSignCase{{"AllowanceTypedNegative"}, K::Allowance, "-1500", "1500"},
                                           ItemSignCase{{"Fine"}, K::Fine, "1500", "-1500"},
                                           ItemSignCase{{"FineTypedNegative"}, K::Fine, "-1500", "-1500"}),
                         CaseName());

}  // namespace

namespace {

// typed and shown use points for thousands and a comma for decimals, while read has a decimal
// point for db::Decimal::parse. So 1.500 means fifteen hundred in shown, but would mean one and a
// half in read.
struct StaffNumberCase : NamedCase {
    const char* typed;
    std::optional<const char*> read;  // as plain decimal text; nullopt: refused
    const char* shown;                // written back with two decimals at most
};

class StaffNumberTest : public ::testing::TestWithParam<StaffNumberCase> {};

// The ASSERT ends the test when only one side holds a value, and the return covers both being
// empty, so neither optional is dereferenced without content. An accepted number is then formatted
// again: 1500 must come back as 1.500.
TEST_P(StaffNumberTest, ThousandsPointsAndDecimalComma) {
    const StaffNumberCase& c = GetParam();
    const auto read = zovoza::ParseStaffNumber(QString::fromUtf8(c.typed));
    ASSERT_EQ(read.has_value(), c.read.has_value());
    if (!read) return;
    EXPECT_EQ(*read, *db::Decimal::parse(QString::fromLatin1(*c.read)));
    EXPECT_EQ(zovoza::FormatStaffNumber(*read), QString::fromUtf8(c.shown));
}

// Empty input is refused and not read as zero. For refused rows shown is not looked at, because
// the test has already returned.
INSTANTIATE_TEST_SUITE_P(Rows, StaffNumberTest,
                         ::testing::Values(StaffNumberCase{{"Whole"}, "1500", "1500", "1.500"},
                                           StaffNumberCase{{"ThousandsPoints"}, "1.234.567", "1234567", "1.234.567"},
                                           StaffNumberCase{{"DecimalComma"}, "1.234,5", "1234.5", "1.234,5"},
                                           StaffNumberCase{{"Negative"}, "-350.000", "-350000", "-350.000"},
                                           StaffNumberCase{{"Blanks"}, " 12 500 ", "12500", "12.500"},
                                           StaffNumberCase{{"Small"}, "0,25", "0.25", "0,25"},
                                           StaffNumberCase{{"Empty"}, "", std::nullopt, ""},
                                           StaffNumberCase{{"Words"}, "sok", std::nullopt, ""}),
                         CaseName());

}  // namespace
