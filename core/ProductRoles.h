#pragma once
// The product, stock and point-of-sale windows other windows open, and the services of the
// point-of-sale screen its dialogs call back, each reached through a small interface named
// after its role; the program connects the real windows.
#include "database/Decimal.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace kelvora {

// The receipt of one product line (the single product sale's receipt template), for the
// main window's "P": shown in the preview, from which the operator prints it.
class ProductLineReceipt {
public:
    virtual ~ProductLineReceipt() = default;
    virtual void PreviewLineReceipt(int movement) = 0;
};

// The stock browser (TSzekrenykeszlet): "Szek.készl." shows the cabinet view ("Szekrény"),
// "Rakt.készl." the two-warehouse view ("Raktár").
class StockBrowser {
public:
    virtual ~StockBrowser() = default;
    virtual void SetStockView(const QString& kind) = 0;
    // Shown modally.
    virtual void showStockBrowser() = 0;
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

// The "+" dialog of a catalogue lookup list (group, manufacturer, warehouse, production
// group or post, measuring device): writes one new row and leaves its list on it.
class LookupRowAddDialog {
public:
    virtual ~LookupRowAddDialog() = default;
    // Shown modally; true when a row was written.
    virtual bool addLookupRow() = 0;
};

// A catalogue lookup list's editor, shown modally from the settings tab or a product window.
class LookupListEditorWindow {
public:
    virtual ~LookupListEditorWindow() = default;
    virtual void showLookupEditor() = 0;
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

// The receipt-line dialog of the goods receipt (TKajabevetmennyiseg, "Termék mennyiség").
class ReceiptLineDialog {
public:
    virtual ~ReceiptLineDialog() = default;
    // The captions: 1 receipt, 2 issue, 3 shortage and surplus; any other value keeps them.
    virtual void SetMode(int mode) = 0;
    // Shown modally for a warehouse stock row; in the supplier's view also for the supplier's
    // product row, whose price it starts from and sets. True when the line was entered.
    virtual bool enterReceiptLine(int stockRow, int supplierProduct) = 0;
};

// The supplier editor (TBeszallitomodosit), shown modally.
class SupplierEditor {
public:
    virtual ~SupplierEditor() = default;
    virtual void showSupplierEditor() = 0;
};

// The views of the point-of-sale screen as its dialogs receive them.
enum SaleView { CounterView = 0, TableView = 1, PreOrderView = 2 };

// The quantity dialog of a sale line (TKajamennyiseg, "Termék mennyiség") with the line's options.
class SaleItemDialog {
public:
    virtual ~SaleItemDialog() = default;
    // The caller's view; the mode (1 a new line of the current stock row, 2 a change of the
    // current KMTorzs line, 3 a new line proposing the stock quantity); the table written on a
    // new line; whether the new line goes onto the current Rendjegy order; whether it is an
    // ordered line (RENDELES 'T'); the business unit and the counter number.
    virtual void SetItemMode(int view, int mode, int table, bool orderFlag, bool orderedLine, int unit,
                             int counter) = 0;
    // Shown modally; true when a line was recorded or changed.
    virtual bool showItemQuantity() = 0;
};

// What the option picker records an option for.
struct OptionContext {
    int view = CounterView;
    int itemKind = 1;  // 1 a temporary option of the new line, 2 an option of `line` at once
    int counter = 0;
    bool orderFlag = false;  // the option carries `order`
    db::Decimal itemQuantity = db::Decimal::fromInt(1);
    int table = 0;
    int product = 0;  // whose options are offered
    int line = 0;     // the KMTORZS line of a change
    QVariant order;   // the Rendjegy key
    int unit = 0;
};

// The option picker of the quantity dialog (TKajamennyisegopcio, "Termék opció mennyiség").
class OptionPicker {
public:
    virtual ~OptionPicker() = default;
    virtual void SetOptionContext(const OptionContext& context) = 0;
    // Shown modally; true when an option was recorded.
    virtual bool showOptionPicker() = 0;
};

// The option quantity (TKajaopciomennyiseg, "Opció mennyiség") the option picker asks.
class OptionQuantityDialog {
public:
    virtual ~OptionQuantityDialog() = default;
    virtual void SetItemQuantity(const db::Decimal& quantity) = 0;
    // Proposes the option's quantity per item times the item quantity; the quantity the
    // operator confirmed, nullopt when the dialog was left with Escape.
    virtual std::optional<db::Decimal> askOptionQuantity(const db::Decimal& perItem) = 0;
};

// The table picker of the table view (TKajaasztal, "Asztal").
class TablePicker {
public:
    virtual ~TablePicker() = default;
    virtual void SetTable(int table) = 0;
    // Shown modally; the choice reaches the point-of-sale screen's services.
    virtual void showTablePicker() = 0;
    // The number field as the operator left it (the table tickets print it).
    virtual QString tableNumberText() const = 0;
};

// The table change (TKajaasztalcsere, "Asztal csere") of the table picker's "&Mozgat".
class TableMoveDialog {
public:
    virtual ~TableMoveDialog() = default;
    // The from-table as the picker's number field holds it.
    virtual void SetFromTable(const QString& table) = 0;
    // Shown modally; true when the consumption was moved.
    virtual bool showTableMove() = 0;
};

// The pre-order item picker (TKajarendelestetelek) on the current Rendjegy order.
class PreOrderItemPicker {
public:
    virtual ~PreOrderItemPicker() = default;
    // Shown modally; the caller reloads its own lists afterwards.
    virtual void showOrderItems() = 0;
};

// What the point-of-sale screen (TKajaeladas2) offers the windows that work for it.
class PointOfSaleServices {
public:
    virtual ~PointOfSaleServices() = default;
    // The current table and the receipt title.
    virtual void SetTable(int table, const QString& title) = 0;
    // "F1" … "F4": the view to go on to once the window that took the key has closed.
    virtual void SetPendingHotKey(const QString& key) = 0;
    // The screen's table caption (Memo1).
    virtual void SetTableCaption(const QString& text) = 0;
    // The payable a payment took, shown on the screen (Edit4).
    virtual void SetPaidAmount(const QString&) {}
};

// The post marks of an order receipt: the number of posts ("3", or "3/1" on a post's own
// receipt), the post's name, and the post whose lines alone the receipt lists.
struct ReceiptPostMarks {
    bool shown = false;
    QString count;  // Memo11
    QString name;   // Memo42
    QVariant post;  // null: every line of the order
};

// The point-of-sale screen's receipts of the pre-order selected in the order list.
class OrderReceiptPrinter {
public:
    virtual ~OrderReceiptPrinter() = default;
    // Kind 2: a pre-order's sheet with its payable and total as the list shows them.
    virtual void SetOrderReceiptAmounts(int kind, const QString& payable, const QString& total) = 0;
    virtual void SetPostMarks(const ReceiptPostMarks& marks) = 0;
    // "&Blokk": the order's receipt.
    virtual void PrintOrderReceipt() = 0;
    // "&Előleg": the order's deposit receipt.
    virtual void PrintDepositReceipt() = 0;
};

// The payment of the screen's open lines (TKajaeladas2fizetes).
class SalePaymentDialog {
public:
    virtual ~SalePaymentDialog() = default;
    // Kind 0 counter, 1 table, 2 pre-order (the current Rendjegy order); the total as the
    // screen added it up.
    virtual void SetPaymentKind(int kind, int table, int counter, const QString& total) = 0;
    // Shown modally; true when a payment was recorded.
    virtual bool showPayment() = 0;
};

// The pre-order list (TKajarendeles) the pre-order view takes its order from.
class PreOrderList {
public:
    virtual ~PreOrderList() = default;
    // 1: the list hands an order to the point-of-sale screen.
    virtual void SetOpenMode(int mode) = 0;
    // Shown modally; Rendjegy stands on the chosen order afterwards.
    virtual void showOrderList() = 0;
};

// The till windows the point-of-sale screen's buttons open.
class PointOfSaleCashDesk {
public:
    virtual ~PointOfSaleCashDesk() = default;
    // "Kassza": the till window.
    virtual void showTill() = 0;
    // "Betét" ("+") and "Kivét" ("-"): the cash in/out dialog for the main till.
    virtual void openMainTillCash(const QString& sign) = 0;
    // "Zárás": the closing summary by receipts.
    virtual void showClosingSummary() = 0;
};

}  // namespace kelvora
