// The nine sale checks: the judgement as a table with the exact messages and bounds, and the
// facts read from a real database (prerequisites, new-member window, instalments, payer).
#include "core/SaleChecks.h"
#include "tests/core/FrontDeskFixture.h"
#include "tests/support/ProcedureHarness.h"

#include <QDateTime>

using namespace kelvora;
using testsupport::Row;

namespace {

// A fixed clock keeps the date bounds below the same on whatever day the tests run.
const QDateTime kNow(QDate(2026, 3, 15), QTime(10, 0));

// The parse result is dereferenced at once, so the text must be a valid number.
db::Decimal dec(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

// A sale that passes together with facts(), so a table row changes only what its rule looks at.
// The payer code matters only where a payer is needed, and it appears in the message about an
// unknown credit payer.
SaleCheckRequest request(PaymentMode payment = PaymentMode::Cash, const char* price = "10000") {
    SaleCheckRequest r;
    r.memberId = 10;
    r.passTypeId = 20;
    r.payment = payment;
    r.payerCode = QStringLiteral("12345");
    r.price = dec(price);
    return r;
}

// The member is a student whose card is good for 30 more days. Payer, prerequisites and birth date
// stay unset until a row fills them in.
SaleCheckFacts facts() {
    SaleCheckFacts f;
    f.now = kNow;
    f.memberStudentFlag = QStringLiteral("T");
    f.studentCardUntil = kNow.date().addDays(30);
    return f;
}

// Balance serves the card rows, limit and open credit the credit rows. A card balance equal to the
// price is enough. For credit, the price of 10000 with rate 0.5 comes to 15000, which with 5000
// already open just reaches the limit of 20000; rate 0.6 makes it 21000 and is refused.
SalePayer payer(const char* balance, const char* limit = "0", const char* open = "0") {
    return SalePayer{30, QStringLiteral("Kiss Anna"), dec(balance), dec(limit), dec(open)};
}

// The last two flags default to false, so a row names them only when the outcome should bring up
// the student card or offer a top-up.
struct CheckCase : NamedCase {
    SaleCheckRequest request;
    SaleCheckFacts facts;
    bool passed;
    QStringList notices;
    bool studentCard = false;
    bool topUp = false;
};
class SaleJudgementTest : public ::testing::TestWithParam<CheckCase> {};

// The judgement works on the request and the facts alone, without a database. `passed` and
// `notices` are compared separately because a sale can pass and still carry a notice.
TEST_P(SaleJudgementTest, JudgesTheSale) {
    const SaleCheckOutcome o = JudgeSale(GetParam().request, GetParam().facts);
    EXPECT_EQ(o.passed, GetParam().passed);
    EXPECT_EQ(o.notices, GetParam().notices);
    EXPECT_EQ(o.showStudentCard, GetParam().studentCard);
    EXPECT_EQ(o.offerTopUp, GetParam().topUp);
}

// Starts from a fresh facts() on each call, so one row's change cannot reach another.
SaleCheckFacts with(std::function<void(SaleCheckFacts&)> change) {
    SaleCheckFacts f = facts();
    change(f);
    return f;
}
// The request is taken by value, so the change is made on a copy that is then returned.
SaleCheckRequest withRequest(SaleCheckRequest r, std::function<void(SaleCheckRequest&)> change) {
    change(r);
    return r;
}

QString u(const char* s) { return QString::fromUtf8(s); }

// Most rows stand on one side of a bound and have a partner on the other. The messages are
// compared in full, so a changed wording fails here too.
INSTANTIATE_TEST_SUITE_P(
    Rows, SaleJudgementTest,
    ::testing::Values(
        CheckCase{{"NothingToCheck"}, request(), facts(), true, {}},
        CheckCase{{"PrerequisiteHeld"},
                  request(),
                  with([](auto& f) {
                      f.prerequisiteNames = {"A", "B"};
                      f.holdsPrerequisite = true;
                  }),
                  true,
                  {}},
        CheckCase{{"PrerequisiteMissing"},
                  request(),
                  with([](auto& f) {
                      // holdsPrerequisite is left unset, so the sale is refused, and the message
                      // lists the names joined by a comma without a space.
                      f.prerequisiteNames = {"A", "B"};
                  }),
                  false,
                  {u("Ezt a bérletet nem lehet önmagában eladni, csak (A,B) bérletekkel együtt!")}},
        CheckCase{{"StudentTypeNotStudent"},
                  request(),
                  with([](auto& f) {
                      f.studentType = true;
                      // The card date is still 30 days ahead, but the flag alone refuses the sale,
                      // and only the "not a student" message appears.
                      f.memberStudentFlag = "F";
                  }),
                  false,
                  {u("Ez a tag nem diák, és ezt a bérletet csak érvényes diákigazolvánnyal együtt lehet eladni!")},
                  true},
        CheckCase{{"StudentCardValidUntilToday"},
                  request(),
                  with([](auto& f) {
                      f.studentType = true;
                      // A card whose last day is today already counts as expired: with the clock
                      // at 15 March, a card until 15 March is refused and one until 16 March
                      // passes.
                      f.studentCardUntil = kNow.date();
                  }),
                  false,
                  {u("Ennek a tagnak lejárt a diákigazolványa, és ezt a bérletet csak érvényes diákigazolvánnyal "
                     "együtt lehet eladni!")},
                  true},
        CheckCase{{"StudentCardEmpty"},
                  request(),
                  with([](auto& f) {
                      f.studentType = true;
                      // An invalid date is treated like an expired card, with the same message,
                      // although the member is flagged as a student.
                      f.studentCardUntil = QDate();
                  }),
                  false,
                  {u("Ennek a tagnak lejárt a diákigazolványa, és ezt a bérletet csak érvényes diákigazolvánnyal "
                     "együtt lehet eladni!")},
                  true},
        CheckCase{{"StudentCardValidTomorrow"},
                  request(),
                  with([](auto& f) {
                      f.studentType = true;
                      f.studentCardUntil = kNow.date().addDays(1);
                  }),
                  true,
                  {}},
        CheckCase{{"StudentDayTicketOnlyNotes"},
                  withRequest(request(), [](auto& r) { r.kind = SaleCheckKind::DayTicket; }),
                  with([](auto& f) {
                      // These are the facts that refuse a pass in StudentTypeNotStudent. For a day
                      // ticket they only add a short note: the sale passes and the student card is
                      // not brought up.
                      f.studentType = true;
                      f.memberStudentFlag = "F";
                  }),
                  true,
                  {u("Diák ig. kell!")}},
        CheckCase{{"CardBalanceExactlyEnough"},
                  request(PaymentMode::MemberCard, "5000"),
                  with([](auto& f) { f.payer = payer("5000"); }),
                  true,
                  {}},
        CheckCase{{"CardBalanceOneShort"},
                  request(PaymentMode::MemberCard, "5000"),
                  with([](auto& f) { f.payer = payer("4999"); }),
                  false,
                  {u("A tag kártyáján csak 4999 Ft. összeg van, ami nem elég!")},
                  false,
                  true},
        CheckCase{{"CardPayerUnknown"},
                  request(PaymentMode::MemberCard),
                  facts(),
                  false,
                  {u("Nincs ilyen vonalkóddal rendelkező tag, akinek a kártyájáról leemelhető lenne az összeg!")}},
        CheckCase{{"CreditAtTheLimit"},
                  withRequest(request(PaymentMode::Credit), [](auto& r) { r.rate = dec("0.5"); }),
                  with([](auto& f) { f.payer = payer("0", "20000", "5000"); }),
                  true,
                  {}},
        CheckCase{{"CreditOverTheLimit"},
                  withRequest(request(PaymentMode::Credit), [](auto& r) { r.rate = dec("0.6"); }),
                  with([](auto& f) { f.payer = payer("0", "20000", "5000"); }),
                  false,
                  {u("Kiss Anna 20000 Ft. hitelkerete van, amiből már 5000 Ft.-ot felvett, így nem vehet igénybe "
                     "ekkora hitel összeget!")}},
        CheckCase{{"CreditPayerUnknown"},
                  request(PaymentMode::Credit),
                  facts(),
                  false,
                  {u("Nem találok 12345 vonalkóddal tagot!")}},
        CheckCase{{"DayTicketGroup"},
                  withRequest(request(),
                              [](auto& r) {
                                  // Group 1 is the day-ticket group and cannot be sold a pass; the
                                  // next row shows that group 2 can.
                                  r.groupSale = true;
                                  r.groupId = 1;
                              }),
                  facts(),
                  false,
                  {u("Napijegyes csoportnak nem lehet bérletet eladni!")}},
        CheckCase{{"OtherGroup"},
                  withRequest(request(),
                              [](auto& r) {
                                  r.groupSale = true;
                                  r.groupId = 2;
                              }),
                  facts(),
                  true,
                  {}},
        CheckCase{{"NewMembersOnlyOlderPurchase"},
                  request(),
                  with(
                      [](auto& f) {
                          f.newMembersOnly = true;
                          // Whether a purchase is old enough to count is settled when the facts
                          // are read; the judgement sees only this flag.
                          f.olderPurchase = true;
                      }),
                  false,
                  {u("Ezt a bérletet csak azoknak az új tagoknak lehet eladni, akiknek még sohasem volt nálunk "
                     "bérlete v. napijegye!")}},
        CheckCase{{"SecondInstalmentPass"},
                  withRequest(request(), [](auto& r) { r.instalments = true; }),
                  with([](auto& f) { f.hasInstalmentPassOfType = true; }),
                  false,
                  {u("Nem adható el részletre amíg van ilyen típusú érvényes részletre eladott bérlete!")}},
        CheckCase{{"MixedNotConfirmed"},
                  request(PaymentMode::Mixed),
                  facts(),
                  false,
                  {u("Nem töltötted ki jól az egyéb fizetési mód mezőit vagy mégse gombot nyomtál!")}},
        CheckCase{{"MixedConfirmed"},
                  withRequest(request(PaymentMode::Mixed), [](auto& r) { r.splitConfirmed = true; }),
                  facts(),
                  true,
                  {}},
        CheckCase{{"AgeNoBirthDate"},
                  request(),
                  with([](auto& f) { f.maxAge = 18; }),
                  false,
                  {u("A tagnak nincs megadva a születési dátuma!")}},
        CheckCase{{"Age6574DaysIs17"},
                  request(),
                  with(
                      [](auto& f) {
                          // Age is days divided by 365.25 and cut to whole years: 6574 / 365.25 is
                          // just under 18, so the member counts as 17 and may still buy.
                          f.maxAge = 18;
                          f.birthDate = kNow.date().addDays(-6574);
                      }),
                  true,
                  {}},
        CheckCase{{"Age6575DaysIs18"},
                  request(),
                  with(
                      [](auto& f) {
                          // One day more gives just over 18. The age limit itself is already too
                          // old, so 18 against a maximum of 18 is refused.
                          f.maxAge = 18;
                          f.birthDate = kNow.date().addDays(-6575);
                      }),
                  false,
                  {u("A tag már elmúlt 18 éves így ezt a bérlettípust (időkorlátos) nem lehet neki eladni!")}},
        CheckCase{{"AllFailuresInOrder"},
                  withRequest(request(PaymentMode::Mixed),
                              [](auto& r) {
                                  // Four rules are broken at once. The judgement does not stop at
                                  // the first failure but collects every notice, in the order
                                  // expected below.
                                  r.groupSale = true;
                                  r.groupId = 1;
                              }),
                  with([](auto& f) {
                      f.prerequisiteNames = {"A"};
                      // The birth date is unset, so the rule reports the missing date instead of
                      // comparing ages.
                      f.maxAge = 10;
                  }),
                  false,
                  {u("Ezt a bérletet nem lehet önmagában eladni, csak (A) bérletekkel együtt!"),
                   u("Napijegyes csoportnak nem lehet bérletet eladni!"),
                   u("Nem töltötted ki jól az egyéb fizetési mód mezőit vagy mégse gombot nyomtál!"),
                   u("A tagnak nincs megadva a születési dátuma!")}}),
    CaseName());

// From 15 March 2000 to 14 March 2026 there are 9495 days, and 9495 / 365.25 is about 25.996, so
// the age is 25. The amount text drops trailing zeros and uses a decimal comma.
TEST(SaleAge, WholeYearsOverQuarterDays) {
    EXPECT_EQ(AgeInYears(QDate(2000, 1, 1), QDate(2000, 1, 1)), 0);
    EXPECT_EQ(AgeInYears(QDate(2000, 3, 15), QDate(2026, 3, 14)), 25);
    EXPECT_EQ(OperatorAmountText(dec("4999.5000")), QStringLiteral("4999,5"));
}

// The facts as the database gives them.
class SaleFactsTest : public ProcedureTest {
protected:
    // Workstation 1 gets a new-member window of 30 days, and req() names the same workstation, so
    // the window tests below depend on this value. One pass type and one member are added for all
    // tests to start from.
    void SetUp() override {
        ProcedureTest::SetUp();
        frontdesktest::addWorkstation(harness(), 1, {{"CSAKUJTAGNAKNAP", 30}});
        type = passType(QStringLiteral("Havi"));
        memberId = member(QStringLiteral("Kiss Anna"), QStringLiteral("12345"));
    }
    // Values in `changes` replace the defaults of the same name; member() and sold() work the same
    // way.
    int passType(const QString& name, const Row& changes = {}) {
        Row r{{"MEGNEV", name}, {"AR", 10000}, {"ALKALOM", 10}, {"NAPIJEGY", "F"}, {"AKTIV", "T"}, {"ALKAZON", 1}};
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) r.insert(it.key(), it.value());
        return insert(QStringLiteral("BERLETEK"), r);
    }
    int member(const QString& name, const QString& code, const Row& changes = {}) {
        Row r{{"NEV", name}, {"EAN", code}, {"AKTIV", "T"}, {"ALKAZON", 1}, {"HITELOSSZEG", 0}};
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) r.insert(it.key(), it.value());
        return insert(QStringLiteral("TAGOK"), r);
    }
    // The key comes from a counter shared by all tables, so a row in BTORZS and one in BTOROL
    // never get the same AZON within a test. The first sale gets 5001.
    int sold(const QString& table, int memberKey, int typeKey, const QDateTime& when, const Row& changes = {}) {
        Row r{{"AZON", ++lastSale}, {"TAGOKAZON", memberKey}, {"BERLETEKAZON", typeKey},
              {"DATUM", when},      {"ALKAZON", 1},           {"BERLETAR", 1000}};
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) r.insert(it.key(), it.value());
        return insert(table, r);
    }
    // Unlike request() above, this uses the keys of rows really inserted, and leaves payment,
    // price and payer at their defaults.
    SaleCheckRequest req() {
        SaleCheckRequest r;
        r.memberId = memberId;
        r.passTypeId = type;
        r.workstation = 1;
        return r;
    }
    int type = 0, memberId = 0, lastSale = 5000;
};

