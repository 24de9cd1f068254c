// The discount engine: the arithmetic as a table of cases (rules, occasions, base price,
// flags, time → rate and price), then the rule fetch against the database.
#include "core/DiscountEngine.h"
#include "tests/core/FrontDeskFixture.h"
#include "tests/support/ProcedureHarness.h"

#include <QDateTime>

using namespace kelvora;

namespace {

// Checks in two layers how discount rules turn a base price into a price and a rate. The table
// rows fill a PricingRequest and a PricingFacts by hand and give them to PriceSaleLine, so they
// cover the arithmetic without a database. The DiscountEngineTest cases insert rules, passes and
// sales as rows and call ComputeDiscountRate, which has to fetch the same facts before it prices.
// Both layers share kNow as the present moment, except the last test, which leaves the engine
// without a clock. Expected prices are exact decimals, while rates are doubles.
db::Decimal money(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

// Sunday 15 March 2026, 10:00.
const QDateTime kNow(QDate(2026, 3, 15), QTime(10, 0));

// The ids 10 and 100 match the pass type and member in the table's default context, so a rule
// built here applies unless a case changes it. Set regular to false and course to true for a
// course rule.
PricingRule rule(int group, double rate, int rateId = 3) {
    PricingRule r;
    r.group = group;
    r.rate = rate;
    r.rateId = rateId;
    r.hasRate = true;
    r.regular = true;
    r.passTypeId = 10;
    r.memberId = 100;
    return r;
}

// A group 1 rule, bound to a time window and a day. The day id is matched against either the
// weekday number or the special day id in the facts, so both kinds of day share one field.
PricingRule timeRule(double rate, QTime from, QTime to, int day) {
    PricingRule r = rule(1, rate);
    r.from = from;
    r.to = to;
    r.dayId = day;
    return r;
}

// One row of the table: setup changes only what the case is about, and price stays text so that it
// is parsed to an exact decimal instead of passing through a double.
struct PriceCase : NamedCase {
    std::function<void(PricingRequest&, PricingFacts&)> setup;
    const char* price;
    double rate;
};

class PriceSaleLineTest : public ::testing::TestWithParam<PriceCase> {};

// Starts from a full pass of 10 occasions at 1000 with all rule groups on and no rules, which
// would cost 1000 at rate 0. Setup runs after these defaults and before pricing, so a row can
// override each of them.
TEST_P(PriceSaleLineTest, RulesGivePriceAndRate) {
    PricingRequest q;
    q.kind = SaleKind::PassOrDayTicket;
    q.occasions = 10;
    q.basePrice = money("1000");
    q.groups = RuleGroups::all();
    q.context = SaleContext{10, 10, 1, 100, 7, 0};
    PricingFacts f;
    f.now = kNow;
    // Weekdays count from Sunday as 1, which agrees with kNow being a Sunday.
    f.weekday = 1;
    GetParam().setup(q, f);
    const PricingResult r = PriceSaleLine(q, f);
    EXPECT_EQ(r.price, money(GetParam().price)) << r.price.toString().toStdString();
    // The rate is a sum of doubles: 0.1 + 0.05 is not bit for bit 0.15, so a plain equality would
    // fail here.
    EXPECT_DOUBLE_EQ(r.rate, GetParam().rate);
}

// Same pass type as the default context, and kNow falls well inside its validity, so group 2 and
// group 5 rules apply for its holder.
const MemberPass kValidPass{10, QDate(2026, 3, 1), QDate(2026, 3, 31)};

INSTANTIATE_TEST_SUITE_P(
    Rows, PriceSaleLineTest,
    ::testing::Values(
        PriceCase{{"NoRulePassScalesByOccasions"}, [](auto& q, auto&) { q.occasions = 5; }, "500", 0},
        PriceCase{{"NoRuleProductIsItsBasePrice"}, [](auto& q, auto&) { q.kind = SaleKind::Product; }, "1000", 0},
        PriceCase{{"FiveOfTenAtTenPercent"},
                  [](auto& q, auto& f) {
                      // The share of occasions comes first, then the rate: 100 × 5/10 = 50, and 50
                      // × 0.9 = 45.
                      q.occasions = 5;
                      q.basePrice = money("100");
                      f.rules = {rule(3, 0.1)};
                  },
                  "45", 0.1},
        PriceCase{{"TimeOfDayRulesAreSummed"},
                  [](auto&, auto& f) {
                      // 10:00 lies in both windows, so the rates add to 0.15. Group 1 differs here
                      // from groups 2, 3 and 7, where the highest rate wins.
                      f.rules = {timeRule(0.1, QTime(8, 0), QTime(12, 0), 1), timeRule(0.05, QTime(9, 0), QTime(11, 0), 1)};
                  },
                  "850", 0.15},
        PriceCase{{"TimeOfDayUntilTheEndSharp"},
                  [](auto&, auto& f) {
                      // The end of the window is inclusive: 12:00:00 still gets the discount, and
                      // the next case shows that 12:00:01 does not.
                      f.now = QDateTime(kNow.date(), QTime(12, 0));
                      f.rules = {timeRule(0.1, QTime(8, 0), QTime(12, 0), 1)};
                  },
                  "900", 0.1},
        PriceCase{{"TimeOfDayNotAfterTheEnd"},
                  [](auto&, auto& f) {
                      f.now = QDateTime(kNow.date(), QTime(12, 0, 1));
                      f.rules = {timeRule(0.1, QTime(8, 0), QTime(12, 0), 1)};
                  },
                  "1000", 0},
        PriceCase{{"WeekdayAndSpecialDayBothCount"},
                  [](auto&, auto& f) {
                      // Day 1 is the weekday and day 9 the special day; a special day does not
                      // replace the weekday, so 0.1 + 0.2 = 0.3. The rule for day 2 matches
                      // neither and its 0.4 is left out.
                      f.specialDayId = 9;
                      f.rules = {timeRule(0.1, QTime(0, 0), QTime(23, 59), 1), timeRule(0.2, QTime(0, 0), QTime(23, 59), 9),
                                 timeRule(0.4, QTime(0, 0), QTime(23, 59), 2)};
                  },
                  "700", 0.3},
        PriceCase{{"TimeOfDayOfAnotherPassType"},
                  [](auto&, auto& f) {
                      // The sale is of pass type 10, so a time rule for type 11 has no effect even
                      // though its day and window fit.
                      PricingRule r = timeRule(0.1, QTime(8, 0), QTime(12, 0), 1);
                      r.passTypeId = 11;
                      f.rules = {r};
                  },
                  "1000", 0},
        PriceCase{{"MemberRulesTakeTheHighest"},
                  [](auto&, auto& f) { f.rules = {rule(3, 0.1, 3), rule(3, 0.05, 2)}; }, "900", 0.1},
        PriceCase{{"HolderRuleWhilePassIsValid"},
                  [](auto&, auto& f) {
                      // Two holder rules for the same held type give the higher rate, 0.2, and not
                      // the sum of 0.3.
                      f.memberPasses = {kValidPass};
                      f.rules = {rule(2, 0.2), rule(2, 0.1)};
                  },
                  "800", 0.2},
        PriceCase{{"HolderRuleNotOnThePassesLastDay"},
                  [](auto&, auto& f) {
                      // The end date is exclusive for holder rules: a pass that ends today no
                      // longer earns the discount, unlike the inclusive end of a time window.
                      f.memberPasses = {{10, QDate(2026, 3, 1), kNow.date()}};
                      f.rules = {rule(2, 0.2)};
                  },
                  "1000", 0},
        PriceCase{{"HolderRuleFromSaleCountsOnAnExpiredPass"},
                  [](auto&, auto& f) {
                      // The pass ended more than a year before kNow, so an ordinary holder rule
                      // would give nothing. With fromSale set, having the pass among the member's
                      // passes is enough.
                      f.memberPasses = {{10, QDate(2025, 1, 1), QDate(2025, 2, 1)}};
                      PricingRule r = rule(2, 0.2);
                      r.fromSale = true;
                      f.rules = {r};
                  },
                  "800", 0.2},
        PriceCase{{"NoPassesNoHolderOrFixedRules"},
                  [](auto&, auto& f) {
                      // Groups 2 and 5 both depend on a held pass. With memberPasses empty neither
                      // the 0.2 nor the 300 is taken, although the rules name the pass type being
                      // sold.
                      PricingRule fixed = rule(5, 0);
                      fixed.passAmount = money("300");
                      f.rules = {rule(2, 0.2), fixed};
                  },
                  "1000", 0},
        PriceCase{{"TurnoverRulesEachOverTheirOwnPeriod"},
                  [](auto&, auto& f) {
                      // Each rule looks up the turnover of its own number of days. The 7 day sum
                      // of 5000 and the 30 day sum of 20000 both sit exactly on an upper limit,
                      // which is inclusive, so 0.05 + 0.1 = 0.15. The third rule starts 0.0001
                      // above 20000 and stays out.
                      PricingRule week = rule(4, 0.05), month = rule(4, 0.1), big = rule(4, 0.3);
                      week.days = 7;
                      week.turnoverFrom = money("0");
                      week.turnoverTo = money("5000");
                      month.days = 30;
                      month.turnoverFrom = money("10000");
                      month.turnoverTo = money("20000");
                      big.days = 30;
                      big.turnoverFrom = money("20000.0001");
                      big.turnoverTo = money("99999");
                      f.turnoverByDays = {{7, money("5000")}, {30, money("20000")}};
                      f.rules = {week, month, big};
                  },
                  "850", 0.15},
        PriceCase{{"FixedAmountHighestOfTheHeldTypes"},
                  [](auto&, auto& f) {
                      // Fixed amounts do not add up: the higher one, 300, comes off and 120 is
                      // ignored. The day ticket amount of 50 plays no part because a pass is being
                      // sold. The rate stays 0, since an amount is not a percentage.
                      f.memberPasses = {kValidPass};
                      PricingRule a = rule(5, 0), b = rule(5, 0);
                      a.passAmount = money("300");
                      b.passAmount = money("120");
                      a.dayTicketAmount = money("50");
                      f.rules = {a, b};
                  },
                  "700", 0},
        PriceCase{{"FixedAmountOfADayTicket"},
                  [](auto& q, auto& f) {
                      // The same rule carries an amount for each kind of ticket; the day ticket
                      // flag picks 50 instead of 300, so 1000 − 50 = 950.
                      q.dayTicket = true;
                      f.memberPasses = {kValidPass};
                      PricingRule a = rule(5, 0);
                      a.passAmount = money("300");
                      a.dayTicketAmount = money("50");
                      f.rules = {a};
                  },
                  "950", 0},
        PriceCase{{"MemberOnPassTypeHighest"},
                  [](auto&, auto& f) {
                      // Group 7 needs both the member and the pass type to match, so the 0.5 for
                      // type 11 drops out before the highest of 0.1 and 0.2 is taken.
                      PricingRule other = rule(7, 0.5);
                      other.passTypeId = 11;
                      f.rules = {rule(7, 0.1), rule(7, 0.2), other};
                  },
                  "800", 0.2},
        PriceCase{{"GroupsAddUp"},
                  [](auto&, auto& f) {
                      // Within groups 2, 3 and 7 the highest rate counts, but across groups the
                      // results are summed: 0.05 + 0.1 + 0.1 + 0.05 = 0.3.
                      f.memberPasses = {kValidPass};
                      f.rules = {timeRule(0.05, QTime(8, 0), QTime(12, 0), 1), rule(2, 0.1), rule(3, 0.1), rule(7, 0.05)};
                  },
                  "700", 0.3},
        PriceCase{{"FlagsOffIgnoreTheirGroups"},
                  [](auto& q, auto& f) {
                      // The rules and the held pass would apply on their own; only the group
                      // switches keep them out, so the full price remains.
                      q.groups = RuleGroups::timeOfDayOnly();
                      f.memberPasses = {kValidPass};
                      f.rules = {rule(2, 0.1), rule(3, 0.1), rule(7, 0.05)};
                  },
                  "1000", 0},
        PriceCase{{"CourseTypeTakesOnlyCourseRules"},
                  [](auto& q, auto& f) {
                      // Main group 2 makes this a course type, which skips regular rules: the
                      // higher 0.1 is not considered and the course rule's 0.05 applies.
                      q.context.passMainGroup = 2;
                      PricingRule course = rule(3, 0.05);
                      course.regular = false;
                      course.course = true;
                      f.rules = {rule(3, 0.1), course};
                  },
                  "950", 0.05},
        PriceCase{{"ProductsUseTheirOwnRatesWithoutFilter"},
                  [](auto& q, auto& f) {
                      // Main group 2 would shut out the regular member rule for a pass, but a
                      // product ignores that filter and the time rule as well. The rate is taken
                      // before the amount: 1000 × 0.9 = 900, then 900 − 25 = 875.
                      q.kind = SaleKind::Product;
                      q.context.passMainGroup = 2;
                      f.memberPasses = {kValidPass};
                      PricingRule fixed = rule(5, 0);
                      fixed.productAmount = money("25");
                      f.rules = {rule(3, 0.1), timeRule(0.5, QTime(0, 0), QTime(23, 59), 1), fixed};
                  },
                  "875", 0.1},
        PriceCase{{"SurchargeOnADayTicketOnTheAerobicTab"},
                  [](auto& q, auto& f) {
                      // The surcharge needs both a day ticket and a tab other than the front one.
                      // It is added to the price, 1000 + 200, and leaves the rate at 0. The next
                      // two cases each remove one of the conditions.
                      q.dayTicket = true;
                      q.context.activeTab = 1;
                      f.surcharge = money("200");
                  },
                  "1200", 0},
        PriceCase{{"NoSurchargeOnTheFrontTab"},
                  [](auto& q, auto& f) {
                      q.dayTicket = true;
                      f.surcharge = money("200");
                  },
                  "1000", 0},
        PriceCase{{"NoSurchargeOnAPass"},
                  [](auto& q, auto& f) {
                      q.context.activeTab = 5;
                      f.surcharge = money("200");
                  },
                  "1000", 0},
        PriceCase{{"StackedRatesAreClampedToAll"},
                  [](auto&, auto& f) {
                      // 0.6 + 0.7 = 1.3 is cut to 1, in the reported rate as well as in the price,
                      // which would otherwise fall below zero.
                      f.memberPasses = {kValidPass};
                      f.rules = {rule(2, 0.6), rule(3, 0.7)};
                  },
                  "0", 1},
        PriceCase{{"FixedAmountNeverMakesThePriceNegative"},
                  [](auto&, auto& f) {
                      f.memberPasses = {kValidPass};
                      PricingRule a = rule(5, 0);
                      // 1000 − 1500 would be −500; the price stops at 0. The rate is still 0, so a
                      // free sale cannot be recognised by its rate.
                      a.passAmount = money("1500");
                      f.rules = {a};
                  },
                  "0", 0},
        PriceCase{{"TypeWithoutOccasionsTakesTheBasePrice"},
                  [](auto& q, auto&) {
                      // With no occasions on the type there is nothing to divide by, so the 3
                      // requested occasions are ignored and the base price stands.
                      q.context.passTypeOccasions = 0;
                      q.occasions = 3;
                  },
                  "1000", 0},
        PriceCase{{"ThirdsAreExactToFourDecimals"},
                  [](auto& q, auto&) {
                      // 1000 × 1/3 is kept to four decimals, not rounded to whole units.
                      q.context.passTypeOccasions = 3;
                      q.occasions = 1;
                  },
                  "333.3333", 0}),
    CaseName());

// The price uses the highest member rate, but memberRateId names the first member rule in list
// order. Here that is id 2 with 0.05, although id 3 has 0.1, so the order of the rules matters to
// callers. Without a member rule the id is empty, not 0.
TEST(PriceSaleLineSideEffect, MemberRateIsTheFirstMemberRule) {
    PricingRequest q;
    q.basePrice = money("100");
    q.groups = RuleGroups::memberOnly();
    q.context = SaleContext{10, 1, 1, 100, 0, 0};
    PricingFacts f;
    f.now = kNow;
    f.rules = {rule(3, 0.05, 2), rule(3, 0.1, 3)};
    EXPECT_EQ(PriceSaleLine(q, f).memberRateId, 2);
    f.rules.clear();
    EXPECT_FALSE(PriceSaleLine(q, f).memberRateId);
}

// The fetch: rules, passes, turnover and surcharge as the database holds them.
class DiscountEngineTest : public ProcedureTest {
protected:
    // The context repeats the inserted pass type by hand. Its 10 occasions have to agree with
    // ALKALOM, so that selling 10 costs the full base price and the expected sums need no scaling.
    void SetUp() override {
        ProcedureTest::SetUp();
        passType = insert("BERLETEK", {{"MEGNEV", "Havi bérlet"},
                                       {"NAPIJEGY", "F"},
                                       {"AKTIV", "T"},
                                       {"ALKALOM", 10},
                                       {"AR", 10000},
                                       {"BERLETFOCSOPAZON", 1}});
        memberId = insert("TAGOK", {{"NEV", "Teszt Tag"}, {"EAN", "00042"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        context = SaleContext{passType, 10, 1, memberId, 1, 0};
    }
    // Fills in an active, non-course rule; the given values are inserted last and replace a
    // default with the same key, which is how a test makes an inactive rule.
    int addRule(const testsupport::Row& values) {
        testsupport::Row r{{"AKTIV", "T"}, {"ALLANDO", "T"}, {"TANFOLYAMI", "F"}, {"ALKAZON", 1}};
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) r.insert(it.key(), it.value());
        return insert("DIJSZABAS", r);
    }
    // The validity dates decide whether the member holds the pass, while the sale time and price
    // feed the turnover. They are separate arguments because a test may need one without the
    // other.
    void soldPass(int type, const QDate& from, const QDate& to, int price, const QDateTime& at) {
        exec(
            "insert into BTORZS (TAGOKAZON, BERLETEKAZON, ERVDATUM, ERVDATUMIG, BERLETAR, DATUM, ALKAZON) "
            "values (:M, :T, :F, :U, :P, :D, 1)",
            {{"M", memberId}, {"T", type}, {"F", from}, {"U", to}, {"P", price}, {"D", at}});
    }
    frontdesktest::TestClock clock{kNow};
    int passType = 0, memberId = 0;
    SaleContext context;
};

// One rule per group goes through the fetch, together with rules that have to be left out. The
// rates are referred to by the id of their rate row, with the percentage in the trailing comments.
TEST_F(DiscountEngineTest, RulesFromTheDatabasePriceThePassAndMoveTheRateList) {
    const int held = insert("BERLETEK", {{"MEGNEV", "Éves"}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}, {"ALKALOM", 100}});
    // Sold for 60000 three days before kNow: inside the 7 day period and outside the 1 day one.
    // Its validity also covers kNow, which the rules of groups 2 and 5 need.
    soldPass(held, QDate(2026, 1, 1), QDate(2026, 12, 31), 60000, kNow.addDays(-3));
    // The name holds the month and day of kNow, so this row becomes the special day, and the time
    // rule below refers to it by its id 50.
    insert("NAPOK", {{"MEGNEV", "03.15."}, {"AKTIV", "T"}, {"AZON", 50}});
    addRule({{"DIJSZABASCSOPAZON", 1},
             {"BERLETEKAZON", passType},
             {"TOL", QTime(8, 0)},
             {"IG", QTime(12, 0)},
             {"NAPOKAZON", 50},
             {"BERLETKEDVKAMATAZON", 2}});                                                     // 5 %
    addRule({{"DIJSZABASCSOPAZON", 2}, {"BERLETEKAZON", held}, {"BERLETKEDVKAMATAZON", 3}});   // 10 %
    addRule({{"DIJSZABASCSOPAZON", 3}, {"TAGOKAZON", memberId}, {"BERLETKEDVKAMATAZON", 4}});  // 15 %, first
    addRule({{"DIJSZABASCSOPAZON", 3}, {"TAGOKAZON", memberId}, {"BERLETKEDVKAMATAZON", 2}});  // 5 %
    addRule({{"DIJSZABASCSOPAZON", 4},
             {"NAPSZAM", 7},
             {"OSSZEGTOL", 50000},
             {"OSSZEGIG", 70000},
             {"BERLETKEDVKAMATAZON", 22}});  // 1 %
    addRule({{"DIJSZABASCSOPAZON", 4},
             {"NAPSZAM", 1},
             {"OSSZEGTOL", 50000},
             {"OSSZEGIG", 70000},
             {"BERLETKEDVKAMATAZON", 21}});  // the sale is older than a day
    addRule({{"DIJSZABASCSOPAZON", 5}, {"BERLETEKAZON", held}, {"BERLETKEDVOSSZEG", 250}});
    addRule({{"DIJSZABASCSOPAZON", 7},
             {"TAGOKAZON", memberId},
             {"BERLETEKAZON", passType},
             {"BERLETKEDVKAMATAZON", 23}});  // 2 %
    // Neither this inactive rule nor the group 6 rule after it may show in the total; if one were
    // counted, the 33 % would no longer hold.
    addRule({{"DIJSZABASCSOPAZON", 3}, {"TAGOKAZON", memberId}, {"BERLETKEDVKAMATAZON", 19}, {"AKTIV", "F"}});
    addRule({{"DIJSZABASCSOPAZON", 6}, {"BERLETEKAZON", passType}, {"BERLETKEDVKAMATAZON", 19}});

    DiscountEngine engine(db(), &clock);
    int moved = 0;
    engine.onRateListMove = [&](int id) { moved = id; };
    // 5 + 10 + 15 + 1 + 2 = 33 %: 10000 × 0.67 − 250
    EXPECT_EQ(
        engine.ComputeDiscountRate(SaleKind::PassOrDayTicket, 10, money("10000"), RuleGroups::all(), false, context),
        money("6450"));
    // The callback gets the rate id of the first member rule, 4, which is also the highest here.
    EXPECT_EQ(moved, 4);
    // The rate is summed from five doubles, hence the tolerance.
    EXPECT_NEAR(engine.lastResult().rate, 0.33, 1e-9);
    // The same member buying an unidentified day ticket: only the time of day counts.
    moved = 0;
    // Only the 5 % time rule is left: 10000 × 0.95 = 9500. The fixed 250 is gone too, and the rate
    // list stays where it is because no member rule was used.
    EXPECT_EQ(engine.ComputeDiscountRate(SaleKind::PassOrDayTicket, 10, money("10000"), RuleGroups::timeOfDayOnly(),
                                         true, context),
              money("9500"));
    EXPECT_EQ(moved, 0);
}

// Products read their rate from KAJAKEDVKAMATAZON, not from the pass column. The sale of 400 two
// days ago lies within 30 days and between 100 and 1000, so rate row 3 gives 10 %.
TEST_F(DiscountEngineTest, ProductTurnoverAndSurcharge) {
    addRule(
        {{"DIJSZABASCSOPAZON", 4}, {"NAPSZAM", 30}, {"OSSZEGTOL", 100}, {"OSSZEGIG", 1000}, {"KAJAKEDVKAMATAZON", 3}});
    exec(
        "insert into KTORZS (AZON, KAJAAZON, MENNYISEG, KAJAAR, DATUM, TAGSAGIAZON, ALKAZON) "
        "values (1, 1, 1, 400, :D, :M, 1)",
        {{"D", kNow.addDays(-2)}, {"M", memberId}});
    const int classType = insert("EDZESTIPUS", {{"MEGNEV", "Spinning"}, {"AKTIV", "T"}});
    // The surcharge belongs to a pair of pass type and class type, so the context has to name both
    // before the fetch can find the 300.
    insert("BERLETRERAFIZET", {{"BERLETEKAZON", passType}, {"EDZESTIPUSAZON", classType}, {"OSSZEG", 300}});
    DiscountEngine engine(db(), &clock);
    EXPECT_EQ(engine.ComputeDiscountRate(SaleKind::Product, 0, money("1000"), RuleGroups::all(), false, context),
              money("900"));
    context.classTypeId = classType;
    context.activeTab = 5;
    // One occasion of one keeps the base at 1500, and 1500 + 300 = 1800. The turnover rule does
    // not interfere, as only time rules are switched on.
    context.passTypeOccasions = 1;
    EXPECT_EQ(engine.ComputeDiscountRate(SaleKind::PassOrDayTicket, 1, money("1500"), RuleGroups::timeOfDayOnly(), true,
                                         context),
              money("1800"));
}

// An archived line kept from a pass deleted as sold in error was taken back: no turnover.
TEST_F(DiscountEngineTest, AProductTakenBackWithAPassSoldInErrorIsNoTurnover) {
    addRule(
        {{"DIJSZABASCSOPAZON", 4}, {"NAPSZAM", 30}, {"OSSZEGTOL", 100}, {"OSSZEGIG", 1000}, {"KAJAKEDVKAMATAZON", 3}});
    exec(
        "insert into KTOROL (AZON, KAJAAZON, MENNYISEG, KAJAAR, DATUM, TAGSAGIAZON, ALKAZON, HIBAS) "
        "values (1, 1, -1, 400, :D, :M, 1, 'T')",
        {{"D", kNow.addDays(-2)}, {"M", memberId}});
    EXPECT_EQ(DiscountEngine(db(), &clock)
                  .ComputeDiscountRate(SaleKind::Product, 0, money("1000"), RuleGroups::all(), false, context),
              money("1000"));
    // The counter-check: with the mark cleared the same row counts as turnover and brings the 10
    // %, so the full price above was due to HIBAS alone. Each call uses a new engine, so nothing
    // is carried over from the first.
    exec("update KTOROL set HIBAS = null where AZON = 1");
    EXPECT_EQ(DiscountEngine(db(), &clock)
                  .ComputeDiscountRate(SaleKind::Product, 0, money("1000"), RuleGroups::all(), false, context),
              money("900"));
}

TEST_F(DiscountEngineTest, WithoutAClockTheDatabaseTimeCounts) {
    // The engine exists before the rule is inserted, so the rule has to be read when the price is
    // computed, not at construction.
    DiscountEngine engine(db());
    // The window spans the whole day so that the test passes at whatever hour it runs. Qt numbers
    // Monday 1 to Sunday 7; % 7 + 1 turns that into Sunday 1 to Saturday 7, for example Wednesday
    // 3 becomes 4.
    addRule({{"DIJSZABASCSOPAZON", 1},
             {"BERLETEKAZON", passType},
             {"TOL", QTime(0, 0)},
             {"IG", QTime(23, 59, 59, 999)},
             {"NAPOKAZON", today().dayOfWeek() % 7 + 1},
             {"BERLETKEDVKAMATAZON", 3}});
    EXPECT_EQ(
        engine.ComputeDiscountRate(SaleKind::PassOrDayTicket, 10, money("1000"), RuleGroups::all(), false, context),
        money("900"));
}

}  // namespace
