/*
 * Writes xlsx workbooks through libxlsxwriter and reads them with libzip and Qt's XML reader. When
 * writing, Sheet calls pass their result codes to the Workbook, which keeps the first error until
 * close() reports it; only a close without errors moves the temporary file onto the target. When
 * reading, the sheet list and the shared strings come first, because cells refer to strings by
 * index. ReadWorkbook then loads every sheet with widths and bold flags, while SheetRows streams
 * one sheet's rows to a callback.
 */
#include "shared/Workbook.h"

#include "database/Decimal.h"
#include "shared/DatasetModel.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>

#include <xlsxwriter.h>
#include <zip.h>

#include <cmath>

namespace xlsx {

// Column letters have no zero digit, hence the "- 1" after each division: 27 gives 'B', then 27 /
// 26 - 1 = 0 gives 'A', so "AB". Columns count from 0, and a negative one gives an empty text.
QString ColumnLetters(int column) {
    QString letters;
    for (int c = column; c >= 0; c = c / 26 - 1) letters.prepend(QChar(u'A' + c % 26));
    return letters;
}

// Both arguments count from 0: row 11, column 2 is "C12".
QString CellName(int row, int column) { return ColumnLetters(column) + QString::number(row + 1); }

QString PeriodText(const QDate& from, const QDate& to) {
    return ui::DatasetModel::displayText(from) + QStringLiteral("-tól --> ") + ui::DatasetModel::displayText(to) +
           QStringLiteral("-ig.");
}

QString StampText(const QString& prefix, const QDateTime& now) {
    return prefix + ui::DatasetModel::displayText(now.date()) + u' ' + now.time().toString(QStringLiteral("HH:mm:ss"));
}

namespace {

// Packs the colour as 0xRRGGBB, so (255, 128, 0) becomes 0xFF8000; alpha is dropped.
lxw_color_t rgb(const QColor& c) { return lxw_color_t((c.red() << 16) | (c.green() << 8) | c.blue()); }

// Excel refuses these in a sheet name and names longer than 31 characters.
QString sheetName(const QString& wanted) {
    QString name = wanted;
    for (QChar& c : name)
        if (QStringLiteral("[]:*?/\\").contains(c)) c = u'_';
    // Two long names alike in their first 31 characters become the same here, and the library
    // refuses the second one.
    return name.left(31);
}

}  // namespace

struct Workbook::Impl {
    QString path;
    QString tmpPath;
    lxw_workbook* book = nullptr;
    // Held by pointer so that the Sheet references addSheet() gave out stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<Sheet>> sheets;
    // One library format for each distinct style used so far, searched in order by format().
    std::vector<std::pair<CellStyle, lxw_format*>> formats;
    // The first failure of the whole export; empty while all went well.
    QString error;
};

Workbook::Workbook(const QString& path, bool streamed) : d_(std::make_unique<Impl>()) {
    d_->path = QFileInfo(path).absoluteFilePath();
    // Written beside the target and renamed at the end: a failed export leaves no half file.
    d_->tmpPath = d_->path + QStringLiteral(".tmp");
    lxw_workbook_options options{};
    // In constant memory mode the library writes out a row once a later one is begun, so a
    // streamed workbook has to be filled row by row, downwards.
    options.constant_memory = streamed ? LXW_TRUE : LXW_FALSE;
    d_->book = workbook_new_opt(QFile::encodeName(d_->tmpPath).constData(), &options);
    if (!d_->book) d_->error = QStringLiteral("the workbook could not be started");
}

Workbook::~Workbook() {
    if (d_->book) {
        // Never closed: nothing is written, the temporary file goes.
        workbook_close(d_->book);
        // workbook_close writes the file while it frees the book, so the removal has to come after
        // it.
        QFile::remove(d_->tmpPath);
    }
}

Sheet& Workbook::addSheet(const QString& name) {
    lxw_worksheet* ws = nullptr;
    if (d_->book) {
        const QByteArray n = sheetName(name).toUtf8();
        // A null name lets the library number the sheet itself.
        ws = workbook_add_worksheet(d_->book, name.isEmpty() ? nullptr : n.constData());
        if (!ws && d_->error.isEmpty()) d_->error = QStringLiteral("sheet \"%1\" could not be added").arg(name);
    }
    // A Sheet is returned even when the library gave none: its handle is null, its setters do
    // nothing, and the caller learns of the failure from close().
    d_->sheets.push_back(std::unique_ptr<Sheet>(new Sheet(*this, ws, name)));
    return *d_->sheets.back();
}

void* Workbook::format(const CellStyle& style) {
    // The default style needs no format: null is the library's own way to say unformatted.
    if (!d_->book || style == CellStyle{}) return nullptr;
    // Reused because each workbook_add_format call adds another format to the workbook; without
    // the search a large export would make one per styled cell.
    for (const auto& [s, f] : d_->formats)
        if (s == style) return f;
    lxw_format* f = workbook_add_format(d_->book);
    if (style.bold) format_set_bold(f);
    if (style.text.isValid()) format_set_font_color(f, rgb(style.text));
    if (style.background.isValid()) {
        format_set_pattern(f, LXW_PATTERN_SOLID);
        format_set_bg_color(f, rgb(style.background));
    }
    if (!style.numberFormat.isEmpty()) format_set_num_format(f, style.numberFormat.toUtf8().constData());
    d_->formats.emplace_back(style, f);
    return f;
}

void Workbook::noteError(int code) {
    // Later errors are often consequences of the first, so they do not replace it.
    if (code != LXW_NO_ERROR && d_->error.isEmpty())
        d_->error = QString::fromUtf8(lxw_strerror(static_cast<lxw_error>(code)));
}

bool Workbook::close(QString* error) {
    if (d_->book) {
        const lxw_error rc = workbook_close(d_->book);
        // The book is freed even when closing fails; left set, the pointer would be closed a
        // second time by the destructor.
        d_->book = nullptr;
        noteError(rc);
    }
    if (d_->error.isEmpty()) {
        // QFile::rename does not overwrite, so an earlier export at the target has to go first.
        // With an error already noted this step is skipped and the earlier file stays.
        QFile::remove(d_->path);
        if (!QFile::rename(d_->tmpPath, d_->path)) d_->error = QStringLiteral("cannot write %1").arg(d_->path);
    }
    if (!d_->error.isEmpty()) {
        // Covers a failed export as well as a failed rename, so the temporary file is not left
        // behind.
        QFile::remove(d_->tmpPath);
        if (error) *error = d_->error;
        return false;
    }
    return true;
}

void Sheet::setText(int row, int column, const QString& text, const CellStyle& style) {
    if (!handle_) return;
    const QByteArray bytes = text.toUtf8();
    book_.noteError(worksheet_write_string(static_cast<lxw_worksheet*>(handle_), lxw_row_t(row), lxw_col_t(column),
                                           bytes.constData(), static_cast<lxw_format*>(book_.format(style))));
}

void Sheet::setValue(int row, int column, const QVariant& value, const CellStyle& style) {
    // A null value writes nothing at all, so the cell does not get the style's background either.
    if (value.isNull() || !value.isValid()) return;
    const int type = value.userType();
    // Tested apart from the switch because the type's id is assigned at run time and cannot be a
    // case label.
    if (type == qMetaTypeId<db::Decimal>()) return setNumber(row, column, value.value<db::Decimal>().toDouble(), style);
    switch (type) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Double:
    case QMetaType::Float: return setNumber(row, column, value.toDouble(), style);
    // Other types, dates and booleans among them, are stored as the text the program displays, not
    // as native Excel values.
    default: setText(row, column, ui::DatasetModel::displayText(value), style);
    }
}

