// The pre-order list's colours as tables: the deadline cell and its weekday, the status and
// kind of an order row, the site codes, and the line list's colours.
#include "frontdesk/preorders/OrderListColours.h"

#include <gtest/gtest.h>

using namespace kelvora;

namespace {

// Fixed, so the weekday names in the tables hold: 10 days on is Thursday the 24th, 8 days back is
// Sunday the 6th.
const QDate kToday(2026, 12, 14);  // a Monday

// The parse result is dereferenced unchecked, so pass only text that forms a valid decimal.
db::Decimal d(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

struct DeadlineCase {
    const char* name;
    int days;  // from today
    int status;
    QColor cell;
    QString weekday;
    QColor weekdayColour;
};

TEST(OrderListColours, DeadlineCellAndWeekday) {
    const QColor silver(Qt::lightGray), red(Qt::red), yellow(Qt::yellow);
    // The two looks switch on different days, so the rows sit on both sides of each edge. The cell
    // is silver beyond 7 days ahead, takes the status colour from 7 down to 0, and is red once
    // past. The weekday is silver from 7 days ahead, yellow from 6 ahead to 6 ago, and red from 7
    // ago. At exactly 7 days the cell therefore shows the status while the weekday is still
    // silver.
    const DeadlineCase cases[] = {
        {"TenDaysAhead", 10, 0, silver, "Csütörtök", silver},
        {"EightDaysAhead", 8, 0, silver, "Kedd", silver},
        {"SevenDaysAheadStatusColoured", 7, 1, kLightRed, "Hétfö", silver},
        {"SixDaysAhead", 6, 0, yellow, "Vasárnap", yellow},
        {"TodayHandedOut", 0, 2, QColor(Qt::green), "Hétfö", yellow},
        {"Yesterday", -1, 0, red, "Vasárnap", yellow},
        {"SixDaysAgo", -6, 0, red, "Kedd", yellow},
        {"SevenDaysAgo", -7, 0, red, "Hétfö", red},
        {"EightDaysAgo", -8, 0, red, "Vasárnap", red},
    };
    for (const DeadlineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QDate deadline = kToday.addDays(c.days);
        const OrderRowState row{c.status, QStringLiteral("F"), deadline, QString()};
        EXPECT_EQ(OrderCellColours(row, OrderColumn::Deadline, kToday, false).text, c.cell);
        // The other columns ignore the deadline: even 8 days overdue, the text keeps the status
        // colour.
        EXPECT_EQ(OrderCellColours(row, OrderColumn::Other, kToday, false).text, StatusColour(c.status));
        const WeekdayLook weekday = DeadlineWeekday(deadline, kToday);
        EXPECT_EQ(weekday.name, c.weekday);
        EXPECT_EQ(weekday.colour, c.weekdayColour);
    }
    // A null deadline gives an empty weekday name, not a day counted from an invalid date.
    EXPECT_TRUE(DeadlineWeekday(QDate(), kToday).name.isEmpty());
}

TEST(OrderListColours, StatusKindAndSite) {
    EXPECT_EQ(StatusColour(0), QColor(Qt::yellow));
    // Spelled out in RGB, so a change of the shade fails here; the deadline table compares with
    // kLightRed and would follow that constant.
    EXPECT_EQ(StatusColour(1), QColor(0xFD, 0x87, 0x87));
    EXPECT_EQ(StatusColour(2), QColor(Qt::green));
    // A status above 2 is coloured like 2.
    EXPECT_EQ(StatusColour(7), QColor(Qt::green));
    const OrderRowState customer{0, QStringLiteral("F"), kToday, QStringLiteral("BU")};
    // XX has no site colour, which the fallback checks below rely on.
    const OrderRowState business{0, QStringLiteral("T"), kToday, QStringLiteral("XX")};
    EXPECT_EQ(OrderCellColours(customer, OrderColumn::Other, kToday, false).background, QColor(Qt::black));
    EXPECT_EQ(OrderCellColours(business, OrderColumn::Other, kToday, false).background, QColor(Qt::gray));
    // A site code's own colour; selected, it goes behind black text.
    const QColor site = *SiteColour(QStringLiteral("BU"));
    EXPECT_EQ(OrderCellColours(customer, OrderColumn::Site, kToday, false).text, site);
    const OrderCellLook selected = OrderCellColours(customer, OrderColumn::Site, kToday, true);
    EXPECT_EQ(selected.text, QColor(Qt::black));
    EXPECT_EQ(selected.background, site);
    // An unknown code keeps the status colour on the row's background.
    EXPECT_EQ(OrderCellColours(business, OrderColumn::Site, kToday, true).text, QColor(Qt::yellow));
    EXPECT_EQ(OrderCellColours(business, OrderColumn::Site, kToday, true).background, QColor(Qt::gray));
    // Six of the nine codes count; the unknown one, the empty one and the lone first letter of BU
    // should add nothing. Only the sum is checked, so a failure doesn't tell which code changed.
    int coloured = 0;
    for (const char* code : {"KP", "BU", "DE", "PE", "SZ", "GY", "XX", "", "B"})
        coloured += SiteColour(QString::fromLatin1(code)) ? 1 : 0;
    EXPECT_EQ(coloured, 6);
}

struct LineCase {
    const char* name;
    OrderLineState line;
    bool receivedColumn;
    QColor text;
    // Empty when the line sets no background of its own.
    std::optional<QColor> background;
};

TEST(OrderListColours, LinesByOriginAndProduction) {
    // Fixes the first two fields to "F" and 2, the combination whose colour depends on production,
    // so a case varies just the quantities and the ordered flag.
    const auto pre = [](const char* ordered, const char* produced, const char* received, const char* orderedLine) {
        return OrderLineState{QStringLiteral("F"), 2,           d(ordered),
                              d(produced),         d(received), QString::fromLatin1(orderedLine)};
    };
    // "T" in the first field gives gray even with 2 in the second; with "F", 0 gives green and 1
    // cyan. For 2, full production is green; short of that, an unordered line is white, an ordered
    // one yellow at zero and light red in part. A received quantity unlike the produced one, such
    // as 1 against 2, overrides this with black on yellow, but only in its own column.
    const LineCase cases[] = {
        {"Option", {QStringLiteral("T"), 2, d("1"), d("0"), d("0"), QStringLiteral("T")}, false, QColor(Qt::gray), {}},
        {"Counter",
         {QStringLiteral("F"), 0, d("1"), d("0"), d("0"), QStringLiteral("T")},
         false,
         QColor(Qt::green),
         {}},
        {"Table", {QStringLiteral("F"), 1, d("1"), d("0"), d("0"), QStringLiteral("T")}, false, QColor(Qt::cyan), {}},
        {"Produced", pre("2", "2", "2", "T"), false, QColor(Qt::green), {}},
        {"ProducedExactlyAsDecimals", pre("2.0000", "2", "2", "T"), false, QColor(Qt::green), {}},
        {"NothingOrdered", pre("2", "0", "0", "T"), false, QColor(Qt::yellow), {}},
        {"NothingNotOrdered", pre("2", "0", "0", "F"), false, QColor(Qt::white), {}},
        {"PartlyOrdered", pre("2", "1", "1", "T"), false, kLightRed, {}},
        {"PartlyNotOrdered", pre("2", "1", "1", "F"), false, QColor(Qt::white), {}},
        {"ReceivedDiffersInItsCell", pre("2", "2", "1", "T"), true, QColor(Qt::black), QColor(Qt::yellow)},
        {"ReceivedDiffersElsewhere", pre("2", "2", "1", "T"), false, QColor(Qt::green), {}},
        {"ReceivedSameInItsCell", pre("2", "1", "1", "T"), true, kLightRed, {}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const LineCellLook look = OrderLineColours(c.line, c.receivedColumn);
        EXPECT_EQ(look.text, c.text);
        // Compares optionals, so a case without a background fails if any colour is returned.
        EXPECT_EQ(look.background, c.background);
    }
}

}  // namespace
