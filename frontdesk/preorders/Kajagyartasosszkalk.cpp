/*
 * Shows how much of one ingredient the planned products need, in a modal window opened from the
 * totals. The constructor finds the form's widgets by name and passes the shared ones to the base
 * class through attach(). showIngredientUse expects ingredientUse() to have been calculated
 * already: it binds the grid to it, sizes the columns if there are rows and blocks in exec().
 */
#include "frontdesk/preorders/Kajagyartasosszkalk.h"

#include "ui_Kajagyartasosszkalk.h"

#include "database/Dataset.h"
#include "frontdesk/preorders/ProductionPlanGrids.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kelvora {

TKajagyartasosszkalk::TKajagyartasosszkalk(db::DataModule& dm, Session& session, const Clock& clock, QWidget* parent)
    : PlanCalculationWindow(dm, session, PlanKind::IngredientUse, clock, parent) {
    Ui::Kajagyartasosszkalk form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajagyartasosszkalk"));
    ingredientLabel_ = designed<QLabel>(this, "DBText1");
    useGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    useGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The grid does not take ownership of a delegate set on it; having the grid as parent is what
    // frees this one.
    useGrid_->setItemDelegate(new IngredientUseDelegate(useGrid_));
    Controls controls;
    controls.products = designed<ui::TAutosizeDBGrid>(this, "DBGrid2");
    controls.recipes = designed<ui::TAutosizeDBGrid>(this, "DBGrid3");
    controls.recipeNotes = designed<QPlainTextEdit>(this, "DBMemo1");
    controls.receiptButton = designed<QPushButton>(this, "BitBtn1");
    controls.a4Button = designed<QPushButton>(this, "BitBtn2");
    controls.exitButton = designed<QPushButton>(this, "BitBtn3");
    attach(controls);
}

void TKajagyartasosszkalk::showIngredientUse(ProductionPlanData& data, const QString& ingredient) {
    // Stored before showPlan() and exec(), since ingredientName() hands this copy to the base
    // class.
    ingredient_ = ingredient;
    ingredientLabel_->setText(ingredient);
    showPlan(data);
    useGrid_->setDataset(&data.ingredientUse());
    useGrid_->datasetModel()->setColumns(
        {QStringLiteral("MENNYS"), QStringLiteral("MERTEK"), QStringLiteral("MEGNEV")},
        {QStringLiteral("MENNYS"), QStringLiteral("MÉRTÉK"), QStringLiteral("MEGNEVEZÉS")});
    if (data.ingredientUse().recordCount() > 0) useGrid_->AutoSizeColumns();
    useGrid_->setFocus();
    // The result set stays open on return, unlike the totals in showCalculation.
    exec();
}

}  // namespace kelvora
