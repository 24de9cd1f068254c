/*
 * Asks for the pass type that must be held before the edited one and hands both keys on as
 * procedure inputs. Both are rows of one shared type list, so its current row serves first as the
 * owner and later as the choice. prepare() therefore has to store the owner before the combo box
 * is used, and rowInputs() reads the choice and then puts the list back.
 */
#include "frontdesk/passes/Fuggoberletfelvetel.h"

#include "ui_Fuggoberletfelvetel.h"

#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TFuggoberletfelvetel::TFuggoberletfelvetel(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : PassTypeRowDialog(dm, windows, QStringLiteral("Proc_Fuggoberlet_Beszuras"), QStringLiteral("Fuggoberlet"),
                        parent),
      ui_(std::make_unique<Ui::Fuggoberletfelvetel>()) {
    // setupUi creates the widgets that the designed() calls below look up by name, so it has to
    // come first.
    ui_->setupUi(this);
    dependentPassCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    setObjectName(QStringLiteral("Fuggoberletfelvetel"));
    dependentPassCombo_->setMinimumWidth(260);
    connectButtons(okButton_, cancelButton_);
}

// Defined here because the header only forward-declares the Ui class, and unique_ptr needs the
// full type to delete it.
TFuggoberletfelvetel::~TFuggoberletfelvetel() = default;

void TFuggoberletfelvetel::prepare() {
    db::Dataset& types = data().passTypes();
    // Opened before the current key is read, as a closed list has no row to remember.
    data().openWhenClosed({&types});
    // Choosing moves the shared list: the type being edited is remembered as the owner.
    editedType_ = data().currentPassType();
    dependentPassCombo_->bindList(&types, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    dependentPassCombo_->setFocus();
}

std::optional<ProcInputs> TFuggoberletfelvetel::rowInputs() {
    // Read before locate() moves the list; afterwards the current row would be the owner itself.
    // With type 5 edited and 8 chosen, BAZON is 5 and FBAZON is 8.
    const QVariant required = data().currentPassType();
    // The list goes back to the edited type whatever happens next.
    if (!editedType_.isNull()) data().passTypes().locate(QStringLiteral("AZON"), editedType_);
    if (required.isNull() || editedType_.isNull()) {
        ui::Messages::warning(ui::kRequiredMissingMessage);
        return std::nullopt;
    }
    return ProcInputs{{QStringLiteral("BAZON"), editedType_}, {QStringLiteral("FBAZON"), required}};
}

}  // namespace kelvora
