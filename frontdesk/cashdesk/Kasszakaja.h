#pragma once
// TKasszakaja "Kasszakaja": what each product of the business unit's warehouse did in the
// till window's period (opening and closing stock, sold, received, moved, revenue), with the
// workstation's filters, and its export to a workbook.
#include "database/Dataset.h"
#include "frontdesk/cashdesk/TillListsData.h"
#include "shared/Clock.h"

#include <QDate>
#include <QDateTime>
#include <QDialog>
#include <QVariant>
#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
class TMyDBCheckBox;
}  // namespace ui

namespace Ui {
class Kasszakaja;
}
namespace db {
class DataModule;
}

namespace kelvora {

class Session;

// The procedure's day bounds of a till period: from its first day, to the day after its last.
struct TillProductsBounds {
    QDate from;
    QDate to;
};
TillProductsBounds TillProductsPeriod(const QDate& first, const QDate& last);

// Whether a row of the list is drawn red: it has no unit price (a heading or a totals row).
bool IsTillProductsMarkedRow(const QVariant& unitPrice);

// Writes the list to a workbook: the names of its columns but the last two in row 1 (widths
// A 30 … H 24), every row under it, then the operator and the query time two and three rows
// below the last. False with the reason when the file could not be written.
bool ExportTillProducts(const QString& path, db::Dataset& rows, const QString& operatorName, const QDateTime& now,
                        QString* error = nullptr);

class TKasszakaja : public QDialog {
    Q_OBJECT
public:
    // `session`: the operator the list starts at, the warehouse and the workstation whose
    // filters it shows and stores.
    TKasszakaja(db::DataModule& dm, Session& session, const Clock& clock = Clock::system(), QWidget* parent = nullptr);
    ~TKasszakaja() override;

    // The till window's period, before the window is shown.
    void SetPeriod(const QDate& first, const QDate& last);
    // Shown modally for the till window's period; the operator list starts at the operator
    // the till window shows.
    void showTillProducts(const QDate& first, const QDate& last);

    void FormShow();
    void LoadProductSales();
    void onExitClicked();    // "Kilépés"
    void onExportClicked();  // "Export"
    void onAllOperatorsClicked();
    void OperatorChosen();

    db::Dataset& productSales() { return *sales_; }
    // The operator the list counts for (not the program's operator).
    QVariant chosenOperator() const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    db::DataModule& dm_;
    Session& session_;
    mutable TillListsData data_;
    const Clock& clock_;
    std::unique_ptr<Ui::Kasszakaja> ui_;
    ui::TAutosizeDBGrid* salesGrid_;
    QLineEdit* warehouseField_;
    QLineEdit* takingsField_;
    QLineEdit* quantityField_;
    QLabel* quantityUnitLabel_;
    ui::TMyDBCheckBox* allOperatorsBox_;
    ui::TMyDBCheckBox* productGroupBox_;
    ui::TMyDBCheckBox* totalRowBox_;
    ui::DBLookupComboBox* operatorList_;
    ui::DBLookupComboBox* paymentModeList_;
    QPushButton* queryButton_;
    QPushButton* exportButton_;
    QPushButton* exitButton_;
    std::unique_ptr<db::Dataset> sales_;
    QDate first_;
    QDate last_;
};

}  // namespace kelvora
