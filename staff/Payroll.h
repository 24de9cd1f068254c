#pragma once
// A month's pay from its wage row: the monthly wage or hours times the hourly wage (by
// the row's switch), overtime hours times the overtime wage, the supplements, and the
// booked items: allowances add, deductions and fines take away. The payroll page and
// the pay report count with this one formula.
#include "database/Decimal.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace zovoza {

struct WageFigures {
    bool monthly = false;       // HAVIBERESE 'T'
    db::Decimal hours;          // ORASZAM
    db::Decimal hourlyWage;     // NETTOORABER
    db::Decimal monthlyWage;    // NETTOHAVIBER
    db::Decimal overtimeHours;  // TULORASZAM
    db::Decimal overtimeWage;   // NETTOTULORABER
    db::Decimal supplement;     // POTLEK
    db::Decimal weekend;        // HETVEGI
    db::Decimal fines;          // BUNTETES
    db::Decimal deductions;     // LEVONAS
    db::Decimal allowances;     // JUTTATAS
};

// The figures of a wage row, its ALKBER columns read by name.
WageFigures WageFiguresOf(const std::function<QVariant(const QString&)>& column);
// A number column's value; empty or null reads as 0.
db::Decimal DecimalOf(const QVariant& value);

struct PayrollSum {
    db::Decimal hourlyProduct;
    db::Decimal overtimeProduct;
    db::Decimal total;
    // A product or the total is beyond what a NUMERIC(18,4) holds: the figures above are
    // zero and mean nothing.
    bool tooLarge = false;
};

PayrollSum SumPayrollItems(const WageFigures& row);
// What a page or report shows in place of a figure it cannot count.
inline const QString kFigureTooLarge = QStringLiteral("Hiba: túl nagy");

// A figure as the page shows it: decimal comma, no thousands separator, no trailing
// zeros ("25", "12,5").
QString PlainFigure(const db::Decimal& value);

// The kinds of payroll item and the sign each is stored with, whatever sign is typed.
enum class PayrollItemKind { Allowance, Deduction, Fine };
db::Decimal SignedItemAmount(PayrollItemKind kind, const db::Decimal& typed);
// The wage row with one more booked item (its signed amount) still counts and stores.
bool BookedItemFits(WageFigures figures, PayrollItemKind kind, const db::Decimal& signedAmount);

}  // namespace zovoza
