/*
 * Reads and writes a product's fifteen nutrient values and gathers the rows of the nutrient sheet.
 * The table in NutrientKinds drives both directions: an entry's position picks the recipe view's
 * column on reading, its id picks the array slot and the stored row on writing. Recipe figures are
 * not added up here; recipeRows reads the view whole and its last row is taken as the total. Both
 * writing methods commit their own guard and only then call reopenList, so an open shared list is
 * read after the commit.
 */
#include "frontdesk/products/NutrientData.h"

#include "core/ProductLists.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "frontdesk/products/RecipeData.h"
#include "shared/DatasetModel.h"
#include "shared/FlagColumn.h"

namespace kelvora {
namespace {

// The unit rows behind the keys: 1 darab, 2 gramm, 15 kilokalória.
constexpr int kPieceUnit = 1;
constexpr int kGramUnit = 2;
constexpr int kKilocalorieUnit = 15;

// Compared with MEGNEV of the view's rows to keep the total out of the component lines, so it must
// match the view's text exactly, accents and colon included.
const QString kTotalRowName = QStringLiteral("ÖSSZESEN:");

db::Decimal decimalOf(const QVariant& v) { return v.isNull() ? db::Decimal() : v.value<db::Decimal>(); }

QVariant decimalValue(const db::Decimal& value) { return QVariant::fromValue(value); }

void openRecipe(db::Query& q, const QVariant& product, const QVariant& warehouse) {
    q.setSql(kRecipeViewSql);
    SetRecipeViewParams(q, product, warehouse);
    q.open();
}

struct RecipeRow {
    QString name;
    db::Decimal weight;
    RecipeNutrients nutrients;
};

// Turns the query's current row into amounts and flags without moving the cursor. The entries of
// NutrientKinds are used by position: 0 to 3 give the amounts, 4 to 14 the allergens, so position
// 6 (TOJAS) fills allergens[2].
RecipeRow readRecipeRow(db::Query& q) {
    RecipeRow row;
    row.name = q.field(QStringLiteral("MEGNEV")).toString();
    row.weight = decimalOf(q.field(QStringLiteral("OSULY")));
    const auto& kinds = NutrientKinds();
    for (int i = 0; i < kNutrientAmounts; ++i) {
        row.nutrients.per100g.amounts[size_t(i)] =
            decimalOf(q.field(QString::fromLatin1(kinds[size_t(i)].recipeColumn)));
        // Only the first four entries name a per-piece column; the allergens hold an empty string
        // there, so this read must stay inside the loop over the amounts.
        row.nutrients.perPiece[size_t(i)] = decimalOf(q.field(QString::fromLatin1(kinds[size_t(i)].pieceColumn)));
    }
    for (int i = 0; i < kAllergens; ++i)
        row.nutrients.per100g.allergens[size_t(i)] =
            q.field(QString::fromLatin1(kinds[size_t(kNutrientAmounts + i)].recipeColumn)).toString() == u"T";
    return row;
}

std::vector<RecipeRow> recipeRows(db::Connection& connection, const QVariant& product, const QVariant& warehouse) {
    db::Query q(connection, QStringLiteral("Kajaturmix_Lekerdez"));
    openRecipe(q, product, warehouse);
    std::vector<RecipeRow> rows;
    for (; !q.eof(); q.next()) rows.push_back(readRecipeRow(q));
    return rows;
}

}  // namespace

// Entries must stay in id order, with the id equal to the position plus one: store finds an array
// slot from the id, while readRecipeRow uses the position. The array is built at the first call
// and shared afterwards.
const std::array<NutrientKind, kNutrientAmounts + kAllergens>& NutrientKinds() {
    static const std::array<NutrientKind, kNutrientAmounts + kAllergens> kinds{{
        {1, "Energia (kcal)", kKilocalorieUnit, "SZAZGENERGIA", "ENERGIA"},
        {2, "Fehérje (g)", kGramUnit, "SZAZGFEHERJE", "FEHERJE"},
        {3, "Zsír (g)", kGramUnit, "SZAZGZSIR", "ZSIR"},
        {4, "Szénhidrát (g)", kGramUnit, "SZAZGSZENHIDRAT", "SZENHIDRAT"},
        {5, "Édesítőszer", kPieceUnit, "EDESITOSZER", ""},
        {6, "Glutén", kPieceUnit, "GLUTEN", ""},
        {7, "Tojás", kPieceUnit, "TOJAS", ""},
        {8, "Cukor", kPieceUnit, "CUKOR", ""},
        {9, "Tej", kPieceUnit, "TEJ", ""},
        {10, "Földimogyoró", kPieceUnit, "FOLDIMOGYORO", ""},
        {11, "Dió", kPieceUnit, "DIO", ""},
        {12, "Mustár", kPieceUnit, "MUSTAR", ""},
        {13, "Szezám", kPieceUnit, "SZEZAM", ""},
        {14, "Szulfitok", kPieceUnit, "SZULFITOK", ""},
        {15, "Szója", kPieceUnit, "SZOJA", ""},
    }};
    return kinds;
}

NutrientData::NutrientData(db::DataModule& dm) : dm_(dm) {}

bool NutrientData::hasOwnTable(const QVariant& product) {
    if (product.isNull()) return false;
    db::Query q(dm_.connection(), QStringLiteral("Query1"));
    q.setSql(QStringLiteral("select TAPANYAGVAN from KAJA where AZON = :K"));
    q.setParam(QStringLiteral("K"), product);
    q.open();
    return !q.eof() && q.field(0).toString() == u"T";
}

std::map<int, StoredNutrient> NutrientData::storedValues(const QVariant& product) {
    std::map<int, StoredNutrient> values;
    if (product.isNull()) return values;
    db::Query q(dm_.connection(), QStringLiteral("Query1"));
    q.setSql(
        QStringLiteral("select TAPANYAGAZON, MENNYISEG, VANBENNE from KAJATAPANYAG "
                       "where KAJAAZON = :K and AKTIV = 'T' order by AZON"));
    q.setParam(QStringLiteral("K"), product);
    q.open();
    for (; !q.eof(); q.next()) {
        const int id = q.field(0).toInt();
        if (id < 1 || id > kNutrientAmounts + kAllergens) continue;
        // Rows come in AZON order and overwrite by id, so of two active rows with the same
        // TAPANYAGAZON the one with the higher AZON is kept.
        values[id] = StoredNutrient{decimalOf(q.field(1)), q.field(2).toString() == u"T"};
    }
    return values;
}

std::optional<RecipeNutrients> NutrientData::recipeTotals(const QVariant& product, const QVariant& warehouse) {
    if (product.isNull()) return std::nullopt;
    const std::vector<RecipeRow> rows = recipeRows(dm_.connection(), product, warehouse);
    // The last row is the total, so a single row would be a total without any component line and
    // is treated as no recipe.
    if (rows.size() < 2) return std::nullopt;
    return rows.back().nutrients;
}

// Looks up the held rows first, then makes one procedure call per kind, either changing or
// inserting. Only active rows count as held, so a kind whose row is inactive goes to the insert.
// The guard is committed once, after the fifteenth call; an exception before that skips both the
// commit and the reopening.
void NutrientData::store(const QVariant& product, const NutrientValues& values, const QVariant& operatorKey) {
    const std::map<int, StoredNutrient> held = storedValues(product);
    db::ActionGuard guard(dm_.connection());
    for (const NutrientKind& kind : NutrientKinds()) {
        const bool amount = kind.id <= kNutrientAmounts;
        // For an amount the slot is the id less one: id 3 reads amounts[2]. An allergen is stored
        // with quantity zero.
        const db::Decimal quantity = amount ? values.amounts[size_t(kind.id - 1)] : db::Decimal();
        // For an allergen the four amounts come off as well, so id 5 reads allergens[0]. The test
        // of amount must stand first: for id 1 the index would be -4, which the cast turns into a
        // huge number.
        const QString present = flagText(!amount && values.allergens[size_t(kind.id - 1 - kNutrientAmounts)]);
        if (held.count(kind.id)) {
            db::StoredProc& update = dm_.proc(QStringLiteral("Proc_Kajatapanyag_Modosit"));
            update.clearParams();
            update.setParam(QStringLiteral("KAJAAZON"), product);
            update.setParam(QStringLiteral("TAPANYAGAZON"), kind.id);
            update.setParam(QStringLiteral("VANBENNE"), present);
            update.setParam(QStringLiteral("MENNYISEG"), decimalValue(quantity));
            update.execute();
        } else {
            db::StoredProc& insert = dm_.proc(QStringLiteral("Proc_Kajatapanyag_Beszuras"));
            insert.clearParams();
            insert.setParam(QStringLiteral("MEGNEV"), QString::fromUtf8(kind.storedName));
            insert.setParam(QStringLiteral("MEGJEGY"), QString());
            insert.setParam(QStringLiteral("KAJAAZON"), product);
            insert.setParam(QStringLiteral("TAPANYAGAZON"), kind.id);
            insert.setParam(QStringLiteral("VANBENNE"), present);
            insert.setParam(QStringLiteral("MENNYISEG"), decimalValue(quantity));
            insert.setParam(QStringLiteral("MERTEKEAZON"), kind.unitKey);
            insert.setParam(QStringLiteral("ALKAZON"), operatorKey);
            insert.execute();
        }
    }
    guard.commit();
    reopenList();
}

void NutrientData::deleteAll(const QVariant& product) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& remove = dm_.proc(QStringLiteral("Proc_Kajatapanyag_Torles_Mind"));
    remove.clearParams();
    remove.setParam(QStringLiteral("KAJAAZON"), product);
    remove.execute();
    guard.commit();
    reopenList();
}

