/*
 * Binds the controls that the recipe-line dialogs have in common and turns them into a recipe
 * line. The constructor finds the controls and sets the quantity rules, showDevices fills the
 * chooser and typedLine reads everything back. The chosen device travels as the current row of the
 * shared Meroeszkoz dataset rather than as a value of the combo box, so showDevices belongs before
 * typedLine, and moving that dataset in between changes the device read.
 */
#include "frontdesk/products/RecipeLineFields.h"

#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/FieldRules.h"
#include "shared/Messages.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

RecipeLineFields::RecipeLineFields(db::DataModule& dm, QDialog* dialog, const char* deviceChooser) : dm_(dm) {
    deviceCombo_ = designed<ui::DBLookupComboBox>(dialog, deviceChooser);
    quantityEdit_ = designed<QLineEdit>(dialog, "Edit1");
    unitNameEdit_ = designed<QLineEdit>(dialog, "DBEdit1");
    productionBox_ = designed<QCheckBox>(dialog, "CheckBox1");
    onePieceBox_ = designed<QCheckBox>(dialog, "CheckBox2");
    okButton_ = designed<QPushButton>(dialog, "BitBtn1");
    quantityEdit_->setValidator(new ui::NumberValidator(kRecipeQuantityRoom, quantityEdit_));
    ui::MarkRequiredEdit(quantityEdit_);
    // Nothing in this class calls quantityLeft, so that is left to the dialog; the filter lets it
    // see the field's events first.
    quantityEdit_->installEventFilter(dialog);
    ui::on(designed<QPushButton>(dialog, "BitBtn2"), &QPushButton::clicked, dialog, &QDialog::reject);
}

void RecipeLineFields::showDevices(const QString& deviceName) {
    db::Dataset& devices = dm_.dataset(QStringLiteral("Meroeszkoz"));
    if (!devices.isOpen()) devices.open();
    devices.fetchAll();
    // The list is bound once per object; later calls only move the row and reload.
    if (!bound_) {
        bound_ = true;
        deviceCombo_->bindList(&devices, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    }
    bool found = false;
    const int name = devices.fieldIndex(QStringLiteral("MEGNEV"));
    // The first match wins, and an empty name skips the search, so it cannot land on a device with
    // a blank MEGNEV.
    for (int r = 0; r < devices.recordCount() && !found && !deviceName.isEmpty(); ++r)
        if (devices.value(r, name).toString().compare(deviceName, Qt::CaseInsensitive) == 0) {
            devices.setCurrentIndex(r);
            found = true;
        }
    if (!found) devices.first();
    deviceCombo_->reload();
}

void RecipeLineFields::quantityLeft(const QString& fallback) {
    const QString text = quantityEdit_->text().trimmed();
    const std::optional<db::Decimal> number = db::Decimal::parse(text);
    // Text that is no number stays as typed, for typedLine to refuse; "0" with the fallback "1"
    // becomes "1".
    if (text.isEmpty() || (number && number->isZero())) quantityEdit_->setText(fallback);
    ui::RecolourRequiredEdit(quantityEdit_);
}

std::optional<db::Decimal> ReadRecipeQuantity(QLineEdit* field) {
    if (field->text().trimmed().isEmpty()) {
        ui::Messages::warning(ui::requiredMessage(kRecipeQuantityCaption));
        field->setFocus();
        return std::nullopt;
    }
    return ui::readNumber(field, kRecipeQuantityCaption, kRecipeQuantityRoom);
}

std::optional<RecipeLine> RecipeLineFields::typedLine() {
    const std::optional<db::Decimal> quantity = ReadRecipeQuantity(quantityEdit_);
    if (!quantity) return std::nullopt;
    RecipeLine line;
    line.quantity = *quantity;
    line.production = productionBox_->isChecked();
    line.onePiece = onePieceBox_->isChecked();
    db::Dataset& devices = dm_.dataset(QStringLiteral("Meroeszkoz"));
    // With no current row the device stays null, which a recipe line counts as none.
    if (devices.currentIndex() >= 0) line.device = devices.field(QStringLiteral("AZON"));
    return line;
}

}  // namespace kelvora
