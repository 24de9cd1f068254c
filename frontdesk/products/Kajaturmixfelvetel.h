#pragma once
// TKajaturmixfelvetel: "Receptúra felvétel", one new line of a product's recipe: an active
// product marked "Kalkulációnál" as the ingredient, its quantity, the two production flags and
// the measuring device. The product itself, an ingredient already in the recipe and one that
// would close a circle are refused; the dialog stays open with what was typed.
#include "frontdesk/products/ProductTables.h"
#include "frontdesk/products/RecipeData.h"
#include "frontdesk/products/RecipeLineFields.h"

#include <QDialog>

namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
}

namespace kelvora {

class TKajaturmixfelvetel : public QDialog {
    Q_OBJECT
public:
    explicit TKajaturmixfelvetel(db::DataModule& dm, QWidget* parent = nullptr);

    // Shown modally for the recipe of `product`, the price taken from `warehouse`; true when a
    // line was stored. The shared product list is left on the ingredients' query.
    bool addRecipeLine(const QVariant& product, const QVariant& warehouse, const QVariant& operatorKey);

    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showUnit();

    db::DataModule& dm_;

    ProductTables tables_{dm_};
    RecipeData data_;
    RecipeLineFields fields_;
    ui::DBLookupComboBox* ingredientChooser_ = nullptr;
    QVariant product_;
    QVariant warehouse_;
    QVariant operator_;
    bool stored_ = false;
    bool bound_ = false;
};

}  // namespace kelvora
