#pragma once
// TKajaeladas2: the point-of-sale screen of the café and kitchen ("Termék eladás és
// rendelés felvétel"): open lines of counter 1 or 2, of a table or of a pre-order are
// recorded, changed and deleted, then paid as one receipt; the summary view lists the
// receipts of a period. Other windows use it as a service while it is hidden.
// Its .ui draws the screen; the summary is a panel of its own (DaySummaryPanel), made with
// the session and placed in the box the .ui draws for it.
#include "core/CashReceipt.h"
#include "core/CashdeskRoles.h"
#include "core/ProductRoles.h"
#include "frontdesk/products/SaleScreenColours.h"
#include "frontdesk/products/SaleScreenKeys.h"
#include "frontdesk/products/TableTickets.h"
#include "shared/Clock.h"
#include "shared/Wired.h"

#include <QDateTime>
#include <QDialog>
#include <array>
#include <memory>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class GridTypeAhead;
class TAutosizeDBGrid;
}  // namespace ui

namespace kelvora {

class DaySummaryPanel;
class PointOfSaleData;
class Session;

inline const QString kNothingToPay = QStringLiteral("Nincs rendezésre váró tétel!");
inline const QString kNoSuchFoodCode = QStringLiteral("Nincs ilyen vonalkóddal rendelkező élelmiszer!");

class TKajaeladas2 : public QDialog, public PointOfSaleServices, public OrderReceiptPrinter {
    Q_OBJECT
public:
    enum View { Counter = 0, Table = 1, PreOrder = 2, Summary = 3 };

    TKajaeladas2(db::DataModule& dm, const Session& session, const Clock& clock = Clock::system(),
                 QWidget* parent = nullptr);
    ~TKajaeladas2() override;

    void setItemDialog(SaleItemDialog* dialog) { itemDialog_ = dialog; }
    void setTablePicker(TablePicker* picker) { tables_ = picker; }
    void setPreOrderList(PreOrderList* list) { orders_ = list; }
    void setPayment(SalePaymentDialog* payment) { payment_ = payment; }
    void setCashDesk(PointOfSaleCashDesk* cashDesk) { cashDesk_ = cashDesk; }
    // "Vegyes": the split payment of the day summary's selected receipt.
    void setSplitLines(SplitPaymentLines& lines) { splitLines_ = &lines; }
    // Receipts print at once; the till-entry receipt goes to the preview. A clock given
    // replaces the one the screen was made with.
    void setReceiptOutputs(ReceiptOutput print, ReceiptOutput preview, const Clock* clock = nullptr);

    // The main window's "Pult": shown modally.
    void showPointOfSale() { exec(); }

    // PointOfSaleServices
    void SetTable(int table, const QString& title) override;
    void SetPendingHotKey(const QString& key) override { pendingHotKey_ = key; }
    void SetTableCaption(const QString& text) override;
    void SetPaidAmount(const QString& amount) override;

    // The item list and the line dataset for a list mode (0, 1, 2, 3, 4, 5, 8, 13); modes 4
    // and 5 take the pre-order list's window.
    void LoadItems(int mode, const QDateTime& from = {}, const QDateTime& to = {});
    void ToggleCounter();
    // Fills "Termék :" and "Opciók :"; the grand total as text.
    QString ComputeViewTotals();
    void LookupBarcode();

    void FormShow();
    // The click of the view radios: also when the same view is chosen again.
    void EnterView(int view);
    // Selects the view's radio item and enters it.
    void SelectView(int view);
    void onExitClicked();            // "Kilépés"
    void onAddLineClicked();         // "+": a new line of the current product
    void onDeleteLineClicked();      // "-": the selected line or option
    void onPayClicked();             // "&Számla": the payment
    void onChangeLineClicked();      // "&M": the selected line's quantity
    void onReceiptClicked();         // "&Blokk": the receipt or order sheet of the current head
    void onAdvanceReceiptClicked();  // "&Előleg": the deposit receipt of the current order
    void onFullTicketClicked();      // "&Teljes": the table's ticket of every open line
    void onTableClicked();           // "&Asztal": another table
    void onPartTicketClicked();      // "&Rész": the table's ticket of the lines not printed yet
    void onPrintedMarkClicked();     // "&Ny": the selected line's printed mark turned over
    // OrderReceiptPrinter: the pre-order windows' amounts and post marks for the next "&Blokk"
    // (kind 2: an order sheet).
    void SetOrderReceiptAmounts(int kind, const QString& payable, const QString& total) override;
    void SetPostMarks(const ReceiptPostMarks& marks) override { postMarks_ = marks; }
    void PrintOrderReceipt() override { onReceiptClicked(); }
    void PrintDepositReceipt() override { onAdvanceReceiptClicked(); }
    void onCashDeskClicked();      // "Kassza"
    void onCashOutClicked();       // "Kivét"
    void onCashInClicked();        // "Betét"
    void onClosingClicked();       // "Zárás"
    void onSplitPaymentClicked();  // "Vegyes"
    // A key of the screen, pressed in `focused` (the focus widget when none); true when it was
    // acted on.
    bool HandleKey(int key, Qt::KeyboardModifiers modifiers, QObject* focused = nullptr);
    // What the key table looks at, with the key pressed in `focused`.
    SaleKeyState keyState(QObject* focused) const;
    // The site's unit colours for the summary's selected receipts, from the file in `folder`.
    void loadUnitColours(const QString& folder);
    // The view's colour on the radios, the view fields and the item grid.
    void ApplyViewColour(int view);

