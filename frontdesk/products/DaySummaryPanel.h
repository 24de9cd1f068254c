#pragma once
// The point-of-sale screen's day summary ("Összesítő:", GroupBox2): the receipts, order
// deposits and main-till movements of a period by origin, person, unit and payment mode,
// with their totals; the selected row's receipt head, its lines, deposits and split payment.
// A row that stands for no receipt head (a till movement, or a head not among those paid in
// the period) shows no lines and offers no receipt reprint.
#include "core/PointOfSaleWindows.h"
#include "database/Dataset.h"
#include "frontdesk/products/DaySummary.h"

#include <QGroupBox>
#include <functional>
#include <memory>
#include <optional>

namespace Ui {
class DaySummaryPanel;
}
namespace db {
class DataModule;
}
namespace ui {
class GridTypeAhead;
}

namespace kelvora {

class Clock;

// The receipt list searches by name, its sixth column ("NÉV").
inline constexpr int kReceiptSearchColumn = 5;

// Who and where the summary's lines and totals are read for.
struct SummaryDesk {
    int unit = 0;
    int operatorKey = 0;
};

class DaySummaryPanel : public QGroupBox {
    Q_OBJECT
public:
    DaySummaryPanel(db::DataModule& dm, const Clock* clock = nullptr, QWidget* parent = nullptr);
    ~DaySummaryPanel() override;

    void setSplitLines(SplitPaymentLines* lines) { splitLines_ = lines; }
    void setDesk(std::function<SummaryDesk()> desk) { desk_ = std::move(desk); }
    // The reprints of the selected receipt ("&Blokk") and of an order's deposit ("&Előleg").
    void setPrintActions(std::function<void()> receipt, std::function<void()> deposit);

    // The summary view is entered: today, sorted by payment, every origin; nothing is read yet.
    void Enter();
    // "&Lekérdez".
    void BitBtn74Click();
    // The list and its totals by the origin filter (0 counter, 1 table, 2 pre-order, 3 all).
    void LoadSummary(int origin);
    // The selected row's receipt head, lines, items total and deposits.
    void SelectRow();
    // "Vegyes".
    void BitBtn17Click();
    void BitBtn6Click();
    void BitBtn7Click();

    DaySummaryFilter filter() const;
    void setDates(const QDate& from, const QDate& to);

    // The receipt head the selected row stands for, when it is among the heads read.
    std::optional<int> selectedReceipt() const { return receipt_; }
    bool selectedIsTillMove() const;

    db::Dataset& summary();
    db::Dataset& deposits() { return deposits_; }
    Ui::DaySummaryPanel* form() const { return ui_.get(); }
    ui::GridTypeAhead* receiptSearch() const { return receiptSearch_; }

private:
    void loadLines(std::optional<int> receipt);
    void personKindChanged();
    void updatePrintButtons();
    SummaryDesk desk() const;

    db::DataModule& dm_;
    const Clock* clock_;
    std::unique_ptr<Ui::DaySummaryPanel> ui_;
    db::Dataset deposits_;
    SplitPaymentLines* splitLines_ = nullptr;
    std::function<SummaryDesk()> desk_;
    std::function<void()> printReceipt_;
    std::function<void()> printDeposit_;
    std::optional<int> receipt_;
    ui::GridTypeAhead* receiptSearch_ = nullptr;
    ui::GridTypeAhead* lineSearch_ = nullptr;
    bool loading_ = false;
};

}  // namespace kelvora
