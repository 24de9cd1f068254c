/*
 * Takes the name and note of a new member group and writes them through MemberGroups. Showing the
 * dialog runs FormShow, which clears what an earlier showing left behind. The OK handler keeps a
 * fixed order: check the input, add the group, reopen the Tagokcsop dataset on the row it stood
 * on, fetch it, and close.
 */
#include "frontdesk/members/TagokcsopfelvetelUnit.h"

#include "ui_TagokcsopfelvetelUnit.h"

#include "core/DialogParts.h"
#include "core/ListEditing.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/members/MemberGroups.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QEvent>

namespace kelvora {

TTagokcsopfelvetel::TTagokcsopfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent), dm_(dm), windows_(windows), ui_(std::make_unique<Ui::Tagokcsopfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Tagokcsopfelvetel"));
    // eventFilter sees the FocusOut of these edits only because the dialog is installed as their
    // filter here.
    for (QLineEdit* e : {ui_->Edit1, ui_->Edit2}) e->installEventFilter(this);
    connect(ui_->BitBtn1, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(ui_->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

TTagokcsopfelvetel::~TTagokcsopfelvetel() = default;

// The accessors hand out widgets of the form; the dialog keeps owning them, so the pointers die
// with it.
QLineEdit* TTagokcsopfelvetel::Edit1() const { return ui_->Edit1; }
QLineEdit* TTagokcsopfelvetel::Edit2() const { return ui_->Edit2; }
QPushButton* TTagokcsopfelvetel::BitBtn1() const { return ui_->BitBtn1; }
QPushButton* TTagokcsopfelvetel::BitBtn2() const { return ui_->BitBtn2; }

void TTagokcsopfelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TTagokcsopfelvetel::FormShow() {
    ui_->Edit1->clear();
    ui_->Edit2->clear();
    ui::CheckRequiredEdits(this, true);
    ui_->Edit1->setFocus(Qt::OtherFocusReason);
}

void TTagokcsopfelvetel::BitBtn1Click() {
    if (!ui::CheckRequiredEdits(this, false)) return;
    // A group without a name could not be told apart in any list.
    if (ui_->Edit1->text().trimmed().isEmpty()) {
        // Blanks alone, such as three spaces, trim to an empty string and end here even when the
        // check above let them pass.
        ui::Messages::warning(ui::kRequiredMissingMessage);
        ui_->Edit1->setFocus();
        return;
    }
    MemberGroups(dm_).addGroup(ui_->Edit1->text().trimmed(), ui_->Edit2->text(), ProgramOperator(dm_, windows_));
    // The editor goes on showing the group it showed.
    db::Dataset& groups = dm_.dataset(QStringLiteral("Tagokcsop"));
    // The key argument is worked out before ReopenListOn runs, while the old current row can still
    // be read.
    ReopenListOn(groups, CurrentKey(dm_, QStringLiteral("Tagokcsop")));
    groups.fetchAll();
    accept();
}

bool TTagokcsopfelvetel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut && (watched == ui_->Edit1 || watched == ui_->Edit2))
        ui::RecolourRequiredEdit(static_cast<QWidget*>(watched));
    // The focus change is watched, not consumed, so the edit still handles it itself.
    return QDialog::eventFilter(watched, event);
}

}  // namespace kelvora
