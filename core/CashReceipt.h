#pragma once
// The roll receipt of one cash-ledger entry ("KASSZA BETÉT" / "KASSZA KIVÉT"), made from
// the entry and the seller rows and handed to an output: the workstation's receipt
// printer in the program, a recording double in tests.
#include "report/PreparedReport.h"

#include <QDate>
#include <QString>
#include <functional>

namespace db {
class Connection;
}

namespace kelvora {

struct CashReceiptText {
    QString operatorName;  // Memo2, Memo16
    QString payment;       // Memo32: "Készpénz", "Átutalás"
    QString title;         // Memo30: "KASSZA BETÉT", "KASSZA KIVÉT"
    QDate date;            // Memo6
    QString unitName;      // Memo10
};

// Prepares the receipt of ledger entry `entry` with the seller `seller`'s logo and
// address. Template and code that do not match are reported in `warnings`.
report::PreparedReport prepareCashReceipt(db::Connection& conn, int entry, const QVariant& seller,
                                          const CashReceiptText& text, QStringList* warnings = nullptr);

// Where a prepared receipt goes, with the printer name set for the workstation ("-" or
// empty: the default printer). The default prints at once, without a dialog.
using ReceiptOutput = std::function<void(const report::PreparedReport&, const QString& printer)>;
ReceiptOutput printerOutput();
// The same, for a caller that records what was printed (the kitchen's table tickets): a print
// that fails throws with the operator's sentence, so nothing is marked as printed.
ReceiptOutput checkedPrinterOutput();

}  // namespace kelvora
