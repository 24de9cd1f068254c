/*
 * Gives the copying dialogs their shared behaviour: a derived class sets up its form and calls
 * useButtons, and each showing then runs its fill.
 */
#include "frontdesk/courses/CourseCopyDialog.h"

#include "core/DialogParts.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QPushButton>

namespace kelvora {

CourseCopyDialog::CourseCopyDialog(db::DataModule& dm, const Session& session, const Clock& clock, QWidget* parent)
    : QDialog(parent), data_(dm, session), clock_(clock) {}

// The buttons are found by object name, so the form must already exist.
void CourseCopyDialog::useButtons() {
    ui::on(designed<QPushButton>(this, "BitBtn1"), &QPushButton::clicked, this, [this] { onOkClicked(); });
    ui::on(designed<QPushButton>(this, "BitBtn2"), &QPushButton::clicked, this, &QDialog::reject);
    CentreOnScreen(this);
}

void CourseCopyDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { fill(); });
}

}  // namespace kelvora
