/*
 * Adds occasions to a sold pass or takes them off, for the pass selected in the list (source 1) or
 * the pass of a course member (source 2). SetSourceAndDirection picks the pass and must succeed
 * before the dialog is run, because the later steps read source_, the direction and the pass it
 * sets. On acceptance completeAction describes the change, its log entry and its payment, and
 * written follows up a course payment.
 */
#include "frontdesk/passes/Berletalkalomnovel.h"

#include "core/SaleChecks.h"
#include "core/WorkstationSettings.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/passes/SoldPassData.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "ui_Berletalkalomnovel.h"

namespace kelvora {

TBerletalkalomnovel::TBerletalkalomnovel(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, const Clock& clock,
                                         QWidget* parent)
    : PassChangeDialog(dm, std::move(host), clock, parent), ui_(std::make_unique<Ui::Berletalkalomnovel>()) {
    // The named controls are looked up among the form's children, so the form has to be built
    // first.
    ui_->setupUi(this);
    memberNameEdit_ = designed<QLineEdit>(this, "Edit3");
    passTypeEdit_ = designed<QLineEdit>(this, "Edit5");
    expiryEdit_ = designed<QLineEdit>(this, "Edit6");
    passCodeEdit_ = designed<QLineEdit>(this, "Edit7");
    bindControls(standardControls(false));
}

TBerletalkalomnovel::~TBerletalkalomnovel() = default;

// Returns false when there is no usable pass, and the two callers then do not open the dialog. For
// a course member, a null or 0 pass key and a key with no pass behind it give the same warning.
bool TBerletalkalomnovel::SetSourceAndDirection(int source, const QString& sign) {
    SoldPassData data(dm());
    listKey_ = data.selectedPassKey();
    if (source == 2) {
        const SoldPassData::CourseMember member = data.courseMemberShown();
        const QVariant passKey = member.pass;
        if (passKey.isNull() || passKey.toInt() == 0) {
            ui::Messages::warning(kCourseMemberWithoutPass);
            return false;
        }
        std::optional<ChangedPass> p = CourseMemberPass(dm().connection(), passKey.toInt());
        if (!p) {
            ui::Messages::warning(kCourseMemberWithoutPass);
            return false;
        }
        // The course member's own member pays.
        p->memberId = member.memberId;
        courseMember_ = member.row;
        setPass(*p);
    } else {
        if (!takeSelectedPass()) return false;
        // Clears a course member left from an earlier call.
        courseMember_ = 0;
    }
    // Any source other than 2 counts as 1, so 7 would be treated as the main list.
    source_ = source == 2 ? 2 : 1;
    setDirection(DirectionOf(sign));
    directionSet();
    return true;
}

void TBerletalkalomnovel::changeSelectedPass(const QString& sign) {
    if (SetSourceAndDirection(1, sign)) exec();
}

void TBerletalkalomnovel::changeCourseMemberOccasions(const QString& sign) {
    if (SetSourceAndDirection(2, sign)) exec();
}

// Fits the title, the pay label and the pass details to the direction, so both the direction and
// the pass must be set already.
void TBerletalkalomnovel::directionSet() {
    const bool add = direction() == ChangeDirection::Add;
    setWindowTitle(add ? QStringLiteral("Bérlet alkalom növelés") : QStringLiteral("Bérlet alkalom csökkentés"));
    controls().payLabel->setText(add ? QStringLiteral("Befizet") : QStringLiteral("Kifizet"));
    const ChangedPass& p = pass();
    memberNameEdit_->setText(p.memberName);
    passTypeEdit_->setText(p.typeName);
    expiryEdit_->setText(p.expiry.toString(QStringLiteral("yyyy.MM.dd.")));
    passCodeEdit_->setText(p.code);
}

// Starts from one occasion and calls countChanged so that an amount is proposed at once. The note
// records the direction and where the change was started.
void TBerletalkalomnovel::opened() {
    controls().count->setText(QStringLiteral("1"));
    countChanged();
    const bool add = direction() == ChangeDirection::Add;
    if (source_ == 2)
        controls().note->setText(add ? QStringLiteral("Alk+ tanfolyam") : QStringLiteral("Alk- tanfolyam"));
    else
        controls().note->setText(add ? QStringLiteral("Alk+ főmenü") : QStringLiteral("Alk- főmenü"));
}

void TBerletalkalomnovel::countChanged() { proposeAmount(pass().occasionsAtSale); }

// Only taking off is limited here: with 5 occasions left, 5 are accepted and 6 refused. Adding has
// no upper bound in this check.
std::optional<QString> TBerletalkalomnovel::ownRefusal(int count) const {
    if (direction() == ChangeDirection::Take && count > pass().occasionsLeft)
        return QStringLiteral("A bérleten csak %1 alkalom van, ennél többet nem lehet levenni!")
            .arg(pass().occasionsLeft);
    return std::nullopt;
}

void TBerletalkalomnovel::completeAction(PassChangeAction& action, int count) {
    const int key = pass().key;
    const int occasions = Signed(direction(), count);
    // The key and the signed count are captured by value, so the change does not depend on the
    // dialog's state when it runs.
    action.change = [key, occasions](db::Connection& c) { MovePass(c, key, occasions, {}); };
    action.component = direction() == ChangeDirection::Add ? QStringLiteral("BitBtn21") : QStringLiteral("BitBtn20");
    action.logValue = occasions;
    if (source_ == 2) action.formName = QStringLiteral("Tanfolyamtagok");
    // A change without a payment gets no tag and no course data.
    if (action.payment) {
        action.payment->tag = QStringLiteral("BÉRLET ALKALOM!");
        if (source_ == 2) {
            action.payment->courseMember = courseMember_;
            action.payment->courseNote = action.note;
        }
    }
}

// Does nothing for the main list or without a payment. For a course payment it first reports that
// the payments changed, then prints a receipt if the workstation's switch is T.
void TBerletalkalomnovel::written(const PassChangeAction& action, const PassChangeOutcome&) {
    if (source_ != 2 || !action.payment) return;
    SoldPassData(dm()).coursePaymentsChanged();
    if (CurrentWorkstationValue(dm(), QStringLiteral("NYOMTATTANFBEFIZ")).toString() == QLatin1String("T"))
        receipt_->printCoursePaymentReceipt();
}

}  // namespace kelvora