void Sheet::setNumber(int row, int column, double value, const CellStyle& style) {
    if (!handle_) return;
    book_.noteError(worksheet_write_number(static_cast<lxw_worksheet*>(handle_), lxw_row_t(row), lxw_col_t(column),
                                           value, static_cast<lxw_format*>(book_.format(style))));
}

void Sheet::setColumnWidth(int column, double width) {
    if (!handle_) return;
    book_.noteError(worksheet_set_column(static_cast<lxw_worksheet*>(handle_), lxw_col_t(column), lxw_col_t(column),
                                         width, nullptr));
}

// ---- reading ----

int SheetContents::lastRow() const {
    // Stays -1 when the sheet has no stored cell.
    int last = -1;
    for (auto it = cells.constBegin(); it != cells.constEnd(); ++it) {
        qsizetype i = 0;
        while (i < it.key().size() && it.key()[i].isLetter()) ++i;
        // The letters are skipped and the rest is the row from 1: "C12" gives 12 - 1 = 11. The
        // cells are a map without row order, so each key is looked at.
        last = std::max(last, it.key().mid(i).toInt() - 1);
    }
    return last;
}

QStringList WorkbookContents::sheetNames() const {
    QStringList names;
    for (const SheetContents& s : sheets) names << s.name;
    return names;
}