// With two prerequisite types listed, both names are read, but holding either one is enough.
TEST_F(SaleFactsTest, PrerequisitesAnyOfTheListedTypes) {
    const int a = passType(QStringLiteral("A")), b = passType(QStringLiteral("B"));
    insert(QStringLiteral("FUGGOBERLET"),
           {{"AZON", 1}, {"BERLETEKAZON", type}, {"FUGGOBERLETEKAZON", a}, {"FUGGOBERLETMEGNEV", "A"}});
    insert(QStringLiteral("FUGGOBERLET"),
           {{"AZON", 2}, {"BERLETEKAZON", type}, {"FUGGOBERLETEKAZON", b}, {"FUGGOBERLETMEGNEV", "B"}});
    SaleChecks checks(db());
    SaleCheckFacts f = checks.ReadFacts(req(), kNow);
    EXPECT_EQ(f.prerequisiteNames, QStringList({"A", "B"}));
    EXPECT_FALSE(f.holdsPrerequisite);
    // Only type B is sold, and three years back, so neither the other type nor the age of the sale
    // stands in the way. The same `checks` object sees the new row, as the facts are read again on
    // each call.
    sold(QStringLiteral("BTORZS"), memberId, b, kNow.addYears(-3));
    EXPECT_TRUE(checks.CheckSaleRules(req(), kNow).passed);
}

