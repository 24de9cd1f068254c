/*
 * Dialog that gathers a training type and an amount as one surcharge for the pass type kept by its
 * base class. It works directly on the generated form's widgets and also hands them out through
 * accessors. The base gets a procedure name and the two buttons; prepare() readies the list and
 * rowInputs() builds the inputs from it.
 */
#include "frontdesk/passes/BerletrerafizetUnit.h"

#include "ui_BerletrerafizetUnit.h"

#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "database/Decimal.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TBerletrerafizet::TBerletrerafizet(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : PassTypeRowDialog(dm, windows, QStringLiteral("Proc_Berletrerafizet_Beszuras"), QStringLiteral("Berletrerafizet"),
                        parent),
      ui_(std::make_unique<Ui::Berletrerafizet>()) {
    // Creates the widgets behind ui_; the calls below use them and would meet unset pointers
    // without it.
    ui_->setupUi(this);
    setObjectName(QStringLiteral("Berletrerafizet"));
    ui::MarkRequiredEdit(ui_->Edit1);
    // Cash is the one payment offered.
    ui_->RadioButton1->setEnabled(false);
    connectButtons(ui_->BitBtn1, ui_->BitBtn2);
}

TBerletrerafizet::~TBerletrerafizet() = default;

ui::DBLookupComboBox* TBerletrerafizet::DBLookupComboBox1() const { return ui_->DBLookupComboBox1; }
QLineEdit* TBerletrerafizet::Edit1() const { return ui_->Edit1; }
QRadioButton* TBerletrerafizet::RadioButton1() const { return ui_->RadioButton1; }
QPushButton* TBerletrerafizet::BitBtn1() const { return ui_->BitBtn1; }
QPushButton* TBerletrerafizet::BitBtn2() const { return ui_->BitBtn2; }

void TBerletrerafizet::prepare() {
    // Both datasets are opened here, though only Edzestipus feeds the list bound next.
    openWhenClosed({"Edzestipus", "Alk"});
    ui_->DBLookupComboBox1->bindList(&ds("Edzestipus"), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ui_->DBLookupComboBox1->setFocus();
}

std::optional<ProcInputs> TBerletrerafizet::rowInputs() {
    // The same dataset that fills the list resolves the choice to a key; without one, no inputs
    // are built and the amount stays unread.
    const auto trainingType = chosenKey("Edzestipus", ui_->DBLookupComboBox1);
    if (!trainingType) return std::nullopt;
    const auto amount = typedNumber(ui_->Edit1);
    if (!amount) return std::nullopt;
    return ProcInputs{{QStringLiteral("BERLETEKAZON"), passType()},
                      {QStringLiteral("EDZESTIPUSAZON"), *trainingType},
                      {QStringLiteral("OSSZEG"), QVariant::fromValue(*amount)}};
}

}  // namespace kelvora
