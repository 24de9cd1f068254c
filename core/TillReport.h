#pragma once
// The till report of a period (PROC_KASSZA over the workstation's filter switches), the
// discrepancy of one till against the report's cash lines, the emptying warning, and
// the business unit's previous closing amounts.
//
// Cash of a split sale: the discrepancy asks for payment mode 1, so a split sale counts
// with its cash part only (its EFTORZS line of mode 1), never whole.
#include "database/Decimal.h"

#include <QColor>
#include <QDate>
#include <QModelIndex>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
class Dataset;
}  // namespace db

namespace kelvora {

inline const QString kTillReportSql =
    QStringLiteral("select * from Proc_Kassza(:Datumtol,:Datumig,:Ibiniazon,:Alkazon)");
// The report a till's discrepancy is reckoned against ("Eltérés"): the chosen till's cash lines.
inline const QString kDiscrepancyReportSql =
    QStringLiteral("select * from Proc_Kassza(:Datumtol,:Datumig,:Ibiniazon,:Alkazon,:Elteres)");

struct TillPeriod {
    QDate from;
    QDate to;             // the last day; the report is sent the day after it
    int workstation = 0;  // IBINI.AZON
    int operatorKey = 0;  // the viewed operator
};

// The last row's totals (null when the report has no rows).
struct TillReportTotals {
    std::optional<db::Decimal> amount;
    std::optional<db::Decimal> quantity;
};

// Opens `report` (SQL kTillReportSql) on the period, fetches it whole and stands on its last row.
// Both reports read the day totals whole, in a snapshot of their own.
TillReportTotals RunTillReport(db::Dataset& report, const TillPeriod& period);

// What the discrepancy shows for one till.
struct TillDiscrepancy {
    db::Decimal machineRevenue;  // the report's cash total, 0 without lines
    db::Decimal machineQuantity;
    db::Decimal takings;      // closing total − opening total
    db::Decimal discrepancy;  // takings − machine revenue
};
TillDiscrepancy ComputeDiscrepancy(const db::Decimal& opening, const db::Decimal& closing,
                                   const TillReportTotals& report);

// Opens `report` as RunTillReport does on the chosen till's cash lines (kDiscrepancyReportSql):
// the operator's switches are neither read for it nor written.
TillReportTotals RunDiscrepancyReport(db::Dataset& report, const TillPeriod& period, bool changeTill);

// "A kasszában … ezét üríteni kell a kasszát!" when the workstation warns and the main
// till's takings exceed its threshold.
std::optional<QString> TillEmptyingWarning(bool warnOn, const db::Decimal& threshold, const db::Decimal& mainTakings);

// The main (or change) till's amount at the business unit's latest closing, from that
// unit's rows only; "0" when the unit never closed it.
QString PreviousClosingAmount(db::Connection& connection, int unit, bool changeTill);

// The report grid's quantity column ("FOGYÁS").
inline constexpr int kTillReportQuantityColumn = 1;
// Text colour of a report cell by its line's kind (VASMODAZON): black in the quantity
// column of kinds 1 and 3, fuchsia when selected.
QColor TillReportTextColour(const QVariant& kind, int column, bool selected);
// The kind (VASMODAZON) of the report line a grid's cell shows; null when it has none.
QVariant TillLineKind(const QModelIndex& index);
// Yellow behind the remarks that stand out ("Akciós!", "Hiány!", "Átutalás" …).
std::optional<QColor> TillReportBackground(const QString& cellText);

// Plain decimal text: shortest form, no separators.
QString PlainAmount(const db::Decimal& d);

}  // namespace kelvora
