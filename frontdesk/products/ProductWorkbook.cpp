/*
 * Moves the product catalogue to a five-sheet workbook and back. The export writes products with
 * their lookup names and flags, plus the lookup tables, and puts the key generator's value into A1
 * of the product sheet. The import streams the file twice: the first pass parses the cells it uses
 * and stops at the first bad one, the second writes groups, posts and products in one database
 * action. Stored products are held as digests, so unchanged rows cost no update. Both directions
 * share the column positions and the order of the flag columns, which must change together.
 */
#include "frontdesk/products/ProductWorkbook.h"

#include "core/ProductLists.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "database/Decimal.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "database/StoredProc.h"
#include "frontdesk/products/NewProduct.h"
#include "shared/DatasetModel.h"
#include "shared/FlagColumn.h"
#include "shared/Workbook.h"

#include <QCryptographicHash>
#include <QHash>
#include <QRegularExpression>
#include <array>
#include <limits>
#include <vector>

namespace kelvora {
namespace {

const QString kProducts = QStringLiteral("Termékek");
const QString kVat = QStringLiteral("ÁFA");
const QString kUnits = QStringLiteral("Mértéke");
const QString kGroups = QStringLiteral("Termékcsoport");
const QString kPosts = QStringLiteral("Gyártásposzt");

// Text colour of the key column and of the lookup names beside the AZON columns. Of these, the
// import reads only the key; an edited lookup name on the product sheet has no effect.
const QColor kSilver(192, 192, 192);

// Sheet positions the import reads, from 0.
constexpr int kProductSheet = 0;
// Must follow the order of the addSheet calls in exportTo. The VAT and unit sheets at 1 and 2 are
// not read, but they have to be present for these positions to hold.
constexpr int kGroupSheet = 3;
constexpr int kPostSheet = 4;
constexpr int kSheetCount = 5;

// Product sheet columns, from 0.
enum Column {
    // The gaps at 3, 5, 7 and 9 are the lookup names that the export adds for the reader.
    ColKey = 0,
    ColName = 1,
    ColPrice = 2,
    ColVat = 4,
    ColUnit = 6,
    ColGroup = 8,
    ColPost = 10,
    // The nine flags fill columns 11 to 19, which puts the barcode at 20.
    ColFirstFlag = 11,
    ColBarcode = 20,
};

constexpr int kFlagCount = 9;
// The position in this array is the meaning of a flag: entry i is sheet column 11 + i, parameter
// :Fi of the update and flags[i] in newProduct. Reordering it means reordering the headers and
// newProduct too.
const std::array<const char*, kFlagCount> kFlagColumns{"KESZTERMEK",     "FELKESZTERMEK", "ALAPANYAG",
                                                       "BEVETELEZESNEL", "KALKULACIONAL", "GYARTASNAL",
                                                       "ELADASNAL",      "OPCIOKNAL",     "KILOSAR"};

struct ProductColumn {
    const char* header;
    double width;
    bool silver;
};
// Entry c describes sheet column c. The first header is empty because exportTo writes the
// generator's value there instead.
const std::array<ProductColumn, 21> kProductColumns{{
    {"", 5, true},
    {"MEGNEVEZÉS", 60, false},
    {"ELADÁSI ÁR", 12, false},
    {"ÁFA", 5, true},
    {"ÁFA AZON", 10, false},
    {"MÉRTÉKE", 10, true},
    {"MÉRTÉKE AZON", 15, false},
    {"TERMÉKCSOP", 22, true},
    {"TERMÉKCSOP AZON", 19, false},
    {"GYÁRTÁSPOSZT", 15, true},
    {"GYÁRTÁSPOSZT AZON", 21, false},
    {"KÉSZTERMÉK", 13, false},
    {"FÉLKÉSZTERMÉK", 16, false},
    {"ALAPANYAG", 12, false},
    {"BEVÉTELEZÉSNÉL", 17, false},
    {"KALKULÁCIÓNÁL", 16, false},
    {"GYÁRTÁSNÁL", 13, false},
    {"ELADÁSNÁL", 12, false},
    {"OPCIÓKNÁL", 12, false},
    {"KILÓSÁR", 9, false},
    {"VONALKÓD", 15, false},
}};

// Column room of what the import writes.
constexpr int kProductNameRoom = 100;
constexpr int kBarcodeRoom = 14;
constexpr int kGroupNameRoom = 40;
constexpr int kGroupRemarkRoom = 30;
constexpr int kPostTextRoom = 100;
constexpr int kPriceScale = 4;
constexpr int kPriceDigits = 14;  // NUMERIC(18,4): 14 digits before the point

QString fieldText(const QVariant& value) { return ui::ValueText(value); }

xlsx::CellStyle style(bool bold, bool silver) {
    xlsx::CellStyle s;
    s.bold = bold;
    if (silver) s.text = kSilver;
    return s;
}

// ---- export ----

void writeLookupSheet(xlsx::Sheet& sheet, db::Connection& connection, const QString& sql, bool withRemark,
                      const WorkbookProgress& progress) {
    // The queries must return key, name and, with withRemark, the remark, in that order. An empty
    // table leaves the sheet without even a header. Progress gets 0 as the total, since the rows
    // are not counted beforehand.
    const xlsx::CellStyle bold = style(true, false);
    db::Query q(connection, QStringLiteral("Query1"));
    q.setSql(sql);
    q.open();
    int row = 1;
    if (!q.eof()) {
        sheet.setText(0, 0, QStringLiteral("AZON"), bold);
        sheet.setText(0, 1, QStringLiteral("MEGNEVEZÉS"), bold);
        if (withRemark) sheet.setText(0, 2, QStringLiteral("MEGJEGYZÉS"), bold);
        sheet.setColumnWidth(0, 5);
        sheet.setColumnWidth(1, 60);
        sheet.setColumnWidth(2, 60);
    }
    for (; !q.eof(); q.next(), ++row) {
        sheet.setText(row, 0, fieldText(q.field(0)));
        sheet.setText(row, 1, fieldText(q.field(1)));
        if (withRemark) sheet.setText(row, 2, fieldText(q.field(2)));
        if (progress) progress(row + 2, 0);
    }
}

// The text assumes the alias K for KAJA and is appended to both the count and the export query, so
// the total shown matches the rows written. A product without a group is missing from Active,
// because comparing NULL with <> 3 is not true in SQL; Web has no group condition.
QString selectionFilter(WorkbookSelection selection) {
    switch (selection) {
    case WorkbookSelection::Active: return QStringLiteral(" where K.AKTIV = 'T' and K.KAJACSOPAZON <> 3");
    case WorkbookSelection::Web: return QStringLiteral(" where K.AKTIV = 'T' and K.WEBCIKKSZAM is not null");
    case WorkbookSelection::All: break;
    }
    return {};
}

// ---- import ----

const QString kNothingWritten = QStringLiteral("Semmi sem került be az adatbázisba.");

struct Refusal {
    QString sheet;
    int row;  // from 0
    int column;
    QString reason;
};

// Positions are kept from 0 and shown as the spreadsheet shows them: row 4, column 2 is reported
// as row 5, column C.
QString refusalText(const Refusal& r) {
    return QStringLiteral("Hibás cella a(z) „%1” lapon: %2. sor, %3 oszlop: %4\n%5")
        .arg(r.sheet)
        .arg(r.row + 1)
        .arg(xlsx::ColumnLetters(r.column), r.reason, kNothingWritten);
}

const QString kWantWhole = QStringLiteral("egész számot várok.");
const QString kWantNumber = QStringLiteral("számot várok.");
const QString kTooLong = QStringLiteral("a szöveg túl hosszú.");

// Accepts digits alone, so a sign, a decimal point or an empty cell gives no value. Eighteen
// digits at most keep toLongLong from overflowing, and the default limit lets callers narrow the
// result to int.
std::optional<qint64> wholeNumber(const QString& text, qint64 max = std::numeric_limits<qint32>::max()) {
    static const QRegularExpression digits(QStringLiteral("^\\d{1,18}$"));
    const QString t = text.trimmed();
    if (!digits.match(t).hasMatch()) return std::nullopt;
    const qint64 v = t.toLongLong();
    if (v > max) return std::nullopt;
    return v;
}

// Four decimals, half to even, within NUMERIC(18,4).
std::optional<db::Decimal> price(const QString& text) {
    const std::optional<db::Decimal> parsed = db::Decimal::parse(text.trimmed());
    if (!parsed) return std::nullopt;
    db::Decimal d = *parsed;
    // Rounds on the integer units. 12.34565 has units 1234565 and divisor 10: q is 123456 with
    // rest 5, a tie, and the even q stays, giving 12.3456. 12.34575 has the odd q 123457 and
    // becomes 12.3458.
    if (d.scale() > kPriceScale) {
        std::int64_t divisor = 1;
        for (int i = kPriceScale; i < d.scale(); ++i) divisor *= 10;
        std::int64_t q = d.units() / divisor;
        const std::int64_t rest = d.units() % divisor;
        const std::int64_t twice = 2 * (rest < 0 ? -rest : rest);
        // The sign comes from the original units because q may already be 0: -0.00006 has q 0 and
        // rest -6, and has to become -0.0001.
        if (twice > divisor || (twice == divisor && q % 2 != 0)) q += d.units() < 0 ? -1 : 1;
        d = db::Decimal(q, kPriceScale);
    }
    // Shorter values are brought to four decimals as well, so that the limit below and the
    // comparison in differs work on units of one scale.
    d = d.rescaled(kPriceScale);
    std::int64_t limit = 1;
    for (int i = 0; i < kPriceDigits + kPriceScale; ++i) limit *= 10;
    // The limit is 10^18 units, so 99999999999999.9999 is the largest price accepted, and its
    // negative the smallest.
    if (d.units() >= limit || d.units() <= -limit) return std::nullopt;
    return d;
}

struct LookupRow {
    int key = 0;  // 0: new
    QString name;
    QString remark;
    QString keyText;
};

// A product row after parsing. The order of keys and flags is the one storedProducts uses,
// otherwise the fingerprints of equal products would differ.
struct ProductRow {
    qint64 key = 0;  // 0: new under a key the database gives
    QString keyText;
    QString name;
    std::optional<db::Decimal> price;  // none: the cell is empty (no stock row when exported)
    std::array<QVariant, 4> keys;      // VAT, unit, group, post; null when the cell is empty
    std::array<bool, kFlagCount> flags{};
    QString barcode;
};

// One row of a sheet as read, with what a refusal names.
class RowReader {
public:
    // Cells and sheet name are held by reference, so a reader is valid only during the visit it
    // was made for; what must last is copied into a row struct.
    RowReader(const QStringList& cells, const QString& sheet, int row) : cells_(cells), sheet_(sheet), row_(row) {}
    // A row shorter than the column gives an empty string, the same as an empty cell.
    QString text(int column) const { return cells_.value(column); }
    int row() const { return row_; }
    // The first refusal is kept and later ones are dropped, so the message names the earliest bad
    // cell in reading order.
    std::optional<qint64> whole(int column, std::optional<Refusal>& refusal) const {
        const auto v = wholeNumber(text(column));
        if (!v && !refusal) refusal = Refusal{sheet_, row_, column, kWantWhole};
        return v;
    }
    // An empty cell is a null key and no error; anything else must be a whole number within int.
    QVariant optionalWhole(int column, std::optional<Refusal>& refusal) const {
        if (text(column).trimmed().isEmpty()) return {};
        const auto v = whole(column, refusal);
        return v ? QVariant(int(*v)) : QVariant();
    }
    // The text is returned uncut even when it is too long; the refusal is what keeps it from being
    // written.
    QString bounded(int column, int room, std::optional<Refusal>& refusal) const {
        const QString t = text(column);
        if (t.size() > room && !refusal) refusal = Refusal{sheet_, row_, column, kTooLong};
        return t;
    }

private:
    const QStringList& cells_;
    const QString& sheet_;
    int row_;
};

// The data rows of a sheet, streamed: from row 2 to the first with an empty column A. `visit`
// returns false to stop; `firstCell` gets A1. False when the file could not be read.
bool forEachDataRow(xlsx::SheetRows& file, int sheet, const std::function<bool(const RowReader&)>& visit,
                    const QString& sheetName, QString* firstCell = nullptr) {
    // Data rows must follow one another from index 1. After rows 1, 2 and 3 the next must be 4; if
    // the file lists 5, reading ends there and later rows are ignored.
    int expected = 1;
    return file.forEach(sheet, [&](int row, const QStringList& cells) {
        // The header row is not visited; its first cell is handed out because on the product sheet
        // it holds the generator's value.
        if (row == 0) {
            if (firstCell) *firstCell = cells.value(0);
            return true;
        }
        // A row without cells is not listed: it ends the data like an empty column A.
        if (row != expected || cells.value(0).isEmpty()) return false;
        ++expected;
        return visit(RowReader(cells, sheetName, row));
    });
}

LookupRow lookupRow(const RowReader& sheet, int nameRoom, int remarkRoom, std::optional<Refusal>& refusal) {
    LookupRow r;
    r.keyText = sheet.text(0);
    // A refused key becomes 0, which would otherwise mean a new row. This does no harm, because
    // the import stops on a refusal before it writes.
    r.key = int(sheet.whole(0, refusal).value_or(0));
    r.name = sheet.bounded(1, nameRoom, refusal);
    r.remark = sheet.bounded(2, remarkRoom, refusal);
    return r;
}

// Used in both passes, so what was checked is parsed the same way when it is written. The key cell
// must hold a number, with 0 for a new product.
ProductRow productRow(const RowReader& sheet, std::optional<Refusal>& refusal) {
    ProductRow r;
    r.keyText = sheet.text(ColKey);
    r.key = sheet.whole(ColKey, refusal).value_or(0);
    r.name = sheet.bounded(ColName, kProductNameRoom, refusal);
    const QString priceText = sheet.text(ColPrice);
    // Three outcomes: a readable price is stored, a blank cell leaves it unset, and other text is
    // refused.
    if (const auto p = price(priceText))
        r.price = *p;
    else if (!priceText.trimmed().isEmpty() && !refusal)
        refusal = Refusal{kProducts, sheet.row(), ColPrice, kWantNumber};
    const std::array<int, 4> keyColumns{ColVat, ColUnit, ColGroup, ColPost};
    for (size_t i = 0; i < keyColumns.size(); ++i) r.keys[i] = sheet.optionalWhole(keyColumns[i], refusal);
    for (int i = 0; i < kFlagCount; ++i) r.flags[size_t(i)] = WorkbookFlag(sheet.text(ColFirstFlag + i));
    r.barcode = sheet.bounded(ColBarcode, kBarcodeRoom, refusal);
    return r;
}

QVariant nullableInt(const QVariant& v) { return v.isNull() ? QVariant() : QVariant(v.toInt()); }

// What the import compares of a product, as one digest: the catalogue is held by key in
// a few bytes per product, never whole.
using Fingerprint = std::array<char, 16>;

// Both the sheet row and the stored product go through here, so a field added for one has to be
// added for the other. The separators keep neighbouring values apart: without them keys 1, 23 and
// 12, 3 would both read 123. A null key is written as "-", which differs from 0.
Fingerprint fingerprint(const QString& name, const std::array<QVariant, 4>& keys,
                        const std::array<bool, kFlagCount>& flags, const QString& barcode) {
    QString text = name;
    for (const QVariant& key : keys)
        text += u'\x1f' + (key.isNull() ? QStringLiteral("-") : QString::number(key.toInt()));
    text += u'\x1f';
    for (bool flag : flags) text += flag ? u'T' : u'F';
    text += u'\x1f' + barcode;
    const QByteArray digest = QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256);
    Fingerprint out;
    // Half of the 32 digest bytes are kept.
    std::copy_n(digest.constData(), out.size(), out.begin());
    return out;
}

struct StoredProduct {
    Fingerprint fingerprint{};
    QVariant stockKey;            // null: no stock row in the warehouse
    std::int64_t priceUnits = 0;  // at four decimals
};

// The left join keeps products that have no stock row in the chosen warehouse; their null stockKey
// is what the import later counts as faulty.
QHash<qint64, StoredProduct> storedProducts(db::Connection& connection, const QVariant& warehouse) {
    QHash<qint64, StoredProduct> products;
    db::Query q(connection, QStringLiteral("Query1"));
    QString sql = QStringLiteral(
        "select K.AZON, K.MEGNEV, K.AFAKULCSAZON, K.MERTEKEAZON, K.KAJACSOPAZON, K.KAJAGYPOSZTAZON, K.EAN, RK.AZON, "
        "RK.AR");
    for (const char* flag : kFlagColumns) sql += QStringLiteral(", K.") + QString::fromLatin1(flag);
    sql += QStringLiteral(" from KAJA K left join RAKTARKESZLET RK on RK.KAJAAZON = K.AZON and RK.RAKTARAZON = :R");
    q.setSql(sql);
    q.setParam(QStringLiteral("R"), warehouse);
    for (q.open(); !q.eof(); q.next()) {
        std::array<QVariant, 4> keys;
        // Fields 2 to 5 are the four keys, 6 is the barcode, 7 and 8 the stock key and price, and
        // the flags start at 9. A column added to the select shifts these numbers.
        for (int i = 0; i < 4; ++i) keys[size_t(i)] = nullableInt(q.field(2 + i));
        std::array<bool, kFlagCount> flags{};
        for (int i = 0; i < kFlagCount; ++i) flags[size_t(i)] = q.field(9 + i).toString() == u"T";
        StoredProduct p;
        p.fingerprint = fingerprint(q.field(1).toString(), keys, flags, q.field(6).toString());
        p.stockKey = q.field(7);
        // A missing price counts as 0, so a sheet price of 0 is no difference from it.
        if (!q.field(8).isNull()) p.priceUnits = q.field(8).value<db::Decimal>().rescaled(kPriceScale).units();
        products.insert(q.field(0).toLongLong(), p);
    }
    return products;
}

// An empty price cell does not count as a change, so a row is not updated on its account.
bool differs(const ProductRow& row, const StoredProduct& stored) {
    return fingerprint(row.name, row.keys, row.flags, row.barcode) != stored.fingerprint ||
           (row.price && row.price->units() != stored.priceUnits);
}

QSet<int> keysOf(db::Connection& connection, const QString& table) {
    QSet<int> keys;
    db::Query q(connection, QStringLiteral("Query1"));
    q.setSql(QStringLiteral("select AZON from %1").arg(table));
    for (q.open(); !q.eof(); q.next()) keys.insert(q.field(0).toInt());
    return keys;
}

// Rows whose key exists are updated without comparing them first. A row with key 0 or an unknown
// key is inserted, and the sheet's number is not passed on to the procedure.
void storeLookupRows(db::DataModule& dm, const std::vector<LookupRow>& rows, const QString& table,
                     const QString& insertProc, const QVariant& operatorKey, const WorkbookProgress& progress) {
    const QSet<int> keys = keysOf(dm.connection(), table);
    db::Query update(dm.connection(), QStringLiteral("Query1"));
    update.setSql(QStringLiteral("update %1 set MEGNEV = :N, MEGJEGY = :M where AZON = :K").arg(table));
    int row = 1;
    for (const LookupRow& r : rows) {
        if (r.key != 0 && keys.contains(r.key)) {
            update.setParam(QStringLiteral("N"), r.name);
            update.setParam(QStringLiteral("M"), r.remark);
            update.setParam(QStringLiteral("K"), r.key);
            db::runAgainWhenADeskCommitted(dm.connection(), [&update] { update.execSql(); });
        } else {
            db::StoredProc& insert = dm.proc(insertProc);
            // The procedure object belongs to the data module and is reused, so values from an
            // earlier call are cleared first.
            insert.clearParams();
            insert.setParam(QStringLiteral("MEGNEV"), r.name);
            insert.setParam(QStringLiteral("MEGJEGY"), r.remark);
            insert.setParam(QStringLiteral("ALKAZON"), operatorKey);
            insert.execute();
        }
        if (progress) progress(++row + 1, int(rows.size()));
    }
}

// Fills what the sheet does not hold with fixed defaults. A null key leaves the numbering to the
// database, the sheet's unit serves as both sale and box unit, and a missing price becomes 0.
NewProductValues newProduct(const ProductRow& r, const QVariant& operatorKey) {
    NewProductValues v;
    v.key = r.key == 0 ? QVariant() : QVariant(int(r.key));
    v.name = r.name;
    v.barcode = r.barcode;
    v.vatKey = r.keys[0];
    v.saleUnitKey = r.keys[1];
    v.boxUnitKey = r.keys[1];
    v.groupKey = r.keys[2];
    v.salePrice = r.price.value_or(db::Decimal::fromInt(0));
    v.purchasePrice = db::Decimal::fromInt(0);
    v.manufacturerKey = 1;
    v.supplierKey = 1;
    v.productionGroupKey = 1;
    v.productionPostKey = 1;
    v.coreTemperature = 0;
    v.shelfLife = 1;
    v.inventory = false;
    v.finished = r.flags[0];
    v.semiFinished = r.flags[1];
    v.rawMaterial = r.flags[2];
    v.inGoodsReceipt = r.flags[3];
    v.inRecipes = r.flags[4];
    v.inProduction = r.flags[5];
    v.forSale = r.flags[6];
    v.asOption = r.flags[7];
    v.byKilo = r.flags[8];
    v.operatorKey = operatorKey.toInt();
    return v;
}

// A step of 0 reads the Firebird generator without advancing it.
qint64 generatorValue(db::Connection& connection) {
    db::Query q(connection, QStringLiteral("Query1"));
    q.setSql(QStringLiteral("select gen_id(GEN_KAJA_AZON, 0) from rdb$database"));
    q.open();
    return q.field(0).toLongLong();
}

// Raised to the larger of `wanted` and the highest product key; never lowered. gen_id with a
// bound step, so no cell text reaches the statement.
void raiseGenerator(db::Connection& connection, qint64 wanted) {
    db::Query highest(connection, QStringLiteral("Query1"));
    highest.setSql(QStringLiteral("select coalesce(max(AZON), 0) from KAJA"));
    highest.open();
    // With wanted 1200, a highest key of 1250 and the generator at 1100, the target is 1250 and
    // the step 150.
    const qint64 target = std::max(wanted, highest.field(0).toLongLong());
    const qint64 step = target - generatorValue(connection);
    // gen_id would lower the generator with a negative step, and later keys could then meet
    // existing ones.
    if (step <= 0) return;
    db::Query raise(connection, QStringLiteral("Query1"));
    raise.setSql(QStringLiteral("select gen_id(GEN_KAJA_AZON, cast(:S as bigint)) from rdb$database"));
    raise.setParam(QStringLiteral("S"), step);
    raise.open();
}

}  // namespace

