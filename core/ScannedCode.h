#pragma once
// A code as the card reader or the barcode scanner types it, before it is routed or looked up.
#include <QString>

namespace kelvora {

// Every 'Ö' and 'ö' becomes '0' (characters, not bytes); nothing else changes.
QString NormaliseScannedCode(const QString& code);

}  // namespace kelvora