namespace {

// Owns a zip archive opened for reading. isOpen() has to be checked before open() or member(),
// which hand the pointer to libzip unchecked.
class ZipReader {
public:
    explicit ZipReader(const QString& path) {
        int err = 0;
        zip_ = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &err);
    }
    ~ZipReader() {
        // Discarding closes the archive without trying to write anything back.
        if (zip_) zip_discard(zip_);
    }
    bool isOpen() const { return zip_ != nullptr; }
    zip_file_t* open(const QString& name) const { return zip_fopen(zip_, name.toUtf8().constData(), 0); }
    // Unpacks a whole member into memory; a missing member and a short read both give nullopt.
    std::optional<QByteArray> member(const QString& name) const {
        zip_stat_t st;
        const QByteArray n = name.toUtf8();
        if (zip_stat(zip_, n.constData(), 0, &st) != 0) return std::nullopt;
        zip_file_t* f = zip_fopen(zip_, n.constData(), 0);
        if (!f) return std::nullopt;
        QByteArray bytes(qsizetype(st.size), Qt::Uninitialized);
        const zip_int64_t got = zip_fread(f, bytes.data(), st.size);
        zip_fclose(f);
        if (got != zip_int64_t(st.size)) return std::nullopt;
        return bytes;
    }

private:
    zip_t* zip_ = nullptr;
};

// All text of the element the reader stands on (rich text runs joined).
QString elementText(QXmlStreamReader& x) {
    QString text;
    // Copied, because the view name() returns does not outlast the next readNext().
    const QString endName = x.name().toString();
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"t")
            text += x.readElementText(QXmlStreamReader::IncludeChildElements);
        else if (x.isEndElement() && x.name() == endName)
            break;
    }
    return text;
}

// Cells refer to these strings by position, so an empty "si" must still add an entry. Empty input
// gives an empty list.
QStringList sharedStrings(const QByteArray& xml) {
    QStringList out;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement() && x.name() == u"si") out << elementText(x);
    }
    return out;
}

// Whether each cell format (cellXfs, by index) has a bold font.
std::vector<bool> boldFormats(const QByteArray& xml) {
    // Indexed by font number. The fonts have to be read before the cell formats that name them,
    // which is their order in the styles part.
    std::vector<bool> fontBold;
    std::vector<bool> out;
    QXmlStreamReader x(xml);
    // "font" and "xf" elements also occur in other sections of the styles part; counting those
    // would shift the indexes that cells and formats use.
    bool inFonts = false, inXfs = false;
    while (!x.atEnd()) {
        x.readNext();
        if (x.isStartElement()) {
            if (x.name() == u"fonts")
                inFonts = true;
            else if (x.name() == u"cellXfs")
                inXfs = true;
            else if (inFonts && x.name() == u"font")
                fontBold.push_back(false);
            else if (inFonts && x.name() == u"b" && !fontBold.empty())
                fontBold.back() = true;
            else if (inXfs && x.name() == u"xf") {
                // A missing fontId reads as 0, the first font.
                const int font = x.attributes().value(QLatin1String("fontId")).toInt();
                out.push_back(font >= 0 && font < int(fontBold.size()) && fontBold[size_t(font)]);
            }
        } else if (x.isEndElement()) {
            if (x.name() == u"fonts")
                inFonts = false;
            else if (x.name() == u"cellXfs")
                inXfs = false;
        }
    }
    return out;
}

