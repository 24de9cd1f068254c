/*
 * Turns the text typed into a pre-order's deadline fields into normalised text, messages and,
 * where possible, a real date or time, and holds small rules for payables, deposits and card
 * codes. LeaveDeadlineField copies the fields into a DeadlineLeft that a helper then corrects in
 * place; the date paths end in finishDate unless a wrong value stops them early. Nothing is kept
 * between calls, so the caller carries the returned fields into the next one.
 */
#include "frontdesk/preorders/OrderEntryRules.h"

#include "core/SaleChecks.h"
#include "core/ScannedCode.h"

#include <QTime>

namespace kelvora {
namespace {

const QString kMonthWrong = QStringLiteral("A hónap megadása hibás!");
const QString kDayWrong = QStringLiteral("A nap megadása hibás!");
const QString kYearWrong = QStringLiteral("Az év megadása hibás!");
const QString kHourWrong = QStringLiteral("Az óra megadása hibás!");
const QString kMinuteWrong = QStringLiteral("Az perc megadása hibás!");

// Surrounding blanks are ignored; empty text, letters and values too large for an int give none. A
// sign is accepted, so "-3" reads as -3 and callers check the range themselves.
std::optional<int> number(const QString& text) {
    bool ok = false;
    const int n = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

bool allDateFields(const DeadlineText& f) {
    return !f.year.trimmed().isEmpty() && !f.month.trimmed().isEmpty() && !f.day.trimmed().isEmpty();
}

// Days of the month in the typed year; none when year or month cannot be read.
std::optional<int> daysOf(const QString& year, const QString& month) {
    const auto y = number(year);
    const auto m = number(month);
    if (!y || !m || *m < 1 || *m > 12) return std::nullopt;
    return QDate(*y, *m, 1).daysInMonth();
}

// The weekday is shown when the three fields form a date; unreadable ones say which field.
void finishDate(DeadlineLeft& left) {
    if (!allDateFields(left.fields)) return;
    if (DeadlineDate(left.fields)) {
        left.showWeekday = true;
        return;
    }
    // The first field at fault is named, year before month before day, because the month's length
    // needs both the others readable. 2023, 02, 30 passes the first two checks and so blames the
    // day.
    if (!number(left.fields.year))
        left.messages << kYearWrong;
    else if (!daysOf(left.fields.year, left.fields.month))
        left.messages << kMonthWrong;
    else
        left.messages << kDayWrong;
}

void leaveMonth(DeadlineLeft& left, const QDate& today) {
    DeadlineText& f = left.fields;
    f.month = f.month.trimmed();
    if (f.month.isEmpty()) f.month = twoDigits(today.month());
    const auto month = number(f.month);
    if (!month || *month < 1 || *month > 12) {
        left.messages << kMonthWrong;
        f.month = twoDigits(today.month());
        return;
    }
    f.month = twoDigits(*month);
    const auto day = number(f.day);
    const auto days = daysOf(f.year, f.month);
    // Changing the month restarts the day at 01, where leaveDay would take the last day: with 2023
    // and month 02, day 31 becomes 01. A day that is not a number is kept for finishDate to
    // report.
    if (f.day.trimmed().isEmpty() || (day && days && *day > *days)) f.day = QStringLiteral("01");
    finishDate(left);
}

void leaveDay(DeadlineLeft& left) {
    DeadlineText& f = left.fields;
    f.day = f.day.trimmed();
    const auto days = daysOf(f.year, f.month);
    if (!days) {
        left.messages << (number(f.year) ? kMonthWrong : kYearWrong);
        return;
    }
    const auto day = number(f.day);
    // An empty, zero, negative or too large day becomes the month's last, so 31 in February 2024
    // turns into 29.
    if (f.day.isEmpty() || (day && (*day > *days || *day <= 0))) {
        f.day = twoDigits(*days);
    } else if (!day) {
        left.messages << kDayWrong;
        return;
    } else if (f.day.size() == 1) {
        f.day = QStringLiteral("0") + f.day;
    }
    finishDate(left);
}

void leaveTime(DeadlineLeft& left) {
    QString& time = left.fields.time;
    if (time.trimmed().isEmpty() || time.trimmed() == QLatin1String(":")) time = QStringLiteral("12:00");
    const int colon = time.indexOf(QLatin1Char(':'));
    QString hours = (colon < 0 ? time : time.left(colon)).trimmed();
    const QString minutes = colon < 0 ? QString() : time.mid(colon + 1).trimmed();
    const auto h = number(hours);
    // The text gets hour 10 with the typed minutes, but hours is set to 12 for the minute check
    // below: "25:30" ends as "10:30", while "25:75" gives both messages and ends as "12:00".
    if (!h || *h < 0 || *h > 23) {
        left.messages << kHourWrong;
        time = QStringLiteral("10:") + minutes;
        hours = QStringLiteral("12");
    }
    const auto m = number(minutes);
    // Text without a colon has no minutes and lands here: "8" becomes "8:00" with a message.
    if (!m || *m < 0 || *m >= 60) {
        left.messages << kMinuteWrong;
        time = hours + QStringLiteral(":00");
    }
}

}  // namespace

std::optional<QDate> DeadlineDate(const DeadlineText& fields) {
    const auto y = number(fields.year);
    const auto m = number(fields.month);
    const auto d = number(fields.day);
    if (!y || !m || !d) return std::nullopt;
    const QDate date(*y, *m, *d);
    return date.isValid() ? std::optional<QDate>(date) : std::nullopt;
}

std::optional<QTime> DeadlineTime(const QString& time) {
    const QStringList parts = time.split(QLatin1Char(':'));
    if (parts.size() != 2) return std::nullopt;
    const auto h = number(parts[0]);
    const auto m = number(parts[1]);
    if (!h || !m) return std::nullopt;
    const QTime t(*h, *m);
    return t.isValid() ? std::optional<QTime>(t) : std::nullopt;
}

DeadlineLeft LeaveDeadlineField(DeadlineField field, const DeadlineText& fields, const QDate& today) {
    DeadlineLeft left{fields, {}, false};
    switch (field) {
    case DeadlineField::Year: finishDate(left); break;
    case DeadlineField::Month: leaveMonth(left, today); break;
    case DeadlineField::Day: leaveDay(left); break;
    case DeadlineField::Time: leaveTime(left); break;
    }
    return left;
}

DeadlineText StepDeadlineField(DeadlineField field, const DeadlineText& fields, bool up) {
    DeadlineText f = fields;
    const int step = up ? 1 : -1;
    switch (field) {
    case DeadlineField::Year:
        if (const auto y = number(f.year)) f.year = QString::number(*y + step);
        break;
    case DeadlineField::Month:
        // Steps do not carry over: 12 stays 12 going up and the year is untouched. The day is not
        // adjusted either; leaving the month field does that.
        if (const auto m = number(f.month); m && *m + step >= 1 && *m + step <= 12) f.month = twoDigits(*m + step);
        break;
    case DeadlineField::Day: {
        const auto d = number(f.day);
        const auto days = daysOf(f.year, f.month);
        if (d && days && *d + step >= 1 && *d + step <= *days) f.day = twoDigits(*d + step);
        break;
    }
    case DeadlineField::Time: break;
    }
    return f;
}

QString BusinessOrderName(const QString& unitName, const QString& weekday, const QString& time) {
    return QStringLiteral("Üzlet %1 %2 %3").arg(unitName, weekday, time);
}

db::Decimal EntryPayable(const db::Decimal& total, const db::Decimal& depositField, bool changingOrder) {
    // With a total of 5000 and 2000 paid, a new order gives 5000 - 2000 and a changed one 5000 +
    // (-2000), both 3000.
    return changingOrder ? total + depositField : total - depositField;
}

QString CleanCardCode(const QString& code) {
    QString cleaned = NormaliseScannedCode(code);
    for (const QChar stray : {QChar(0x00C9), QChar(0x00E9), QChar(u'_')}) {
        // One occurrence of each character goes: a normalised "É12_3_4" ends as "123_4".
        const int at = cleaned.indexOf(stray);
        if (at >= 0) cleaned.remove(at, 1);
    }
    return cleaned;
}

QString DepositMoveRefusal(const db::Decimal& amount, bool refund, const db::Decimal& held) {
    // Zero and negative amounts are refused for pay-ins too. Only a refund is compared with the
    // held sum, and refunding exactly that sum passes; a negative held sum is shown as 0 in the
    // message.
    if (amount <= db::Decimal()) return QStringLiteral("Mennyiség nem lehet semmi!");
    if (refund && amount > held)
        return QStringLiteral("Legfeljebb a befizetett előleg (%1) adható vissza!")
            .arg(OperatorAmountText(held < db::Decimal() ? db::Decimal() : held));
    return {};
}

}  // namespace kelvora
