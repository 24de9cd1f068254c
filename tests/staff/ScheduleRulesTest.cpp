// The calendar and schedule rules as tables: day kinds, the next day type, the
// month's work-day text, the cell colours and the column layout.
#include "staff/ScheduleRules.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

using namespace zovoza;
using testsupport::CaseName;
using testsupport::NamedCase;

namespace {

// A date, the holiday texts as they come from the database, and the kind expected for that day.
struct DayCase : NamedCase {
    QDate date;
    QStringList holidays;
    const char* kind;
};

class CalendarDayKindTest : public ::testing::TestWithParam<DayCase> {};

// The texts pass through HolidayKeys() first, so its handling of badly written ones is tested
// together with the lookup.
TEST_P(CalendarDayKindTest, KindOfTheDay) {
    const DayCase& c = GetParam();
    EXPECT_EQ(CalendarDayKind(c.date, HolidayKeys(c.holidays)), QString::fromUtf8(c.kind));
}

// Holidays are written as two-digit month and day with a point after each, without a year, so
// "10.23." applies in every year. A holiday goes before the weekend: 1 January 2022 and 10 May
// 2025 were Saturdays and still count as "Ünnepnap". Texts such as "5 .06." match no day, so 6 May
// 2025, a Tuesday, stays a work day.
INSTANTIATE_TEST_SUITE_P(
    Rows, CalendarDayKindTest,
    ::testing::Values(DayCase{{"MondayIsAWorkDay"}, QDate(2025, 3, 3), {}, "Munkanap"},
                      DayCase{{"FridayIsAWorkDay"}, QDate(2025, 3, 7), {}, "Munkanap"},
                      DayCase{{"SaturdayIsFree"}, QDate(2025, 3, 8), {}, "Szabadnap"},
                      DayCase{{"SundayIsFree"}, QDate(2025, 3, 9), {}, "Szabadnap"},
                      DayCase{{"October23IsAHoliday"}, QDate(2025, 10, 23), {"10.23."}, "Ünnepnap"},
                      DayCase{{"May10IsAHoliday"}, QDate(2025, 5, 10), {"05.10."}, "Ünnepnap"},
                      DayCase{{"ChristmasIsAHoliday"}, QDate(2025, 12, 25), {"12.25."}, "Ünnepnap"},
                      DayCase{{"NewYearOnSaturdayIsAHoliday"}, QDate(2022, 1, 1), {"01.01."}, "Ünnepnap"},
                      DayCase{{"SundayWithoutHolidayRowIsFree"}, QDate(2022, 1, 2), {"01.01."}, "Szabadnap"},
                      DayCase{{"OneDigitMonthNeverMatches"}, QDate(2025, 5, 6), {"5 .06.", " 5.06."}, "Munkanap"},
                      DayCase{{"HolidayOfAnotherDayDoesNotCount"}, QDate(2025, 10, 22), {"10.23."}, "Munkanap"}),
    CaseName());

// The values of a CalendarDay are month, day, weekday and kind. Sunday is weekday 1, so Monday is
// 2 and Thursday 5. With no holidays passed in, even 1 January is a work day.
TEST(YearCalendarTest, ALeapYearHas366DaysAndTheWeekdaysCountFromSunday) {
    const QList<CalendarDay> leap = YearCalendar(2024, {});
    ASSERT_EQ(leap.size(), 366);
    EXPECT_EQ(YearCalendar(2025, {}).size(), 365);
    // 1 January 2024 was a Monday, 29 February a Thursday.
    EXPECT_EQ(leap.first(), (CalendarDay{1, 1, 2, kWorkDay}));
    // Index 59 is the sixtieth day: 31 days of January and 29 of February.
    EXPECT_EQ(leap.at(59), (CalendarDay{2, 29, 5, kWorkDay}));
    EXPECT_EQ(leap.last(), (CalendarDay{12, 31, 3, kWorkDay}));
}

// An empty optional means that the text names no year.
struct YearTextCase : NamedCase {
    const char* text;
    std::optional<int> year;
};
class YearTextTest : public ::testing::TestWithParam<YearTextCase> {};

TEST_P(YearTextTest, OnlyFourDigitsNameAYear) {
    EXPECT_EQ(FinancialYearNumber(QString::fromUtf8(GetParam().text)), GetParam().year);
}

// "-202" has four characters and would convert to a number, so neither the length nor the
// conversion alone is enough: all four characters must be digits.
INSTANTIATE_TEST_SUITE_P(Rows, YearTextTest,
                         ::testing::Values(YearTextCase{{"FourDigits"}, "2026", 2026},
                                           YearTextCase{{"TwoDigits"}, "26", std::nullopt},
                                           YearTextCase{{"FiveDigits"}, "20266", std::nullopt},
                                           YearTextCase{{"Letters"}, "20a6", std::nullopt},
                                           YearTextCase{{"Empty"}, "", std::nullopt},
                                           YearTextCase{{"Signed"}, "-202", std::nullopt}),
                         CaseName());

// The first argument is the largest year on record, held as text, and is null when there is none.
// Null gives the current year, even in December. 2030 gives 2031 although today is in 2026, so the
// current year is no upper limit.
TEST(ProposedYearTest, TheLargestYearPlusOneOrTheCurrentYear) {
    const QDate today(2026, 12, 14);
    EXPECT_EQ(ProposedYear(QVariant(QStringLiteral("2025")), today), "2026");
    EXPECT_EQ(ProposedYear(QVariant(), today), "2026");
    EXPECT_EQ(ProposedYear(QVariant(QStringLiteral("2030")), today), "2031");
}

// The day types in their order, the type a day has now, and the one that follows; an empty
// optional means that there is nothing to move to.
struct NextTypeCase : NamedCase {
    QList<int> types;
    QVariant current;
    std::optional<int> next;
};
class NextDayTypeTest : public ::testing::TestWithParam<NextTypeCase> {};

TEST_P(NextDayTypeTest, MovesToTheFollowingType) {
    EXPECT_EQ(NextDayType(GetParam().types, GetParam().current), GetParam().next);
}

// The next type is the neighbour in the list, not the next larger number: in 3, 1, 4, 2 the type
// after 1 is 4. The last wraps round to the first, so a single type follows itself. A type that is
// not in the list, or a null one, gives no result instead of starting from the first.
INSTANTIATE_TEST_SUITE_P(Rows, NextDayTypeTest,
                         ::testing::Values(NextTypeCase{{"FirstToSecond"}, {1, 2, 3, 4}, 1, 2},
                                           NextTypeCase{{"InTheDatabaseOrder"}, {3, 1, 4, 2}, 1, 4},
                                           NextTypeCase{{"LastWrapsToFirst"}, {1, 2, 3, 4}, 4, 1},
                                           NextTypeCase{{"SingleTypeStays"}, {1}, 1, 1},
                                           NextTypeCase{{"UnknownTypeDoesNothing"}, {1, 2, 3}, 9, std::nullopt},
                                           NextTypeCase{{"NoTypeDoesNothing"}, {1, 2, 3}, QVariant(), std::nullopt}),
                         CaseName());

// The second figure is the days times eight: 21 x 8 = 168.
TEST(WorkDaysTextTest, TheWorkDaysAndEightHoursEach) {
    EXPECT_EQ(WorkDaysText(21), "21 / 168");
    EXPECT_EQ(WorkDaysText(0), "0 / 0");
}

const QColor kWhite(255, 255, 255), kRed(255, 0, 0), kLightRed(0xFD, 0x87, 0x87), kBlue(0, 0, 255), kGreen(0, 255, 0),
    kYellow(255, 255, 0), kBlack(0, 0, 0);

// The values of a ScheduleCell are the day's kind, its type (null if it has none), whether the
// start time is given, whether the end time is given, and whether the cell is selected.
struct ColourCase : NamedCase {
    ScheduleColumn column;
    ScheduleCell cell;
    CellStyle style;
};
class CellColourTest : public ::testing::TestWithParam<ColourCase> {};

// name() gives text like "#fd8787", so a failed case prints readable colours. It leaves out the
// alpha channel, which is therefore not checked.
TEST_P(CellColourTest, ColourOfTheCell) {
    const CellStyle got = ScheduleCellStyle(GetParam().column, GetParam().cell);
    EXPECT_EQ(got.background.name(), GetParam().style.background.name());
    EXPECT_EQ(got.text.name(), GetParam().style.text.name());
}

// The kind of day sets the background: white, light red or red. Yellow replaces it where type and
// times disagree: one time without the other, type 1 without times, type 3 with times, or a time
// without a type. The day column keeps its colour even then. Selection gives blue with red text,
// but yellow still wins over the blue outside the day column. Green text marks type 3 without
// times, in the type column alone.
INSTANTIATE_TEST_SUITE_P(
    Rows, CellColourTest,
    ::testing::Values(
        ColourCase{
            {"WorkDayWithBothTimesIsWhite"}, ScheduleColumn::From, {kWorkDay, 1, true, true, false}, {kWhite, kBlack}},
        ColourCase{
            {"FreeDayIsLightRed"}, ScheduleColumn::Type, {kFreeDay, 2, false, false, false}, {kLightRed, kBlack}},
        ColourCase{{"HolidayWorkedIsRed"}, ScheduleColumn::From, {kHoliday, 1, true, true, false}, {kRed, kBlack}},
        ColourCase{
            {"OnlyStartIsYellowInFrom"}, ScheduleColumn::From, {kWorkDay, 1, true, false, false}, {kYellow, kBlack}},
        ColourCase{
            {"OnlyStartIsYellowInType"}, ScheduleColumn::Type, {kWorkDay, 1, true, false, false}, {kYellow, kBlack}},
        ColourCase{{"OnlyStartIsYellowInTo"}, ScheduleColumn::To, {kWorkDay, 1, true, false, false}, {kYellow, kBlack}},
        ColourCase{{"OnlyStartKeepsTheDayCellWhite"},
                   ScheduleColumn::Day,
                   {kWorkDay, 1, true, false, false},
                   {kWhite, kBlack}},
        ColourCase{
            {"VacationWithTimesIsYellow"}, ScheduleColumn::From, {kWorkDay, 3, true, true, false}, {kYellow, kBlack}},
        ColourCase{{"VacationWithoutTimesHasGreenType"},
                   ScheduleColumn::Type,
                   {kWorkDay, 3, false, false, false},
                   {kWhite, kGreen}},
        ColourCase{{"VacationOtherCellsBlackText"},
                   ScheduleColumn::From,
                   {kWorkDay, 3, false, false, false},
                   {kWhite, kBlack}},
        ColourCase{{"WorkTypeWithoutTimesIsYellow"},
                   ScheduleColumn::To,
                   {kFreeDay, 1, false, false, false},
                   {kYellow, kBlack}},
        ColourCase{{"NoTypeWithTimeIsYellow"},
                   ScheduleColumn::To,
                   {kWorkDay, QVariant(), false, true, false},
                   {kYellow, kBlack}},
        ColourCase{{"SelectedIsBlueWithRedText"}, ScheduleColumn::From, {kWorkDay, 1, true, true, true}, {kBlue, kRed}},
        ColourCase{
            {"SelectedInconsistentIsYellow"}, ScheduleColumn::From, {kWorkDay, 1, false, true, true}, {kYellow, kRed}},
        ColourCase{{"SelectedDayCellStaysBlue"}, ScheduleColumn::Day, {kWorkDay, 1, false, true, true}, {kBlue, kRed}}),
    CaseName());

// Both limits are exact: no overtime is not red but 1 is, and free days turn red when the first
// number is below the second, so 8 of 9 is red and 9 of 9 is not.
TEST(FigureColourTest, OvertimeAndFreeDays) {
    EXPECT_FALSE(OvertimeIsRed(0));
    EXPECT_TRUE(OvertimeIsRed(1));
    EXPECT_FALSE(FreeDaysAreRed(9, 9));
    EXPECT_TRUE(FreeDaysAreRed(8, 9));
}

// There are three outcomes: a time, a null QVariant for a text that clears the time, and an empty
// optional for a text that is refused. The last two must not be mixed up, or a typing error would
// erase a time.
struct TimeTextCase : NamedCase {
    const char* text;
    std::optional<QVariant> time;
};
class ScheduleTimeTest : public ::testing::TestWithParam<TimeTextCase> {};

TEST_P(ScheduleTimeTest, TypedTimeOfDay) {
    EXPECT_EQ(ParseScheduleTime(QString::fromUtf8(GetParam().text)), GetParam().time);
}

// A lone "8" is a full hour, a colon or a point may separate the parts, and four digits split in
// the middle, so "0730" is 07:30. Minutes need two digits: "8:3" is refused, since it could mean
// 8:03 or 8:30. "25:00" and "8:60" have the right form but are out of range, and are refused
// instead of being carried over.
INSTANTIATE_TEST_SUITE_P(Rows, ScheduleTimeTest,
                         ::testing::Values(TimeTextCase{{"HourOnly"}, "8", QVariant(QTime(8, 0))},
                                           TimeTextCase{{"HoursAndMinutes"}, "8:30", QVariant(QTime(8, 30))},
                                           TimeTextCase{{"PointBetween"}, "16.45", QVariant(QTime(16, 45))},
                                           TimeTextCase{{"FourDigits"}, "0730", QVariant(QTime(7, 30))},
                                           TimeTextCase{{"WithSeconds"}, "07:30:15", QVariant(QTime(7, 30, 15))},
                                           TimeTextCase{{"BlanksAround"}, " 9:00 ", QVariant(QTime(9, 0))},
                                           TimeTextCase{{"EmptyClears"}, "", QVariant()},
                                           TimeTextCase{{"HourTooLarge"}, "25:00", std::nullopt},
                                           TimeTextCase{{"MinutesTooLarge"}, "8:60", std::nullopt},
                                           TimeTextCase{{"OneMinuteDigit"}, "8:3", std::nullopt},
                                           TimeTextCase{{"Letters"}, "nyolc", std::nullopt}),
                         CaseName());

// Seconds are cut off, not rounded: 15:30:45 prints as 15:30. A null value prints as empty text
// and not as midnight.
TEST(PrintedTimeTest, HoursAndMinutesWithoutSeconds) {
    EXPECT_EQ(PrintedTime(QTime(7, 0, 0)), "07:00");
    EXPECT_EQ(PrintedTime(QTime(15, 30, 45)), "15:30");
    EXPECT_EQ(PrintedTime(QVariant()), "");
}

}  // namespace
