/*
 * Records which pass type is a precondition of the edited one, working on the "Berletek" dataset
 * by name. The dataset's current row has two roles in turn: prepare() saves it as the edited type,
 * then the combo box moves it to the required type. rowInputs() collects that choice, returns the
 * dataset to the saved row and passes on both keys, so prepare() must have run first.
 */
#include "frontdesk/passes/FuggoberletfelvetelUnit.h"

#include "ui_FuggoberletfelvetelUnit.h"

#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TFuggoberletfelvetel::TFuggoberletfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : PassTypeRowDialog(dm, windows, QStringLiteral("Proc_Fuggoberlet_Beszuras"), QStringLiteral("Fuggoberlet"),
                        parent),
      ui_(std::make_unique<Ui::Fuggoberletfelvetel>()) {
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Fuggoberletfelvetel"));
    ui_->DBLookupComboBox1->setMinimumWidth(260);
    connectButtons(ui_->BitBtn1, ui_->BitBtn2);
}

TFuggoberletfelvetel::~TFuggoberletfelvetel() = default;

// The three accessors lend out widgets that setupUi created under this dialog; the dialog keeps
// ownership, so callers must not delete them.
ui::DBLookupComboBox* TFuggoberletfelvetel::DBLookupComboBox1() const { return ui_->DBLookupComboBox1; }
QPushButton* TFuggoberletfelvetel::BitBtn1() const { return ui_->BitBtn1; }
QPushButton* TFuggoberletfelvetel::BitBtn2() const { return ui_->BitBtn2; }

void TFuggoberletfelvetel::prepare() {
    // Comes before the key is read: "Berletek" needs to be open to have a current row.
    openWhenClosed({"Berletek", "Alk"});
    // Choosing moves the shared list: the type being edited is remembered as the owner.
    editedType_ = CurrentKey(dm_, QStringLiteral("Berletek"));
    ui_->DBLookupComboBox1->bindList(&ds("Berletek"), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox1->setFocus();
}

std::optional<ProcInputs> TFuggoberletfelvetel::rowInputs() {
    // Has to precede locate(), which would replace the choice with the edited type. Editing 5 and
    // choosing 8 gives BAZON 5 and FBAZON 8.
    const QVariant required = CurrentKey(dm_, QStringLiteral("Berletek"));
    // The list goes back to the edited type whatever happens next.
    if (!editedType_.isNull()) ds("Berletek").locate(QStringLiteral("AZON"), editedType_);
    // Checked after the list has been put back, so a refusal also leaves "Berletek" on the edited
    // type.
    if (required.isNull() || editedType_.isNull()) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        return std::nullopt;
    }
    return ProcInputs{{QStringLiteral("BAZON"), editedType_}, {QStringLiteral("FBAZON"), required}};
}

}  // namespace kelvora