// Fifteen digits hide binary rounding: a stored 0.30000000000000004 reads "0.3", and 1200.0 reads
// "1200".
QString numberText(double v) { return QString::number(v, 'g', 15); }

QString cellText(const QString& type, const QString& raw, const QStringList& strings) {
    // The raw text is an index into the shared strings; one beyond the list gives an empty text.
    if (type == u"s") return strings.value(raw.toInt());
    if (type == u"inlineStr" || type == u"str" || type == u"e") return raw;
    if (type == u"b") return raw == u"1" ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    bool ok = false;
    const double v = raw.toDouble(&ok);
    // Untyped cells are numbers by default; text that does not parse is passed on as it stands.
    return ok ? numberText(v) : raw;
}

SheetContents readSheet(const QByteArray& xml, const QStringList& strings, const std::vector<bool>& bold) {
    SheetContents s;
    QXmlStreamReader x(xml);
    while (!x.atEnd()) {
        x.readNext();
        if (!x.isStartElement()) continue;
        if (x.name() == u"col") {
            const auto a = x.attributes();
            // min and max count from 1 and are both included: min 2 and max 4 set the width of
            // columns 1, 2 and 3.
            const int first = a.value(QLatin1String("min")).toInt() - 1;
            const int last = a.value(QLatin1String("max")).toInt() - 1;
            const double width = a.value(QLatin1String("width")).toDouble();
            // The limit is Excel's own number of columns, so one element with a huge max cannot
            // fill the map without end.
            for (int c = first; c <= last && c - first < 16384; ++c) s.columnWidths.insert(c, width);
        } else if (x.name() == u"c") {
            const auto a = x.attributes();
            const QString ref = a.value(QLatin1String("r")).toString();
            const QString type = a.value(QLatin1String("t")).toString();
            // A cell without "s" reads as 0 and so takes the first cell format.
            const int styleIndex = a.value(QLatin1String("s")).toInt();
            CellValue cell;
            cell.bold = styleIndex >= 0 && styleIndex < int(bold.size()) && bold[size_t(styleIndex)];
            QString raw;
            bool hasValue = false;
            // Runs to the end of this cell, so the outer loop goes on with the next one. Other
            // children, such as a formula, are passed over.
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == u"v") {
                    raw = x.readElementText();
                    hasValue = true;
                } else if (x.isStartElement() && x.name() == u"is") {
                    raw = elementText(x);
                    hasValue = true;
                } else if (x.isEndElement() && x.name() == u"c") {
                    break;
                }
            }
            // Cells that carry only a style are not stored, so lastRow() does not count them.
            if (!hasValue) continue;
            cell.text = cellText(type, raw, strings);
            // Only numeric cells get a number; a shared string's index or a boolean's 1 would
            // parse too, but is not the cell's value.
            if (type.isEmpty() || type == u"n") {
                bool ok = false;
                const double v = raw.toDouble(&ok);
                if (ok) cell.number = v;
            }
            s.cells.insert(ref, cell);
        }
    }
    return s;
}

// "worksheets/sheet1.xml" relative to xl/, or an absolute "/xl/…" target.
QString memberPath(const QString& target) {
    if (target.startsWith(u'/')) return target.mid(1);
    // Zip members are found by their exact name, so "../" steps have to be resolved:
    // "../other/a.xml" becomes "other/a.xml".
    return QDir::cleanPath(QStringLiteral("xl/") + target);
}

// The workbook's sheets in their order: name and zip member.
struct SheetEntry {
    QString name;
    QString member;
};

