#pragma once
// Excel workbooks (.xlsx): the one writer every export uses, over libxlsxwriter, and a
// small reader of our own (libzip + QXmlStreamReader) for what a program or a test needs
// back: sheet names, cell texts and numbers, column widths and bold cells.
#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace xlsx {

// Rows and columns count from 0 in code; "A1" is (0, 0).
QString CellName(int row, int column);
// "A" for 0, "Z" for 25, "AA" for 26 …
QString ColumnLetters(int column);

struct CellStyle {
    bool bold = false;
    QColor text;           // invalid: the default (black)
    QColor background;     // invalid: none
    QString numberFormat;  // e.g. "#,##0.00"; empty: general

    friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// Texts the exports close with: "2026.12.14.-tól --> 2026.12.15.-ig." and, with a prefix such as
// "Lekérdezve: ", "Lekérdezve: 2026.12.14. 10:20:30".
QString PeriodText(const QDate& from, const QDate& to);
QString StampText(const QString& prefix, const QDateTime& now);

class Workbook;

class Sheet {
public:
    void setText(int row, int column, const QString& text, const CellStyle& style = {});
    void setNumber(int row, int column, double value, const CellStyle& style = {});
    // A value of a list as the grid shows it: a number stays a number, a date or a time its
    // Hungarian text, a null leaves the cell empty.
    void setValue(int row, int column, const QVariant& value, const CellStyle& style = {});
    // Width in characters, as Excel counts it.
    void setColumnWidth(int column, double width);
    const QString& name() const { return name_; }

private:
    friend class Workbook;
    Sheet(Workbook& book, void* handle, const QString& name) : book_(book), handle_(handle), name_(name) {}
    Workbook& book_;
    void* handle_;
    QString name_;
};

class Workbook {
public:
    // Nothing is written until close(); the file is then replaced whole. A streamed workbook
    // keeps no rows in memory: each sheet is written whole before the next, its rows in order.
    explicit Workbook(const QString& path, bool streamed = false);
    ~Workbook();
    Workbook(const Workbook&) = delete;
    Workbook& operator=(const Workbook&) = delete;

    // A new sheet at the end; an empty name gives Excel's own ("Sheet1" …).
    Sheet& addSheet(const QString& name = {});
    // Writes the file. False with the reason when it could not be written or when a
    // cell could not be stored (beyond Excel's limits).
    bool close(QString* error = nullptr);

private:
    friend class Sheet;
    void* format(const CellStyle& style);
    void noteError(int code);

    struct Impl;
    std::unique_ptr<Impl> d_;
};

// A cell as read back: the text, or the number (text holds its shortest form then).
struct CellValue {
    QString text;
    std::optional<double> number;
    bool bold = false;
};

struct SheetContents {
    QString name;
    QHash<QString, CellValue> cells;  // by cell name ("B3")
    QHash<int, double> columnWidths;  // by column from 0, only those set
    // The text of a cell, empty when it is empty.
    QString text(const QString& cell) const { return cells.value(cell).text; }
    // The same by row and column, counted from 0 as the writer counts them.
    QString text(int row, int column) const { return text(CellName(row, column)); }
    // Highest row (from 0) that holds a cell; -1 for an empty sheet.
    int lastRow() const;
};

struct WorkbookContents {
    std::vector<SheetContents> sheets;
    QStringList sheetNames() const;
};

// Reads a workbook written by us or by Excel; nullopt with the reason when it is not one.
std::optional<WorkbookContents> ReadWorkbook(const QString& path, QString* error = nullptr);

// Reads a sheet row by row without holding it: for workbooks too large to read whole.
class SheetRows {
public:
    explicit SheetRows(const QString& path);
    ~SheetRows();
    SheetRows(const SheetRows&) = delete;
    SheetRows& operator=(const SheetRows&) = delete;

    // False with error() when the file is not a workbook.
    bool isOpen() const;
    const QString& error() const;
    int sheetCount() const;
    // The rows of the sheet at `index` (from 0) that hold a cell, in order: the row from 0 and
    // the cells' texts by column from 0 (empty between). `visit` returns false to stop early.
    // False with error() when the sheet cannot be read.
    bool forEach(int index, const std::function<bool(int row, const QStringList& cells)>& visit);

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

}  // namespace xlsx
