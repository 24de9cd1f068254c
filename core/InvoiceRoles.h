#pragma once
// The roles by which other windows reach the invoice windows, connected in the program's wiring.
#include "core/InvoiceRules.h"

namespace kelvora {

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

}  // namespace kelvora
