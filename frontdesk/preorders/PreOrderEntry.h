#pragma once
// The pre-order windows as they reach each other: the entry window the order list opens, what
// the list does for the windows it opens, the deposit dialog and the template save dialog.
#include "database/Decimal.h"

#include <QDateTime>
#include <QString>

namespace kelvora {

class PreOrderEntry {
public:
    virtual ~PreOrderEntry() = default;
    // 1 a new order; 2 a change of the order the list's Rendjegy stands on.
    virtual void SetOpenMode(int mode) = 0;
    // Shown modally under the caption.
    virtual void showEntry(const QString& caption) = 0;
    // The key of the order the last showing saved; 0 when it was left without saving.
    virtual int savedOrder() const = 0;
};

// What the order list does for the windows it opens.
class PreOrderListServices {
public:
    virtual ~PreOrderListServices() = default;
    // The list reloaded and standing on `order`, with its lines and totals.
    virtual void ReloadOrdersOn(int order) = 0;
    // "Poszt": the selected order's receipt, and one per production post when it has several.
    virtual void PrintPostReceipts() = 0;
    // "&R.előleg": the selected order's deposit receipt.
    virtual void PrintDepositReceipt() = 0;
};

// The deposit dialog (TKajarendeleseloleg) on the order Rendjegy stands on.
class DepositDialog {
public:
    virtual ~DepositDialog() = default;
    // Shown modally; true when a pay-in or refund was written.
    virtual bool showDeposit() = 0;
};

// What the template save dialog (TKajasablonmentes) is handed by the entry window.
struct TemplateDraft {
    QString chosenName;  // the template chosen in "Sablon:", proposed as the name
    int unit = 0;        // the unit of "Egység:"
    QString postcode;
    QString town;
    QString street;
    QString remark;
    QString paperTaker;
    db::Decimal deposit;
};

class TemplateSaveDialog {
public:
    virtual ~TemplateSaveDialog() = default;
    // Shown modally; the new template's key, 0 when nothing was saved.
    virtual int saveTemplate(const TemplateDraft& draft) = 0;
};

// The production and receiving screen (TKajarendelesgyartas) on the order Rendjegy stands on.
class ProductionScreen {
public:
    virtual ~ProductionScreen() = default;
    // 1 receiving, 2 production; any other value changes nothing.
    virtual void SetOpenMode(int mode) = 0;
    virtual void showProduction() = 0;
};

// The produced or received quantity (TKajarendelesgyartasmennyiseg) of the line under the
// production screen's cursor (KMTorzs_Gyartas_Lekerdez).
class ProductionQuantityDialog {
public:
    virtual ~ProductionQuantityDialog() = default;
    // 1 receiving, 2 production; whether the screen's order is a business order; whether the
    // screen lists every line (then the cursor comes back to the line, else to its row).
    virtual void SetQuantityMode(int mode, bool businessOrder, bool listsEveryLine) = 0;
    virtual void showQuantity() = 0;
};

// The delivery list (TKajarendelesgyartasnyomtatas).
class DeliveryListWindow {
public:
    virtual ~DeliveryListWindow() = default;
    virtual void showDeliveryList() = 0;
};

// The unit or return-store picker (TKajarendelespotegyseg) before the supplementary items.
class SupplementPicker {
public:
    virtual ~SupplementPicker() = default;
    // 1 a supplementary order for `unit` (0: the desk's unit), 2 returned goods.
    virtual void SetPickMode(int mode, int unit) = 0;
    // `deadline`: where a supplementary order's deadline starts.
    virtual void showPicker(const QDateTime& deadline) = 0;
};

// The supplementary or returned items (TKajarendelespottetelek).
class SupplementItems {
public:
    virtual ~SupplementItems() = default;
    // 1 supplementary, 2 returns; the unit and, for a return, the return store chosen.
    virtual void SetItemsMode(int mode, int unit, int returnStore, const QDateTime& deadline) = 0;
    virtual void showItems() = 0;
};

}  // namespace kelvora
