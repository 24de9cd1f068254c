/*
 * Carries the steps that dialogs taking a member and an amount have in common. A derived dialog
 * supplies FormShow and ProcessCodeField; this base calls the first on every showing and the
 * second from the code field's keys and the registry. The helpers work on the data module's Tagok
 * list, whose current row is the member, and take keys, flags and the printer from the session.
 */
#include "frontdesk/members/MemberAmountDialog.h"

#include "core/CodeFieldRegistry.h"
#include "core/DialogParts.h"
#include "core/MemberLookup.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/Messages.h"

#include <QLineEdit>
#include <QPushButton>

namespace kelvora {

// The window has a title but no close button, so the operator leaves through the dialog's own
// controls. The dialog keeps references to the data module and the session, so both must outlive
// it.
MemberAmountDialog::MemberAmountDialog(db::DataModule& dm, Session& session, ReceiptOutput output, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), session_(session),
      output_(std::move(output)), lookup_(std::make_unique<MemberLookup>(dm.connection())) {
    setModal(true);
}

MemberAmountDialog::~MemberAmountDialog() = default;

void MemberAmountDialog::useKeys(CodeFieldRegistry& registry, QLineEdit* codeEdit, QPushButton* ok,
                                 std::function<void()> escape) {
    UseCodeFieldKeys(codeEdit, [this] { ProcessCodeField(); });
    UseEnterAndEscape(this, ok, std::move(escape));
    registry.add(codeEdit, this, [this](QLineEdit&) { ProcessCodeField(); });
    CentreOnScreen(this);
}

// FormShow reads data and may throw; it runs guarded because exceptions must not pass through Qt's
// event handling.
void MemberAmountDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

db::Dataset& MemberAmountDialog::opened(db::Dataset& list) {
    if (!list.isOpen()) list.open();
    return list;
}

// Zero means that no member is chosen and the warning has already been shown, so a caller just
// stops.
int MemberAmountDialog::chosenMember() {
    db::Dataset& tagok = opened(lists_.members());
    if (tagok.currentIndex() < 0) {
        ui::Messages::warning(QStringLiteral("Nincs kiválasztva tag!"));
        return 0;
    }
    return tagok.field(QStringLiteral("AZON")).toInt();
}

void MemberAmountDialog::showMemberAgain(int memberId, db::Dataset* shown) {
    db::Dataset& tagok = opened(lists_.members());
    // Closing and opening reads the rows afresh but gives up the position, hence the locate. The
    // dependent list is reread last, when Tagok stands on the member again.
    tagok.close();
    tagok.open();
    tagok.locate(QStringLiteral("AZON"), memberId);
    if (shown && shown->isOpen()) shown->reopenKeepPosition();
}

namespace {
// A key of the session; none (null) while it has none.
QVariant keyOrNull(int key) { return key > 0 ? QVariant(key) : QVariant(); }
}  // namespace

// A key of 0 or less becomes a null value, so no 0 is passed on as if it were a real key.
QVariant MemberAmountDialog::unitKey() { return keyOrNull(session_.unitKey()); }

QVariant MemberAmountDialog::operatorKey() { return keyOrNull(session_.operatorKey()); }

QString MemberAmountDialog::operatorName() { return session_.operatorName(); }

bool MemberAmountDialog::printsReceipts(const QString& field) { return session_.settings().flag(field); }

void MemberAmountDialog::printReceipt(const report::PreparedReport& receipt) {
    output_(receipt, session_.settings().receiptPrinter());
}

}  // namespace kelvora
