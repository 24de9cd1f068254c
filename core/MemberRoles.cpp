/*
 * Runs member dialogs through their interfaces and hands the outcome back to the calling window,
 * as a restored row or a field's text.
 */
#include "core/MemberRoles.h"

#include "core/MemberLists.h"
#include "database/DataModule.h"
#include "database/Dataset.h"

#include <QLineEdit>

namespace kelvora {

void TopUpCardOf(db::DataModule& dm, CardBalanceDialog& dialog, int memberId) {
    db::Dataset& tagok = MemberLists(dm).members();
    if (!tagok.isOpen()) tagok.open();
    // With no current row, back stays invalid and the final locate is skipped.
    const QVariant back = tagok.currentIndex() >= 0 ? tagok.field(QStringLiteral("AZON")) : QVariant();
    tagok.locate(QStringLiteral("AZON"), memberId);
    dialog.SetDirection(QStringLiteral("+"));
    dialog.showCardBalance();
    if (back.isValid()) tagok.locate(QStringLiteral("AZON"), back);
}

void SearchMemberInto(MemberSearch& search, QLineEdit& field) {
    if (search.searchMember()) field.setText(search.chosenMemberCode());
}

}  // namespace kelvora
