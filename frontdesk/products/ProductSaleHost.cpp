/*
 * Connects a product sale to the running program: identity comes from the session, lists from the
 * data module, and the display from the window registry. Lists that are absent or closed are
 * passed over.
 */
#include "frontdesk/products/ProductSaleHost.h"

#include "core/AmountDisplay.h"
#include "core/MemberLists.h"
#include "core/Session.h"
#include "core/WorkstationSettings.h"
#include "database/DataModule.h"
#include "shared/WindowRegistry.h"

namespace kelvora {

int FrontDeskProductSaleHost::operatorId() const { return session_.operatorKey(); }

QString FrontDeskProductSaleHost::operatorName() const { return session_.operatorName(); }

int FrontDeskProductSaleHost::unitId() const { return session_.unitKey(); }

int FrontDeskProductSaleHost::warehouseId() const { return session_.warehouseKey(); }

int FrontDeskProductSaleHost::workstationId() const { return session_.workstation(); }

void FrontDeskProductSaleHost::productListChanged(int movement) {
    if (db::Dataset* list = dm_.findDataset(QStringLiteral("KTorzsQuery1")); list && list->isOpen()) {
        list->reopenKeepPosition();
        list->locate(QStringLiteral("AZON"), movement);
    }
    // Called after the list was read again, so the hook finds the new rows; it runs even when the
    // list is closed.
    if (productListHook) productListHook();
}

void FrontDeskProductSaleHost::creditListChanged() {
    if (db::Dataset* credit = MemberLists(dm_).findCreditMembers(); credit && credit->isOpen())
        credit->reopenKeepPosition();
}

void FrontDeskProductSaleHost::showOnCustomerDisplay(const db::Decimal& unitPrice, const db::Decimal& lineTotal) {
    // Looked up on each call, so no pointer to the display is kept.
    if (AmountDisplay* display = FindAmountDisplay(windows_)) display->ShowProductSale(unitPrice, lineTotal);
}

// The dialog is dereferenced unchecked, so setCardBalanceDialog() must not be given null.
void FrontDeskProductSaleHost::topUpCard(int memberId) { TopUpCardOf(dm_, *cardBalance_, memberId); }

}  // namespace kelvora
