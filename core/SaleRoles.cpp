/*
 * Opens the card balance dialog for a top-up with an open Tagok moved to the given member, then
 * puts the cursor back.
 */
#include "core/SaleRoles.h"

#include "core/FrontDeskWindows.h"
#include "database/DataModule.h"

namespace kelvora {

void TopUpMemberCard(db::DataModule& dm, CardBalanceDialog& dialog, int memberId) {
    db::Dataset& tagok = dm.dataset(QStringLiteral("Tagok"));
    const QVariant back =
        tagok.isOpen() && tagok.currentIndex() >= 0 ? tagok.field(QStringLiteral("AZON")) : QVariant();
    if (tagok.isOpen()) tagok.locate(QStringLiteral("AZON"), memberId);
    dialog.SetDirection(QStringLiteral("+"));
    dialog.showCardBalance();
    // back stays invalid when Tagok had no current row.
    if (back.isValid()) tagok.locate(QStringLiteral("AZON"), back);
}

}  // namespace kelvora
