/*
 * Switches a product's AKTIV from 'F' to 'T'; because of the condition on 'F', a repeated run
 * finds nothing left to change.
 */
#include "core/RoutingTargets.h"

#include "database/Query.h"
#include "database/RunAgain.h"

namespace kelvora {

void ReactivateProduct(db::Connection& connection, int productId) {
    db::Query up(connection, QStringLiteral("KajaReactivate"));
    up.setSql(QStringLiteral("update KAJA set AKTIV = 'T' where AZON = :Azn and AKTIV = 'F'"));
    up.setParam(QStringLiteral("Azn"), productId);
    db::runAgainWhenADeskCommitted(connection, [&up] { up.execSql(); });
}

}  // namespace kelvora
