#include "frontdesk/products/RecipeLineFields.h"

#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/RequiredFields.h"

#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

RecipeLineFields::RecipeLineFields(db::DataModule& dm, QDialog* dialog, const char* deviceChooser) : dm_(dm) {
    devices_ = designed<ui::DBLookupComboBox>(dialog, deviceChooser);
    quantity_ = designed<QLineEdit>(dialog, "Edit1");
    unitName_ = designed<QLineEdit>(dialog, "DBEdit1");
    production_ = designed<QCheckBox>(dialog, "CheckBox1");
    onePiece_ = designed<QCheckBox>(dialog, "CheckBox2");
    ok_ = designed<QPushButton>(dialog, "BitBtn1");
    quantity_->setValidator(new ui::NumberValidator(kRecipeQuantityRoom, quantity_));
    ui::MarkRequiredEdit(quantity_);
    quantity_->installEventFilter(dialog);
    ui::on(designed<QPushButton>(dialog, "BitBtn2"), &QPushButton::clicked, dialog, &QDialog::reject);
}

void RecipeLineFields::showDevices(const QString& deviceName) {
    db::Dataset& devices = dm_.dataset(QStringLiteral("Meroeszkoz"));
    if (!devices.isOpen()) devices.open();
    devices.fetchAll();
    if (!bound_) {
        bound_ = true;
        devices_->bindList(&devices, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    }
    bool found = false;
    const int name = devices.fieldIndex(QStringLiteral("MEGNEV"));
    for (int r = 0; r < devices.recordCount() && !found && !deviceName.isEmpty(); ++r)
        if (devices.value(r, name).toString().compare(deviceName, Qt::CaseInsensitive) == 0) {
            devices.setCurrentIndex(r);
            found = true;
        }
    if (!found) devices.first();
    devices_->reload();
}

void RecipeLineFields::quantityLeft(const QString& fallback) {
    const QString text = quantity_->text().trimmed();
    const std::optional<db::Decimal> number = db::Decimal::parse(text);
    if (text.isEmpty() || (number && number->isZero())) quantity_->setText(fallback);
    ui::RecolourRequiredEdit(quantity_);
}

std::optional<RecipeLine> RecipeLineFields::typedLine() {
    const std::optional<db::Decimal> quantity =
        ui::readNumber(quantity_, QStringLiteral("Mennyiség"), kRecipeQuantityRoom);
    if (!quantity) return std::nullopt;
    RecipeLine line;
    line.quantity = *quantity;
    line.production = production_->isChecked();
    line.onePiece = onePiece_->isChecked();
    db::Dataset& devices = dm_.dataset(QStringLiteral("Meroeszkoz"));
    if (devices.currentIndex() >= 0) line.device = devices.field(QStringLiteral("AZON"));
    return line;
}

}  // namespace kelvora
