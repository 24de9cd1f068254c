#pragma once
// Windows of the product, stock and business-unit areas that the settings tab
// ("Beállítások") and other windows open, each reached through a small interface named
// after its role. The program connects the real windows; a role left unconnected says
// "Ez a funkció még nem érhető el.".
#include "core/PassWindows.h"

#include <QString>

class QAbstractButton;

namespace kelvora {

// The stock browser (TSzekrenykeszlet): "Szek.készl." shows the cabinet view ("Szekrény"),
// "Rakt.készl." the two-warehouse view ("Raktár").
class StockBrowser {
public:
    virtual ~StockBrowser() = default;
    virtual void SetStockView(const QString& kind) = 0;
    // Shown modally.
    virtual void showStockBrowser() = 0;
};

// The business-unit editor (TEgysegmodosit), "Egység" of the settings tab.
class BusinessUnitEditor {
public:
    virtual ~BusinessUnitEditor() = default;
    virtual void showUnitEditor() = 0;
};

// The add dialog of a business unit (TEgysegfelvetel), the editor's "+".
class BusinessUnitAddDialog {
public:
    virtual ~BusinessUnitAddDialog() = default;
    // True when a unit was added.
    virtual bool showAddUnit() = 0;
};

// The new-product dialog (TKajafelvetel), the "+" of the product editor and of the goods
// receipt's product picking.
class NewProductDialog {
public:
    virtual ~NewProductDialog() = default;
    // The key of the product made, 0 when the dialog was left without one.
    virtual int showNewProduct() = 0;
};

// The add dialogs of product groups ("Termékcsoport felvétel") and manufacturers
// ("Termékgyartó felvétel"), the "+" beside their lists.
class CatalogueAddDialogs {
public:
    virtual ~CatalogueAddDialogs() = default;
    virtual void addProductGroup() = 0;
    virtual void addManufacturer() = 0;
};

// The stock move and stock change dialogs of the stock browser.
class StockMoveDialogs {
public:
    virtual ~StockMoveDialogs() = default;
    // The view kind ("Szekrény" or "Raktár"), the direction ("+" from the first list to the
    // second or into the cabinet, "-" back) and whether more than the source holds may move.
    virtual void moveStock(const QString& view, const QString& sign, bool beyondStock) = 0;
    // "M": the current row of the first warehouse's stock list.
    virtual void changeStock() = 0;
};

// The goods-receipt window (TKajabevetelezes).
class GoodsReceiptWindow {
public:
    virtual ~GoodsReceiptWindow() = default;
    virtual void showGoodsReceipt() = 0;
};

// "Zárás": the closing summary by receipts (TKasszarendjegy).
class ClosingSummaryWindow {
public:
    virtual ~ClosingSummaryWindow() = default;
    virtual void showClosingSummary() = 0;
};

class MemberGroupEditor;
class PassTypeEditor;

// What the settings tab's buttons reach.
struct SettingsTabWindows {
    StockBrowser* stock = nullptr;
    BusinessUnitEditor* units = nullptr;
    ClosingSummaryWindow* closingSummary = nullptr;
    MemberGroupEditor* memberGroups = nullptr;  // "Tagcsoport"
    // "Bérletek" (core/PassTypeWindows.h).
    PassTypeEditor* passTypes = nullptr;
    // "Kuponok": every coupon.
    CouponsWindow* coupons = nullptr;
    // "Kedv.": the discount rules.
    DiscountRulesWindow* discountRules = nullptr;
    // "Bérletcsop": the pass groups.
    PassGroupEditor* passGroups = nullptr;
    // "Épület": the buildings a pass type is also valid in.
    PassTypeBuildings* passTypeBuildings = nullptr;
    // The pass types each gate lets through: no button of the tab leads to it.
    GatePassTypes* gatePassTypes = nullptr;
};

// "Szek.készl." ("Szekrény") and "Rakt.készl." ("Raktár"): the button is disabled while the
// stock browser is shown.
void OpenStockBrowser(QAbstractButton* button, StockBrowser* browser, const QString& kind);
// "Egység": the button is disabled while the unit editor is shown.
void OpenUnitEditor(QAbstractButton* button, BusinessUnitEditor* editor);

}  // namespace kelvora
