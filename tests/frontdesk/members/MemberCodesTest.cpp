// The next generated member code over the stored codes, and the regrouping of a typed
// mobile number.
#include "frontdesk/members/MemberCodes.h"
#include "tests/support/ProcedureHarness.h"

#include <QStringList>

using namespace kelvora;

namespace {

// Being an aggregate with a base, it takes the case name in inner braces: {{"AfterTheGreatest"},
// stored, expected}.
struct CodeCase : NamedCase {
    QStringList stored;    // member codes already there (an inactive one starts with '-')
    const char* expected;  // "" when generation is refused
};

// ProcedureTest is already a fixture, so the parameter comes in through WithParamInterface.
// TestWithParam would add a second ::testing::Test base.
class MemberCodeGeneration : public ProcedureTest, public ::testing::WithParamInterface<CodeCase> {};

TEST_P(MemberCodeGeneration, NextCodeFollowsTheGreatestNumber) {
    const CodeCase& c = GetParam();
    // Taken by value because the marker is cut off before the insert: "-00050" is stored as code
    // "00050" with AKTIV "F".
    for (QString code : c.stored) {
        const bool inactive = code.startsWith(QLatin1Char('-'));
        if (inactive) code.remove(0, 1);
        insert("TAGOK", {{"NEV", "Tag " + code}, {"EAN", code}, {"AKTIV", inactive ? "F" : "T"}, {"ALKAZON", 1}});
    }
    const GeneratedCode next = NextMemberCode(db());
    EXPECT_EQ(next.code, QString::fromUtf8(c.expected));
    // A refusal is recognised by an empty code together with a text. Only the start of the text is
    // compared.
    if (*c.expected == 0) {
        EXPECT_TRUE(next.refusal.startsWith("A következő generált vonalkód")) << next.refusal.toStdString();
    } else {
        EXPECT_TRUE(next.refusal.isEmpty());
    }
}

// The greatest stored number plus one, padded to five digits: 41 gives "00042". Compared as text,
// "9999" would beat "10000" and yield the taken code 10000. Refusal depends on the length of the
// next code: 99999 leads to six digits and 12345678 to eight, both refused, while nine digits
// pass.
INSTANTIATE_TEST_SUITE_P(
    Codes, MemberCodeGeneration,
    ::testing::Values(CodeCase{{"NoCodeYet"}, {}, "00001"},
                      CodeCase{{"AfterTheGreatest"}, {"00007", "00041", "00012"}, "00042"},
                      CodeCase{{"FiveDigitsReached"}, {"09999"}, "10000"},
                      CodeCase{{"ByNumberNotByText"}, {"9999", "10000"}, "10001"},
                      CodeCase{{"WithdrawnMembersCount"}, {"00010", "-00050"}, "00051"},
                      CodeCase{{"NonNumericCodesPassedOver"}, {"AB123", "00041", "12a45", " "}, "00042"},
                      CodeCase{{"OnlyNonNumericCodes"}, {"TAG-1"}, "00001"},
                      CodeCase{{"NineDigitCodesGoOn"}, {"123456789"}, "123456790"},
                      CodeCase{{"After99999WouldBeADayTicket"}, {"99999"}, ""},
                      CodeCase{{"AfterASixDigitCode"}, {"00005", "100000"}, ""},
                      CodeCase{{"EightDigitsWouldBeAProduct"}, {"12345678"}, ""}),
    CaseName());

struct MobileCase : NamedCase {
    const char* typed;
    const char* expected;
};

// The function takes a string and returns one, so no database fixture is needed.
class MobileNumberFormat : public ::testing::TestWithParam<MobileCase> {};

TEST_P(MobileNumberFormat, RegroupsByPosition) {
    EXPECT_EQ(FormatMobileNumber(QString::fromUtf8(GetParam().typed)), QString::fromUtf8(GetParam().expected));
}

// Separators and a leading 06 go, then the rest is split 2-3-2-2 and anything beyond is dropped. A
// plus sign counts as a character, so "+36301234567" splits into +3, 630, 12 and 34. The closing
// bracket comes with the third character: "0630" gives "(30" and "06301" gives "(30)1". Separators
// alone leave "(", while empty input stays empty.
INSTANTIATE_TEST_SUITE_P(Numbers, MobileNumberFormat,
                         ::testing::Values(MobileCase{{"WithPrefixAndBlanks"}, "06 30 123 4567", "(30)123-45-67"},
                                           MobileCase{{"WithDashAndSlash"}, "06-30/123 45 67", "(30)123-45-67"},
                                           MobileCase{{"WithBackslash"}, "30\\123\\4567", "(30)123-45-67"},
                                           MobileCase{{"PlainNineDigits"}, "301234567", "(30)123-45-67"},
                                           MobileCase{{"AlreadyFormatted"}, "(30)123-45-67", "(30)123-45-67"},
                                           MobileCase{{"ShortNumber"}, "0630", "(30"},
                                           MobileCase{{"ThreeDigits"}, "06301", "(30)1"},
                                           MobileCase{{"ExtraDigitsDropped"}, "30123456789", "(30)123-45-67"},
                                           MobileCase{{"InternationalPrefix"}, "+36301234567", "(+3)630-12-34"},
                                           MobileCase{{"OnlySeparators"}, " - / ", "("}, MobileCase{{"Empty"}, "", ""}),
                         CaseName());

}  // namespace
