/*
 * Wires a small entry form and runs its OK sequence. The constructor only sets up the frame, so a
 * derived dialog has to build its form before calling useNameAndRemark, which finds the widgets by
 * name. A click on OK then checks the name, calls the derived save and closes.
 */
#include "frontdesk/courses/InstructorEntryDialog.h"

#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

InstructorEntryDialog::InstructorEntryDialog(db::DataModule& dm, const Session& session, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), data_(dm, session) {}

void InstructorEntryDialog::useNameAndRemark() {
    name_ = designed<QLineEdit>(this, "Edit1");
    remark_ = designed<QLineEdit>(this, "Edit2");
    ok_ = designed<QPushButton>(this, "BitBtn1");
    ui::MarkRequiredEdit(name_);
    ui::on(name_, &QLineEdit::textChanged, this, [this] { ui::RecolourRequiredEdit(name_); });
    ui::on(ok_, &QPushButton::clicked, this, &InstructorEntryDialog::onOkClicked);
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
}

void InstructorEntryDialog::onOkClicked() {
    ui::ButtonDisabler off(ok_);
    // The trimmed test also refuses a name made only of spaces.
    if (!ui::CheckRequiredEdits(this, true) || name_->text().trimmed().isEmpty()) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        name_->setFocus();
        return;
    }
    ui::BusyCursor busy;
    // Saving comes before accept, so an exception from save leaves the dialog unaccepted.
    save();
    accept();
}

}  // namespace kelvora
