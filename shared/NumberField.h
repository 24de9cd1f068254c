#pragma once
// Numbers typed into fields: what a column can hold, refused by the field's name before the
// database is asked, and a validator that lets a data-aware field take only numbers.
#include "database/Decimal.h"

#include <QValidator>
#include <optional>

class QLineEdit;

namespace ui {

// A column's room: whole digits before the point and decimals after it (NUMERIC(18,4) holds 14
// and 4). Fewer whole digits than the column has keep products of two such numbers in range.
struct NumberRoom {
    int digits = 9;
    int decimals = 0;
    bool negative = false;
};

// Room for a sale line's quantity: a product barcode is no quantity, and quantity × price still
// fits the lines' amounts.
inline constexpr NumberRoom kQuantityRoom{5, 4, false};
// Room for a price or an amount in forints or euros.
inline constexpr NumberRoom kAmountRoom{9, 2, false};
// Room for a stock count (pieces, kilograms, litres): up to 999 999,9999, so that a product
// barcode scanned into a count field is refused, never booked as stock.
inline constexpr NumberRoom kStockCountRoom{6, 4, false};
// The same where a count may stand below zero (a shortage already booked).
inline constexpr NumberRoom kSignedStockCountRoom{kStockCountRoom.digits, kStockCountRoom.decimals, true};

// A whole number the INTEGER columns hold, as typed (blanks around it allowed); nothing for
// anything else, blank included.
std::optional<int> wholeNumber(const QString& text);

// Why `text` cannot go into a field called `name` with `room` (empty when it can).
QString numberRefusal(const QString& text, const QString& name, NumberRoom room);
// The field's number, or the operator told why not: the text stays, the focus goes back to it.
std::optional<db::Decimal> readNumber(QLineEdit* field, const QString& name, NumberRoom room);

// Marks a field's text acceptable only while it is a number fit for `room`; anything else is
// kept as typed (never dropped or cut) for readNumber to refuse by the field's name.
class NumberValidator : public QValidator {
public:
    NumberValidator(NumberRoom room, QObject* parent);
    State validate(QString& input, int& pos) const override;
    NumberRoom room() const { return room_; }

private:
    NumberRoom room_;
};

}  // namespace ui
