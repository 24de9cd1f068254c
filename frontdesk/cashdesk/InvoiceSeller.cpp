/*
 * Finds the seller an invoice will be issued by and checks that the three details it cannot do
 * without are filled in.
 */
#include "frontdesk/cashdesk/InvoiceSeller.h"

#include "database/Query.h"

#include <QStringList>

namespace kelvora {

// A field of blanks counts as missing. Without address and tax number the message lists "cím,
// adószám".
QString invoiceSellerRefusal(const InvoiceSellerData& seller) {
    QStringList missing;
    if (seller.name.trimmed().isEmpty()) missing << QStringLiteral("név");
    if (seller.address.trimmed().isEmpty()) missing << QStringLiteral("cím");
    if (seller.taxNumber.trimmed().isEmpty()) missing << QStringLiteral("adószám");
    if (missing.isEmpty()) return {};
    return QStringLiteral("Az eladó adatai hiányosak (%1), így nem készíthető számla! Töltse ki az eladó adatait!")
        .arg(missing.join(QStringLiteral(", ")));
}

InvoiceSellerData invoiceSeller(db::Connection& connection, const QVariant& workstation, int operatorKey) {
    db::Query q(connection, QStringLiteral("SzamlaElado"));
    // A workstation that is unknown or has no ELADOAZON yields null, so coalesce moves on to the
    // operator's unit and at last to seller 1.
    q.setSql(QStringLiteral(
        "select NEV, CIM, ADOSZAM from ELADO where AZON = coalesce((select ELADOAZON from IBINI where AZON = :I), "
        "(select E.ELADOAZON from ALK A join EGYSEG E on E.AZON = A.EGYSEGAZON where A.AZON = :A), 1)"));
    q.setParam(QStringLiteral("I"), workstation);
    q.setParam(QStringLiteral("A"), operatorKey);
    q.open();
    // Empty fields make invoiceSellerRefusal name all three as missing.
    if (q.eof()) return {};
    return {q.field(0).toString(), q.field(1).toString(), q.field(2).toString()};
}

}  // namespace kelvora
