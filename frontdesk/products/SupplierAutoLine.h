#pragma once
// The supplier's automatic goods-receipt line on the supplier's row (Beszallito): the tick,
// the product, the quantity and the amount, as the supplier editor and the goods receipt show it.
#include <array>

class QWidget;

namespace ui {
class DBEdit;
class DBLookupComboBox;
class TMyDBCheckBox;
}  // namespace ui
namespace db {
class Dataset;
}

namespace kelvora {

struct SupplierAutoLine {
    ui::TMyDBCheckBox* box = nullptr;
    ui::DBLookupComboBox* product = nullptr;
    ui::DBEdit* quantity = nullptr;
    ui::DBEdit* amount = nullptr;

    // The controls by their names in the window.
    static SupplierAutoLine designedIn(QWidget* window, const char* box, const char* product, const char* quantity,
                                       const char* amount);
    // The product is chosen from `products` (Kaja).
    void bind(db::Dataset& suppliers, db::Dataset& products) const;
    // What only a ticked line uses.
    std::array<QWidget*, 3> details() const;
    // Whether the supplier's current row posts the line.
    static bool isOn(db::Dataset& suppliers);
};

}  // namespace kelvora
