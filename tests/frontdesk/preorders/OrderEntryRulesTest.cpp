// The pre-order entry's deadline fields as they are left and stepped, the payable of a new
// and a changed order, the business order's name and the card reader's stray characters.
#include "frontdesk/preorders/OrderEntryRules.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

using namespace kelvora;
using testsupport::CaseName;
using testsupport::NamedCase;

namespace {

// A fixed day, so the expected fallbacks can be written out: a refused or empty month becomes
// "03".
const QDate kToday(2027, 3, 15);
const QString kMonth = QStringLiteral("A hónap megadása hibás!");
const QString kHour = QStringLiteral("Az óra megadása hibás!");
const QString kMinute = QStringLiteral("Az perc megadása hibás!");

// The typed and expected texts hold all four fields, because leaving one field may change another:
// leaving the month can reset the day. An empty messages list means that nothing may be reported.
struct LeaveCase : NamedCase {
    DeadlineField field;
    DeadlineText typed;
    DeadlineText expected;
    QStringList messages;
    bool weekday;
};

class LeaveDeadlineTest : public ::testing::TestWithParam<LeaveCase> {};

// The parts are compared one by one, so a failure names the field that went wrong.
TEST_P(LeaveDeadlineTest, NormalisesTheFieldLeft) {
    const LeaveCase& c = GetParam();
    const DeadlineLeft left = LeaveDeadlineField(c.field, c.typed, kToday);
    EXPECT_EQ(left.fields.year, c.expected.year);
    EXPECT_EQ(left.fields.month, c.expected.month);
    EXPECT_EQ(left.fields.day, c.expected.day);
    EXPECT_EQ(left.fields.time, c.expected.time);
    EXPECT_EQ(left.messages, c.messages);
    EXPECT_EQ(left.showWeekday, c.weekday);
}

using F = DeadlineField;
// A bad month such as 13 brings a message, this month and no weekday; an empty one gives this
// month silently. A day too long for its month depends on the field left: 30 February 2028 becomes
// 01 when the month is left, but 29 when the day is left. A bad hour becomes 10 and keeps the
// minutes, 25:30 to 10:30; bad minutes become 00, 09:75 to 09:00; both bad give 12:00 with two
// messages, the hour's first.
INSTANTIATE_TEST_SUITE_P(
    Fields, LeaveDeadlineTest,
    ::testing::Values(
        LeaveCase{{"MonthGetsItsZero"}, F::Month, {"2027", "2", "10", ""}, {"2027", "02", "10", ""}, {}, true},
        LeaveCase{{"Month13IsRefused"}, F::Month, {"2027", "13", "10", ""}, {"2027", "03", "10", ""}, {kMonth}, false},
        LeaveCase{{"MonthZeroIsRefused"}, F::Month, {"2027", "0", "10", ""}, {"2027", "03", "10", ""}, {kMonth}, false},
        LeaveCase{{"LettersInTheMonthAreRefused"},
                  F::Month,
                  {"2027", "x", "10", ""},
                  {"2027", "03", "10", ""},
                  {kMonth},
                  false},
        LeaveCase{{"EmptyMonthIsThisMonth"}, F::Month, {"2027", "", "10", ""}, {"2027", "03", "10", ""}, {}, true},
        LeaveCase{{"LeapFebruaryMonthLeftResetsDay30"},
                  F::Month,
                  {"2028", "02", "30", ""},
                  {"2028", "02", "01", ""},
                  {},
                  true},
        LeaveCase{{"LeapFebruaryKeepsDay29"}, F::Month, {"2028", "02", "29", ""}, {"2028", "02", "29", ""}, {}, true},
        LeaveCase{
            {"CommonFebruaryResetsDay29"}, F::Month, {"2027", "02", "29", ""}, {"2027", "02", "01", ""}, {}, true},
        LeaveCase{
            {"LeapFebruaryDayLeftBecomes29"}, F::Day, {"2028", "02", "30", ""}, {"2028", "02", "29", ""}, {}, true},
        LeaveCase{
            {"CommonFebruaryDayLeftBecomes28"}, F::Day, {"2027", "02", "30", ""}, {"2027", "02", "28", ""}, {}, true},
        LeaveCase{{"EmptyDayIsTheLastDay"}, F::Day, {"2027", "04", "", ""}, {"2027", "04", "30", ""}, {}, true},
        LeaveCase{{"DayZeroIsTheLastDay"}, F::Day, {"2027", "04", "0", ""}, {"2027", "04", "30", ""}, {}, true},
        LeaveCase{{"DayGetsItsZero"}, F::Day, {"2027", "04", "7", ""}, {"2027", "04", "07", ""}, {}, true},
        LeaveCase{
            {"YearWithTheDateShowsWeekday"}, F::Year, {"2029", "04", "07", ""}, {"2029", "04", "07", ""}, {}, true},
        LeaveCase{
            {"BlankTimeIsNoon"}, F::Time, {"2027", "04", "07", "  :  "}, {"2027", "04", "07", "12:00"}, {}, false},
        LeaveCase{
            {"Hour25IsTen"}, F::Time, {"2027", "04", "07", "25:30"}, {"2027", "04", "07", "10:30"}, {kHour}, false},
        LeaveCase{{"Hour25Minute75IsNoon"},
                  F::Time,
                  {"2027", "04", "07", "25:75"},
                  {"2027", "04", "07", "12:00"},
                  {kHour, kMinute},
                  false},
        LeaveCase{{"Minute75IsTheFullHour"},
                  F::Time,
                  {"2027", "04", "07", "09:75"},
                  {"2027", "04", "07", "09:00"},
                  {kMinute},
                  false},
        LeaveCase{{"GoodTimeStays"}, F::Time, {"2027", "04", "07", "23:59"}, {"2027", "04", "07", "23:59"}, {}, false}),
    CaseName());

struct StepCase : NamedCase {
    DeadlineField field;
    bool up;
    DeadlineText from;
    DeadlineText expected;
};

class StepDeadlineTest : public ::testing::TestWithParam<StepCase> {};

// Here the whole text is compared, so a step must also leave the other fields alone.
TEST_P(StepDeadlineTest, StepsWithinTheFieldsRange) {
    const StepCase& c = GetParam();
    EXPECT_EQ(StepDeadlineField(c.field, c.from, c.up), c.expected);
}

// Steps stop at the ends and never wrap or carry: month 12 stays 12 and the year does not move.
// The last day comes from the year and month, so up from 28 February gives 29 in 2028 but stays in
// 2027. An empty field has nothing to count from and stays empty.
INSTANTIATE_TEST_SUITE_P(
    Arrows, StepDeadlineTest,
    ::testing::Values(
        StepCase{{"YearUp"}, F::Year, true, {"2027", "12", "31", ""}, {"2028", "12", "31", ""}},
        StepCase{{"YearDown"}, F::Year, false, {"2027", "12", "31", ""}, {"2026", "12", "31", ""}},
        StepCase{{"MonthUp"}, F::Month, true, {"2027", "09", "01", ""}, {"2027", "10", "01", ""}},
        StepCase{{"MonthUpAt12Stays"}, F::Month, true, {"2027", "12", "01", ""}, {"2027", "12", "01", ""}},
        StepCase{{"MonthDownAt1Stays"}, F::Month, false, {"2027", "01", "01", ""}, {"2027", "01", "01", ""}},
        StepCase{{"DayDownAt1Stays"}, F::Day, false, {"2027", "05", "01", ""}, {"2027", "05", "01", ""}},
        StepCase{{"DayUpOnCommon28FebruaryStays"}, F::Day, true, {"2027", "02", "28", ""}, {"2027", "02", "28", ""}},
        StepCase{{"DayUpOnLeap28February"}, F::Day, true, {"2028", "02", "28", ""}, {"2028", "02", "29", ""}},
        StepCase{{"EmptyDayStays"}, F::Day, true, {"2027", "02", "", ""}, {"2027", "02", "", ""}},
        StepCase{{"EmptyYearStays"}, F::Year, false, {"", "02", "01", ""}, {"", "02", "01", ""}}),
    CaseName());

TEST(OrderEntryRules, PayableSubtractsATypedDepositAndAddsAStoredOne) {
    // The parsed value is dereferenced unchecked, so only readable numbers may be passed in.
    const auto amount = [](const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); };
    // The last argument tells how the deposit is signed. False means typed as a positive sum,
    // 10000 - 2000; true means stored negative, 10000 + (-2000). Rescaling to 0 decimals makes the
    // text comparable.
    EXPECT_EQ(EntryPayable(amount("10000"), amount("2000"), false).rescaled(0).toString(), "8000");
    EXPECT_EQ(EntryPayable(amount("10000"), amount("-2000"), true).rescaled(0).toString(), "8000");
    EXPECT_EQ(EntryPayable(amount("10000"), amount("0"), false).rescaled(0).toString(), "10000");
}

