#pragma once
// What the goods receipt reads and writes: the voucher kinds and payment radios, the pending
// lines on the warehouse's stock rows (RAKTARKESZLET.BESZERMENNY / BESZERAR) with their
// weighted purchase price, the posting of one voucher through PROC_KTORZS_BEVETELEZES and the
// printed voucher. Every write is one action: whole or nothing.
#include "core/PaymentMode.h"
#include "database/Decimal.h"
#include "report/PreparedReport.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>
#include <vector>

namespace db {
class Connection;
}

namespace kelvora {

// One posting mode: the voucher kind it writes and what the window says for it.
struct VoucherKind {
    int kind;              // JEGYEKAZON 1 to 4
    const char* radio;     // the mode radio's designer name
    const char* caption;   // window caption
    const char* button;    // post button
    const char* question;  // confirmation
    bool issue;            // KIADASIJEGY 'T'
    int lineDialogMode;    // the receipt-line dialog's captions: 1, 2 or 3
    bool paidByDefault;    // ticks "Készpénz" (else "Nem lesz fizetve")
};
const VoucherKind& VoucherKindOf(int kind);

// One payment radio of the "Honnan :" box and what it posts.
struct PaymentChoice {
    const char* radio;
    const char* caption;
    int paymentMode;  // FIZMODAZON
    bool settled;     // the settlement date is the invoice date, else empty
};
const std::vector<PaymentChoice>& PaymentChoices();

// The new pending purchase price: the quantity-weighted average of what was pending and what
// comes in, to 4 decimals half to even; nullopt when the new pending quantity would be 0.
std::optional<db::Decimal> WeightedPendingPrice(const db::Decimal& pendingQuantity, const db::Decimal& pendingPrice,
                                                const db::Decimal& quantity, const db::Decimal& price);
// An amount kept to the 4 decimals of the stock row, half to even.
db::Decimal FourDecimals(const db::Decimal& amount);
// The posted-total box: the sum as it is, or a whole number (half to even) when the workstation
// rounds (IBINI.BEVKEREK).
QString PostedTotalText(const db::Decimal& total, bool roundToWhole);

// A stock row as the receipt-line dialog starts from it.
struct PendingStockRow {
    int id = 0;
    int product = 0;
    QString name;
    db::Decimal quantity;  // BESZERMENNY
    db::Decimal price;     // BESZERAR
    QVariant bestBefore;   // SZAVDATUM
};

// One line as the receipt-line dialog enters it.
struct EnteredLine {
    int stockRow = 0;
    db::Decimal quantity;
    db::Decimal price;
    QDate bestBefore;         // invalid: none (an earlier one is cleared)
    int supplierProduct = 0;  // the supplier's product row whose price follows, 0 for none
    int operatorKey = 0;
};

// The voucher's header as the window posts it.
struct VoucherPosting {
    int kind = 1;
    QString invoiceNumber;
    int supplier = 0;
    int warehouse = 0;
    int paymentMode = paymentKey(PaymentMode::Cash);
    bool settled = true;
    QString note;
    QDate invoiceDate;
    QDate dueDate;
    int unit = 0;
    int accountingMode = 2;
    db::Decimal total;
    int operatorKey = 0;
};

// What a typed or scanned code names for the goods receipt.
enum class CodeMatch {
    StockBarcode,  // a product marked for goods receipt, stocked in the warehouse
    Reactivated,   // a withdrawn product's barcode: the product is active again
    ExtraBarcode,  // an active extra barcode of a product
    Unknown,
};
struct CodeLookup {
    CodeMatch match = CodeMatch::Unknown;
    int product = 0;
    int stockRow = 0;  // the product's stock row in the warehouse, 0 when it has none
};

class GoodsReceiptData {
public:
    explicit GoodsReceiptData(db::Connection& connection) : conn_(connection) {}

    // The number the next voucher is expected to get: the highest plus one, 0 with none.
    int NextVoucherNumber();
    // The pending lines' worth in one warehouse.
    db::Decimal PendingTotal(int warehouse);
    int PendingCount(int warehouse);
    std::optional<PendingStockRow> StockRow(int id);
    // The warehouse's stock row of a product; 0 when it has none.
    int StockRowOf(int product, int warehouse);
    // The supplier's purchase price of its product row.
    std::optional<db::Decimal> SupplierPrice(int supplierProduct);
    // Adds the line to its stock row's pending quantity at the weighted price; the refusal
    // (empty when entered).
    QString EnterLine(const EnteredLine& line);
    // What this operator left pending in the warehouse is dropped; another desk's entry stays.
    void ClearOwnPendingLines(int warehouse, int operatorKey);
    // The line leaves the pending list; its price stays for the next line.
    void RemovePendingLine(int stockRow);
    // Posts every pending line of the warehouse as one voucher; its key.
    int Post(const VoucherPosting& voucher);
    // The product a code names, in this order: an active product's barcode (marked for goods
    // receipt and stocked in the warehouse), a withdrawn product's barcode (re-activated here),
    // an active extra barcode. Barcodes compare case-insensitively.
    CodeLookup LookUpCode(const QString& code, int warehouse);
    // Whether the supplier posts its automatic line without pending lines.
    bool SupplierPostsAutomatically(int supplier);

    // The printed voucher: header, items and the seller's heading.
    report::PreparedReport PrepareVoucher(int voucher, const QVariantMap& seller, const QString& operatorName,
                                          const QDateTime& now, QStringList* warnings = nullptr);

private:
    db::Connection& conn_;
};

}  // namespace kelvora
