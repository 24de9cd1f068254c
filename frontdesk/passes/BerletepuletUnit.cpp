/*
 * Runs a modal dialog for the buildings linked to a pass type, working directly on the data
 * module's named datasets and stored procedures. "Berletek" supplies the current type and
 * "Berletepulet" its links, both shared through the data module, while the dialog owns the query
 * for buildings still free to link. FormShow opens the types before anything reads their current
 * key. Each change goes through a procedure call and then readLists, so the grids show what the
 * database holds and not a local edit.
 */
#include "frontdesk/passes/BerletepuletUnit.h"

#include "ui_BerletepuletUnit.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"

namespace kelvora {

namespace {
// The list is only chosen from; links are written by the stored procedures, so its dataset is
// opened read-only.
db::DatasetOptions listOptions() {
    db::DatasetOptions o;
    o.readOnly = true;
    return o;
}
}  // namespace

// The query offers buildings with HELYI = 'F' that the type in :BAZON is not yet linked to. If
// such buildings are 2, 3 and 5 and the type has links to 2 and 5, only 3 is listed; removing the
// link to 5 brings 5 back at the next read.
TBerletepulet::TBerletepulet(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Berletepulet>()),
      available_(std::make_unique<db::Dataset>(
          dm.connection(), QStringLiteral("TovabbiEpuletek"),
          QStringLiteral("select * from EPULET where AZON not in "
                         "(select EPULETAZON from BERLETEPULET where BERLETEKAZON = :BAZON) "
                         "and HELYI = 'F' order by MEGNEV"),
          listOptions())) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Berletepulet"));
    for (ui::TAutosizeDBGrid* grid : {ui_->AutosizeDBGrid1, ui_->AutosizeDBGrid2}) {
        grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
        grid->setMinimumSize(260, 240);
    }
    ui_->AutosizeDBGrid1->setDataset(&linked());
    ui_->AutosizeDBGrid1->datasetModel()->setColumns({QStringLiteral("MEGNEV")}, {QStringLiteral("MEGNEVEZÉS")});
    ui_->AutosizeDBGrid2->setDataset(available_.get());
    ui_->AutosizeDBGrid2->datasetModel()->setColumns({QStringLiteral("MEGNEV"), QStringLiteral("MEGJEGY")},
                                                     {QStringLiteral("MEGNEVEZÉS"), QStringLiteral("MEGJEGYZÉS")});
    connect(ui_->DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this, ui::guarded([this] { TypePicked(); }));
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(ui_->BitBtn3, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
    CentreOnScreen(this);
}

TBerletepulet::~TBerletepulet() = default;

ui::DBLookupComboBox* TBerletepulet::DBLookupComboBox1() const { return ui_->DBLookupComboBox1; }

// Numbers start at 1 while the list starts at 0: 3 gives buttons[2], which is BitBtn3, and 0 or 4
// gives nullptr, so callers must check the result.
QPushButton* TBerletepulet::BitBtn(int number) const {
    const QList<QPushButton*> buttons{ui_->BitBtn1, ui_->BitBtn2, ui_->BitBtn3};
    return number >= 1 && number <= buttons.size() ? buttons[number - 1] : nullptr;
}

// This dataset belongs to the data module, so closing or reopening it here affects whatever else
// uses it.
db::Dataset& TBerletepulet::linked() { return dm_.dataset(QStringLiteral("Berletepulet")); }

// The type is taken from the list's current row, not from the combo's index, so the two must stay
// in step for the grids and the writes to concern the type shown.
QVariant TBerletepulet::passType() { return CurrentKey(dm_, QStringLiteral("Berletek")); }

void TBerletepulet::showPassTypeBuildings() { exec(); }

void TBerletepulet::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TBerletepulet::FormShow() {
    // The types as the list holds them now; the type it stands on comes first.
    db::Dataset& types = dm_.dataset(QStringLiteral("Berletek"));
    // readLists needs the current row of this list, so it must be open by then. A list that is
    // already open is left alone and keeps its place.
    if (!types.isOpen()) types.open();
    // Bound when first shown: the program's start reads no type list for a closed window.
    ui_->DBLookupComboBox1->bindList(&types, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    readLists();
    ui_->DBLookupComboBox1->setFocus();
}

void TBerletepulet::TypePicked() { readLists(); }

// Both lists are read again after every change: the type's own list shows it at once.
void TBerletepulet::readLists() {
    db::Dataset& mine = linked();
    mine.close();
    mine.open();  // it follows the type list's current row
    ReopenListFor(*available_, QStringLiteral("BAZON"), passType());
    // Columns are sized to their contents only when there are rows to measure.
    if (!mine.isEmpty()) ui_->AutosizeDBGrid1->AutoSizeColumns();
    if (!available_->isEmpty()) ui_->AutosizeDBGrid2->AutoSizeColumns();
}

void TBerletepulet::BitBtn2Click() {
    // This is the key of the link row, not of the building, and the delete procedure takes it
    // alone. Null means there is no link to remove.
    const QVariant row = CurrentKey(dm_, QStringLiteral("Berletepulet"));
    if (row.isNull()) return;
    ui::BusyCursor busy;
    ui::ButtonDisabler off(ui_->BitBtn2);
    CallAndCommit(dm_, QStringLiteral("Proc_Berletepulet_Torles"), {{QStringLiteral("MELYIK"), row}});
    readLists();
}

void TBerletepulet::BitBtn3Click() {
    const QVariant building = available_->isOpen() && available_->currentIndex() >= 0
                                  ? available_->field(QStringLiteral("AZON"))
                                  : QVariant();
    // A link needs both keys, so nothing is written while either the building or the type is
    // missing.
    if (building.isNull() || passType().isNull()) return;
    ui::BusyCursor busy;
    ui::ButtonDisabler off(ui_->BitBtn3);
    CallAndCommit(dm_, QStringLiteral("Proc_Berletepulet_Beszuras"),
                  {{QStringLiteral("EPULETAZON"), building},
                   {QStringLiteral("BERLETEKAZON"), passType()},
                   {QStringLiteral("ALKAZON"), ProgramOperator(dm_, windows_)}});
    readLists();
}

void TBerletepulet::BitBtn1Click() {
    linked().close();
    available_->close();
    accept();
}

}  // namespace kelvora
