/*
 * Puts a locker key number on the selected sold pass or removes it, leaving payment and saving to
 * the base dialog. changeSelectedPass takes the pass and runs the dialog; opened fills the fields
 * and starts with issuing. The two radio buttons set the direction, which decides the labels, the
 * change and the logged value. The key number is validated in ownRefusal and read again in
 * completeAction, so both go through ParseLockerKey.
 */
#include "frontdesk/passes/Berletkulcs.h"

#include "core/AmountDisplay.h"
#include "core/SaleChecks.h"
#include "core/WorkstationSettings.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"
#include "ui_Berletkulcs.h"

namespace kelvora {

// Trims first, then accepts one to three digits: " 042 " gives 42 and "000" gives 0, while "",
// "-5" and "1234" give nothing. Comparing with '0' and '9' also refuses the non-Latin digits that
// QChar::isDigit would accept. Three digits at most means toInt cannot overflow.
std::optional<int> ParseLockerKey(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 3) return std::nullopt;
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
    return t.toInt();
}

TBerletkulcs::TBerletkulcs(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, const Clock& clock,
                           QWidget* parent)
    : PassChangeDialog(dm, std::move(host), clock, parent), ui_(std::make_unique<Ui::Berletkulcs>()) {
    ui_->setupUi(this);
    memberNameEdit_ = designed<QLineEdit>(this, "Edit3");
    passTypeEdit_ = designed<QLineEdit>(this, "Edit5");
    expiryEdit_ = designed<QLineEdit>(this, "Edit6");
    passCodeEdit_ = designed<QLineEdit>(this, "Edit7");
    keyOutRadio_ = designed<QRadioButton>(this, "RadioButton5");
    keyRemovalRadio_ = designed<QRadioButton>(this, "RadioButton6");
    Controls controls = standardControls(false);
    // The key number field is checked by its own rule, not as a count.
    countEdit_ = controls.count;
    countEdit_->setMaxLength(3);
    // Cleared before bindControls, so the base dialog gets no count field; the pointer was kept in
    // countEdit_ above.
    controls.count = nullptr;
    bindControls(controls);
    for (QRadioButton* option : {keyOutRadio_, keyRemovalRadio_})
        ui::on(option, &QRadioButton::clicked, this, [this] { DirectionClick(); });
}

TBerletkulcs::~TBerletkulcs() = default;

void TBerletkulcs::changeSelectedPass(const QString&) {
    // The sign passed in is not used; without a pass to work on the dialog does not open.
    if (!takeSelectedPass()) return;
    exec();
}

void TBerletkulcs::directionSet() {
    const bool issue = direction() == ChangeDirection::Add;
    controls().payLabel->setText(issue ? QStringLiteral("Befizet") : QStringLiteral("Kifizet"));
    controls().note->setText(issue ? QStringLiteral("BK+ főmenü") : QStringLiteral("BK- főmenü"));
}

void TBerletkulcs::DirectionClick() {
    setDirection(keyOutRadio_->isChecked() ? ChangeDirection::Add : ChangeDirection::Take);
    directionSet();
}

void TBerletkulcs::opened() {
    const ChangedPass& p = pass();
    memberNameEdit_->setText(p.memberName);
    passTypeEdit_->setText(p.typeName);
    expiryEdit_->setText(p.expiry.toString(QStringLiteral("yyyy.MM.dd.")));
    passCodeEdit_->setText(p.code);
    const QVariant price = CurrentWorkstationValue(dm(), QStringLiteral("KULCSAR"));
    controls().amount->setText(AmountText(QVariant::fromValue(AmountOf(price))));
    countEdit_->setText(QStringLiteral("1"));
    keyOutRadio_->setChecked(true);
    // setChecked does not emit clicked, so the direction and its labels have to be set by this
    // call.
    DirectionClick();
}

QWidget* TBerletkulcs::firstField() const { return countEdit_; }

// Returns the message that refuses the entry, or nothing when the key number is acceptable. The
// count argument is ignored, as no count field is bound.
std::optional<QString> TBerletkulcs::ownRefusal(int) const {
    if (!ParseLockerKey(countEdit_->text()))
        return QStringLiteral("A(z) \"%1\" nem érvényes kulcsszám! (legfeljebb háromjegyű egész szám)")
            .arg(countEdit_->text().trimmed());
    return std::nullopt;
}

// Needs a text that ownRefusal has accepted, because the parse result is dereferenced unchecked.
// The number is turned back into text, so "007" is stored as "7".
void TBerletkulcs::completeAction(PassChangeAction& action, int) {
    const bool issue = direction() == ChangeDirection::Add;
    const int key = *ParseLockerKey(countEdit_->text());
    const int pass = this->pass().key;
    const QString text = QString::number(key);
    // Captures copies and not the dialog, so later edits of the fields do not alter the change.
    action.change = [issue, pass, text](db::Connection& c) { SetLockerKey(c, pass, issue, text); };
    action.component = QStringLiteral("BitBtn157");
    // For key 12, issuing logs 12 and removal logs 0.
    action.logValue = issue ? key : 0;
    if (action.payment) action.payment->tag = QStringLiteral("BÉRELT SZEKRÉNYKULCS!");
}

}  // namespace kelvora
