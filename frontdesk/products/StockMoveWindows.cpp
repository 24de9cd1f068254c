/*
 * Opens the cabinet stock dialogs, fetched by name from the window registry.
 */
#include "frontdesk/products/StockMoveWindows.h"

#include "frontdesk/products/Szekrenybeki.h"
#include "frontdesk/products/Szekrenykeszletmodosit.h"
#include "shared/WindowRegistry.h"

namespace kelvora {

void StockMoveWindows::moveStock(const QString& view, const QString& sign, bool beyondStock) {
    auto* dialog = windows_.get<TSzekrenybeki>(QStringLiteral("Szekrenybeki"));
    // The kind of move is set before the dialog is shown, so it opens already knowing its view and
    // sign.
    dialog->SetMoveKind(view, sign);
    dialog->showMove(beyondStock);
}

void StockMoveWindows::changeStock() {
    windows_.get<TSzekrenykeszletmodosit>(QStringLiteral("Szekrenykeszletmodosit"))->showStockChange();
}

}  // namespace kelvora
