#pragma once
// What the instructors' windows decide without the database: the forint rounding of a
// computed pay, the default date windows, the commission kind of an assignment, the
// numbers the pay-table and pay dialogs take, the pay lists' cell colours, and the manual
// pay-in and pay-out's kinds.
#include "database/Decimal.h"

#include <QColor>
#include <QDate>
#include <QString>
#include <optional>

namespace kelvora {

// To whole forints with halves to the even forint: 1234.5 is 1234, 1235.5 is 1236.
db::Decimal RoundToForint(const db::Decimal& amount);

// The last day of the date's month, leap years counted.
QDate LastDayOfMonth(const QDate& day);

// The date windows the instructors window opens with: "Bér" from the first day of the
// month (in January from 1 December of the year before) to that month's last day,
// "Rendezett bér" from the same first day to tomorrow.
struct PayWindows {
    QDate payFrom;
    QDate payTo;
    QDate settledFrom;
    QDate settledTo;
};
PayWindows DefaultPayWindows(const QDate& today);

// JUTALEK and JUTALEKTIPUSAZON of a new assignment: without commission always kind 1
// (fixed amount), with it 2 (by head count) or 3 (on the amount paid).
struct CommissionChoice {
    QString flag;
    int kind = 1;
};
CommissionChoice ChooseCommission(bool commission, bool onPayments);

// A head count of a band ("Főtől :", "Főig :"): a whole number from 0 to 999999999;
// nothing, with a message naming the field in `why`, otherwise.
std::optional<int> BandHeadCount(const QString& text, const QString& field, QString* why);
// A whole forint amount (a band's fixed pay, a moved item's amount): digits only, at most
// what a money column holds; nothing, with a message naming the field, otherwise.
std::optional<db::Decimal> WholeForints(const QString& text, const QString& field, QString* why);

// An amount without a sign of its own, with at most four decimals and what a money column
// holds; nothing, with the message naming "Összeg :", otherwise.
std::optional<db::Decimal> UnsignedAmount(const QString& typed, QString* why);

// The pay lists of "Bér" and "Rendezett bér".
enum class PayList { Computed, Waiting, Settled };
struct PayCellLook {
    QColor text;
    bool checkBox = false;  // drawn as a box instead of text
    bool ticked = false;
};
// A cell of a pay list in `column` (field name, upper case) of a row with ORATIPUS `classKind`
// and ELLENORIZVE `checked`: blue for a class of the weekly timetable ("Allando"), maroon for
// a course slot ("Tanfolyam"), black otherwise; green once checked, in the lists that keep
// that mark (waiting and settled); fuchsia when selected. The settled list's ELLENORIZVE is a
// box, ticked for "T".
PayCellLook PayCellColours(PayList list, const QString& column, const QString& classKind, const QString& checked,
                           bool selected);

// Manual pay-in and pay-out (TOktatokbekifizetese): whose money it is.
enum class StaffPayKind { Instructor, Employee };
// "Oktató" or "Dolgozó"; nothing for any other text.
std::optional<StaffPayKind> StaffPayKindFromText(const QString& kind);
// "Oktatói befizetés", "Oktatói kifizetés", "Dolgozó befizetés", "Dolgozó kifizetés".
QString StaffPayCaption(StaffPayKind kind, bool in);
// The ledger kind (BEKIFIZMODAZON): an instructor's or an employee's pay.
int StaffPayLedgerKind(StaffPayKind kind);
// The typed amount with its direction's sign: any amount that is not 0, with at most four
// decimals and no sign of its own; nothing, with the message, otherwise.
std::optional<db::Decimal> StaffPayAmount(const QString& typed, bool in, QString* why);

}  // namespace kelvora
