#pragma once
// The seller an invoice is issued in the name of: the workstation's, else the operator's unit's,
// else the club's first, as the invoice procedure takes it. An invoice without the seller's
// name, address or tax number is refused before anything is written.
#include <QString>
#include <QVariant>

namespace db {
class Connection;
}

namespace kelvora {

struct InvoiceSellerData {
    QString name;
    QString address;
    QString taxNumber;
};

// Empty when the seller's data will do for an invoice, else the message naming what is missing.
QString invoiceSellerRefusal(const InvoiceSellerData& seller);

// The seller's data the invoice of `workstation` and `operatorKey` will carry.
InvoiceSellerData invoiceSeller(db::Connection& connection, const QVariant& workstation, int operatorKey);

}  // namespace kelvora
