#pragma once
// The receipts of a single product sale (72 mm roll): "TERMÉK ELADÁS" of the product
// movement, and for a sale on credit the credit receipt the member signs. The main window's
// "P" reprints the first for the selected line.
#include "report/PreparedReport.h"

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace kelvora {

struct ProductReceiptData {
    int movement = 0;      // KTORZS.AZON
    int payerId = 0;       // the identified payer, 0: none (name and code stay empty)
    int sellerId = 0;      // ELADO row; 0: the first active one
    QString operatorName;  // Memo16 (and Memo26 of the credit receipt)
};

class ProductSaleReceipt {
public:
    static report::PreparedReport prepare(db::Connection& connection, const ProductReceiptData& data,
                                          const QDateTime& now);
    static report::PreparedReport prepareCredit(db::Connection& connection, const ProductReceiptData& data,
                                                const QDateTime& now);
};

}  // namespace kelvora
