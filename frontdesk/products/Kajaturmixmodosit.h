#pragma once
// TKajaturmixmodosit: "Receptúra módosítás", the quantity, the two production flags and the
// measuring device of the recipe view's current line; its position stays.
#include "frontdesk/products/RecipeData.h"
#include "frontdesk/products/RecipeLineFields.h"

#include <QDialog>

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace kelvora {

class TKajaturmixmodosit : public QDialog {
    Q_OBJECT
public:
    explicit TKajaturmixmodosit(db::DataModule& dm, QWidget* parent = nullptr);

    // Shown modally on the view's current line; true when it was changed.
    bool changeRecipeLine(db::Dataset& recipeView);

    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    RecipeData data_;
    RecipeLineFields fields_;
    QVariant line_;
    QString storedQuantity_;
    QString device_;
    bool changed_ = false;
};

}  // namespace kelvora
