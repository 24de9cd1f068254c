#pragma once
// TKasszarendjegy "Zárás": the closing summary of a period built from the receipts
// (PROC_KASSZA_RENDJEGY) for one operator or all, on this workstation, and its roll print.
#include "core/CashdeskRoles.h"
#include "database/Dataset.h"
#include "report/PreparedReport.h"

#include <QColor>
#include <QDialog>
#include <QVariant>
#include <functional>
#include <memory>

namespace Ui {
class TKasszarendjegy;
}
namespace db {
class DataModule;
}

namespace kelvora {

class Clock;

// Where the printed summary goes: the preview, from which the operator prints.
using SummaryOutput = std::function<void(const report::PreparedReport&, const QString& printer)>;

inline const QString kClosingSummarySql =
    QStringLiteral("select * from Proc_Kassza_Rendjegy(:Melyik,:Datumtol,:Datumig,:Ibiniazon,:Alkazon)");

// Text colour of a summary cell: red for a line without kind, blue otherwise, black in the
// quantity column of kind 1; fuchsia when selected.
QColor ClosingSummaryTextColour(const QVariant& kind, int column, bool selected);
inline constexpr int kClosingSummaryQuantityColumn = 1;

class TKasszarendjegy : public QDialog, public ClosingSummaryWindow {
    Q_OBJECT
public:
    TKasszarendjegy(db::DataModule& dm, SummaryOutput output, const Clock* clock = nullptr, QWidget* parent = nullptr);
    ~TKasszarendjegy() override;

    // ClosingSummaryWindow: shown modally.
    void showClosingSummary() override { exec(); }

    void FormShow();
    void BitBtn2Click();  // "Lekérdez"
    void BitBtn3Click();  // "Blokk"
    void DateTimePicker1Change();

    // The summary as it would print, after a fresh "Lekérdez".
    report::PreparedReport prepareSummary();

    db::Dataset& summary() { return query_; }
    Ui::TKasszarendjegy* form() const { return ui_.get(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QVariant workstationField(const QString& column) const;
    QString chosenOperatorName() const;

    db::DataModule& dm_;
    SummaryOutput output_;
    const Clock* clock_;
    std::unique_ptr<Ui::TKasszarendjegy> ui_;
    db::Dataset query_;
    QString caption_;
};

}  // namespace kelvora
