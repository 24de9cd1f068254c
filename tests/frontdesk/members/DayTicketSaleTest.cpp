// A day-ticket sale beside another desk's unfinished sale of the same type: it does not wait for
// it (a desk that hangs in the middle of a sale stops no one else's sales), it sells the next free
// number with its entry, and once the other desk finishes both tickets stand once each. Two desks
// paying from one card: the second sees the balance the first left. Coupons the sale gives are
// part of its action.
#include "core/CouponService.h"
#include "database/ActionGuard.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "frontdesk/members/DayTicketSale.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/support/ProcedureHarness.h"

using namespace kelvora;

namespace {

// Runs day-ticket sales against a real test database, from one desk or from two connections at
// once, and reads the written tables back to see what each sale left. The fixture puts in one
// ticket type and hands out a matching request; the card fixture below adds a member who can pay
// for one ticket but not for two. Refused sales arrive as thrown errors, and the tests check both
// the operator's text and that no ticket was left. The table near the end turns hand-made errors
// into that text without touching the database.
class DayTicketSaleTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        // The code 5 and the counter 00001 joined give the first number sold, 500001. request()
        // repeats both values and the price, so a change here has to be made there too.
        typeId = insert("BERLETEK", {{"MEGNEV", "Napijegy"},
                                     {"EAN", "5"},
                                     {"SORSZAM", "00001"},
                                     {"NAPIJEGY", "T"},
                                     {"AKTIV", "T"},
                                     {"ALKALOM", 1},
                                     {"AR", 1500}});
    }
    // Builds a fresh request on every call, so a test may change its copy freely. The counter
    // stays at 00001 even when that number is taken; a later number in a result therefore comes
    // from the sale and not from the caller.
    DayTicketSaleRequest request() const {
        DayTicketSaleRequest r;
        r.type = {typeId, "5", "00001"};
        r.routedCode = "5";
        r.validDate = today;
        r.expiry = r.validDate;
        r.from = QTime(6, 0);
        r.until = QTime(22, 0);
        r.price = db::Decimal::fromInt(1500);
        r.unitId = 1;
        r.operatorId = 1;
        return r;
    }
    int typeId = 0;
};

TEST_F(DayTicketSaleTest, AnotherDesksUnfinishedSaleHoldsUpNothingButItsOwnNumber) {
    // The other desk is in the middle of a sale of the type: its ticket is written, not committed.
    auto other = connectAgain();
    CouponService otherCoupons(*other);
    // Held by pointer so the test can end the action in mid-body with reset(). While it is open,
    // the other desk's ticket stays uncommitted.
    auto unfinished = std::make_unique<db::ActionGuard>(*other);
    DayTicketSale otherSale(*other, otherCoupons, nullptr);
    const auto held = otherSale.sell(request());
    ASSERT_TRUE(held);
    EXPECT_EQ(held->number, "500001");

    CouponService coupons(db());
    DayTicketSale sale(db(), coupons, nullptr);
    // The request still names 00001, which the other desk's uncommitted ticket occupies. The sale
    // has to move on to 00002 by itself, without waiting, since the other desk commits further
    // down in this same thread.
    const auto sold = sale.sell(request());
    ASSERT_TRUE(sold);
    EXPECT_EQ(sold->number, "500002");
    // One and not two: the other desk's ticket is uncommitted and so invisible on this connection.
    EXPECT_EQ(count("BTORZS", "TAGOKAZON = 1"), 1);
    EXPECT_EQ(count("BSTAT", "BTORZSAZON = :K", {{"K", sold->ticketId}}), 1);

    // The commit has to come before the counts below, which expect the other desk's ticket to be
    // visible as well.
    unfinished->commit();
    unfinished.reset();
    db().commitRetaining();
    EXPECT_EQ(count("BTORZS", "TAGOKAZON = 1 and EAN = '500001'"), 1);
    EXPECT_EQ(count("BTORZS", "TAGOKAZON = 1 and EAN = '500002'"), 1);
    EXPECT_EQ(count("BSTAT", "BERLETEKAZON = :T", {{"T", typeId}}), 2);
    // Looks for a ticket without its entry row; zero means both sales wrote the pair.
    EXPECT_EQ(count("BTORZS B", "B.TAGOKAZON = 1 and not exists (select 1 from BSTAT S where S.BTORZSAZON = B.AZON)"),
              0);
}

// Adds a paying member with 2000 on the card. One ticket at 1500 leaves 500, which is too little
// for a second, and the tests rely on that gap.
class DayTicketCardTest : public DayTicketSaleTest {
protected:
    void SetUp() override {
        DayTicketSaleTest::SetUp();
        payer = insert("TAGOK", {{"NEV", "Kártyás Kata"}, {"EAN", "00077"}, {"AKTIV", "T"}, {"OSSZEG", 2000}});
    }
    DayTicketSaleRequest cardRequest() const {
        DayTicketSaleRequest r = request();
        r.payment = PaymentMode::MemberCard;
        r.payerId = payer;
        r.memberCode = "00077";
        return r;
    }
    // Reads through the first desk's connection, whichever desk has just tried to sell.
    db::Decimal balance() {
        return value("select OSSZEG from TAGOK where AZON = :T", {{"T", payer}}).value<db::Decimal>();
    }
    int payer = 0;
};

