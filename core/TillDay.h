#pragma once
// The till day of the operator on duty: their shift row of today (ASTAT), which says whether
// the main and the change till are still to be opened or closed. The session holds it; the
// start-up and the operator switch name the row, and the till window reads it again after it
// opens or closes a till, so no window needs the shared shift list standing on that row.
#include "core/RowValues.h"

#include <QDate>
#include <QString>
#include <QVariant>
#include <functional>

namespace db {
class Connection;
class Dataset;
}  // namespace db

namespace kelvora {

class Session;

class TillDay {
public:
    // No shift row: nothing to open or close.
    TillDay() = default;
    explicit TillDay(RowValues row) : columns_(std::move(row)) {}
    // The shift row of that key as the database holds it now; empty when there is none.
    static TillDay read(db::Connection& connection, int shiftRow);

    bool isEmpty() const { return columns_.isEmpty(); }
    // ASTAT.AZON of the shift row.
    int key() const { return value(QStringLiteral("AZON")).toInt(); }
    int operatorKey() const { return value(QStringLiteral("ALKAZON")).toInt(); }
    QDate day() const { return value(QStringLiteral("BELEPDATUM")).toDate(); }
    // The time worked the row holds already (IDOTARTAM), before the running session.
    QVariant timeRecorded() const { return value(QStringLiteral("IDOTARTAM")); }

    // KASSZANYITVA / KASSZAVNYITVA 'T': the main / change till is still to be opened today.
    bool mainTillToOpen() const;
    bool changeTillToOpen() const;
    // KASSZAZARVA / KASSZAVZARVA 'F': the main / change till was opened and not yet closed.
    bool mainTillLeftOpen() const { return value(QStringLiteral("KASSZAZARVA")).toString() == QLatin1String("F"); }
    bool changeTillLeftOpen() const { return value(QStringLiteral("KASSZAVZARVA")).toString() == QLatin1String("F"); }

    // Any column by its name (the counted notes and totals of the till window).
    QVariant value(const QString& column) const { return columns_.value(column.toUpper()); }

private:
    RowValues columns_;
};

// The one writer of the till days: `set` changes the row `days` stands on, which is stored as
// one action (nothing of it when the database refuses: the edit is given up and the error
// thrown). When the row is the session's till day, the session reads it again.
void StoreTillDay(db::Dataset& days, Session& session, const std::function<void(db::Dataset& row)>& set);

}  // namespace kelvora
