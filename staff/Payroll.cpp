/*
 * Reads a wage row into figures, adds them up to the month's pay and checks that the results fit
 * their column. WageFiguresOf feeds SumPayrollItems. BookedItemFits runs the same sum on a trial
 * copy before an item is booked, with the amount already signed by SignedItemAmount.
 */
#include "staff/Payroll.h"

#include "database/DbError.h"

namespace zovoza {

namespace {

db::Decimal magnitude(const db::Decimal& d) { return d < db::Decimal() ? -d : d; }

}  // namespace

// A decimal is taken as it is; other types go through their text. A text that does not parse
// counts as 0, like a null.
db::Decimal DecimalOf(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.userType() == qMetaTypeId<db::Decimal>()) return v.value<db::Decimal>();
    return db::Decimal::parse(v.toString()).value_or(db::Decimal());
}

WageFigures WageFiguresOf(const std::function<QVariant(const QString&)>& column) {
    const auto f = [&](const char* name) { return DecimalOf(column(QString::fromLatin1(name))); };
    WageFigures w;
    // Anything but "T", null included, means pay by the hour.
    w.monthly = column(QStringLiteral("HAVIBERESE")).toString() == QLatin1String("T");
    w.hours = f("ORASZAM");
    w.hourlyWage = f("NETTOORABER");
    w.monthlyWage = f("NETTOHAVIBER");
    w.overtimeHours = f("TULORASZAM");
    w.overtimeWage = f("NETTOTULORABER");
    w.supplement = f("POTLEK");
    w.weekend = f("HETVEGI");
    w.fines = f("BUNTETES");
    w.deductions = f("LEVONAS");
    w.allowances = f("JUTTATAS");
    return w;
}

// 160 hours at 10, 5 overtime hours at 15, a supplement of 20, allowances of 30 and fines of -10
// give 1600 + 75 + 20 + 30 - 10 = 1715. Supplement and weekend keep their own sign.
PayrollSum SumPayrollItems(const WageFigures& row) {
    PayrollSum sum;
    try {
        sum.hourlyProduct = row.hours * row.hourlyWage;
        sum.overtimeProduct = row.overtimeHours * row.overtimeWage;
        // Deductions and fines reduce the pay and allowances raise it, whatever sign a row
        // was once booked with.
        db::Decimal total =
            row.supplement + row.weekend + magnitude(row.allowances) - magnitude(row.deductions) - magnitude(row.fines);
        // On a monthly row the hourly product stays out of the total, but it is still returned and
        // still has to pass the limit below.
        total += row.monthly ? row.monthlyWage : sum.hourlyProduct;
        total += sum.overtimeProduct;
        sum.total = total;
    } catch (const db::DbError&) {
        // Figures stored before they were checked may multiply beyond any number.
        return PayrollSum{{}, {}, {}, true};
    }
    // NUMERIC(18,4) holds 14 whole digits.
    const db::Decimal most(99999999999999, 0);
    for (const db::Decimal& d : {sum.hourlyProduct, sum.overtimeProduct, sum.total})
        if (most < magnitude(d)) return PayrollSum{{}, {}, {}, true};
    return sum;
}

QString PlainFigure(const db::Decimal& value) {
    QString text = value.toString();
    // The test for a point protects whole numbers: "12.50" becomes "12,5", while "100" keeps its
    // zeros.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

// A fine typed as 500 or -500 is stored as -500; an allowance typed as -500 becomes 500.
db::Decimal SignedItemAmount(PayrollItemKind kind, const db::Decimal& typed) {
    const db::Decimal m = magnitude(typed);
    return kind == PayrollItemKind::Allowance ? m : -m;
}

// The figures come by value, so the trial addition leaves the caller's row alone.
bool BookedItemFits(WageFigures figures, PayrollItemKind kind, const db::Decimal& signedAmount) {
    db::Decimal& column = kind == PayrollItemKind::Allowance ? figures.allowances
                          : kind == PayrollItemKind::Fine    ? figures.fines
                                                             : figures.deductions;
    try {
        column += signedAmount;
    } catch (const db::DbError&) {
        return false;
    }
    // The column needs its own test, because a large allowance and a large deduction can cancel
    // out in a total that fits.
    return magnitude(column) <= db::Decimal(99999999999999, 0) && !SumPayrollItems(figures).tooLarge;
}

}  // namespace zovoza
