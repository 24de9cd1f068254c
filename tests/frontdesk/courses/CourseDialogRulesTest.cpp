// The sign-up window's dialogs decided as tables: the student fee's flag of a new enrolment by
// the card's day, the payer codes looked up, the payment's note, the checks of a payment or
// refund (card balance, what was paid, zero, overpayment against the largest fee), the course
// e-mail's address test and its log.
#include "frontdesk/courses/CourseDialogRules.h"
#include "frontdesk/courses/CourseMail.h"

#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

using namespace kelvora;
using testsupport::CaseName;
using testsupport::NamedCase;

namespace {

// The parse result is dereferenced unchecked, so the text must be a valid number written with a
// decimal point, as in "4999.5".
db::Decimal money(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

// The date half of "now" in every case below; the card days are counted from it, so only their
// distance to this day matters.
const QDate kDay(2026, 12, 15);

// One row of the table. The case's name goes into the inner braces, since it belongs to the base
// struct, and an invalid QDate stands for a member without a card day.
struct DiscountCase : NamedCase {
    bool student;
    QDate cardUntil;
    QTime now;
    const char* flag;
};
class DiscountedFlagTest : public ::testing::TestWithParam<DiscountCase> {};

TEST_P(DiscountedFlagTest, IsTForAStudentWhoseCardIsValidNow) {
    const DiscountCase& c = GetParam();
    // The card's day counts as the moment it begins, not as a whole day: with a card until 15
    // December the flag is still T at 00:00 on the 15th, but F at 08:00 the same morning.
    EXPECT_EQ(DiscountedFlag(c.student, c.cardUntil, QDateTime(kDay, c.now)), c.flag);
}

INSTANTIATE_TEST_SUITE_P(
    Enrolment, DiscountedFlagTest,
    ::testing::Values(DiscountCase{{"CardExpiringTodayOnceTheDayBegan"}, true, kDay, QTime(8, 0), "F"},
                      DiscountCase{{"CardExpiringTomorrow"}, true, kDay.addDays(1), QTime(23, 59), "T"},
                      DiscountCase{{"CardExpiringTodayAtMidnight"}, true, kDay, QTime(0, 0), "T"},
                      DiscountCase{{"CardExpiredYesterday"}, true, kDay.addDays(-1), QTime(8, 0), "F"},
                      DiscountCase{{"NotAStudentWithAValidCard"}, false, kDay.addDays(30), QTime(8, 0), "F"},
                      DiscountCase{{"StudentWithoutACardDay"}, true, QDate(), QTime(8, 0), "F"}),
    CaseName());

TEST(PayerCodeTest, OnlyCodesOfFiveNineOrTenCharactersAreLookedUp) {
    // The range reaches past the accepted lengths on both sides and through the gap between 5 and
    // 9, so a test such as "at least five" would fail here.
    for (int length = 0; length <= 13; ++length)
        EXPECT_EQ(PayerCodeIsLookedUp(QString(length, QLatin1Char('1'))), length == 5 || length == 9 || length == 10)
            << length;
}

TEST(PayerCodeTest, TheNoteNamesTheModeThePayerAndTheCardCode) {
    // Only the label depends on the mode. The code follows the name in brackets with no blank
    // between them, and the dialog's tests expect the same text in MEGJEGY.
    EXPECT_EQ(PayerNote(PaymentMode::MemberCard, "Kiss Anna", "70007"), "Tagsági: Kiss Anna(70007)");
    EXPECT_EQ(PayerNote(PaymentMode::Cash, "Kiss Anna", "70007"), "Készpénz: Kiss Anna(70007)");
    EXPECT_EQ(PayerNote(PaymentMode::Transfer, "Kiss Anna", "70007"), "Átutalás: Kiss Anna(70007)");
    EXPECT_EQ(PayerNote(PaymentMode::Voucher, "Kiss Anna", "70007"), "Utalvány: Kiss Anna(70007)");
}

// The course of the example: fees 20 000, 18 000, 25 400 and 10 000.
CourseFeeTerms exampleCourse() {
    // The third entry carries false and is also the largest fee. The overpayment cases rest on
    // this: the ceiling is 25 400, not the 20 000 that would remain if entries with false were
    // left out.
    CourseFeeTerms t;
    t[0] = {true, money("20000")};
    t[1] = {true, money("18000")};
    t[2] = {false, money("25400")};
    t[3] = {true, money("10000")};
    return t;
}

// A positive amount is a payment, a negative one a refund. The refusals are listed in the order in
// which they must come back.
struct PaymentCase : NamedCase {
    const char* amount;  // signed
    PaymentMode mode;
    const char* payerBalance;   // "" : no card of that code
    const char* paidForCourse;  // "" : nothing paid
    const char* enrolmentTotal;
    QStringList refusals;
};
class PaymentChecksTest : public ::testing::TestWithParam<PaymentCase> {};

TEST_P(PaymentChecksTest, RefuseWhatMayNotBeRecorded) {
    const PaymentCase& c = GetParam();
    CoursePaymentFacts f;
    f.amount = money(c.amount);
    f.mode = c.mode;
    // An empty text leaves the optional value unset, which differs from "0": a card holding
    // nothing is still a card, while an unset balance by card gives kNoPayerCard.
    if (*c.payerBalance) f.payerBalance = money(c.payerBalance);
    if (*c.paidForCourse) f.paidForCourse = money(c.paidForCourse);
    f.enrolmentTotal = money(c.enrolmentTotal);
    f.fees = exampleCourse();
    // The whole list is compared, so a missing, extra or reordered refusal fails the case.
    EXPECT_EQ(CoursePaymentRefusals(f), c.refusals);
}

// The figure is what was paid for the course, so this text fits only cases with "20000" in
// paidForCourse.
const QString kMaxBack = QStringLiteral("A tagnak max 20000 összeget lehet csak visszafizetni !");

// With 20 000 already paid, 5 400 more makes exactly 25 400 and passes, while 5 401 makes 25 401
// and is refused. A missing card matters only in MemberCard mode. Zero is checked against the
// refund limit too: with nothing paid it gets two refusals, the first with a blank where the
// amount would stand, but with 20 000 paid only kZeroAmount.
INSTANTIATE_TEST_SUITE_P(
    Payment, PaymentChecksTest,
    ::testing::Values(
        PaymentCase{{"UpToTheLargestFeeAnyOptionNotOffered"}, "5400", PaymentMode::Cash, "", "20000", "20000", {}},
        PaymentCase{{"OneForintOverTheLargestFee"}, "5401", PaymentMode::Cash, "", "20000", "20000", {kOverpayment}},
        PaymentCase{{"BelowAFee"}, "9000", PaymentMode::Transfer, "", "", "0", {}},
        PaymentCase{{"CardWithEnoughBalance"}, "5000", PaymentMode::MemberCard, "5000", "", "0", {}},
        PaymentCase{{"CardBalanceTooSmall"},
                    "5000",
                    PaymentMode::MemberCard,
                    "4999.5",
                    "",
                    "0",
                    {QStringLiteral("A tag kártyáján csak 4999,5 Ft. összeg van, ami nem elég!")}},
        PaymentCase{{"CardWithoutItsOwner"}, "5000", PaymentMode::MemberCard, "", "", "0", {kNoPayerCard}},
        PaymentCase{{"RefundOfAllThatWasPaid"}, "-20000", PaymentMode::Cash, "", "20000", "20000", {}},
        PaymentCase{{"RefundOneForintMore"}, "-20001", PaymentMode::Cash, "", "20000", "20000", {kMaxBack}},
        PaymentCase{{"RefundToTheCardOneForintMore"},
                    "-20001",
                    PaymentMode::MemberCard,
                    "0",
                    "20000",
                    "20000",
                    {QStringLiteral("A tag kártyájára max 20000 összeget lehet csak visszatölteni !")}},
        PaymentCase{{"RefundWithoutPayments"},
                    "-100",
                    PaymentMode::Cash,
                    "",
                    "",
                    "0",
                    {QStringLiteral("A tagnak max  összeget lehet csak visszafizetni !")}},
        PaymentCase{{"ZeroAmount"}, "0", PaymentMode::Cash, "", "20000", "20000", {kZeroAmount}},
        PaymentCase{{"ZeroAmountWithoutPayments"},
                    "0",
                    PaymentMode::Cash,
                    "",
                    "",
                    "0",
                    {QStringLiteral("A tagnak max  összeget lehet csak visszafizetni !"), kZeroAmount}}),
    CaseName());

// The address is kept as UTF-8 bytes and must be read with fromUtf8, or the accented cases would
// test other characters.
struct AddressCase : NamedCase {
    const char* address;
    bool valid;
};
class CourseMailAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(CourseMailAddressTest, IsUsableByTheRunsAroundTheAt) {
    // The true at the end is the tick, so here the result depends on the address alone.
    EXPECT_EQ(IsCourseMailRecipient({1, "Név", QString::fromUtf8(GetParam().address), true}), GetParam().valid);
    // Unticked, nobody is mailed.
    EXPECT_FALSE(IsCourseMailRecipient({1, "Név", QString::fromUtf8(GetParam().address), false}));
}

INSTANTIATE_TEST_SUITE_P(Mail, CourseMailAddressTest,
                         ::testing::Values(AddressCase{{"Plain"}, "a@b.hu", true},
                                           AddressCase{{"WithTextAround"}, "Kiss Anna <anna@pelda.hu> otthon", true},
                                           AddressCase{{"DotsHyphensUnderscores"}, "k.anna-x_y@pelda-2.hu", true},
                                           AddressCase{{"NothingBeforeTheAt"}, "@pelda.hu", false},
                                           AddressCase{{"BlankBeforeTheAt"}, "anna @pelda.hu", false},
                                           AddressCase{{"NoDotAfterTheAt"}, "anna@pelda", false},
                                           AddressCase{{"AtLast"}, "anna@", false},
                                           AddressCase{{"NoAt"}, "anna.pelda.hu", false},
                                           AddressCase{{"AccentWithAllowedBeforeTheAt"}, "Éva1@pelda.hu", true},
                                           AddressCase{{"AccentRightBeforeTheAt"}, "évá@pelda.hu", false},
                                           AddressCase{{"Empty"}, "", false}),
                         CaseName());

TEST(CourseMailLogTest, ListsTheFailedApartFromThoseSent) {
    // The heading of the sent stands even over an empty list, while the heading of the failed
    // appears only when there is a failure. Within each group the order of sending is kept.
    EXPECT_EQ(CourseMailLog({}), QStringList{"Elküldve:"});
    EXPECT_EQ(CourseMailLog({{"Kiss Anna", "anna@pelda.hu", true},
                             {"Nagy Béla", "bela@pelda.hu", false},
                             {"Tóth Cili", "cili@pelda.hu", true}}),
              (QStringList{"Elküldve:", "Kiss Anna (anna@pelda.hu)", "Tóth Cili (cili@pelda.hu)",
                           "Nem sikerült elküldeni:", "Nagy Béla (bela@pelda.hu)"}));
}

}  // namespace
