// What the invoice windows decide on their own: the amount in Hungarian words with its
// hyphen rule and limits, the euro amount text, which request becomes an invoice, the
// due date, the status text of each printed copy and the seller's EU VAT number.
#include "core/InvoiceRules.h"

#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

using namespace kelvora;

namespace {

struct WordsCase : NamedCase {
    qint64 n;
    const char* words;
};

class AmountInWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(AmountInWordsTest, SaysTheAmountInHungarian) {
    EXPECT_EQ(AmountInWords(GetParam().n).toStdString(), GetParam().words);
}

INSTANTIATE_TEST_SUITE_P(
    Examples, AmountInWordsTest,
    ::testing::Values(WordsCase{{"Zero"}, 0, "nulla"}, WordsCase{{"Two"}, 2, "kettő"},
                      WordsCase{{"Twelve"}, 12, "tizenkettő"}, WordsCase{{"Twenty"}, 20, "húsz"},
                      WordsCase{{"TwentyOne"}, 21, "huszonegy"}, WordsCase{{"Ten"}, 10, "tíz"},
                      WordsCase{{"Hundred"}, 100, "egyszáz"},
                      WordsCase{{"JustBelowTwoThousand"}, 1999, "egyezerkilencszázkilencvenkilenc"},
                      WordsCase{{"TwoThousandHasNoHyphen"}, 2000, "kettőezer"},
                      WordsCase{{"AboveTwoThousandHyphenates"}, 2001, "kettőezer-egy"},
                      WordsCase{{"TwentyFiveThousandFiveHundred"}, 25500, "huszonötezer-ötszáz"},
                      WordsCase{{"MillionAndHundred"}, 1000100, "egymillió-egyszáz"},
                      WordsCase{{"TwoMillionTenThousand"}, 2010000, "kettőmillió-tízezer"},
                      WordsCase{{"NegativeTakesNoHyphen"}, -2001, "mínusz kettőezeregy"},
                      WordsCase{
                          {"LargestAllowed"},
                          999999999,
                          "kilencszázkilencvenkilencmillió-kilencszázkilencvenkilencezer-kilencszázkilencvenkilenc"},
                      WordsCase{{"ThousandsGroupOfZerosIsSkipped"}, 3000007, "hárommillió-hét"}),
    CaseName());

TEST(AmountInWords, TenDigitsAreRefusedWithTheOperatorsMessage) {
    for (qint64 n : {1000000000LL, -1000000000LL, 2147483647LL}) {
        try {
            AmountInWords(n);
            ADD_FAILURE() << n << " was said in words";
        } catch (const AmountTooLarge& e) {
            EXPECT_STREQ(e.what(), "A megadott szám túl nagy! A számnak 1 milliárdnál kisebbnek kell lennie!");
        }
    }
}

struct AmountTextCase : NamedCase {
    InvoiceKind kind;
    qint64 rounded;
    const char* gross;
    const char* text;
};

class InvoiceAmountTextTest : public ::testing::TestWithParam<AmountTextCase> {};

TEST_P(InvoiceAmountTextTest, EndsWithTheCurrency) {
    const AmountTextCase& c = GetParam();
    EXPECT_EQ(invoiceAmountText(c.kind, c.rounded, *db::Decimal::parse(c.gross)).toStdString(), c.text);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, InvoiceAmountTextTest,
    ::testing::Values(
        AmountTextCase{{"ForintSaysTheRoundedPayable"},
                       InvoiceKind::Forint,
                       7170,
                       "7171.0000",
                       "azaz hétezer-egyszázhetven forint."},
        AmountTextCase{
            {"StornoIsNegative"}, InvoiceKind::Storno, -7170, "-7171.0000", "azaz mínusz hétezeregyszázhetven forint."},
        AmountTextCase{{"TrialIsInForint"}, InvoiceKind::Trial, 12, "12.0000", "azaz tizenkettő forint."},
        AmountTextCase{{"EuroWholeAmount"}, InvoiceKind::Euro, 38, "38.0000", "azaz harmincnyolc euro."},
        AmountTextCase{
            {"EuroSaysItsCents"}, InvoiceKind::Euro, 38, "38.1000", "azaz harmincnyolc egész tíz század euro."},
        AmountTextCase{{"EuroCentsOnly"}, InvoiceKind::Euro, 0, "0.4500", "azaz nulla egész negyvenöt század euro."},
        AmountTextCase{{"NegativeEuroCents"},
                       InvoiceKind::Euro,
                       -13,
                       "-12.5000",
                       "azaz mínusz tizenkettő egész ötven század euro."}),
    CaseName());

struct RequestCase : NamedCase {
    InvoiceKind kind;
    int lines;
    const char* customerName;
    const char* address;
    bool selected;
    const char* cancelled;
    const char* refusal;  // "" when accepted
};

class InvoiceRequestTest : public ::testing::TestWithParam<RequestCase> {};

TEST_P(InvoiceRequestTest, AcceptsOrRefusesWithItsMessage) {
    const RequestCase& c = GetParam();
    InvoiceRequest r;
    r.kind = c.kind;
    r.basketLines = c.lines;
    r.customerName = QString::fromUtf8(c.customerName);
    r.customerAddress = QString::fromUtf8(c.address);
    r.stornoSelected = c.selected;
    r.selectedCancelled = QString::fromUtf8(c.cancelled);
    EXPECT_EQ(invoiceRequestRefusal(r).toStdString(), c.refusal);
}

const char* const kNoLines = "Nem adott meg számlatételt,vevő nevet,vevő címet!";
const char* const kCancelled = "Stornózott számlát nem lehet újra stornózni!";

INSTANTIATE_TEST_SUITE_P(
    Rules, InvoiceRequestTest,
    ::testing::Values(
        RequestCase{{"ForintWithLinesAndCustomer"}, InvoiceKind::Forint, 2, "Minta Bt.", "Szeged", false, "", ""},
        RequestCase{{"TrialWithLinesAndCustomer"}, InvoiceKind::Trial, 1, "Minta Bt.", "Szeged", false, "", ""},
        RequestCase{{"EuroWithLinesAndCustomer"}, InvoiceKind::Euro, 1, "Minta Bt.", "Szeged", false, "", ""},
        RequestCase{{"EmptyBasket"}, InvoiceKind::Forint, 0, "Minta Bt.", "Szeged", false, "", kNoLines},
        RequestCase{{"EmptyBasketEuro"}, InvoiceKind::Euro, 0, "Minta Bt.", "Szeged", true, "F", kNoLines},
        RequestCase{{"NoCustomerName"}, InvoiceKind::Forint, 1, " ", "Szeged", false, "", kNoLines},
        RequestCase{{"NoCustomerAddress"}, InvoiceKind::Trial, 1, "Minta Bt.", "", false, "", kNoLines},
        RequestCase{{"StornoNeedsNoBasketNorCustomer"}, InvoiceKind::Storno, 0, "", "", true, "F", ""},
        RequestCase{
            {"StornoOfACancelledInvoice"}, InvoiceKind::Storno, 3, "Minta Bt.", "Szeged", true, "T", kCancelled},
        RequestCase{{"StornoWithAnEmptyList"}, InvoiceKind::Storno, 3, "Minta Bt.", "Szeged", false, "", kCancelled}),
    CaseName());

TEST(InvoiceDueDate, CashPaysOnTheInvoiceDateTransferWithinTheTerm) {
    EXPECT_EQ(invoiceDueDate(QDate(2026, 12, 14), false, 8), QDate(2026, 12, 14));
    EXPECT_EQ(invoiceDueDate(QDate(2026, 12, 14), true, 8), QDate(2026, 12, 22));
    EXPECT_EQ(invoiceDueDate(QDate(2026, 12, 28), true, 15), QDate(2027, 1, 12));
}

struct StatusCase : NamedCase {
    int copy;
    const char* printed;
    const char* status;
};

class InvoiceStatusTest : public ::testing::TestWithParam<StatusCase> {};

TEST_P(InvoiceStatusTest, OnlyTheFirstCopyOfAnUnprintedInvoiceIsTheOriginal) {
    EXPECT_EQ(invoiceStatusText(GetParam().copy, GetParam().printed).toStdString(), GetParam().status);
}

INSTANTIATE_TEST_SUITE_P(
    Copies, InvoiceStatusTest,
    ::testing::Values(StatusCase{{"FirstCopy"}, 1, "F", "Eredeti"},
                      StatusCase{{"SecondCopy"}, 2, "F", "Áfa visszaigénylésre nem alkalmas"},
                      StatusCase{{"ThirdCopy"}, 3, "F", "Áfa visszaigénylésre nem alkalmas"},
                      StatusCase{{"CopyOfAPrintedInvoice"}, 1, "T", "Áfa visszaigénylésre nem alkalmas (Másolat)"},
                      StatusCase{
                          {"LaterCopyOfAPrintedInvoice"}, 3, "T", "Áfa visszaigénylésre nem alkalmas (Másolat)"}),
    CaseName());

TEST(EuVatNumber, IsHuAndTheLeadingDigitsOfTheTaxNumber) {
    EXPECT_EQ(euVatNumber("12345678-2-42"), "HU12345678");
    EXPECT_EQ(euVatNumber("2-42-"), "HU");
    EXPECT_EQ(euVatNumber("123"), "HU123");
    EXPECT_EQ(euVatNumber(""), "HU");
}

TEST(InvoiceRefusals, ProcedureRefusalsReadAsTheirHungarianText) {
    EXPECT_EQ(invoiceRefusalText("exception 7\nE_SZAMLA_STORNOZOTT\nStornózott ..."), QString::fromUtf8(kCancelled));
    EXPECT_EQ(invoiceRefusalText("exception 5 E_SZAMLA_SORSZAM_FOGLALT"),
              "Egy másik pénztár éppen számlát készít, kérem próbálja újra!");
    EXPECT_TRUE(invoiceRefusalText("lock conflict on no wait transaction").isEmpty());
}

}  // namespace
