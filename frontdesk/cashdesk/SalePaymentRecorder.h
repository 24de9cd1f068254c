#pragma once
// Recording a point-of-sale payment as one action: the receipt head (counter and table) or
// the settled pre-order, the discount and deposit-back ledger rows, the sale of the open
// lines, the order's payment and tourism flags and the split parts land together or not at all.
#include "frontdesk/cashdesk/SalePaymentRules.h"

#include <QString>

namespace db {
class Connection;
}

namespace kelvora {

class Clock;
class SplitPayment;

// The payment as the dialog stood when "OK" was confirmed.
struct SalePaymentRecord {
    SalePaymentKind kind = SalePaymentKind::Counter;
    int table = 0;
    int counter = 1;
    PaymentMode mode = PaymentMode::Cash;
    DiscountBlock discountBlock;
    db::Decimal discount;  // "- Kedv. :"
    std::int64_t payable = 0;
    db::Decimal linesTotal;  // the lines and options as the screen totalled them for the payable
    int employee = 0;        // employee mode: the employee chosen
    QString employeeName;
    bool tillBox = true;  // "Kassza <F9>"
    // A pre-order: the order with its name and deposit (negative for a deposit paid).
    int order = 0;
    QString orderName;
    db::Decimal orderDeposit;
    int unit = 0, warehouse = 0, operatorKey = 0;
    // Mixed payment: the member whose card a card part debits.
    int splitMember = 0;
};

class SalePaymentRecorder {
public:
    SalePaymentRecorder(db::Connection& connection, SplitPayment* split, const Clock& clock);
    // The receipt's key (the order's for a pre-order). Throws db::DbError; nothing stays then.
    int Record(const SalePaymentRecord& payment);

private:
    void writeLedger(const SalePaymentRecord& p, const QString& name, const QString& remark, const db::Decimal& amount,
                     int kind, int receipt);
    void requireTotalledLines(const SalePaymentRecord& p, int receipt);
    db::Connection& conn_;
    SplitPayment* split_;
    const Clock& clock_;
};

inline const QString kLinesChangedMeanwhile =
    QStringLiteral("A fizetendő összeg kiszámítása óta a tételek megváltoztak, kérem nyissa meg újra a fizetést!");

// The head's NEV of a counter or table receipt.
QString SaleReceiptName(const SalePaymentRecord& payment);

}  // namespace kelvora
