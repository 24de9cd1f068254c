#pragma once
// The entry receipt of a pass entry (72 mm roll): the seller's logo, address and phone, the
// member's name and the pass's code as a barcode and as text, the operator in the footer.
#include "report/PreparedReport.h"

#include <QDateTime>
#include <QString>

namespace db {
class Connection;
}

namespace kelvora {

struct EntryReceiptData {
    QString memberName;    // NEV of the pass list row
    QString passCode;      // EAN of the sold pass
    QString operatorName;  // Memo16
    int sellerId = 0;      // ELADO row the workstation prints with; 0: the first active one
};

class EntryReceipt {
public:
    static report::PreparedReport prepare(db::Connection& connection, const EntryReceiptData& data,
                                          const QDateTime& now = QDateTime::currentDateTime());
    // The workstation's receipt printer (PRINTERBLOKK; empty or "-" is the default printer).
    static bool print(const report::PreparedReport& receipt, const QString& printer, QString* error = nullptr);
};

}  // namespace kelvora
