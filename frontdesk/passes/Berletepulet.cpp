/*
 * Runs a modal dialog that links buildings to a pass type and unlinks them. The type list and the
 * linked buildings come from data_, and the type list's current row decides what both grids show;
 * available_ is the dialog's own dataset and gets the type's key as a parameter. Showing the
 * dialog opens the types, binds the combo and fills the grids. Picking a type, adding a building
 * and removing one all end in readLists, which reads both lists again.
 */
#include "frontdesk/passes/Berletepulet.h"

#include "ui_Berletepulet.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "frontdesk/passes/PassTypeEditorData.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

namespace kelvora {

// data_ is declared before available_ in the class, so it already exists when otherBuildings() is
// called here. Swapping the two members would call through an unset pointer.
TBerletepulet::TBerletepulet(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), data_(std::make_unique<PassTypeEditorData>(dm)),
      ui_(std::make_unique<Ui::Berletepulet>()), available_(data_->otherBuildings()) {
    ui_->setupUi(this);
    // setupUi has to run first, since it creates the widgets that these lookups ask for by object
    // name.
    passTypeCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    ownBuildingsGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    buildingsGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid2");
    removeBuildingButton_ = designed<QPushButton>(this, "BitBtn2");
    addBuildingButton_ = designed<QPushButton>(this, "BitBtn3");
    exitButton_ = designed<QPushButton>(this, "BitBtn1");
    setObjectName(QStringLiteral("Berletepulet"));
    for (ui::TAutosizeDBGrid* grid : {ownBuildingsGrid_, buildingsGrid_}) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setMinimumSize(260, 240);
    }
    ownBuildingsGrid_->setDataset(&linked());
    ownBuildingsGrid_->datasetModel()->setColumns({QStringLiteral("MEGNEV")}, {QStringLiteral("MEGNEVEZÉS")});
    buildingsGrid_->setDataset(available_.get());
    buildingsGrid_->datasetModel()->setColumns({QStringLiteral("MEGNEV"), QStringLiteral("MEGJEGY")},
                                               {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MEGJEGYZÉS")});
    // activated is emitted for the user's choice, not when code changes the index, so binding the
    // combo in FormShow does not start a read through TypePicked.
    ui::on(passTypeCombo_, qOverload<int>(&QComboBox::activated), this, [this] { TypePicked(); });
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    ui::on(removeBuildingButton_, &QPushButton::clicked, this, [this] { onRemoveBuildingClicked(); });
    ui::on(addBuildingButton_, &QPushButton::clicked, this, [this] { onAddBuildingClicked(); });
    CentreOnScreen(this);
}

TBerletepulet::~TBerletepulet() = default;

db::Dataset& TBerletepulet::linked() { return data_->typeBuildings(); }

QVariant TBerletepulet::passType() { return data_->currentPassType(); }

void TBerletepulet::showPassTypeBuildings() { exec(); }

void TBerletepulet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TBerletepulet::FormShow() {
    // The types as the list holds them now; the type it stands on comes first.
    db::Dataset& types = data_->passTypes();
    data_->openWhenClosed({&types});
    // Bound when first shown: the program's start reads no type list for a closed window.
    passTypeCombo_->bindList(&types, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    readLists();
    passTypeCombo_->setFocus();
}

void TBerletepulet::TypePicked() { readLists(); }

// Both lists are read again after every change: the type's own list shows it at once.
void TBerletepulet::readLists() {
    db::Dataset& mine = linked();
    mine.close();
    mine.open();  // it follows the type list's current row
    // This list is tied to the type through the BAZON parameter, so it has to be reopened with the
    // current key whenever the type or its links change.
    ReopenListFor(*available_, QStringLiteral("BAZON"), passType());
    if (!mine.isEmpty()) ownBuildingsGrid_->AutoSizeColumns();
    if (!available_->isEmpty()) buildingsGrid_->AutoSizeColumns();
}

void TBerletepulet::onRemoveBuildingClicked() {
    const QVariant row = data_->currentTypeBuilding();
    if (row.isNull()) return;
    ui::BusyCursor busy;
    ui::ButtonDisabler off(removeBuildingButton_);
    data_->unlinkBuilding(row);
    readLists();
}

void TBerletepulet::onAddBuildingClicked() {
    // With the list closed or no current row (index below 0) the key stays null, and the check
    // below ends the click before anything is written.
    const QVariant building = available_->isOpen() && available_->currentIndex() >= 0
                                  ? available_->field(QStringLiteral("AZON"))
                                  : QVariant();
    if (building.isNull() || passType().isNull()) return;
    ui::BusyCursor busy;
    ui::ButtonDisabler off(addBuildingButton_);
    data_->linkBuilding(building, passType(), ProgramOperator(windows_));
    readLists();
}

void TBerletepulet::onExitClicked() {
    // Both lists are closed before accept() ends the exec() in showPassTypeBuildings; the next
    // FormShow opens them again through readLists.
    linked().close();
    available_->close();
    accept();
}

}  // namespace kelvora
