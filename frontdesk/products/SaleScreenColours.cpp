/*
 * Picks text and background colours for the sale screen's grids from plain row values, without
 * touching a grid or the database. Item cells get one rule of their own and otherwise fall through
 * to the shared order item colours. Receipt cells are coloured in layers, where a later rule
 * overrides an earlier one: origin, then payment mode, then the unit's colour on the selected row.
 * The unit table comes from a text file read by LoadUnitColours.
 */
#include "frontdesk/products/SaleScreenColours.h"

#include "core/PaymentMode.h"

#include <QFile>
#include <QStringList>

namespace kelvora {
namespace {

const QString kReceivedColumn = QStringLiteral("ATVETTMENNYISEG");

// Rounds by the distance from the next lower whole number, and a tie goes to the even neighbour:
// 2.5 gives 2, 3.5 gives 4, -1.5 gives -2. The subtraction of 1 keeps the lower bound below
// negative fractions as well.
db::Decimal wholeHalfEven(const db::Decimal& d) {
    const db::Decimal down = db::Decimal::fromInt(d.toWhole() - (d < db::Decimal::fromInt(d.toWhole()) ? 1 : 0));
    const db::Decimal fraction = d - down;
    const db::Decimal half(5, 1);
    if (fraction < half) return down;
    if (half < fraction) return down + db::Decimal::fromInt(1);
    return down.toWhole() % 2 == 0 ? down : down + db::Decimal::fromInt(1);
}

}  // namespace

QColor PointOfSaleViewColour(int view) {
    switch (view) {
    case 0: return QColor(Qt::green);  // lime
    case 1: return QColor(Qt::cyan);   // aqua
    case 2: return QColor(Qt::yellow);
    default: return QColor(Qt::red);
    }
}

// Only the produced side is rounded in the comparison: 2.5 produced counts as 2, so 2.5 received
// is marked and 2 is not.
CellColours SaleItemCellColours(const OrderItemState& row, const QString& column) {
    OrderItemState whole = row;
    whole.ordered = wholeHalfEven(row.ordered);
    if (whole.option == QLatin1String("F") && whole.origin == 2 && column == kReceivedColumn &&
        row.received != wholeHalfEven(row.produced))
        return {QColor(Qt::black), QColor(Qt::yellow)};
    return OrderItemCellColours(whole, QString());
}

QColor SummaryLineTextColour(const QString& option) {
    return option == QLatin1String("F") ? QColor(0xC0, 0xC0, 0xC0) : QColor(Qt::gray);
}

UnitColourTable ParseUnitColours(const QString& text) {
    UnitColourTable table;
    for (const QString& raw : text.split(u'\n')) {
        const QString line = raw.trimmed();
        // A "#" starts a comment only at the beginning of a line, so the one in "BAR=#FF8000"
        // stays part of the colour.
        if (line.isEmpty() || line.startsWith(u'#') || line.startsWith(u';')) continue;
        const int eq = line.indexOf(u'=');
        // Covers both a line without "=" and one with nothing before it.
        if (eq <= 0) continue;
        const QString unit = line.left(eq).trimmed();
        const QColor colour = QColor::fromString(line.mid(eq + 1).trimmed());
        if (!unit.isEmpty() && colour.isValid()) table.append({unit, colour});
    }
    return table;
}

UnitColourTable LoadUnitColours(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
    return ParseUnitColours(QString::fromUtf8(file.readAll()));
}

CellColours SummaryRowColours(const SummaryRowState& row, bool modeColumn, bool selected,
                              const UnitColourTable& units) {
    static const QColor kByOrigin[] = {QColor(Qt::green), QColor(Qt::cyan), QColor(Qt::yellow),
                                       QColor(0xFF, 0x80, 0x00), QColor(Qt::magenta)};
    CellColours c{QColor(Qt::white), std::nullopt};
    // A null origin keeps the white text; toInt would turn it into 0 and colour it as a counter
    // sale.
    if (!row.origin.isNull() && row.origin.isValid()) {
        const int origin = row.origin.toInt();
        if (origin >= 0 && origin < 5) c.text = kByOrigin[origin];
    }
    if (modeColumn) {
        struct ModeMark {
            const char* name;
            PaymentMode mode;
            QColor colour;
        };
        static const ModeMark kModes[] = {{"AU", PaymentMode::Transfer, QColor(0x80, 0x00, 0x00)},
                                          {"DG", PaymentMode::Employee, QColor(Qt::blue)},
                                          {"BK", PaymentMode::BankCard, QColor(0x80, 0x00, 0x80)},
                                          {"VE", PaymentMode::Mixed, QColor(0x00, 0x80, 0x80)}};
        // Name and payment mode must both agree before the background changes.
        for (const ModeMark& m : kModes)
            if (row.modeShortName.trimmed() == QLatin1String(m.name) && paymentModeOfKey(row.paymentMode) == m.mode)
                c.background = m.colour;
    }
    // Replaces text and background together. The first matching unit wins, and a unit not in the
    // table keeps the colours found so far.
    if (selected)
        for (const auto& [unit, colour] : units)
            if (unit == row.unitShortName.trimmed()) return {QColor(Qt::black), colour};
    return c;
}

}  // namespace kelvora
