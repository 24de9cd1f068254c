#include "frontdesk/products/ProductSaleHost.h"

#include "core/AmountDisplay.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "shared/WindowRegistry.h"

namespace kelvora {

Session* FrontDeskProductSaleHost::session() const { return FindSession(windows_); }

int FrontDeskProductSaleHost::operatorId() const {
    const Session* s = session();
    return s ? s->operatorKey() : 0;
}

QString FrontDeskProductSaleHost::operatorName() const {
    const Session* s = session();
    return s ? s->operatorName() : QString();
}

int FrontDeskProductSaleHost::unitId() const {
    const Session* s = session();
    return s ? s->unitKey() : 0;
}

int FrontDeskProductSaleHost::warehouseId() const {
    const Session* s = session();
    return s ? s->warehouseKey() : 0;
}

int FrontDeskProductSaleHost::workstationId() const {
    const Session* s = session();
    return s ? s->workstation() : 0;
}

void FrontDeskProductSaleHost::productListChanged(int movement) {
    if (db::Dataset* list = dm_.findDataset(QStringLiteral("KTorzsQuery1")); list && list->isOpen()) {
        list->reopenKeepPosition();
        list->locate(QStringLiteral("AZON"), movement);
    }
    if (productListHook) productListHook();
}

void FrontDeskProductSaleHost::creditListChanged() {
    if (db::Dataset* credit = dm_.findDataset(QStringLiteral("Hitel")); credit && credit->isOpen())
        credit->reopenKeepPosition();
}

void FrontDeskProductSaleHost::showOnCustomerDisplay(const db::Decimal& unitPrice, const db::Decimal& lineTotal) {
    if (AmountDisplay* display = FindAmountDisplay(windows_)) display->ShowProductSale(unitPrice, lineTotal);
}

void FrontDeskProductSaleHost::topUpCard(int memberId) { TopUpCardOf(dm_, *cardBalance_, memberId); }

}  // namespace kelvora
