#pragma once
// TKajararafizetfelvetel: "Termék opció felvétel", a new option of the product shown in the
// product editor: a product marked "Opcióknál" with a stock row in the main warehouse, the
// quantity one choice adds, and that row's sale price as the surcharge.
#include "frontdesk/products/ProductTables.h"
#include "frontdesk/products/RecipeData.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
}

namespace kelvora {

class TKajararafizetfelvetel : public QDialog {
    Q_OBJECT
public:
    explicit TKajararafizetfelvetel(db::DataModule& dm, QWidget* parent = nullptr);

    // Shown modally for `product`; the new option's key, or null when none was stored.
    QVariant addOption(const QVariant& product, const QVariant& operatorKey);

    void onOkClicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPrice();

    db::DataModule& dm_;

    ProductTables tables_{dm_};
    RecipeData data_;
    ui::DBLookupComboBox* candidateChooser_ = nullptr;
    QLineEdit* quantityEdit_ = nullptr;
    QLineEdit* priceEdit_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QVariant product_;
    QVariant operator_;
    QVariant added_;
    bool bound_ = false;
};

}  // namespace kelvora
