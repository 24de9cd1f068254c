#include "core/RoutingTargets.h"

#include "database/Query.h"

namespace kelvora {

void UnavailablePassEntry::ShowModal() { NotYetAvailable(); }

void UnavailableDayTicket::ShowModal(int, const QString&) { NotYetAvailable(); }

void UnavailableProductSale::OpenForProduct(int, bool) { NotYetAvailable(); }

void UnavailableProductSale::OpenForExtraCode(int, bool, const db::Decimal&, const db::Decimal&) { NotYetAvailable(); }

void ReactivateProduct(db::Connection& connection, int productId) {
    db::Query up(connection, QStringLiteral("KajaReactivate"));
    up.setSql(QStringLiteral("update KAJA set AKTIV = 'T' where AZON = :Azn and AKTIV = 'F'"));
    up.setParam(QStringLiteral("Azn"), productId);
    up.execSql();
}

}  // namespace kelvora