// Runs one recipe query for each listed product, so the time grows with the list. A closed product
// list gives an empty result; it is not opened here.
std::vector<SheetProduct> NutrientData::sheetProducts(const QVariant& warehouse) {
    std::vector<SheetProduct> products;
    db::Dataset& list = ProductLists(dm_).products();
    if (!list.isOpen()) return products;
    list.fetchAll();
    const int key = list.fieldIndex(QStringLiteral("AZON"));
    const int name = list.fieldIndex(QStringLiteral("MEGNEV"));
    const int pieces = list.fieldIndex(QStringLiteral("KISZERELES"));
    for (int r = 0; r < list.recordCount(); ++r) {
        SheetProduct product;
        product.name = list.value(r, name).toString();
        product.pieces = ui::AmountText(decimalOf(list.value(r, pieces)));
        // decimalOf has turned a null into zero, so its text is dropped to keep a missing value
        // apart from a real zero.
        if (list.value(r, pieces).isNull()) product.pieces.clear();
        const std::vector<RecipeRow> rows = recipeRows(dm_.connection(), list.value(r, key), warehouse);
        // The same limit as in recipeTotals. Below it the product keeps hasRecipe false and the
        // sheet gives it only its head line.
        if (rows.size() >= 2) {
            product.hasRecipe = true;
            const RecipeRow& total = rows.back();
            product.totalWeight = total.weight;
            product.per100g = total.nutrients.per100g.amounts;
            product.allergens = total.nutrients.per100g.allergens;
            for (const RecipeRow& row : rows)
                if (row.name != kTotalRowName) product.lines.emplace_back(row.name, row.weight);
        }
        products.push_back(std::move(product));
    }
    return products;
}

void NutrientData::reopenList() {
    // The shared list of the product's rows reads them again where it is in use.
    if (db::Dataset* list = dm_.findDataset(QStringLiteral("Kajatapanyag")); list && list->isOpen()) {
        list->close();
        list->open();
    }
}

}  // namespace kelvora
