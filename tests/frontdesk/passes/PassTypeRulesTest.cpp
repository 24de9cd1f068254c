// The pass-type windows' decisions: the free day-ticket codes and the new-type dialog's fields
// for the kind and the expiry mode.
#include "frontdesk/passes/PassTypeRules.h"

#include "shared/NumberField.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

using namespace kelvora;

namespace {

// Both ends are included and the numbers carry no leading zeros, so codes(1, 3) gives "1", "2",
// "3". A from above to gives an empty list.
QStringList codes(int from, int to) {
    QStringList out;
    for (int n = from; n <= to; ++n) out << QString::number(n);
    return out;
}

struct FreeCodeCase : NamedCase {
    QStringList used;
    QStringList free;
};
class FreeCodes : public ::testing::TestWithParam<FreeCodeCase> {};

// The lists are compared as a whole, so a wrong order, a repeated code or a missing one fails just
// as an extra one does.
TEST_P(FreeCodes, OfferEveryUnusedCodeAscending) { EXPECT_EQ(FreeDayTicketCodes(GetParam().used), GetParam().free); }

INSTANTIATE_TEST_SUITE_P(
    Cases, FreeCodes,
    ::testing::Values(FreeCodeCase{{"NoneUsed"}, {}, codes(1, 99)},
                      FreeCodeCase{{"OneTwoFiveUsed"}, {"1", "2", "5", ""}, QStringList{"3", "4"} + codes(6, 99)},
                      // Pass types have no code; a stored code may carry blanks.
                      FreeCodeCase{{"BlanksAndEmptyIgnored"}, {"", " 7", "99"}, codes(1, 6) + codes(8, 98)},
                      FreeCodeCase{{"AllUsed"}, codes(1, 99), {}}),
    CaseName());

TEST(KindControls, PassOffersTheDaysOrTheDateAndDayTicketNeither) {
    // The first argument says day ticket, the second says fixed expiry date.
    const KindControls days = KindControlsFor(false, false);
    EXPECT_EQ(days.expiryDays, "30");
    EXPECT_EQ(days.occasions, "30");
    EXPECT_EQ(days.validDays, "30");
    EXPECT_TRUE(days.numbersEnabled);
    EXPECT_TRUE(days.radiosEnabled);
    EXPECT_FALSE(days.datePickerEnabled);
    EXPECT_FALSE(days.dayTicketBox);
    const KindControls fixed = KindControlsFor(false, true);
    EXPECT_FALSE(fixed.numbersEnabled);
    EXPECT_TRUE(fixed.datePickerEnabled);
    // The fixed date is asked for as well, yet the date picker stays disabled: the day ticket
    // overrides the expiry mode.
    const KindControls ticket = KindControlsFor(true, true);
    EXPECT_EQ(ticket.expiryDays, "0");
    EXPECT_EQ(ticket.occasions, "1");
    EXPECT_EQ(ticket.validDays, "0");
    EXPECT_FALSE(ticket.numbersEnabled);
    EXPECT_FALSE(ticket.radiosEnabled);
    EXPECT_FALSE(ticket.datePickerEnabled);
    EXPECT_TRUE(ticket.dayTicketBox);
}

TEST(KindControls, OccasionsLeftEmptyOrZeroBecomeThirty) {
    EXPECT_EQ(OccasionsOrDefault(""), "30");
    EXPECT_EQ(OccasionsOrDefault("0"), "30");
    // Blanks and repeated zeros still count as zero, so the test is on the number and not on the
    // text "0".
    EXPECT_EQ(OccasionsOrDefault(" 00 "), "30");
    EXPECT_EQ(OccasionsOrDefault("12"), "12");
    // Text that is no number comes back unchanged instead of being replaced by the default.
    EXPECT_EQ(OccasionsOrDefault("x"), "x");
    EXPECT_EQ(ui::wholeNumber(" 45 "), 45);
    // A refused text gives a result that tests false. A decimal comma is refused, not rounded or
    // cut to 4.
    EXPECT_FALSE(ui::wholeNumber("4,5"));
    EXPECT_FALSE(ui::wholeNumber(""));
}

}  // namespace
