/*
 * Reads and writes the data behind a mix made from opened stock and behind the opening of boxes.
 * The single-value lookups share firstValue, which binds :A and, when given, :B. addToMix and
 * openBoxes follow one pattern: open an ActionGuard, lock the stock row, compare the amount with
 * it, run the stored procedure and commit. They return a refusal as text before anything is
 * written, and an empty text once the write is committed.
 */
#include "frontdesk/products/MixComposerData.h"

#include "core/AmountDisplay.h"
#include "core/ProcedureModes.h"
#include "database/ActionGuard.h"
#include "database/Connection.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "database/StoredProc.h"

namespace kelvora {
namespace {

// Null counts as zero, which covers a sum over no rows, a lookup without a row and an empty column
// alike.
db::Decimal decimalOf(const QVariant& v) { return v.isNull() ? db::Decimal() : v.value<db::Decimal>(); }

QString amount(const db::Decimal& d) { return AmountText(QVariant::fromValue(d)); }

}  // namespace

QString OpenedStockSql() {
    // The outer join keeps the maker's products first (through their index), then their stock
    // row: the engine would otherwise walk every stock row of the warehouse. The condition on
    // the stock row drops the products without one, as the inner join did.
    return QStringLiteral(
        "select K.Megnev,RK.Mennyiseg2,K.Mennyiseg3,K.Azon,K.Ean\n"
        "from Kaja K left join Raktarkeszlet RK on RK.Kajaazon=K.Azon and RK.Raktarazon=:Raktarazon\n"
        "where RK.Mennyiseg2>0\n"
        "and K.Kajagyartoazon=:Kajagyartoazon\n"
        "order by K.Megnev");
}

// The order decides which reason is given: with 2 on stock, 2.5 is refused as not whole, 3 as too
// many, and 2 passes because only more than the stock is refused.
QString BoxCountRefusal(const db::Decimal& boxes, const db::Decimal& onStock) {
    if (boxes <= db::Decimal()) return QStringLiteral("A dobozok száma legyen nagyobb nullánál!");
    if (boxes.rescaled(0) != boxes) return QStringLiteral("\"Doboz\" csak egész szám lehet!");
    if (boxes > onStock) return QStringLiteral("Nincs ennyi doboz raktáron! Raktáron: %1").arg(amount(onStock));
    return {};
}

QString MixMaximumMessage(const db::Decimal& maximum) {
    return QStringLiteral("Maximum: ") + amount(maximum) + QStringLiteral(" van a dobozban!");
}

void MixComposerData::reloadOpenedStock(db::Dataset& list, const QVariant& warehouse, const QVariant& maker) {
    // The place is kept by position, not by product, and has to be read before the list is closed.
    // If row 4 was current and only three rows are left, index 2 becomes current; when a product
    // has dropped out, its neighbour takes the place.
    const int row = list.isOpen() ? list.currentIndex() : -1;
    list.close();
    list.setSql(OpenedStockSql());
    list.setParam(QStringLiteral("Raktarazon"), warehouse);
    list.setParam(QStringLiteral("Kajagyartoazon"), maker.isNull() ? QVariant(0) : maker);
    list.open();
    list.fetchAll();
    if (row >= 0 && list.recordCount() > 0) list.setCurrentIndex(qMin(row, list.recordCount() - 1));
}

db::Decimal MixComposerData::mixTotal(const QVariant& warehouse, const QVariant& operatorKey) {
    db::Query q(conn_, QStringLiteral("Query2"));
    q.setSql(
        QStringLiteral("select sum(ar*mennyiseg) from kajamixtemp where Raktarazon=:Raktarazon and "
                       "Alkazon=:Alkazon"));
    q.setParam(QStringLiteral("Raktarazon"), warehouse);
    q.setParam(QStringLiteral("Alkazon"), operatorKey);
    q.open();
    // A sum without grouping gives one row even for an empty mix, with null in it, so no eof test
    // is needed and the total is zero.
    return decimalOf(q.field(0));
}

// The first column of the statement's first row; null when it has none.
QVariant MixComposerData::firstValue(const QString& sql, const QVariant& a, const QVariant& b) {
    db::Query q(conn_, QStringLiteral("MixAdat"));
    q.setSql(sql);
    q.setParam(QStringLiteral("A"), a);
    // Tested with isValid and not isNull: a statement with :A alone leaves b out, while a null of
    // a known type is still bound.
    if (b.isValid()) q.setParam(QStringLiteral("B"), b);
    q.open();
    return q.eof() ? QVariant() : q.field(0);
}

std::optional<int> MixComposerData::lastMixProduct(const QVariant& warehouse, const QVariant& operatorKey) {
    const QVariant product =
        firstValue(QStringLiteral("select KAJAAZON from KAJAMIXTEMP where RAKTARAZON = :A and ALKAZON = :B "
                                  "order by DATUM desc, AZON desc rows 1"),
                   warehouse, operatorKey);
    if (product.isNull()) return std::nullopt;
    return product.toInt();
}

// Zero means either no such product or no quantity stored; the caller cannot tell the two apart.
db::Decimal MixComposerData::unitsInBox(const QVariant& product) {
    return decimalOf(firstValue(QStringLiteral("select MENNYISEG2 from KAJA where AZON = :A"), product));
}

db::Decimal MixComposerData::portion(const QVariant& product) {
    return decimalOf(firstValue(QStringLiteral("select MENNYISEG3 from KAJA where AZON = :A"), product));
}

// Case does not matter. If several products share the barcode, the active one comes first and then
// the lowest AZON; an inactive product is still found when no active one has the code.
std::optional<int> MixComposerData::productByBarcode(const QString& code) {
    const QVariant product = firstValue(
        QStringLiteral("select AZON from KAJA where upper(EAN) = upper(:A) order by AKTIV desc, AZON rows 1"), code);
    if (product.isNull()) return std::nullopt;
    return product.toInt();
}

// "with lock" holds the row until the transaction ends, so the caller must have its ActionGuard
// open first. Without the lock another workstation could take the stock between the check and the
// write. Both callers count a missing row as zero stock.
std::optional<MixComposerData::StockRow> MixComposerData::lockedStockRow(const QVariant& product,
                                                                         const QVariant& warehouse) {
    db::Query q(conn_, QStringLiteral("MixKeszlet"));
    q.setSql(
        QStringLiteral("select MENNYISEG, MENNYISEG2 from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = :R "
                       "order by AZON rows 1 with lock"));
    q.setParam(QStringLiteral("K"), product);
    q.setParam(QStringLiteral("R"), warehouse);
    q.open();
    if (q.eof()) return std::nullopt;
    StockRow row{decimalOf(q.field(0)), decimalOf(q.field(1))};
    q.close();
    return row;
}

QString MixComposerData::addToMix(const QVariant& product, const QVariant& warehouse, const QVariant& operatorKey,
                                  const db::Decimal& quantity) {
    // Refused before the guard is opened, so no stock row is locked for it.
    if (quantity <= db::Decimal()) return QStringLiteral("A mennyiség legyen nagyobb nullánál!");
    db::ActionGuard guard(conn_);
    const std::optional<StockRow> row = lockedStockRow(product, warehouse);
    const db::Decimal opened = row ? row->opened : db::Decimal();
    // Taking exactly what is left is allowed: with 5 opened, 5 goes through and 6 returns the
    // message with the maximum 5.
    if (quantity > opened) return MixMaximumMessage(opened);
    db::StoredProc p(conn_, QStringLiteral("Proc_Kajamixtemp_Beszuras"));
    p.setParam(QStringLiteral("MENNYISEG"), QVariant::fromValue(quantity));
    p.setParam(QStringLiteral("RAKTARAZON"), warehouse);
    p.setParam(QStringLiteral("KAJAAZON"), product);
    p.setParam(QStringLiteral("ALKAZON"), operatorKey);
    p.execute();
    guard.commit();
    return {};
}

void MixComposerData::removeFromMix(const QVariant& row) {
    db::ActionGuard guard(conn_);
    db::StoredProc p(conn_, QStringLiteral("Proc_Kajamixtemp_Torles"));
    // The procedure gets kNoRow in place of a null key.
    p.setParam(QStringLiteral("MELYIK"), row.isNull() ? QVariant(procmode::mixrowdelete::kNoRow) : row);
    p.execute();
    guard.commit();
}

QString MixComposerData::openBoxes(const QVariant& product, const QVariant& warehouse, const QVariant& operatorKey,
                                   const db::Decimal& boxes) {
    db::ActionGuard guard(conn_);
    const std::optional<StockRow> row = lockedStockRow(product, warehouse);
    // Compared with MENNYISEG, the unopened stock; addToMix uses MENNYISEG2, the opened part, from
    // the same row.
    if (const QString why = BoxCountRefusal(boxes, row ? row->quantity : db::Decimal()); !why.isEmpty()) return why;
    db::StoredProc p(conn_, QStringLiteral("Proc_Kajadoboz_Bontas"));
    // The check above has refused fractions, so this only drops empty decimals: 3.00 is sent as 3.
    p.setParam(QStringLiteral("MENNYISEG"), QVariant::fromValue(boxes.rescaled(0)));
    p.setParam(QStringLiteral("RAKTARAZON"), warehouse);
    p.setParam(QStringLiteral("KAJAAZON"), product);
    p.setParam(QStringLiteral("ALKAZON"), operatorKey);
    p.execute();
    guard.commit();
    return {};
}

}  // namespace kelvora
