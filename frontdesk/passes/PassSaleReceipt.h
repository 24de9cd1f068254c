#pragma once
// The receipts of a pass sale (72 mm roll): the sale receipt "BÉRLET ELADÁS" of the sold
// pass, and for a sale on credit the credit receipt the member signs.
#include "report/PreparedReport.h"

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace kelvora {

struct PassReceiptData {
    int passKey = 0;       // BTORZS.AZON of the sale
    int buyerId = 0;       // the member chosen in the sale (also for a group sale)
    int sellerId = 0;      // ELADO row the workstation prints with; 0: the first active one
    QString operatorName;  // Memo16 (and Memo26 of the credit receipt)
};

class PassSaleReceipt {
public:
    static report::PreparedReport prepare(db::Connection& connection, const PassReceiptData& data,
                                          const QDateTime& now);
    // The credit receipt shows the amount the sale recorded (BERLETAR).
    static report::PreparedReport prepareCredit(db::Connection& connection, const PassReceiptData& data,
                                                const QDateTime& now);
};

}  // namespace kelvora
