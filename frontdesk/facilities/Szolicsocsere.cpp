/*
 * Lets the user pick a type, then a machine, and edit the changes listed for it. Showing the
 * window runs FormShow, which opens the three lists, binds the grid and hands over to
 * showChoosers, where both boxes are refilled. The current rows of the lists are the state the
 * handlers share: a choice moves one with locate, and a delete takes its key from the row the
 * changes list stands on. The box and button handlers call storePending before their own work; Esc
 * drops what is pending instead.
 */
#include "frontdesk/facilities/Szolicsocsere.h"

#include "ui_Szolicsocsere.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/ListRowAddDialog.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/facilities/FacilityLists.h"
#include "shared/Connect.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QHeaderView>

namespace kelvora {

TSzolicsocsere::TSzolicsocsere(db::DataModule& dm, QWidget* parent)
    : QDialog(parent), dm_(dm), lists_(TubeChanges(dm)), ui_(std::make_unique<Ui::Szolicsocsere>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Szolicsocsere"));
    // CustomizeWindowHint drops the default title-bar buttons and only the title is asked back, so
    // there is no close button: BitBtn3 stores and leaves, Esc leaves without storing.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    typeChooser_ = designed<QComboBox>(this, "DBLookupComboBox1");
    machineChooser_ = designed<QComboBox>(this, "DBLookupComboBox2");
    changes_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    addButton_ = designed<QPushButton>(this, "BitBtn1");
    deleteButton_ = designed<QPushButton>(this, "BitBtn2");
    QFont bold = changes_->horizontalHeader()->font();
    bold.setBold(true);
    changes_->horizontalHeader()->setFont(bold);
    // activated fires on a user's choice, not when code changes the box, so the refilling in
    // showChoosers does not call these handlers again.
    ui::on(typeChooser_, qOverload<int>(&QComboBox::activated), this, &TSzolicsocsere::onTypeChosen);
    ui::on(machineChooser_, qOverload<int>(&QComboBox::activated), this, &TSzolicsocsere::onMachineChosen);
    ui::on(addButton_, &QPushButton::clicked, this, &TSzolicsocsere::onAddClicked);
    ui::on(deleteButton_, &QPushButton::clicked, this, &TSzolicsocsere::onDeleteClicked);
    ui::on(designed<QPushButton>(this, "BitBtn3"), &QPushButton::clicked, this, &TSzolicsocsere::onExitClicked);
    CentreOnScreen(this);
}

TSzolicsocsere::~TSzolicsocsere() = default;

void TSzolicsocsere::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TSzolicsocsere::FormShow() {
    for (db::Dataset* list : {&lists_.machineTypes, &lists_.machines, &lists_.changes}) OpenWhole(*list);
    // The window can be shown repeatedly; the grid gets its dataset and columns on the first
    // showing only.
    if (!changes_->dataset()) {
        changes_->setDataset(&lists_.changes);
        changes_->datasetModel()->setColumns({QStringLiteral("CSEREDATUM"), QStringLiteral("MEGJEGY")},
                                             {QStringLiteral("CSERE DÁTUMA"), QStringLiteral("MEGJEGYZÉS")});
    }
    showChoosers();
    typeChooser_->setFocus();
}

void TSzolicsocsere::showChoosers() {
    FillChooser(typeChooser_, lists_.machineTypes);
    OpenWhole(lists_.machines);
    FillChooser(machineChooser_, lists_.machines);
    OpenWhole(lists_.changes);
    changes_->AutoSizeColumns();
}

bool TSzolicsocsere::storePending() { return StorePendingEdits(dm_, {QStringLiteral("Szolicso")}); }

void TSzolicsocsere::onTypeChosen(int index) {
    // After a refused store the list is not moved, yet the boxes are refilled, so they do not keep
    // a choice that was not carried out.
    if (storePending()) lists_.machineTypes.locate(QStringLiteral("AZON"), typeChooser_->itemData(index));
    showChoosers();
}

void TSzolicsocsere::onMachineChosen(int index) {
    if (storePending()) lists_.machines.locate(QStringLiteral("AZON"), machineChooser_->itemData(index));
    showChoosers();
}

void TSzolicsocsere::onAddClicked() {
    ui::ButtonDisabler off(addButton_);
    if (!storePending()) return;
    dateDialog_->runAddRow();
    showChoosers();
}

void TSzolicsocsere::onDeleteClicked() {
    ui::ButtonDisabler off(deleteButton_);
    if (!storePending()) return;
    if (DeleteListRow(dm_, QStringLiteral("Proc_Szolicso_Torles"), RowKey(lists_.changes))) {
        // Closed and opened so that the rows are read again without the deleted one.
        lists_.changes.close();
        lists_.changes.open();
    }
    showChoosers();
}

void TSzolicsocsere::onExitClicked() {
    if (!storePending()) return;
    lists_.changes.close();
    QDialog::accept();
}

void TSzolicsocsere::reject() {
    // Esc drops a correction not yet stored and leaves.
    ui::runGuarded([this] {
        db::Dataset& changes = lists_.changes;
        if (changes.isOpen() && changes.state() != db::Dataset::State::Browse) changes.cancel();
        changes.close();
        QDialog::reject();
    });
}

}  // namespace kelvora
