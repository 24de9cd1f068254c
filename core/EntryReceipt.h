#pragma once
// Receipts of the entries (72 mm roll). The entry receipt of a pass entry: the seller's logo, address and phone, the
// member's name and the pass's code as a barcode and as text, the operator in the footer.
#include "database/Decimal.h"
#include "report/PreparedReport.h"
#include "shared/Clock.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariantMap>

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

// The day-ticket receipt: the sold ticket (BTORZS key) with its code as Code 128 (set A).
struct DayTicketReceiptData {
    int ticketId = 0;
    QString operatorName;  // Memo16
    QString memberLine;    // Memo5: "(" + the member's code + ")" when a member bought it
    int sellerId = 0;
};

// The credit receipt of a sale on credit (the credit purchase's template).
struct CreditReceiptData {
    QString operatorName;  // Memo16, Memo26
    QString item;          // Memo3
    QString amount;        // Memo8, Memo24, Memo21
    int memberId = 0;      // frxDBTagok
    int sellerId = 0;
};

// The settlement receipt: the items one settlement closed and their total.
struct CreditSettlementReceiptData {
    QString operatorName;     // Memo16, Memo26
    QString payment;          // Memo32
    int memberId = 0;         // frxDBTagok
    QList<QVariantMap> rows;  // MEGNEV, OSSZEG, MENNYISEG, ERTEK
    db::Decimal total;        // Memo21
    int sellerId = 0;
};

class EntryReceipt {
public:
    static report::PreparedReport prepare(db::Connection& connection, const EntryReceiptData& data,
                                          const QDateTime& now = Clock::system().now());
    static report::PreparedReport prepareDayTicket(db::Connection& connection, const DayTicketReceiptData& data,
                                                   const QDateTime& now = Clock::system().now());
    static report::PreparedReport prepareCredit(db::Connection& connection, const CreditReceiptData& data,
                                                const QDateTime& now = Clock::system().now());
    static report::PreparedReport prepareCreditSettlement(db::Connection& connection,
                                                          const CreditSettlementReceiptData& data,
                                                          const QDateTime& now = Clock::system().now());
    // The member-card top-up or pay-out ("TAGSÁGI"): the same lines, `payment` in Memo32.
    static report::PreparedReport prepareCardBalance(db::Connection& connection, const CreditReceiptData& data,
                                                     const QString& payment,
                                                     const QDateTime& now = Clock::system().now());
    // The workstation's receipt printer (PRINTERBLOKK; empty or "-" is the default printer).
    static bool print(const report::PreparedReport& receipt, const QString& printer, QString* error = nullptr);
};

}  // namespace kelvora