TEST_F(SaleFactsTest, NewMemberWindowCountsDeletedUnlessMistaken) {
    exec(QStringLiteral("update BERLETEK set CSAKUJTAGNAK = 'T' where AZON = :A"), {{"A", type}});
    SaleChecks checks(db());
    const int recent = member(QStringLiteral("Friss"), QStringLiteral("22222"));
    // Ten days lie inside the 30-day window, so the buyer still counts as a new member.
    sold(QStringLiteral("BTORZS"), recent, type, kNow.addDays(-10));
    SaleCheckRequest r = req();
    r.memberId = recent;
    EXPECT_TRUE(checks.CheckSaleRules(r, kNow).passed);

    const int old = member(QStringLiteral("Régi"), QStringLiteral("33333"));
    // At 31 days the purchase is just outside the window. It sits among the deleted sales, but
    // with HIBAS at F it still counts as an earlier purchase.
    sold(QStringLiteral("BTOROL"), old, type, kNow.addDays(-31), {{"HIBAS", "F"}});
    r.memberId = old;
    EXPECT_FALSE(checks.CheckSaleRules(r, kNow).passed);

    const int mistaken = member(QStringLiteral("Téves"), QStringLiteral("44444"));
    // Same age and same table, but marked as a mistake, so the member is still new.
    sold(QStringLiteral("BTOROL"), mistaken, type, kNow.addDays(-31), {{"HIBAS", "T"}});
    r.memberId = mistaken;
    EXPECT_TRUE(checks.CheckSaleRules(r, kNow).passed);

    const int dayTicketBuyer = member(QStringLiteral("Napijegyes"), QStringLiteral("55555"));
    // The sale is booked on member 1 and names the real buyer only in NAPIJEGYTAGOKAZON, so the
    // check has to look at that column as well.
    sold(QStringLiteral("BTORZS"), 1, type, kNow.addDays(-31), {{"NAPIJEGYTAGOKAZON", dayTicketBuyer}});
    r.memberId = dayTicketBuyer;
    EXPECT_FALSE(checks.CheckSaleRules(r, kNow).passed);
}

