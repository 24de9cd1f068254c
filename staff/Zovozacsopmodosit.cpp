/*
 * Maintains the operator groups and what each may use. The groups dataset's current row drives the
 * window: its fields are edited in place, and the two grids show the components allowed and
 * refused to that group. Moving an entry between the grids goes through GroupRights, after which
 * refreshLists() reads both again. Sub-dialogs add a group and load or save rights templates.
 * Closing stores pending edits and puts the shared group list back to the active groups.
 */
#include "staff/Zovozacsopmodosit.h"

#include "database/DataModule.h"
#include "database/ListActions.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/GridTypeAhead.h"
#include "shared/Messages.h"
#include "shared/StoredTick.h"
#include "staff/GroupRights.h"
#include "staff/StaffForms.h"
#include "staff/StaffGrid.h"
#include "ui_Zovozacsopmodosit.h"

#include <QShowEvent>
#include <QStyle>

namespace zovoza {

using kelvora::designed;

namespace {

// Sets up one of the two grids. Fields and titles pair up by position, so a column has to be added
// to both lists at the same place. The refused grid also shows NEV and DATUM.
void showList(ui::TAutosizeDBGrid* grid, db::Dataset& dataset, bool withRecorder) {
    QStringList fields{QStringLiteral("FORMNEV"), QStringLiteral("MEGNEV"), QStringLiteral("KOMPTIPUS"),
                       QStringLiteral("MEGJEGY")};
    QStringList titles{QStringLiteral("ABLAK"), QStringLiteral("KOMPONENS"), QStringLiteral("KOMPONENSTÍPUS"),
                       QStringLiteral("MEGJEGYZÉS")};
    if (withRecorder) {
        fields << QStringLiteral("NEV") << QStringLiteral("DATUM");
        titles << QStringLiteral("NÉV") << QStringLiteral("DÁTUM");
    }
    grid->setDataset(&dataset);
    grid->datasetModel()->setColumns(fields, titles);
    // A view does not own its delegate; the grid as parent deletes it.
    grid->setItemDelegate(new StaffGridDelegate(grid));
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

}  // namespace

TZovozacsopmodosit::TZovozacsopmodosit(db::DataModule& dm, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      ui_(std::make_unique<Ui::Zovozacsopmodosit>()), dm_(dm), data_(dm) {
    ui_->setupUi(this);
    groupList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    nameEdit_ = designed<ui::DBEdit>(this, "DBEdit1");
    noteEdit_ = designed<ui::DBEdit>(this, "DBEdit2");
    fromTimeEdit_ = designed<ui::DBEdit>(this, "DBEdit3");
    untilTimeEdit_ = designed<ui::DBEdit>(this, "DBEdit4");
    activeCheck_ = designed<ui::TMyDBCheckBox>(this, "DBCheckBox1");
    allowedGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid1");
    refusedGrid_ = designed<ui::TAutosizeDBGrid>(this, "DBGrid2");
    addGroupButton_ = designed<QPushButton>(this, "BitBtn1");
    removeGroupButton_ = designed<QPushButton>(this, "BitBtn2");
    refuseButton_ = designed<QPushButton>(this, "BitBtn3");
    allowButton_ = designed<QPushButton>(this, "BitBtn4");
    loadTemplateButton_ = designed<QPushButton>(this, "BitBtn5");
    saveTemplateButton_ = designed<QPushButton>(this, "BitBtn6");
    closeButton_ = designed<QPushButton>(this, "BitBtn7");
    activeGroupsRadio_ = designed<QRadioButton>(this, "RadioButton1");
    inactiveGroupsRadio_ = designed<QRadioButton>(this, "RadioButton2");
    db::Dataset* groups = &data_.groups();
    groupList_->bindList(groups, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    nameEdit_->bind(groups, QStringLiteral("MEGNEV"));
    noteEdit_->bind(groups, QStringLiteral("MEGJEGY"));
    fromTimeEdit_->bind(groups, QStringLiteral("IDOTOL"));
    untilTimeEdit_->bind(groups, QStringLiteral("IDOIG"));
    nameEdit_->setMaxLength(30);
    noteEdit_->setMaxLength(30);
    activeCheck_->bind(groups, QStringLiteral("AKTIV"));
    showList(allowedGrid_, data_.groupAllowedForms(), false);
    showList(refusedGrid_, data_.groupRefusedForms(), true);
    allowedSearch_ = new ui::GridTypeAhead(allowedGrid_, QStringLiteral("FORMNEV"), QStringLiteral("ABLAK"));
    refusedSearch_ = new ui::GridTypeAhead(refusedGrid_, QStringLiteral("FORMNEV"), QStringLiteral("ABLAK"));
    // Arrow pictures: the catalogue records the buttons under their hints.
    refuseButton_->setIcon(style()->standardIcon(QStyle::SP_ArrowRight));
    allowButton_->setIcon(style()->standardIcon(QStyle::SP_ArrowLeft));
    refuseButton_->setToolTip(QStringLiteral("Tilt"));
    allowButton_->setToolTip(QStringLiteral("Engedélyez"));

    // activated fires only on the operator's choice, so code that reloads the list has to call
    // refreshLists() itself.
    ui::on(groupList_, qOverload<int>(&QComboBox::activated), this, [this] { refreshLists(); });
    ui::CommitEachTick(activeCheck_);
    ui::on(activeGroupsRadio_, &QRadioButton::clicked, this, [this] { showActive(true); });
    ui::on(inactiveGroupsRadio_, &QRadioButton::clicked, this, [this] { showActive(false); });
    ui::on(addGroupButton_, &QPushButton::clicked, this, [this] { onAddGroupClicked(); });
    ui::on(removeGroupButton_, &QPushButton::clicked, this, [this] { onRemoveGroupClicked(); });
    ui::on(refuseButton_, &QPushButton::clicked, this, [this] { onRefuseClicked(); });
    ui::on(allowButton_, &QPushButton::clicked, this, [this] { onAllowClicked(); });
    // A double click presses the matching button, so it shares that button's handler and does
    // nothing while the button is disabled.
    ui::on(allowedGrid_, &QAbstractItemView::doubleClicked, refuseButton_, &QPushButton::click);
    ui::on(refusedGrid_, &QAbstractItemView::doubleClicked, allowButton_, &QPushButton::click);
    // load_ is passed by reference and used only at the click, so it can be wired after the
    // constructor has run.
    ui::on(loadTemplateButton_, &QPushButton::clicked, this, [this] { openSub(loadTemplateButton_, load_); });
    ui::on(saveTemplateButton_, &QPushButton::clicked, this, [this] { openSub(saveTemplateButton_, save_); });
    ui::on(closeButton_, &QPushButton::clicked, this, [this] { onCloseClicked(); });
    resize(1000, 640);
}

TZovozacsopmodosit::~TZovozacsopmodosit() = default;

void TZovozacsopmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) ui::runGuarded([this] { FormShow(); });
}

void TZovozacsopmodosit::FormShow() {
    db::Dataset& groups = data_.groups();
    if (!groups.isOpen()) groups.open();
    // The window opens on the active groups. setChecked() does not emit clicked, so showActive()
    // is called by hand; it already reloads the list and both grids, hence the return.
    if (!activeGroupsRadio_->isChecked()) {
        activeGroupsRadio_->setChecked(true);
        showActive(true);
        return;
    }
    groupList_->reload();
    refreshLists();
}

int TZovozacsopmodosit::currentGroup() {
    db::Dataset& groups = data_.groups();
    // Returns 0 when the list has no current row, and callers take 0 as no group.
    return groups.recNo() == 0 ? 0 : groups.field(QStringLiteral("AZON")).toInt();
}

void TZovozacsopmodosit::refreshLists() {
    // Both grids are reopened for the current group; this has to follow whatever changes the group
    // or its rights.
    GroupRights(dm_).reopenLists(currentGroup());
    for (ui::TAutosizeDBGrid* grid : {allowedGrid_, refusedGrid_})
        if (grid->dataset() && grid->dataset()->recordCount() > 0) grid->AutoSizeColumns();
    // Search text typed so far belonged to the former rows.
    allowedSearch_->reset();
    refusedSearch_->reset();
}

void TZovozacsopmodosit::showActive(bool active) {
    // The dataset is switched first, since the combo box and the grids read from it.
    data_.listGroups(active);
    groupList_->reload();
    refreshLists();
}

void TZovozacsopmodosit::moveTo(const QString& formName) {
    // Looks in the allowed list in both directions of a move, so the operator lands near the
    // entries of the same window. It must come after refreshLists(), which reopens that list.
    data_.groupAllowedForms().locatePrefix(QStringLiteral("FORMNEV"), formName);
}

void TZovozacsopmodosit::onRefuseClicked() {
    db::Dataset& allowed = data_.groupAllowedForms();
    // Does nothing without an allowed row or a group to refuse it to.
    if (!allowed.isOpen() || allowed.recNo() == 0 || currentGroup() == 0) return;
    ui::BusyCursor busy;
    // Read before the change, because the refused row leaves this list when it is reopened.
    const QString formName = allowed.field(QStringLiteral("FORMNEV")).toString();
    // The refusal is recorded under the logged-in operator, or under 0 when that source is not
    // set.
    GroupRights(dm_).refuse(currentGroup(), allowed.field(QStringLiteral("AZON")).toInt(), loggedIn_ ? loggedIn_() : 0);
    refreshLists();
    moveTo(formName);
}

void TZovozacsopmodosit::onAllowClicked() {
    db::Dataset& refused = data_.groupRefusedForms();
    if (!refused.isOpen() || refused.recNo() == 0) return;
    ui::BusyCursor busy;
    const QString formName = refused.field(QStringLiteral("FORMNEV")).toString();
    // The key of the refused row is enough here, so neither group nor operator is passed.
    GroupRights(dm_).allow(refused.field(QStringLiteral("AZON")).toInt());
    refreshLists();
    moveTo(formName);
}

void TZovozacsopmodosit::onAddGroupClicked() {
    newGroup_->openDialog();
    // Runs after a cancel as well, where it merely reads the same groups again.
    data_.groups().fetchAll();
    groupList_->reload();
}

void TZovozacsopmodosit::onRemoveGroupClicked() {
    const int group = currentGroup();
    // With no group there is no question, and without a yes nothing is deleted.
    if (group == 0 || !ui::Messages::confirmDelete()) return;
    ui::BusyCursor busy;
    GroupRights(dm_).removeGroup(group);
    db::Dataset& groups = data_.groups();
    // The removed group's row is gone after reopening, so the list and both grids are then rebuilt
    // for whichever group is current.
    groups.reopenKeepPosition();
    groups.fetchAll();
    groupList_->reload();
    refreshLists();
}

void TZovozacsopmodosit::openSub(QWidget* button, const ui::Wired<StaffDialog>& dialog) {
    // The button stays disabled while the modal dialog is open.
    ui::ButtonDisabler disabled(button);
    ui::runGuarded([&dialog] { dialog->openDialog(); });
    // Guarded apart from the dialog, so the grids are refreshed even if the dialog failed; a
    // loaded template shows up at once.
    ui::runGuarded([this] { refreshLists(); });
}

void TZovozacsopmodosit::onCloseClicked() {
    db::Dataset& groups = data_.groups();
    // A change the database refuses is not left pending for the other pages: the window
    // stays open for its correction, or the change is dropped when the operator says so.
    const bool stored = ui::runGuarded([&] {
        ui::BusyCursor busy;
        db::StoreEdits(groups);
    });
    if (!stored) {
        // Anything but a yes keeps the edit pending and returns to the name field. A yes cancels
        // the edit, and closing goes on.
        if (!ui::Messages::question(QStringLiteral("A csoport módosítása nem tárolható. Elveti a módosítást?"))) {
            nameEdit_->setFocus();
            return;
        }
        ui::runGuarded([&] { groups.cancel(); });
    }
    // The inactive groups may be listed now, so the list is switched back. A failure here does not
    // stop the window from closing.
    ui::runGuarded([&] { data_.listGroups(true); });
    QDialog::reject();
}

}  // namespace zovoza
