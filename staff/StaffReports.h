#pragma once
// The staff program's printed reports: the monthly wage list "BÉR", the operators' data
// sheets and the vacation sheets, each filled from the database into its template and
// prepared for the preview; the vacation sheet first brings every listed operator's
// yearly vacation days (SZABIJAR) up to date.
#include "report/Report.h"
#include "staff/StaffRoles.h"

#include <functional>

#include <QDateTime>
#include <QList>
#include <QVariantMap>
#include <memory>
#include <vector>

namespace db {
class DataModule;
}

namespace zovoza {

class StaffLists;

// Rows read once into named values (upper-case field names).
class RowsSource : public report::ReportDataSource {
public:
    explicit RowsSource(const QString& name, QList<QVariantMap> rows = {})
        : ReportDataSource(name), rows_(std::move(rows)) {}
    int rowCount() const override { return int(rows_.size()); }
    int currentRow() const override { return rows_.isEmpty() ? -1 : 0; }
    bool hasField(const QString& field) const override;
    QVariant value(int row, const QString& field) const override;
    void setRows(QList<QVariantMap> rows) { rows_ = std::move(rows); }
    const QList<QVariantMap>& rows() const { return rows_; }

private:
    QList<QVariantMap> rows_;
};

// A report with the sources it reads; they live as long as the report.
struct StaffReport {
    report::Report report;
    std::vector<std::unique_ptr<RowsSource>> sources;
    RowsSource& add(const QString& name, QList<QVariantMap> rows = {});
};

struct ReportPeriod {
    int yearKey = 0;
    QString yearName;  // EVEK.MEGNEV
    int monthKey = 0;
    QString monthName;  // HONAPOK.MEGNEV
};

// "BÉR": the active operators' wage rows of the month; each line and the totals count
// with the payroll page's formula.
std::unique_ptr<StaffReport> PayrollReport(db::DataModule& dm, const ReportPeriod& period, const QString& site);
// One page per operator of the operator list (its current statement).
std::unique_ptr<StaffReport> DataSheetReport(db::DataModule& dm, StaffLists& lists, const QString& site);
// Every listed operator's SZABIJAR set to the year's due days where it differs; one action.
// Answers how many rows changed.
int UpdateVacationDue(db::DataModule& dm, StaffLists& lists, const ReportPeriod& period, const QDateTime& now);
// One page per operator of the operator list: the year's vacation days (kinds 3 and 4).
std::unique_ptr<StaffReport> VacationSheetReport(db::DataModule& dm, StaffLists& lists, const ReportPeriod& period,
                                                 const QString& site);

}  // namespace zovoza

namespace zovoza {

// A report button's action: busy cursor, the report built and shown in the preview for
// the workstation's A4 printer ("-" or empty: the default printer).
class StaffReportAction : public StaffDialog {
public:
    using Build = std::function<std::unique_ptr<StaffReport>()>;
    StaffReportAction(const StaffLists& lists, Build build) : lists_(lists), build_(std::move(build)) {}
    void openDialog() override;

private:
    const StaffLists& lists_;
    Build build_;
};

// The year and month chosen in the main window (current rows of Evek and Honapok).
ReportPeriod ChosenPeriod(db::DataModule& dm);

}  // namespace zovoza
