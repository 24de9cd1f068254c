#pragma once
// The fields both recipe-line dialogs share: "Mennyiség :" with its unit beside it, "Gyártásnál",
// "Gyártás1db" and the measuring-device chooser, read into a recipe line.
#include "frontdesk/products/RecipeData.h"
#include "shared/NumberField.h"

#include <optional>

class QCheckBox;
class QDialog;
class QLineEdit;
class QPushButton;

namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
}

namespace kelvora {

// A recipe line's or an option's quantity, not below zero: a count like the stock's, so a
// barcode scanned into it is refused.
inline constexpr ui::NumberRoom kRecipeQuantityRoom = ui::kStockCountRoom;
// The quantity field's caption in the recipe-line and option dialogs.
inline const QString kRecipeQuantityCaption = QStringLiteral("Mennyiség");

// The quantity typed into a recipe line's or an option's field, or the operator told why not
// by the field's caption (left empty: not filled in), the text kept and the focus on it.
std::optional<db::Decimal> ReadRecipeQuantity(QLineEdit* field);

class RecipeLineFields {
public:
    // The dialog's controls by their names; its "Mégse" (BitBtn2) rejects it.
    RecipeLineFields(db::DataModule& dm, QDialog* dialog, const char* deviceChooser);

    QLineEdit* quantity() const { return quantityEdit_; }
    QLineEdit* unitName() const { return unitNameEdit_; }
    QCheckBox* production() const { return productionBox_; }
    QCheckBox* onePiece() const { return onePieceBox_; }
    QPushButton* ok() const { return okButton_; }

    // The device list opened and shown on the device named so (letter case ignored), else on
    // its first row.
    void showDevices(const QString& deviceName);
    // Left empty or 0, the quantity field gets `fallback`.
    void quantityLeft(const QString& fallback);
    // The fields as a line (no ingredient); nothing when the quantity is refused (the field
    // named and focused).
    std::optional<RecipeLine> typedLine();

private:
    db::DataModule& dm_;
    ui::DBLookupComboBox* deviceCombo_ = nullptr;
    QLineEdit* quantityEdit_ = nullptr;
    QLineEdit* unitNameEdit_ = nullptr;
    QCheckBox* productionBox_ = nullptr;
    QCheckBox* onePieceBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    bool bound_ = false;
};

}  // namespace kelvora
