/*
 * Gives the parts of a booking board's form their colours and their final names. The legend takes
 * its colours from the same rule as the booking rows, so the two cannot drift apart.
 * ColourLegend() finds its labels by role and must therefore run before NameUnnamedParts() renames
 * them.
 */
#include "frontdesk/mainwindow/BoardForm.h"

#include "frontdesk/mainwindow/TimetableBoardRules.h"

#include <QLabel>
#include <limits>

namespace kelvora {

// Asks the row rule about a made-up row: Coupon becomes entered with coupon set, Booked a row not
// entered. The largest int as the second argument means that position 1 can never exceed it.
QColor BookingMarkColour(BookingMark mark) {
    BookingRowState row;
    row.entered = mark != BookingMark::Booked;
    row.coupon = mark == BookingMark::Coupon;
    row.free = mark == BookingMark::Free;
    row.position = 1;
    return BookingRowColour(row, std::numeric_limits<int>::max());
}

void SetTextColour(QWidget* widget, const QColor& colour) {
    QPalette p = widget->palette();
    p.setColor(QPalette::WindowText, colour);
    widget->setPalette(p);
}

void NameUnnamedParts(QWidget* board) {
    // Designer names start with a capital ("GroupBox41", "Edit2"); the form's roles do not.
    for (QWidget* part : board->findChildren<QWidget*>()) {
        const QString role = part->objectName();
        // The name "legendFree" on a board "AerobicJoga" becomes "AerobicJoga_legendFree", while
        // "Edit2" and Qt's own "qt_" parts keep theirs.
        if (role.isEmpty() || !role.front().isLower() || role.startsWith(QLatin1String("qt_"))) continue;
        part->setObjectName(board->objectName() + u'_' + role);
    }
}

void ColourLegend(QWidget* board) {
    const std::pair<const char*, BookingMark> legend[] = {{"legendEntered", BookingMark::Entered},
                                                          {"legendCoupon", BookingMark::Coupon},
                                                          {"legendFree", BookingMark::Free},
                                                          {"legendBooked", BookingMark::Booked}};
    for (const auto& [role, mark] : legend) SetTextColour(designed<QLabel>(board, role), BookingMarkColour(mark));
}

}  // namespace kelvora
