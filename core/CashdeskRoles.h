#pragma once
// The cash-desk windows other windows open (the till, the split payment, the cash in and out,
// the invoices, the business units), each reached through a small interface named after its
// role; the program connects the real windows.
#include "core/InvoiceRules.h"
#include "database/Decimal.h"

#include <QString>

namespace kelvora {

// The till window (TKassza) of the operator and day.
class TillWindow {
public:
    virtual ~TillWindow() = default;
    // Shown modally; it may itself end the program through the main window's exit.
    virtual void showTill() = 0;
    // The till window asked the program to end (main till closed, or the operator chose
    // to leave instead of opening it): the exit skips its till check.
    virtual bool ExitRequested() const = 0;
};

// The till's closing report by e-mail (the till window's "E-mail", run by a closing when
// the workstation asks for it): the roll report as "Kassza.pdf" to every active address
// marked for the till.
class TillReportMail {
public:
    virtual ~TillReportMail() = default;
    virtual void mailTillReport() = 0;
};

// The split-payment dialog (TEgyebfizmod) of the mixed payment mode ("Vegyes"). The caller
// hands over the amount due, shows it, records its own sale with payment mode 9 and then
// has the parts written linked to that record, inside the caller's action.
class SplitPayment {
public:
    virtual ~SplitPayment() = default;
    // The payable text of the caller's window, unchanged.
    virtual void SetAmountDue(const QString& amount) = 0;
    // The member this sale identified (0: none), whose card the next showing offers; the dialog
    // never takes over the member of an earlier sale.
    virtual void SetSaleMember(int) {}
    // Shown modally; returns WasConfirmed().
    virtual bool showSplitPayment() = 0;
    virtual bool WasConfirmed() const = 0;
    // Writes the parts (one key filled, the others 0); no commit. Throws db::DbError.
    virtual void RecordSplitPayment(int passOrTicket, int productMove, int ledgerEntry, int coursePayment, int receipt,
                                    int purchaseMode, int member, const QString& sign,
                                    const QString& dayTicketFlag) = 0;
    // The member chosen in the dialog, whose card a card part debits (0: none chosen).
    virtual int CardMemberId() const { return 0; }
    // "Egyéb: " + that member's name and code, for the caller's remark after "OK".
    virtual QString PayerRemark() const { return {}; }
};

class PenzugyDialogs {
public:
    virtual ~PenzugyDialogs() = default;
    // Other cash in and out (TEgyebbekifizetesek): kind "Egyéb", "Főkassza" or "Váltókassza".
    virtual void openCashInOut(const QString& sign, const QString& kind) = 0;
    // Instructor and staff pay (TOktatokbekifizetese): kind "Oktató" or "Dolgozó".
    virtual void openStaffPay(const QString& sign, const QString& kind) = 0;
    // Member-card balance (TTagsagiraosszeg), its member fields open for editing.
    virtual void openMemberCardBalance(const QString& sign) = 0;
};

// The main window's "Számla" button: the invoice dialog, shown modally.
class InvoiceMaking {
public:
    virtual ~InvoiceMaking() = default;
    virtual void startInvoice() = 0;
};

// The invoice dialog hands the invoice it has just made to the copies dialog: prepared for
// a new invoice of that kind and shown modally.
class NewInvoicePrinting {
public:
    virtual ~NewInvoicePrinting() = default;
    virtual void printNewInvoice(InvoiceKind kind) = 0;
};

// The deposit fee of a product sale as a cash-ledger entry (TEgyebbekifizetesek): written
// inside the sale's action, its receipt printed once the sale has landed.
class DepositFeeLedger {
public:
    virtual ~DepositFeeLedger() = default;
    // Returns the entry's key; no commit of its own. Throws db::DbError.
    virtual int WriteDepositFee(const QString& remark, const QString& name, const db::Decimal& amount, int paymentMode,
                                int productMovement) = 0;
    // Printed only when the workstation prints product receipts (NYOMTATKAJA).
    virtual void PrintDepositFeeReceipt(int entry, int paymentMode) = 0;
};

// The business-unit editor (TEgysegmodosit), "Egység" of the settings tab.
class BusinessUnitEditor {
public:
    virtual ~BusinessUnitEditor() = default;
    virtual void showUnitEditor() = 0;
};

// The add dialog of a business unit (TEgysegfelvetel), the editor's "+".
class BusinessUnitAddDialog {
public:
    virtual ~BusinessUnitAddDialog() = default;
    // True when a unit was added.
    virtual bool showAddUnit() = 0;
};

// "Zárás": the closing summary by receipts (TKasszarendjegy).
class ClosingSummaryWindow {
public:
    virtual ~ClosingSummaryWindow() = default;
    virtual void showClosingSummary() = 0;
};

// The split-payment lines of one paid receipt (TEgyebfizetes, "Vegyes fizetés"), read-only:
// the recorded amounts are what the till added up and are never edited here.
class SplitPaymentLines {
public:
    virtual ~SplitPaymentLines() = default;
    // Shown modally for the receipt's key; 0 (no receipt chosen) shows an empty list.
    virtual void showSplitLines(int receipt) = 0;
};

}  // namespace kelvora
