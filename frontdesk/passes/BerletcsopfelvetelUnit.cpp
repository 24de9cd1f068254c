/*
 * Supplies the fields of a new pass group to the base dialog, which is told the insert procedure
 * and the list by name. prepare clears and focuses the form, and rowInputs turns it into named
 * values or, for a blank name, warns and returns nothing.
 */
#include "frontdesk/passes/BerletcsopfelvetelUnit.h"

#include "ui_BerletcsopfelvetelUnit.h"

#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TBerletcsopfelvetel::TBerletcsopfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : PassTypeRowDialog(dm, windows, QStringLiteral("Proc_Berletcsop_Beszuras"), QStringLiteral("Berletcsop"), parent),
      ui_(std::make_unique<Ui::Berletcsopfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Berletcsopfelvetel"));
    connectButtons(ui_->BitBtn1, ui_->BitBtn2);
}

TBerletcsopfelvetel::~TBerletcsopfelvetel() = default;

// Both fields stay owned by the form.
QLineEdit* TBerletcsopfelvetel::Edit1() const { return ui_->Edit1; }
QLineEdit* TBerletcsopfelvetel::Edit2() const { return ui_->Edit2; }

void TBerletcsopfelvetel::prepare() {
    // Each new group starts from empty fields.
    ui_->Edit1->clear();
    ui_->Edit2->clear();
    ui_->Edit1->setFocus();
}

std::optional<ProcInputs> TBerletcsopfelvetel::rowInputs() {
    // A group without a name could not be told apart in any list.
    const QString name = ui_->Edit1->text().trimmed();
    if (name.isEmpty()) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        return std::nullopt;
    }
    // Both texts are sent trimmed; only the name is required, so an empty remark is passed on.
    return ProcInputs{{QStringLiteral("MEGNEV"), name}, {QStringLiteral("MEGJEGY"), ui_->Edit2->text().trimmed()}};
}

}  // namespace kelvora
