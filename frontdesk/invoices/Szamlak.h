#pragma once
// TSzamlak ("Kimenő számlák"): the issued invoices newest first, filtered by kind and payment
// mode and coloured by payment and cancellation; the lines of one, a copy of one, and the
// list on A4.
#include "frontdesk/invoices/ChosenInvoiceCopy.h"
#include "frontdesk/invoices/InvoiceListData.h"
#include "shared/Wired.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class TAutosizeDBGrid;
}  // namespace ui

namespace kelvora {

class TSzamlak : public QDialog {
    Q_OBJECT
public:
    struct Dialogs {
        ui::Wired<QDialog> invoiceLines{"Szamlak.invoiceLines"};            // TSzamlatetel
        ui::Wired<ChosenInvoiceCopy> copyPrinting{"Szamlak.copyPrinting"};  // TNyomtatdbszamla
    };

    // `session`: the workstation whose A4 printer the list is printed on.
    TSzamlak(db::DataModule& dm, const Session& session, Dialogs dialogs,
             InvoiceListOutput output = invoiceListPreview(), QWidget* parent = nullptr);
    ~TSzamlak() override;

    // The list again by the two filters.
    void ReloadInvoices();
    InvoiceListFilter filter() const;
    // The invoices the list shows: its own rows, not the storno list's.
    db::Dataset& invoices() const { return data_.heads(); }

    void onLinesClicked();       // "T", and a double click on a row
    void onCopyClicked();        // "PM"
    void onPrintListClicked();   // "PL"
    void onFitColumnsClicked();  // "Rendez"
    void onExitClicked();        // "Kilépés"
    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void prepareShowing();
    // Both "Mind" radios; true when one of them was not selected.
    bool selectBothAll();

    db::DataModule& dm_;
    InvoiceListData data_;
    Dialogs dialogs_;
    InvoiceListOutput output_;
    ui::TAutosizeDBGrid* grid_;
    QRadioButton *allKinds_, *forint_, *storno_, *euro_, *trial_;
    QRadioButton *allPayments_, *cash_, *transfer_;
    QPushButton *linesButton_, *copyButton_, *printListButton_;
};

}  // namespace kelvora
