#pragma once
// Numbers as the staff program reads and writes them: "." between thousands, "," before
// the decimals ("1.234,50").
#include "database/Decimal.h"

#include <QString>
#include <optional>

namespace zovoza {

// Blanks and thousands points are ignored; nothing when the text is empty or no number.
std::optional<db::Decimal> ParseStaffNumber(const QString& text);
// With thousands points and the decimals the value needs, at most `decimals`.
QString FormatStaffNumber(const db::Decimal& value, int decimals = 2);

}  // namespace zovoza
