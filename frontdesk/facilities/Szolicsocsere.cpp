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
    : QDialog(parent), dm_(dm), ui_(std::make_unique<Ui::Szolicsocsere>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Szolicsocsere"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    typeChooser_ = designed<QComboBox>(this, "DBLookupComboBox1");
    machineChooser_ = designed<QComboBox>(this, "DBLookupComboBox2");
    changes_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    addButton_ = designed<QPushButton>(this, "BitBtn1");
    deleteButton_ = designed<QPushButton>(this, "BitBtn2");
    QFont bold = changes_->horizontalHeader()->font();
    bold.setBold(true);
    changes_->horizontalHeader()->setFont(bold);
    ui::on(typeChooser_, qOverload<int>(&QComboBox::activated), this, &TSzolicsocsere::onTypeChosen);
    ui::on(machineChooser_, qOverload<int>(&QComboBox::activated), this, &TSzolicsocsere::onMachineChosen);
    ui::on(addButton_, &QPushButton::clicked, this, &TSzolicsocsere::onAddClicked);
    ui::on(deleteButton_, &QPushButton::clicked, this, &TSzolicsocsere::onDeleteClicked);
    ui::on(designed<QPushButton>(this, "BitBtn3"), &QPushButton::clicked, this, &TSzolicsocsere::onExitClicked);
    CentreOnScreen(this);
}

TSzolicsocsere::~TSzolicsocsere() = default;

db::Dataset& TSzolicsocsere::ds(const char* name) { return dm_.dataset(QString::fromLatin1(name)); }

void TSzolicsocsere::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TSzolicsocsere::FormShow() {
    for (const char* name : {"Alk", "Gepekcsop", "Gepek", "Szolicso"}) OpenWhole(ds(name));
    if (!changes_->dataset()) {
        changes_->setDataset(&ds("Szolicso"));
        changes_->datasetModel()->setColumns({QStringLiteral("CSEREDATUM"), QStringLiteral("MEGJEGY")},
                                             {QStringLiteral("CSERE DÁTUMA"), QStringLiteral("MEGJEGYZÉS")});
    }
    showChoosers();
    typeChooser_->setFocus();
}

void TSzolicsocsere::showChoosers() {
    FillChooser(typeChooser_, ds("Gepekcsop"));
    OpenWhole(ds("Gepek"));
    FillChooser(machineChooser_, ds("Gepek"));
    OpenWhole(ds("Szolicso"));
    changes_->AutoSizeColumns();
}

bool TSzolicsocsere::storePending() { return StorePendingEdits(dm_, {QStringLiteral("Szolicso")}); }

void TSzolicsocsere::onTypeChosen(int index) {
    if (storePending()) ds("Gepekcsop").locate(QStringLiteral("AZON"), typeChooser_->itemData(index));
    showChoosers();
}

void TSzolicsocsere::onMachineChosen(int index) {
    if (storePending()) ds("Gepek").locate(QStringLiteral("AZON"), machineChooser_->itemData(index));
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
    if (DeleteListRow(dm_, QStringLiteral("Proc_Szolicso_Torles"), RowKey(ds("Szolicso")))) {
        db::Dataset& changes = ds("Szolicso");
        changes.close();
        changes.open();
    }
    showChoosers();
}

void TSzolicsocsere::onExitClicked() {
    if (!storePending()) return;
    ds("Szolicso").close();
    QDialog::accept();
}

void TSzolicsocsere::reject() {
    // Esc drops a correction not yet stored and leaves.
    ui::runGuarded([this] {
        db::Dataset& changes = ds("Szolicso");
        if (changes.isOpen() && changes.state() != db::Dataset::State::Browse) changes.cancel();
        changes.close();
        QDialog::reject();
    });
}

}  // namespace kelvora