TEST_F(DayTicketCardTest, SecondDeskSeesTheBalanceTheFirstLeftAndWritesNothing) {
    auto other = connectAgain();
    CouponService coupons(db());
    CouponService otherCoupons(*other);
    DayTicketSale first(db(), coupons, nullptr);
    DayTicketSale second(*other, otherCoupons, nullptr);
    // Both dialogs saw 2000 Ft on the card; the first desk sells.
    ASSERT_TRUE(first.sell(cardRequest()));
    EXPECT_EQ(balance(), db::Decimal::fromInt(500));
    try {
        // This request is the same as the first, so the refusal has to come from the balance as it
        // stands now: 500 against a price of 1500.
        second.sell(cardRequest());
        FAIL() << "the card was overdrawn";
    } catch (const db::DbError& e) {
        // Comparing the exact text tells a short card apart from a lock conflict, which would also
        // arrive as a DbError.
        EXPECT_EQ(e.message(), QString::fromUtf8("A tag kártyáján nincs elég összeg a napijegy árára!"));
    }
    other->rollback();
    EXPECT_EQ(balance(), db::Decimal::fromInt(500));
    // TAGSAGIAZON holds the paying member, so one row here is the first desk's ticket and nothing
    // from the second.
    EXPECT_EQ(count("BTORZS", "TAGSAGIAZON = :T", {{"T", payer}}), 1);
    EXPECT_EQ(count("BSTAT", "BERLETEKAZON = :T", {{"T", typeId}}), 1);
}

TEST_F(DayTicketCardTest, ADeskPayingFromTheCardHoldsItUntilItsSaleEnds) {
    // The other desk is in the middle of a card payment: it holds the member's row.
    auto other = connectAgain();
    db::Query hold(*other);
    // Locks the member's row without changing it, which stands in for a payment under way.
    hold.setSql(QStringLiteral("select AZON from TAGOK where AZON = :T with lock"));
    hold.setParam(QStringLiteral("T"), payer);
    hold.open();
    // Closing the query gives up the cursor, not the lock: that belongs to the transaction of the
    // other connection, which is still open during the sale below.
    hold.close();
    CouponService coupons(db());
    DayTicketSale sale(db(), coupons, nullptr);
    try {
        sale.sell(cardRequest());
        FAIL() << "paid from a card another desk is paying from";
    } catch (const db::DbError& e) {
        // The sale must fail with a lock conflict instead of waiting, because nothing in this test
        // would release the row.
        EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
    }
    EXPECT_EQ(balance(), db::Decimal::fromInt(2000));
    EXPECT_EQ(count("BTORZS", "TAGSAGIAZON = :T", {{"T", payer}}), 0);
}

TEST_F(DayTicketSaleTest, CouponsTheSaleGivesAreIssuedInItsActionAndGoWithARefusedSale) {
    // Ties two coupons (KUPONSZAM) to the ticket type; the counts of 2 below come from here.
    insert("DIJSZABAS", {{"AKTIV", "T"},
                         {"ALKAZON", 1},
                         {"BERLETKEDVKAMATAZON", 3},
                         {"NAPIJEGYKEDVKAMATAZON", 5},
                         {"DIJSZABASCSOPAZON", 6},
                         {"BERLETEKAZON", typeId},
                         {"KUPONSZAM", 2},
                         {"NAPSZAM", 30}});
    // Coupon issue is switched on for workstation 1, and the request has to name that same
    // workstation.
    frontdesktest::addWorkstation(harness(), 1, {{"AUTKUPONKIAD", "T"}});
    CouponService coupons(db());
    DayTicketSale sale(db(), coupons, nullptr);
    DayTicketSaleRequest r = request();
    r.workstation = 1;
    const auto sold = sale.sell(r);
    ASSERT_TRUE(sold);
    EXPECT_EQ(sold->issuedCoupons.size(), 2);
    EXPECT_EQ(count("KUPONOK", "BTORZSAZON = :K", {{"K", sold->ticketId}}), 2);

    // A card sale the card can't pay: no ticket and no coupon.
    const int poor = insert("TAGOK", {{"NEV", "Üres Kártya"}, {"EAN", "00078"}, {"AKTIV", "T"}, {"OSSZEG", 100}});
    // The request keeps its workstation, so coupons would be due again if the sale went through.
    // The card holds 100 against 1500.
    r.payment = PaymentMode::MemberCard;
    r.payerId = poor;
    EXPECT_THROW(sale.sell(r), db::DbError);
    // Counted without a filter, so a coupon left behind by the refused sale would make it 3.
    EXPECT_EQ(count("KUPONOK"), 2);
    EXPECT_EQ(count("BTORZS", "TAGSAGIAZON = :T", {{"T", poor}}), 0);
}