// The cell is compared as it is: "X", "x" and "T" are true, while "-", an empty cell, a lower-case
// "t" or an "X" with a space beside it are false.
bool WorkbookFlag(const QString& cell) { return cell == u"X" || cell == u"x" || cell == u"T"; }

// The two texts read back through WorkbookFlag as the same value, so an exported flag survives the
// import unchanged.
QString WorkbookFlagText(const QVariant& stored) {
    return stored.toString() == u"T" ? QStringLiteral("X") : QStringLiteral("-");
}

ProductWorkbook::ProductWorkbook(db::DataModule& dm) : dm_(dm) {}

int ProductWorkbook::productCount(WorkbookSelection selection) {
    db::Query count(dm_.connection(), QStringLiteral("Query1"));
    count.setSql(QStringLiteral("select count(*) from KAJA K") + selectionFilter(selection));
    count.open();
    return count.field(0).toInt();
}

std::optional<int> ProductWorkbook::exportTo(const QString& path, WorkbookSelection selection,
                                             const QVariant& warehouse, QString* error,
                                             const WorkbookProgress& progress) {
    db::Connection& connection = dm_.connection();
    const QString filter = selectionFilter(selection);
    const int count = productCount(selection);
    // An empty selection returns 0 before a workbook is created.
    if (count == 0) return 0;
    // Read before the rows are written; the import uses it as the least value the generator must
    // reach.
    const QString generator = QString::number(generatorValue(connection));

    xlsx::Workbook book(path, true);
    // These calls fix the sheet positions that kProductSheet, kGroupSheet and kPostSheet rely on.
    // The order in which the sheets are filled below does not matter for that.
    xlsx::Sheet& products = book.addSheet(kProducts);
    xlsx::Sheet& vat = book.addSheet(kVat);
    xlsx::Sheet& units = book.addSheet(kUnits);
    xlsx::Sheet& groups = book.addSheet(kGroups);
    xlsx::Sheet& posts = book.addSheet(kPosts);
    writeLookupSheet(posts, connection, QStringLiteral("select AZON, MEGNEV, MEGJEGY from KAJAGYPOSZT order by AZON"),
                     true, progress);
    writeLookupSheet(groups, connection, QStringLiteral("select AZON, MEGNEV, MEGJEGY from KAJACSOP order by AZON"),
                     true, progress);
    writeLookupSheet(units, connection, QStringLiteral("select AZON, MEGNEV, MEGJEGY from MERTEKE order by AZON"), true,
                     progress);
    writeLookupSheet(vat, connection, QStringLiteral("select AZON, MEGNEV from AFAKULCS order by KULCS"), false,
                     progress);

    const xlsx::CellStyle plain;
    const xlsx::CellStyle silver = style(false, true);
    for (int c = 0; c < int(kProductColumns.size()); ++c) {
        const ProductColumn& column = kProductColumns[size_t(c)];
        const xlsx::CellStyle header = style(true, column.silver);
        products.setText(0, c, c == ColKey ? generator : QString::fromUtf8(column.header), header);
        products.setColumnWidth(c, column.width);
    }
    // Left joins: a product whose stock row or lookup row is missing gets empty cells there.
    QString sql = QStringLiteral(
        "select K.AZON, K.MEGNEV, RK.AR, A.MEGNEV, K.AFAKULCSAZON, M.MEGNEV, K.MERTEKEAZON, KC.MEGNEV, "
        "K.KAJACSOPAZON, GP.MEGNEV, K.KAJAGYPOSZTAZON");
    for (const char* flag : kFlagColumns) sql += QStringLiteral(", K.") + QString::fromLatin1(flag);
    sql += QStringLiteral(
               ", K.EAN from KAJA K"
               " left join RAKTARKESZLET RK on RK.KAJAAZON = K.AZON and RK.RAKTARAZON = :R"
               " left join AFAKULCS A on A.AZON = K.AFAKULCSAZON"
               " left join MERTEKE M on M.AZON = K.MERTEKEAZON"
               " left join KAJACSOP KC on KC.AZON = K.KAJACSOPAZON"
               " left join KAJAGYPOSZT GP on GP.AZON = K.KAJAGYPOSZTAZON") +
           filter + QStringLiteral(" order by K.MEGNEV, K.AZON");
    db::Query q(connection, QStringLiteral("Kaja"));
    q.setSql(sql);
    q.setParam(QStringLiteral("R"), warehouse);
    int row = 1;
    for (q.open(); !q.eof(); q.next(), ++row) {
        // The select lists its fields in sheet order, so field c goes to column c, the flags are
        // fields 11 to 19 and the barcode is field 20.
        for (int c = 0; c < ColFirstFlag; ++c)
            products.setText(row, c, fieldText(q.field(c)), kProductColumns[size_t(c)].silver ? silver : plain);
        for (int i = 0; i < kFlagCount; ++i) products.setText(row, ColFirstFlag + i, WorkbookFlagText(q.field(11 + i)));
        products.setText(row, ColBarcode, fieldText(q.field(20)));
        if (progress) progress(row + 2, count);
    }
    if (!book.close(error)) return std::nullopt;
    // row starts at 1 below the header and ends one past the last product: after three products it
    // is 4, and 3 is returned.
    return row - 1;
}

