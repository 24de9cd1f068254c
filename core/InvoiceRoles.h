#pragma once
// The invoice printer as the outgoing-invoice list reaches it.
#include "core/InvoiceRules.h"

namespace kelvora {

// The outgoing-invoices list hands the copies dialog one copy of the list's current invoice,
// printed as the kind the list is filtered to.
class InvoiceCopyPrinting {
public:
    virtual ~InvoiceCopyPrinting() = default;
    virtual void printInvoiceCopy(InvoiceKind kind) = 0;
};

}  // namespace kelvora
