#pragma once
// Roles the product sale and the main window's product list reach in other areas: the
// deposit-fee entry of the cash desk and the receipt of one product line.
#include "database/Decimal.h"

#include <QString>

namespace kelvora {

// The receipt of one product line (the single product sale's receipt template), for the
// main window's "P": shown in the preview, from which the operator prints it.
class ProductLineReceipt {
public:
    virtual ~ProductLineReceipt() = default;
    virtual void PreviewLineReceipt(int movement) = 0;
};

// The deposit fee of a product sale as a cash-ledger entry (TEgyebbekifizetesek): written
// inside the sale's action, its receipt printed once the sale has landed.
class DepositFeeLedger {
public:
    virtual ~DepositFeeLedger() = default;
    // Returns the entry's key; no commit of its own. Throws db::DbError.
    virtual int WriteDepositFee(const QString& remark, const QString& name, const db::Decimal& amount, int paymentMode,
                                int productMovement) = 0;
    // Printed only when the workstation prints product receipts (NYOMTATKAJA).
    virtual void PrintDepositFeeReceipt(int entry, int paymentMode) = 0;
};

}  // namespace kelvora
