/*
 * Fetches each window from the registry by its name at the moment it is needed and passes the call
 * on; only the sale reports a result back to the mix composer.
 */
#include "frontdesk/products/MixComposerLinks.h"

#include "frontdesk/products/Kajadobozbont.h"
#include "frontdesk/products/Kajaeladas.h"
#include "shared/WindowRegistry.h"

#include <QDialog>

namespace kelvora {

bool MixComposerLinks::sellMix(int product, const db::Decimal& total) {
    return windows_.get<TKajaeladas>(QStringLiteral("Kajaeladas"))->OpenForMix(product, total);
}

void MixComposerLinks::openBoxes(int product) {
    windows_.get<TKajadobozbont>(QStringLiteral("Kajadobozbont"))->showBoxOpening(product);
}

void MixComposerLinks::editProducts() { windows_.get<QDialog>(QStringLiteral("Kajamodosit"))->exec(); }

}  // namespace kelvora
