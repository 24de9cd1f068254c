/*
 * Works on one shared dataset of KAJA rows and, beside it, on stock, extra barcodes and options
 * through queries and stored procedures. showFiltered() puts its own select on the shared dataset,
 * so restoreUsualList() has to follow when the editor is done with it. Product edits are made on
 * the dataset's current row and stored by storeProduct(). Each write runs under an ActionGuard and
 * commits as its last database step, so an exception on the way skips the commit. After a change
 * to extra barcodes or options the matching list is read again.
 */
#include "frontdesk/products/ProductEditorData.h"

#include "core/ProcedureModes.h"
#include "core/ProductLists.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "database/StoredProc.h"
#include "frontdesk/products/RecipeData.h"

namespace kelvora {
namespace {

// The filter's conditions on the product table, its columns named through `alias`.
QString filterConditions(const ProductFilter& filter, const QString& alias) {
    // `alias` brings its own dot: an empty one gives aktiv='T', "K." gives K.aktiv='T'. The text
    // starts without "and", so it fits straight after "where" or after a caller's own "and".
    QString where = alias + (filter.activity == ProductFilter::ActiveOnly ? QStringLiteral("aktiv='T'")
                                                                          : QStringLiteral("aktiv='F'"));
    switch (filter.kind) {
    case ProductFilter::EveryKind: break;
    case ProductFilter::Finished: where += QStringLiteral(" and %1kesztermek='T'").arg(alias); break;
    case ProductFilter::SemiFinished: where += QStringLiteral(" and %1felkesztermek='T'").arg(alias); break;
    case ProductFilter::RawMaterial: where += QStringLiteral(" and %1alapanyag='T'").arg(alias); break;
    }
    return where;
}

QVariant decimalValue(const db::Decimal& value) { return QVariant::fromValue(value); }

// The first by name of the rows (key, name) a code finds. The few rows are ordered here, so the
// database reads them through the barcode's index and not along the name's.
std::optional<std::pair<QVariant, QString>> firstByName(db::Connection& connection, const QString& sql,
                                                        const QVariantMap& params) {
    db::Query q(connection, QStringLiteral("Query1"));
    q.setSql(sql);
    for (auto it = params.begin(); it != params.end(); ++it) q.setParam(it.key(), it.value());
    q.open();
    std::optional<std::pair<QVariant, QString>> first;
    // All rows are read, since the select gives no order. The strict comparison keeps the first
    // row read when names are equal. QString's < goes by character code and not by alphabet, so
    // "Z" comes before "a".
    for (; !q.eof(); q.next()) {
        const QString name = q.field(1).toString();
        if (!first || name < first->second) first = std::make_pair(q.field(0), name);
    }
    return first;
}

// A NULL column becomes a default-constructed Decimal, so the caller does not see that the column
// was empty.
db::Decimal decimalField(db::Query& q, int column) {
    const QVariant v = q.field(column);
    return v.isNull() ? db::Decimal() : v.value<db::Decimal>();
}

}  // namespace

// ActiveOnly with SemiFinished, for example, gives "where aktiv='T' and felkesztermek='T' order by
// megnev"; EveryKind leaves just the aktiv condition.
QString ProductListQuery(const ProductFilter& filter) {
    return QStringLiteral("select * from KAJA where %1 order by megnev").arg(filterConditions(filter, QString()));
}

// Narrower than the editor's ActiveOnly filter, which keeps group 3. A row with a NULL
// kajacsopazon drops out too, because NULL<>3 is not true in SQL.
QString UsualProductListQuery() {
    return QStringLiteral("select * from KAJA where aktiv='T' and kajacsopazon<>3 order by megnev");
}

// Looks at the length alone, not at the characters: 13 letters pass as 13 digits do, while 14
// characters fail although the look-ups take codes that long.
bool ExtraBarcodeLengthAllowed(const QString& code) {
    const qsizetype length = code.size();
    return length == 8 || length == 12 || length == 13;
}

namespace {

db::DatasetOptions readOnlyList() {
    db::DatasetOptions options;
    options.readOnly = true;
    return options;
}

}  // namespace

// The recipe view is a dataset of this object's own, unlike the lists taken from the data module,
// so opening and closing it leaves those alone.
ProductEditorData::ProductEditorData(db::DataModule& dm)
    : dm_(dm), recipe_(std::make_unique<db::Dataset>(dm.connection(), QStringLiteral("Kajaturmix_Lekerdez"),
                                                     kRecipeViewSql, readOnlyList())) {}

// Defined here, where db::Dataset is a complete type: the header just declares it, and unique_ptr
// needs the full type to delete it.
ProductEditorData::~ProductEditorData() = default;

db::Dataset& ProductEditorData::products() { return ProductLists(dm_).products(); }

// Null covers both a closed list and an open one without a current row, so callers need a single
// check.
QVariant ProductEditorData::currentProduct() {
    db::Dataset& list = products();
    return list.isOpen() && list.currentIndex() >= 0 ? list.field(QStringLiteral("AZON")) : QVariant();
}

void ProductEditorData::showFiltered(const ProductFilter& filter, const QVariant& keep) {
    db::Dataset& list = products();
    // The select is replaced while the list is closed and takes effect with the open() below.
    list.close();
    list.setSql(ProductListQuery(filter));
    list.open();
    // `keep` may have fallen out of the filter, for instance an active product once InactiveOnly
    // is chosen; the list then goes to its first row.
    if (keep.isNull() || !list.locate(QStringLiteral("AZON"), keep)) list.first();
}

void ProductEditorData::restoreUsualList(const QVariant& keep) {
    db::Dataset& list = products();
    list.close();
    list.setSql(UsualProductListQuery());
    list.open();
    if (!keep.isNull()) list.locate(QStringLiteral("AZON"), keep);
}

// Opens a closed list with whatever select it holds at the time, even when `product` is null and
// the answer is false.
bool ProductEditorData::moveTo(const QVariant& product) {
    db::Dataset& list = products();
    if (!list.isOpen()) list.open();
    return !product.isNull() && list.locate(QStringLiteral("AZON"), product);
}

// An own barcode wins over an extra one, whatever the names. Letter case is ignored for the own
// barcode alone: "ab123456" finds a KAJA row with "AB123456", but not such a row in KAJAEANOK.
// Codes over 14 characters return early and so never reach the casts to varchar(14).
std::optional<int> ProductEditorData::listedProductWithCode(const ProductFilter& filter, const QString& code) {
    // No barcode column holds more than 14 characters.
    if (code.isEmpty() || code.size() > 14) return std::nullopt;
    // Its own barcode first, through the upper-cased barcode index; then the extra barcodes.
    if (const auto own = firstByName(dm_.connection(),
                                     QStringLiteral("select AZON, MEGNEV from KAJA where upper(EAN) = "
                                                    "upper(cast(:C as varchar(14))) and %1")
                                         .arg(filterConditions(filter, QString())),
                                     {{QStringLiteral("C"), code}}))
        return own->first.toInt();
    // The filter is applied to the product behind the extra barcode, hence the "K." prefix;
    // E.AKTIV is a separate condition on the barcode row itself.
    if (const auto extra =
            firstByName(dm_.connection(),
                        QStringLiteral("select K.AZON, K.MEGNEV from KAJAEANOK E join KAJA K on K.AZON = "
                                       "E.KAJAAZON where E.EAN = cast(:C as varchar(14)) and "
                                       "E.AKTIV = 'T' and %1")
                            .arg(filterConditions(filter, QStringLiteral("K."))),
                        {{QStringLiteral("C"), code}}))
        return extra->first.toInt();
    return std::nullopt;
}

// Counts exact matches, a stored product under edit included, so a product that alone has its name
// gives 1 and not 0.
int ProductEditorData::productsNamed(const QString& name) {
    db::Query q(dm_.connection(), QStringLiteral("Query1"));
    q.setSql(QStringLiteral("select count(*) from KAJA where MEGNEV = cast(:M as varchar(100))"));
    q.setParam(QStringLiteral("M"), name);
    q.open();
    return q.field(0).toInt();
}

// Looks at own barcodes alone and respects letter case; otherProductWithCode() is the one that
// searches KAJAEANOK as well.
int ProductEditorData::productsWithBarcode(const QString& barcode) {
    db::Query q(dm_.connection(), QStringLiteral("Query1"));
    q.setSql(QStringLiteral("select count(*) from KAJA where EAN = cast(:E as varchar(14))"));
    q.setParam(QStringLiteral("E"), barcode);
    q.open();
    return q.field(0).toInt();
}

void ProductEditorData::storeProduct() {
    db::Dataset& list = products();
    // A tick posts at once: what was posted is committed with the edit.
    db::ActionGuard guard(dm_.connection());
    // In Browse state there is nothing to post, yet the commit below still runs for rows posted
    // earlier.
    if (list.isOpen() && list.state() != db::Dataset::State::Browse) list.post();
    guard.commit();
}

// The row stays in KAJA with its flag changed. The list is not read again here, so a filter on
// active products takes effect on it at the next showFiltered() or restoreUsualList().
void ProductEditorData::deactivateProduct() {
    db::Dataset& list = products();
    if (currentProduct().isNull()) return;
    db::ActionGuard guard(dm_.connection());
    list.edit();
    list.setField(QStringLiteral("AKTIV"), QStringLiteral("F"));
    list.post();
    guard.commit();
}

// Nothing comes back for a null key, without a query, or when the warehouse has no row for the
// product. "AKTIV desc" puts 'T' before 'F', and AZON settles ties by the lowest key.
std::optional<StockRow> ProductEditorData::stockRow(const QVariant& product, const QVariant& warehouse) {
    if (product.isNull() || warehouse.isNull()) return std::nullopt;
    db::Query q(dm_.connection(), QStringLiteral("Query1"));
    // The active row first, where a product was given more than one.
    q.setSql(
        QStringLiteral("select first 1 AZON, MENNYISEG, AR, BESZERAR, AR2, MENNYISEG3, MENNYISEG2, MINKESZLET "
                       "from RAKTARKESZLET where RAKTARAZON = :R and KAJAAZON = :K order by AKTIV desc, AZON"));
    q.setParam(QStringLiteral("R"), warehouse);
    q.setParam(QStringLiteral("K"), product);
    q.open();
    if (q.eof()) return std::nullopt;
    StockRow row;
    row.key = q.field(0);
    row.quantity = decimalField(q, 1);
    row.salePrice = decimalField(q, 2);
    row.purchasePrice = decimalField(q, 3);
    row.portionPrice = decimalField(q, 4);
    // The fields are read by position, so they must keep the order of the select: MENNYISEG3 is
    // column 5 and MENNYISEG2 column 6.
    row.countedQuantity = decimalField(q, 5);
    row.openedQuantity = decimalField(q, 6);
    row.minimumStock = decimalField(q, 7);
    return row;
}

void ProductEditorData::storeStock(const StockRow& before, const StockRow& after, const QVariant& operatorKey) {
    // The comparison covers all fields, so saving an untouched form writes no movement and no
    // update.
    if (before.key.isNull() || before == after) return;
    db::ActionGuard guard(dm_.connection());
    if (after.quantity != before.quantity) {
        // The correction sets the quantity and records the difference as a movement.
        db::StoredProc& correction = dm_.proc(QStringLiteral("Proc_Raktarmozgas_Beszuras"));
        // The data module hands out the procedure by reference, so values left from an earlier
        // call are cleared before new ones are set.
        correction.clearParams();
        correction.setParam(QStringLiteral("MELYIK"), procmode::stockmove::kCorrection);
        correction.setParam(QStringLiteral("RAKTARKESZLETBOLAZON"), before.key);
        correction.setParam(QStringLiteral("RAKTARKESZLETBEAZON"), before.key);
        // The new quantity is passed, not the difference: going from 10 to 8 sends 8. The same
        // stock row is given as source and as target.
        correction.setParam(QStringLiteral("MENNYISEG"), decimalValue(after.quantity));
        correction.setParam(QStringLiteral("AR"), decimalValue(after.salePrice));
        correction.setParam(QStringLiteral("STATUS"), 1);
        correction.setParam(QStringLiteral("ALKAZON"), operatorKey);
        correction.execute();
    }
    // MENNYISEG is left out of this update because the correction above has dealt with it. A
    // change of price alone therefore comes straight here and records no movement.
    db::Query q(dm_.connection(), QStringLiteral("Query1"));
    q.setSql(
        QStringLiteral("update RAKTARKESZLET set AR = :AR, BESZERAR = :BESZERAR, AR2 = :AR2, MENNYISEG3 = :M3, "
                       "MENNYISEG2 = :M2, MINKESZLET = :MIN, ALKAZON = :ALK where AZON = :K"));
    q.setParam(QStringLiteral("AR"), decimalValue(after.salePrice));
    q.setParam(QStringLiteral("BESZERAR"), decimalValue(after.purchasePrice));
    q.setParam(QStringLiteral("AR2"), decimalValue(after.portionPrice));
    q.setParam(QStringLiteral("M3"), decimalValue(after.countedQuantity));
    q.setParam(QStringLiteral("M2"), decimalValue(after.openedQuantity));
    q.setParam(QStringLiteral("MIN"), decimalValue(after.minimumStock));
    q.setParam(QStringLiteral("ALK"), operatorKey);
    q.setParam(QStringLiteral("K"), before.key);
    // The parameters are bound once, outside the lambda, so a repeated run sends the same values.
    // The commit that follows covers the correction and this update together.
    db::runAgainWhenADeskCommitted(dm_.connection(), [&q] { q.execSql(); });
    guard.commit();
}

std::optional<RecipeTotals> ProductEditorData::showRecipe(const QVariant& product, const QVariant& warehouse) {
    db::Dataset& view = *recipe_;
    // Closed first, so that a null product does not leave the previous recipe on view.
    view.close();
    if (product.isNull()) return std::nullopt;
    SetRecipeViewParams(view, product, warehouse);
    view.open();
    // All rows are fetched before counting, as the decision below depends on the full number.
    view.fetchAll();
    if (view.recordCount() < 2) {
        view.close();
        return std::nullopt;
    }
    // The totals are read from the current row, so the view has to stand on its last one; it stays
    // open there for the caller.
    view.last();
    const auto number = [&view](const char* column, int decimals) {
        const QVariant v = view.field(QString::fromLatin1(column));
        const double amount =
            v.userType() == qMetaTypeId<db::Decimal>() ? v.value<db::Decimal>().toDouble() : v.toDouble();
        return QString::number(amount, 'f', decimals);
    };
    // Prices are rounded to whole units and weights to three decimals: 1234.56 shows as "1235" and
    // 0.25 as "0.250". QString::number puts in no thousands separators.
    return RecipeTotals{number("KILOSAR", 0), number("DARABAR", 0), number("DARABSULY", 3), number("OSULY", 3),
                        number("OSSZAR", 0)};
}

db::Dataset& ProductEditorData::extraBarcodes() {
    db::Dataset& list = dm_.dataset(QStringLiteral("Kajaeanok"));
    if (!list.isOpen()) list.open();
    return list;
}

// Products that are not active count as well, since neither select tests KAJA's own AKTIV.
// `product` must be a real key: a comparison with NULL is not true in SQL, so a null one would
// find nothing.
std::optional<QString> ProductEditorData::otherProductWithCode(const QString& code, const QVariant& product) {
    const QVariantMap params{{QStringLiteral("C"), code}, {QStringLiteral("P"), product}};
    if (const auto own = firstByName(
            dm_.connection(),
            QStringLiteral("select AZON, MEGNEV from KAJA where EAN = cast(:C as varchar(14)) and AZON <> :P"), params))
        return own->second;
    if (const auto extra =
            firstByName(dm_.connection(),
                        QStringLiteral("select K.AZON, K.MEGNEV from KAJAEANOK E join KAJA K on K.AZON = "
                                       "E.KAJAAZON where E.EAN = cast(:C as varchar(14)) and "
                                       "E.AKTIV = 'T' and E.KAJAAZON <> :P"),
                        params))
        return extra->second;
    return std::nullopt;
}

void ProductEditorData::addExtraBarcode(const ExtraBarcode& barcode, const QVariant& product,
                                        const QVariant& operatorKey) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& insert = dm_.proc(QStringLiteral("Proc_Kajaeanok_Beszuras"));
    insert.clearParams();
    insert.setParam(QStringLiteral("MEGNEV"), barcode.name);
    insert.setParam(QStringLiteral("MEGJEGY"), barcode.remark);
    insert.setParam(QStringLiteral("EAN"), barcode.code);
    insert.setParam(QStringLiteral("MENNYISEG"), decimalValue(barcode.quantity));
    insert.setParam(QStringLiteral("AR"), decimalValue(barcode.unitPrice));
    insert.setParam(QStringLiteral("KAJAAZON"), product);
    insert.setParam(QStringLiteral("ALKAZON"), operatorKey);
    insert.execute();
    guard.commit();
    // Read again after the commit, so the list shows what was stored. If the procedure throws,
    // this line is not reached and the list stays as it was.
    reread(extraBarcodes());
}

