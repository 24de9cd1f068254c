#pragma once
// The point-of-sale screen's day summary (inside its "Összesítő:" box): the receipts, order
// deposits and main-till movements of a period by origin, person, unit and payment mode, with
// their totals; the selected row's receipt head, its lines and deposits. A row that stands for
// no receipt head (a till movement) shows no lines; a head not among those paid in the period
// is never reprinted in its place. The screen's print and "Vegyes" buttons ask it what to do.
#include "frontdesk/products/DaySummaryData.h"
#include "frontdesk/products/SaleScreenColours.h"
#include "shared/Clock.h"

#include <QWidget>
#include <memory>
#include <optional>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
class GridTypeAhead;
class TAutosizeDBGrid;
class TRadioGroup;
}  // namespace ui

namespace kelvora {

class Session;

// The receipt list searches by name, its sixth column ("NÉV").
inline constexpr int kReceiptSearchColumn = 5;

class DaySummaryPanel : public QWidget {
    Q_OBJECT
public:
    // The summary is read for the session's unit and operator on duty.
    DaySummaryPanel(db::DataModule& dm, const Session& session, const Clock& clock = Clock::system(),
                    QWidget* parent = nullptr);
    ~DaySummaryPanel() override;

    // The day "today" is read from.
    void setClock(const Clock& clock) { clock_ = &clock; }
    // The site's units whose selected receipts take their own colour.
    void setUnitColours(const UnitColourTable& units);

    // The summary view is entered: today, sorted by payment, every origin; nothing is read yet.
    void Enter();
    // "&Lekérdez".
    void onQueryClicked();
    // The list and its totals by the origin filter (0 counter, 1 table, 2 pre-order, 3 all).
    void LoadSummary(int origin);
    // The selected row's receipt head, lines, items total and deposits.
    void SelectRow();

    DaySummaryFilter filter() const;
    void setDates(const QDate& from, const QDate& to);

    // The receipt head the selected row stands for, when it is among the heads read.
    std::optional<int> selectedReceipt() const { return receipt_; }
    bool selectedIsTillMove() const;
    // "&Blokk": the located head, or a till movement's own receipt; "&Előleg": a located head.
    bool receiptReprintAllowed() const { return receipt_.has_value() || selectedIsTillMove(); }
    bool depositReprintAllowed() const { return receipt_.has_value() && !selectedIsTillMove(); }
    // The receipt whose split payment "Vegyes" shows: the selected row's head, 0 for none.
    int splitLinesReceipt();

    db::Dataset& summary();
    db::Dataset& deposits() { return data_.deposits(); }

signals:
    // Another row was selected (or the list read again): the screen updates its buttons.
    void rowSelected();

private:
    void loadLines(std::optional<int> receipt);
    void personKindChanged();
    SummaryDesk desk() const;

    db::DataModule& dm_;
    const Session& session_;
    const Clock* clock_;
    DaySummaryData data_;
    QPushButton* queryButton_ = nullptr;
    QCheckBox* byPersonBox_ = nullptr;
    QCheckBox* byUnitBox_ = nullptr;
    QCheckBox* tillMovesBox_ = nullptr;
    QCheckBox* byPaymentModeBox_ = nullptr;
    ui::TAutosizeDBGrid* linesGrid_ = nullptr;
    ui::TAutosizeDBGrid* receiptsGrid_ = nullptr;
    ui::TAutosizeDBGrid* depositsGrid_ = nullptr;
    ui::DBLookupComboBox* personList_ = nullptr;
    ui::DBLookupComboBox* unitList_ = nullptr;
    ui::DBLookupComboBox* paymentModeList_ = nullptr;
    QDateEdit* fromDatePicker_ = nullptr;
    QDateEdit* toDatePicker_ = nullptr;
    QLineEdit* weekdayEdit_ = nullptr;
    QLabel* fromLabel_ = nullptr;
    QLabel* toLabel_ = nullptr;
    QLabel* personLabel_ = nullptr;
    QLabel* itemsTotalLabel_ = nullptr;
    QLabel* paidTotalLabel_ = nullptr;
    QLabel* countLabel_ = nullptr;
    QLabel* discountTotalLabel_ = nullptr;
    QLabel* grandTotalLabel_ = nullptr;
    QRadioButton* operatorsRadio_ = nullptr;
    QRadioButton* employeesRadio_ = nullptr;
    ui::TRadioGroup* sortRadios_ = nullptr;
    ui::TRadioGroup* originRadios_ = nullptr;
    std::optional<int> receipt_;
    ui::GridTypeAhead* receiptSearch_ = nullptr;
    ui::GridTypeAhead* lineSearch_ = nullptr;
    bool loading_ = false;
};

}  // namespace kelvora
