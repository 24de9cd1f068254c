/*
 * Collects the fields of a new room or a new room group and hands them over as named inputs for
 * the stored procedure of the given kind. The constructors pass the procedure and the list name to
 * the base dialog, label the form for the kind and connect its buttons. prepare sets up the
 * fields, and rowInputs either returns the complete set of inputs or nothing when a required value
 * is absent. The input names are the database's column names and have to stay in step with it.
 */
#include "frontdesk/facilities/RoomAddDialogs.h"

#include "shared/FlagColumn.h"
#include "ui_RoomAddDialog.h"
#include "ui_RoomGroupAddDialog.h"

#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/facilities/FacilityLists.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

// Rooms and pools share one form, so the widgets are found by their designed names and only the
// texts change. The kind is kept by reference and used again later, so it must outlive the dialog;
// kRooms and kPools are globals and do.
RoomAddDialog::RoomAddDialog(db::DataModule& dm, const ui::WindowRegistry& windows, const RoomKind& kind,
                             QWidget* parent)
    : ListRowAddDialog(dm, windows, QString::fromLatin1(kind.procedure), QString::fromLatin1(kind.rooms), parent),
      kind_(kind), ui_(std::make_unique<Ui::RoomAddDialog>()) {
    ui_->setupUi(this);
    setObjectName(QString::fromLatin1(kind.addDialog));
    setWindowTitle(QString::fromUtf8(kind.addCaption));
    designed<QLabel>(this, "Label1")->setText(QString::fromUtf8(kind.addNameLabel));
    designed<QLabel>(this, "Label3")->setText(QString::fromUtf8(kind.groupLabel));
    name_ = designed<QLineEdit>(this, "Edit1");
    remark_ = designed<QLineEdit>(this, "Edit2");
    active_ = designed<QCheckBox>(this, "CheckBox1");
    group_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    ui::MarkRequiredEdit(name_);
    connectButtons(designed<QPushButton>(this, "BitBtn1"), designed<QPushButton>(this, "BitBtn2"));
}

RoomAddDialog::~RoomAddDialog() = default;

void RoomAddDialog::prepare() {
    db::Dataset& groups = KindRoomGroups(dm_, kind_);
    // The group list is shared and may already be open, in which case its statement and rows are
    // used as they are.
    if (!groups.isOpen()) groups.open();
    groups.fetchAll();
    group_->bindList(&groups, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    group_->reload();
    // Preselects the group that is current in the shared list. findData gives -1 for a key that is
    // not listed, which leaves no group selected.
    group_->setCurrentIndex(group_->findData(CurrentKey(dm_, QString::fromLatin1(kind_.groups))));
    name_->clear();
    remark_->clear();
    name_->setFocus();
}

// The name is checked before the group, so with both missing only the name is dealt with. Nothing
// is returned unless both are present. A remark of blanks goes in as null.
std::optional<ProcInputs> RoomAddDialog::rowInputs() {
    const std::optional<QString> name = requiredText(name_);
    if (!name) return std::nullopt;
    const std::optional<QVariant> group = chosenKey(kind_.groups, group_);
    if (!group) {
        group_->setFocus();
        return std::nullopt;
    }
    // The group column differs by kind: TEREMCSOPAZON for rooms, MEDENCECSOPAZON for pools. The
    // unit comes from the program, not from the user, and the room statements filter on it, so a
    // room stored under another unit would not be listed in this one.
    return ProcInputs{{QStringLiteral("MEGNEV"), *name},
                      {QStringLiteral("MEGJEGY"), TextOrNull(remark_)},
                      {QStringLiteral("AKTIV"), flagText(active_->isChecked())},
                      {QString::fromLatin1(kind_.groupColumn), *group},
                      {QStringLiteral("EGYSEGAZON"), ProgramUnit(windows_)}};
}

// The kind is needed only while constructing, so unlike the room dialog this one keeps no
// reference to it.
RoomGroupAddDialog::RoomGroupAddDialog(db::DataModule& dm, const ui::WindowRegistry& windows, const RoomKind& kind,
                                       QWidget* parent)
    : ListRowAddDialog(dm, windows, QString::fromLatin1(kind.groupProcedure), QString::fromLatin1(kind.groups), parent),
      ui_(std::make_unique<Ui::RoomGroupAddDialog>()) {
    ui_->setupUi(this);
    setObjectName(QString::fromLatin1(kind.groupDialog));
    setWindowTitle(QString::fromUtf8(kind.groupCaption));
    designed<QLabel>(this, "Label1")->setText(QString::fromUtf8(kind.groupNameLabel));
    name_ = designed<QLineEdit>(this, "Edit1");
    remark_ = designed<QLineEdit>(this, "Edit2");
    ui::MarkRequiredEdit(name_);
    connectButtons(designed<QPushButton>(this, "BitBtn1"), designed<QPushButton>(this, "BitBtn2"));
}

RoomGroupAddDialog::~RoomGroupAddDialog() = default;

void RoomGroupAddDialog::prepare() {
    // The fields keep the previous group's text.
    name_->setFocus();
}

// A group carries no unit and no active flag, so name and remark are its only inputs.
std::optional<ProcInputs> RoomGroupAddDialog::rowInputs() {
    const std::optional<QString> name = requiredText(name_);
    if (!name) return std::nullopt;
    return ProcInputs{{QStringLiteral("MEGNEV"), *name}, {QStringLiteral("MEGJEGY"), TextOrNull(remark_)}};
}

}  // namespace kelvora
