// Colours of the point-of-sale grids as tables: item lines by origin and production state,
// summary lines, receipts by origin and payment mode, and the site's unit colours.
#include "frontdesk/products/SaleScreenColours.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QTemporaryFile>

namespace {

using kelvora::CellColours;
using kelvora::OrderItemState;

// The parse result is dereferenced without a check, so the text passed in has to be a valid
// decimal. Passing text rather than a double lets a case such as 2.5 reach the rounding rules as
// written.
db::Decimal dec(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

// Builds a row of origin 2 with the first flag "F", the combination whose colour depends on the
// quantities. The arguments run ordered, produced, received; the last flag defaults to "T", and
// passing "F" turns the quantity colours off.
OrderItemState preOrder(const char* ordered, const char* produced, const char* received,
                        const char* orderedLine = "T") {
    return {QStringLiteral("F"), 2, dec(ordered), dec(produced), dec(received), QString::fromLatin1(orderedLine)};
}

// This is an aggregate, so the table entries fill it by position: the inner braces hold the case
// name for the base, then come row, column, text colour and background. Reordering the fields
// would shift the values in the table.
struct ItemCase : testsupport::NamedCase {
    OrderItemState row;
    QString column;
    QColor text;
    // An empty optional, written {} in the table, means that no background is expected at all,
    // which is different from expecting white.
    std::optional<QColor> background;
};

class SaleItemColours : public ::testing::TestWithParam<ItemCase> {};

TEST_P(SaleItemColours, ColoursTheCell) {
    const CellColours c = kelvora::SaleItemCellColours(GetParam().row, GetParam().column);
    EXPECT_EQ(c.text, GetParam().text);
    EXPECT_EQ(c.background, GetParam().background);
}

const QColor kLime(Qt::green), kAqua(Qt::cyan), kYellow(Qt::yellow), kGrey(Qt::gray), kWhite(Qt::white),
    kBlack(Qt::black);
// The received column is the one the table expects to stand out when less was received than
// produced; the name column stands for the rest of the row.
const QString kName = QStringLiteral("MEGNEV"), kReceived = QStringLiteral("ATVETTMENNYISEG");

INSTANTIATE_TEST_SUITE_P(
    Table, SaleItemColours,
    ::testing::Values(
        ItemCase{{"OptionRowGrey"}, {QStringLiteral("T"), 2, dec("1"), dec("0"), dec("0"), "T"}, kName, kGrey, {}},
        ItemCase{{"CounterLime"}, {QStringLiteral("F"), 0, dec("1"), dec("0"), dec("0"), "F"}, kName, kLime, {}},
        ItemCase{{"TableAqua"}, {QStringLiteral("F"), 1, dec("1"), dec("0"), dec("0"), "F"}, kName, kAqua, {}},
        ItemCase{{"ProducedAllLime"}, preOrder("2", "2", "2"), kName, kLime, {}},
        ItemCase{{"ReceivedLessStandsOut"}, preOrder("2", "2", "1"), kReceived, kBlack, kYellow},
        ItemCase{{"ReceivedLessOtherColumnLime"}, preOrder("2", "2", "1"), kName, kLime, {}},
        ItemCase{{"OrderedHalfRoundsToEven"}, preOrder("2.5", "2", "2"), kName, kLime, {}},
        ItemCase{{"OrderedThreeAndHalfRoundsUp"}, preOrder("3.5", "4", "4"), kName, kLime, {}},
        ItemCase{
            {"ReceivedAgainstProducedRounded"}, preOrder("3", "2.6", "3"), kReceived, kelvora::kPartlyProduced, {}},
        ItemCase{{"NothingProducedYellow"}, preOrder("3", "0", "0"), kName, kYellow, {}},
        ItemCase{{"PartlyProducedLightRed"}, preOrder("3", "1", "1"), kName, kelvora::kPartlyProduced, {}},
        ItemCase{{"NotOrderedLineWhite"}, preOrder("3", "1", "1", "F"), kName, kWhite, {}}),
    testsupport::CaseName());

struct ViewCase : testsupport::NamedCase {
    int view;
    QColor colour;
};

class ViewColours : public ::testing::TestWithParam<ViewCase> {};

TEST_P(ViewColours, ColoursTheView) { EXPECT_EQ(kelvora::PointOfSaleViewColour(GetParam().view), GetParam().colour); }

// Views 0 to 2 take the same colours as the item lines and receipts of origins 0 to 2, so a change
// to one of these colours has to be made in each table. View 3 has no such counterpart.
INSTANTIATE_TEST_SUITE_P(Table, ViewColours,
                         ::testing::Values(ViewCase{{"CounterLime"}, 0, kLime}, ViewCase{{"TableAqua"}, 1, kAqua},
                                           ViewCase{{"PreOrderYellow"}, 2, kYellow},
                                           ViewCase{{"SummaryRed"}, 3, QColor(Qt::red)}),
                         testsupport::CaseName());

TEST(SummaryLineColours, OptionsGreyProductsSilver) {
    // The two greys are close but distinct: silver is C0C0C0 while Qt::gray is the darker A0A0A4.
    // The flag "T" gives grey here just as it does for the item lines.
    EXPECT_EQ(kelvora::SummaryLineTextColour("F"), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(kelvora::SummaryLineTextColour("T"), QColor(Qt::gray));
}

struct RowCase : testsupport::NamedCase {
    kelvora::SummaryRowState row;
    bool modeColumn;
    bool selected;
    QColor text;
    std::optional<QColor> background;
};

class SummaryRowColours : public ::testing::TestWithParam<RowCase> {};

// The row cases share this table, so a unit code other than these two, such as XX or the default
// KP, has no colour of its own.
const kelvora::UnitColourTable kUnits{{QStringLiteral("BU"), QColor(Qt::yellow)},
                                      {QStringLiteral("VA"), QColor(0xFD, 0x87, 0x10)}};

TEST_P(SummaryRowColours, ColoursTheCell) {
    const CellColours c =
        kelvora::SummaryRowColours(GetParam().row, GetParam().modeColumn, GetParam().selected, kUnits);
    EXPECT_EQ(c.text, GetParam().text);
    EXPECT_EQ(c.background, GetParam().background);
}

// The defaults describe a row with no special background, so a case spells out just the origin and
// whatever it is about.
kelvora::SummaryRowState R(int origin, const char* mode = "KP", int modeKey = 1, const char* unit = "KP") {
    return {origin, QString::fromLatin1(mode), modeKey, QString::fromLatin1(unit)};
}

// The origin sets the text colour and the payment mode the background, and the mode needs both its
// code and its key: BK with key 14 gives purple, BK with key 1 gives nothing. A selected row whose
// unit is in the table overrides both, so VA shows black on its own colour, while XX keeps the
// yellow of origin 2.
INSTANTIATE_TEST_SUITE_P(
    Table, SummaryRowColours,
    ::testing::Values(
        RowCase{{"CounterLime"}, R(0), false, false, kLime, {}}, RowCase{{"TableAqua"}, R(1), false, false, kAqua, {}},
        RowCase{{"PreOrderYellow"}, R(2), false, false, kYellow, {}},
        RowCase{{"DepositOrange"}, R(3), false, false, QColor(0xFF, 0x80, 0x00), {}},
        RowCase{{"TillFuchsia"}, R(4), false, false, QColor(Qt::magenta), {}},
        RowCase{{"TransferMaroon"}, R(0, "AU", 2), true, false, kLime, QColor(0x80, 0, 0)},
        RowCase{{"EmployeeBlue"}, R(0, "DG", 13), true, false, kLime, QColor(Qt::blue)},
        RowCase{{"BankCardPurple"}, R(1, "BK", 14), true, false, kAqua, QColor(0x80, 0, 0x80)},
        RowCase{{"MixedTeal"}, R(2, "VE", 9), true, false, kYellow, QColor(0, 0x80, 0x80)},
        RowCase{{"NameWithoutItsModePlain"}, R(0, "BK", 1), true, false, kLime, {}},
        RowCase{{"ModeOutsideItsColumnPlain"}, R(0, "BK", 14), false, false, kLime, {}},
        RowCase{{"SelectedUnitOwnColour"}, R(0, "KP", 1, "VA"), false, true, kBlack, QColor(0xFD, 0x87, 0x10)},
        RowCase{{"UnitColourOnlyWhenSelected"}, R(0, "KP", 1, "VA"), false, false, kLime, {}},
        RowCase{{"SelectedOtherUnitPlain"}, R(2, "KP", 1, "XX"), false, true, kYellow, {}}),
    testsupport::CaseName());

TEST(UnitColours, ReadsTheSitesTable) {
    // Of the eight lines, three survive, in file order. The comments starting with # or ;, the
    // blank line, the line without an equals sign and the one whose value is no colour are skipped
    // without stopping the read. Spaces around the equals sign are dropped, and a colour may be
    // given by name.
    const kelvora::UnitColourTable t = kelvora::ParseUnitColours(
        "# egységek\nBU=#ffff00\n\nVA = #FD8710\nrossz\nXX=nemszín\n;megjegyzés\nFU=fuchsia\n");
    ASSERT_EQ(t.size(), 3);
    EXPECT_EQ(t[0], qMakePair(QStringLiteral("BU"), QColor(Qt::yellow)));
    EXPECT_EQ(t[1], qMakePair(QStringLiteral("VA"), QColor(0xFD, 0x87, 0x10)));
    EXPECT_EQ(t[2].first, QStringLiteral("FU"));
    // A file that cannot be found gives an empty table, not an error, so a site without one has no
    // unit colours.
    EXPECT_TRUE(kelvora::LoadUnitColours(QStringLiteral("/nonexistent/egysegszinek.txt")).isEmpty());
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    file.write("KP=aqua\n");
    // The bytes must leave the buffer before the loader opens the same file by name, while the
    // QTemporaryFile object keeps it from being deleted.
    file.flush();
    EXPECT_EQ(kelvora::LoadUnitColours(file.fileName()).size(), 1);
}

}  // namespace
