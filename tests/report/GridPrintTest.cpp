/*
 * Prints grid contents through two routes and reads the result back. The first tests call
 * prepareGridPrint with a model, a column list, a page size and a fixed time, then inspect the
 * draw items or the text taken from the PDF. The later ones drive the printer dialog by its
 * control names, up to printing a real grid into a PDF file. Reading the text back needs the
 * pdftotext program on the machine.
 */
#include "ReportTestUtil.h"

#include "report/GridPrint.h"
#include "report/Nyomtatas.h"
#include "report/ReportPrinter.h"
#include "tests/support/GuiVerbs.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableView>
#include <QTemporaryDir>

using namespace report;
using namespace reporttest;

namespace {

// Fixed so that the printed time can be matched exactly.
const QDateTime kNow(QDate(2024, 5, 6), QTime(14, 3, 0));

// Column 1 holds a marker word in each row, so a test can hide or leave out that column and then
// search the output for a leak. Rows are numbered from 1 and amounts are a hundred times the
// number: row 2 is "Tag 002", 200.
std::unique_ptr<QStandardItemModel> membersModel(int rows) {
    QList<QVariantList> data;
    for (int i = 1; i <= rows; ++i)
        data.append({QStringLiteral("Tag %1").arg(i, 3, 10, QChar(u'0')), QStringLiteral("titok"), i * 100});
    auto model = makeModel({"Név", "Jelszó", "Összeg"}, data);
    for (int i = 0; i < rows; ++i)
        model->setData(model->index(i, 2), int(Qt::AlignRight | Qt::AlignVCenter), Qt::TextAlignmentRole);
    return model;
}

// The pattern fixes the order as well as the presence: heading, print time, column titles, then
// rows. The report title is checked apart from the heading, as the two are separate arguments.
TEST(PrintGrid, PrintsHeadingTimeTitlesAndEveryRow) {
    auto model = membersModel(3);
    QTableView grid;
    grid.setModel(model.get());
    // visibleColumns has to leave this column out; the check for the marker word at the end
    // depends on it.
    grid.setColumnHidden(1, true);
    const PreparedReport p = prepareGridPrint(*model, visibleColumns(grid), QStringLiteral("Tagok"),
                                              QStringLiteral("Tagok listája"), QSizeF(210, 297), kNow);
    EXPECT_EQ(p.title, QStringLiteral("Tagok"));
    const QString text = squeeze(pdfText(p));
    EXPECT_TRUE(
        QRegularExpression(QStringLiteral("Tagok listája\\s+Nyomtatva: 2024\\.05\\.06\\. 14:03:00\\s+Név Összeg\\s+"
                                          "Tag 001 100\\s+Tag 002 200\\s+Tag 003 300"))
            .match(text)
            .hasMatch())
        << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("titok"))) << "hidden column printed";
}

// The widths are shares, not millimetres. On a 297 mm page with 10 mm margins 277 mm remain, so
// 300 and 100 become 207.75 and 69.25, and the second column ends at 287.
TEST(PrintGrid, ColumnsAreScaledToThePageWidth) {
    auto model = membersModel(1);
    const std::vector<GridColumn> columns{{0, 300}, {2, 100}};
    const PreparedReport p = prepareGridPrint(*model, columns, {}, {}, QSizeF(297, 210), kNow);
    std::vector<QRectF> cells;
    // Matching on the row's own texts leaves out the titles and the heading, and leaves the two
    // cells in column order.
    for (const DrawItem& item : p.pages[0].items)
        if (item.text == u"Tag 001" || item.text == u"100") cells.push_back(item.rect);
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_NEAR(cells[0].left(), 10, 0.01);
    EXPECT_NEAR(cells[0].width(), 277 * 0.75, 0.01);
    EXPECT_NEAR(cells[1].right(), 287, 0.01);
}

