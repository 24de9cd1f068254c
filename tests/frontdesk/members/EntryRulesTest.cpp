// The entry rules as a pure table: a pass, its type, the member, the tab and the clock
// in, whether "Igen" is allowed and the lines the operator reads out.
#include "core/EntryRules.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <functional>

using namespace kelvora;

namespace {

// Feeds hand-built inputs to the entry rules and compares the whole decision: permission, lines,
// colours, choices of occasions and the time window. The tests start from one input that passes
// without a line and change just what they are about, with a fixed day and clock so that results
// don't depend on when they run. Weekdays in the windows count from Sunday as 1, so this Wednesday
// is 4, where Qt's own dayOfWeek() gives 3. No database is involved.
const QDate kToday(2024, 5, 8);  // a Wednesday: weekday 4
// Ten o'clock is also the start of kWednesdayMorning, so the unchanged clock tests the window's
// edge.
const QDateTime kNow(kToday, QTime(10, 0));

// An input that is let in with no line at all, as the Plain case proves. A change here shifts the
// starting point of the tests below, so the dates must stay clear of the expiry warning: 31 May is
// 23 days off, and the warning shows at 4 days but not at 5.
EntryRuleInput baseInput() {
    EntryRuleInput in;
    in.tab = TabFomenu;
    in.now = kNow;
    in.entryDate = kNow;
    in.pass.occasionsLeft = 10;
    in.pass.validFrom = QDate(2024, 5, 1);
    in.pass.expiry = QDate(2024, 5, 31);
    in.pass.validUntil = QDate(2024, 5, 31);
    // With 1 the pass counts occasions; the tests that set 15 or 30 get a pass counted in minutes.
    in.type.minutes = 1;
    in.type.closing = QTime(22, 0);
    in.passGroupColour = 0x123456;
    // F refuses an entry dated yesterday. T lifts the refusal of a time window, and an empty value
    // lets yesterday's entry through.
    in.backdating = QStringLiteral("F");
    in.currentUnit = 1;
    return in;
}

// The change is applied to a fresh base input. The lines are compared as a whole list, so their
// order and number count, not just their presence.
struct RuleCase : NamedCase {
    std::function<void(EntryRuleInput&)> change;
    bool allowed;
    QStringList lines;
};

class EntryRuleTable : public ::testing::TestWithParam<RuleCase> {};

// Permission and lines are checked apart, because they don't follow from each other: a warning can
// come with permission, and a refusal can come without a line.
TEST_P(EntryRuleTable, DecidesAndSays) {
    EntryRuleInput in = baseInput();
    GetParam().change(in);
    const EntryDecision d = EntryRules::evaluate(in);
    EXPECT_EQ(d.allowed, GetParam().allowed);
    EXPECT_EQ(d.messages, GetParam().lines) << d.messages.join(u'|').toStdString();
}

// Both ends lie outside the window: 10:00 and 12:00 are refused, 10:01 is let in.
const EntryWindow kWednesdayMorning{4, QTime(10, 0), QTime(12, 0)};

// Cases come in pairs around a limit where there is one, such as expiry in 4 days against 5. A
// change to a rule's comparison should fail on one side of its pair.
INSTANTIATE_TEST_SUITE_P(
    Rules, EntryRuleTable,
    ::testing::Values(
        RuleCase{{"Plain"}, [](EntryRuleInput&) {}, true, {}},
        RuleCase{{"NoOccasionLeft"},
                 [](EntryRuleInput& i) { i.pass.occasionsLeft = 0; },
                 false,
                 {"A bérleten 0 alkalom van!"}},
        RuleCase{{"ExpiredYesterday"},
                 [](EntryRuleInput& i) { i.pass.expiry = kToday.addDays(-1); },
                 false,
                 {"A bérlet 2024.05.07.-én lejárt!"}},
        RuleCase{{"ExpiresToday"},
                 [](EntryRuleInput& i) { i.pass.expiry = kToday; },
                 true,
                 {"A bérlet 0 nap múlva lejár!", "A bérlet ma lejár!"}},
        RuleCase{{"ExpiresInFourDays"},
                 [](EntryRuleInput& i) { i.pass.expiry = kToday.addDays(4); },
                 true,
                 {"A bérlet 4 nap múlva lejár!"}},
        RuleCase{
            {"ExpiresInFiveDaysNoWarning"}, [](EntryRuleInput& i) { i.pass.expiry = kToday.addDays(5); }, true, {}},
        RuleCase{{"NotYetValid"},
                 [](EntryRuleInput& i) { i.pass.validFrom = kToday.addDays(1); },
                 false,
                 {"A bérlet 2024.05.09.-tól érvényes!"}},
        RuleCase{{"ValidUntilPassed"},
                 [](EntryRuleInput& i) { i.pass.validUntil = kToday.addDays(-1); },
                 false,
                 {"A bérlet 2024.05.07.-ig érvényes!"}},
        RuleCase{{"SuspendedFirstDay"},
                 [](EntryRuleInput& i) {
                     // A suspension from the 8th to the 11th already refuses on the 8th: the first
                     // day belongs to it.
                     i.pass.suspendedFrom = kToday;
                     i.pass.suspendedUntil = kToday.addDays(3);
                 },
                 false,
                 {"A bérlet 2024.05.08. -> 2024.05.11. szünetel!"}},
        RuleCase{{"SuspendedLastDay"},
                 [](EntryRuleInput& i) {
                     // The last day belongs to it too: from the 5th to the 8th still refuses on
                     // the 8th.
                     i.pass.suspendedFrom = kToday.addDays(-3);
                     i.pass.suspendedUntil = kToday;
                 },
                 false,
                 {"A bérlet 2024.05.05. -> 2024.05.08. szünetel!"}},
        RuleCase{{"SuspensionEndedYesterday"},
                 [](EntryRuleInput& i) {
                     // Ended on the 7th, so on the 8th it neither refuses nor leaves a line.
                     i.pass.suspendedFrom = kToday.addDays(-3);
                     i.pass.suspendedUntil = kToday.addDays(-1);
                 },
                 true,
                 {}},
        RuleCase{{"WindowStartIsOutside"},
                 [](EntryRuleInput& i) { i.windows = {kWednesdayMorning}; },
                 false,
                 {"Időkorlátos bérlet : 10:00->12:00 !"}},
        RuleCase{{"WindowMinuteAfterStartIsInside"},
                 [](EntryRuleInput& i) {
                     i.windows = {kWednesdayMorning};
                     // The clock and the entry date move together, so that the case tests the
                     // window and not back-dating.
                     i.now = i.entryDate = QDateTime(kToday, QTime(10, 1));
                 },
                 true,
                 {}},
        RuleCase{{"WindowEndIsOutside"},
                 [](EntryRuleInput& i) {
                     i.windows = {kWednesdayMorning};
                     i.now = i.entryDate = QDateTime(kToday, QTime(12, 0));
                 },
                 false,
                 {"Időkorlátos bérlet : 10:00->12:00 !"}},
        RuleCase{{"WindowOfAnotherWeekday"},
                 [](EntryRuleInput& i) {
                     // By the clock 10:00 lies within 8:00 to 20:00, but the window is for weekday
                     // 5 and today is 4. The line shows the hour without a leading zero.
                     i.windows = {{5, QTime(8, 0), QTime(20, 0)}};
                 },
                 false,
                 {"Időkorlátos bérlet : 8:00->20:00 !"}},
        RuleCase{{"WindowOutsideWithBackdatingRight"},
                 [](EntryRuleInput& i) {
                     i.windows = {kWednesdayMorning};
                     // The right turns the refusal into a notice: entry is allowed, yet the
                     // operator still sees the window's line.
                     i.backdating = QStringLiteral("T");
                 },
                 true,
                 {"Időkorlátos bérlet : 10:00->12:00 !"}},
        RuleCase{{"OnceADayUsed"},
                 [](EntryRuleInput& i) {
                     i.type.onceADay = true;
                     i.entriesTodayOfType = 1;
                 },
                 false,
                 {"1 nap csak egyszer léphet be ezzel a bérlettel!"}},
        RuleCase{{"OnceADayNotUsedYet"}, [](EntryRuleInput& i) { i.type.onceADay = true; }, true, {}},
        RuleCase{{"OnceADayNotLiftedByBackdatingRight"},
                 [](EntryRuleInput& i) {
                     // Both rules speak, the daily limit first. The right lifts the window's
                     // refusal but not the daily limit, so the entry stays refused.
                     i.type.onceADay = true;
                     i.entriesTodayOfType = 2;
                     i.backdating = QStringLiteral("T");
                     i.windows = {kWednesdayMorning};
                 },
                 false,
                 {"1 nap csak egyszer léphet be ezzel a bérlettel!", "Időkorlátos bérlet : 10:00->12:00 !"}},
        RuleCase{{"ClassNotPermitted"},
                 [](EntryRuleInput& i) {
                     i.tab = TabTanfolyamok;
                     i.classPermission = QStringLiteral("F");
                 },
                 false,
                 {"Nincs engedélyezve a bérlet erre az órára!"}},
        RuleCase{{"ClassPermissionEmptyLetsIn"},
                 [](EntryRuleInput& i) {
                     i.tab = TabTanfolyamok;
                     // An empty permission counts as permitted; the refusal in the case above
                     // needs an explicit F.
                     i.classPermission = QString();
                 },
                 true,
                 {}},
        RuleCase{{"ClassRefusalNotLiftedByBackdatingRight"},
                 [](EntryRuleInput& i) {
                     // The window's refusal is lifted by the right, the class's is not, and both
                     // lines are still shown.
                     i.tab = TabTanfolyamok;
                     i.classPermission = QStringLiteral("F");
                     i.backdating = QStringLiteral("T");
                     i.windows = {kWednesdayMorning};
                 },
                 false,
                 {"Nincs engedélyezve a bérlet erre az órára!", "Időkorlátos bérlet : 10:00->12:00 !"}},
        RuleCase{{"OtherUnitOnly"},
                 [](EntryRuleInput& i) {
                     i.type.unitOnly = true;
                     // Unit 2 against the current unit 1. The next case has the same restriction
                     // with unit 1 and passes.
                     i.type.unitId = 2;
                 },
                 false,
                 {"Ehhez az egységhez nem léphet be ezzel a bérlettel !"}},
        RuleCase{{"ThisUnitOnly"},
                 [](EntryRuleInput& i) {
                     i.type.unitOnly = true;
                     i.type.unitId = 1;
                 },
                 true,
                 {}},
        RuleCase{{"YesterdayWithoutRight"}, [](EntryRuleInput& i) { i.entryDate = kNow.addDays(-1); }, false, {}},
        RuleCase{{"YesterdayWithEmptyRight"},
                 [](EntryRuleInput& i) {
                     // Only the entry date goes back; the clock stays at today. With F the same
                     // date is refused without a line, so the dialog gets no reason from the
                     // messages.
                     i.entryDate = kNow.addDays(-1);
                     i.backdating = QString();
                 },
                 true,
                 {}},
        RuleCase{{"OpenCreditIsANotice"},
                 [](EntryRuleInput& i) { i.openCredit = db::Decimal(15000000, 4); },
                 true,
                 {"A tagnak 1500 Ft. hitele van!"}},
        RuleCase{{"DebtShownOnRefusal"},
                 [](EntryRuleInput& i) {
                     // The debt line follows the reason for the refusal; a refused pass doesn't
                     // hide what the member owes.
                     i.pass.occasionsLeft = 0;
                     i.memberDebt = db::Decimal::fromInt(2000);
                 },
                 false,
                 {"A bérleten 0 alkalom van!", "A tagnak 2000 Ft. tartozása van!"}},
        RuleCase{{"SurchargeComesLast"},
                 [](EntryRuleInput& i) {
                     i.tab = TabTanfolyamok;
                     i.pass.expiry = kToday;
                     // The second argument is the number of decimals: 5000000 with four of them is
                     // 500, printed without the decimals.
                     i.surcharge = db::Decimal(5000000, 4);
                 },
                 true,
                 {"A bérlet 0 nap múlva lejár!", "A bérlet ma lejár!", "Belépésre ráfizet :500 Ft."}}),
    CaseName());

// The choices stop at the occasions left or at ten. Three left give 1, 2 and 3; twenty left on a
// 30-minute pass give ten choices from 30 to 300.
TEST(EntryRules, OccasionChoicesCountOccasionsOrMinutes) {
    EntryRuleInput in = baseInput();
    in.pass.occasionsLeft = 3;
    EXPECT_EQ(EntryRules::evaluate(in).occasionChoices, (QStringList{"1", "2", "3"}));
    in.pass.occasionsLeft = 20;
    in.type.minutes = 30;
    const EntryDecision d = EntryRules::evaluate(in);
    // Must stop the test on a mismatch, since first() and last() need a list that isn't empty.
    ASSERT_EQ(d.occasionChoices.size(), 10);
    EXPECT_EQ(d.occasionChoices.first(), QStringLiteral("30"));
    EXPECT_EQ(d.occasionChoices.last(), QStringLiteral("300"));
    EXPECT_EQ(d.occasionLabel, QStringLiteral("Perc :"));
}

// A pass that starts in two days gives silver, marks the entry date and shows the starting day in
// its place. Without a refusal the type's own colour comes before the group's, and the group's is
// used when the type has none.
TEST(EntryRules, RefusedPassColoursTheDialogSilverForDates) {
    EntryRuleInput in = baseInput();
    in.pass.validFrom = kToday.addDays(2);
    const EntryDecision d = EntryRules::evaluate(in);
    ASSERT_TRUE(d.dialogColour.has_value());
    EXPECT_EQ(*d.dialogColour, kColourSilver);
    EXPECT_TRUE(d.entryDateYellow);
    EXPECT_EQ(d.entryDateShown, kToday.addDays(2));
    in = baseInput();
    in.type.ownColour = true;
    in.type.colour = 0xABCDEF;
    EXPECT_EQ(EntryRules::evaluate(in).dialogColour, 0xABCDEF);
    EXPECT_EQ(EntryRules::evaluate(baseInput()).dialogColour, 0x123456);
}

// The duration and the entry length are times of day used as lengths: QTime(0, 10) is ten minutes,
// and an entry length of QTime(0, 0) means none is set.
struct WindowCase : NamedCase {
    int tab;
    int minutes;
    QTime duration;
    QTime entryLength;
    QTime from;
    QTime until;
    QString label;
};

class EntryWindowTable : public ::testing::TestWithParam<WindowCase> {};

// The clock stands at 17:50, ten minutes before the slot from 18:00 to 19:00. The slot is filled
// in for every tab, so the gym cases also show that it is left out there. Just the times are
// compared, not the dates.
TEST_P(EntryWindowTable, FromAndUntil) {
    const WindowCase& c = GetParam();
    EntryRuleInput in = baseInput();
    in.now = QDateTime(kToday, QTime(17, 50));
    in.entryDate = in.now;
    in.tab = c.tab;
    in.type.minutes = c.minutes;
    in.type.duration = c.duration;
    in.type.entryLength = c.entryLength;
    in.slotFrom = QTime(18, 0);
    in.slotUntil = QTime(19, 0);
    const EntryDecision d = EntryRules::evaluate(in);
    EXPECT_EQ(d.windowFrom.time(), c.from);
    EXPECT_EQ(d.windowUntil.time(), c.until);
    EXPECT_EQ(d.occasionLabel, c.label);
}

// Class slots widen by the duration at both ends: 18:00 less 10 minutes is 17:40, 19:00 plus 10 is
// 19:10. An entry length replaces the slot's end: 18:00 plus 30 plus 10 minutes is 18:40. A
// 15-minute pass with 5 minutes of duration ends at 17:50 plus 20, or 18:10; with an entry length
// of 40 minutes it ends at 18:30 and the other two no longer count.
INSTANTIATE_TEST_SUITE_P(
    Windows, EntryWindowTable,
    ::testing::Values(
        WindowCase{
            {"ClassSlotBeforeStart"}, TabAerobic, 1, QTime(0, 10), QTime(0, 0), QTime(17, 40), QTime(19, 10), "Alk :"},
        WindowCase{{"ClassSlotWithEntryLength"},
                   TabUszas,
                   1,
                   QTime(0, 10),
                   QTime(0, 30),
                   QTime(17, 40),
                   QTime(18, 40),
                   "Alk :"},
        WindowCase{{"GymUntilClosing"}, TabFomenu, 1, QTime(), QTime(0, 0), QTime(17, 50), QTime(22, 0), "Alk :"},
        WindowCase{{"GymWithEntryLength"}, TabSzoli, 1, QTime(), QTime(1, 0), QTime(17, 50), QTime(18, 50), "Alk :"},
        WindowCase{{"MinutesPass"}, TabSzoli, 15, QTime(0, 5), QTime(0, 0), QTime(17, 50), QTime(18, 10), "Perc :"},
        WindowCase{{"MinutesPassWithEntryLength"},
                   TabFomenu,
                   15,
                   QTime(0, 5),
                   QTime(0, 40),
                   QTime(17, 50),
                   QTime(18, 30),
                   "Perc :"}),
    CaseName());

TEST(EntryRules, ChangingOccasionsMovesTheWindow) {
    EntryRuleInput in = baseInput();
    in.type.minutes = 15;
    // Both times are changed in place by the calls. The start goes in as the current time, the end
    // as an empty value.
    QDateTime from = kNow, until;
    QString label;
    // The number is a position counted from zero: 2 is the third choice, so the window lasts 3
    // times 15, or 45 minutes.
    EntryRules::changeOccasions(in, 2, from, until, label);
    EXPECT_EQ(until, kNow.addSecs(45 * 60));
    EXPECT_EQ(label, QStringLiteral("Perc :"));
    in = baseInput();
    in.tab = TabAerobic;
    in.type.duration = QTime(0, 10);
    in.slotFrom = QTime(11, 0);
    in.slotUntil = QTime(12, 0);
    // On a class tab the window comes from the slot, not from the choice: 11:00 to 12:00 widened
    // by ten minutes at both ends. The values left by the first call are overwritten.
    EntryRules::changeOccasions(in, 1, from, until, label);
    EXPECT_EQ(from.time(), QTime(10, 50));  // no comparison with the current time here
    EXPECT_EQ(until.time(), QTime(12, 10));
}

// A slot of 90 minutes against a class of 60 brings up the question; against a class of 90 it
// doesn't, so equal lengths are no surcharge. contains() is used because other lines may stand
// beside it.
TEST(EntryRules, LongerSlotThanTheClassAsksForASurcharge) {
    EntryRuleInput in = baseInput();
    in.tab = TabAerobic;
    in.slotFrom = QTime(18, 0);
    in.slotUntil = QTime(19, 30);
    in.classLength = QTime(1, 0);
    EXPECT_TRUE(EntryRules::evaluate(in).messages.contains(QStringLiteral("Ráfizetés a belépésre ?")));
    in.classLength = QTime(1, 30);
    EXPECT_FALSE(EntryRules::evaluate(in).messages.contains(QStringLiteral("Ráfizetés a belépésre ?")));
}

}  // namespace
