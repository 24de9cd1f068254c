/*
 * Checks barcode encoding against fixed answers: exact module strings and printed text for
 * accepted input, an empty result for refused input, and the EAN-13 check digit worked out by
 * itself. Three table-driven suites each pair a plain struct with a parameterised fixture, and the
 * struct's name field becomes the suffix of the test name. A last plain test compares symbol
 * lengths, since the automatic Code 128 mode is meant to find a compact mix of sets. Adding a case
 * means adding one row to a table; the test bodies stay as they are.
 */
#include "report/Barcode.h"

#include <gtest/gtest.h>

using namespace report;

namespace {

// Module patterns checked by decoding the printed symbols with an independent reader (zbar).
struct KnownEncoding {
    // GoogleTest builds the test name from this, so it must be unique within its table and hold
    // just letters, digits and underscores.
    const char* name;
    BarcodeType type;
    const char* input;
    // What is printed for people under the bars. It can differ from the input: a missing EAN-13
    // check digit is added, and [01] is shown as (01).
    const char* text;
    // One character a module, 1 for a bar and 0 for a space. EAN-13 has 95 modules; a Code 128
    // symbol has 11 for each character including start and check, then 13 for the stop, so
    // 1234567890 in set C takes 7 * 11 + 13 = 90.
    const char* modules;
};

class BarcodeKnownEncoding : public ::testing::TestWithParam<KnownEncoding> {};

// The ASSERT has to come before the comparisons, because they dereference the optional. Modules
// and text are compared as std::string against the table's C strings, so it is the contents that
// are compared, not the pointers.
TEST_P(BarcodeKnownEncoding, GivesTheKnownModules) {
    const KnownEncoding& k = GetParam();
    const auto symbol = encodeBarcode(k.type, QString::fromUtf8(k.input));
    ASSERT_TRUE(symbol.has_value());
    EXPECT_EQ(modulesToString(symbol->modules).toStdString(), k.modules);
    EXPECT_EQ(symbol->text.toStdString(), k.text);
}

// The automatic cases pin where the encoder changes sets: ab12345678 starts in B and moves to C
// for the eight digits, while 12345 starts in C for 12 and 34 and moves to B for the lone 5. The
// Code128A case expects the same start pattern, 11010010000, as the set B text PJJ123C, so that
// type limits which characters are accepted, not which set is drawn.
INSTANTIATE_TEST_SUITE_P(
    Symbols, BarcodeKnownEncoding,
    ::testing::Values(
        KnownEncoding{
            "Ean13Full", BarcodeType::Ean13, "4006381333931", "4006381333931",
            "10100011010100111010111101111010001001011001101010100001010000101000010111010010000101100110101"},
        KnownEncoding{
            "Ean13CheckDigitAdded", BarcodeType::Ean13, "590123412345", "5901234123457",
            "10100010110100111011001100100110111101001110101010110011011011001000010101110010011101000100101"},
        KnownEncoding{"Code128TextInSetB", BarcodeType::Code128, "PJJ123C", "PJJ123C",
                      "1101001000011101110110101101110001011011100010011100110110011100101100101110010001000110111010"
                      "001101100011101011"},
        KnownEncoding{"Code128DigitsInSetC", BarcodeType::Code128, "1234567890", "1234567890",
                      "110100111001011001110010001011000111000101101100001010011011110110100111100101100011101011"},
        KnownEncoding{"Code128SwitchesBToC", BarcodeType::Code128, "ab12345678", "ab12345678",
                      "11010010000100101100001001000011010111011110101100111001000101100011100010110110000101001100"
                      "01011101100011101011"},
        // Text that set A can write; the shortest mix of sets reads back the same.
        KnownEncoding{"Code128SetA", BarcodeType::Code128A, "ABC123", "ABC123",
                      "11010010000101000110001000101100010001000110100111001101100111001011001011100100001011001100"
                      "011101011"},
        KnownEncoding{"Gs1_128FromBrackets", BarcodeType::Gs1_128, "[01]09501101530003", "(01)09501101530003",
                      "11010011100111101011101100110110011001001000110001011101100010010011001101100110111011101101"
                      "100110010010011000100110100001100011101011"},
        KnownEncoding{"Gs1_128AsPrinted", BarcodeType::Gs1_128, "(01)09501101530003", "(01)09501101530003",
                      "11010011100111101011101100110110011001001000110001011101100010010011001101100110111011101101"
                      "100110010010011000100110100001100011101011"},
        // Start C, FNC1, then the member's code in pairs of digits: a scanner reads the code alone.
        KnownEncoding{"Gs1_128PlainMemberCode", BarcodeType::Gs1_128Plain, "1000000001", "1000000001",
                      "11010011100111101011101100100010011011001100110110011001101100110011001101100111011001001100"
                      "011101011"},
        KnownEncoding{"Code128OddDigits", BarcodeType::Code128, "12345", "12345",
                      "1101001110010110011100100010110001011110111011011100100111010110001100011101011"},
        KnownEncoding{"Code128SetCForced", BarcodeType::Code128C, "00123456", "00123456",
                      "1101001110011011001100101100111001000101100011100010110101100011101100011101011"}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refused {
    const char* name;
    BarcodeType type;
    const char* input;
};

class BarcodeRefused : public ::testing::TestWithParam<Refused> {};

// Refusal is reported through the empty optional, so a caller has to test the result before
// drawing.
TEST_P(BarcodeRefused, GivesNoSymbol) {
    EXPECT_FALSE(encodeBarcode(GetParam().type, QString::fromUtf8(GetParam().input)).has_value());
}

// Each row breaks one rule. EAN-13 takes 12 digits, adding the check digit, or 13 with a correct
// one, so 11 digits and an 8-digit code both fail. Set C writes digits in pairs and cannot hold
// 123. The bracketed GS1 type needs an identifier in front, while the plain one refuses brackets.
INSTANTIATE_TEST_SUITE_P(Inputs, BarcodeRefused,
                         ::testing::Values(Refused{"Ean13WrongCheckDigit", BarcodeType::Ean13, "4006381333932"},
                                           Refused{"Ean13TooShort", BarcodeType::Ean13, "40063813339"},
                                           Refused{"Ean13Letters", BarcodeType::Ean13, "40063813339A"},
                                           Refused{"SetALowercase", BarcodeType::Code128A, "abc"},
                                           Refused{"SetCOddLength", BarcodeType::Code128C, "123"},
                                           Refused{"SetCLetters", BarcodeType::Code128C, "12AB"},
                                           Refused{"Empty", BarcodeType::Code128, ""},
                                           Refused{"Ean8IsNotAProductCode", BarcodeType::Ean13, "96385074"},
                                           Refused{"Gs1WrongCheckDigit", BarcodeType::Gs1_128, "[01]09501101530004"},
                                           Refused{"Gs1WithoutIdentifier", BarcodeType::Gs1_128, "09501101530003"},
                                           Refused{"OutsideAscii", BarcodeType::Code128, "árvíz"},
                                           Refused{"Gs1PlainWithBrackets", BarcodeType::Gs1_128Plain, "[90]1234"},
                                           Refused{"Gs1PlainOutsideAscii", BarcodeType::Gs1_128Plain, "Kovács"},
                                           Refused{"Gs1PlainEmpty", BarcodeType::Gs1_128Plain, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CheckDigit {
    const char* name;
    const char* digits;
    // For 400638133393 the digits weighted 1, 3, 1, 3 and so on from the left add up to 89, and 1
    // more reaches the next multiple of ten.
    int check;
};

class Ean13CheckDigit : public ::testing::TestWithParam<CheckDigit> {};

TEST_P(Ean13CheckDigit, IsComputed) {
    EXPECT_EQ(ean13CheckDigit(QString::fromLatin1(GetParam().digits)), GetParam().check);
}

// The row of zeros guards the edge where the sum is already a multiple of ten: the digit must be
// 0, not 10.
INSTANTIATE_TEST_SUITE_P(Codes, Ean13CheckDigit,
                         ::testing::Values(CheckDigit{"Wiki", "400638133393", 1}, CheckDigit{"Gs1", "590123412345", 7},
                                           CheckDigit{"Isbn", "978020137962", 4}, CheckDigit{"Zero", "000000000000", 0},
                                           CheckDigit{"Hungarian", "599123456789", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Equal length is allowed, because a text such as A1B2C3 has no run of digits worth a change of
// set. With 1234567890 the gain is clear: 90 modules in pairs against 12 * 11 + 13 = 145 at one
// digit a character.
TEST(Code128, AutomaticModeIsNeverLongerThanOneSet) {
    for (const char* input : {"PJJ123C", "1234567890", "ab12345678", "A1B2C3", "000111x22233344"}) {
        const auto automatic = encodeCode128(QString::fromLatin1(input), BarcodeType::Code128);
        const auto setB = encodeCode128(QString::fromLatin1(input), BarcodeType::Code128B);
        ASSERT_TRUE(automatic && setB) << input;
        EXPECT_LE(automatic->modules.size(), setB->modules.size()) << input;
    }
}

}  // namespace
