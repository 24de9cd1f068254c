#pragma once
// TKajarendelestetelek: the items of one pre-order ("Előrendelés tételeinek kiválasztása"):
// the products on stock above, the order's lines with their options and production state
// below, the order's total beside them. Lines are added and changed through the quantity
// dialog and deleted here after a question.
#include "core/ProductRoles.h"
#include "frontdesk/products/PointOfSaleData.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace db {
class DataModule;
}
namespace ui {
class GridTypeAhead;
class TAutosizeDBGrid;
}  // namespace ui

namespace kelvora {

class Session;

class TKajarendelestetelek : public QDialog, public PreOrderItemPicker {
    Q_OBJECT
public:
    TKajarendelestetelek(db::DataModule& dm, const Session& session, QWidget* parent = nullptr);
    ~TKajarendelestetelek() override;

    void setItemDialog(SaleItemDialog* dialog) { itemDialog_ = dialog; }

    void showOrderItems() override { exec(); }

    // The order's total into its panel.
    void RecalcOrderTotal();
    void FormShow();
    // A new line of the stock row.
    void onAddItemClicked();
    // The selected line or option goes.
    void onDeleteItemClicked();
    // "&M": the selected line's quantity.
    void onChangeItemClicked();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int orderKey();
    void reloadItems(const char* locateField, const QVariant& value);
    void resetCaptions();

    db::DataModule& dm_;
    PointOfSaleData data_;
    const Session& session_;
    ui::TAutosizeDBGrid* stockGrid_ = nullptr;
    ui::TAutosizeDBGrid* itemsGrid_ = nullptr;
    QLabel* orderTotalLabel_ = nullptr;
    QPushButton* addItemButton_ = nullptr;
    QPushButton* deleteItemButton_ = nullptr;
    QPushButton* changeItemButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    SaleItemDialog* itemDialog_ = nullptr;
    ui::GridTypeAhead* stockSearch_ = nullptr;
    ui::GridTypeAhead* itemSearch_ = nullptr;
};

}  // namespace kelvora
