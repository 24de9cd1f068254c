#pragma once
// TSzamlatelkeszit: makes outgoing invoices ("Számlát elkészít"): a forint, trial or euro
// invoice from the operator's basket for a chosen customer, or a storno invoice that
// cancels one chosen from the outgoing-invoice list; then hands it to the copies dialog.
#include "core/CashdeskRoles.h"
#include "core/InvoiceListColours.h"
#include "core/InvoiceRules.h"
#include "frontdesk/cashdesk/InvoiceDeskData.h"

#include <QColor>
#include <QDialog>
#include <QList>
#include <memory>

class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class TSzamlatelkeszit;
}
namespace db {
class DataModule;
}
namespace ui {
class DBEdit;
class DBLookupComboBox;
class TAutosizeDBGrid;
class TMyDBCheckBox;
}  // namespace ui

namespace kelvora {

class Clock;
class Session;

class TSzamlatelkeszit : public QDialog, public InvoiceMaking {
    Q_OBJECT
public:
    // The small dialogs it opens; any may be null (the button then does nothing).
    struct Dialogs {
        QDialog* newCustomer = nullptr;   // TVevofelvetel
        QDialog* basketLine = nullptr;    // TSzamlara
        QDialog* invoiceLines = nullptr;  // TSzamlatetel
        NewInvoicePrinting* printing = nullptr;
    };

    // The invoice is the session's operator's, from their basket at its workstation.
    TSzamlatelkeszit(db::DataModule& dm, Session& session, Dialogs dialogs, QWidget* parent = nullptr);
    ~TSzamlatelkeszit() override;

    void setClock(const Clock& clock) { clock_ = &clock; }

    // InvoiceMaking
    void startInvoice() override;

    void SetCustomerEditable(bool on);
    bool customerEditable() const { return customerEditable_; }
    void ReloadCustomers();
    void RecomputeBasketTotal();
    InvoiceKind selectedKind() const;

    void FormShow();
    void onYesClicked();           // "Igen"
    void onNoClicked();            // "Nem"
    void onAddCustomerClicked();   // "+" new customer
    void onAddLineClicked();       // "+" basket line
    void onRemoveLineClicked();    // "-" basket line
    void onInvoiceLinesClicked();  // "T" lines of the selected invoice
    void onFitColumnsClicked();    // "R"
    void onEditCustomerClicked();  // "M"
    void onKindClicked();
    void onCashClicked();
    void onTransferClicked();

    // The key of the invoice the last "Igen" made (0 before any).
    int lastInvoice() const { return lastInvoice_; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildLayout();
    void storeLanguageChoice();
    int operatorKey() const;
    void makeInvoice(InvoiceKind kind);

    db::DataModule& dm_;
    InvoiceDeskData data_;
    Session& session_;
    Dialogs dialogs_;
    const Clock* clock_;
    bool customerEditable_ = false;
    int lastInvoice_ = 0;
    // The storno list was read in this showing: it is read when "Storno" is first chosen.
    bool stornoListRead_ = false;

    std::unique_ptr<Ui::TSzamlatelkeszit> ui_;
    QRadioButton *forint_, *trial_, *storno_, *euro_;
    QRadioButton *cash_, *transfer_;
    QRadioButton *activeCustomers_, *inactiveCustomers_;
    QDateEdit *completion_, *issued_, *due_;
    QLineEdit *total_, *order_, *remark_;
    ui::DBEdit* rate_;
    ui::DBLookupComboBox* customers_;
    ui::DBLookupComboBox* language_;
    ui::TMyDBCheckBox* customerActive_;
    QList<ui::DBEdit*> customerFields_;
    ui::TAutosizeDBGrid* basket_;
    ui::TAutosizeDBGrid* stornoList_;
    QGroupBox* invoicePanel_;
    QPushButton* yesButton_;
    QPushButton* noButton_;
    QPushButton* addCustomerButton_;
    QPushButton* addLineButton_;
    QPushButton* removeLineButton_;
    QPushButton* linesButton_;
    QGroupBox* stornoPanel_;
};

}  // namespace kelvora
