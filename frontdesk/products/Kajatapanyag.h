#pragma once
// TKajatapanyag: "Tápanyag", the energy, protein, fat and carbohydrate of 100 g and the eleven
// allergens of the product shown in the product editor: its own table, edited here, or what its
// recipe adds up, shown read-only; and the nutrient sheet of the editor's whole product list.
#include "frontdesk/products/NutrientData.h"

#include <QDialog>
#include <QVariant>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace kelvora {

class TKajatapanyag : public QDialog {
    Q_OBJECT
public:
    explicit TKajatapanyag(db::DataModule& dm, QWidget* parent = nullptr);

    // Shown modally for the product; the recipe is counted in the warehouse.
    void showNutrients(const QVariant& product, const QVariant& warehouse, const QVariant& operatorKey);
    // Fills the fields for the product: its own table, or its recipe's totals.
    void LoadNutrients();

    void onOkClicked();
    void onDeleteClicked();
    void onExportClicked();
    void onEnergyChanged();
    void done(int result) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The four amounts as typed; nothing (the field named and focused) when one is refused.
    std::optional<NutrientValues> typedValues();

    NutrientData data_;
    std::array<QLineEdit*, kNutrientAmounts> amountEdits_{};
    std::array<QLineEdit*, kNutrientAmounts> pieceEdits_{};
    QLineEdit* kilojouleEdit_ = nullptr;
    QLineEdit* pieceKilojouleEdit_ = nullptr;
    std::array<QCheckBox*, kAllergens> allergenBoxes_{};
    QGroupBox* valueGroup_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* deleteButton_ = nullptr;
    QPushButton* exportButton_ = nullptr;
    QCheckBox* compositionBox_ = nullptr;
    QCheckBox* nutrientsBox_ = nullptr;
    QCheckBox* allergensBox_ = nullptr;
    QLabel* progressLabel_ = nullptr;
    QVariant product_;
    QVariant warehouse_;
    QVariant operator_;
};

}  // namespace kelvora
