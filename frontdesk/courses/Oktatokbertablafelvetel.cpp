/*
 * Takes the name and remark of a new pay table and adds it through data_. It builds on
 * InstructorEntryDialog, which holds the two fields and data_; this class supplies the form, the
 * state on showing and the save() step.
 */
#include "frontdesk/courses/Oktatokbertablafelvetel.h"

#include "ui_Oktatokbertablafelvetel.h"

#include "shared/RequiredFields.h"

#include <QLineEdit>

namespace kelvora {

TOktatokbertablafelvetel::TOktatokbertablafelvetel(db::DataModule& dm, const Session& session, QWidget* parent)
    : InstructorEntryDialog(dm, session, parent), ui_(std::make_unique<Ui::Oktatokbertablafelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Oktatokbertablafelvetel"));
    // Must follow setupUi, which creates the widgets of the form.
    useNameAndRemark();
}

TOktatokbertablafelvetel::~TOktatokbertablafelvetel() = default;

void TOktatokbertablafelvetel::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::CheckRequiredEdits(this, true);
    name_->setFocus();
    name_->selectAll();
}

// Spaces around the name are cut off before storing, so " A " becomes "A"; the remark is passed on
// as typed.
void TOktatokbertablafelvetel::save() { data_.addPayTable(name_->text().trimmed(), remark_->text()); }

}  // namespace kelvora
