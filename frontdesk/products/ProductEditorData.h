#pragma once
// What the product editor reads and writes: the shared product list under the editor's filter
// (read through its name index, so a large catalogue opens at once), the look-up of a scanned
// code among the listed products' own and extra barcodes, the counts behind the name and
// barcode warnings, the product's stock row in a warehouse (a changed quantity written as a
// stock correction, so stock never changes without a movement row) and its extra barcodes.
#include "database/Decimal.h"

#include <QString>
#include <QVariant>
#include <memory>
#include <optional>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// The editor's two radio groups.
struct ProductFilter {
    enum Activity { ActiveOnly, InactiveOnly };
    enum Kind { EveryKind, Finished, SemiFinished, RawMaterial };
    Activity activity = ActiveOnly;
    Kind kind = EveryKind;
};

// The product list's text under the filter.
QString ProductListQuery(const ProductFilter& filter);
// What the product list holds once the editor is left: the active products outside group 3.
QString UsualProductListQuery();

// An extra barcode is 8, 12 or 13 characters long.
bool ExtraBarcodeLengthAllowed(const QString& code);
inline const QString kExtraBarcodeLengthMessage = QStringLiteral("A vonalkód hossza 8 vagy 12 vagy 13 karakter lehet!");

// A product's stock row in one warehouse as the editor shows it.
struct StockRow {
    QVariant key;  // null: the product has no row in that warehouse
    db::Decimal quantity;
    db::Decimal salePrice;
    db::Decimal purchasePrice;
    db::Decimal portionPrice;
    db::Decimal countedQuantity;  // "Leltárkor:"
    db::Decimal openedQuantity;   // "Kibontva:"
    db::Decimal minimumStock;
    bool operator==(const StockRow&) const = default;
};

// The recipe's totals as the editor's five boxes show them.
struct RecipeTotals {
    QString kiloPrice;    // "1 kg ára:"
    QString piecePrice;   // "1 db ára:"
    QString pieceWeight;  // "1 db súlya:"
    QString totalWeight;  // "Össz.súly:"
    QString totalPrice;   // "Össz.ár:"
};

// A new extra barcode as the add dialog gives it.
struct ExtraBarcode {
    QString name;
    QString remark;
    QString code;
    db::Decimal quantity = db::Decimal::fromInt(1);
    db::Decimal unitPrice;
};

class ProductEditorData {
public:
    explicit ProductEditorData(db::DataModule& dm);
    ~ProductEditorData();

    // The shared product list (`Kaja`); its current row is the product shown.
    db::Dataset& products();
    QVariant currentProduct();
    // The list read again under the filter, on `keep` when it is listed, else on its first row.
    void showFiltered(const ProductFilter& filter, const QVariant& keep);
    // The list back on the program's usual query, on `keep` when it is listed.
    void restoreUsualList(const QVariant& keep);
    // Moves the list onto the product; false when the filter does not list it.
    bool moveTo(const QVariant& product);

    // The listed product whose own barcode (letter case ignored) or active extra barcode is
    // `code`; nothing when the filter lists none.
    std::optional<int> listedProductWithCode(const ProductFilter& filter, const QString& code);
    // How many products, active or not, carry the name or the barcode.
    int productsNamed(const QString& name);
    int productsWithBarcode(const QString& barcode);

    // The product's pending edit written and committed as one action (nothing when none is
    // pending); a refusal is thrown and the edit stays.
    void storeProduct();
    // AKTIV 'F' for the product shown, committed.
    void deactivateProduct();

    std::optional<StockRow> stockRow(const QVariant& product, const QVariant& warehouse);
    // `after` written over `before` (what the operator saw) as one action: a changed quantity
    // through the stock correction, which records the movement; the other columns by key.
    void storeStock(const StockRow& before, const StockRow& after, const QVariant& operatorKey);

    // The recipe view of the product counted in the warehouse, read into `recipe()` (its last
    // row the totals); the totals when it has a recipe (two rows at least), else the view closed.
    std::optional<RecipeTotals> showRecipe(const QVariant& product, const QVariant& warehouse);
    db::Dataset& recipe() { return *recipe_; }

    // The extra barcodes of the product shown (`Kajaeanok`).
    db::Dataset& extraBarcodes();
    // The name of another product that already carries `code`, as its own barcode or as an
    // active extra barcode.
    std::optional<QString> otherProductWithCode(const QString& code, const QVariant& product);
    void addExtraBarcode(const ExtraBarcode& barcode, const QVariant& product, const QVariant& operatorKey);
    void deleteExtraBarcode(const QVariant& key);

    // The options of the product shown (`Kajararafizet`): one deleted, or every name and
    // price brought up to date from the warehouse.
    db::Dataset& options();
    void deleteOption(const QVariant& key);
    void refreshOptions(const QVariant& warehouse);

private:
    void reread(db::Dataset& list);
    db::DataModule& dm_;
    std::unique_ptr<db::Dataset> recipe_;
};

}  // namespace kelvora
