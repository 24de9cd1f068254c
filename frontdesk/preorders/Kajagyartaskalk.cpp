/*
 * Shows the plan's ingredient totals in a modal window and leads from the current total to that
 * ingredient's use by product. The constructor looks up the form's widgets by name and gives the
 * ones it shares with the use window to the base class through attach(). showCalculation fills the
 * window from plan data already read, waits in exec() and then closes the totals. While it waits,
 * onCalculateClicked has the same plan data calculate one ingredient and passes it on to
 * ingredientWindow_.
 */
#include "frontdesk/preorders/Kajagyartaskalk.h"

#include "ui_Kajagyartaskalk.h"

#include "core/Session.h"
#include "database/Dataset.h"
#include "frontdesk/preorders/Kajagyartasosszkalk.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kelvora {

TKajagyartaskalk::TKajagyartaskalk(db::DataModule& dm, Session& session, const Clock& clock, QWidget* parent)
    : PlanCalculationWindow(dm, session, PlanKind::Totals, clock, parent) {
    Ui::Kajagyartaskalk form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajagyartaskalk"));
    groupLabel_ = designed<QLabel>(this, "DBText1");
    totalsGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    totalsGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    calculateButton_ = designed<QPushButton>(this, "BitBtn1");
    Controls controls;
    controls.products = designed<ui::TAutosizeDBGrid>(this, "DBGrid2");
    controls.recipes = designed<ui::TAutosizeDBGrid>(this, "DBGrid3");
    controls.recipeNotes = designed<QPlainTextEdit>(this, "DBMemo1");
    controls.receiptButton = designed<QPushButton>(this, "BitBtn2");
    controls.a4Button = designed<QPushButton>(this, "BitBtn3");
    controls.exitButton = designed<QPushButton>(this, "BitBtn4");
    attach(controls);
    ui::on(calculateButton_, &QPushButton::clicked, this, &TKajagyartaskalk::onCalculateClicked);
    ui::on(totalsGrid_, &QAbstractItemView::doubleClicked, this, &TKajagyartaskalk::onCalculateClicked);
}

void TKajagyartaskalk::showCalculation(ProductionPlanData& data) {
    groupLabel_->setText(data.groups().field(QStringLiteral("MEGNEV")).toString());
    showPlan(data);
    totalsGrid_->setDataset(&data.totals());
    totalsGrid_->datasetModel()->setColumns(
        {QStringLiteral("MENNYS"), QStringLiteral("MERTEK"), QStringLiteral("MEGNEV")},
        {QStringLiteral("MENNYS"), QStringLiteral("M"), QStringLiteral("MEGNEV")});
    if (data.totals().recordCount() > 0) totalsGrid_->AutoSizeColumns();
    totalsGrid_->setFocus();
    exec();
    // Closed only after exec() returns, because onCalculateClicked reads the current totals row
    // while the window is up.
    data.totals().close();
}

void TKajagyartaskalk::onCalculateClicked() {
    if (!data_) return;
    db::Dataset& totals = data_->totals();
    // A double click does not pass through the button, so an unopened or empty totals set has to
    // be turned away here too.
    if (!totals.isOpen() || totals.currentIndex() < 0) return;
    ui::ButtonDisabler off(calculateButton_);
    // The calculation comes first: the window opened next displays data_->ingredientUse() and does
    // not calculate anything itself.
    data_->calculateIngredient(QVariant(session_.warehouseKey()), totals.field(QStringLiteral("KAJAAZON")),
                               totals.field(QStringLiteral("MENNYS")));
    ingredientWindow_->showIngredientUse(*data_, totals.field(QStringLiteral("MEGNEV")).toString());
}

void TKajagyartaskalk::keyPressEvent(QKeyEvent* event) {
    // With the button disabled, F1 goes on to the base class like any other key.
    if (event->key() == Qt::Key_F1 && calculateButton_->isEnabled()) return calculateButton_->click();
    PlanCalculationWindow::keyPressEvent(event);
}

}  // namespace kelvora
