/*
 * Answers actions that have no window connected: each shows one message, and those with a result
 * return what a cancelled dialog would, nullopt or false, so callers take their ordinary cancel
 * path. Two helpers wrap a dialog for its caller, one moving the Tagok dataset around it, the
 * other copying a member code into a field.
 */
#include "core/FrontDeskWindows.h"

#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Messages.h"

#include <QLineEdit>

namespace kelvora {

void NotYetAvailable() { ui::Messages::info(kNotYetAvailableMessage); }

std::optional<BookedPersonEntry::Entered> NotBuiltWindow::EnterBookedMember(const QString&, const QDate&) {
    NotYetAvailable();
    return std::nullopt;
}

std::optional<BookedPersonEntry::Entered> NotBuiltWindow::EnterBookedGuest(int, int, const QString&, const QString&,
                                                                           const QString&, const QDate&) {
    NotYetAvailable();
    return std::nullopt;
}

bool NotBuiltWindow::searchMember() {
    NotYetAvailable();
    return false;
}

void TopUpCardOf(db::DataModule& dm, CardBalanceDialog& dialog, int memberId) {
    db::Dataset& tagok = dm.dataset(QStringLiteral("Tagok"));
    if (!tagok.isOpen()) tagok.open();
    // The row is remembered by its key, not its index; with no current row the variant stays
    // invalid and the step back is skipped.
    const QVariant back = tagok.currentIndex() >= 0 ? tagok.field(QStringLiteral("AZON")) : QVariant();
    tagok.locate(QStringLiteral("AZON"), memberId);
    dialog.SetDirection(QStringLiteral("+"));
    dialog.showCardBalance();
    if (back.isValid()) tagok.locate(QStringLiteral("AZON"), back);
}

bool NotBuiltWindow::takeMemberPhoto() {
    NotYetAvailable();
    return false;
}

void NotBuiltWindow::changeSelectedPass(const QString&) { NotYetAvailable(); }

void SearchMemberInto(MemberSearch& search, QLineEdit& field) {
    // A cancelled search leaves the field's text as it was.
    if (search.searchMember()) field.setText(search.chosenMemberCode());
}

NotBuiltWindow& NotBuilt() {
    // Created on the first call; later calls return the same object.
    static NotBuiltWindow standIn;
    return standIn;
}

}  // namespace kelvora
