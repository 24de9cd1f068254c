#pragma once
// The Designer forms of the booking boards: one form serves every board of a kind, its
// parts named by their role ("codeField", "slot3Grid"); the board's design gives each part
// its designer name.
#include "shared/Designed.h"

#include <QColor>
#include <QString>
#include <QWidget>

namespace kelvora {

// The part of `board`'s form with the role `role`, renamed to `designerName`.
template <class T>
T* BoardPart(QWidget* board, const QString& role, const QString& designerName) {
    T* part = designed<T>(board, qPrintable(role));
    part->setObjectName(designerName);
    return part;
}

// The form's own parts that the design gives no designer name (frames, captions, the
// legend) take the board's name in front of their role: the main window holds several
// boards, and a right or a lookup by name must reach one control only. Call once every
// part is renamed and found.
void NameUnnamedParts(QWidget* board);

// What a booking row shows by its colour, on the counters and in the legend.
enum class BookingMark { Entered, Coupon, Free, Booked };
QColor BookingMarkColour(BookingMark mark);

void SetTextColour(QWidget* widget, const QColor& colour);

// The form's legend (legendEntered, legendCoupon, legendFree, legendBooked) in the marks' colours.
void ColourLegend(QWidget* board);

}  // namespace kelvora
