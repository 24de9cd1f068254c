#pragma once
// TabSheet6, the main window's "Pénzügy" tab: the cash-ledger entries (money paid in or
// out other than sales) of the current business unit for a date range, one kind and
// direction at a time; "+" opens the dialog that records such an entry, "-" deletes one.
#include "core/CashdeskRoles.h"
#include "core/FrontDeskTabs.h"
#include "frontdesk/mainwindow/FinanceListData.h"
#include "shared/Clock.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <optional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QPushButton;

namespace Ui {
class PenzugyTab;
}

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class TAutosizeDBGrid;
}

namespace kelvora {

class Session;

// The 14 lists of the choice, in order.
QStringList penzugyListNames();
// Datumtol and Datumig of the query: the first day at midnight and midnight after the last.
std::pair<QDateTime, QDateTime> penzugyPeriod(const QDate& from, const QDate& to);

// What "+" opens for a list: the dialog's role and its sign and kind.
struct PenzugyNewEntry {
    enum Dialog { None, CashInOut, StaffPay, MemberCard } dialog = None;
    QString sign;
    QString kind;
};
PenzugyNewEntry penzugyNewEntry(int list);

// Cell colours: text by the row's payment mode (fuchsia when selected), yellow behind
// the texts that stand out; nullopt keeps the grid's own background.
QColor penzugyTextColour(const QString& paymentMode, bool selected);
std::optional<QColor> penzugyBackground(const QString& cellText);

class TPenzugyTab : public QWidget, public TabContent {
    Q_OBJECT
public:
    // `session`: the operator on duty and the unit whose entries are listed.
    TPenzugyTab(db::DataModule& dm, Session& session, PenzugyDialogs& dialogs, QWidget* parent = nullptr);
    // The tab keeps the dialogs' connection for the run.
    TPenzugyTab(db::DataModule& dm, Session& session, std::unique_ptr<PenzugyDialogs> dialogs,
                QWidget* parent = nullptr);
    ~TPenzugyTab() override;
    // The day "today" is taken from when the tab is shown.
    void setClock(const Clock& clock) { clock_ = &clock; }

    // Another business unit is in force: its entries are listed.
    void businessUnitApplied() override;

    void TabShow();  // dates to today, runs the query
    void TabExit();  // the operator list back on the logged-in operator
    void onListChanged();
    void onQueryClicked();        // "Lekérdez"
    void onAddClicked();          // "+"
    void onRemoveClicked();       // "-"
    void onSizeColumnsClicked();  // "Rendez"

    db::Dataset& QueryPenzugy() const { return data_.entries(); }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fillOperators();
    std::optional<FinanceList> chosenList() const;

    db::DataModule& dm_;
    Session& session_;
    const Clock* clock_ = &Clock::system();
    std::unique_ptr<PenzugyDialogs> ownDialogs_;
    PenzugyDialogs& dialogs_;
    FinanceListData data_;
    std::unique_ptr<Ui::PenzugyTab> ui_;

    QComboBox* list_;
    QDateEdit* from_;
    QDateEdit* to_;
    QPushButton* add_;
    QPushButton* remove_;
    QPushButton* query_;
    QPushButton* size_;
    QGroupBox* operatorBox_;
    QComboBox* operators_;
    ui::TAutosizeDBGrid* grid_;
};

}  // namespace kelvora
