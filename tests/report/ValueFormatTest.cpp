/*
 * Checks the text that report values turn into, with a number format through formatNumber and
 * without one through displayText. Each row of a case table runs as a test of its own, and the
 * result is compared byte for byte as UTF-8, so even the space between digit groups must match
 * exactly.
 */
#include "report/ValueFormat.h"

#include <gtest/gtest.h>
#include <QDate>

using namespace report;

namespace {

struct FormatCase {
    // Becomes the end of the test's name, so it must be unique in its table and hold only letters,
    // digits or underscores.
    const char* name;
    QVariant value;
    const char* format;
    const char* expected;
};

class FormatNumber : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatNumber, PrintsAsTheInvoiceFormatsWant) {
    // The format is decoded as UTF-8 because it may hold characters such as €.
    EXPECT_EQ(formatNumber(GetParam().value, QString::fromUtf8(GetParam().format)).toStdString(), GetParam().expected);
}

// Halves round away from zero as the decimal reads: 2.675 is held in binary slightly below that,
// yet must give 2,68, not 2,67. A value rounded to zero loses its minus sign, and a carry can add
// a digit group, as 999.995 does.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatNumber,
    ::testing::Values(FormatCase{"ForintGrouped", 1234567.5, "#,##0 Ft", "1 234 568 Ft"},
                      FormatCase{"EuroTwoDecimals", 1234.5, "#,##0.00 €", "1 234,50 €"},
                      FormatCase{"SmallNegativeRoundsToZero", -0.4, "#,##0", "0"},
                      FormatCase{"NegativeGrouped", -12345.0, "#,##0 Ft", "-12 345 Ft"},
                      FormatCase{"HalfAwayFromZeroDespiteBinary", 2.675, "0.00", "2,68"},
                      FormatCase{"CarryIntoNewDigit", 999.995, "#,##0.00", "1 000,00"},
                      FormatCase{"DecimalTextKeepsItsDigits", QString("12345678901234.5678"), "#,##0.00",
                                 "12 345 678 901 234,57"},
                      FormatCase{"OptionalDecimalsDropped", QString("12.3400"), "#,##0.####", "12,34"},
                      FormatCase{"WholeNumberLongLong", qlonglong(123456789012), "#,##0", "123 456 789 012"},
                      FormatCase{"QuotedSuffix", 5.0, "0 \"db\"", "5 db"},
                      FormatCase{"NotANumberKeptAsText", QString("abc"), "#,##0", "abc"}),
    [](const auto& info) { return std::string(info.param.name); });

struct DisplayCase {
    const char* name;
    QVariant value;
    const char* expected;
};

class DisplayText : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(DisplayText, UsesTheShortestPlainForm) {
    EXPECT_EQ(displayText(GetParam().value, {}, {}).toStdString(), GetParam().expected);
}

// The code is passed as text, so its leading zeros must survive.
INSTANTIATE_TEST_SUITE_P(
    Cases, DisplayText,
    ::testing::Values(DisplayCase{"WholeDouble", 1500.0, "1500"}, DisplayCase{"DecimalComma", 12.5, "12,5"},
                      DisplayCase{"CodeWithLeadingZeros", QString("0071234"), "0071234"},
                      DisplayCase{"Date", QDate(2024, 5, 6), "2024.05.06."},
                      DisplayCase{"DateTime", QDateTime(QDate(2024, 5, 6), QTime(7, 8, 9)), "2024.05.06. 07:08:09"},
                      DisplayCase{"Null", QVariant(), ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
