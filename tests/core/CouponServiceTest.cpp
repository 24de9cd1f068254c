// Coupons: the verdict as a table; the check against the database driving a recording
// sale window; issuing N coupons under the coupon rules and spending one once.
#include "core/CouponService.h"
#include "shared/Messages.h"
#include "tests/core/FrontDeskFixture.h"
#include "tests/support/ProcedureHarness.h"

#include <QDateTime>

using namespace kelvora;

namespace {

// Checks coupon handling at three levels. A table of cases feeds JudgeCoupon plain rows without a
// database. Database tests then run CheckCoupon on stored coupons, with a recording window noting
// the order of the service's calls and the resulting price, colour and notices. The issuing tests
// add fee rules and sales, call IssueCoupons and compare the stored rows with the messages shown.
// All three levels share this date, also through the test clock, and the expected texts spell it
// out, so moving it means rewriting those strings.
const QDate kToday(2026, 3, 15);

// The base holds the case name, so each row opens with an inner brace for it before the coupon.
// visits counts the visits made before the one being judged.
struct VerdictCase : NamedCase {
    CouponRow coupon;
    int visits;
    bool usable;
    QStringList notices;
};
class CouponVerdictTest : public ::testing::TestWithParam<VerdictCase> {};

TEST_P(CouponVerdictTest, JudgesTheCoupon) {
    const CouponVerdict v = JudgeCoupon(GetParam().coupon, kToday, GetParam().visits);
    EXPECT_EQ(v.usable, GetParam().usable);
    EXPECT_EQ(v.notices, GetParam().notices);
}

// The defaults give a coupon valid for a single day, kToday, which is the narrowest range that
// still has to pass. A nonzero used is the key of the sale that spent it.
CouponRow coupon(QDate from = kToday, QDate to = kToday, bool active = true, int used = 0) {
    CouponRow c;
    c.active = active;
    c.validFrom = from;
    c.validTo = to;
    c.usedBySale = used;
    return c;
}

// Valid today and unspent, so the visit number is the one condition left that can refuse it.
CouponRow atVisit(int visit) {
    CouponRow c = coupon();
    c.onlyAtVisit = true;
    c.visit = visit;
    return c;
}

// Both ends of the validity range are inclusive: from and to equal to kToday is usable, while an
// end on 14 March or a start on 16 March is not. The notice names the bound that was missed.
// Faults are collected rather than stopping at the first, in the order inactive, expired, spent.
// The visit must match exactly: a coupon for visit 5 passes with 4 earlier visits, since 4 + 1 =
// 5, and fails with 3 or 5.
INSTANTIATE_TEST_SUITE_P(
    Rows, CouponVerdictTest,
    ::testing::Values(VerdictCase{{"ValidTodayOnly"}, coupon(), 0, true, {}},
                      VerdictCase{{"ExpiredYesterday"},
                                  coupon(kToday.addDays(-1), kToday.addDays(-1)),
                                  0,
                                  false,
                                  {QString::fromUtf8("Ez a kupon már nem érvényes (2026.03.14.)!")}},
                      VerdictCase{{"NotYetValid"},
                                  coupon(kToday.addDays(1), kToday.addDays(9)),
                                  0,
                                  false,
                                  {QString::fromUtf8("Ez a kupon még nem érvényes (2026.03.16.)!")}},
                      VerdictCase{{"OffExpiredAndSpentInThisOrder"},
                                  coupon(kToday.addDays(-9), kToday.addDays(-1), false, 77),
                                  0,
                                  false,
                                  {QString::fromUtf8("Ez a kupon nem aktív!"),
                                   QString::fromUtf8("Ez a kupon már nem érvényes (2026.03.14.)!"),
                                   QString::fromUtf8("Ezt a kupont már felhasználták!")}},
                      VerdictCase{{"FifthVisitAfterFour"}, atVisit(5), 4, true, {}},
                      VerdictCase{{"FifthVisitAfterThree"},
                                  atVisit(5),
                                  3,
                                  false,
                                  {QString::fromUtf8("Ez a kupon csak 5. alkalomkor használható!")}},
                      VerdictCase{{"FifthVisitAfterFive"},
                                  atVisit(5),
                                  5,
                                  false,
                                  {QString::fromUtf8("Ez a kupon csak 5. alkalomkor használható!")}}),
    CaseName());

// A sale window that records what the check does to it. Recalculate prices the line at
// 10000 less the selected rate, as the pass sale does.
class RecordingSaleWindow : public CouponSaleWindow {
public:
    bool CouponBoxTicked() const override { return ticked; }
    // Only the fact of the call goes into calls; the colour itself is kept in the field, so tests
    // compare the two separately.
    void SetCouponNumberColour(NumberColour c) override {
        colour = c;
        calls << "colour";
    }
    db::Decimal Price() const override { return price; }
    void SetPrice(const db::Decimal& p) override { price = p; }
    void SetPriceCopy(const db::Decimal& p) override { copy = p; }
    void AddNotice(const QString& line) override { notices << line; }
    int MemberId() const override { return member; }
    void SelectRate(int id) override {
        rateId = id;
        calls << QStringLiteral("rate(%1)").arg(id);
    }
    // Logged together with the rate and the recalculation, because a type or rate selected after
    // Recalculate would not be reflected in the price.
    void SelectPassType(int id) override {
        passType = id;
        calls << QStringLiteral("type(%1)").arg(id);
    }
    int PassTypeId() const override { return passType; }
    void Recalculate(bool) override {
        calls << "recalculate";
        // Recalculating wipes the notices, so a notice added before this call is lost. Tests that
        // expect a notice after a pass check therefore also prove that it was added after the
        // recalculation.
        notices.clear();
        // Starts from 10000 each time, so repeated calls do not pile up discounts: rate 3 gives
        // 10000 * (1 - 0.1) = 9000 however often it runs. An id missing from rates yields 0.0 and
        // thus the full price.
        price = db::Decimal::fromInt(10000) * db::Decimal::fromDouble(1.0 - rates.value(rateId), 4);
    }
    db::Decimal GetBasePrice() const override { return db::Decimal::fromInt(1500); }

