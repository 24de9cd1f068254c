// The sign-up window's decisions as tables: which actions an enrolment opens by paid in full,
// course pass, membership, the operator's rights and the student checks; the option chosen
// first; the colours of both grids; the notes' new text and its length.
#include "frontdesk/courses/CourseSignUpRules.h"

#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

using namespace kelvora;
using testsupport::CaseName;
using testsupport::NamedCase;

namespace {

// Expected colours are spelled out as RGB values and compared with QColor's own equality, so a
// rule that returns a slightly different shade fails the row.
const QColor kGreen(0, 128, 0), kGrey(128, 128, 128), kBlue(0, 0, 255), kOlive(128, 128, 0), kTeal(0, 128, 128),
    kNavy(0, 0, 128), kFuchsia(255, 0, 255), kRed(255, 0, 0), kYellow(255, 255, 0), kSkyBlue(166, 202, 240);

// The student card dates are judged against this moment: 14 December 2026 counts as expired, 30
// June 2027 as valid.
const QDateTime kNow(QDate(2026, 12, 15), QTime(10, 0));

// Amounts stay text until they are parsed as decimals, so 24000.4999 never passes through a
// double. The parse result is dereferenced unchecked, so the literal must be a well-formed number.
db::Decimal money(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

// Full 24000.5, student 18000, VAT 30000 offered; other 0 not offered.
CourseFeeTerms course() {
    // The index ties a fee to its option: 0 is Full, 1 Student, 2 Vat and 3 Other. A change of
    // order here would shift the meaning of every row in both tables.
    CourseFeeTerms t;
    t[0] = {true, money("24000.5")};
    t[1] = {true, money("18000")};
    t[2] = {true, money("30000")};
    t[3] = {false, money("0")};
    return t;
}

// Every right but the ones listed.
std::function<bool(const QString&)> rightsWithout(QStringList missing) {
    // The list is captured by value because the returned function outlives the argument. With an
    // empty list every right is granted.
    return [missing](const QString& b) { return !missing.contains(b); };
}

// Rows are filled by position, so a new field belongs at the end and needs a default, otherwise
// existing rows change meaning or stop compiling. The inner braces of a row, as in {"VatPaid"},
// fill the NamedCase base.
struct ButtonsCase : NamedCase {
    FeeOption option;
    const char* paid;
    bool pass, member;
    // Must point to a string even when no right is taken away, because the test reads its first
    // character.
    const char* withoutRights;  // comma separated
    // payment, refund, occasions, registration, sale, promoSale, passRemoval
    std::array<bool, 7> on;
    // Red as long as the chosen option's fee is not paid exactly, otherwise the colour belonging
    // to that option.
    QColor total;
    const char* message = "";
    // The two student defaults describe a member with a valid card, so only the rows about the
    // student check have to set them.
    bool memberStudent = true;
    QDate studentUntil = QDate(2027, 6, 30);
};

class SignUpButtonsTest : public ::testing::TestWithParam<ButtonsCase> {};

// Each row is turned into enrolment facts and a rights function, decided once at kNow, and then
// checked for the seven actions, the colour of the total and the message.
TEST_P(SignUpButtonsTest, FollowTheDecisionTable) {
    const ButtonsCase& c = GetParam();
    EnrolmentFacts e;
    e.paid = money(c.paid);
    e.hasPass = c.pass;
    e.isMember = c.member;
    e.memberIsStudent = c.memberStudent;
    e.memberStudentUntil = c.studentUntil;
    // Splitting an empty string would give a list holding one empty name, so a row without missing
    // rights gets a truly empty list.
    const QStringList missing =
        *c.withoutRights ? QString::fromLatin1(c.withoutRights).split(QLatin1Char(',')) : QStringList();
    const SignUpButtons b = DecideSignUpButtons(course(), c.option, e, kNow, rightsWithout(missing));
    // The order must match the one noted at the field "on", since the arrays are compared by
    // position and a swap would blame the wrong action.
    const std::array<bool, 7> got{b.payment, b.refund, b.occasions, b.registration, b.sale, b.promoSale, b.passRemoval};
    EXPECT_EQ(got, c.on);
    EXPECT_EQ(b.totalColour, c.total);
    EXPECT_EQ(b.message, QString::fromUtf8(c.message));
}

using O = FeeOption;
// Reading the rows: a paid enrolment with a pass opens occasions and pass removal, and so does a
// member's pass at 100 of 24000.5. Without a pass, refund is open and payment only while the fee
// is unpaid; a member also gets the promo sale, and the normal sale once paid, while a non-member
// gets registration instead. A missing right only switches its action off: without BitBtn4 the
// unpaid member's {1,1,0,0,0,1,0} becomes {0,1,0,0,0,1,0}. A failed student check closes the sale
// but leaves refund and promo sale, and a card without a date counts as expired.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignUpButtonsTest,
    ::testing::Values(
        ButtonsCase{{"PaidWithPass"}, O::Full, "24000.5", true, true, "", {0, 0, 1, 0, 0, 0, 1}, kGreen},
        ButtonsCase{
            {"PaidWithPassNoRightToRemove"}, O::Full, "24000.5", true, false, "BitBtn8", {0, 0, 1, 0, 0, 0, 0}, kGreen},
        ButtonsCase{{"PaidMemberNoPass"}, O::Full, "24000.5", false, true, "", {0, 1, 0, 0, 1, 1, 0}, kGreen},
        ButtonsCase{{"PaidMemberNoRights"},
                    O::Full,
                    "24000.5",
                    false,
                    true,
                    "BitBtn5,BitBtn7,BitBtn11",
                    {0, 0, 0, 0, 0, 0, 0},
                    kGreen},
        ButtonsCase{{"PaidNotMember"}, O::Full, "24000.5", false, false, "", {0, 1, 0, 1, 0, 0, 0}, kGreen},
        ButtonsCase{{"PaidNotMemberNoRightToRegister"},
                    O::Full,
                    "24000.5",
                    false,
                    false,
                    "BitBtn6",
                    {0, 1, 0, 0, 0, 0, 0},
                    kGreen},
        ButtonsCase{{"UnpaidMemberWithPass"}, O::Full, "100", true, true, "", {0, 0, 1, 0, 0, 0, 1}, kRed},
        ButtonsCase{{"UnpaidMemberNoPass"}, O::Full, "100", false, true, "", {1, 1, 0, 0, 0, 1, 0}, kRed},
        ButtonsCase{{"UnpaidMemberNoRightToPay"}, O::Full, "0", false, true, "BitBtn4", {0, 1, 0, 0, 0, 1, 0}, kRed},
        ButtonsCase{{"UnpaidNotMember"}, O::Full, "0", false, false, "", {1, 1, 0, 1, 0, 0, 0}, kRed},
        // A pass without a member and without the full fee is the not-P, not-M row.
        ButtonsCase{{"UnpaidNotMemberWithPass"}, O::Full, "0", true, false, "", {1, 1, 0, 1, 0, 0, 0}, kRed},
        // The fee must match to the last decimal.
        ButtonsCase{{"AlmostPaid"}, O::Full, "24000.4999", false, true, "", {1, 1, 0, 0, 0, 1, 0}, kRed},
        // The VAT fee paid while the full option is selected is not P.
        ButtonsCase{{"OtherOptionsFeeIsNotPaid"}, O::Full, "30000", false, true, "", {1, 1, 0, 0, 0, 1, 0}, kRed},
        ButtonsCase{{"VatPaid"}, O::Vat, "30000", false, true, "", {0, 1, 0, 0, 1, 1, 0}, kTeal},
        ButtonsCase{{"StudentPaid"}, O::Student, "18000", false, true, "", {0, 1, 0, 0, 1, 1, 0}, kOlive},
        ButtonsCase{{"StudentPaidNotAStudent"},
                    O::Student,
                    "18000",
                    false,
                    true,
                    "",
                    {0, 1, 0, 0, 0, 1, 0},
                    kOlive,
                    "Ez a tag nem diák !",
                    false},
        ButtonsCase{{"StudentPaidCardExpired"},
                    O::Student,
                    "18000",
                    false,
                    true,
                    "",
                    {0, 1, 0, 0, 0, 1, 0},
                    kOlive,
                    "A tag diákigazolványa lejárt !",
                    true,
                    QDate(2026, 12, 14)},
        ButtonsCase{{"StudentPaidCardWithoutDate"},
                    O::Student,
                    "18000",
                    false,
                    true,
                    "",
                    {0, 1, 0, 0, 0, 1, 0},
                    kOlive,
                    "A tag diákigazolványa lejárt !",
                    true,
                    QDate()},
        // The student check is the student option's only.
        ButtonsCase{
            {"FullPaidNotAStudent"}, O::Full, "24000.5", false, true, "", {0, 1, 0, 0, 1, 1, 0}, kGreen, "", false},
        ButtonsCase{{"NoOptionSelected"}, O::None, "0", false, true, "", {1, 1, 0, 0, 0, 1, 0}, kRed}),
    CaseName());

// The changes to t add up from step to step. With Full withdrawn Student is next; with Student and
// Vat gone too the result is None, because Other has a fee of 0 but is not offered; offering it
// makes it the choice.
TEST(SignUpOptions, TheFirstOfferedOptionIsChosen) {
    CourseFeeTerms t = course();
    EXPECT_EQ(FirstOfferedOption(t), FeeOption::Full);
    t[0].offered = false;
    EXPECT_EQ(FirstOfferedOption(t), FeeOption::Student);
    t[1].offered = t[2].offered = false;
    EXPECT_EQ(FirstOfferedOption(t), FeeOption::None);
    t[3].offered = true;
    EXPECT_EQ(FirstOfferedOption(t), FeeOption::Other);
    // No option: nobody is paid in full, whatever he paid.
    EXPECT_FALSE(PaidInFull(t, FeeOption::None, money("0")));
}

// Filled by position like ButtonsCase, with the card date last so that most rows can leave it out.
struct CellCase : NamedCase {
    const char* paid;
    bool pass, student, discounted, cancelled, selected;
    const char* column;
    QColor text;
    // An empty value means that the rule must leave the background alone, which differs from
    // expecting some default colour.
    std::optional<QColor> background;
    QDate studentUntil = QDate(2027, 6, 30);
};

class EnrolmentCellTest : public ::testing::TestWithParam<CellCase> {};

TEST_P(EnrolmentCellTest, IsColouredByTheFirstMatchingRule) {
    const CellCase& c = GetParam();
    // The aggregate is filled by position, so the order here has to follow the fields of
    // EnrolmentRowFacts.
    EnrolmentRowFacts r{money(c.paid), c.pass, c.student, c.studentUntil, c.discounted, c.cancelled};
    const SignUpCellStyle s = EnrolmentCellStyle(course(), r, QString::fromLatin1(c.column), kNow, c.selected);
    EXPECT_EQ(s.text, c.text);
    // Both sides are optional, so a background that appears where none is expected fails as well.
    EXPECT_EQ(s.background, c.background);
}

// The amount cell takes the colour of the fee it equals: 24000.5 gives green and 30000 teal, while
// 0 stays grey. Other cells are blue with a pass and grey without. A discounted 18000 is olive,
// but blue when the pass holder's card has expired, and without pass or card the date cell turns
// yellow. A pass with only 100 paid marks the amount cell yellow and leaves NEV plain blue.
// Selection overrides the fee colour, and cancellation overrides selection.
INSTANTIATE_TEST_SUITE_P(
    Cases, EnrolmentCellTest,
    ::testing::Values(
        CellCase{{"FullAmount"}, "24000.5", false, false, false, false, false, "OSSZEG", kGreen, {}},
        CellCase{{"FullOtherCellNoPass"}, "24000.5", false, false, false, false, false, "NEV", kGrey, {}},
        CellCase{{"FullOtherCellWithPass"}, "24000.5", true, false, false, false, false, "DIAKDATUM", kBlue, {}},
        CellCase{{"StudentNoPassValidCard"}, "18000", false, true, true, false, false, "OSSZEG", kOlive, {}},
        CellCase{{"StudentNoPassNoCard"}, "18000", false, false, true, false, false, "DIAKDATUM", kOlive, kYellow},
        CellCase{{"StudentNoPassOtherCell"}, "18000", false, true, true, false, false, "NEV", kGrey, {}},
        CellCase{{"StudentWithPassExpiredCard"},
                 "18000",
                 true,
                 true,
                 true,
                 false,
                 false,
                 "OSSZEG",
                 kBlue,
                 {},
                 QDate(2026, 12, 1)},
        CellCase{{"StudentWithPassValidCard"}, "18000", true, true, true, false, false, "OSSZEG", kOlive, {}},
        CellCase{{"Vat"}, "30000", false, false, false, false, false, "OSSZEG", kTeal, {}},
        // The other option is not offered: its fee colours nothing.
        CellCase{{"OtherNotOffered"}, "0", false, false, false, false, false, "OSSZEG", kGrey, {}},
        CellCase{{"PartWithPassFullExpected"}, "100", true, false, false, false, false, "OSSZEG", kBlue, kYellow},
        CellCase{{"PartWithPassOtherCell"}, "100", true, false, false, false, false, "NEV", kBlue, {}},
        CellCase{{"SelectedIsFuchsia"}, "24000.5", false, false, false, false, true, "OSSZEG", kFuchsia, {}},
        CellCase{{"CancelledWinsOverSelected"}, "24000.5", false, false, false, true, true, "OSSZEG", kRed, {}}),
    CaseName());

TEST(PaymentCells, OccasionPaymentsAreSkyBlueAndMarkedTextsYellow) {
    // The first flag marks an occasion payment and the second a selected cell; with both set the
    // occasion colour wins.
    EXPECT_EQ(PaymentCellStyle("5000", true, true).text, kSkyBlue);
    EXPECT_EQ(PaymentCellStyle("5000", false, true).text, kFuchsia);
    EXPECT_EQ(PaymentCellStyle("5000", false, false).text, kBlue);
    for (const char* marked : {"Akciós!", "Főnök!", "Bevételezés!", "Bérlethez jár!", "Átutalás", "Tagsági", "Hitel"})
        EXPECT_EQ(PaymentCellStyle(QString::fromUtf8(marked), false, false).background, kYellow) << marked;
    // This text begins with the marked word "Hitel" yet gets no background, so a marked text has
    // to match as a whole and not as a prefix.
    EXPECT_FALSE(PaymentCellStyle("Hitelkártya", false, false).background.has_value());
}

TEST(CourseNotes, ANoteGoesOnTopWithItsStampAndTheOldestTextIsCut) {
    // A one-digit hour shows that the stamp writes it without a leading zero, while minutes and
    // seconds are padded: 9:07:03.
    const QDateTime at(QDate(2026, 3, 5), QTime(9, 7, 3));
    const QString first = ComposeCourseNotes("Terem csere", at, "Recepció Éva", {});
    EXPECT_EQ(first, "Terem csere\n[2026.03.05. 9:07:03 Recepció Éva]\n\n");
    // An empty note still gets its stamp line, and the earlier text follows it unchanged.
    const QString second = ComposeCourseNotes("", at.addSecs(60), "Kovács", first);
    EXPECT_EQ(second, "\n[2026.03.05. 9:08:03 Kovács]\n\n" + first);
    // Note and stamp take 33 characters here, so with 1990 earlier ones the text would be 2023
    // long. It is cut at the end, which keeps the newest note and its stamp whole.
    const QString full = ComposeCourseNotes("új", at, "Kovács", QString(1990, QLatin1Char('x')));
    EXPECT_EQ(full.size(), kCourseNotesLength);
    EXPECT_TRUE(full.startsWith("új\n[2026.03.05. 9:07:03 Kovács]\n\nxxx"));
}

// A new note may be only as long as the room its stamp and every earlier note leave.
TEST(CourseNotes, TheRoomLeftKeepsEveryEarlierNote) {
    const QDateTime at(QDate(2026, 3, 5), QTime(9, 7, 3));
    const QString earlier = ComposeCourseNotes("Terem csere", at, "Recepció Éva", {});
    // The room depends on the stamp, so time and name must be the ones later used to compose: a
    // longer name or a two-digit hour leaves less of it.
    const int room = CourseNoteRoom(at, "Kovács", earlier);
    const QString fits = ComposeCourseNotes(QString(room, u'y'), at, "Kovács", earlier);
    EXPECT_EQ(fits.size(), kCourseNotesLength);
    // Filling the room to the last character reaches the limit exactly and still cuts nothing from
    // the earlier notes.
    EXPECT_TRUE(fits.endsWith(earlier));
    // The result may be zero or negative when the stamp and the earlier notes already use up the
    // limit, so callers can't take it as a length without checking.
    EXPECT_LE(CourseNoteRoom(at, "Kovács", QString(1990, u'x')), 0);
}

}  // namespace
