#pragma once
// The copies dialog as the outgoing-invoice list reaches it: the list hands over the invoice
// chosen in its own rows, so the dialog never reads another window's list.
#include "core/InvoiceRules.h"

namespace kelvora {

class ChosenInvoiceCopy {
public:
    virtual ~ChosenInvoiceCopy() = default;
    // One copy of `invoice` (SZAMLAFEJ key), printed as `kind`.
    virtual void printCopyOf(int invoice, InvoiceKind kind) = 0;
};

}  // namespace kelvora
