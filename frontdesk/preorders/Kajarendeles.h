#pragma once
// TKajarendeles: the pre-order list ("Előrendelések"), the hub of the pre-orders. Mode 1 lets
// the point-of-sale screen pick an order, mode 2 is the production desk. It lists the active
// orders through its filters and shows the selected order's customer, lines, total and payable.
#include "core/ProductRoles.h"
#include "core/SearchRoles.h"
#include "frontdesk/preorders/OrderEntryData.h"
#include "frontdesk/preorders/OrderListData.h"
#include "frontdesk/preorders/OrderPrints.h"
#include "frontdesk/preorders/PreOrderEntry.h"
#include "frontdesk/preorders/PreOrderWindow.h"
#include "shared/Wired.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ui {
class DBEdit;
}

namespace kelvora {

class TKajarendeles : public PreOrderWindow, public PreOrderList, public PreOrderListServices, public SearchCaller {
    Q_OBJECT
public:
    enum Mode { PickForSale = 1, ProductionDesk = 2 };

    TKajarendeles(db::DataModule& dm, const Session& session, const Clock& clock = Clock::system(),
                  QWidget* parent = nullptr);

    // The point-of-sale screen, told the table and the hot key to go on with.
    void setPointOfSale(PointOfSaleServices* pointOfSale) { pointOfSale_ = pointOfSale; }
    // The entry window "+" and "&M" open.
    void setEntryWindow(PreOrderEntry* entry) { entry_ = entry; }
    // The point-of-sale screen's receipts "&Blokk", "&R.előleg" and "Poszt" print through.
    void setReceiptPrinter(OrderReceiptPrinter* printer) { receipts_ = printer; }
    // "&E": the deposit dialog.
    void setDepositDialog(DepositDialog* dialog) { deposit_ = dialog; }
    // The line buttons: the quantity dialog ("M") and the item picker ("+").
    void setItemDialog(SaleItemDialog* dialog) { itemDialog_ = dialog; }
    void setItemPicker(PreOrderItemPicker* picker) { itemPicker_ = picker; }
    // "GY" and "&Á": the production screen; "&V": the return-store picker.
    void setProductionScreen(ProductionScreen* screen) { production_ = screen; }
    void setReturnsPicker(SupplementPicker* picker) { returns_ = picker; }
    // Where the counter list and the summaries go (the preview in the program).
    void setPrintOutput(ReportOutput output) { print_ = std::move(output); }
    // "Munkalap": the work sheet window, modal.
    void setWorkSheet(QDialog* sheet) { workSheet_ = sheet; }
    // "&Keres": the shared search dialog, in its pre-order mode.
    void setSearchDialog(SearchDialog* search) { search_ = search; }

    // PreOrderList
    void SetOpenMode(int mode) override;
    void showOrderList() override { exec(); }

    // PreOrderListServices
    void ReloadOrdersOn(int order) override;
    void PrintPostReceipts() override;
    void PrintDepositReceipt() override;

    // SearchCaller: the list shows only active orders, so the search always runs.
    bool ListsActiveOrders() const override { return true; }
    void SearchJumped(int mode, const QVariant& key, const QDateTime& paidAt) override;

    // Rebuilds and reopens the list, staying on the selected order while it is listed.
    void ReloadOrders();
    // The selected order's lines, total, payable and weekday.
    void ShowOrderTotals();

protected:
    void prepareOnShow() override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    OrderListFilter currentFilter() const;
    void fillShopUnits();
    void selectUnit(int unit);
    int chosenUnit() const;
    bool handleKey(int key);
    void sortBy(OrderSort sort);
    void onFilterChanged();
    void onDeadlineEdited();
    void onFirstDateChanged();
    void onPartCountEdited();
    void onOrderMoved();
    void onOrderActivated();
    bool isBusinessOrder();
    void onCloseClicked();
    void onSearchClicked();
    void openProduction(int mode);
    void onReturnsClicked();
    void onNewOrderClicked();
    void onChangeOrderClicked();
    void reloadOn(int order);
    void onDeleteOrderClicked();
    void onDepositClicked();
    void onChangeLineClicked();
    void onAddLinesClicked();
    void onDeleteLineClicked();
    void onReceiptClicked();
    void onDepositReceiptClicked();
    void onPostReceiptsClicked();
    void onCounterListClicked();
    void onSummaryClicked(SummaryFamily family);
    void onWorkSheetClicked();
    OrderPrintSetup printSetup();
    // After a line action: the production state, the lines on `line`, the list and totals.
    void afterLineChange(const QVariant& line);
    OrderReceiptAmounts shownAmounts() const;
    OrderReceiptPrinter* receiptPrinter();
    void showWeekday();
    void showLineColumns();
    void resetTypeAhead();

