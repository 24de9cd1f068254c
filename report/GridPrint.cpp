/*
 * Prints a table view by building a report template in code and running it through the report
 * engine. visibleColumns reads the columns off the grid, prepareGridPrint lays them out as bands
 * whose cells name fields of a GridSource, and PrintGrid sends the prepared report to a printer.
 * Fields are named by model column, not by place on screen, so template and source agree however
 * the columns have been moved.
 */
#include "report/GridPrint.h"

#include "report/Report.h"
#include "report/ReportPrinter.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QPrinter>
#include <QTableView>

namespace report {

namespace {

// In millimetres, like the page size it is taken from on all four sides.
constexpr double kMargin = 10;
constexpr double kRowHeight = 4.6;
constexpr double kFontSize = 9;

// The cells as the grid shows them, each column a field named after its position.
class GridSource : public ReportDataSource {
public:
    GridSource(const QAbstractItemModel& model) : ReportDataSource(QStringLiteral("Grid")), model_(model) {}
    int rowCount() const override { return model_.rowCount(); }
    int currentRow() const override { return -1; }
    bool hasField(const QString& field) const override { return column(field) >= 0; }
    QVariant value(int row, const QString& field) const override {
        return model_.index(row, column(field)).data(Qt::DisplayRole).toString();
    }
    // Falls back to left when the model gives no alignment for the cell.
    Qt::Alignment alignment(int row, int section) const {
        const QVariant a = model_.index(row, section).data(Qt::TextAlignmentRole);
        return a.isValid() ? Qt::Alignment(a.toInt()) : Qt::Alignment(Qt::AlignLeft);
    }

    static QString fieldOf(int section) { return QStringLiteral("C%1").arg(section); }

private:
    // The reverse of fieldOf: with five columns "C3" gives 3, while "C7", "X3" and a bare "C" give
    // -1, which hasField reports as no such field.
    int column(const QString& field) const {
        bool ok = false;
        const int c = field.mid(1).toInt(&ok);
        return ok && field.startsWith(u'C') && c >= 0 && c < model_.columnCount() ? c : -1;
    }
    // Held by reference, so the model has to outlive the source.
    const QAbstractItemModel& model_;
};

// The cells pass false for literal because their text is a field expression in brackets; the
// heading, date and column titles pass true, their text being ready.
ReportObject textObject(const QString& name, const QRectF& rect, const QString& text, bool literal) {
    ReportObject o;
    o.kind = ObjectKind::Text;
    o.name = name;
    o.rect = rect;
    o.text = text;
    o.literal = literal;
    o.wordWrap = false;
    o.align = Qt::AlignLeft | Qt::AlignVCenter;
    return o;
}

}  // namespace

// Walks the header in visual order but stores the logical section, so a column dragged from third
// place to first is listed first and still carries section 2. Hidden and zero-width columns are
// left out.
std::vector<GridColumn> visibleColumns(const QTableView& grid) {
    std::vector<GridColumn> columns;
    const QHeaderView* header = grid.horizontalHeader();
    for (int visual = 0; visual < header->count(); ++visual) {
        const int section = header->logicalIndex(visual);
        if (!grid.isColumnHidden(section) && grid.columnWidth(section) > 0)
            columns.push_back({section, double(grid.columnWidth(section))});
    }
    return columns;
}

PreparedReport prepareGridPrint(const QAbstractItemModel& model, const std::vector<GridColumn>& columns,
                                const QString& title, const QString& heading, const QSizeF& pageMm,
                                const QDateTime& now) {
    ReportTemplate t;
    t.name = QStringLiteral("Grid");
    t.title = title;
    t.page.width = pageMm.width();
    t.page.height = pageMm.height();
    t.page.left = t.page.top = t.page.right = t.page.bottom = kMargin;
    t.page.font.size = kFontSize;
    // The space between the side margins: 210 mm of A4 leaves 190.
    const double width = t.page.width - 2 * kMargin;

    Band head;
    head.kind = BandKind::Title;
    head.height = 13;
    ReportObject headingText = textObject(QStringLiteral("Heading"), QRectF(0, 0, width, 7), heading, true);
    headingText.font.bold = true;
    headingText.font.size = 12;
    head.objects.push_back(headingText);
    head.objects.push_back(
        textObject(QStringLiteral("Printed"), QRectF(0, 7, width, 5),
                   QStringLiteral("Nyomtatva: ") + now.toString(QString::fromLatin1(kDateTimeFormat)), true));
    t.bands.push_back(head);

    Band rows;
    rows.kind = BandKind::Data;
    rows.name = QStringLiteral("Rows");
    rows.dataset = QStringLiteral("Grid");
    rows.height = kRowHeight;
    rows.printIfEmpty = true;
    Band titles;
    titles.kind = BandKind::Header;
    // 0.6 taller than the title texts, so their bottom frame stands clear of the first row.
    titles.height = kRowHeight + 0.6;
    titles.repeatOnNewPage = true;

    double total = 0;
    for (const GridColumn& c : columns) total += c.width;
    double x = 0;
    for (const GridColumn& c : columns) {
        // The column's share of the page: widths 100 and 300 on 190 mm become 47.5 and 142.5. A
        // total of 0 gives width 0 instead of a division by zero.
        const double w = total > 0 ? c.width * width / total : 0;
        ReportObject titleText = textObject(QStringLiteral("Title%1").arg(c.section), QRectF(x, 0, w, kRowHeight),
                                            model.headerData(c.section, Qt::Horizontal).toString(), true);
        titleText.font.bold = true;
        titleText.frame = FrameBottom;
        titles.objects.push_back(titleText);
        // The before-print handler below finds the cell by this name, so the two patterns have to
        // stay the same.
        rows.objects.push_back(textObject(QStringLiteral("Cell%1").arg(c.section), QRectF(x, 0, w, kRowHeight),
                                          u'[' + QStringLiteral("Grid.") + GridSource::fieldOf(c.section) + u']',
                                          false));
        x += w;
    }
    rows.children.push_back(titles);
    // push_back stores a copy, so the titles have to be in the children by now.
    t.bands.push_back(rows);

    // The source and all that the handler captures live only in this function, so prepare() has to
    // run before it returns.
    GridSource source(model);
    Report report(std::move(t));
    report.setDataSource(&source);
    // Each cell keeps the alignment the grid gives it.
    report.setBeforePrint(QStringLiteral("Rows"), [&](Report& r) {
        const int row = r.row(QStringLiteral("Grid"));
        // Only the horizontal part is taken from the grid; the text stays centred in the row's
        // height.
        for (const GridColumn& c : columns)
            r.object(QStringLiteral("Cell%1").arg(c.section))->align =
                (source.alignment(row, c.section) & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter;
    });
    return report.prepare(now);
}

bool PrintGrid(QPrinter& printer, const QTableView& grid, const QString& title, const QString& heading,
               QString* error) {
    if (!grid.model()) {
        if (error) *error = QStringLiteral("A listának nincsenek adatai.");
        return false;
    }
    // The whole sheet, not the printable area, since the template sets its own margins.
    const QSizeF page = printer.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const PreparedReport prepared = prepareGridPrint(*grid.model(), visibleColumns(grid), title, heading, page);
    return printReport(prepared, printer, 1, error);
}

bool PrintGrid(const QTableView* grid, const QString& title, const QString& heading, QString* error) {
    auto printer = printerByName(currentPrinterName());
    if (!printer) {
        if (error) *error = noPrinterText();
        return false;
    }
    // The grid is tested before it is dereferenced; a null one gives false.
    return grid && PrintGrid(*printer, *grid, title, heading, error);
}

}  // namespace report
