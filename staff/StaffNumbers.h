#pragma once
// Numbers as the staff program reads and writes them: "." between thousands, "," before
// the decimals ("1.234,50").
#include "database/Decimal.h"

#include <QString>
#include <optional>

namespace zovoza {

// Blanks and thousands points are ignored; nothing when the text is empty or no number. A
// point that does not stand before a group of three digits, with no comma after it, is
// the decimal point ("12.5" is twelve and a half, "1.500" fifteen hundred).
std::optional<db::Decimal> ParseStaffNumber(const QString& text);
// With thousands points and the decimals the value needs, at most `decimals`.
QString FormatStaffNumber(const db::Decimal& value, int decimals = 2);

// What a number column can hold: whole numbers of an INTEGER, or NUMERIC(18, decimals);
// `most`, when set, what the field's meaning allows (a wage), below what the column holds.
struct StaffNumberColumn {
    bool whole = false;
    int decimals = 4;
    std::optional<db::Decimal> most;
};
// Why `value` cannot go into the column of the field called `caption` (a Hungarian
// message), or an empty text when it can. Staff figures are never negative; a number above
// the field's most is refused with that most, however many digits it has.
QString StaffNumberRefusal(const QString& caption, const db::Decimal& value, const StaffNumberColumn& column);
// The message for a text that is no number.
QString NotANumberMessage(const QString& caption);
// Why a text ParseStaffNumber cannot read cannot go into the column: more digits than any
// number holds (a scanned code, twenty digits) is a number too large (said with the field's
// most where it has one), anything else no number.
QString StaffTextRefusal(const QString& caption, const QString& text, const StaffNumberColumn& column);

// What a wage can be. A barcode scanned or typed into a wage field is beyond these and
// refused by the field's name, never stored as pay.
inline const db::Decimal kMostMonthlyWage = db::Decimal::fromInt(10000000);  // a month's wage or supplement
inline const db::Decimal kMostHourlyWage = db::Decimal::fromInt(100000);     // an hour's wage
// Why `value` is more than `most` for the field called `caption`, or empty.
QString StaffBoundRefusal(const QString& caption, const db::Decimal& value, const db::Decimal& most);

}  // namespace zovoza