    OrderListData data_;
    OrderEntryData lineData_;
    // The controls, found by their designer names.
    struct Controls {
        QCheckBox* businessBox = nullptr;
        QCheckBox* deadlineWindowBox = nullptr;
        QCheckBox* unitFilterBox = nullptr;
        QComboBox* unitChoice = nullptr;
        QDateEdit* firstDate = nullptr;
        QDateEdit* secondDate = nullptr;
        QLabel* countPanel = nullptr;
        QLabel* payablePanel = nullptr;
        QLabel* totalPanel = nullptr;
        QLabel* weekdayPanel = nullptr;
        QLineEdit* firstTime = nullptr;
        QLineEdit* ordersPerPartField = nullptr;
        QLineEdit* secondTime = nullptr;
        QPushButton* addLinesButton = nullptr;
        QPushButton* allProductsButton = nullptr;
        QPushButton* changeLineButton = nullptr;
        QPushButton* changeOrderButton = nullptr;
        QPushButton* closeButton = nullptr;
        QPushButton* counterListButton = nullptr;
        QPushButton* deleteLineButton = nullptr;
        QPushButton* deleteOrderButton = nullptr;
        QPushButton* depositButton = nullptr;
        QPushButton* depositReceiptButton = nullptr;
        QPushButton* newOrderButton = nullptr;
        QPushButton* postReceiptsButton = nullptr;
        QPushButton* productionButton = nullptr;
        QPushButton* receiptButton = nullptr;
        QPushButton* receivingButton = nullptr;
        QPushButton* returnsButton = nullptr;
        QPushButton* searchButton = nullptr;
        QPushButton* unproducedButton = nullptr;
        QPushButton* workSheetButton = nullptr;
        ui::DBEdit* addressField = nullptr;
        ui::DBEdit* deadlineField = nullptr;
        ui::DBEdit* deliveryTimeField = nullptr;
        ui::DBEdit* depositField = nullptr;
        ui::DBEdit* inscriptionField = nullptr;
        ui::DBEdit* nameField = nullptr;
        ui::DBEdit* paperTakerField = nullptr;
        ui::DBEdit* phoneField = nullptr;
        ui::DBEdit* postcodeField = nullptr;
        ui::DBEdit* remarkField = nullptr;
        ui::DBEdit* takenField = nullptr;
        ui::DBEdit* thirdTextField = nullptr;
        ui::DBEdit* townField = nullptr;
        ui::DBEdit* unitNameField = nullptr;
        ui::DBEdit* waferField = nullptr;
        ui::DBEdit* webOrderField = nullptr;
        ui::TAutosizeDBGrid* lineGrid = nullptr;
        ui::TAutosizeDBGrid* orderGrid = nullptr;
        ui::TRadioGroup* kindGroup = nullptr;
        ui::TRadioGroup* printScopeGroup = nullptr;
        ui::TRadioGroup* sortGroup = nullptr;
        ui::TRadioGroup* statusGroup = nullptr;
    } c_;
    PointOfSaleServices* pointOfSale_ = nullptr;
    ui::Wired<PreOrderEntry> entry_{"Kajarendeles.entry_"};
    ui::Wired<OrderReceiptPrinter> receipts_{"Kajarendeles.receipts_"};
    ui::Wired<DepositDialog> deposit_{"Kajarendeles.deposit_"};
    ui::Wired<SaleItemDialog> itemDialog_{"Kajarendeles.itemDialog_"};
    ui::Wired<PreOrderItemPicker> itemPicker_{"Kajarendeles.itemPicker_"};
    ui::Wired<ProductionScreen> production_{"Kajarendeles.production_"};
    ui::Wired<SupplementPicker> returns_{"Kajarendeles.returns_"};
    ReportOutput print_;
    ui::Wired<QDialog> workSheet_{"Kajarendeles.workSheet_"};
    ui::Wired<SearchDialog> search_{"Kajarendeles.search_"};
    ui::GridTypeAhead* orderSearch_ = nullptr;
    ui::GridTypeAhead* lineSearch_ = nullptr;
    int mode_ = PickForSale;
    bool preparing_ = false;
};

}  // namespace kelvora
