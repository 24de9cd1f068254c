/*
 * Maps the state of an order row, a deadline or an order line to colours, using the arguments
 * alone. The order of the tests is part of the rules: order cells start from status and kind and
 * are then overridden by column, while order lines take the first case that matches.
 */
#include "frontdesk/preorders/OrderListColours.h"

#include <array>
#include <cstdlib>
#include <utility>

namespace kelvora {

QColor StatusColour(int status) {
    if (status == 0) return QColor(Qt::yellow);
    if (status == 1) return kLightRed;
    return QColor(Qt::green);  // lime
}

std::optional<QColor> SiteColour(const QString& code) {
    static const std::array<std::pair<const char*, QColor>, 6> sites{{
        {"KP", QColor(Qt::cyan)},
        {"BU", QColor(0xFF, 0xA5, 0x00)},
        {"DE", QColor(Qt::magenta)},
        {"PE", QColor(0x87, 0xCE, 0xFA)},
        {"SZ", QColor(0xAD, 0xFF, 0x2F)},
        {"GY", QColor(0xFF, 0xC0, 0xCB)},
    }};
    const QString upper = code.trimmed().toUpper();
    for (const auto& [name, colour] : sites)
        if (upper == QLatin1String(name)) return colour;
    return std::nullopt;
}

OrderCellLook OrderCellColours(const OrderRowState& row, OrderColumn column, const QDate& today, bool selected) {
    OrderCellLook look{StatusColour(row.status),
                       row.business != QLatin1String("F") ? QColor(Qt::gray) : QColor(Qt::black)};
    if (column == OrderColumn::Deadline && row.deadline.isValid()) {
        // Exactly 7 days ahead keeps the status colour here, whereas DeadlineWeekday already turns
        // silver at 7: seen from 10 March, the 17th is unchanged and the 18th is grey.
        if (row.deadline < today)
            look.text = QColor(Qt::red);
        else if (today.daysTo(row.deadline) > 7)
            look.text = QColor(Qt::lightGray);  // silver
    }
    if (column == OrderColumn::Site) {
        if (const auto site = SiteColour(row.siteCode)) {
            if (selected)
                look = {QColor(Qt::black), *site};
            else
                look.text = *site;
        }
    }
    return look;
}

WeekdayLook DeadlineWeekday(const QDate& deadline, const QDate& today) {
    if (!deadline.isValid()) return {};
    static const std::array<const char*, 7> names{"Hétfö",  "Kedd",    "Szerda",  "Csütörtök",
                                                  "Péntek", "Szombat", "Vasárnap"};
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, hence the minus one; the validity check
    // above keeps the index inside the array.
    WeekdayLook look{QString::fromUtf8(names[static_cast<size_t>(deadline.dayOfWeek() - 1)]), QColor(Qt::yellow)};
    if (std::abs(today.daysTo(deadline)) >= 7) look.colour = deadline < today ? QColor(Qt::red) : QColor(Qt::lightGray);
    return look;
}

LineCellLook OrderLineColours(const OrderLineState& line, bool receivedColumn) {
    if (line.option != QLatin1String("F")) return {QColor(Qt::gray), std::nullopt};
    if (line.origin == 0) return {QColor(Qt::green), std::nullopt};
    if (line.origin == 1) return {QColor(Qt::cyan), std::nullopt};
    if (receivedColumn && line.received != line.produced) return {QColor(Qt::black), QColor(Qt::yellow)};
    const bool ordered = line.orderedLine == QLatin1String("T");
    // Tested before the zero case, so a line with nothing ordered and nothing produced is green.
    // With 5 ordered, 0 produced gives yellow or white, and 3 or even 6 gives light red or white.
    if (line.produced == line.ordered) return {QColor(Qt::green), std::nullopt};
    if (line.produced == db::Decimal()) return {ordered ? QColor(Qt::yellow) : QColor(Qt::white), std::nullopt};
    return {ordered ? kLightRed : QColor(Qt::white), std::nullopt};
}

}  // namespace kelvora
