#pragma once
// TKajararafizetmodosit: "Termék opció módosítás", the quantity and the surcharge of the
// options list's current option; "Kilépés" stores what changed, Esc leaves it as it was.
#include "frontdesk/products/RecipeData.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class TKajararafizetmodosit : public QDialog {
    Q_OBJECT
public:
    explicit TKajararafizetmodosit(db::DataModule& dm, QWidget* parent = nullptr);

    // Shown modally on the list's current option; true when it was changed.
    bool changeOption(db::Dataset& options, const QVariant& operatorKey);

    void onExitClicked();

protected:
    void showEvent(QShowEvent* event) override;

private:
    RecipeData data_;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* quantityEdit_ = nullptr;
    QLineEdit* surchargeEdit_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QVariant option_;
    QVariant operator_;
    QString shownQuantity_;
    QString shownSurcharge_;
    bool changed_ = false;
};

}  // namespace kelvora