    bool ticked = true;
    // Black is also the colour the untouched window starts with, so a test expecting Black needs
    // the "colour" entry in calls to show that it was really set.
    NumberColour colour = NumberColour::Black;
    db::Decimal price, copy;
    QStringList notices, calls;
    int member = 0, rateId = 1, passType = 0;
    QHash<int, double> rates{{1, 0.0}, {3, 0.1}, {5, 0.2}};
};

class CouponServiceTest : public ProcedureTest {
protected:
    void SetUp() override {
        ProcedureTest::SetUp();
        ui::Messages::setTestMode(true);
        ui::Messages::clearShown();
        // The type is kept for both the window and the rules, so that a sale, a rule and the
        // window agree on one pass type unless a test selects another.
        passType = insert("BERLETEK", {{"MEGNEV", "Havi bérlet"}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}, {"ALKALOM", 10}});
        window.passType = passType;
    }
    int addCoupon(const testsupport::Row& values) {
        testsupport::Row r{{"AKTIV", "T"},
                           {"ERVDATUMTOL", kToday},
                           {"ERVDATUMIG", kToday.addDays(30)},
                           {"BERLETKEDVKAMATAZON", 3},
                           {"NAPIJEGYKEDVKAMATAZON", 3},
                           {"KUPONCSAKALKALOM", "F"}};
        // The caller's values go in after the defaults and replace them where the key is the same;
        // a test names just the columns it is about.
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) r.insert(it.key(), it.value());
        return insert("KUPONOK", r);
    }
    // Fixes the service's current day to kToday, so validity does not depend on the day the tests
    // run.
    frontdesktest::TestClock clock{QDateTime(kToday, QTime(10, 0))};
    RecordingSaleWindow window;
    int passType = 0;
};

TEST_F(CouponServiceTest, UntickedBoxPricesWithoutCouponInBlack) {
    const int n = addCoupon({});
    CouponService service(db(), clock);
    window.ticked = false;
    // The coupon is valid, so the false result comes from the unticked box alone. The price is
    // still worked out and copied, at the full 10000.
    EXPECT_FALSE(service.CheckCoupon(QString::number(n), CouponSale::Pass, window));
    EXPECT_EQ(window.colour, CouponSaleWindow::NumberColour::Black);
    EXPECT_EQ(window.calls, QStringList({"colour", "recalculate"}));
    EXPECT_EQ(window.copy, db::Decimal::fromInt(10000));
}

