#pragma once
// The arithmetic of the changes to a sold pass: the proposed amount for a count of days or
// occasions, the days each date moves by, the date a count leads to and the count a picked
// date stands for, and the texts the operator types checked before anything is written.
#include "database/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>

namespace kelvora {

enum class ChangeDirection { Add, Take };

// "+" adds; any other text takes away.
ChangeDirection DirectionOf(const QString& sign);
QString SignText(ChangeDirection direction);
inline int Signed(ChangeDirection direction, int n) { return direction == ChangeDirection::Add ? n : -n; }

// n × (price / divisor) as a whole number, a tie going to the even number; without a count
// the price of one day or occasion. No proposal when the divisor is 0 (or below).
std::optional<std::int64_t> ProposedAmount(const db::Decimal& price, int divisor, std::optional<int> count);

// Days the change procedure moves a pass's dates by (LEJARNAP, ERVNAP, ERVNAPTOL).
struct DayMoves {
    int expiry = 0;
    int validUntil = 0;
    int validFrom = 0;
    bool operator==(const DayMoves&) const = default;
};

// Expiry: counted from the expiry date ("Lejárattól") or from today ("Mai naptól").
enum class ExpiryReference { FromExpiry, FromToday };
// Validity: its last day ("Érvényességig") or its first day ("Érvényességtől") moves.
enum class ValidityReference { LastDay, FirstDay };

// "-" always counts back from the expiry date; "+" from today sets the expiry to today
// plus n whether the pass has run out or not. The last day of validity moves with it.
DayMoves ExpiryMoves(ChangeDirection direction, ExpiryReference reference, int n, const QDate& expiry,
                     const QDate& today);
DayMoves ValidityMoves(ChangeDirection direction, ValidityReference reference, int n);

// The date the dialog shows: the reference date plus or minus the count.
QDate ShownDate(const QDate& reference, ChangeDirection direction, int n);
// A picked date stands for the whole days between it and the reference date, without sign.
int CountFromPickedDate(const QDate& picked, const QDate& reference);

// Instalments: how many the list offers (1 up to it): for "+" the open ones, for "-" the paid
// ones less the first, which is never refunded; 0 when there is none.
int InstalmentChoices(ChangeDirection direction, int open, int all);
// k instalments paid move the last day of validity by ERVNAP days each; the last open one
// takes it exactly to the expiry date. A refund moves it back by ERVNAP days each.
struct InstalmentMove {
    int days = 0;  // unsigned
    QDate lastDay;
    bool operator==(const InstalmentMove&) const = default;
};
InstalmentMove InstalmentMoveFor(ChangeDirection direction, int k, int open, int daysPerInstalment,
                                 const QDate& validUntil, const QDate& expiry);
// The ledger's tag of k instalments: "2 BÉRLET RÉSZLET!".
QString InstalmentTag(int k);

// The count field: a whole number from 0 up to the largest change a pass takes.
inline constexpr int kMaxChangeCount = 36500;
std::optional<int> ParseChangeCount(const QString& text);
// "1" when left empty, as the dialogs put it back.
QString CountOrOne(const QString& text);

}  // namespace kelvora