TEST_F(SaleFactsTest, OneInstalmentPassPerType) {
    SaleChecks checks(db());
    SaleCheckRequest r = req();
    r.instalments = true;
    EXPECT_TRUE(checks.CheckSaleRules(r, kNow).passed);
    // RESZLET is 0 here, and the row still counts as an instalment pass: the value need not be
    // above zero.
    sold(QStringLiteral("BTORZS"), memberId, type, kNow.addDays(-3), {{"RESZLET", 0}});
    EXPECT_FALSE(checks.CheckSaleRules(r, kNow).passed);
    // The earlier instalment pass blocks only another instalment sale; the same type can still be
    // sold without instalments.
    r.instalments = false;
    EXPECT_TRUE(checks.CheckSaleRules(r, kNow).passed);
}

TEST_F(SaleFactsTest, PayerWithBalanceLimitAndOpenCredit) {
    exec(QStringLiteral("update TAGOK set OSSZEG = 4999, HITELKERET = 20000 where AZON = :A"), {{"A", memberId}});
    // Two unsettled rows of 1000 with quantities 2 and 3 make the open credit 2000 + 3000 = 5000.
    for (const int n : {2, 3})
        insert(
            QStringLiteral("HTORZS"),
            {{"AZON", 900 + n}, {"TAGOKAZON", memberId}, {"OSSZEG", 1000}, {"MENNYISEG", n}, {"HITELRENDEZVE", "F"}});
    // This row is settled, so its 7000 must stay out of the open credit.
    insert(QStringLiteral("HTORZS"),
           {{"AZON", 990}, {"TAGOKAZON", memberId}, {"OSSZEG", 7000}, {"MENNYISEG", 1}, {"HITELRENDEZVE", "T"}});
    SaleChecks checks(db());
    const auto p = checks.FindPayer(QStringLiteral("12345"));
    ASSERT_TRUE(p);
    EXPECT_EQ(p->id, memberId);
    EXPECT_EQ(p->balance, dec("4999"));
    EXPECT_EQ(p->creditLimit, dec("20000"));
    EXPECT_EQ(p->openCredit, dec("5000"));
    // A code that belongs to nobody gives an empty result; the judgement's messages about an
    // unknown payer cover that case.
    EXPECT_FALSE(checks.FindPayer(QStringLiteral("99999")));
}

}  // namespace
