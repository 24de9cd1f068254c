#include "core/RoutingTargets.h"

namespace kelvora {

void UnavailablePassEntry::ShowModal() { NotYetAvailable(); }

void UnavailableDayTicket::ShowModal(int, const QString&) { NotYetAvailable(); }

void UnavailableProductSale::OpenForProduct(int) { NotYetAvailable(); }

void UnavailableProductSale::OpenForExtraCode(int, const db::Decimal&, const db::Decimal&) {
    NotYetAvailable();
}

}  // namespace kelvora
