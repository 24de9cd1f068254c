#include "frontdesk/products/SupplierAutoLine.h"

#include "frontdesk/products/SaleLines.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"

namespace kelvora {

SupplierAutoLine SupplierAutoLine::designedIn(QWidget* window, const char* box, const char* product,
                                              const char* quantity, const char* amount) {
    return {designed<ui::TMyDBCheckBox>(window, box), designed<ui::DBLookupComboBox>(window, product),
            designed<ui::DBEdit>(window, quantity), designed<ui::DBEdit>(window, amount)};
}

void SupplierAutoLine::bind(db::Dataset& suppliers, db::Dataset& products) const {
    box->bind(&suppliers, QStringLiteral("AUTOBEVETELEZKAJA"));
    // The products are too many for a list: the combo is a search field over their name index
    // that shows and writes the supplier's product.
    product->bindSearch(&products, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    product->link()->bind(&suppliers, QStringLiteral("KAJAAZON"));
    product->reload();
    quantity->bind(&suppliers, QStringLiteral("MENNYISEG"));
    amount->bind(&suppliers, QStringLiteral("OSSZEG"));
}

std::array<QWidget*, 3> SupplierAutoLine::details() const { return {product, quantity, amount}; }

bool SupplierAutoLine::isOn(db::Dataset& suppliers) {
    return CurrentField(suppliers, "AUTOBEVETELEZKAJA").toString() == QLatin1String("T");
}

}  // namespace kelvora