void ProductWorkbook::reopenImportedLists() {
    // importFrom does not call this, so its caller has to. The four lists show the tables that the
    // import writes; a list that does not exist or is closed is left alone, as it will read fresh
    // rows when it is opened.
    const ProductLists shared(dm_);
    for (db::Dataset* list : {shared.findProducts(), dm_.findDataset(QStringLiteral("Kajacsop")),
                              dm_.findDataset(QStringLiteral("Kajagyposzt")), shared.findStock()}) {
        if (!list || !list->isOpen()) continue;
        list->close();
        list->open();
    }
}

WorkbookImportResult ProductWorkbook::importFrom(const QString& path, const QVariant& warehouse,
                                                 const QVariant& operatorKey, const WorkbookProgress& progress) {
    WorkbookImportResult result;
    // Puts the error into the shared result and returns a copy, so that each early exit is one
    // statement; done stays false.
    auto cannotOpen = [&result](const QString& reason) {
        result.error = reason.isEmpty() ? kWorkbookCannotOpen : kWorkbookCannotOpen + u'\n' + reason;
        return result;
    };
    if (path.isEmpty()) return cannotOpen({});
    // Streamed in two passes: every sheet checked before anything is written, then written;
    // only the short lookup sheets are held.
    xlsx::SheetRows file(path);
    if (!file.isOpen()) return cannotOpen(file.error());
    if (file.sheetCount() < kSheetCount) {
        result.error = QStringLiteral("A munkafüzetben nincs meg mind az öt lap!");
        return result;
    }
    // Shared by the checks of the three sheets: once set, the visitors stop and the product sheet
    // is not read.
    std::optional<Refusal> refusal;
    auto readLookups = [&](int sheet, const QString& name, int nameRoom, int remarkRoom) {
        std::vector<LookupRow> rows;
        const bool read = forEachDataRow(
            file, sheet,
            [&](const RowReader& row) {
                rows.push_back(lookupRow(row, nameRoom, remarkRoom, refusal));
                return !refusal;
            },
            name);
        // No value means the file could not be read, which is reported differently from a bad
        // cell.
        return read ? std::optional(std::move(rows)) : std::nullopt;
    };
    const auto groups = readLookups(kGroupSheet, kGroups, kGroupNameRoom, kGroupRemarkRoom);
    const auto posts = readLookups(kPostSheet, kPosts, kPostTextRoom, kPostTextRoom);
    if (!groups || !posts) return cannotOpen(file.error());
    int productRows = 0;
    QString generatorText;
    if (!refusal && !forEachDataRow(
                        file, kProductSheet,
                        [&](const RowReader& row) {
                            // Parsed for its refusal alone; the row is discarded and only counted,
                            // for the progress of the second pass.
                            productRow(row, refusal);
                            ++productRows;
                            return !refusal;
                        },
                        kProducts, &generatorText))
        return cannotOpen(file.error());
    // The generator is 64-bit, so the default 32-bit limit of wholeNumber is replaced. After an
    // earlier refusal this text may be empty, and that refusal is kept.
    const std::optional<qint64> generator = wholeNumber(generatorText, std::numeric_limits<qint64>::max() / 2);
    if (!generator && !refusal) refusal = Refusal{kProducts, 0, 0, kWantWhole};
    if (refusal) {
        result.error = refusalText(*refusal);
        return result;
    }

    try {
        db::Connection& connection = dm_.connection();
        // Declared inside the try block, so it has ended before the catch builds its message.
        db::ActionGuard action(connection);
        // Groups and posts come before the products, whose rows refer to them by key.
        storeLookupRows(dm_, *groups, QStringLiteral("KAJACSOP"), QStringLiteral("P_Kajacsop_Beszuras"), operatorKey,
                        progress);
        storeLookupRows(dm_, *posts, QStringLiteral("KAJAGYPOSZT"), QStringLiteral("P_Kajagyposzt_Beszuras"),
                        operatorKey, progress);

        // Read once, before the product rows are written, so the comparison is with the catalogue
        // as it stood before them.
        const QHash<qint64, StoredProduct> stored = storedProducts(connection, warehouse);
        db::Query updateProduct(connection, QStringLiteral("Kaja"));
        QString productSql = QStringLiteral(
            "update KAJA set MEGNEV = :N, AFAKULCSAZON = :V, MERTEKEAZON = :U, KAJACSOPAZON = :G, KAJAGYPOSZTAZON = "
            ":P, EAN = :E");
        for (int i = 0; i < kFlagCount; ++i)
            productSql += QStringLiteral(", %1 = :F%2").arg(QString::fromLatin1(kFlagColumns[size_t(i)])).arg(i);
        updateProduct.setSql(productSql + QStringLiteral(" where AZON = :K"));
        db::Query updatePrice(connection, QStringLiteral("Raktarkeszlet"));
        updatePrice.setSql(QStringLiteral("update RAKTARKESZLET set AR = :A where AZON = :K"));

        int row = 1;
        // productRow needs a place for a refusal, but the first pass has already stopped the
        // import on any bad cell.
        std::optional<Refusal> unused;
        const bool read = forEachDataRow(
            file, kProductSheet,
            [&](const RowReader& cells) {
                const ProductRow r = productRow(cells, unused);
                // Key 0 skips the lookup and counts as not found. An unknown key other than 0 is
                // inserted under that number, unlike in the group and post sheets.
                const auto found = r.key == 0 ? stored.end() : stored.find(r.key);
                QString word;
                if (found == stored.end()) {
                    InsertProduct(dm_, newProduct(r, operatorKey));
                    word = QStringLiteral(" FELVÉVE!");
                    ++result.added;
                } else if (found->stockKey.isNull()) {
                    // Nothing of the row is written: without a stock row in this warehouse there
                    // is no place for its price. The import goes on with the next row.
                    word = QStringLiteral(" HIBÁS!");
                    ++result.faulty;
                } else if (differs(r, *found)) {
                    updateProduct.setParam(QStringLiteral("N"), r.name);
                    updateProduct.setParam(QStringLiteral("V"), r.keys[0]);
                    updateProduct.setParam(QStringLiteral("U"), r.keys[1]);
                    updateProduct.setParam(QStringLiteral("G"), r.keys[2]);
                    updateProduct.setParam(QStringLiteral("P"), r.keys[3]);
                    updateProduct.setParam(QStringLiteral("E"), r.barcode);
                    for (int i = 0; i < kFlagCount; ++i)
                        updateProduct.setParam(QStringLiteral("F%1").arg(i), flagText(r.flags[size_t(i)]));
                    updateProduct.setParam(QStringLiteral("K"), int(r.key));
                    db::runAgainWhenADeskCommitted(connection, [&updateProduct] { updateProduct.execSql(); });
                    // An empty cell leaves the stored price. The stock row's own key is used, so
                    // prices in other warehouses stay untouched.
                    if (r.price) {
                        updatePrice.setParam(QStringLiteral("A"), QVariant::fromValue(*r.price));
                        updatePrice.setParam(QStringLiteral("K"), found->stockKey);
                        db::runAgainWhenADeskCommitted(connection, [&updatePrice] { updatePrice.execSql(); });
                    }
                    word = QStringLiteral(" MÓDOSÍTVA!");
                    ++result.changed;
                }
                // A row equal to the stored product has no word, so it is left out of the log and
                // of the three counters but still moves the progress.
                if (!word.isEmpty()) result.log << r.keyText + u' ' + r.name + word;
                if (progress) progress(++row + 1, productRows);
                return true;
            },
            kProducts);
        // Counters and log may already describe rows that are now dropped, so they are reset
        // before the error is set. Returning here leaves the action without a commit.
        if (!read) {
            // The file changed between the passes: nothing of it is kept.
            result = WorkbookImportResult{};
            return cannotOpen(file.error());
        }
        // Comes after the inserts so that the highest key includes them. Firebird generators stand
        // outside transactions, so a raised value stays even if the commit fails; that only leaves
        // unused numbers.
        raiseGenerator(connection, *generator);
        action.commit();
        // Set after the commit has returned, so done means the data is stored.
        result.done = true;
    } catch (const db::DbError& e) {
        // The action is rolled back whole.
        result = WorkbookImportResult{};
        result.error = e.message() + u'\n' + kNothingWritten;
    }
    return result;
}

}  // namespace kelvora
