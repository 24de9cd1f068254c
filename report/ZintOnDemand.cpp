// libzint on first use (see shared/LibraryOnDemand.h): the barcode drawing calls these.
// Without the library no symbol is made, as when it cannot allocate one.
#include "shared/LibraryOnDemand.h"

#include <zint.h>

namespace {

const ondemand::Library& zint() {
    static const ondemand::Library library("libzint.so.2.11");
    return library;
}

}  // namespace

extern "C" {

zint_symbol* ZBarcode_Create(void) { return ondemand::call<zint_symbol*>(zint(), "ZBarcode_Create", nullptr); }
void ZBarcode_Delete(zint_symbol* symbol) { ondemand::callIfThere(zint(), "ZBarcode_Delete", symbol); }
int ZBarcode_Encode(zint_symbol* symbol, const unsigned char* source, int length) {
    return ondemand::call(zint(), "ZBarcode_Encode", ZINT_ERROR_MEMORY, symbol, source, length);
}

}  // extern "C"