TEST_F(CouponServiceTest, UnknownOrMalformedNumberIsRefusedInRed) {
    CouponService service(db(), clock);
    // One number is well formed but has no row, the other is no number at all; both must end in
    // the same refusal. The window is shared by the two passes, so a single notice after the
    // second means the first was cleared by a recalculation.
    for (const QString number : {"999", "12a"}) {
        EXPECT_FALSE(service.CheckCoupon(number, CouponSale::Pass, window));
        EXPECT_EQ(window.colour, CouponSaleWindow::NumberColour::Red);
        EXPECT_EQ(window.notices, QStringList({QString::fromUtf8("Nem létezik ilyen sorszámú kupon!")}));
    }
}

TEST_F(CouponServiceTest, PassCouponSwitchesTypeAndAppliesItsRateOnce) {
    const int other = insert("BERLETEK", {{"MEGNEV", "Éves"}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}, {"ALKALOM", 100}});
    const int n = addCoupon({{"BERLETEKAZON", other}, {"BERLETKEDVKAMATAZON", 3}});
    CouponService service(db(), clock);
    EXPECT_TRUE(service.CheckCoupon(QString::number(n), CouponSale::Pass, window));
    // The type has to be switched before the rate is chosen, and both before the one
    // recalculation, which prices from what is selected at that moment.
    EXPECT_EQ(window.calls, QStringList({"colour", QStringLiteral("type(%1)").arg(other), "rate(3)", "recalculate"}));
    EXPECT_EQ(window.colour, CouponSaleWindow::NumberColour::Green);
    // Recalculate has already taken the 10 % off, giving 9000. Taking the rate off that result
    // again would give 8100.
    EXPECT_EQ(window.price, db::Decimal::fromInt(9000));  // 10 %, not 19 %
    EXPECT_EQ(window.copy, db::Decimal::fromInt(9000));
}

TEST_F(CouponServiceTest, DayTicketCouponTakesItsRateOffTheBasePrice) {
    // The pass type 12345 is not created here. The check still succeeds and logs no type change,
    // so a day-ticket sale leaves that column alone.
    const int n = addCoupon({{"NAPIJEGYKEDVKAMATAZON", 5}, {"BERLETEKAZON", 12345}});
    CouponService service(db(), clock);
    // Planted to show that the day-ticket path does not recalculate, which would have wiped it.
    window.notices << "earlier notice";
    EXPECT_TRUE(service.CheckCoupon(QString::number(n), CouponSale::DayTicket, window));
    // The base price of 1500 less 20 % is 1200, set directly through SetPrice.
    EXPECT_EQ(window.price, db::Decimal::fromInt(1200));
    EXPECT_EQ(window.copy, db::Decimal::fromInt(1200));
    EXPECT_EQ(window.calls, QStringList({"colour", "rate(5)"}));
    // A filled BTORZSAZON2 marks the coupon as spent, so the same number is refused from here on.
    exec("update KUPONOK set BTORZSAZON2 = 1 where AZON = :A", {{"A", n}});
    EXPECT_FALSE(service.CheckCoupon(QString::number(n), CouponSale::DayTicket, window));
    // A refusal puts the base price back instead of leaving the 1200 of the earlier success.
    EXPECT_EQ(window.price, db::Decimal::fromInt(1500));
    EXPECT_EQ(window.notices, QStringList({"earlier notice", QString::fromUtf8("Ezt a kupont már felhasználták!")}));
    EXPECT_FALSE(service.CheckCoupon(QString::number(n), static_cast<CouponSale>(3), window));
}