    int view() const { return view_; }
    int currentTable() const { return table_; }
    QString receiptTitle() const { return receiptTitle_; }
    QString pendingHotKey() const { return pendingHotKey_; }
    int receiptKind() const { return receiptKind_; }
    int counterNumber() const;

    // The day summary inside "Összesítő:".
    DaySummaryPanel* summaryPanel() const { return summary_; }
    QRadioButton* ViewRadio(int view) const;
    ui::GridTypeAhead* productSearch() const { return productSearch_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    int operatorKey() const;
    int unitKey() const;
    int orderKey();
    void rebuildProducts(bool forSale);
    void reopenItems(int keepLine = 0);
    void showTotals();
    void actOnPendingKey(const QString& allowed);
    void resetSearchCaptions();
    // "&Blokk" and "&Előleg" as the summary's selected row allows.
    void summaryRowSelected();
    void tableTicket(TicketKind kind);
    QString summaryName();
    QString receiptPrinter();

    db::DataModule& dm_;
    std::unique_ptr<PointOfSaleData> data_;
    const Session& session_;
    const Clock* clock_;
    ui::TAutosizeDBGrid* productsGrid_ = nullptr;
    ui::TAutosizeDBGrid* itemsGrid_ = nullptr;
    QLineEdit* barcodeEdit_ = nullptr;
    QLineEdit* viewTagEdit_ = nullptr;
    QLineEdit* paidEdit_ = nullptr;
    QLineEdit* unitNameEdit_ = nullptr;
    QLineEdit* operatorNameEdit_ = nullptr;
    QGroupBox* linesBox_ = nullptr;
    QGroupBox* summaryBox_ = nullptr;
    QGroupBox* viewGroup_ = nullptr;
    // "Pultfogyasztás", "Asztalfogyasztás", "Előrendelés" and "Összesítő", by view.
    std::array<QRadioButton*, 4> viewRadios_{};
    QPlainTextEdit* tableCaptionMemo_ = nullptr;
    QLabel* counterLabel_ = nullptr;
    QLabel* optionsTotalLabel_ = nullptr;
    QLabel* grandTotalLabel_ = nullptr;
    QLabel* productsTotalLabel_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QPushButton* addLineButton_ = nullptr;
    QPushButton* deleteLineButton_ = nullptr;
    QPushButton* payButton_ = nullptr;
    QPushButton* changeLineButton_ = nullptr;
    QPushButton* receiptButton_ = nullptr;
    QPushButton* advanceReceiptButton_ = nullptr;
    QPushButton* fullTicketButton_ = nullptr;
    QPushButton* tableButton_ = nullptr;
    QPushButton* partTicketButton_ = nullptr;
    QPushButton* printedMarkButton_ = nullptr;
    QPushButton* cashDeskButton_ = nullptr;
    QPushButton* cashOutButton_ = nullptr;
    QPushButton* cashInButton_ = nullptr;
    QPushButton* closingButton_ = nullptr;
    QPushButton* splitPaymentButton_ = nullptr;
    SaleItemDialog* itemDialog_ = nullptr;
    TablePicker* tables_ = nullptr;
    PreOrderList* orders_ = nullptr;
    SalePaymentDialog* payment_ = nullptr;
    PointOfSaleCashDesk* cashDesk_ = nullptr;
    ui::Wired<SplitPaymentLines> splitLines_{"Kajaeladas2.splitLines_"};
    DaySummaryPanel* summary_ = nullptr;
    ui::GridTypeAhead* productSearch_ = nullptr;
    ui::GridTypeAhead* itemSearch_ = nullptr;
    int view_ = Counter;
    int table_ = 1;
    // Whether a window behind the screen had the stock list open when the screen took it over.
    bool stockWasOpen_ = false;
    bool offering_ = false;
    QString receiptTitle_;
    QString pendingHotKey_;
    int receiptKind_ = 1;
    QVariant lastProducts_, lastOptions_;
    ReceiptOutput print_, preview_;
    QString orderPayable_, orderTotal_;
    ReceiptPostMarks postMarks_;
    bool weekdayShown_ = true;
};

}  // namespace kelvora
