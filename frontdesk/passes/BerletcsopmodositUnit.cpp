/*
 * Edits pass groups directly on the data module's named datasets, with the current row of the
 * group list deciding what the form shows. FormShow opens and binds the lists and calls ShowGroup,
 * which refreshes the picture, the main-or-own marking and the list of types; the handlers return
 * to it after the group list changes. Pending edits are stored before another dialog opens, before
 * a picture is written and before the window closes, and a refusal stops that action. The pass
 * type list is shared: its query is replaced both on showing and on leaving.
 */
#include "frontdesk/passes/BerletcsopmodositUnit.h"

#include "ui_BerletcsopmodositUnit.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/PassRoles.h"
#include "core/PictureFiles.h"
#include "core/ProgramRows.h"
#include "core/StandIn.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "frontdesk/passes/BerletekmodositUnit.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

namespace kelvora {

namespace {
// Dataset names in the data module: the first holds the groups, the second the types of the
// current group.
const char* const kGroups = "Berletcsop";
const char* const kGroupTypes = "BerletekQuery";
}  // namespace

TBerletcsopmodosit::TBerletcsopmodosit(db::DataModule& dm, const QString& programFolder, QWidget* parent)
    : QDialog(parent), dm_(dm),
      folder_(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder),
      ui_(std::make_unique<Ui::Berletcsopmodosit>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Berletcsopmodosit"));
    ui_->AutosizeDBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ui_->AutosizeDBGrid1->setMinimumSize(320, 160);
    // The fields are bound to the dataset itself, so they follow its current row without being
    // filled by hand.
    db::Dataset* g = &groups();
    ui_->DBEdit1->bind(g, QStringLiteral("MEGNEV"));
    ui_->DBEdit2->bind(g, QStringLiteral("MEGJEGY"));
    // Bound once: the chosen colour goes into the group whenever the group is written.
    ui_->DBColor1->bind(g, QStringLiteral("SZIN"));
    ui_->AutosizeDBGrid1->setDataset(&dm_.dataset(QString::fromLatin1(kGroupTypes)));
    ui_->AutosizeDBGrid1->datasetModel()->setColumns({QStringLiteral("MEGNEV")}, {QStringLiteral("MEGNEVEZÉS")});
    // Sent only for a choice by the user; the setCurrentIndex in ShowGroup does not trigger it.
    connect(ui_->DBLookupComboBox1, qOverload<int>(&QComboBox::activated), this,
            ui::guarded([this] { GroupPicked(); }));
    const std::pair<QPushButton*, void (TBerletcsopmodosit::*)()> buttons[] = {
        {ui_->BitBtn1, &TBerletcsopmodosit::BitBtn1Click}, {ui_->BitBtn2, &TBerletcsopmodosit::BitBtn2Click},
        {ui_->BitBtn3, &TBerletcsopmodosit::BitBtn3Click}, {ui_->BitBtn4, &TBerletcsopmodosit::BitBtn4Click},
        {ui_->BitBtn5, &TBerletcsopmodosit::BitBtn5Click}, {ui_->BitBtn6, &TBerletcsopmodosit::BitBtn6Click},
        {ui_->BitBtn7, &TBerletcsopmodosit::BitBtn7Click}};
    // The handler is copied into the lambda by an init-capture, because a structured binding
    // cannot be captured by name in C++17 and the loop variable is gone by the time of a click.
    for (const auto& [button, handler] : buttons)
        connect(button, &QPushButton::clicked, this, ui::guarded([this, handler = handler] { (this->*handler)(); }));
    CentreOnScreen(this);
}

TBerletcsopmodosit::~TBerletcsopmodosit() = default;

ui::DBLookupComboBox* TBerletcsopmodosit::DBLookupComboBox1() const { return ui_->DBLookupComboBox1; }
ui::DBEdit* TBerletcsopmodosit::DBEdit1() const { return ui_->DBEdit1; }
ui::TDBColor* TBerletcsopmodosit::DBColor1() const { return ui_->DBColor1; }
QLabel* TBerletcsopmodosit::Panel1() const { return ui_->Panel1; }

// Numbers start at 1 as in the widget names: 1 gives BitBtn1 from index 0, 7 gives BitBtn7 from
// index 6, and 0 or 8 gives a null pointer.
QPushButton* TBerletcsopmodosit::BitBtn(int number) const {
    const QList<QPushButton*> buttons{ui_->BitBtn1, ui_->BitBtn2, ui_->BitBtn3, ui_->BitBtn4,
                                      ui_->BitBtn5, ui_->BitBtn6, ui_->BitBtn7};
    return number >= 1 && number <= buttons.size() ? buttons[number - 1] : nullptr;
}

db::Dataset& TBerletcsopmodosit::groups() { return dm_.dataset(QString::fromLatin1(kGroups)); }

QVariant TBerletcsopmodosit::groupKey() { return CurrentKey(dm_, QString::fromLatin1(kGroups)); }

// Main means that FOCSOPORTSZAM holds a value. The open and current-row tests come first so that
// the field is read only from an existing row; without one the result is false.
bool TBerletcsopmodosit::mainGroup() {
    db::Dataset& g = groups();
    return g.isOpen() && g.currentIndex() >= 0 && !g.field(QStringLiteral("FOCSOPORTSZAM")).isNull();
}

void TBerletcsopmodosit::showPassGroups() { exec(); }

// The base class handles the event first; the setup then runs at each showing, not just the first.
void TBerletcsopmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TBerletcsopmodosit::FormShow() {
    db::Dataset& g = groups();
    if (!g.isOpen()) g.open();
    // Bound when first shown: the program's start reads no group list for a closed window.
    ui_->DBLookupComboBox1->bindList(&g, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    // The "+" of "Bérletek :" chooses among every active type.
    db::Dataset& types = dm_.dataset(QStringLiteral("Berletek"));
    // Closed before its SQL is changed and opened again after, so the rows come from the new query
    // whatever query another window had left in it.
    types.close();
    types.setSql(kActivePassTypesSql);
    types.open();
    // Needs the combo already bound, since the current key is searched among its entries.
    ShowGroup();
    ui_->DBLookupComboBox1->setFocus();
}

void TBerletcsopmodosit::GroupPicked() {
    // Moving to the group posted the one left: stored with it. A refused post was shown by the
    // lookup and keeps the list on the group left.
    if (groups().state() == db::Dataset::State::Browse) StorePendingEdits(dm_, {QString::fromLatin1(kGroups)});
    ShowGroup();
}

void TBerletcsopmodosit::ShowGroup() {
    {
        const QSignalBlocker block(ui_->DBLookupComboBox1);
        // findData gives -1 for a key that is not listed, which clears the selection. The blocker
        // keeps listeners from taking this as a new choice.
        ui_->DBLookupComboBox1->setCurrentIndex(ui_->DBLookupComboBox1->findData(groupKey()));
    }
    showPicture();
    // One flag drives label, colour, name field and delete button together, so they cannot
    // disagree about the kind of group.
    const bool main = mainGroup();
    ui_->Panel1->setText(main ? QStringLiteral("Főcsoport !") : QStringLiteral("Saját csoport !"));
    ui_->Panel1->setStyleSheet(main ? QStringLiteral("color: red;") : QStringLiteral("color: blue;"));
    // A main group's name is the database's.
    ui_->DBEdit1->setReadOnly(main);
    ui::setFieldColour(ui_->DBEdit1, main ? ui::kSilver : QColor(Qt::white));
    ui_->BitBtn3->setEnabled(!main);
    ListGroupPassTypes();
}

// The image stays null when there is no row, no stored bytes or nothing decodable in them, and
// each of these cases leads to the placeholder file. If that fails too, the label is cleared.
void TBerletcsopmodosit::showPicture() {
    QImage picture;
    db::Dataset& g = groups();
    if (g.isOpen() && g.currentIndex() >= 0) {
        const QByteArray stored = g.field(QStringLiteral("KEP")).toByteArray();
        if (!stored.isEmpty()) picture.loadFromData(stored);
    }
    if (picture.isNull()) picture.load(QDir(folder_).filePath(QStringLiteral("Free4.jpg")));
    // The unscaled image is kept; the label gets a copy fitted inside its size with the
    // proportions unchanged, so 300 by 600 in a 150 by 150 label becomes 75 by 150.
    shown_ = picture;
    if (picture.isNull())
        ui_->Image1->clear();
    else
        ui_->Image1->setPixmap(
            QPixmap::fromImage(picture).scaled(ui_->Image1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TBerletcsopmodosit::ListGroupPassTypes() {
    db::Dataset& types = dm_.dataset(QString::fromLatin1(kGroupTypes));
    // Reopened with the current group's key as BERLETCSOPAZON, so it has to be called again
    // whenever the current group or its types change.
    ReopenListFor(types, QStringLiteral("BERLETCSOPAZON"), groupKey());
    if (!types.isEmpty()) ui_->AutosizeDBGrid1->AutoSizeColumns();
}

// The pass-type editor's membership list, when it is open, follows what changed here.
void TBerletcsopmodosit::reopenMemberships() {
    // The dataset may be absent or closed, and then there is nothing to refresh. An open one keeps
    // its place.
    db::Dataset* memberships = dm_.findDataset(QStringLiteral("Berletcsoptagsag"));
    if (memberships && memberships->isOpen()) memberships->reopenKeepPosition();
}

void TBerletcsopmodosit::reopenGroupsOn(const QVariant& key) {
    // Dataset, combo and form are refreshed in this order, each relying on the one before: the
    // combo reloads from the reread rows, and ShowGroup finds the key in the reloaded combo.
    ReopenListOn(groups(), key);
    ui_->DBLookupComboBox1->reload();
    ShowGroup();
}

void TBerletcsopmodosit::BitBtn2Click() {
    ui::ButtonDisabler off(ui_->BitBtn2);
    // The dialog is wired in separately, so a press before that only reports that it is not
    // available.
    if (!addGroup_) return NotYetAvailable();
    if (!StorePendingEdits(dm_, {QString::fromLatin1(kGroups)})) return;
    // Remembered before the dialog runs, so that after adding a group the list goes back to the
    // one being edited.
    const QVariant kept = groupKey();
    if (addGroup_->showAddRow()) reopenGroupsOn(kept);
}

void TBerletcsopmodosit::BitBtn3Click() {
    ui::ButtonDisabler off(ui_->BitBtn3);
    if (groupKey().isNull()) return;
    // The main groups tie the types to the tabs' entries.
    if (mainGroup()) {
        ui::Messages::warning(kMainGroupNotDeletable);
        return;
    }
    if (!DeleteListRow(dm_, QStringLiteral("Proc_Berletcsop_Torles"), groupKey())) return;
    // Its memberships went with it.
    reopenMemberships();
    // An empty key, because the row that was current has been deleted.
    reopenGroupsOn({});
}

// Writes one group's picture, or removes it when the bytes are empty. The key is taken at the
// start and used for both the update and the return to the row.
void TBerletcsopmodosit::storePicture(const QByteArray& bytes) {
    const QVariant key = groupKey();
    if (key.isNull()) return;
    // The name, remark and colour typed so far go first: a refusal is shown and nothing changes.
    if (!StorePendingEdits(dm_, {QString::fromLatin1(kGroups)})) return;
    {
        // The commit comes only after the update has run, and the block ends the guard before the
        // groups are read again.
        db::ActionGuard guard(dm_.connection());
        db::Query q(dm_.connection());
        q.setSql(QStringLiteral("update BERLETCSOP set KEP = :KEP where AZON = :AZON"));
        // No bytes are written as null rather than as an empty picture, and showPicture then falls
        // back to the placeholder.
        q.setParam(QStringLiteral("KEP"), bytes.isEmpty() ? QVariant() : QVariant(bytes));
        q.setParam(QStringLiteral("AZON"), key);
        q.execSql();
        guard.commit();
    }
    reopenGroupsOn(key);
}

void TBerletcsopmodosit::BitBtn4Click() {
    const QString name = ui::FileDialogs::openFileName(QStringLiteral("Kép betöltése"),
                                                       QStringLiteral("JPEG kép (*.jpg *.jpeg)"), folder_);
    // Cancelling the file dialog gives an empty name and changes nothing.
    if (name.isEmpty()) return;
    // What is not a readable picture never replaces the group's picture.
    const QByteArray picture = ReadChosenPicture(name);
    if (picture.isEmpty()) return;
    ui::BusyCursor busy;
    storePicture(picture);
}

void TBerletcsopmodosit::BitBtn5Click() {
    // The key is tested first, so no question appears when there is no group.
    if (groupKey().isNull() || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    storePicture({});
}

void TBerletcsopmodosit::BitBtn6Click() {
    ui::ButtonDisabler off(ui_->BitBtn6);
    if (groupKey().isNull()) return;
    if (!membership_) return NotYetAvailable();
    if (!StorePendingEdits(dm_, {QString::fromLatin1(kGroups)})) return;
    // The mode is set before each use and must precede showMembership. The types are reread
    // afterwards without asking whether one was added.
    membership_->SetMode(PassGroupMembershipDialog::ChosenTypeIntoGroup);
    membership_->showMembership();
    ListGroupPassTypes();
}

void TBerletcsopmodosit::BitBtn7Click() {
    ui::ButtonDisabler off(ui_->BitBtn7);
    // The key of the grid's current row is handed to the membership delete procedure, so these
    // rows are keyed by membership, not by pass type.
    const QVariant membership = CurrentKey(dm_, QString::fromLatin1(kGroupTypes));
    if (!DeleteListRow(dm_, QStringLiteral("Proc_Berletcsoptagsag_Torles"), membership)) return;
    reopenMemberships();
    ListGroupPassTypes();
}

// Stores first and tears down after: the group's type list is closed and the shared pass type list
// goes back to the active types only when nothing was refused.
void TBerletcsopmodosit::BitBtn1Click() {
    ui::BusyCursor busy;
    // Edits the database refuses keep the window open with them, the reason shown.
    if (!StorePendingEdits(dm_, {QString::fromLatin1(kGroups)})) return;
    dm_.dataset(QString::fromLatin1(kGroupTypes)).close();
    db::Dataset& types = dm_.dataset(QStringLiteral("Berletek"));
    types.close();
    types.setSql(kActivePassTypesSql);
    types.open();
    QDialog::accept();
}

// Qt sends Escape and the window's close button here. Both take the same path as the exit button,
// so typed edits are stored, not dropped.
void TBerletcsopmodosit::reject() {
    ui::runGuarded([this] { BitBtn1Click(); });
}

}  // namespace kelvora
