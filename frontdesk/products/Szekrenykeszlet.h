#pragma once
// TSzekrenykeszlet: the stock browser ("Raktár készlet" / "Szekrény készlet"). The stock of
// the current warehouse beside a second warehouse or a product cabinet, each list filtered
// by quantity, searched by name as the operator types and fetched as it scrolls; from here
// stock is moved, corrected, zeroed, price-synchronised, printed and received.
#include "core/ProductRoles.h"
#include "frontdesk/products/ProductTables.h"
#include "frontdesk/products/StockListPrint.h"
#include "frontdesk/products/StockLists.h"
#include "shared/Wired.h"

#include <QDialog>
#include <QVariant>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QRadioButton;

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
class GridTypeAhead;
class TAutosizeDBGrid;
class WindowRegistry;
}  // namespace ui

namespace kelvora {

class Session;

class TSzekrenykeszlet : public QDialog, public StockBrowser {
    Q_OBJECT
public:
    // The three stock lists, each with its five filter radios.
    enum List { FirstWarehouse = 0, SecondWarehouse = 1, Cabinet = 2 };

    TSzekrenykeszlet(db::DataModule& dm, const ui::WindowRegistry& windows, const Session& session,
                     StockListOutput output = PreviewOutput(), QWidget* parent = nullptr);
    ~TSzekrenykeszlet() override;

    void setMoveDialogs(StockMoveDialogs* dialogs) { moves_ = dialogs; }
    void setGoodsReceipt(GoodsReceiptWindow* window) { goodsReceipt_ = window; }

    void SetStockView(const QString& kind) override;
    void showStockBrowser() override;
    const QString& stockView() const { return view_; }
    bool cabinetView() const;

    void FormShow();
    // A radio of a list was selected: the list's query with that filter, on the same row.
    void applyFilter(List list, QuantityFilter filter);
    QuantityFilter filterOf(List list) const;
    // Forward: warehouse 1 to warehouse 2, or into the cabinet.
    void onForwardClicked();
    void onBackClicked();
    // "Bevételez".
    void onGoodsReceiptClicked();
    // "Ár szinkron".
    void onPriceSyncClicked();
    // "Lekérdez".
    void onQueryMovesClicked();
    // "Kilépés".
    void onExitClicked();
    // "P": the first warehouse's list printed.
    void onPrintClicked();
    // "M": stock change of the current row.
    void onChangeStockClicked();
    // "0": the first warehouse zeroed.
    void onZeroClicked();
    // "K": the second list on the first list's product.
    void onFindInSecondClicked();

    ui::GridTypeAhead* typeAhead(List list) const { return typeAhead_[list]; }
    QRadioButton* filterRadio(List list, QuantityFilter filter) const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    db::Dataset& listDataset(List list);
    QString listSql(List list, QuantityFilter filter) const;
    void setUpGrid(ui::TAutosizeDBGrid* grid, List list, const QStringList& fields, const QStringList& titles);
    void warehouseChosen(List list);
    void move(const QString& sign, QPushButton* button);
    int unitKey();
    static QString nameOf(db::Dataset& warehouses);

    db::DataModule& dm_;
    ProductTables tables_;
    const ui::WindowRegistry& windows_;
    const Session& session_;
    StockListOutput output_;
    QGroupBox* firstWarehouseBox_ = nullptr;
    QGroupBox* secondWarehouseBox_ = nullptr;
    QGroupBox* cabinetBox_ = nullptr;
    ui::DBLookupComboBox* cabinetList_ = nullptr;
    ui::DBLookupComboBox* firstWarehouseList_ = nullptr;
    ui::DBLookupComboBox* secondWarehouseList_ = nullptr;
    ui::TAutosizeDBGrid* firstWarehouseGrid_ = nullptr;
    ui::TAutosizeDBGrid* secondWarehouseGrid_ = nullptr;
    ui::TAutosizeDBGrid* cabinetGrid_ = nullptr;
    ui::TAutosizeDBGrid* movesGrid_ = nullptr;
    QCheckBox* moveEmptyTooBox_ = nullptr;
    QPushButton* forwardButton_ = nullptr;
    QPushButton* backButton_ = nullptr;
    QPushButton* goodsReceiptButton_ = nullptr;
    QPushButton* priceSyncButton_ = nullptr;
    QPushButton* queryMovesButton_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QPushButton* printButton_ = nullptr;
    QPushButton* changeStockButton_ = nullptr;
    QPushButton* zeroButton_ = nullptr;
    QPushButton* findInSecondButton_ = nullptr;
    QRadioButton* filterRadios_[3][5] = {};
    ui::Wired<StockMoveDialogs> moves_{"Szekrenykeszlet.moves_"};
    ui::Wired<GoodsReceiptWindow> goodsReceipt_{"Szekrenykeszlet.goodsReceipt_"};
    QString view_ = QStringLiteral("Raktár");
    ui::GridTypeAhead* typeAhead_[3] = {};
    QVariant keptWarehouse_;      // the program's warehouse when the window was shown
    QVariant enteredProduct_[2];  // the product of a warehouse list when its lookup was entered
    bool nameIndex_ = false;
    bool nameIndexKnown_ = false;
};

}  // namespace kelvora