// Joins two parts: the workbook gives each sheet's name and a relationship id, the relationships
// give the member for that id. `error` must not be null here, unlike in ReadWorkbook.
std::optional<std::vector<SheetEntry>> sheetEntries(const ZipReader& zip, QString* error) {
    const auto workbook = zip.member(QStringLiteral("xl/workbook.xml"));
    const auto rels = zip.member(QStringLiteral("xl/_rels/workbook.xml.rels"));
    if (!workbook || !rels) {
        *error = QStringLiteral("not an Excel workbook");
        return std::nullopt;
    }
    QHash<QString, QString> targets;
    QXmlStreamReader r(*rels);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == u"Relationship")
            targets.insert(r.attributes().value(QLatin1String("Id")).toString(),
                           r.attributes().value(QLatin1String("Target")).toString());
    }
    std::vector<SheetEntry> out;
    QXmlStreamReader w(*workbook);
    while (!w.atEnd()) {
        w.readNext();
        if (!w.isStartElement() || w.name() != u"sheet") continue;
        QString id;
        // Matched by local name, since the prefix is the writer's choice; "sheetId" is a different
        // attribute and does not match.
        for (const QXmlStreamAttribute& a : w.attributes())
            if (a.name() == u"id") id = a.value().toString();  // r:id
        out.push_back({w.attributes().value(QLatin1String("name")).toString(), memberPath(targets.value(id))});
    }
    if (w.hasError()) {
        *error = w.errorString();
        return std::nullopt;
    }
    return out;
}

// "C" of "C12" as a column from 0; -1 when the reference has no letters.
int referenceColumn(QStringView ref) {
    // The reverse of ColumnLetters, counting A as 1: "AB12" gives 1, then 1 * 26 + 2 = 28, less 1
    // is column 27. Small letters end the scan.
    int column = 0;
    int letters = 0;
    for (QChar ch : ref) {
        if (ch < u'A' || ch > u'Z') break;
        column = column * 26 + (ch.unicode() - u'A' + 1);
        ++letters;
    }
    return letters == 0 ? -1 : column - 1;
}

}  // namespace

// All or nothing: one sheet that cannot be found fails the whole workbook, and the sheets already
// read are dropped.
std::optional<WorkbookContents> ReadWorkbook(const QString& path, QString* error) {
    auto fail = [error](const QString& why) -> std::optional<WorkbookContents> {
        if (error) *error = why;
        return std::nullopt;
    };
    ZipReader zip(path);
    if (!zip.isOpen()) return fail(QStringLiteral("not a zip file: %1").arg(path));
    QString why;
    const auto entries = sheetEntries(zip, &why);
    if (!entries) return fail(why + u' ' + path);
    // A workbook without text cells may lack this part, so its absence counts as an empty list;
    // the styles below are treated alike.
    const QStringList strings =
        sharedStrings(zip.member(QStringLiteral("xl/sharedStrings.xml")).value_or(QByteArray()));
    const std::vector<bool> bold = boldFormats(zip.member(QStringLiteral("xl/styles.xml")).value_or(QByteArray()));

    WorkbookContents out;
    for (const SheetEntry& entry : *entries) {
        const auto xml = zip.member(entry.member);
        if (!xml) return fail(QStringLiteral("sheet %1 is missing").arg(entry.member));
        SheetContents sheet = readSheet(*xml, strings, bold);
        sheet.name = entry.name;
        out.sheets.push_back(std::move(sheet));
    }
    return out;
}

struct SheetRows::Impl {
    explicit Impl(const QString& path) : zip(path) {}
    ZipReader zip;
    std::vector<SheetEntry> sheets;
    QStringList strings;
    QString error;
    // Set last in the constructor, once the sheet list and strings are in place; forEach() refuses
    // to run without it.
    bool open = false;
};

SheetRows::SheetRows(const QString& path) : d_(std::make_unique<Impl>(path)) {
    if (!d_->zip.isOpen()) {
        d_->error = QStringLiteral("not a zip file: %1").arg(path);
        return;
    }
    auto entries = sheetEntries(d_->zip, &d_->error);
    if (!entries) return;
    d_->sheets = std::move(*entries);
    d_->strings = sharedStrings(d_->zip.member(QStringLiteral("xl/sharedStrings.xml")).value_or(QByteArray()));
    d_->open = true;
}

SheetRows::~SheetRows() = default;

