// The address check that colours the e-mail list, and the look of the list's cells.
#include "frontdesk/settings/EmailAddress.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

using namespace kelvora;

namespace {

// An address, held as UTF-8, with the verdict expected for it.
struct AddressCase : NamedCase {
    const char* address;
    bool valid;
};

class IsValidAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(IsValidAddressTest, LooksOnlyAtTheRunsAroundTheFirstAt) {
    EXPECT_EQ(IsValidAddress(QString::fromUtf8(GetParam().address)), GetParam().valid) << GetParam().address;
}

// Accented letters end a run. "józsef@" still leaves "f", but "józsé@" leaves nothing.
// "kölcsey.hu" is cut to "k", with no dot, while "klub.hú" is cut to "klub.h", which has one. A
// second "@" cuts the domain in the same way, leaving "klub".
INSTANTIATE_TEST_SUITE_P(
    Addresses, IsValidAddressTest,
    ::testing::Values(AddressCase{{"Plain"}, "recepcio@klub.hu", true},
                      AddressCase{{"DotsInBothParts"}, "anna.kovacs@mail.klub.hu", true},
                      AddressCase{{"UnderscoreAndHyphen"}, "kassza_zaras-1@sport-klub.hu", true},
                      AddressCase{{"PlusEndsTheLocalRunWhichStillCounts"}, "anna+kassza@klub.hu", true},
                      AddressCase{{"PlusRightBeforeAt"}, "anna+@klub.hu", false},
                      AddressCase{{"AngleBracketsAroundAddress"}, "Kovács Anna <anna@klub.hu>", true},
                      AddressCase{{"BracketsAroundDisplayName"}, "<Kovács Anna> anna@klub.hu", true},
                      AddressCase{{"BlankBeforeAt"}, "anna @klub.hu", false},
                      AddressCase{{"BlankEndsTheLocalPart"}, "rossz cím anna@klub.hu", true},
                      AddressCase{{"AccentedLetterRightBeforeAt"}, "józsé@klub.hu", false},
                      AddressCase{{"AccentedLetterEarlierIsNotExamined"}, "józsef@klub.hu", true},
                      AddressCase{{"AccentedDomainCutBeforeDot"}, "anna@kölcsey.hu", false},
                      AddressCase{{"AccentedDomainAfterDot"}, "anna@klub.hú", true},
                      AddressCase{{"NoAt"}, "anna.klub.hu", false}, AddressCase{{"Empty"}, "", false},
                      AddressCase{{"NothingBeforeAt"}, "@klub.hu", false},
                      AddressCase{{"NothingAfterAt"}, "anna@", false},
                      AddressCase{{"DomainWithoutDot"}, "anna@localhost", false},
                      AddressCase{{"DotOnlyDomain"}, "anna@.", true},
                      AddressCase{{"SecondAtEndsTheDomain"}, "anna@klub@sport.hu", false},
                      AddressCase{{"CommaAfterDomainIgnored"}, "anna@klub.hu, bela@klub.hu", true}),
    CaseName());

// The fields up to selected are passed to emailCellLook; the rest is what it should answer.
struct LookCase : NamedCase {
    const char* column;
    const char* text;
    const char* active;
    // The address of the whole row, given apart from the cell's own text because it also decides
    // the colour of other cells, such as the name.
    const char* email;
    bool selected;
    bool checkBox;
    bool ticked;
    QRgb textColour;  // ignored for check boxes
    bool yellow;
};

class EmailCellLookTest : public ::testing::TestWithParam<LookCase> {};

// Text colour and background are settled separately. Selection gives fuchsia and inactivity
// silver, each winning over the red of a bad address, but the address cell stays yellow in both
// cases.
TEST_P(EmailCellLookTest, ColoursByFlagsAndCheck) {
    const LookCase& c = GetParam();
    const EmailCellLook look = emailCellLook(QString::fromLatin1(c.column), QString::fromUtf8(c.text),
                                             QString::fromLatin1(c.active), QString::fromUtf8(c.email), c.selected);
    EXPECT_EQ(look.checkBox, c.checkBox);
    // A check box has no text to colour, so the colour and background expectations are not looked
    // at for it.
    if (c.checkBox) {
        EXPECT_EQ(look.ticked, c.ticked);
        return;
    }
    // Both sides pass through QColor, so only red, green and blue are compared and alpha plays no
    // part.
    EXPECT_EQ(look.text.rgb(), QColor(c.textColour).rgb());
    // Checks both ways: pure yellow where expected, and anything but that elsewhere.
    EXPECT_EQ(look.background == QColor(255, 255, 0), c.yellow);
}

constexpr QRgb kBlue = qRgb(0, 0, 255), kRed = qRgb(255, 0, 0), kSilverText = qRgb(192, 192, 192),
               kFuchsia = qRgb(255, 0, 255);

// A flag column becomes a check box for "T" or "F"; when empty it is drawn as text and takes the
// row's ordinary colour, here blue.
INSTANTIATE_TEST_SUITE_P(
    Cells, EmailCellLookTest,
    ::testing::Values(
        LookCase{{"ValidActiveNameIsBlue"}, "MEGNEV", "Recepció", "T", "a@klub.hu", false, false, false, kBlue, false},
        LookCase{{"InvalidActiveNameIsRed"}, "MEGNEV", "Recepció", "T", "a@klub", false, false, false, kRed, false},
        LookCase{{"InvalidAddressCellRedOnYellow"}, "EMAIL", "a@klub", "T", "a@klub", false, false, false, kRed, true},
        LookCase{{"InactiveIsSilverWhateverTheAddress"},
                 "MEGNEV",
                 "Régi",
                 "F",
                 "a@klub.hu",
                 false,
                 false,
                 false,
                 kSilverText,
                 false},
        LookCase{{"InactiveInvalidAddressStillYellow"},
                 "EMAIL",
                 "régi",
                 "F",
                 "régi",
                 false,
                 false,
                 false,
                 kSilverText,
                 true},
        LookCase{{"SelectedIsFuchsia"}, "MEGJEGY", "x", "T", "a@klub.hu", true, false, false, kFuchsia, false},
        LookCase{{"SelectedInvalidAddressKeepsYellow"}, "EMAIL", "x", "T", "x", true, false, false, kFuchsia, true},
        LookCase{{"TillFlagTicked"}, "KASSZA", "T", "T", "a@klub.hu", false, true, true, 0, false},
        LookCase{{"ActiveFlagUnticked"}, "AKTIV", "F", "F", "a@klub.hu", false, true, false, 0, false},
        LookCase{{"EmptyFlagDrawnAsText"}, "KASSZA", "", "T", "a@klub.hu", false, false, false, kBlue, false}),
    CaseName());

}  // namespace
