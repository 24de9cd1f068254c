/*
 * Swaps characters one for one in a copy, so the length stays.
 */
#include "core/ScannedCode.h"

namespace kelvora {

QString NormaliseScannedCode(const QString& code) {
    QString out = code;
    for (QChar& c : out)
        if (c == QChar(0x00D6) || c == QChar(0x00F6)) c = QLatin1Char('0');
    return out;
}

}  // namespace kelvora
