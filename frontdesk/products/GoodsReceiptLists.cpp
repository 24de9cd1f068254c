/*
 * Gives the goods receipt windows their datasets and sends a finished voucher to output. Most
 * accessors pass on a dataset shared through the data module, so moving its current row is felt by
 * other users of it. The two voucher lists are instead created on first use and parented to the
 * data module, which then owns them. OutputGoodsVoucher joins settings, the seller's row and
 * GoodsReceiptData into one print.
 */
#include "frontdesk/products/GoodsReceiptLists.h"

#include "core/MemberLists.h"
#include "core/OrderLists.h"
#include "core/ProductLists.h"
#include "core/ReportRows.h"
#include "core/Session.h"
#include "core/SessionLists.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/products/GoodsReceiptData.h"

namespace kelvora {
namespace {

db::Dataset& list(db::DataModule& dm, const char* name) { return dm.dataset(QString::fromLatin1(name)); }

// A closed list is left closed, since it will read fresh data when it is opened.
void reopenIfOpen(db::Dataset& ds) {
    if (ds.isOpen()) ds.reopenKeepPosition();
}

}  // namespace

db::Dataset& GoodsReceiptLists::stockList() const { return ProductLists(dm_).stock(); }
db::Dataset& GoodsReceiptLists::supplierProducts() const { return list(dm_, "Kajabeszallito"); }
db::Dataset& GoodsReceiptLists::pendingLines() const { return list(dm_, "BevetelezQuery1"); }
db::Dataset& GoodsReceiptLists::suppliers() const { return list(dm_, "Beszallito"); }
db::Dataset& GoodsReceiptLists::warehouses() const { return Warehouses(dm_); }
db::Dataset& GoodsReceiptLists::products() const { return ProductLists(dm_).products(); }
db::Dataset& GoodsReceiptLists::accountingModes() const { return list(dm_, "Elszamolmod"); }
db::Dataset& GoodsReceiptLists::paymentModes() const { return list(dm_, "Fizmod"); }
db::Dataset& GoodsReceiptLists::shopUnits() const { return OrderLists(dm_).shopUnits(); }
// The vouchers' own list, kept by the data module for as long as their windows bind to it:
// its pickers move it, never the program's unit.
db::Dataset& GoodsReceiptLists::units() const {
    const QString name = QStringLiteral("GoodsReceiptUnits");
    // The object name set below is what this search finds, so later calls return the same dataset.
    // Without the name or the parent, each call would create another one.
    if (auto* own = dm_.findChild<db::Dataset*>(name, Qt::FindDirectChildrenOnly)) return *own;
    auto* own =
        new db::Dataset(dm_.connection(), name,
                        QStringLiteral("select * from EGYSEG E, RAKTAR R where E.Raktarazon=R.Azon and E.Aktiv='T'"));
    own->setObjectName(name);
    // Parenting hands ownership to the data module, so callers must not delete the dataset they
    // get.
    own->setParent(&dm_);
    return *own;
}

// Found or created in the same way as units(), under its own name. Key 9 is excluded in the query
// itself, so a picker bound to this list can't offer it.
db::Dataset& GoodsReceiptLists::voucherPaymentModes() const {
    const QString name = QStringLiteral("GoodsReceiptPaymentModes");
    if (auto* own = dm_.findChild<db::Dataset*>(name, Qt::FindDirectChildrenOnly)) return *own;
    auto* own = new db::Dataset(dm_.connection(), name,
                                QStringLiteral("select * from FIZMOD where Aktiv='T' and AZON <> 9 order by AZON"));
    own->setObjectName(name);
    own->setParent(&dm_);
    return *own;
}

// Lists already open are skipped, which keeps their current row and spares a second read.
void GoodsReceiptLists::openReceiptLists() {
    // The seller's row too: the printed voucher reads it.
    for (db::Dataset* ds : {&paymentModes(), &MemberLists(dm_).sellers(), &suppliers(), &warehouses(), &products(),
                            &accountingModes(), &shopUnits()})
        if (!ds->isOpen()) ds->open();
}

void GoodsReceiptLists::refreshAfterVoucherDeleted() {
    reopenIfOpen(list(dm_, "KTorzsQuery1"));
    reopenIfOpen(stockList());
}

// The tests run from left to right, so no field is read from a closed list or without a current
// row. A null key also gives 0.
int CurrentKeyOf(const db::Dataset& list) {
    const QString key = QStringLiteral("AZON");
    return list.isOpen() && list.currentIndex() >= 0 && list.hasField(key) ? list.field(key).toInt() : 0;
}

void OutputGoodsVoucher(db::DataModule& dm, const Session& session, int voucher, const QDateTime& now,
                        const ReceiptOutput& output) {
    const WorkstationSettings& settings = session.settings();
    // Tested first, so a workstation that doesn't print these vouchers never runs the report
    // queries.
    if (!settings.flag(QStringLiteral("NYOMTATKAJABEVET"))) return;
    const report::PreparedReport prepared =
        GoodsReceiptData(dm.connection())
            .PrepareVoucher(voucher, CurrentSellerRow(dm, session.unitKey()), session.operatorName(), now);
    const QString printer = settings.receiptPrinter().trimmed();
    // A printer set to "-" is passed on as an empty name; the voucher still goes to output.
    output(prepared, printer == QLatin1String("-") ? QString() : printer);
}

}  // namespace kelvora
