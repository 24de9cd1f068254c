// The instructors' pay decisions as tables: the forint rounding with halves to the even
// forint, the month's last day, the default date windows, the commission kind of an
// assignment, the numbers the band, pay and manual pay dialogs take or refuse, and the pay
// lists' cell colours.
#include "frontdesk/courses/InstructorPayRules.h"

#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

using namespace kelvora;
using testsupport::CaseName;
using testsupport::NamedCase;

namespace {

// The text must be a number Decimal can parse, because the result is dereferenced without a check.
// Use it for fixed test literals, not for typed input.
db::Decimal money(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

// The inner braces of each table row fill the NamedCase base; the amount and the expected forints
// follow.
struct RoundCase : NamedCase {
    // Kept as text so that the digits reach the decimal parser exactly: 3723.3333 has no exact
    // binary floating-point form.
    const char* amount;
    qint64 forints;
};

class RoundToForintTest : public ::testing::TestWithParam<RoundCase> {};

// Checks the result as a scale and a count of units, so the comparison is exact and does not
// depend on how a decimal is printed.
TEST_P(RoundToForintTest, HalvesGoToTheEvenForint) {
    const db::Decimal rounded = RoundToForint(money(GetParam().amount));
    // At scale 0 the units are the whole forints themselves, which is what lets the next check
    // compare them with a plain integer.
    EXPECT_EQ(rounded.scale(), 0);
    EXPECT_EQ(rounded.units(), GetParam().forints);
}

INSTANTIATE_TEST_SUITE_P(Amounts, RoundToForintTest,
                         ::testing::Values(RoundCase{{"HalfBelowEvenGoesDown"}, "1234.5", 1234},
                                           RoundCase{{"HalfBelowOddGoesUp"}, "1235.5", 1236},
                                           RoundCase{{"JustUnderHalf"}, "1234.4999", 1234},
                                           RoundCase{{"JustOverHalf"}, "1234.5001", 1235},
                                           RoundCase{{"WholeStays"}, "6000", 6000},
                                           RoundCase{{"FourDecimalsFromTheDatabase"}, "3723.3333", 3723},
                                           RoundCase{{"HalfAForint"}, "0.5", 0}, RoundCase{{"OneAndAHalf"}, "1.5", 2},
                                           RoundCase{{"NegativeHalfToEven"}, "-1234.5", -1234},
                                           RoundCase{{"NegativeOddHalf"}, "-1235.5", -1236}),
                         CaseName());

// The first date is the question, any day of a month; the second is the last day of that same
// month.
struct MonthEndCase : NamedCase {
    QDate day;
    QDate last;
};

class LastDayOfMonthTest : public ::testing::TestWithParam<MonthEndCase> {};

TEST_P(LastDayOfMonthTest, CountsLeapYears) { EXPECT_EQ(LastDayOfMonth(GetParam().day), GetParam().last); }

// 2100 divides by 100 but not by 400, so its February ends on the 28th, while 2000 divides by 400
// and ends on the 29th. A day that is already the last one, such as 30 April 2026, comes back
// unchanged.
INSTANTIATE_TEST_SUITE_P(Days, LastDayOfMonthTest,
                         ::testing::Values(MonthEndCase{{"LeapFebruary"}, QDate(2024, 2, 1), QDate(2024, 2, 29)},
                                           MonthEndCase{{"CenturyNotLeap"}, QDate(2100, 2, 14), QDate(2100, 2, 28)},
                                           MonthEndCase{{"Year2000Leap"}, QDate(2000, 2, 28), QDate(2000, 2, 29)},
                                           MonthEndCase{{"PlainFebruary"}, QDate(2026, 2, 10), QDate(2026, 2, 28)},
                                           MonthEndCase{{"ThirtyDays"}, QDate(2026, 4, 30), QDate(2026, 4, 30)},
                                           MonthEndCase{{"December"}, QDate(2026, 12, 15), QDate(2026, 12, 31)}),
                         CaseName());

// The expected windows are written as four dates: pay from, pay to, settled from, settled to.
struct WindowCase : NamedCase {
    QDate today;
    PayWindows expected;
};

class DefaultPayWindowsTest : public ::testing::TestWithParam<WindowCase> {};

// Each of the four dates has its own check, so a failure tells which end of which window is wrong.
TEST_P(DefaultPayWindowsTest, StartOnTheMonthsFirstDay) {
    const PayWindows w = DefaultPayWindows(GetParam().today);
    EXPECT_EQ(w.payFrom, GetParam().expected.payFrom);
    EXPECT_EQ(w.payTo, GetParam().expected.payTo);
    EXPECT_EQ(w.settledFrom, GetParam().expected.settledFrom);
    EXPECT_EQ(w.settledTo, GetParam().expected.settledTo);
}

// The pay window covers a whole month, and the settled window runs from the same first day to the
// day after today. For 15 March 2024 that is 1 to 31 March and 1 to 16 March. In January both
// start in the previous year's December, so 10 January 2027 gives a settled window from 1 December
// 2026 to 11 January 2027. The extra day matters because listing up to a date stops at that date's
// midnight.
INSTANTIATE_TEST_SUITE_P(
    Days, DefaultPayWindowsTest,
    ::testing::Values(WindowCase{{"MidMarch"},
                                 QDate(2024, 3, 15),
                                 {QDate(2024, 3, 1), QDate(2024, 3, 31), QDate(2024, 3, 1), QDate(2024, 3, 16)}},
                      WindowCase{{"LeapFebruary"},
                                 QDate(2024, 2, 20),
                                 {QDate(2024, 2, 1), QDate(2024, 2, 29), QDate(2024, 2, 1), QDate(2024, 2, 21)}},
                      WindowCase{{"JanuaryShowsDecember"},
                                 QDate(2027, 1, 10),
                                 {QDate(2026, 12, 1), QDate(2026, 12, 31), QDate(2026, 12, 1), QDate(2027, 1, 11)}},
                      WindowCase{{"LastDayOfTheYear"},
                                 QDate(2026, 12, 31),
                                 {QDate(2026, 12, 1), QDate(2026, 12, 31), QDate(2026, 12, 1), QDate(2027, 1, 1)}}),
    CaseName());

// The two booleans are the dialog's commission tick and its choice of payments as the base; the
// flag and the kind are what must be stored for them.
struct CommissionCase : NamedCase {
    bool commission;
    bool onPayments;
    // The letter the assignment row keeps in JUTALEK, "T" with commission and "F" without.
    const char* flag;
    // The number the assignment row keeps in JUTALEKTIPUSAZON; it has to agree with the flag,
    // since 2 and 3 go with "T" and 1 with "F".
    int kind;
};

class ChooseCommissionTest : public ::testing::TestWithParam<CommissionCase> {};

TEST_P(ChooseCommissionTest, WithoutCommissionIsAlwaysKindOne) {
    const CommissionChoice c = ChooseCommission(GetParam().commission, GetParam().onPayments);
    EXPECT_EQ(c.flag, QString::fromLatin1(GetParam().flag));
    EXPECT_EQ(c.kind, GetParam().kind);
}

// All four combinations are listed. The second row is the one easy to break: a payments choice
// left over from before the tick was removed must be ignored, so false with true still gives "F"
// and 1, not 3.
INSTANTIATE_TEST_SUITE_P(Choices, ChooseCommissionTest,
                         ::testing::Values(CommissionCase{{"Fixed"}, false, false, "F", 1},
                                           CommissionCase{{"FixedAfterPaymentsWasChosen"}, false, true, "F", 1},
                                           CommissionCase{{"ByHeadCount"}, true, false, "T", 2},
                                           CommissionCase{{"OnPayments"}, true, true, "T", 3}),
                         CaseName());

// One typed text is given to both parsers, because they agree on what a whole number looks like
// but differ in how large it may be.
struct NumberCase : NamedCase {
    const char* typed;
    bool headCountTaken;
    bool forintsTaken;
};

class BandNumbersTest : public ::testing::TestWithParam<NumberCase> {};

// A refusal has to return no value and also put the caption of the field into the message, so that
// the user can tell which box to correct.
TEST_P(BandNumbersTest, OnlyWholeNumbersAreTaken) {
    QString why;
    const std::optional<int> count =
        BandHeadCount(QString::fromUtf8(GetParam().typed), QStringLiteral("Főtől :"), &why);
    EXPECT_EQ(count.has_value(), GetParam().headCountTaken);
    if (!count) {
        EXPECT_TRUE(why.contains(QStringLiteral("Főtől :"))) << why.toStdString();
    }
    // Emptied so that the message examined below can come from the amount alone and not from the
    // head count before it.
    why.clear();
    const std::optional<db::Decimal> amount =
        WholeForints(QString::fromUtf8(GetParam().typed), QStringLiteral("Összeg :"), &why);
    EXPECT_EQ(amount.has_value(), GetParam().forintsTaken);
    if (!amount) {
        EXPECT_TRUE(why.contains(QStringLiteral("Összeg :"))) << why.toStdString();
    } else {
        // Both sides are compared as integers after trimming, so " 12 " matches 12. An amount
        // printed with a fraction would fail here, because toLongLong gives 0 for a text such as
        // 12.0.
        EXPECT_EQ(amount->toString().toLongLong(), QString::fromUtf8(GetParam().typed).trimmed().toLongLong());
    }
}

// The comma row is refused although 12,0 is a whole value: the text itself must be whole. A
// thousand million is too many people even though it fits an int, yet it is a valid amount.
// Fourteen nines are still taken as an amount, and one forint more, 100000000000000, is not.
INSTANTIATE_TEST_SUITE_P(
    Typed, BandNumbersTest,
    ::testing::Values(NumberCase{{"Zero"}, "0", true, true}, NumberCase{{"Spaces"}, " 12 ", true, true},
                      NumberCase{{"Decimals"}, "12.5", false, false}, NumberCase{{"Comma"}, "12,0", false, false},
                      NumberCase{{"Negative"}, "-3", false, false}, NumberCase{{"Letters"}, "tíz", false, false},
                      NumberCase{{"Empty"}, "", false, false}, NumberCase{{"TooManyPeople"}, "1000000000", false, true},
                      NumberCase{{"LargestAmount"}, "99999999999999", false, true},
                      NumberCase{{"MoreThanTheColumn"}, "100000000000000", false, false}),
    CaseName());

const QColor kBlue(0, 0, 255), kMaroon(128, 0, 0), kGreen(0, 128, 0), kFuchsia(255, 0, 255), kBlack(0, 0, 0);

// The first five values after the name are what the grid knows about a cell; the last three are
// the look expected for it.
struct PayCellCase : NamedCase {
    PayList list;
    const char* column;
    const char* classKind;
    // "T" or "F" as stored, or an empty text for an item whose mark is null.
    const char* checked;
    bool selected;
    QColor text;
    bool checkBox;
    // Says something just where checkBox is true; the rows without a box expect false.
    bool ticked;
};

class PayCellColoursTest : public ::testing::TestWithParam<PayCellCase> {};

// The colour name is added to a failure because a QColor is hard to read in the test output.
TEST_P(PayCellColoursTest, ByClassKindThenCheckedThenSelection) {
    const PayCellCase& c = GetParam();
    const PayCellLook look = PayCellColours(c.list, QString::fromLatin1(c.column), QString::fromLatin1(c.classKind),
                                            QString::fromLatin1(c.checked), c.selected);
    EXPECT_EQ(look.text, c.text) << look.text.name().toStdString();
    EXPECT_EQ(look.checkBox, c.checkBox);
    EXPECT_EQ(look.ticked, c.ticked);
}

// Selection wins over the check mark, and the check mark over the class kind, so a selected and
// checked Allando cell is fuchsia, a checked one green and an unchecked one blue. An unknown,
// empty or differently cased kind falls back to black. Selection changes the colour but not the
// box: the selected ELLENORIZVE cell of the settled list is still a ticked box.
INSTANTIATE_TEST_SUITE_P(
    Cells, PayCellColoursTest,
    ::testing::Values(
        PayCellCase{
            {"ComputedTimetableClassBlue"}, PayList::Computed, "OSSZEG", "Allando", "", false, kBlue, false, false},
        PayCellCase{{"ComputedCourseSlotMaroon"},
                    PayList::Computed,
                    "OKTATONEV",
                    "Tanfolyam",
                    "",
                    false,
                    kMaroon,
                    false,
                    false},
        PayCellCase{{"ComputedOtherKindBlack"}, PayList::Computed, "OSSZEG", "Egyeb", "", false, kBlack, false, false},
        PayCellCase{{"ComputedNoKindBlack"}, PayList::Computed, "OSSZEG", "", "", false, kBlack, false, false},
        PayCellCase{{"KindIsCaseSensitive"}, PayList::Waiting, "OSSZEG", "ALLANDO", "F", false, kBlack, false, false},
        // The computed list keeps no check mark: a stray one changes nothing.
        PayCellCase{
            {"ComputedIgnoresCheckMark"}, PayList::Computed, "OSSZEG", "Allando", "T", false, kBlue, false, false},
        PayCellCase{{"WaitingUncheckedBlue"}, PayList::Waiting, "NEV", "Allando", "F", false, kBlue, false, false},
        PayCellCase{
            {"WaitingUncheckedMaroon"}, PayList::Waiting, "NEV", "Tanfolyam", "F", false, kMaroon, false, false},
        PayCellCase{
            {"WaitingCheckedGreenOverBlue"}, PayList::Waiting, "NEV", "Allando", "T", false, kGreen, false, false},
        PayCellCase{{"WaitingCheckedGreenOverMaroon"},
                    PayList::Waiting,
                    "OSSZEG",
                    "Tanfolyam",
                    "T",
                    false,
                    kGreen,
                    false,
                    false},
        PayCellCase{{"WaitingCheckedOtherKindGreen"}, PayList::Waiting, "OSSZEG", "", "T", false, kGreen, false, false},
        PayCellCase{
            {"WaitingNullMarkKeepsKind"}, PayList::Waiting, "OSSZEG", "Tanfolyam", "", false, kMaroon, false, false},
        PayCellCase{{"SettledCheckedGreen"}, PayList::Settled, "OSSZEG", "Tanfolyam", "T", false, kGreen, false, false},
        PayCellCase{{"SettledUncheckedBlue"}, PayList::Settled, "ALKNEV", "Allando", "F", false, kBlue, false, false},
        PayCellCase{
            {"SelectedFuchsiaOverGreen"}, PayList::Waiting, "NEV", "Allando", "T", true, kFuchsia, false, false},
        PayCellCase{
            {"SelectedFuchsiaOverMaroon"}, PayList::Computed, "NEV", "Tanfolyam", "", true, kFuchsia, false, false},
        PayCellCase{
            {"SettledMarkTickedBox"}, PayList::Settled, "ELLENORIZVE", "Allando", "T", false, kGreen, true, true},
        PayCellCase{
            {"SettledMarkEmptyBox"}, PayList::Settled, "ELLENORIZVE", "Allando", "F", false, kBlue, true, false},
        PayCellCase{{"SettledNullMarkEmptyBox"}, PayList::Settled, "ELLENORIZVE", "", "", false, kBlack, true, false},
        PayCellCase{
            {"SelectedMarkStillABox"}, PayList::Settled, "ELLENORIZVE", "Allando", "T", true, kFuchsia, true, true},
        // Only the settled list shows the mark as a box.
        PayCellCase{
            {"WaitingMarkColumnIsText"}, PayList::Waiting, "ELLENORIZVE", "Allando", "T", false, kGreen, false, false}),
    CaseName());

// A typed amount without a sign, the direction it is booked in, and the signed amount that must
// come out.
struct StaffAmountCase : NamedCase {
    const char* typed;
    bool in;
    const char* stored;  // nullptr: refused
};

class StaffPayAmountTest : public ::testing::TestWithParam<StaffAmountCase> {};

// Both directions share one parser: the digits come from the user and the sign from the direction,
// with a message whenever nothing is returned.
TEST_P(StaffPayAmountTest, SignComesFromTheDirection) {
    QString why;
    const std::optional<db::Decimal> amount = StaffPayAmount(QString::fromUtf8(GetParam().typed), GetParam().in, &why);
    if (!GetParam().stored) {
        EXPECT_FALSE(amount.has_value());
        EXPECT_FALSE(why.isEmpty());
        // A refused text has no amount, so the comparison below must not be reached.
        return;
    }
    // Fatal on failure, because the next line dereferences the optional.
    ASSERT_TRUE(amount.has_value()) << why.toStdString();
    EXPECT_EQ(*amount, money(GetParam().stored));
}

// 5000 becomes 5000 as a pay-in and -5000 as a pay-out, so a sign typed by the user is refused and
// cannot reverse the direction. Unlike the band amounts, fractions are taken, with a comma as
// well: 0,3 gives 0.3. Five decimals are too many, and zero is refused however it is written.
INSTANTIATE_TEST_SUITE_P(Typed, StaffPayAmountTest,
                         ::testing::Values(StaffAmountCase{{"PayIn"}, "5000", true, "5000"},
                                           StaffAmountCase{{"PayOut"}, "5000", false, "-5000"},
                                           StaffAmountCase{{"BelowOneForint"}, "0,3", true, "0.3"},
                                           StaffAmountCase{{"Zero"}, "0", true, nullptr},
                                           StaffAmountCase{{"ZeroWithDecimals"}, "0.00", false, nullptr},
                                           StaffAmountCase{{"OwnSign"}, "-5000", true, nullptr},
                                           StaffAmountCase{{"FiveDecimals"}, "1.23456", true, nullptr},
                                           StaffAmountCase{{"Text"}, "ötezer", true, nullptr}),
                         CaseName());

// The caption depends on both kind and direction, the ledger kind on the kind alone: 2 for
// instructors and 7 for employees, whichever way the money goes.
TEST(StaffPayCaptionTest, NamesKindAndDirection) {
    EXPECT_EQ(StaffPayCaption(StaffPayKind::Instructor, true), QStringLiteral("Oktatói befizetés"));
    EXPECT_EQ(StaffPayCaption(StaffPayKind::Instructor, false), QStringLiteral("Oktatói kifizetés"));
    EXPECT_EQ(StaffPayCaption(StaffPayKind::Employee, true), QStringLiteral("Dolgozó befizetés"));
    EXPECT_EQ(StaffPayCaption(StaffPayKind::Employee, false), QStringLiteral("Dolgozó kifizetés"));
    EXPECT_EQ(StaffPayLedgerKind(StaffPayKind::Instructor), 2);
    EXPECT_EQ(StaffPayLedgerKind(StaffPayKind::Employee), 7);
    EXPECT_EQ(StaffPayKindFromText(QStringLiteral("Oktató")), StaffPayKind::Instructor);
    EXPECT_EQ(StaffPayKindFromText(QStringLiteral("Dolgozó")), StaffPayKind::Employee);
    // An unknown text gives no kind at all and does not fall back to one of the two.
    EXPECT_FALSE(StaffPayKindFromText(QStringLiteral("Egyéb")).has_value());
}

}  // namespace