TEST(OrderEntryRules, BusinessOrderIsNamedAfterUnitWeekdayAndTime) {
    EXPECT_EQ(BusinessOrderName(QStringLiteral("Büfé"), QStringLiteral("Kedd"), QStringLiteral("10:30")),
              QStringLiteral("Üzlet Büfé Kedd 10:30"));
}

TEST(OrderEntryRules, CardCodeLosesTheFirstStrayCharacterOfEachKind) {
    // Upper and lower case count as separate kinds: "_é_É" loses its first "_", the "é" and the
    // "É", which leaves the second "_". The letters "ö" and "Ö" are not dropped but turned into 0,
    // so "1ö2Ö3" gives "10203".
    const std::pair<const char*, const char*> cases[] = {
        {"12345é678", "12345678"}, {"É123_45", "12345"},     {"1é2é3", "12é3"},
        {"1ö2Ö3", "10203"},        {"12345678", "12345678"}, {"_é_É", "_"},
    };
    // The texts hold accented letters, which take two bytes each in UTF-8, so fromLatin1 would
    // split them.
    for (const auto& [typed, expected] : cases)
        EXPECT_EQ(CleanCardCode(QString::fromUtf8(typed)), QString::fromUtf8(expected)) << typed;
}

TEST(OrderEntryRules, DeadlineDateAndTimeNeedReadableFields) {
    EXPECT_EQ(DeadlineDate({"2028", "02", "29", ""}), QDate(2028, 2, 29));
    // A day missing from the calendar gives no date at all; nothing is moved to the nearest day,
    // unlike when a field is left.
    EXPECT_FALSE(DeadlineDate({"2027", "02", "29", ""}));
    EXPECT_FALSE(DeadlineDate({"2027", "", "01", ""}));
    EXPECT_EQ(DeadlineTime(QStringLiteral("09:05")), QTime(9, 5));
    // The blank time mask gives no time here. Turning it into 12:00 is the work of
    // LeaveDeadlineField.
    EXPECT_FALSE(DeadlineTime(QStringLiteral("  :  ")));
}

}  // namespace
