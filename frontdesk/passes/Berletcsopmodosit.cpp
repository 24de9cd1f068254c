/*
 * Edits the current pass group, whose row in the group dataset is the state that the fields,
 * picture, type list and buttons follow. Showing the window opens the lists and ends in ShowGroup,
 * which redraws everything that depends on the current row; picking, adding or deleting a group
 * and changing its picture come back to it as well. Handlers that reread the groups or open
 * another dialog store pending edits first and stop if that is refused. Leaving goes through
 * onExitClicked, which also stores before it closes.
 */
#include "frontdesk/passes/Berletcsopmodosit.h"

#include "ui_Berletcsopmodosit.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/PassRoles.h"
#include "core/PictureFiles.h"
#include "database/DataModule.h"
#include "frontdesk/passes/PassTypeEditorData.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

namespace kelvora {

TBerletcsopmodosit::TBerletcsopmodosit(db::DataModule& dm, const QString& programFolder, QWidget* parent)
    : QDialog(parent), dm_(dm), data_(std::make_unique<PassTypeEditorData>(dm)),
      folder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder),
      ui_(std::make_unique<Ui::Berletcsopmodosit>()) {
    ui_->setupUi(this);
    groupCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    addGroupButton_ = designed<QPushButton>(this, "BitBtn2");
    removeGroupButton_ = designed<QPushButton>(this, "BitBtn3");
    groupKindLabel_ = designed<QLabel>(this, "Panel1");
    nameEdit_ = designed<ui::DBEdit>(this, "DBEdit1");
    noteEdit_ = designed<ui::DBEdit>(this, "DBEdit2");
    colourPicker_ = designed<ui::TDBColor>(this, "DBColor1");
    pictureButton_ = designed<QPushButton>(this, "BitBtn4");
    removePictureButton_ = designed<QPushButton>(this, "BitBtn5");
    pictureLabel_ = designed<QLabel>(this, "Image1");
    passesGrid_ = designed<ui::TAutosizeDBGrid>(this, "AutosizeDBGrid1");
    addPassButton_ = designed<QPushButton>(this, "BitBtn6");
    removePassButton_ = designed<QPushButton>(this, "BitBtn7");
    exitButton_ = designed<QPushButton>(this, "BitBtn1");
    setObjectName(QStringLiteral("Berletcsopmodosit"));
    // The grid only displays the types; they are added and removed with the two buttons beside it,
    // not by typing.
    passesGrid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    passesGrid_->setMinimumSize(320, 160);
    db::Dataset* g = &groups();
    nameEdit_->bind(g, QStringLiteral("MEGNEV"));
    noteEdit_->bind(g, QStringLiteral("MEGJEGY"));
    // Bound once: the chosen colour goes into the group whenever the group is written.
    colourPicker_->bind(g, QStringLiteral("SZIN"));
    passesGrid_->setDataset(&data_->typesOfGroup());
    passesGrid_->datasetModel()->setColumns({QStringLiteral("MEGNEV")}, {QStringLiteral("MEGNEVEZÉS")});
    // activated is sent for a choice made by the user, not for setCurrentIndex, so ShowGroup can
    // move the combo without coming back here.
    ui::on(groupCombo_, qOverload<int>(&QComboBox::activated), this, [this] { GroupPicked(); });
    const std::pair<QPushButton*, void (TBerletcsopmodosit::*)()> buttons[] = {
        {exitButton_, &TBerletcsopmodosit::onExitClicked},
        {addGroupButton_, &TBerletcsopmodosit::onAddGroupClicked},
        {removeGroupButton_, &TBerletcsopmodosit::onRemoveGroupClicked},
        {pictureButton_, &TBerletcsopmodosit::onPictureClicked},
        {removePictureButton_, &TBerletcsopmodosit::onRemovePictureClicked},
        {addPassButton_, &TBerletcsopmodosit::onAddPassClicked},
        {removePassButton_, &TBerletcsopmodosit::onRemovePassClicked}};
    for (const auto& [button, handler] : buttons) ui::on(button, &QPushButton::clicked, this, handler);
    CentreOnScreen(this);
}

