#include "core/TillDay.h"

#include "core/RowValues.h"
#include "database/Query.h"
#include "shared/FlagColumn.h"

namespace kelvora {

TillDay TillDay::read(db::Connection& connection, int shiftRow) {
    return TillDay(ReadRowByKey(connection, QStringLiteral("ASTAT"), shiftRow));
}

bool TillDay::mainTillToOpen() const { return flagOn(value(QStringLiteral("KASSZANYITVA"))); }

bool TillDay::changeTillToOpen() const { return flagOn(value(QStringLiteral("KASSZAVNYITVA"))); }

}  // namespace kelvora
