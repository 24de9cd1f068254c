#pragma once
// The data module's lists the goods receipt and its vouchers windows bind to: the stock list,
// the supplier's products, the pending lines and the pickers' lists (suppliers, warehouses,
// units, payment and accounting modes); the printed goods voucher. The lists but the units are
// the program's shared ones: other windows see where these leave them.
#include "core/CashReceipt.h"

#include <QDateTime>
#include <QVariant>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class Session;

class GoodsReceiptLists {
public:
    explicit GoodsReceiptLists(db::DataModule& dm) : dm_(dm) {}

    db::Dataset& stockList() const;         // the warehouse's stock rows by product name
    db::Dataset& supplierProducts() const;  // the current supplier's products
    db::Dataset& pendingLines() const;      // the warehouse's pending lines (":Raktar")
    db::Dataset& suppliers() const;
    db::Dataset& warehouses() const;
    db::Dataset& products() const;
    db::Dataset& accountingModes() const;
    db::Dataset& paymentModes() const;
    // The modes a voucher can be paid in, a list of the vouchers' own: every active mode but
    // "Vegyes", whose parts only a customer's payment can split.
    db::Dataset& voucherPaymentModes() const;
    db::Dataset& shopUnits() const;  // the business units a voucher is booked to
    // The active business units, a list of the vouchers' own: their pickers move its current row.
    db::Dataset& units() const;

    // The lists the goods receipt shows and prints from, opened where still closed.
    void openReceiptLists();
    // A voucher was deleted: the lists showing its lines or stock read again where open.
    void refreshAfterVoucherDeleted();

private:
    db::DataModule& dm_;
};

// The key of a list's current row; 0 when it is closed or stands on no row.
int CurrentKeyOf(const db::Dataset& list);

// The goods voucher of `voucher` to `output` with the workstation's receipt printer, when the
// workstation prints goods vouchers (IBINI.NYOMTATKAJABEVET); otherwise nothing.
void OutputGoodsVoucher(db::DataModule& dm, const Session& session, int voucher, const QDateTime& now,
                        const ReceiptOutput& output);

}  // namespace kelvora
