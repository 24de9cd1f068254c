#pragma once
// What the invoice windows decide without a screen: the kinds and what each prints, whether
// a request may become an invoice, the due date, the amount in Hungarian words, the status
// text of a printed copy and the seller's EU VAT number.
#include "database/Decimal.h"

#include <QDate>
#include <QString>
#include <optional>
#include <stdexcept>

namespace report {
class Report;
}

namespace kelvora {

// SZAMLAFEJ.SZAMLATIPUSAZON
enum class InvoiceKind { Forint = 1, Trial = 2, Storno = 3, Euro = 5 };

// Nullopt for a key that is no invoice kind.
std::optional<InvoiceKind> invoiceKindFromKey(int key);
// A storno invoice cancels an earlier one; the others are made from the basket.
inline bool madeFromBasket(InvoiceKind kind) { return kind != InvoiceKind::Storno; }

// What "Igen" looks at before it asks anything.
struct InvoiceRequest {
    InvoiceKind kind = InvoiceKind::Forint;
    int basketLines = 0;
    QString customerName;
    QString customerAddress;
    bool stornoSelected = false;  // the storno list stands on an invoice
    QString selectedCancelled;    // its STORNOZOTT
};

// Empty when the invoice may be made, else the message that refuses it.
QString invoiceRequestRefusal(const InvoiceRequest& request);

// "Készpénz" pays on the invoice date, "Átutalás" within the workstation's term.
QDate invoiceDueDate(const QDate& invoiceDate, bool transfer, int paymentTermDays);

// Thrown by AmountInWords for ten or more digits.
class AmountTooLarge : public std::range_error {
public:
    AmountTooLarge();
};

// A whole amount in Hungarian words ("kettőezer-egy", "mínusz kettőezeregy"); at most nine digits.
QString AmountInWords(qint64 n);

// The printed amount: "azaz " + words + " forint." of the rounded payable; a euro invoice
// says its cents as well: "azaz tizenkettő egész ötven század euro.".
QString invoiceAmountText(InvoiceKind kind, qint64 roundedTotal, const db::Decimal& grossTotal);

// Memo45 of a copy: "Eredeti" only on the first copy of an invoice not yet printed.
QString invoiceStatusText(int printedCopy, const QString& printed);

// "HU" and the tax number without its last five characters ("12345678-2-42" -> "HU12345678").
QString euVatNumber(const QString& taxNumber);

// The footer line: program, database version, build number and the web address.
QString invoiceFooterLine(const QString& databaseVersion, const QString& buildNumber);

// The display format of the amounts: "#,##0 Ft" or "#,##0.00 €".
QString invoiceAmountFormat(InvoiceKind kind);

// The operator's text of a refusal the invoice procedures raise; empty for any other error.
QString invoiceRefusalText(const QString& databaseMessage);

// Sets every kind-dependent title, format and visible part of the invoice template.
void applyInvoiceKind(report::Report& invoice, InvoiceKind kind);

}  // namespace kelvora