TEST(PrintGrid, LongGridBreaksPagesAndRepeatsColumnTitles) {
    auto model = membersModel(150);
    const PreparedReport p = prepareGridPrint(*model, {{0, 100}, {2, 50}}, QStringLiteral("T"), QStringLiteral("Lista"),
                                              QSizeF(210, 297), kNow);
    ASSERT_GE(p.pageCount(), 3);
    // pdftotext ends each page with a form feed, so without SkipEmptyParts there would be an empty
    // piece after the last page.
    const QStringList pages = pdfText(p).split(u'\f', Qt::SkipEmptyParts);
    int rows = 0;
    for (int i = 0; i < p.pageCount(); ++i) {
        EXPECT_TRUE(pages[i].contains(QStringLiteral("Név"))) << "page " << i;
        // The title and heading given above do not contain "Tag " with its blank, so each match is
        // one printed row. The sum over the pages shows that no row is lost or printed twice at a
        // break.
        rows += int(pages[i].count(QStringLiteral("Tag ")));
    }
    EXPECT_EQ(rows, 150);
    EXPECT_EQ(pages[0].count(QStringLiteral("Nyomtatva:")), 1);
}

TEST(PrintGrid, EmptyGridPrintsHeadingAndTitles) {
    auto model = membersModel(0);
    const QString text =
        pdfText(prepareGridPrint(*model, {{0, 1}, {2, 1}}, {}, QStringLiteral("Üres lista"), QSizeF(210, 297), kNow));
    EXPECT_TRUE(text.contains(QStringLiteral("Üres lista")));
    EXPECT_TRUE(text.contains(QStringLiteral("Összeg")));
}

// The printer dialog driven by its controls' designer names.
class Nyomtatas : public ::testing::Test, public frontdesktest::GuiVerbs {
protected:
    QWidget* mainWindow() const override { return &dialog; }
    // Mutable because mainWindow() is const but must hand out a non-const widget. GoogleTest
    // builds the fixture anew for each test, so no dialog state carries over.
    mutable TNyomtatas dialog;
};

TEST_F(Nyomtatas, ShowsItsCaptionsAndSelectsTheCurrentPrinter) {
    EXPECT_EQ(dialog.objectName(), QStringLiteral("Nyomtatas"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Nyomtatás"));
    EXPECT_EQ(dialog.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Kérem válasszon nyomtatót !"));
    EXPECT_EQ(widget<QPushButton>("BitBtn1")->text(), QStringLiteral("Nyomtat"));
    EXPECT_EQ(widget<QPushButton>("BitBtn2")->text(), QStringLiteral("Mégse"));

    // The remembered printer wins over the default passed to fillPrinters, and once it is cleared
    // the default is chosen. It is set outside the dialog, so clearing it again also keeps it from
    // reaching later tests.
    setCurrentPrinterName(QStringLiteral("Blokk"));
    dialog.fillPrinters({QStringLiteral("A4"), QStringLiteral("Blokk")}, QStringLiteral("A4"));
    EXPECT_EQ(dialog.chosenPrinter(), QStringLiteral("Blokk"));
    setCurrentPrinterName({});
    dialog.fillPrinters({QStringLiteral("A4"), QStringLiteral("Blokk")}, QStringLiteral("A4"));
    EXPECT_EQ(dialog.chosenPrinter(), QStringLiteral("A4"));
}

TEST_F(Nyomtatas, MegseClosesWithoutPrinting) {
    // A dialog that was never shown is not visible either, so without this step the check after
    // the click would prove nothing.
    dialog.show();
    click("BitBtn2");
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(Nyomtatas, PrintsTheGridItWasGiven) {
    auto model = membersModel(2);
    QTableView grid;
    grid.setModel(model.get());
    // A plain pointer: the grid and its model must live until printing is done.
    dialog.Grid = &grid;
    dialog.Title = QStringLiteral("Lekérdezés");
    dialog.Heading = QStringLiteral("Bérletek lekérdezése");

    // Declared before the printer, so the folder is removed after the printer has been destroyed.
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("grid.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));
    QString error;
    ASSERT_TRUE(dialog.printTo(printer, &error)) << error.toStdString();

    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), printer.outputFileName(), QStringLiteral("-")});
    // Also false when pdftotext cannot be started, so a missing program fails here and not as
    // missing text.
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Bérletek lekérdezése")));
    EXPECT_TRUE(text.contains(QStringLiteral("Tag 002")));
}

}  // namespace
