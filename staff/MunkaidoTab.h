#pragma once
// The "Munkaidő" page of the main window: the chosen month's schedule of one operator
// group as up to eight employee columns, each with its day rows (typed start and end,
// day type), coloured by the calendar and by the consistency rule, and the employee's
// vacation and working-time figures above it. Which employee stands in which column, and
// which columns show, is the layout row of the year, month and group.
#include "shared/Wired.h"
#include "staff/MonthSchedule.h"
#include "staff/StaffData.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QWidget>
#include <array>
#include <memory>

class QGroupBox;
class QLabel;

class QPushButton;
namespace Ui {
class MunkaidoTab;
}
namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
class TMyDBCheckBox;
}  // namespace ui

namespace zovoza {

class ScheduleFillEntry;
class StaffDialog;
struct StaffSession;

class TMunkaidoTab : public QWidget {
    Q_OBJECT
public:
    TMunkaidoTab(db::DataModule& dm, StaffSession& session, QWidget* parent = nullptr);
    ~TMunkaidoTab() override;

    void setFillDialog(ScheduleFillEntry* dialog) { fill_ = dialog; }
    void setPrintDialog(StaffDialog* dialog) { print_ = dialog; }

    // Column n, 1 to 8.
    QGroupBox* column(int n) const { return columns_[n - 1].box; }
    ui::TAutosizeDBGrid* grid(int n) const { return columns_[n - 1].grid; }
    ui::DBLookupComboBox* selector(int n) const { return columns_[n - 1].selector; }
    ui::TMyDBCheckBox* switchOf(int n) const { return columns_[n - 1].shown; }
    QLabel* figurePanel(int n, int figure) const { return columns_[n - 1].figures[figure]; }
    const ScheduleFigures& figures(int n) const { return columns_[n - 1].values; }

    // The page's show step, and what the shared selectors ask of it.
    void showPage();
    // Leaving the page: a pending schedule edit is stored.
    void leavePage();
    void groupChosen();
    void monthChosen();
    void yearChosen();

    // The month's employee lists and schedules reloaded, its work and other days counted.
    void CountMonthWorkDays();
    // Shows, hides and fills column n, or every column with 9.
    void ShowScheduleColumns(int n);
    // Computes and shows the figures of column n.
    void RefreshScheduleFigures(int n);
    // After a fill or a clear: the day lists again and every column's figures.
    void reloadDays();
    // A double click: the row of column n gets the next day type.
    void nextDayType(int n);
    // Whether the chosen year, month and group have a layout row.
    bool layoutFound() const { return layoutFound_; }
    int monthFreeDays() const { return monthFreeDays_; }

    // The page as the printed schedule shows it.
    ScheduleSheet scheduleSheet(const QString& site);

private:
    struct Column {
        QGroupBox* box = nullptr;
        ui::DBLookupComboBox* selector = nullptr;
        ui::TAutosizeDBGrid* grid = nullptr;
        ui::TMyDBCheckBox* shown = nullptr;
        std::array<QLabel*, 7> figures{};
        ScheduleFigures values;
        bool hasEmployee = false;
    };
    db::Dataset& employees(int n);
    db::Dataset& days(int n);
    void selectLayoutRow();
    void employeeChosen(int n);
    void clearFigures(int n);
    void loadDayTypes();
    void openFill(int mode, QWidget* button);

    std::unique_ptr<Ui::MunkaidoTab> ui_;
    QPushButton* fillButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* clearButton_ = nullptr;
    QLabel* workDaysLabel_ = nullptr;
    QLabel* otherDaysLabel_ = nullptr;
    db::DataModule& dm_;
    StaffData data_;
    StaffSession& session_;
    ui::Wired<ScheduleFillEntry> fill_{"MunkaidoTab.fill_"};
    ui::Wired<StaffDialog> print_{"MunkaidoTab.print_"};
    std::array<Column, 8> columns_;
    QHash<int, QString> calendarKinds_;
    QList<QPair<int, QString>> dayTypes_;
    int monthWorkDays_ = 0;
    int monthFreeDays_ = 0;
    bool layoutFound_ = false;
};

}  // namespace zovoza
