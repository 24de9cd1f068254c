/*
 * Takes a name and a remark for a new pass group and returns them as inputs for the insert
 * procedure named in the constructor. prepare empties both fields before use, and rowInputs
 * refuses a blank name with a message. The base dialog is given the two buttons to connect.
 */
#include "frontdesk/passes/Berletcsopfelvetel.h"

#include "ui_Berletcsopfelvetel.h"

#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TBerletcsopfelvetel::TBerletcsopfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : PassTypeRowDialog(dm, windows, QStringLiteral("Proc_Berletcsop_Beszuras"), QStringLiteral("Berletcsop"), parent),
      ui_(std::make_unique<Ui::Berletcsopfelvetel>()) {
    ui_->setupUi(this);
    nameEdit_ = designed<QLineEdit>(this, "Edit1");
    noteEdit_ = designed<QLineEdit>(this, "Edit2");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    setObjectName(QStringLiteral("Berletcsopfelvetel"));
    connectButtons(okButton_, cancelButton_);
}

TBerletcsopfelvetel::~TBerletcsopfelvetel() = default;

void TBerletcsopfelvetel::prepare() {
    // Each new group starts from empty fields.
    nameEdit_->clear();
    noteEdit_->clear();
    nameEdit_->setFocus();
}

std::optional<ProcInputs> TBerletcsopfelvetel::rowInputs() {
    // A group without a name could not be told apart in any list.
    const QString name = nameEdit_->text().trimmed();
    // Checked after trimming, so a name of three spaces counts as missing.
    if (name.isEmpty()) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        return std::nullopt;
    }
    // The remark is optional: left blank, it goes along as empty text.
    return ProcInputs{{QStringLiteral("MEGNEV"), name}, {QStringLiteral("MEGJEGY"), noteEdit_->text().trimmed()}};
}

}  // namespace kelvora