// A card payment from a member who is not there says so, not that the card is short; nothing is written.
TEST_F(DayTicketCardTest, CardOfAMemberWhoIsNotThereIsNamed) {
    CouponService coupons(db());
    DayTicketSale sale(db(), coupons, nullptr);
    DayTicketSaleRequest r = cardRequest();
    // The member code stays that of the real payer; the id alone points at nobody.
    r.payerId = 999999;
    try {
        sale.sell(r);
        FAIL() << "a card that is not there paid";
    } catch (const db::DbError& e) {
        EXPECT_EQ(DayTicketSaleFailure(e), QString::fromUtf8("Nincs ilyen tag!"));
    }
    EXPECT_EQ(count("BTORZS", "TAGOKAZON = 1"), 0);
}

// The procedures' refusals reach the operator in their own words, through the sale.
TEST_F(DayTicketSaleTest, ARefusalOfTheProcedureIsShownInItsOwnWords) {
    CouponService coupons(db());
    DayTicketSale sale(db(), coupons, nullptr);
    DayTicketSaleRequest r = request();
    r.operatorId = 999999;  // no such operator
    try {
        sale.sell(r);
        FAIL() << "a sale by nobody went through";
    } catch (const db::DbError& e) {
        EXPECT_EQ(DayTicketSaleFailure(e), QString::fromUtf8("Nincs ilyen kezelő!"));
    }
    EXPECT_EQ(count("BTORZS", "TAGOKAZON = 1"), 0);
}

// The error is kept as a function because some cases must call setters on it after construction.
// The inner braces in the table fill the NamedCase base with the case's name.
struct FailureCase : NamedCase {
    std::function<db::DbError()> error;
    const char* shown;
};

class DayTicketFailureTextTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(DayTicketFailureTextTest, SaysWhatHappened) {
    EXPECT_EQ(DayTicketSaleFailure(GetParam().error()), QString::fromUtf8(GetParam().shown));
}

// DiskFull and AnythingElse share the code -902 yet expect different texts, so that code alone
// can't decide. A refusal made by the program carries no codes and is shown unchanged.
INSTANTIATE_TEST_SUITE_P(
    Errors, DayTicketFailureTextTest,
    ::testing::Values(
        FailureCase{{"DiskFull"},
                    [] {
                        db::DbError e(QStringLiteral("I/O error during write"), -902, 335544344L);
                        e.setDiskFull(true);
                        return e;
                    },
                    "Betelt a lemez, ezért az adat nem került rögzítésre! Kérem, szóljon a rendszergazdának."},
        FailureCase{{"ProcedureRefusal"},
                    [] {
                        db::DbError e(QStringLiteral("exception 12 E_OSSZEG_HIBAS Hibás összeg!"), -836, 335544517L);
                        // The raw message wraps the text in the exception's number and name; the
                        // operator gets the bare text set here.
                        e.setException(QStringLiteral("E_OSSZEG_HIBAS"), QStringLiteral("Hibás összeg!"));
                        return e;
                    },
                    "Hibás összeg!"},
        FailureCase{
            {"AnotherDeskHoldsTheMember"},
            [] { return db::DbError(QStringLiteral("lock conflict on no wait transaction"), -913, 335544345L); },
            "A napijegy eladását nem sikerült rögzíteni, mert egy másik gép éppen ugyanezt a tagot vagy "
            "kártyát kezeli. Semmi nem került mentésre, kérem próbálja újra!"},
        FailureCase{{"NumberRefusedByTheIndex"},
                    [] {
                        // The index name is part of the message, and the expected text speaks of a
                        // ticket number already sold, not of a general failure.
                        return db::DbError(QStringLiteral("attempt to store duplicate value (visible to active "
                                                          "transactions) in unique index \"UX_BTORZS_NAPIJEGY\""),
                                           -803, 335544349L);
                    },
                    "Ez a napijegy sorszám már el van adva, nem adható el újra!"},
        FailureCase{{"ProgramsOwnRefusal"},
                    [] { return db::DbError(QStringLiteral("A tag kártyáján nincs elég összeg a napijegy árára!")); },
                    "A tag kártyáján nincs elég összeg a napijegy árára!"},
        FailureCase{
            {"AnythingElse"},
            [] { return db::DbError(QStringLiteral("internal gds software consistency check"), -902, 335544333L); },
            "A napijegy eladását nem sikerült rögzíteni, semmi nem került mentésre!"}),
    CaseName());

// No notice when the numbers agree, nor when no number was shown beforehand. Otherwise the text
// must hold both the old and the new number.
TEST(DayTicketNumberNotice, TellsOnlyWhenTheSoldNumberIsNotTheShownOne) {
    EXPECT_TRUE(DayTicketNumberChangedNotice(QStringLiteral("803382"), QStringLiteral("803382")).isEmpty());
    EXPECT_TRUE(DayTicketNumberChangedNotice(QString(), QStringLiteral("803382")).isEmpty());
    const QString told = DayTicketNumberChangedNotice(QStringLiteral("803382"), QStringLiteral("803789"));
    EXPECT_TRUE(told.contains(QStringLiteral("803382")) && told.contains(QStringLiteral("803789")))
        << told.toStdString();
}

}  // namespace
