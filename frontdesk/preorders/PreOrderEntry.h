#pragma once
// The pre-order windows as they reach each other: the entry window the order list opens, what
// the list does for the windows it opens, the deposit dialog and the template save dialog.
#include "database/Decimal.h"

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

}  // namespace kelvora
