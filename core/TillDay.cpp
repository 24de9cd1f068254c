/*
 * Reads a shift row into a TillDay and stores changes to such a row, refreshing the session's copy
 * when it is the same one.
 */
#include "core/TillDay.h"

#include "core/RowValues.h"
#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "shared/FlagColumn.h"

namespace kelvora {

TillDay TillDay::read(db::Connection& connection, int shiftRow) {
    return TillDay(ReadRowByKey(connection, QStringLiteral("ASTAT"), shiftRow));
}

bool TillDay::mainTillToOpen() const { return flagOn(value(QStringLiteral("KASSZANYITVA"))); }

bool TillDay::changeTillToOpen() const { return flagOn(value(QStringLiteral("KASSZAVNYITVA"))); }

void StoreTillDay(db::Dataset& days, Session& session, const std::function<void(db::Dataset& row)>& set) {
    try {
        db::ActionGuard guard(days.connection());
        // A row already being edited or inserted is not started again; its pending values are
        // posted together with what `set` changes.
        if (days.state() == db::Dataset::State::Browse) days.edit();
        set(days);
        if (days.state() != db::Dataset::State::Browse) days.post();
        guard.commit();
    } catch (...) {
        if (days.state() != db::Dataset::State::Browse) days.cancel();
        throw;
    }
    const int key = days.field(QStringLiteral("AZON")).toInt();
    // An empty till day also has key 0, so a row without a key must not count as a match.
    if (key > 0 && key == session.tillDay().key()) session.rereadTillDay(days.connection());
}

}  // namespace kelvora
