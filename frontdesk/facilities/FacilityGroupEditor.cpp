/*
 * Edits the groups of one facility family and the items of the current group through bound fields.
 * The choosers only navigate: before a row moves or another window opens, storePending writes the
 * open edits, and if that fails the move is given up and the choosers are refilled from the rows
 * still current. The items follow the group's row, so groups are handled first when reading and
 * last when storing. The exit button and Esc both end in leave, which rereads the groups with the
 * active query.
 */
#include "frontdesk/facilities/FacilityGroupEditor.h"

#include "ui_FacilityGroupEditor.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/facilities/FacilityGroupAddDialog.h"
#include "frontdesk/facilities/FacilityLists.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

namespace kelvora {

FacilityGroupEditor::FacilityGroupEditor(db::DataModule& dm, const ui::WindowRegistry& windows,
                                         const GroupFamily& family, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), family_(family), ui_(std::make_unique<Ui::FacilityGroupEditor>()) {
    ui_->setupUi(this);
    setObjectName(QString::fromLatin1(family.editor));
    setWindowTitle(QString::fromUtf8(family.editorCaption));
    // Left only through its buttons (and Esc).
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    designed<QLabel>(this, "Label1")->setText(QString::fromUtf8(family.groupLabel));
    designed<QGroupBox>(this, "GroupBox1")->setTitle(QString::fromUtf8(family.itemFrame));
    designed<QLabel>(this, "Label4")->setText(QString::fromUtf8(family.itemLabel));
    designed<QLabel>(this, "Label5")->setText(QString::fromUtf8(family.itemNameLabel));
    groupChooser_ = designed<QComboBox>(this, "DBLookupComboBox1");
    itemChooser_ = designed<QComboBox>(this, "DBLookupComboBox2");
    addButton_ = designed<QPushButton>(this, "BitBtn1");
    tubeLogButton_ = designed<QPushButton>(this, "BitBtn2");
    // Only the sunbeds have tubes: the courts and beds have no such button at all.
    if (!family.tubeLog) delete std::exchange(tubeLogButton_, nullptr);
    // activated reports the user's choices only, so refilling a combo does not start another move.
    ui::on(groupChooser_, qOverload<int>(&QComboBox::activated), this, &FacilityGroupEditor::onGroupChosen);
    ui::on(itemChooser_, qOverload<int>(&QComboBox::activated), this, &FacilityGroupEditor::onItemChosen);
    ui::on(addButton_, &QPushButton::clicked, this, &FacilityGroupEditor::onAddClicked);
    // The pointer is null for a family without a tube log, its button having been deleted above.
    if (tubeLogButton_) ui::on(tubeLogButton_, &QPushButton::clicked, this, &FacilityGroupEditor::onTubeLogClicked);
    ui::on(designed<QPushButton>(this, "BitBtn3"), &QPushButton::clicked, this, &FacilityGroupEditor::onExitClicked);
    CentreOnScreen(this);
}

FacilityGroupEditor::~FacilityGroupEditor() = default;

db::Dataset& FacilityGroupEditor::groups() { return FamilyGroups(dm_, family_); }
db::Dataset& FacilityGroupEditor::items() { return FamilyItems(dm_, family_); }
QVariant FacilityGroupEditor::unit() const { return ProgramUnit(windows_); }

void FacilityGroupEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void FacilityGroupEditor::FormShow() {
    // The current group's key is taken before the reread and handed to it, so the list can come
    // back to the same group.
    ReadGroups(dm_, family_, GroupEditorQuery(family_), unit(), RowKey(groups()));
    // The rows are reread at each showing, but the controls are bound only at the first.
    if (!bound_) {
        bound_ = true;
        designed<ui::TMyDBCheckBox>(this, "DBCheckBox1")->bind(&groups(), QStringLiteral("AKTIV"));
        designed<ui::DBEdit>(this, "DBEdit1")->bind(&groups(), QStringLiteral("MEGNEV"));
        designed<ui::DBEdit>(this, "DBEdit2")->bind(&groups(), QStringLiteral("MEGJEGY"));
        designed<ui::TMyDBCheckBox>(this, "DBCheckBox2")->bind(&items(), QStringLiteral("AKTIV"));
        designed<ui::DBEdit>(this, "DBEdit3")->bind(&items(), QStringLiteral("MEGNEV"));
        designed<ui::DBEdit>(this, "DBEdit4")->bind(&items(), QStringLiteral("MEGJEGY"));
    }
    showChoosers();
    groupChooser_->setFocus();
}

void FacilityGroupEditor::showChoosers() {
    // Groups come before items, because the items listed are those of the group row current at
    // that moment.
    FillChooser(groupChooser_, groups());
    OpenWhole(items());
    FillChooser(itemChooser_, items());
}

// False means that an edit could not be stored; the callers then leave the row where it is and
// open no other window.
bool FacilityGroupEditor::storePending() {
    // The item first: a group written makes its item list follow it, dropping an item edit.
    return StorePendingEdits(dm_, {QString::fromLatin1(family_.items), QString::fromLatin1(family_.groups)});
}

void FacilityGroupEditor::onGroupChosen(int index) {
    // The key is read from the combo before showChoosers refills it, since the index may mean
    // another row afterwards. When storing fails, the refill takes the chooser back from the
    // picked group to the one still being edited.
    if (storePending()) groups().locate(QStringLiteral("AZON"), groupChooser_->itemData(index));
    showChoosers();
}

void FacilityGroupEditor::onItemChosen(int index) {
    if (storePending()) items().locate(QStringLiteral("AZON"), itemChooser_->itemData(index));
    // Both choosers are refilled, as the edit just stored may have changed a name that either of
    // them lists.
    showChoosers();
}

void FacilityGroupEditor::onAddClicked() {
    ui::ButtonDisabler off(addButton_);
    // Stored before the add dialog runs, because the reread after it would not keep open edits.
    if (!storePending()) return;
    addDialog_->runAddRow();
    // The reread list stands on its first group by name.
    ReadGroups(dm_, family_, GroupEditorQuery(family_), unit(), QVariant());
    showChoosers();
}

void FacilityGroupEditor::onTubeLogClicked() {
    ui::ButtonDisabler off(tubeLogButton_);
    // The edits are written first, so the tube log opens on stored rows.
    if (!storePending()) return;
    tubeLog_->exec();
    showChoosers();
}

void FacilityGroupEditor::leave() {
    ui::BusyCursor busy;
    // The boards list the active groups only.
    ReadGroups(dm_, family_, GroupActiveQuery(family_), unit(), RowKey(groups()));
    // Esc comes through here too, so the dialog's result is Accepted however it was left.
    QDialog::accept();
}

void FacilityGroupEditor::onExitClicked() {
    // Edits that cannot be stored keep the window open with them, the reason shown.
    if (!storePending()) return;
    leave();
}

// QDialog turns Esc into a call of reject, so overriding it is enough to catch the key. Nothing is
// stored on this path.
void FacilityGroupEditor::reject() {
    // Esc drops the edits shown and leaves.
    ui::runGuarded([this] {
        // The item edit is cancelled before the group's, in the same order as storePending writes
        // them. A closed list or one in Browse has nothing to cancel. This comes before leave,
        // which rereads the groups.
        for (db::Dataset* list : {&items(), &groups()})
            if (list->isOpen() && list->state() != db::Dataset::State::Browse) list->cancel();
        leave();
    });
}

}  // namespace kelvora
