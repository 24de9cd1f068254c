/*
 * Adds a member group from a name and a note typed into a modal dialog. showEvent calls FormShow,
 * which empties both fields, so a dialog shown again starts blank. OK checks the input, hands it
 * to MemberGroups, reopens the group list and then closes; focus leaving a field recolours it
 * through the event filter.
 */
#include "frontdesk/members/Tagokcsopfelvetel.h"

#include "ui_Tagokcsopfelvetel.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/members/MemberGroups.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QEvent>

namespace kelvora {

TTagokcsopfelvetel::TTagokcsopfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Tagokcsopfelvetel>()) {
    ui_->setupUi(this);
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    nameEdit_ = designed<QLineEdit>(this, "Edit1");
    remarkEdit_ = designed<QLineEdit>(this, "Edit2");
    setObjectName(QStringLiteral("Tagokcsopfelvetel"));
    for (QLineEdit* e : {nameEdit_, remarkEdit_}) e->installEventFilter(this);
    ui::on(okButton_, &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
TTagokcsopfelvetel::~TTagokcsopfelvetel() = default;

void TTagokcsopfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTagokcsopfelvetel::FormShow() {
    nameEdit_->clear();
    remarkEdit_->clear();
    ui::CheckRequiredEdits(this, true);
    nameEdit_->setFocus(Qt::OtherFocusReason);
}

void TTagokcsopfelvetel::onOkClicked() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    // A group without a name could not be told apart in any list.
    if (nameEdit_->text().trimmed().isEmpty()) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        nameEdit_->setFocus();
        return;
    }
    // The name loses its outer spaces, so " Junior " is added as "Junior"; the note goes in as
    // typed.
    MemberGroups(dm_).addGroup(nameEdit_->text().trimmed(), remarkEdit_->text(), ProgramOperator(windows_));
    // The editor goes on showing the group it showed.
    db::Dataset& groups = lists_.memberGroups();
    // CurrentKey is evaluated before the call, so the key is taken while the list still stands on
    // its old row.
    ReopenListOn(groups, CurrentKey(&groups));
    groups.fetchAll();
    // Reached last, so an exception from the write or the reload leaves the dialog open.
    accept();
}

bool TTagokcsopfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == nameEdit_ || watched == remarkEdit_))
        ui::RecolourRequiredEdit(static_cast<QWidget*>(watched));
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
