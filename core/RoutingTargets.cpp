#include "core/RoutingTargets.h"

#include "shared/Messages.h"

namespace kelvora {

void UnavailablePassEntry::ShowModal() { ui::Messages::info(kNotYetAvailable); }

void UnavailableDayTicket::ShowModal(int, const QString&) { ui::Messages::info(kNotYetAvailable); }

void UnavailableProductSale::OpenForProduct(int) { ui::Messages::info(kNotYetAvailable); }

void UnavailableProductSale::OpenForExtraCode(int, const db::Decimal&, const db::Decimal&) {
    ui::Messages::info(kNotYetAvailable);
}

}  // namespace kelvora
