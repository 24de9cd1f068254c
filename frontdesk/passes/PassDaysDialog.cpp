/*
 * Keeps the count of days, the date it leads to and the proposed amount in step. A typed count or
 * a switched option recomputes date and amount; a picked date is first turned back into a count.
 * Derived dialogs supply the reference date, caption and note. The direction has to be set before
 * opening, because that step also fetches the divisor for the price.
 */
#include "frontdesk/passes/PassDaysDialog.h"

#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

namespace kelvora {

PassDaysDialog::DayControls PassDaysDialog::standardDayControls() const {
    DayControls d;
    d.sign = designed<QLabel>(this, "Panel9");
    d.otherOption = designed<QRadioButton>(this, "RadioButton5");
    d.mainOption = designed<QRadioButton>(this, "RadioButton6");
    d.date = designed<QDateEdit>(this, "DateTimePicker1");
    d.name = designed<QLineEdit>(this, "DBEdit1");
    d.type = designed<QLineEdit>(this, "DBEdit3");
    d.expiry = designed<QLineEdit>(this, "DBEdit4");
    d.code = designed<QLineEdit>(this, "DBEdit2");
    return d;
}

void PassDaysDialog::bindDayControls(const DayControls& d) {
    d_ = d;
    d_.date->setDisplayFormat(QStringLiteral("yyyy.MM.dd."));
    d_.date->setCalendarPopup(true);
    for (QRadioButton* option : {d_.otherOption, d_.mainOption})
        ui::on(option, &QRadioButton::clicked, this, [this] { OptionClick(); });
    ui::on(d_.date, &QDateEdit::userDateChanged, this, [this] { onDateChanged(); });
}

// Without a selected pass the earlier direction, captions and divisor stay. The pass is taken
// first because directionSet looks up the divisor by its type.
void PassDaysDialog::SetDirection(const QString& sign) {
    if (!takeSelectedPass()) return;
    setDirection(DirectionOf(sign));
    directionSet();
}

void PassDaysDialog::directionSet() {
    const bool add = direction() == ChangeDirection::Add;
    setWindowTitle(captionFor(direction()));
    controls().payLabel->setText(add ? QStringLiteral("Befizet") : QStringLiteral("Kifizet"));
    d_.sign->setText(SignText(direction()));
    divisor_ = PassTypeOf(dm(), pass().typeId).expiryDays;
}

bool PassDaysDialog::otherOptionChosen() const { return d_.otherOption->isChecked(); }

void PassDaysDialog::opened() {
    const ChangedPass& p = pass();
    d_.name->setText(p.memberName);
    d_.type->setText(p.typeName);
    d_.expiry->setText(p.expiry.toString(QStringLiteral("yyyy.MM.dd.")));
    d_.code->setText(p.code);
    controls().count->setText(QStringLiteral("1"));
    d_.mainOption->setChecked(true);
    // Checking the option from code raises no clicked signal, so OptionClick does not run and the
    // amount and date are worked out here.
    proposeAmount(divisor_);
    showDateFor(1);
    controls().note->setText(notePreset(direction()));
}

void PassDaysDialog::showDateFor(int n) {
    // Without the blocker, setting the date would run onDateChanged, which rewrites the count
    // field and calls back here.
    QSignalBlocker quiet(d_.date);
    d_.date->setDate(ShownDate(referenceDate(), direction(), n));
}

void PassDaysDialog::onCountChanged() {
    proposeAmount(divisor_);
    // An empty count proposes one day's price and leaves the date.
    if (const std::optional<int> n = typedCount()) showDateFor(*n);
}

void PassDaysDialog::OptionClick() { onCountChanged(); }

void PassDaysDialog::onDateChanged() {
    // The count is written before proposeAmount, which reads that field; the date is then rebuilt
    // from the count, so all three agree.
    const int n = CountFromPickedDate(d_.date->date(), referenceDate());
    controls().count->setText(QString::number(n));
    proposeAmount(divisor_);
    showDateFor(n);
}

}  // namespace kelvora
