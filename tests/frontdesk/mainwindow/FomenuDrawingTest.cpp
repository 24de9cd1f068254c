// The drawing rules of the "Főmenü" lists, each as a table of rows and cells.
#include "frontdesk/mainwindow/FomenuDrawing.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

using namespace kelvora;
using namespace kelvora::fomenucolour;

namespace {

const QDate kToday(2026, 5, 14);
const QDateTime kNow(kToday, QTime(15, 30));

CellLook look(std::optional<QColor> text, std::optional<QColor> background = std::nullopt, bool highlight = false) {
    CellLook l;
    l.text = text;
    l.background = background;
    l.highlight = highlight;
    return l;
}

// A pass valid for a month from last week, paid in cash, sold normally.
PassRowFacts plainPass() {
    PassRowFacts r;
    r.expiry = kToday.addDays(20);
    r.occasions = 8;
    r.payMode = 1;
    r.member = 10;
    r.purchaseMode = 1;
    r.validFrom = kToday.addDays(-7);
    r.validUntil = kToday.addDays(20);
    r.price = 12000;
    return r;
}

struct PassCase : NamedCase {
    std::function<void(PassRowFacts&)> change;
    const char* field;
    QString text;
    bool selected;
    CellLook expected;
};

class PassListDrawing : public ::testing::TestWithParam<PassCase> {};

TEST_P(PassListDrawing, ColoursTheCell) {
    const PassCase& c = GetParam();
    PassRowFacts row = plainPass();
    if (c.change) c.change(row);
    EXPECT_EQ(PassListCell(row, QString::fromLatin1(c.field), c.text, c.selected, kNow), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PassListDrawing,
    ::testing::Values(
        PassCase{{"PlainCashPassIsBlue"}, {}, "NEV", "Kovács Anna", false, look(blue)},
        PassCase{{"ExpiringTodayIsRedAllDay"},
                 [](PassRowFacts& r) { r.expiry = kToday; },
                 "NEV",
                 "Kovács Anna",
                 false,
                 look(red)},
        PassCase{{"ExpiringTodayHasAYellowExpiryCell"},
                 [](PassRowFacts& r) { r.expiry = kToday; },
                 "LEJARDATUM",
                 ShortDateText(kToday),
                 false,
                 look(red, yellow)},
        PassCase{{"ExpiringTomorrowIsStillValid"},
                 [](PassRowFacts& r) { r.expiry = kToday.addDays(1); },
                 "NEV",
                 "X",
                 false,
                 look(blue)},
        PassCase{{"NoOccasionsLeftIsRedWithAYellowCount"},
                 [](PassRowFacts& r) { r.occasions = 0; },
                 "ALKALOM",
                 "0",
                 false,
                 look(red, yellow)},
        PassCase{{"NegativeOccasionsAreRed"}, [](PassRowFacts& r) { r.occasions = -1; }, "NEV", "X", false, look(red)},
        PassCase{{"TransferIsGreen"}, [](PassRowFacts& r) { r.payMode = 2; }, "NEV", "X", false, look(green)},
        PassCase{{"MixedPaymentIsGreen"}, [](PassRowFacts& r) { r.payMode = 9; }, "NEV", "X", false, look(green)},
        PassCase{{"GroupSaleByTransferIsNavy"},
                 [](PassRowFacts& r) {
                     r.payMode = 2;
                     r.member = 2;
                 },
                 "NEV",
                 "X",
                 false,
                 look(navy)},
        PassCase{{"FreePurchaseIsLime"}, [](PassRowFacts& r) { r.purchaseMode = 2; }, "NEV", "X", false, look(lime)},
        PassCase{
            {"DiscountPurchaseIsTeal"}, [](PassRowFacts& r) { r.purchaseMode = 4; }, "NEV", "X", false, look(teal)},
        PassCase{{"CouponPurchaseIsAqua"}, [](PassRowFacts& r) { r.purchaseMode = 10; }, "NEV", "X", false, look(aqua)},
        PassCase{{"StartingTomorrowIsSilverWithAYellowStart"},
                 [](PassRowFacts& r) { r.validFrom = kToday.addDays(1); },
                 "ERVDATUM",
                 "x",
                 false,
                 look(silver, yellow)},
        PassCase{{"ValidityOverIsSilverWithAYellowEnd"},
                 [](PassRowFacts& r) { r.validUntil = kToday.addDays(-1); },
                 "ERVDATUMIG",
                 "x",
                 false,
                 look(silver, yellow)},
        PassCase{{"SuspendedTodayIsSilverWithYellowSuspension"},
                 [](PassRowFacts& r) {
                     r.pauseFrom = kToday;
                     r.pauseUntil = kToday.addDays(3);
                 },
                 "SZUNDATUMIG",
                 "x",
                 false,
                 look(silver, yellow)},
        PassCase{{"SuspensionOverKeepsThePaymentColour"},
                 [](PassRowFacts& r) {
                     r.payMode = 3;
                     r.pauseFrom = kToday.addDays(-5);
                     r.pauseUntil = kToday.addDays(-1);
                 },
                 "SZUNDATUMTOL",
                 "x",
                 false,
                 look(green)},
        PassCase{{"FreePassHasAYellowPrice"},
                 [](PassRowFacts& r) { r.price = 0; },
                 "BERLETAR",
                 "0",
                 false,
                 look(blue, yellow)},
        PassCase{{"ExpiredAndNotYetStartedStillGetsTheYellowStart"},
                 [](PassRowFacts& r) {
                     r.occasions = 0;
                     r.validFrom = kToday.addDays(2);
                 },
                 "ERVDATUM",
                 "x",
                 false,
                 look(red, yellow)},
        PassCase{{"SelectedIsFuchsiaOnHighlight"}, {}, "NEV", "X", true, look(fuchsia, std::nullopt, true)},
        PassCase{{"SelectedDropsTheYellowOfARule"},
                 [](PassRowFacts& r) { r.price = 0; },
                 "BERLETAR",
                 "0",
                 true,
                 look(fuchsia, std::nullopt, true)},
        PassCase{
            {"StandOutTextIsYellowOverTheHighlight"}, {}, "MEGNEV1", "Átutalás", true, look(fuchsia, yellow, true)},
        PassCase{{"CouponTextIsYellow"}, {}, "MEGNEV2", "Kuponos!", false, look(blue, yellow)}),
    CaseName());

struct ProductCase : NamedCase {
    QDateTime when;
    int payMode;
    int purchaseMode;
    QString text;
    bool selected;
    CellLook expected;
};

class ProductListDrawing : public ::testing::TestWithParam<ProductCase> {};

TEST_P(ProductListDrawing, ColoursTheCell) {
    const ProductCase& c = GetParam();
    EXPECT_EQ(ProductListCell(c.when, c.payMode, c.purchaseMode, c.text, c.selected, kToday), c.expected);
}

const QDateTime kMorning(kToday, QTime(9, 0));
const QDateTime kYesterday(kToday.addDays(-1), QTime(23, 59));

INSTANTIATE_TEST_SUITE_P(
    Rows, ProductListDrawing,
    ::testing::Values(
        ProductCase{{"CashSaleIsBlue"}, kMorning, 1, 1, "Kávé", false, look(blue)},
        ProductCase{{"YesterdayIsRedWhateverTheModes"}, kYesterday, 2, 10, "Kávé", false, look(red)},
        ProductCase{{"NotPaidIsGreen"}, kMorning, 6, 1, "Kávé", false, look(green)},
        ProductCase{{"FreeIsLimeOverGreen"}, kMorning, 2, 2, "Kávé", false, look(lime)},
        ProductCase{{"DiscountIsTeal"}, kMorning, 1, 4, "Kávé", false, look(teal)},
        ProductCase{{"ReceiptIsPurple"}, kMorning, 1, 5, "Kávé", false, look(purple)},
        ProductCase{{"WithPassIsOlive"}, kMorning, 1, 6, "Kávé", false, look(olive)},
        ProductCase{{"IssueIsPurple"}, kMorning, 1, 7, "Kávé", false, look(purple)},
        ProductCase{{"ShortageIsPurple"}, kMorning, 1, 8, "Kávé", false, look(purple)},
        ProductCase{{"SurplusIsPurple"}, kMorning, 1, 9, "Kávé", false, look(purple)},
        ProductCase{{"CouponIsAqua"}, kMorning, 1, 10, "Kávé", false, look(aqua)},
        ProductCase{{"ZeroIsYellow"}, kMorning, 1, 1, "0", false, look(blue, yellow)},
        ProductCase{{"ShortageTextIsYellowOverHighlight"}, kMorning, 1, 8, "Hiány!", true, look(fuchsia, yellow, true)},
        ProductCase{{"SelectedIsFuchsia"}, kYesterday, 1, 1, "Kávé", true, look(fuchsia, std::nullopt, true)}),
    CaseName());

struct QuickCase : NamedCase {
    bool product;  // the product quick query's rule, else the pass quick query's
    int payModeKey;
    QString text;
    bool selected;
    CellLook expected;
};

class QuickQueryDrawing : public ::testing::TestWithParam<QuickCase> {};

TEST_P(QuickQueryDrawing, ColoursTheCell) {
    const QuickCase& c = GetParam();
    const CellLook got =
        c.product ? ProductQuickQueryCell(c.payModeKey, c.text, c.selected) : PassQuickQueryCell(c.text, c.selected);
    EXPECT_EQ(got, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, QuickQueryDrawing,
    ::testing::Values(QuickCase{{"ProductCashIsBlue"}, true, 1, "Kávé", false, look(blue)},
                      QuickCase{{"ProductByCardKeyIsGreen"}, true, 4, "Kávé", false, look(green)},
                      QuickCase{{"ProductMixedTextIsYellow"}, true, 9, "Vegyes", false, look(green, yellow)},
                      QuickCase{{"ProductCouponTextIsNotYellow"}, true, 1, "Kuponos!", false, look(blue)},
                      QuickCase{{"ProductSelected"}, true, 2, "Kávé", true, look(fuchsia, std::nullopt, true)},
                      QuickCase{{"PassTransferTextIsGreenAndYellow"}, false, 0, "Átutalás", false, look(green, yellow)},
                      QuickCase{{"PassMixedTextIsGreenNotYellow"}, false, 0, "Vegyes", false, look(green)},
                      QuickCase{{"PassOtherTextIsBlue"}, false, 0, "Havi bérlet", false, look(blue)},
                      QuickCase{{"PassZeroIsYellow"}, false, 0, "0", false, look(blue, yellow)},
                      QuickCase{{"PassSelectedStandOut"}, false, 0, "Egyéb", true, look(fuchsia, yellow, true)}),
    CaseName());

TEST(CreditListDrawing, KeepsTheGridsOwnColoursAndHighlightsTheSelection) {
    EXPECT_EQ(CreditListCell(false), CellLook{});
    EXPECT_EQ(CreditListCell(true), look(std::nullopt, std::nullopt, true));
}

}  // namespace
