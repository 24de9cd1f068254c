/*
 * Runs the till report and the discrepancy report and works out the difference, the emptying
 * warning and the cell colours shown with them. Both reports go through readReport, which leaves
 * the given dataset open on its last row and returns that row's totals; ComputeDiscrepancy sets
 * such totals against the opening and closing amounts. The previous closing amount comes from a
 * query of its own. TillLineKind supplies the kind by which TillReportTextColour chooses.
 */
#include "core/TillReport.h"

#include "core/ProcedureModes.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "shared/DatasetModel.h"
#include "shared/FlagColumn.h"

#include <QStringList>

namespace kelvora {

namespace {

std::optional<db::Decimal> decimalOf(const QVariant& v) {
    // Null stays apart from zero here, so a missing total can be told from a total of 0.
    if (v.isNull() || !v.isValid()) return std::nullopt;
    return v.value<db::Decimal>();
}

// Opens `report` on `sql` for the period, fetches it whole and stands on its last row. The
// report is read in a snapshot of its own: another desk summing the day's rows (as every 64th
// row does) is seen before or after, never halfway, and the closing stores what it shows.
TillReportTotals readReport(db::Dataset& report, const QString& sql, const TillPeriod& period,
                            const QVariant& changeTill) {
    // Closed first, so that the SQL, options and parameters are changed before the new run. One
    // dataset can serve both reports, hence the SQL is set again only when it differs.
    report.close();
    if (report.sql() != sql) report.setSql(sql);
    if (!report.options().snapshotTransaction) {
        db::DatasetOptions options = report.options();
        options.snapshotTransaction = true;
        report.setOptions(options);
    }
    report.setParam(QStringLiteral("Datumtol"), period.from);
    // A period of 5 March alone is sent as 5 March and 6 March.
    report.setParam(QStringLiteral("Datumig"), period.to.addDays(1));
    report.setParam(QStringLiteral("Ibiniazon"), period.workstation);
    report.setParam(QStringLiteral("Alkazon"), period.operatorKey);
    // Only the discrepancy SQL has an Elteres parameter; the plain report passes an invalid value,
    // and nothing is set.
    if (changeTill.isValid()) report.setParam(QStringLiteral("Elteres"), changeTill);
    report.open();
    report.fetchAll();
    report.last();
    TillReportTotals totals;
    // Without rows there is no last row to read: both totals stay empty, and ComputeDiscrepancy
    // takes them as 0.
    if (report.recordCount() == 0) return totals;
    // The totals are taken from the last row as they stand; nothing is added up here.
    totals.amount = decimalOf(report.field(QStringLiteral("OSSZESOSSZEG")));
    totals.quantity = decimalOf(report.field(QStringLiteral("OSSZESMENNYISEG")));
    return totals;
}

}  // namespace

QString PlainAmount(const db::Decimal& d) {
    QString text = d.toString();
    // Zeros go only after a decimal point: "12.50" becomes "12.5" and "3.00" becomes "3", but
    // "1500" keeps its zeros.
    if (text.contains(QLatin1Char('.'))) {
        while (text.endsWith(QLatin1Char('0'))) text.chop(1);
        if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    }
    // A text such as "-0.00" has been cut down to "-0" by now and loses its sign.
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

TillReportTotals RunTillReport(db::Dataset& report, const TillPeriod& period) {
    return readReport(report, kTillReportSql, period, QVariant());
}

TillDiscrepancy ComputeDiscrepancy(const db::Decimal& opening, const db::Decimal& closing,
                                   const TillReportTotals& report) {
    TillDiscrepancy d;
    // Opening 20000 and closing 95000 give takings of 75000; against a report total of 76000 the
    // discrepancy is -1000, so a negative value means less in the till than reported.
    d.takings = closing - opening;
    d.machineRevenue = report.amount.value_or(db::Decimal::fromInt(0));
    d.machineQuantity = report.quantity.value_or(db::Decimal::fromInt(0));
    d.discrepancy = d.takings - d.machineRevenue;
    return d;
}

TillReportTotals RunDiscrepancyReport(db::Dataset& report, const TillPeriod& period, bool changeTill) {
    return readReport(report, kDiscrepancyReportSql, period, flagText(changeTill));
}

std::optional<QString> TillEmptyingWarning(bool warnOn, const db::Decimal& threshold, const db::Decimal& mainTakings) {
    // Takings equal to the threshold do not warn: with 50000 set, 50000 passes and 50001 warns.
    if (!warnOn || !(threshold < mainTakings)) return std::nullopt;
    return QStringLiteral("A kasszában ") + PlainAmount(mainTakings) + QStringLiteral(" Ft. van és ez több mint ") +
           PlainAmount(threshold) + QStringLiteral(" Ft., ezét üríteni kell a kasszát!");
}

QString PreviousClosingAmount(db::Connection& connection, int unit, bool changeTill) {
    // Column names cannot be bound as parameters, so they are put into the SQL text; they come
    // only from these fixed names, while the unit is bound.
    const QString amount = changeTill ? QStringLiteral("kasszavzaro") : QStringLiteral("kasszazaro");
    const QString when = changeTill ? QStringLiteral("kasszavzarodatum") : QStringLiteral("kasszazarodatum");
    db::Query q(connection);
    // The latest closing of this unit, read from this unit's own rows: the newest row of its
    // latest closing time. No time lies before 0001-01-01, so the bound only leaves out the
    // rows never closed, which the unit's closing index then need not walk past.
    q.setSql(QStringLiteral("select first 1 %1 from astat where Egysegazon=:Unit and %2>=timestamp '0001-01-01 "
                            "00:00:00' order by %2 desc, azon desc")
                 .arg(amount, when));
    q.setParam(QStringLiteral("Unit"), unit);
    q.open();
    QString text = QStringLiteral("0");
    // No closing found and a closing with a null amount both give "0".
    if (!q.eof()) {
        const QVariant v = q.field(0);
        if (!v.isNull()) text = PlainAmount(v.value<db::Decimal>());
    }
    q.close();
    return text;
}

QColor TillReportTextColour(const QVariant& kind, int column, bool selected) {
    // Selection is tested first, so it overrides the colour of any kind, even a missing one.
    if (selected) return QColor(255, 0, 255);
    // Must come before toInt, which would turn a missing kind into 0 and lose the red.
    if (kind.isNull() || !kind.isValid()) return QColor(255, 0, 0);
    using namespace procmode::purchase;
    switch (kind.toInt()) {
    case kNormal:
    case kBoss: return column == kTillReportQuantityColumn ? QColor(0, 0, 0) : QColor(0, 0, 255);
    // The gradient colour of an active window caption.
    case kFree: return QColor(185, 209, 234);
    case kDiscounted: return QColor(0, 128, 128);
    case kGoodsIn:
    case kGoodsOut:
    case kShortfall:
    case kSurplus: return QColor(128, 0, 128);
    case kWithPass: return QColor(128, 128, 0);
    case kCoupon: return QColor(0, 255, 255);
    default: return QColor(0, 0, 255);
    }
}

std::optional<QColor> TillReportBackground(const QString& cellText) {
    static const QStringList standOut = {
        QStringLiteral("Akciós!"),        QStringLiteral("Főnök!"),           QStringLiteral("Bevételezés!"),
        QStringLiteral("Kivételezés!"),   QStringLiteral("Hiány!"),           QStringLiteral("Többlet!"),
        QStringLiteral("Bérlethez jár!"), QStringLiteral("Átutalás"),         QStringLiteral("Tagsági"),
        QStringLiteral("Hitel"),          QStringLiteral("Nem lesz fizetve"), QStringLiteral("Bizományos"),
        QStringLiteral("Kuponos!")};
    // The whole text must match, with its case and punctuation: "Hiány!" is yellow, "Hiány" is
    // not.
    if (standOut.contains(cellText)) return QColor(255, 255, 0);
    return std::nullopt;
}

QVariant TillLineKind(const QModelIndex& index) {
    // The cast gives null for an invalid index or another kind of model, such as a proxy, and the
    // kind is then empty.
    const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
    const db::Dataset* rows = model ? model->dataset() : nullptr;
    // A row past the dataset's record count holds no report line.
    if (!rows || index.row() >= rows->recordCount()) return {};
    const int kind = rows->fieldIndex(QStringLiteral("VASMODAZON"));
    return kind < 0 ? QVariant() : rows->value(index.row(), kind);
}

}  // namespace kelvora