TEST_F(CouponServiceTest, VisitCouponCountsEntriesAndDayTicketsOfTheMember) {
    const int m = insert("TAGOK", {{"NEV", "Teszt Tag"}, {"EAN", "00042"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    window.member = m;
    const int n = addCoupon({{"KUPONCSAKALKALOM", "T"}, {"KUPONCSAKALKALOMKOR", 4}});
    CouponService service(db(), clock);
    for (int day = 1; day <= 2; ++day)
        insert("BSTAT", {{"TAGOKAZON", m},
                         {"BERLETEKAZON", passType},
                         {"ALKAZON", 1},
                         {"EAN", "00042"},
                         {"DATUM", QDateTime(kToday.addDays(-day), QTime(9, 0))}});
    // Two entries make this the third visit, one short of the fourth that the coupon asks for.
    EXPECT_FALSE(service.CheckCoupon(QString::number(n), CouponSale::Pass, window));
    EXPECT_EQ(window.notices, QStringList({QString::fromUtf8("Ez a kupon csak 4. alkalomkor használható!")}));
    // A day ticket is sold under TAGOKAZON 1, with the member in NAPIJEGYTAGOKAZON, so counting by
    // TAGOKAZON alone would miss it. With it there are 3 earlier visits and the coupon for visit 4
    // becomes usable.
    exec(
        "insert into BTORZS (TAGOKAZON, NAPIJEGYTAGOKAZON, BERLETEKAZON, EAN, DATUM, ALKAZON) "
        "values (1, :M, :T, '500001', :D, 1)",
        {{"M", m}, {"T", passType}, {"D", QDateTime(kToday.addDays(-5), QTime(9, 0))}});
    EXPECT_EQ(service.EarlierVisits(m), 3);
    EXPECT_TRUE(service.CheckCoupon(QString::number(n), CouponSale::Pass, window));
}

class CouponIssueTest : public CouponServiceTest {
protected:
    // Returns the key of the new sale, which the issuing and redeeming calls take.
    int sellPass() {
        return value(
                   "insert into BTORZS (TAGOKAZON, BERLETEKAZON, BERLETAR, DATUM, ALKAZON) "
                   "values (3, :T, 10000, :D, 1) returning AZON",
                   {{"T", passType}, {"D", clock.now()}})
            .toInt();
    }
    int addRule(const testsupport::Row& values) {
        testsupport::Row r{{"AKTIV", "T"}, {"ALKAZON", 1}, {"BERLETKEDVKAMATAZON", 3}, {"NAPIJEGYKEDVKAMATAZON", 5}};
        for (auto it = values.constBegin(); it != values.constEnd(); ++it) r.insert(it.key(), it.value());
        return insert("DIJSZABAS", r);
    }
};

TEST_F(CouponIssueTest, PassRuleIssuesItsCouponsInOneMessage) {
    addRule({{"DIJSZABASCSOPAZON", 6},
             {"BERLETEKAZON", passType},
             {"KUPONSZAM", 3},
             {"NAPSZAM", 30},
             {"ELADASTOL", "T"},
             {"MEGJEGY", "Köszönjük!"}});
    // Matches the same pass type but is inactive; if it were used, 5 more coupons would be issued
    // and the size check below would fail.
    addRule({{"DIJSZABASCSOPAZON", 6}, {"BERLETEKAZON", passType}, {"KUPONSZAM", 5}, {"AKTIV", "F"}});
    const int sale = sellPass();
    CouponService service(db(), clock);
    int reopened = 0;
    service.onCouponsChanged = [&] { ++reopened; };
    const QList<int> numbers = service.IssueCoupons(sale, 0, 1, 1);
    ASSERT_EQ(numbers.size(), 3);
    // The callback runs once for the whole call, not once per coupon.
    EXPECT_EQ(reopened, 1);
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList({QString::fromUtf8("A következő sorszámú kuponok kiadva: %1,%2,%3 !\n\nÉrvényes: "
                                             "2026.03.15.-->2026.04.14.-ig.\n\nKöszönjük!")
                               .arg(numbers[0])
                               .arg(numbers[1])
                               .arg(numbers[2])}));
    const testsupport::Row c = row("select * from KUPONOK where AZON = :A", {{"A", numbers[1]}});
    // The coupon points back to the sale it came from. The 0 passed for the product sale is stored
    // as null, not as a key.
    EXPECT_EQ(c["BTORZSAZON"].toInt(), sale);
    EXPECT_TRUE(c["KTORZSAZON"].isNull());
    EXPECT_EQ(c["ERVDATUMTOL"].toDate(), kToday);
    // With ELADASTOL at T the range starts on the day of sale, and NAPSZAM is added to that start:
    // 15 March plus 30 days is 14 April.
    EXPECT_EQ(c["ERVDATUMIG"].toDate(), kToday.addDays(30));
    EXPECT_EQ(c["MEGJEGY"].toString(), "Automatikusan kiadva!");
    EXPECT_EQ(c["BERLETKEDVKAMATAZON"].toInt(), 3);
    EXPECT_EQ(c["NAPIJEGYKEDVKAMATAZON"].toInt(), 5);
    EXPECT_TRUE(c["BTORZSAZON2"].isNull());
    EXPECT_EQ(count("KUPONOK"), 3);
}

TEST_F(CouponIssueTest, ProductRuleIssuesFromTomorrowAndZeroCouponsShowNoNumber) {
    const int product = insert("KAJA", {{"MEGNEV", "Fehérjeszelet"}, {"EAN", "12345678"}, {"AKTIV", "T"}});
    addRule({{"DIJSZABASCSOPAZON", 8},
             {"KAJAAZON", product},
             {"BERLETEKAZON", passType},
             {"KUPONSZAM", 1},
             {"NAPSZAM", 7},
             {"ELADASTOL", "F"},
             {"KUPONCSAKALKALOM", "T"},
             {"KUPONCSAKALKALOMKOR", 2}});
    // A rule for zero coupons stores nothing but still shows its message, with the place of the
    // numbers left empty. That is why one number comes back while two messages are shown.
    addRule({{"DIJSZABASCSOPAZON", 8}, {"KAJAAZON", product}, {"KUPONSZAM", 0}, {"NAPSZAM", 1}, {"ELADASTOL", "T"}});
    exec("insert into KTORZS (AZON, KAJAAZON, MENNYISEG, KAJAAR, DATUM, ALKAZON) values (7, :K, 1, 500, :D, 1)",
         {{"K", product}, {"D", clock.now()}});
    CouponService service(db(), clock);
    const QList<int> numbers = service.IssueCoupons(0, 7, 1, 1);
    ASSERT_EQ(numbers.size(), 1);
    const QStringList shown = ui::Messages::shownTexts();
    ASSERT_EQ(shown.size(), 2);
    // With ELADASTOL at F the range starts the day after the sale, 16 March, and its 7 days are
    // counted from there, to 23 March.
    EXPECT_TRUE(shown[0].startsWith(QString::fromUtf8("A következő sorszámú kuponok kiadva: %1 !\n\nÉrvényes: "
                                                      "2026.03.16.-->2026.03.23.-ig.")
                                        .arg(numbers[0])));
    EXPECT_TRUE(shown[1].startsWith(QString::fromUtf8("A következő sorszámú kuponok kiadva: !\n\n")))
        << shown[1].toStdString();
    const testsupport::Row c = row("select * from KUPONOK where AZON = :A", {{"A", numbers[0]}});
    EXPECT_EQ(c["KTORZSAZON"].toInt(), 7);
    EXPECT_EQ(c["KAJAAZON"].toInt(), product);
    EXPECT_EQ(c["BERLETEKAZON"].toInt(), passType);
    EXPECT_TRUE(c["BTORZSAZON"].isNull());
    EXPECT_EQ(c["KUPONCSAKALKALOM"].toString(), "T");
    EXPECT_EQ(c["KUPONCSAKALKALOMKOR"].toInt(), 2);
}

TEST_F(CouponIssueTest, AutomaticIssueOnlyWhereTheWorkstationAsksForIt) {
    addRule({{"DIJSZABASCSOPAZON", 6}, {"BERLETEKAZON", passType}, {"KUPONSZAM", 1}, {"NAPSZAM", 30}});
    frontdesktest::addWorkstation(harness(), 1, {{"AUTKUPONKIAD", "F"}});
    frontdesktest::addWorkstation(harness(), 2, {{"AUTKUPONKIAD", "T"}});
    const int sale = sellPass();
    CouponService service(db(), clock);
    // The same sale is offered from both workstations. The first has the setting off and must
    // issue nothing, so the single coupon afterwards comes from the second.
    EXPECT_TRUE(service.IssueCouponsAfterSale(1, sale, 0, 1, 1).isEmpty());
    EXPECT_EQ(service.IssueCouponsAfterSale(2, sale, 0, 1, 1).size(), 1);
    EXPECT_TRUE(service.IssueCoupons(sellPass() + 1000, 0, 1, 1).isEmpty());  // no such sale
}

TEST_F(CouponIssueTest, CouponIsSpentOnce) {
    const int n = addCoupon({});
    const int sale = sellPass();
    CouponService service(db(), clock);
    service.RedeemCoupon(n, sale);
    // The second redemption must throw and leave the first sale in BTORZSAZON2; overwriting it
    // would lose track of where the coupon was spent.
    EXPECT_THROW(service.RedeemCoupon(n, sale + 1), db::DbError);
    EXPECT_EQ(value("select BTORZSAZON2 from KUPONOK where AZON = :A", {{"A", n}}).toInt(), sale);
    EXPECT_FALSE(service.CheckCoupon(QString::number(n), CouponSale::Pass, window));
}

}  // namespace
