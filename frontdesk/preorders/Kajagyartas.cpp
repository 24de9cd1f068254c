#include "frontdesk/preorders/Kajagyartas.h"

#include "ui_Kajagyartas.h"

#include "core/DialogParts.h"
#include "core/Session.h"
#include "database/Dataset.h"
#include "frontdesk/preorders/Kajagyartaskalk.h"
#include "frontdesk/preorders/ProductionPlanGrids.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>

namespace kelvora {

TKajagyartas::TKajagyartas(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent), session_(session), data_(dm) {
    Ui::Kajagyartas form;
    form.setupUi(this);
    setObjectName(QStringLiteral("Kajagyartas"));
    groupChoice_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    productsGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    calculateButton_ = designed<QPushButton>(this, "BitBtn1");
    exitButton_ = designed<QPushButton>(this, "BitBtn2");
    auto* quantities = new PlannedQuantityDelegate(productsGrid_);
    productsGrid_->setItemDelegate(quantities);
    // A quantity is stored as soon as its cell is left, before the group can change under it.
    ui::on(quantities, &QAbstractItemDelegate::commitData, this, [this] { data_.storePlannedQuantities(); });
    productsGrid_->setTabKeyNavigation(false);
    ui::on(groupChoice_, qOverload<int>(&QComboBox::activated), this, &TKajagyartas::onGroupChosen);
    ui::on(calculateButton_, &QPushButton::clicked, this, &TKajagyartas::onCalculateClicked);
    ui::on(productsGrid_, &QAbstractItemView::doubleClicked, this, &TKajagyartas::onCalculateClicked);
    ui::on(exitButton_, &QPushButton::clicked, this, &TKajagyartas::onExitClicked);
    CentreOnScreen(this);
}

void TKajagyartas::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TKajagyartas::FormShow() {
    data_.openPlan();
    groupChoice_->bindList(&data_.groups(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    productsGrid_->setDataset(&data_.products());
    ui::DatasetModel* model = productsGrid_->datasetModel();
    model->setColumns({QStringLiteral("GYARTMENNY"), QStringLiteral("MEGNEV")},
                      {QStringLiteral("MENNYISÉG"), QStringLiteral("MEGNEVEZÉS")});
    model->setColumnAlignment(0, Qt::AlignRight);
    // The large type needs its own row height; the names take the rest of the width.
    const QFontMetrics large(productsGrid_->font());
    productsGrid_->verticalHeader()->setDefaultSectionSize(large.height() + 8);
    productsGrid_->setColumnWidth(0, large.horizontalAdvance(QStringLiteral("MENNYISÉG")) + 24);
    productsGrid_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    showCurrentGroup();
    productsGrid_->setFocus();
    groupChoice_->setFocus();
}

void TKajagyartas::showCurrentGroup() {
    const QSignalBlocker quiet(groupChoice_);
    groupChoice_->reload();
    db::Dataset& groups = data_.groups();
    groupChoice_->setCurrentIndex(
        groups.currentIndex() >= 0 ? groupChoice_->findData(groups.field(QStringLiteral("AZON"))) : -1);
}

void TKajagyartas::onGroupChosen() {
    // The chooser moved the group list; the products follow it.
    data_.products().fetchAll();
}

bool TKajagyartas::takeTypedQuantity() {
    // F1 and Esc leave the cell's editor open: what it holds goes through the grid's door as
    // leaving the cell would; a quantity it refuses stays in the cell and nothing goes on.
    return productsGrid_->takeOpenCell();
}

void TKajagyartas::onCalculateClicked() {
    ui::ButtonDisabler off(calculateButton_);
    // Run before the window was shown (by its role alone): the plan is read first.
    if (!data_.isPlanOpen()) data_.openPlan();
    // The quantity typed last goes in first, the totals count it.
    if (!takeTypedQuantity()) return;
    data_.storePlannedQuantities();
    data_.calculate(QVariant(session_.warehouseKey()));
    calculationWindow_->showCalculation(data_);
}

void TKajagyartas::onExitClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    if (!takeTypedQuantity()) return;
    ui::BusyCursor busy;
    // Leaving always gives the group list back; a quantity the database refused is shown.
    ui::runGuarded([this] { data_.storePlannedQuantities(); });
    ui::runGuarded([this] { data_.closePlan(); });
    QDialog::reject();
}

void TKajagyartas::reject() { onExitClicked(); }

void TKajagyartas::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && calculateButton_->isEnabled()) return calculateButton_->click();
    QDialog::keyPressEvent(event);
}

bool TKajagyartas::focusNextPrevChild(bool) {
    // Tab goes between the products and the group, and nowhere else.
    if (productsGrid_->hasFocus() || productsGrid_->isAncestorOf(focusWidget()))
        groupChoice_->setFocus(Qt::TabFocusReason);
    else
        productsGrid_->setFocus(Qt::TabFocusReason);
    return true;
}

}  // namespace kelvora
