/*
 * Collects a new instructor's data and hands it to addInstructor in save; showEvent empties the
 * text fields first, so a reused dialog does not offer the previous person's details.
 */
#include "frontdesk/courses/Oktatofelvetel.h"

#include "ui_Oktatofelvetel.h"

#include "shared/Designed.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QLineEdit>

namespace kelvora {

TOktatofelvetel::TOktatofelvetel(db::DataModule& dm, const Session& session, QWidget* parent)
    : InstructorEntryDialog(dm, session, parent), ui_(std::make_unique<Ui::Oktatofelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Oktatofelvetel"));
    // The base class supplies name_ and remark_, which showEvent and save use beside the fields
    // looked up here.
    useNameAndRemark();
    fullName_ = designed<QLineEdit>(this, "Edit3");
    address_ = designed<QLineEdit>(this, "Edit4");
    email_ = designed<QLineEdit>(this, "Edit5");
    phone_ = designed<QLineEdit>(this, "Edit6");
    active_ = designed<QCheckBox>(this, "CheckBox1");
}

TOktatofelvetel::~TOktatofelvetel() = default;

void TOktatofelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    for (QLineEdit* e : {name_, remark_, fullName_, address_, email_, phone_}) e->clear();
    // Runs after the clearing, so the check sees the empty name.
    ui::CheckRequiredEdits(this, true);
    name_->setFocus();
}

// Values go by position, and the six texts share one type: swapping two would still compile. Only
// the name is trimmed.
void TOktatofelvetel::save() {
    data_.addInstructor({name_->text().trimmed(), remark_->text(), fullName_->text(), address_->text(), email_->text(),
                         phone_->text(), active_->isChecked()});
}

}  // namespace kelvora
