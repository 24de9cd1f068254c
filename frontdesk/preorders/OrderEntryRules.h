#pragma once
// What the pre-order entry decides without its pixels: the four deadline fields normalised as
// they are left and stepped by the arrows, the business order's name, the payable of a new and
// of a changed order, and a card code as the reader types it.
#include "database/Decimal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace kelvora {

// The deadline as its four fields hold it.
struct DeadlineText {
    QString year;
    QString month;
    QString day;
    QString time;  // "hh:mm"; blanks as the mask leaves them

    bool operator==(const DeadlineText&) const = default;
};

// A field left: the fields afterwards, the messages shown on the way, and whether the weekday
// is shown again (all three date fields hold a date).
struct DeadlineLeft {
    DeadlineText fields;
    QStringList messages;
    bool showWeekday = false;
};

enum class DeadlineField { Year, Month, Day, Time };

// Leaving a field: an empty or out-of-range month becomes the current one, a day beyond its
// month the month's last, a wrong hour 10 (then 12 for the minutes' fix), wrong minutes ":00".
DeadlineLeft LeaveDeadlineField(DeadlineField field, const DeadlineText& fields, const QDate& today);
// Up or Down on a date field: one step while the result stays within its range; an empty or
// unreadable field and the time stay as they are.
DeadlineText StepDeadlineField(DeadlineField field, const DeadlineText& fields, bool up);
// The date the three fields form; none while one is empty, not a number or no date.
std::optional<QDate> DeadlineDate(const DeadlineText& fields);
// The time of day; none for a blank or unreadable time.
std::optional<QTime> DeadlineTime(const QString& time);

// "Üzlet <unit> <weekday> <time>": a business order is named after its unit and deadline.
QString BusinessOrderName(const QString& unitName, const QString& weekday, const QString& time);

// "Fizetendő:": a new order's deposit field holds the amount paid (subtracted), a changed
// order's the stored negative deposit (added).
db::Decimal EntryPayable(const db::Decimal& total, const db::Decimal& depositField, bool changingOrder);

// Why a deposit pay-in or refund of `amount` cannot be written (empty when it can): the amount
// is above 0, and a refund is at most the deposit the order holds (`held`, as a positive sum).
QString DepositMoveRefusal(const db::Decimal& amount, bool refund, const db::Decimal& held);

// The card reader's code: scanned-code normalisation, then the first 'É', 'é' and '_' removed.
QString CleanCardCode(const QString& code);

}  // namespace kelvora
