#pragma once
// Day-ticket numbers: the type code followed by a running number ("5" + "00001" gives
// 500001). The next number follows the highest one recorded in the entries and archived
// entries of the type; a number another desk has just sold is refused by the sale
// procedure, and the seller numbers again and retries.
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class Connection;
class DbError;
class Query;
}  // namespace db

namespace kelvora {

struct DayTicketType {
    int id = 0;           // BERLETEK.AZON
    QString code;         // BERLETEK.EAN, one or two characters
    QString firstSerial;  // BERLETEK.SORSZAM, e.g. "00001"
};

// The number from the two maxima (each already + 1, or nullopt when the table has none).
// nullopt when the type's first number (code followed by SORSZAM) is not a whole number.
// A number that outgrows the type's code (599999 + 1 of type 5) starts again at the first one.
std::optional<qint64> DayTicketNumberFrom(const DayTicketType& type, std::optional<qint64> entryNext,
                                          std::optional<qint64> archiveNext);

// The database refused the number as sold: by the sale procedure (E_NAPIJEGY_SORSZAM_FOGLALT), or
// by the unique index of day-ticket numbers when another desk sold it, or was still selling it
// when the wait for that desk ran out.
bool DayTicketNumberTaken(const db::DbError& e);

inline const QString kBadDayTicketSerial =
    QStringLiteral("A napijegy típus kódjából és sorszámából nem képezhető jegyszám!");
inline const QString kNoFreeDayTicketNumber =
    QStringLiteral("Nem sikerült szabad napijegy sorszámot kapni, kérem próbálja újra!");

class DayTicketNumbers {
public:
    explicit DayTicketNumbers(db::Connection& connection);
    ~DayTicketNumbers();

    // The day-ticket type of a type code among the active day-ticket types.
    std::optional<DayTicketType> findType(const QString& code);
    // The next number of the type; nullopt when the type's first number is not a whole number.
    // `after`: a number just refused as taken; the result is above it.
    std::optional<qint64> next(const DayTicketType& type, qint64 after = 0);

    // Sells with a number: `sell` writes the ticket (in its own action guard) and throws the
    // database's refusal (DayTicketNumberTaken) when another desk has the number. The number
    // is taken again and the sale retried; a number another desk was seen to sell meanwhile is no
    // failed try, and at most `attempts` others are made. While another desk is selling
    // a ticket of the type (its row locked), the sale waits a moment and retries. Returns the number sold, or
    // an empty text after "Nem sikerült szabad napijegy sorszámot kapni…" when every try was refused.
    QString sellWithFreshNumber(const DayTicketType& type, const QString& firstTry,
                                const std::function<void(const QString& number)>& sell, int attempts = 10);

private:
    // A sold ticket or an entry has the number.
    bool isSold(const DayTicketType& type, qint64 number);
    db::Connection& conn_;
    std::unique_ptr<db::Query> taken_;  // prepared once for the numbers stepped over
};

}  // namespace kelvora
