#pragma once
// TKasszarendjegy "Zárás": the closing summary of a period built from the receipts
// (PROC_KASSZA_RENDJEGY) for one operator or all, on this workstation, and its roll print.
#include "core/CashdeskRoles.h"
#include "core/Session.h"
#include "database/Dataset.h"
#include "frontdesk/cashdesk/TillListsData.h"
#include "report/PreparedReport.h"
#include "shared/Clock.h"

#include <QColor>
#include <QDialog>
#include <QVariant>
#include <functional>
#include <memory>

class QCheckBox;
class QDateEdit;
class QPushButton;
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
}  // namespace ui

namespace Ui {
class TKasszarendjegy;
}
namespace db {
class DataModule;
}

namespace kelvora {

// Where the printed summary goes: the preview, from which the operator prints.
using SummaryOutput = std::function<void(const report::PreparedReport&, const QString& printer)>;

// Text colour of a summary cell: red for a line without kind, blue otherwise, black in the
// quantity column of kind 1; fuchsia when selected.
QColor ClosingSummaryTextColour(const QVariant& kind, int column, bool selected);
inline constexpr int kClosingSummaryQuantityColumn = 1;

class TKasszarendjegy : public QDialog, public ClosingSummaryWindow {
    Q_OBJECT
public:
    // For the session's unit and workstation, starting on its operator.
    TKasszarendjegy(db::DataModule& dm, const Session& session, SummaryOutput output,
                    const Clock& clock = Clock::system(), QWidget* parent = nullptr);
    ~TKasszarendjegy() override;

    // ClosingSummaryWindow: shown modally.
    void showClosingSummary() override { exec(); }

    void FormShow();
    void onQueryClicked();    // "Lekérdez"
    void onReceiptClicked();  // "Blokk"
    void onFirstDateChanged();

    // The summary as it would print, after a fresh "Lekérdez".
    report::PreparedReport prepareSummary();

    db::Dataset& summary() { return *summary_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QString chosenOperatorName() const;

    db::DataModule& dm_;
    mutable TillListsData data_;
    const Session& session_;
    SummaryOutput output_;
    const Clock& clock_;
    std::unique_ptr<Ui::TKasszarendjegy> ui_;
    ui::TAutosizeDBGrid* receiptsGrid_;
    ui::DBLookupComboBox* operatorList_;
    QCheckBox* allOperatorsBox_;
    QDateEdit* firstDate_;
    QDateEdit* lastDate_;
    QPushButton* exitButton_;
    QPushButton* queryButton_;
    QPushButton* receiptButton_;
    std::unique_ptr<db::Dataset> summary_;
    QString caption_;
};

}  // namespace kelvora
