#pragma once
// The decisions of the resource-group booking boards ("Szoli - Szauna", "Fallabda",
// "Masszázs") that need no window: a booking row's colour, a cell's text, the counter
// texts, which item boxes a group shows and which item is selected first.
#include "core/BoardBookings.h"
#include "frontdesk/mainwindow/TimetableBoardRules.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

namespace kelvora {

// The booking colours of the timetabled boards, without a capacity (an item has no waiting
// list): grey booked only; entered aqua with a coupon, else lime when free, else blue. A
// selected cell is fuchsia whatever the row.
QColor ResourceBookingColour(const BookingRowState& row, bool selected);

// The text of a cell: the field's display text; TOL and IG as the slot panels show a time.
QString BookingCellText(const QString& field, const QVariant& value);

QString TokenText(const QVariant& tokens);  // "Zseton: " + ZSETON
QString HeadCountText(int rows);            // "Létszám: " + rows

// One item row of a group as the board shows it.
struct GroupItem {
    bool active = false;  // AKTIV 'T'
    QString name;         // MEGNEV
};

// What showing a group does to the four item boxes.
struct GroupItemsShown {
    // Per box: its new visibility and name, or nothing when the box is left as it was
    // (boxes above the group's maximum keep what the group shown before gave them).
    std::array<std::optional<bool>, 4> visible;
    std::array<std::optional<QString>, 4> names;
    bool anyActive = false;
};

// Items 1 to `maxItems` in item order; rows past the fourth are passed over, and an item
// the group lacks a row for is hidden.
GroupItemsShown ShowGroupItems(const std::vector<GroupItem>& items, int maxItems);

// The item selected after showing a group, from the boxes' visibility afterwards: the
// first visible box of 1 to 3, else 4.
int FirstShownItem(const std::array<bool, 4>& visible);

}  // namespace kelvora
