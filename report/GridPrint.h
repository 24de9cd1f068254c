#pragma once
// Printing any grid as a table: the heading, a "Nyomtatva: " line with the date and time,
// the column titles on every page and one line per row, the columns scaled to the page width.
#include "report/PreparedReport.h"
#include "shared/Clock.h"

#include <QDateTime>
#include <QSizeF>
#include <vector>

class QAbstractItemModel;
class QPrinter;
class QTableView;

namespace report {

struct GridColumn {
    int section = 0;   // the model column
    double width = 0;  // any unit: only the proportions count
};

// The grid's shown columns in their on-screen order with their widths.
std::vector<GridColumn> visibleColumns(const QTableView& grid);

PreparedReport prepareGridPrint(const QAbstractItemModel& model, const std::vector<GridColumn>& columns,
                                const QString& title, const QString& heading, const QSizeF& pageMm = QSizeF(210, 297),
                                const QDateTime& now = kelvora::Clock::system().now());

// Prints the grid on the given printer, on its paper size.
bool PrintGrid(QPrinter& printer, const QTableView& grid, const QString& title, const QString& heading,
               QString* error = nullptr);

// Prints the grid on the current printer (the one chosen last in the grid print dialog, else the default).
bool PrintGrid(const QTableView* grid, const QString& title, const QString& heading, QString* error = nullptr);

}  // namespace report