void ProductEditorData::deleteExtraBarcode(const QVariant& key) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& remove = dm_.proc(QStringLiteral("Proc_Kajaeanok_Torles"));
    remove.clearParams();
    // MELYIK holds the key of the row to delete here, whereas in the stock correction it selects
    // the kind of movement.
    remove.setParam(QStringLiteral("MELYIK"), key);
    remove.execute();
    guard.commit();
    reread(extraBarcodes());
}

db::Dataset& ProductEditorData::options() {
    db::Dataset& list = dm_.dataset(QStringLiteral("Kajararafizet"));
    if (!list.isOpen()) list.open();
    return list;
}

void ProductEditorData::deleteOption(const QVariant& key) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& remove = dm_.proc(QStringLiteral("Proc_Kajararafizet_Torles"));
    remove.clearParams();
    remove.setParam(QStringLiteral("MELYIK"), key);
    remove.execute();
    guard.commit();
    reread(options());
}

// The procedure gets the warehouse alone and no product key, so its reach is not limited by the
// product shown.
void ProductEditorData::refreshOptions(const QVariant& warehouse) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& refresh = dm_.proc(QStringLiteral("Proc_Kajararafizet_Frissites"));
    refresh.clearParams();
    refresh.setParam(QStringLiteral("RAKTARAZON"), warehouse);
    refresh.execute();
    guard.commit();
    reread(options());
}

// Closing gives up the current row and nothing here restores it; a caller that needs its position
// has to locate it again.
void ProductEditorData::reread(db::Dataset& list) {
    list.close();
    list.open();
    list.fetchAll();
}

}  // namespace kelvora
