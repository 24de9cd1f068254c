#pragma once
// Decisions of the timetabled booking boards ("Aerobic - Jóga", "Úszás") without pixels:
// which day is shown from which timetable, which slot is held, how a booking row is
// coloured against the slot's capacity, and how the
// pool's third slot steps through instructors and class types.
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace kelvora {

// A day before today is shown from the frozen copy of its timetable; today and later
// days from the weekly rows. Decided anew at every use, so midnight turns a day past.
inline bool IsFrozenDay(const QDate& day, const QDate& today) { return day < today; }

// A timetable row is held (its slot is shown) when it is active and names an
// instructor other than 1, which means no class.
bool SlotHeld(const QVariant& active, const QVariant& instructor);

// A time as the boards show it, as the clock does: without its seconds and without the
// hour's leading zero ("9:30").
QString SlotTimeText(const QVariant& time);

// A row of a slot list as its colour needs it.
struct BookingRowState {
    bool entered = false;  // BSTATAZON is set
    bool coupon = false;   // KUPONOS 'T'
    bool free = false;     // INGYENES 'T'
    int position = 0;      // 1 = the earliest booking of the slot
};

// Text colour of a booking row: booked gray, entered blue, with a coupon aqua, free lime;
// booked and plainly entered rows beyond the capacity are drawn lighter (waiting list).
QColor BookingRowColour(const BookingRowState& row, int capacity);

// The pool's third slot steps its instructor or class type to the next row of the list
// (0-based `current` of `count` rows); after the last row it goes on at `restartAt`
// (1: instructors skip the list's first row, 0: class types start over). -1 when the
// current value is not in the list.
int NextInCycle(int current, int count, int restartAt);

// Source kinds of the one-slot change: weekly or frozen rows of rooms and pools.
enum SlotSourceKind : int { WeeklyRoomSlot = 1, FrozenRoomSlot = 2, WeeklyPoolSlot = 3, FrozenPoolSlot = 4 };
inline int SlotSourceFor(bool pool, bool frozen) { return (pool ? 3 : 1) + (frozen ? 1 : 0); }

}  // namespace kelvora
