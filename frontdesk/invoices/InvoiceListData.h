#pragma once
// The outgoing-invoice list (a list of its own with the select of the data module's Szamlafej,
// which the invoice dialog's storno list shows): rebuilt by its two filters, the lines of its
// current invoice, and the list as an A4 document.
#include "core/InvoiceRules.h"
#include "report/PreparedReport.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class Session;

struct InvoiceListFilter {
    std::optional<InvoiceKind> kind;  // none: every kind but the trial invoices
    int paymentMode = 0;              // FIZMOD key; 0: any
};

// The list's select for the filter; its parameters are :Szamlatipus and :Fizmod.
QString invoiceListSql(const InvoiceListFilter& filter);

// "PM" with the kind filter on "Mind": a copy prints as one kind, which the list must name.
inline const QString kCopyNeedsKindMessage =
    QStringLiteral("Kattints Mindről -> Eredeti,Stornó,Próba,Euro rádiógombokra, hogy tudjál nyomtatni!");

class InvoiceListData {
public:
    // `session`: the workstation whose printer the list goes to.
    InvoiceListData(db::DataModule& dm, const Session& session);
    ~InvoiceListData();

    // The data module's lists an invoice's rows name (buyers, sellers, billing modes, articles,
    // lines, languages), opened where they are not.
    void openInvoiceLists();
    // The list reopened by the filter, newest recording first, every row read.
    db::Dataset& ReloadInvoices(const InvoiceListFilter& filter);
    // The list's own invoices: filtering them leaves the storno list as it is.
    db::Dataset& heads() const { return *heads_; }
    // Szamlatetel on the lines of the current invoice; false when the list stands on none.
    bool ShowLinesOfCurrent();
    // The workstation's A4 printer as set ("-" or empty: the default one).
    QString a4Printer() const;

private:
    db::DataModule& dm_;
    const Session& session_;
    std::unique_ptr<db::Dataset> heads_;
};

// The listed invoices as the A4 list, in the list's order.
report::PreparedReport prepareInvoiceList(db::Dataset& heads, QStringList* warnings = nullptr);

// Where the prepared list goes with the printer's name: the preview in the program.
using InvoiceListOutput = std::function<void(const report::PreparedReport&, const QString& printer)>;
InvoiceListOutput invoiceListPreview();

}  // namespace kelvora
