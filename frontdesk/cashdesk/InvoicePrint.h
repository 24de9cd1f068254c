#pragma once
// One copy of an invoice as a printed A4 document: the head, lines and VAT summary read
// from the database, the labels of the invoice's language, and what the copies dialog
// fills in (title and formats by kind, the copy's status, the amount in words, the EU VAT
// number and the footer line).
#include "core/InvoiceRules.h"
#include "database/Decimal.h"
#include "report/PreparedReport.h"

#include <QString>
#include <QStringList>
#include <functional>

namespace db {
class Connection;
}

namespace kelvora {

// PROC_SZAMLA_VEGOSSZEG's answer.
struct InvoiceTotals {
    db::Decimal gross;
    db::Decimal net;
    db::Decimal vat;
    qint64 roundedGross = 0;
};

InvoiceTotals readInvoiceTotals(db::Connection& conn, int head);

struct InvoicePrintText {
    QString amountText;  // "azaz ... forint."
    QString footerLine;  // Memo46
};

// The invoice `head` as stored now; template and code that do not match go to `warnings`.
report::PreparedReport prepareInvoice(db::Connection& conn, int head, InvoiceKind kind, const InvoiceTotals& totals,
                                      const InvoicePrintText& text, QStringList* warnings = nullptr);

// Where a printed copy goes, with the workstation's A4 printer name ("-" or empty: the
// default printer). The default prints at once, without a dialog, and says why when it
// cannot; false stops the copies.
using InvoiceOutput = std::function<bool(const report::PreparedReport&, const QString& printer)>;
InvoiceOutput a4PrinterOutput();

}  // namespace kelvora
