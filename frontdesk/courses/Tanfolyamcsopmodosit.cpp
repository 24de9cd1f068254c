/*
 * Edits the course groups in place: both edits are bound to the current row of the groups dataset,
 * so moving that row decides what is shown and what typing changes. Choosing another group, adding
 * one and leaving store the pending edits first, while deleting cancels them. After a choice, an
 * addition or a deletion the controls are refreshed; leaving reloads the dataset instead and
 * returns to the row it was on.
 */
#include "frontdesk/courses/Tanfolyamcsopmodosit.h"

#include "ui_Tanfolyamcsopmodosit.h"

#include "core/DialogParts.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QPushButton>

namespace kelvora {

TTanfolyamcsopmodosit::TTanfolyamcsopmodosit(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent), data_(dm, session), ui_(std::make_unique<Ui::Tanfolyamcsopmodosit>()) {
    ui_->setupUi(this);
    groupList_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    nameEdit_ = designed<ui::DBEdit>(this, "DBEdit1");
    remarkEdit_ = designed<ui::DBEdit>(this, "DBEdit2");
    newGroupButton_ = designed<QPushButton>(this, "BitBtn1");
    deleteGroupButton_ = designed<QPushButton>(this, "BitBtn2");
    ui::on(newGroupButton_, &QPushButton::clicked, this, &TTanfolyamcsopmodosit::onNewGroupClicked);
    ui::on(deleteGroupButton_, &QPushButton::clicked, this, &TTanfolyamcsopmodosit::onDeleteGroupClicked);
    ui::on(designed<QPushButton>(this, "BitBtn3"), &QPushButton::clicked, this, &TTanfolyamcsopmodosit::onExitClicked);
    ui::on(groupList_, qOverload<int>(&QComboBox::activated), this, &TTanfolyamcsopmodosit::onGroupChosen);
    CentreOnScreen(this);
}

TTanfolyamcsopmodosit::~TTanfolyamcsopmodosit() = default;

void TTanfolyamcsopmodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] {
        db::Dataset& groups = data_.groups();
        if (!groups.isOpen()) groups.open();
        groups.fetchAll();
        groupList_->bindList(&groups, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
        nameEdit_->bind(&groups, QStringLiteral("MEGNEV"));
        remarkEdit_->bind(&groups, QStringLiteral("MEGJEGY"));
        showCurrentGroup();
        groupList_->setFocus();
    });
}

// Without a current row, as in an empty list, both edits are disabled, so nothing can be typed
// that has no group to hold it.
void TTanfolyamcsopmodosit::showCurrentGroup() {
    groupList_->reload();
    nameEdit_->setEnabled(data_.groups().currentIndex() >= 0);
    remarkEdit_->setEnabled(data_.groups().currentIndex() >= 0);
}

// The name or remark typed on the group shown is stored before another one is shown.
void TTanfolyamcsopmodosit::onGroupChosen() {
    // The chosen key is read before the store, so the choice does not depend on what storing does
    // to the list.
    const QVariant chosen = groupList_->currentData();
    data_.storeGroupEdits();
    if (chosen.isValid()) data_.groups().locate(QStringLiteral("AZON"), chosen);
    showCurrentGroup();
}

void TTanfolyamcsopmodosit::onNewGroupClicked() {
    ui::ButtonDisabler off(newGroupButton_);
    data_.storeGroupEdits();
    // The dialog's result is not looked at: the rows are fetched after a cancel too.
    if (newGroup_) newGroup_->exec();
    if (data_.groups().isOpen()) data_.groups().fetchAll();
    showCurrentGroup();
}

void TTanfolyamcsopmodosit::onDeleteGroupClicked() {
    ui::ButtonDisabler off(deleteGroupButton_);
    db::Dataset& groups = data_.groups();
    if (!groups.isOpen() || groups.currentIndex() < 0) return;
    if (!ui::Messages::confirmDelete()) return;
    // The key is taken while the row is still untouched; the cancel then drops half-typed changes
    // to a group that is about to go.
    const int group = groups.field(QStringLiteral("AZON")).toInt();
    groups.cancel();
    {
        ui::BusyCursor busy;
        data_.deleteGroup(group);
    }
    showCurrentGroup();
}

// Whatever fails while storing, the window closes (the reason shown).
void TTanfolyamcsopmodosit::onExitClicked() {
    {
        ui::BusyCursor busy;
        ui::runGuarded([this] {
            data_.storeGroupEdits();
            db::Dataset& groups = data_.groups();
            // The key is held by value across the close and reopen. With no current row it stays
            // null and the locate below is skipped.
            const QVariant kept = groups.currentIndex() >= 0 ? groups.field(QStringLiteral("AZON")) : QVariant();
            groups.close();
            groups.open();
            groups.fetchAll();
            if (!kept.isNull()) groups.locate(QStringLiteral("AZON"), kept);
        });
    }
    QDialog::accept();
}

// Escape arrives here and so stores the edits too. There is no loop, because onExitClicked() ends
// in QDialog::accept(), not in reject().
void TTanfolyamcsopmodosit::reject() { onExitClicked(); }

}  // namespace kelvora
