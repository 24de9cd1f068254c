// The workbook writer read back through our own reader: sheets, texts with accents,
// numbers, widths, bold and coloured cells, columns past "Z"; a file that cannot be
// written leaves nothing behind.
#include "shared/Workbook.h"
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace xlsx;

namespace {

// Writes small workbooks into a temporary folder with Workbook and reads them back, whole through
// ReadWorkbook or row by row through SheetRows, so the writer and the readers check each other.
// The writer is addressed by zero-based row and column, the readers also by names such as A1, and
// CellName, tested first, joins the two. A book must be closed before it is read: without close()
// no file appears. The tests therefore end the writer's scope before opening the file. The failure
// tests want a false result together with a non-empty reason.
struct CellNameCase {
    const char* name;
    int row;
    int column;
    const char* expected;
};

class CellNameTest : public ::testing::TestWithParam<CellNameCase> {};

TEST_P(CellNameTest, NamesRowAndColumn) {
    EXPECT_EQ(CellName(GetParam().row, GetParam().column), QString::fromLatin1(GetParam().expected));
}

// Column names have no zero digit: 26 one-letter names cover 0 to 25 and 26 * 26 = 676 two-letter
// names cover 26 to 701, so 701 is ZZ and 702 starts again at AAA. The row in the name is one more
// than the index, so row 2 with column 25 gives Z3.
INSTANTIATE_TEST_SUITE_P(Rows, CellNameTest,
                         ::testing::Values(CellNameCase{"First", 0, 0, "A1"},
                                           CellNameCase{"LastSingleLetter", 2, 25, "Z3"},
                                           CellNameCase{"FirstTwoLetters", 3, 26, "AA4"},
                                           CellNameCase{"EndOfTwoLetters", 0, 701, "ZZ1"},
                                           CellNameCase{"ThreeLetters", 9, 702, "AAA10"}),
                         [](const auto& info) { return std::string(info.param.name); });

class WorkbookTest : public ::testing::Test {
protected:
    // gtest builds a new fixture for each test, so each has its own folder. QTemporaryDir fills in
    // the XXXXXX and removes the folder with its files when the fixture goes.
    QTemporaryDir dir{testsupport::tempDir() + QStringLiteral("/xlsx-XXXXXX")};
    QString path(const QString& name) const { return dir.filePath(name); }
    // A file named like a workbook that holds plain text.
    QString notAWorkbook() const {
        const QString file = path(QStringLiteral("szoveg.xlsx"));
        QFile f(file);
        // The text is flushed and the file closed when f goes out of scope on return, before a
        // caller opens it by name.
        if (f.open(QIODevice::WriteOnly)) f.write("nem munkafüzet");
        return file;
    }
};

TEST_F(WorkbookTest, WhatIsWrittenReadsBack) {
    const QString file = path(QStringLiteral("export.xlsx"));
    {
        Workbook book(file);
        Sheet& first = book.addSheet(QStringLiteral("Bérletek"));
        CellStyle bold;
        bold.bold = true;
        CellStyle marked;
        marked.text = QColor(Qt::red);
        marked.background = QColor(Qt::yellow);
        first.setText(0, 0, QStringLiteral("Árvíztűrő tükörfúrógép"), bold);
        // The text holds a > that has to come through the sheet's XML unchanged; the row-by-row
        // test below does the same with & and <.
        first.setText(0, 1, QStringLiteral("2026.12.14.-tól --> 2026.12.15.-ig."));
        first.setNumber(2, 0, 1234.5);
        first.setNumber(2, 1, -3, marked);
        // Column 26 is AA, so 27 is AB, and row index 3 makes this cell AB4. Row 1 is skipped on
        // purpose for the check on A2.
        first.setText(3, 27, QStringLiteral("AB oszlop"));
        first.setColumnWidth(0, 40);
        first.setColumnWidth(27, 12.5);
        Sheet& second = book.addSheet(QStringLiteral("Összesítő"));
        second.setText(4, 2, QStringLiteral("ötödik sor"));
        QString error;
        ASSERT_TRUE(book.close(&error)) << error.toStdString();
    }
    // A finished book may not leave its .tmp neighbour in the folder.
    EXPECT_FALSE(QFile::exists(file + QStringLiteral(".tmp")));

    QString error;
    const auto read = ReadWorkbook(file, &error);
    ASSERT_TRUE(read) << error.toStdString();
    EXPECT_EQ(read->sheetNames(), QStringList({QStringLiteral("Bérletek"), QStringLiteral("Összesítő")}));
    const SheetContents& s = read->sheets[0];
    EXPECT_EQ(s.text(QStringLiteral("A1")), QStringLiteral("Árvíztűrő tükörfúrógép"));
    EXPECT_TRUE(s.cells.value(QStringLiteral("A1")).bold);
    EXPECT_FALSE(s.cells.value(QStringLiteral("B1")).bold);
    EXPECT_EQ(s.text(QStringLiteral("B1")), QStringLiteral("2026.12.14.-tól --> 2026.12.15.-ig."));
    EXPECT_EQ(s.cells.value(QStringLiteral("A3")).number, 1234.5);
    EXPECT_EQ(s.cells.value(QStringLiteral("B3")).number, -3);
    EXPECT_EQ(s.text(QStringLiteral("B3")), QStringLiteral("-3"));
    EXPECT_EQ(s.text(QStringLiteral("AB4")), QStringLiteral("AB oszlop"));
    // Row 1 was never written, so A2 must be missing from the cells, not present with an empty
    // text. lastRow() counts from zero like the writer: the last text went to row 3.
    EXPECT_FALSE(s.cells.contains(QStringLiteral("A2")));
    EXPECT_EQ(s.lastRow(), 3);
    // Widths may differ by up to 1 from what was set. Column 1 was given no width, so it must have
    // no entry at all.
    EXPECT_NEAR(s.columnWidths.value(0), 40, 1);
    EXPECT_NEAR(s.columnWidths.value(27), 12.5, 1);
    EXPECT_FALSE(s.columnWidths.contains(1));
    EXPECT_EQ(read->sheets[1].text(QStringLiteral("C5")), QStringLiteral("ötödik sor"));
}

// The import reads a workbook by sheet position and cell number: sheets stand in the order they
// were added, and an empty cell reads as empty text.
TEST_F(WorkbookTest, SheetsKeepTheirOrderAndCellsReadByRowAndColumn) {
    const QString file = path(QStringLiteral("sorrend.xlsx"));
    {
        Workbook book(file);
        const QStringList names{QStringLiteral("Termékek"), QStringLiteral("Csoportok"), QStringLiteral("Gyártók")};
        for (int i = 0; i < names.size(); ++i) {
            Sheet& sheet = book.addSheet(names[i]);
            // Sheet i carries its own name at row i, column i (A1, B2, C3), so sheets read in
            // another order fail. The shared text at row 10, column 1 shows up a reader that swaps
            // row and column, which the diagonal cannot.
            sheet.setText(i, i, names[i]);
            sheet.setText(10, 1, QStringLiteral("vége"), CellStyle{true, {}, {}, {}});
        }
        ASSERT_TRUE(book.close());
    }
    const auto read = ReadWorkbook(file);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->sheetNames(),
              QStringList({QStringLiteral("Termékek"), QStringLiteral("Csoportok"), QStringLiteral("Gyártók")}));
    for (int i = 0; i < 3; ++i) {
        const SheetContents& s = read->sheets[size_t(i)];
        EXPECT_EQ(s.text(i, i), read->sheetNames()[i]);
        EXPECT_EQ(s.text(10, 1), QStringLiteral("vége"));
        EXPECT_TRUE(s.cells.value(CellName(10, 1)).bold);
        EXPECT_EQ(s.text(i + 1, i), QString());
        EXPECT_EQ(s.lastRow(), 10);
    }
}

