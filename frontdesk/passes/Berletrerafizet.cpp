/*
 * Dialog that gathers one surcharge for the pass type held by its base class: a training type from
 * a list and a typed amount. The constructor hands the base a procedure name and the two buttons,
 * prepare() fills the list, and rowInputs() turns the controls into named inputs, or into nothing
 * while one is missing.
 */
#include "frontdesk/passes/Berletrerafizet.h"

#include "ui_Berletrerafizet.h"

#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "database/Decimal.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

namespace kelvora {

TBerletrerafizet::TBerletrerafizet(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent)
    : PassTypeRowDialog(dm, windows, QStringLiteral("Proc_Berletrerafizet_Beszuras"), QStringLiteral("Berletrerafizet"),
                        parent),
      ui_(std::make_unique<Ui::Berletrerafizet>()) {
    // The widgets exist only after this call, so the lookups by name below must follow it.
    ui_->setupUi(this);
    lessonTypeCombo_ = designed<ui::DBLookupComboBox>(this, "DBLookupComboBox1");
    amountEdit_ = designed<QLineEdit>(this, "Edit1");
    cashRadio_ = designed<QRadioButton>(this, "RadioButton1");
    okButton_ = designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = designed<QPushButton>(this, "BitBtn2");
    setObjectName(QStringLiteral("Berletrerafizet"));
    ui::MarkRequiredEdit(amountEdit_);
    // Cash is the one payment offered.
    cashRadio_->setEnabled(false);
    connectButtons(okButton_, cancelButton_);
}

TBerletrerafizet::~TBerletrerafizet() = default;

void TBerletrerafizet::prepare() {
    // The dataset is opened before the list is bound to it.
    data().openWhenClosed({&data().trainingTypes()});
    lessonTypeCombo_->bindList(&data().trainingTypes(), QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    lessonTypeCombo_->setFocus();
}

std::optional<ProcInputs> TBerletrerafizet::rowInputs() {
    // Each missing field ends the method at once, so the amount is not read until a training type
    // is chosen.
    const auto trainingType = chosenKey(data().trainingTypes(), lessonTypeCombo_);
    if (!trainingType) return std::nullopt;
    const auto amount = typedNumber(amountEdit_);
    if (!amount) return std::nullopt;
    return ProcInputs{{QStringLiteral("BERLETEKAZON"), passType()},
                      {QStringLiteral("EDZESTIPUSAZON"), *trainingType},
                      {QStringLiteral("OSSZEG"), QVariant::fromValue(*amount)}};
}

}  // namespace kelvora