bool SheetRows::isOpen() const { return d_->open; }
const QString& SheetRows::error() const { return d_->error; }
int SheetRows::sheetCount() const { return int(d_->sheets.size()); }

// Returns false only on a failure, with the text in error(); a visitor that stops early still
// makes it true. Each call opens the member anew, so a sheet can be read again from its top.
bool SheetRows::forEach(int index, const std::function<bool(int row, const QStringList& cells)>& visit) {
    if (!d_->open || index < 0 || index >= sheetCount()) {
        // An error from the constructor is kept, as it explains more than the missing index.
        if (d_->error.isEmpty()) d_->error = QStringLiteral("no sheet %1").arg(index + 1);
        return false;
    }
    const QString& member = d_->sheets[size_t(index)].member;
    // Closes the member on each of the returns below.
    std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> file(d_->zip.open(member), zip_fclose);
    if (!file) {
        d_->error = QStringLiteral("sheet %1 is missing").arg(member);
        return false;
    }
    // The member is fed to the reader a piece at a time: only one row is held.
    QXmlStreamReader x;
    // Reused for every piece, which is why addData gets a copy of the bytes.
    QByteArray chunk(64 * 1024, Qt::Uninitialized);
    bool fileEnded = false;
    int row = -1;
    QStringList cells;
    int column = 0;
    QString type;
    QString raw;
    bool inValue = false;
    while (true) {
        const QXmlStreamReader::TokenType token = x.readNext();
        if (token == QXmlStreamReader::Invalid) {
            // The reader reports a premature end whenever it runs out of data, even in the middle
            // of a tag; after addData it resumes where it stopped. Once the member is used up, the
            // same error means a truncated sheet and is reported below.
            if (x.error() == QXmlStreamReader::PrematureEndOfDocumentError && !fileEnded) {
                const zip_int64_t got = zip_fread(file.get(), chunk.data(), zip_uint64_t(chunk.size()));
                if (got < 0) {
                    d_->error = QStringLiteral("sheet %1 cannot be read").arg(member);
                    return false;
                }
                if (got == 0)
                    fileEnded = true;
                else
                    x.addData(QByteArray(chunk.constData(), qsizetype(got)));
                continue;
            }
            d_->error = x.errorString();
            return false;
        }
        if (token == QXmlStreamReader::EndDocument) return true;
        if (token == QXmlStreamReader::StartElement) {
            const QStringView name = x.name();
            if (name == u"row") {
                const QStringView r = x.attributes().value(QLatin1String("r"));
                // A row without a number follows the one before; the start at -1 makes the first
                // such row 0. Rows the sheet leaves out are not visited, so numbers may jump.
                row = r.isEmpty() ? row + 1 : r.toInt() - 1;
                cells.clear();
                column = 0;
            } else if (name == u"c") {
                const auto a = x.attributes();
                const int c = referenceColumn(a.value(QLatin1String("r")));
                // A cell without a reference keeps the running column, which stands one past the
                // previous cell.
                if (c >= 0) column = c;
                type = a.value(QLatin1String("t")).toString();
                // Cleared here because a cell with no value must not inherit the text of the one
                // before.
                raw.clear();
            } else if (name == u"v" || name == u"t") {
                // "v" holds plain values, "t" the text of inline strings; text elsewhere in the
                // cell, such as a formula, is ignored.
                inValue = true;
            }
        } else if (token == QXmlStreamReader::Characters) {
            // Appended, since one value can arrive in several tokens, from rich text runs or a
            // piece boundary.
            if (inValue) raw += x.text();
        } else if (token == QXmlStreamReader::EndElement) {
            const QStringView name = x.name();
            if (name == u"v" || name == u"t") {
                inValue = false;
            } else if (name == u"c") {
                while (cells.size() <= column) cells.append(QString());
                // The padding above fills gaps: with cells only in A and D the list has four
                // entries, the middle two empty. Nothing is added after the last cell, so rows
                // differ in length.
                cells[column] = cellText(type, raw, d_->strings);
                ++column;
            } else if (name == u"row") {
                if (!visit(row, cells)) return true;
            }
        }
    }
}

}  // namespace xlsx