TEST_F(WorkbookTest, AFileThatCannotBeWrittenFailsWithItsReasonAndLeavesNothing) {
    // The folders in this path are not created, so the file has nowhere to go and close() has to
    // say so.
    const QString file = path(QStringLiteral("nincs/ilyen/mappa.xlsx"));
    Workbook book(file);
    book.addSheet().setText(0, 0, QStringLiteral("x"));
    QString error;
    EXPECT_FALSE(book.close(&error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(QFile::exists(file));
}

TEST_F(WorkbookTest, AWorkbookLeftUnclosedWritesNothing) {
    const QString file = path(QStringLiteral("elhagyott.xlsx"));
    {
        Workbook book(file);
        book.addSheet().setText(0, 0, QStringLiteral("x"));
    }
    // The whole folder is listed, not just the one path, so a leftover under a temporary name
    // fails as well.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(WorkbookTest, ANonWorkbookIsRefusedWithItsReason) {
    const QString file = notAWorkbook();
    QString error;
    EXPECT_FALSE(ReadWorkbook(file, &error));
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace

// Rows read one at a time match what the whole-file reader sees, for a workbook kept in
// memory and for a streamed one (inline strings), and the reader stops when told to.
class SheetRowsTest : public WorkbookTest, public ::testing::WithParamInterface<bool> {};

TEST_P(SheetRowsTest, RowsReadInOrderWithTheirCellsByColumn) {
    const QString file = path(QStringLiteral("sorok.xlsx"));
    {
        // The parameter picks the way of writing: false keeps the workbook in memory, true streams
        // it. The checks are the same for both.
        Workbook book(file, GetParam());
        book.addSheet(QStringLiteral("Üres"));
        Sheet& sheet = book.addSheet(QStringLiteral("Adatok"));
        // A text made of digits, written with setText, must come back as the same text.
        sheet.setText(0, 0, QStringLiteral("1234"));
        // Rows 1 to 3000 fill columns 0, 2 and 27, which leaves gaps inside each row. Row 3001 is
        // left out altogether, so the text in row 3002 stands after a missing row.
        for (int row = 1; row <= 3000; ++row) {
            sheet.setText(row, 0, QString::number(row));
            sheet.setText(row, 2, QStringLiteral("Ár & <%1>").arg(row));
            sheet.setNumber(row, 27, row * 0.5);
        }
        sheet.setText(3002, 1, QStringLiteral("hézag után"));
        ASSERT_TRUE(book.close());
    }
    SheetRows rows(file);
    ASSERT_TRUE(rows.isOpen()) << rows.error().toStdString();
    ASSERT_EQ(rows.sheetCount(), 2);
    int seen = 0;
    // An empty sheet counts as read successfully: forEach returns true without calling the
    // function once.
    ASSERT_TRUE(rows.forEach(0, [&](int, const QStringList&) { return ++seen, true; }));
    EXPECT_EQ(seen, 0);

    std::vector<int> rowNumbers;
    ASSERT_TRUE(rows.forEach(1, [&](int row, const QStringList& cells) {
        rowNumbers.push_back(row);
        if (row == 0) {
            EXPECT_EQ(cells, QStringList{QStringLiteral("1234")});
        }
        if (row >= 1 && row <= 3000) {
            EXPECT_EQ(cells.value(0), QString::number(row));
            EXPECT_EQ(cells.value(1), QString());
            EXPECT_EQ(cells.value(2), QStringLiteral("Ár & <%1>").arg(row));
            EXPECT_EQ(cells.value(27), QString::number(row * 0.5));
        }
        if (row == 3002) {
            EXPECT_EQ(cells, QStringList({QString(), QStringLiteral("hézag után")}));
        }
        return true;
    }));
    // Row 0, rows 1 to 3000 and row 3002 make 3002 calls. The missing row 3001 is not reported as
    // an empty one, so a caller must use the row number it is given, not count the calls.
    ASSERT_EQ(rowNumbers.size(), 3002u);
    EXPECT_EQ(rowNumbers.front(), 0);
    EXPECT_EQ(rowNumbers[3000], 3000);
    EXPECT_EQ(rowNumbers.back(), 3002);

    // Rows 0 to 8 return true and row 9 returns false, so ten rows are visited. Stopping early is
    // no failure: forEach still returns true.
    int visited = 0;
    ASSERT_TRUE(rows.forEach(1, [&](int row, const QStringList&) {
        ++visited;
        return row < 9;
    }));
    EXPECT_EQ(visited, 10);
}

INSTANTIATE_TEST_SUITE_P(WrittenWays, SheetRowsTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Streamed") : std::string("Whole"); });

TEST_F(WorkbookTest, SheetRowsRefusesANonWorkbookAndAMissingSheet) {
    EXPECT_FALSE(SheetRows(notAWorkbook()).isOpen());

    const QString file = path(QStringLiteral("egy.xlsx"));
    {
        Workbook book(file);
        book.addSheet().setText(0, 0, QStringLiteral("x"));
        ASSERT_TRUE(book.close());
    }
    SheetRows rows(file);
    ASSERT_TRUE(rows.isOpen());
    // The book has one sheet, so index 1 is past the end; the file stays open, but forEach returns
    // false and sets the error.
    EXPECT_FALSE(rows.forEach(1, [](int, const QStringList&) { return true; }));
    EXPECT_FALSE(rows.error().isEmpty());
}
