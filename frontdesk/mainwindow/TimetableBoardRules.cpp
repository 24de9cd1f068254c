/*
 * Holds the pure decisions behind a booking board: whether a slot is taken, how its time reads, a
 * row's colour and the next list index.
 */
#include "frontdesk/mainwindow/TimetableBoardRules.h"

#include <QTime>

namespace kelvora {

// A null instructor needs its own test, because toInt would turn it into 0, which differs from 1.
bool SlotHeld(const QVariant& active, const QVariant& instructor) {
    return active.toString() == QLatin1String("T") && !instructor.isNull() && instructor.toInt() != 1;
}

QString SlotTimeText(const QVariant& time) {
    if (time.isNull()) return {};
    const QTime t =
        time.typeId() == QMetaType::QTime || time.typeId() == QMetaType::QDateTime ? time.toTime() : QTime();
    if (t.isValid()) return t.toString(QStringLiteral("H:mm"));
    // Stored as text ("09:30:00"): the seconds go, and the hour's leading zero.
    QString text = time.toString();
    text.chop(3);
    if (text.size() > 1 && text.startsWith(QLatin1Char('0')) && text.at(1).isDigit()) text.remove(0, 1);
    return text;
}

QColor BookingRowColour(const BookingRowState& row, int capacity) {
    // With capacity 10, position 10 still has a place and 11 waits.
    const bool waiting = row.position > capacity;
    if (!row.entered) return waiting ? QColor(192, 192, 192) : QColor(128, 128, 128);
    if (row.coupon) return QColor(0, 255, 255);
    if (row.free) return QColor(0, 255, 0);
    return waiting ? QColor(128, 128, 255) : QColor(0, 0, 255);
}

int NextInCycle(int current, int count, int restartAt) {
    if (current < 0 || current >= count) return -1;
    if (current + 1 < count) return current + 1;
    // With count 5 and restartAt 1, index 4 goes to 1; a one-row list stays at 0.
    return restartAt < count ? restartAt : 0;
}

}  // namespace kelvora
