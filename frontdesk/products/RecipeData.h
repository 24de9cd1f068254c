#pragma once
// What the recipe and option dialogs read and write: a product's recipe lines (added at the end,
// changed, deleted, moved), its options, and the copy of another product's options or recipe.
// A line that would make a product its own ingredient at any depth is refused before anything
// is written, naming the product whose recipe closes the circle.
#include "database/Decimal.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// A product's recipe view as the editors count it: in the warehouse, level 0, every line, one batch.
inline const QString kRecipeViewSql =
    QStringLiteral("select * from proc_kajaturmix_lekerdez (:Kajaazon,:Raktarazon,:Szint,:Gyartasnal,:Gyartmenny)");
template <class Source>
void SetRecipeViewParams(Source& view, const QVariant& product, const QVariant& warehouse) {
    view.setParam(QStringLiteral("Kajaazon"), product);
    view.setParam(QStringLiteral("Raktarazon"), warehouse);
    view.setParam(QStringLiteral("Szint"), 0);
    view.setParam(QStringLiteral("Gyartasnal"), QStringLiteral("F"));
    view.setParam(QStringLiteral("Gyartmenny"), 1);
}

inline const QString kOwnIngredientMessage =
    QStringLiteral("Önmagát a terméket saját receptúrájába nem lehet felvenni!");
inline const QString kIngredientTwiceMessage =
    QStringLiteral("Ez a termék már szerepel ebben a receptúrában vagy körkörös hivatkozást okoz!");

// A recipe line as the add and change dialogs give it.
struct RecipeLine {
    QVariant ingredient;  // the add dialog's; the change dialog keeps the line's
    db::Decimal quantity;
    bool production = true;  // "Gyártásnál"
    bool onePiece = false;   // "Gyártás1db"
    QVariant device;         // MEROESZKOZ key; null or 1: none
};

// What the load dialog copies from the chosen product onto the target.
enum class LoadKind {
    ReplaceOptions = 1,
    AddOptions = 2,
    ReplaceRecipe = 3,
    AddRecipe = 4,
};

class RecipeData {
public:
    explicit RecipeData(db::DataModule& dm);

    // Why `ingredient` cannot join the recipe of `product`: itself, already a line (active or
    // not), or a product whose recipe holds `product` at any depth; empty when it can.
    QString addRefusal(const QVariant& product, const QVariant& ingredient);
    // The product whose recipe holds `product` directly, found under `ingredient` at any depth.
    std::optional<QString> circleCloser(const QVariant& product, const QVariant& ingredient);
    // The name of the product's sale unit.
    QString unitName(const QVariant& product);
    // The highest position of the recipe plus one; 1 for an empty recipe.
    int nextPosition(const QVariant& product);
    // A new line at the end with the ingredient's box unit and its portion price in the
    // warehouse; the refusal when there is one, and then nothing is written.
    QString addLine(const QVariant& product, const RecipeLine& line, const QVariant& warehouse,
                    const QVariant& operatorKey);
    void changeLine(const QVariant& lineKey, const RecipeLine& line);
    void deleteLine(const QVariant& lineKey);
    // The shared product list read again over what the add dialog offers as ingredients: the
    // active products marked "Kalkulációnál".
    void offerIngredients(db::Dataset& products);

    // Swaps the line with its neighbour in the recipe's order (position, then key); lines that
    // share a position are numbered 1… first, so a move always swaps the two. False when the
    // line is first (up) or last (down).
    bool moveLine(const QVariant& product, const QVariant& lineKey, bool up);

    // Why the recipe of `source` cannot be copied onto `target`: one of its ingredients holds
    // `target` at some depth; empty when it can.
    QString loadRefusal(const QVariant& source, const QVariant& target);
    // The options or the recipe of `source` copied onto `target`; the refusal of a recipe that
    // would close a circle, and then nothing changes.
    QString load(LoadKind kind, const QVariant& source, const QVariant& target, const QVariant& operatorKey);

    // A new option of `product`; its key.
    QVariant addOption(const QVariant& product, const QVariant& optionProduct, const QString& name,
                       const db::Decimal& quantity, const db::Decimal& surcharge, const QVariant& operatorKey);
    void changeOption(const QVariant& optionKey, const db::Decimal& quantity, const db::Decimal& surcharge,
                      const QVariant& operatorKey);

private:
    QString productName(const QVariant& product);
    db::DataModule& dm_;
};

}  // namespace kelvora
