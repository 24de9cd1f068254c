#pragma once
// TKajarendelestetelek: the items of one pre-order ("Előrendelés tételeinek kiválasztása"):
// the products on stock above, the order's lines with their options and production state
// below, the order's total beside them. Lines are added and changed through the quantity
// dialog and deleted here after a question.
#include "core/ProductRoles.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;

namespace Ui {
class Kajarendelestetelek;
}
namespace db {
class DataModule;
}
namespace ui {
class GridTypeAhead;
class TAutosizeDBGrid;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class TKajarendelestetelek : public QDialog, public PreOrderItemPicker {
    Q_OBJECT
public:
    TKajarendelestetelek(db::DataModule& dm, const ui::WindowRegistry& windows, QWidget* parent = nullptr);
    ~TKajarendelestetelek() override;

    void setItemDialog(SaleItemDialog* dialog) { itemDialog_ = dialog; }

    void showOrderItems() override { exec(); }

    // The order's total into Panel10.
    void RecalcOrderTotal();
    void FormShow();
    void BitBtn1Click();  // add: a new line of the stock row
    void BitBtn2Click();  // delete the selected line or option
    void BitBtn3Click();  // "&M": the selected line's quantity

    ui::TAutosizeDBGrid* DBGrid1() const;
    ui::TAutosizeDBGrid* DBGrid2() const;
    QLabel* Panel10() const;
    QPushButton* button(int number) const;  // BitBtn1 … BitBtn4

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int orderKey();
    void reloadItems(const char* locateField, const QVariant& value);
    void resetCaptions();

    db::DataModule& dm_;
    const ui::WindowRegistry& windows_;
    std::unique_ptr<Ui::Kajarendelestetelek> ui_;
    SaleItemDialog* itemDialog_ = nullptr;
    ui::GridTypeAhead* stockSearch_ = nullptr;
    ui::GridTypeAhead* itemSearch_ = nullptr;
};

}  // namespace kelvora