TBerletcsopmodosit::~TBerletcsopmodosit() = default;

db::Dataset& TBerletcsopmodosit::groups() { return data_->passGroups(); }

QVariant TBerletcsopmodosit::groupKey() { return data_->currentPassGroup(); }

// A group counts as main when its FOCSOPORTSZAM is not null, whatever the number. With the list
// closed or no current row the answer is false, so callers that act on a group test groupKey as
// well.
bool TBerletcsopmodosit::mainGroup() {
    db::Dataset& g = groups();
    return g.isOpen() && g.currentIndex() >= 0 && !g.field(QStringLiteral("FOCSOPORTSZAM")).isNull();
}

void TBerletcsopmodosit::showPassGroups() { exec(); }

// Runs at each showing, so a window opened a second time is set up afresh.
void TBerletcsopmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TBerletcsopmodosit::FormShow() {
    db::Dataset& g = groups();
    if (!g.isOpen()) g.open();
    // Bound when first shown: the program's start reads no group list for a closed window.
    groupCombo_->bindList(&g, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    // The "+" of "Bérletek :" chooses among every active type.
    data_->restoreActivePassTypes();
    // Comes after bindList because ShowGroup looks the current key up among the combo's entries.
    ShowGroup();
    groupCombo_->setFocus();
}

void TBerletcsopmodosit::GroupPicked() {
    // Moving to the group posted the one left: stored with it. A refused post was shown by the
    // lookup and keeps the list on the group left.
    if (groups().state() == db::Dataset::State::Browse) data_->storeGroupEdits();
    ShowGroup();
}

void TBerletcsopmodosit::ShowGroup() {
    {
        const QSignalBlocker block(groupCombo_);
        // Signals are held back because the combo is only being matched to the dataset here. A key
        // that is not in the list gives -1, which leaves nothing selected.
        groupCombo_->setCurrentIndex(groupCombo_->findData(groupKey()));
    }
    showPicture();
    // A group with FOCSOPORTSZAM 3, for example, gets the red label, a grey read-only name and a
    // disabled delete button; with null it gets the blue label and both are usable.
    const bool main = mainGroup();
    groupKindLabel_->setText(main ? QStringLiteral("Főcsoport !") : QStringLiteral("Saját csoport !"));
    groupKindLabel_->setStyleSheet(main ? QStringLiteral("color: red;") : QStringLiteral("color: blue;"));
    // A main group's name is the database's.
    nameEdit_->setReadOnly(main);
    ui::setFieldColour(nameEdit_, main ? ui::kSilver : QColor(Qt::white));
    removeGroupButton_->setEnabled(!main);
    ListGroupPassTypes();
}

// Tries the stored picture, then the placeholder file. Stored bytes that do not decode leave the
// image null and so also lead to the placeholder; if that cannot be loaded either, the label is
// emptied.
void TBerletcsopmodosit::showPicture() {
    QImage picture;
    db::Dataset& g = groups();
    if (g.isOpen() && g.currentIndex() >= 0) {
        const QByteArray stored = g.field(QStringLiteral("KEP")).toByteArray();
        if (!stored.isEmpty()) picture.loadFromData(stored);
    }
    if (picture.isNull()) picture.load(QDir(folder_).filePath(QStringLiteral("Free4.jpg")));
    // Kept at full size; only the label's copy is scaled. A 400 by 200 picture in a 100 by 100
    // label is drawn as 100 by 50.
    shown_ = picture;
    if (picture.isNull())
        pictureLabel_->clear();
    else
        pictureLabel_->setPixmap(
            QPixmap::fromImage(picture).scaled(pictureLabel_->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TBerletcsopmodosit::ListGroupPassTypes() {
    db::Dataset& types = data_->typesOfGroup();
    ReopenListFor(types, QStringLiteral("BERLETCSOPAZON"), groupKey());
    // Columns are fitted only when there are rows to measure.
    if (!types.isEmpty()) passesGrid_->AutoSizeColumns();
}

// The pass-type editor's membership list, when it is open, follows what changed here.
void TBerletcsopmodosit::reopenMemberships() { data_->membershipsChanged(); }

// The order matters: the dataset is reread first, the combo then takes its entries from it, and
// ShowGroup last selects the current key among them.
void TBerletcsopmodosit::reopenGroupsOn(const QVariant& key) {
    ReopenListOn(groups(), key);
    groupCombo_->reload();
    ShowGroup();
}

void TBerletcsopmodosit::onAddGroupClicked() {
    ui::ButtonDisabler off(addGroupButton_);
    // Stored before the list is reread, so that text typed into the current group is not left
    // pending.
    if (!data_->storeGroupEdits()) return;
    const QVariant kept = groupKey();
    // The list returns to the group that was current before the dialog, not to the new one. If no
    // row was added, nothing is reread.
    if (addGroup_->showAddRow()) reopenGroupsOn(kept);
}

void TBerletcsopmodosit::onRemoveGroupClicked() {
    ui::ButtonDisabler off(removeGroupButton_);
    if (groupKey().isNull()) return;
    // The main groups tie the types to the tabs' entries.
    if (mainGroup()) {
        ui::Messages::warning(kMainGroupNotDeletable);
        return;
    }
    if (!data_->removeGroup(groupKey())) return;
    // Its memberships went with it.
    reopenMemberships();
    // The deleted group's key no longer exists, so no key is passed to return to.
    reopenGroupsOn({});
}

// Serves both loading and removing: empty bytes stand for no picture. The key is read before the
// edits are stored, so the picture goes to the group the user was looking at.
void TBerletcsopmodosit::storePicture(const QByteArray& bytes) {
    const QVariant key = groupKey();
    if (key.isNull()) return;
    // The name, remark and colour typed so far go first: a refusal is shown and nothing changes.
    if (!data_->storeGroupEdits()) return;
    data_->storeGroupPicture(key, bytes);
    reopenGroupsOn(key);
}

void TBerletcsopmodosit::onPictureClicked() {
    const QString name = ui::FileDialogs::openFileName(QStringLiteral("Kép betöltése"),
                                                       QStringLiteral("JPEG kép (*.jpg *.jpeg)"), folder_);
    // An empty name means the file dialog was cancelled.
    if (name.isEmpty()) return;
    // What is not a readable picture never replaces the group's picture.
    const QByteArray picture = ReadChosenPicture(name);
    if (picture.isEmpty()) return;
    ui::BusyCursor busy;
    storePicture(picture);
}

void TBerletcsopmodosit::onRemovePictureClicked() {
    // Without a current group the confirmation question is not even asked.
    if (groupKey().isNull() || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    storePicture({});
}

void TBerletcsopmodosit::onAddPassClicked() {
    ui::ButtonDisabler off(addPassButton_);
    if (groupKey().isNull()) return;
    if (!data_->storeGroupEdits()) return;
    // The mode has to be set before the dialog is shown. The list is reread afterwards whatever
    // happened there, since showMembership's result is not used.
    membership_->SetMode(PassGroupMembershipDialog::ChosenTypeIntoGroup);
    membership_->showMembership();
    ListGroupPassTypes();
}

void TBerletcsopmodosit::onRemovePassClicked() {
    ui::ButtonDisabler off(removePassButton_);
    if (!data_->removeMembership(data_->currentTypeOfGroup())) return;
    reopenMemberships();
    ListGroupPassTypes();
}

// The window's single way out, also used by reject. The list of types is closed and the active
// pass types are restored only once the edits are stored, so a refusal leaves the window fully
// working.
void TBerletcsopmodosit::onExitClicked() {
    ui::BusyCursor busy;
    // Edits the database refuses keep the window open with them, the reason shown.
    if (!data_->storeGroupEdits()) return;
    data_->typesOfGroup().close();
    data_->restoreActivePassTypes();
    QDialog::accept();
}

// Escape and the title bar's close button arrive here in Qt, so they store edits like the exit
// button does, and the dialog then ends as accepted.
void TBerletcsopmodosit::reject() {
    ui::runGuarded([this] { onExitClicked(); });
}

}  // namespace kelvora
