// The day ticket's rules without a database: roundings, texts, the purchase mode and the
// opening's entry rules as tables of named cases.
#include "core/DayTicketRules.h"
#include "core/FrontDeskTabs.h"
#include "core/SaleChecks.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

using namespace kelvora;

namespace {

// The parse result is dereferenced unchecked, so the text must be a well-formed number. Amounts
// are written as text rather than as doubles, which keeps values such as 200.4999 exact.
db::Decimal dec(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

// The NamedCase base is the first part of this aggregate, which is why each row begins with the
// case name in its own inner braces. Both numbers stay text until the test body parses them.
struct RoundCase : NamedCase {
    const char* value;
    const char* expected;
};
class HalfToEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(HalfToEvenTest, RoundsTheExtraCharge) {
    EXPECT_EQ(RoundHalfEven(dec(GetParam().value)), dec(GetParam().expected));
}

// An exact half goes to the even neighbour: 200.5 lies between 200 and 201 and becomes 200, while
// 201.5 becomes 202. The rows at 200.4999 and 200.5001 show that the even rule applies to the
// exact half alone, and -2.5 shows the same rule below zero.
INSTANTIATE_TEST_SUITE_P(
    Rows, HalfToEvenTest,
    ::testing::Values(RoundCase{{"HalfDownToEven"}, "200.5", "200"}, RoundCase{{"HalfUpToEven"}, "201.5", "202"},
                      RoundCase{{"BelowHalf"}, "200.4999", "200"}, RoundCase{{"AboveHalf"}, "200.5001", "201"},
                      RoundCase{{"Whole"}, "300", "300"}, RoundCase{{"NegativeHalf"}, "-2.5", "-2"}),
    CaseName());

TEST(DayTicketTexts, PriceListMobileKeyAndDisplay) {
    // The braces value-initialise all ten entries, so the ones not assigned below count as empty
    // extras.
    std::array<db::Decimal, 10> extras{};
    extras[0] = dec("200.5");
    extras[1] = dec("201.5");
    // The last argument counts extras from one, and zero means no extra. Number 1 reads extras[0]:
    // 1000 plus 200.5 gives 1200, and number 2 gives 1202 from 201.5, both ties going to the even
    // side. An empty extra leaves the base price.
    EXPECT_EQ(DayTicketListPrice(dec("1000"), extras, 0), dec("1000"));
    EXPECT_EQ(DayTicketListPrice(dec("1000"), extras, 1), dec("1200"));
    EXPECT_EQ(DayTicketListPrice(dec("1000"), extras, 2), dec("1202"));
    EXPECT_EQ(DayTicketListPrice(dec("1000"), extras, 3), dec("1000"));  // AR3 empty

    // Text for the user has a decimal comma and no trailing zeros, and PriceFromText reads the
    // comma form back. Text that is no number yields an empty result, so callers must test it
    // before dereferencing.
    EXPECT_EQ(PriceText(dec("814.5000")), QStringLiteral("814,5"));
    EXPECT_EQ(PriceText(dec("900.0000")), QStringLiteral("900"));
    EXPECT_EQ(*PriceFromText(QStringLiteral("814,5")), dec("814.5"));
    EXPECT_FALSE(PriceFromText(QStringLiteral("nyolcszáz")));
    EXPECT_EQ(WholePart(dec("814.5")), dec("814"));

    // Separators and the leading 06 are dropped, then the digits are grouped 2-3-2-2. A short
    // number ends after its last filled group without a dangling dash, and digits beyond the ninth
    // are cut off.
    EXPECT_EQ(FormatMobile(QStringLiteral("06 30 123 45 67")), QStringLiteral("(30)123-45-67"));
    EXPECT_EQ(FormatMobile(QStringLiteral("06-30--123")), QStringLiteral("(30)123"));
    EXPECT_EQ(FormatMobile(QStringLiteral("3012345678901")), QStringLiteral("(30)123-45-67"));
    EXPECT_EQ(FormatMobile(QString()), QString());
    // A plus or minus is removed at either end of the key text.
    EXPECT_EQ(StripKeySigns(QStringLiteral("12+")), QStringLiteral("12"));
    EXPECT_EQ(StripKeySigns(QStringLiteral("1-")), QStringLiteral("1"));
    EXPECT_EQ(StripKeySigns(QStringLiteral("+5")), QStringLiteral("5"));

    // The payment mode picks the label before the name and code. Cash gives an empty line even
    // when a member is known.
    EXPECT_EQ(PayerLine(PaymentMode::MemberCard, QStringLiteral("Kiss Éva"), QStringLiteral("12345")),
              QStringLiteral("Tagsági: Kiss Éva(12345)"));
    EXPECT_EQ(PayerLine(PaymentMode::Credit, QStringLiteral("Kiss Éva"), QStringLiteral("12345")),
              QStringLiteral("Hitel: Kiss Éva(12345)"));
    EXPECT_EQ(PayerLine(PaymentMode::Mixed, QStringLiteral("Kiss Éva"), QStringLiteral("12345")),
              QStringLiteral("Egyéb: Kiss Éva(12345)"));
    EXPECT_TRUE(PayerLine(PaymentMode::Cash, QStringLiteral("Kiss Éva"), QStringLiteral("12345")).isEmpty());

    // The first flag wins over the second, whatever the prices. With neither flag set the two
    // amounts decide: 900 against 1000 gives 4, equal amounts give 1. Equality is by value, so
    // 1000.0000 matches 1000.
    EXPECT_EQ(DayTicketPurchaseMode(true, true, dec("0"), dec("1000")), 2);
    EXPECT_EQ(DayTicketPurchaseMode(false, true, dec("800"), dec("1000")), 10);
    EXPECT_EQ(DayTicketPurchaseMode(false, false, dec("900"), dec("1000")), 4);
    EXPECT_EQ(DayTicketPurchaseMode(false, false, dec("1000.0000"), dec("1000")), 1);
}

// One row: setup alters the base facts, and the other fields are the verdict expected from them.
// Notices are compared as a list, so their order and number matter too.
struct RuleCase : NamedCase {
    std::function<void(DayTicketRuleFacts&)> setup;
    bool allowed;
    QStringList notices;
    std::optional<int> colour;
};
class TicketRulesTest : public ::testing::TestWithParam<RuleCase> {};

// Time windows below use this weekday numbering, which differs from QDate::dayOfWeek, where Monday
// is 1.
const QDateTime kNow(QDate(2026, 12, 14), QTime(10, 0));  // a Monday: weekday 2

// Base facts that pass every rule, so a row changes just what it tests. There are no time windows,
// which means no time limit, and the two colours differ so that a verdict shows which one was
// taken.
DayTicketRuleFacts gymFacts() {
    DayTicketRuleFacts f;
    f.tab = TabFomenu;
    f.now = kNow;
    f.validDate = kNow.date();
    f.backdating = QStringLiteral("F");
    f.mainGroups = {1};
    f.passGroupColour = 0x123456;
    f.colour = 0x654321;
    return f;
}

// Each case starts from fresh facts, so one row's changes can't reach another.
TEST_P(TicketRulesTest, Verdict) {
    DayTicketRuleFacts f = gymFacts();
    GetParam().setup(f);
    const DayTicketVerdict v = CheckDayTicketRules(f);
    EXPECT_EQ(v.allowed, GetParam().allowed);
    EXPECT_EQ(v.notices, GetParam().notices);
    EXPECT_EQ(v.colour, GetParam().colour);
}

const QString kWrongTab = QStringLiteral("Nem lehet itt ezen a panelen eladni!");
const QString kWindow = QStringLiteral("Időkorlátos napijegy : 8:00->9:00 !");

// Not every refusal turns the colour red. A wrong tab, a backdated entry and a sold number do; a
// class, window or unit refusal keeps the group colour.
INSTANTIATE_TEST_SUITE_P(
    Rows, TicketRulesTest,
    ::testing::Values(
        RuleCase{{"GymTypeOnGymTabTakesGroupColour"}, [](auto&) {}, true, {}, 0x123456},
        RuleCase{{"OwnColour"}, [](auto& f) { f.ownColour = true; }, true, {}, 0x654321},
        RuleCase{{"SwimmingGroupFitsTheGymTab"}, [](auto& f) { f.mainGroups = {8}; }, true, {}, 0x123456},
        RuleCase{{"YogaGroupRefusedOnTheGymTab"}, [](auto& f) { f.mainGroups = {9}; }, false, {kWrongTab}, kColourRed},
        RuleCase{{"NoMainGroup"}, [](auto& f) { f.mainGroups = {}; }, false, {kWrongTab}, kColourRed},
        RuleCase{{"SaunaOnSunbedTab"},
                 [](auto& f) {
                     f.tab = TabSzoli;
                     f.mainGroups = {4};
                 },
                 true,
                 {},
                 0x123456},
        RuleCase{{"CourseTypeOnCourseTab"},
                 [](auto& f) {
                     // The main group is still 1 here; the course flag is what makes the type fit
                     // this tab.
                     f.tab = TabTanfolyamok;
                     f.courseType = true;
                     f.classPermission = QStringLiteral("T");
                 },
                 true,
                 {},
                 0x123456},
        RuleCase{{"ClassNotAllowed"},
                 [](auto& f) {
                     f.tab = TabAerobic;
                     f.mainGroups = {2};
                     f.classPermission = QStringLiteral("F");
                 },
                 false,
                 {QStringLiteral("Nincs engedélyezve a napijegy erre az órára!")},
                 0x123456},
        RuleCase{{"Backdated"},
                 [](auto& f) { f.validDate = kNow.date().addDays(-1); },
                 false,
                 {QStringLiteral("Régebbre nem lehet beléptetni!")},
                 kColourRed},
        RuleCase{{"BackdatedByOperatorWithTheRight"},
                 [](auto& f) {
                     f.validDate = kNow.date().addDays(-1);
                     f.backdating = QStringLiteral("T");
                 },
                 true,
                 {},
                 0x123456},
        RuleCase{{"AlreadySold"},
                 [](auto& f) { f.soldAt = QDateTime(kNow.date(), QTime(9, 5)); },
                 false,
                 {QStringLiteral("Eladva: 2026.12.14. 9:05:00!")},
                 kColourRed},
        RuleCase{{"OutsideTheWindows"},
                 [](auto& f) {
                     // The first window contains 10:00 but belongs to weekday 3, so it doesn't
                     // help. Monday's window ended at 9:00, and the notice names that one.
                     f.windows = {{3, QTime(8, 0), QTime(12, 0)}, {2, QTime(8, 0), QTime(9, 0)}};
                 },
                 false,
                 {kWindow},
                 0x123456},
        RuleCase{{"InsideAWindow"},
                 [](auto& f) {
                     f.windows = {{2, QTime(9, 0), QTime(11, 0)}};
                 },
                 true,
                 {},
                 0x123456},
        RuleCase{{"WindowEdgeIsOutside"},
                 [](auto& f) {
                     // Now is exactly 10:00, the start of the second window, and the start itself
                     // doesn't count as inside. Two windows fail but one notice results, naming
                     // the later entry.
                     f.windows = {{2, QTime(8, 0), QTime(9, 0)}, {2, QTime(10, 0), QTime(11, 0)}};
                 },
                 false,
                 {QStringLiteral("Időkorlátos napijegy : 10:00->11:00 !")},
                 0x123456},
        RuleCase{{"RightOpensTheWindow"},
                 [](auto& f) {
                     // The right lifts the window's refusal but not its notice, so the entry is
                     // allowed with a message.
                     f.backdating = QStringLiteral("T");
                     f.windows = {{2, QTime(8, 0), QTime(9, 0)}};
                 },
                 true,
                 {kWindow},
                 0x123456},
        RuleCase{{"RightOpensTheWindowButNotTheWrongTab"},
                 [](auto& f) {
                     // The right covers the window alone; the tab refusal stands, and its notice
                     // comes before the window's.
                     f.backdating = QStringLiteral("T");
                     f.mainGroups = {9};
                     f.windows = {{2, QTime(8, 0), QTime(9, 0)}};
                 },
                 false,
                 {kWrongTab, kWindow},
                 kColourRed},
        RuleCase{{"RightOpensTheWindowButNotTheClassRefusal"},
                 [](auto& f) {
                     f.tab = TabAerobic;
                     f.mainGroups = {2};
                     f.classPermission = QStringLiteral("F");
                     f.backdating = QStringLiteral("T");
                     f.windows = {{2, QTime(8, 0), QTime(9, 0)}};
                 },
                 false,
                 {QStringLiteral("Nincs engedélyezve a napijegy erre az órára!"), kWindow},
                 0x123456},
        RuleCase{{"RightOpensTheWindowButNotTheOtherUnit"},
                 [](auto& f) {
                     // The unit rule compares the two units once unitOnly is set. Its notice
                     // follows the window's, and the right doesn't lift it.
                     f.backdating = QStringLiteral("T");
                     f.windows = {{2, QTime(8, 0), QTime(9, 0)}};
                     f.unitOnly = true;
                     f.typeUnit = 2;
                     f.currentUnit = 1;
                 },
                 false,
                 {kWindow, QStringLiteral("Ehhez az egységhez nem léphet be ezzel a napijeggyel !")},
                 0x123456},
        RuleCase{{"SoldNumberStaysRefusedForTheOperatorWithTheRight"},
                 [](auto& f) {
                     // Even with the right, an earlier sale refuses the number.
                     f.backdating = QStringLiteral("T");
                     f.soldAt = QDateTime(kNow.date(), QTime(9, 5));
                     f.windows = {{2, QTime(8, 0), QTime(9, 0)}};
                 },
                 false,
                 {QStringLiteral("Eladva: 2026.12.14. 9:05:00!"), kWindow},
                 kColourRed},
        RuleCase{{"EmptyRightAllowsBackdatingButNotTheWindow"},
                 [](auto& f) {
                     // An empty right differs from both F and T: yesterday's date passes without a
                     // notice, as it would with T, but the window still refuses, as it would with
                     // F.
                     f.backdating.clear();
                     f.validDate = kNow.date().addDays(-1);
                     f.windows = {{2, QTime(8, 0), QTime(9, 0)}};
                 },
                 false,
                 {kWindow},
                 0x123456},
        RuleCase{{"OtherUnitOnly"},
                 [](auto& f) {
                     f.unitOnly = true;
                     f.typeUnit = 2;
                     f.currentUnit = 1;
                 },
                 false,
                 {QStringLiteral("Ehhez az egységhez nem léphet be ezzel a napijeggyel !")},
                 0x123456}),
    CaseName());

}  // namespace
