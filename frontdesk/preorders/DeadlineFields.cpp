/*
 * Ties the deadline fields of a window to the rules that mend them. bind must come first, as the
 * other methods use its pointers unchecked. Leaving a field calls the window back; through leave
 * the rules then correct the texts, and the result tells whether showWeekday is due.
 */
#include "frontdesk/preorders/DeadlineFields.h"

#include "shared/Connect.h"
#include "shared/Messages.h"
#include "shared/RefusalScope.h"

#include <QLineEdit>
#include <QScopedValueRollback>

namespace kelvora {

void DeadlineFields::bind(QWidget* window, QLineEdit* year, QLineEdit* month, QLineEdit* day, QLineEdit* time,
                          QLineEdit* weekday, const std::function<void(DeadlineField)>& left) {
    year_ = year;
    month_ = month;
    day_ = day;
    time_ = time;
    weekday_ = weekday;
    const std::pair<QLineEdit*, DeadlineField> fields[] = {{year, DeadlineField::Year},
                                                           {month, DeadlineField::Month},
                                                           {day, DeadlineField::Day},
                                                           {time, DeadlineField::Time}};
    for (const auto& [edit, field] : fields) {
        // The callback is captured by value, because the reference passed to bind may be gone when
        // a field is left.
        ui::on(edit, &QLineEdit::editingFinished, window, [left, f = field] { left(f); });
        ui::leavingCheckedByWindow(edit);
    }
}

DeadlineText DeadlineFields::text() const { return {year_->text(), month_->text(), day_->text(), time_->text()}; }

void DeadlineFields::setText(const DeadlineText& fields) const {
    year_->setText(fields.year);
    month_->setText(fields.month);
    day_->setText(fields.day);
    time_->setText(fields.time);
}

std::optional<bool> DeadlineFields::leave(DeadlineField field, const QDate& today) {
    if (refusing_) return std::nullopt;
    // The rules get all four texts and return all four, so leaving one field can change the others
    // too.
    const DeadlineLeft left = LeaveDeadlineField(field, text(), today);
    setText(left.fields);
    // One refusal at a time: the first fault is said, the field shows what was kept.
    if (!left.messages.isEmpty()) {
        // Set back when the block ends, even by an exception; otherwise later leavings would go
        // unchecked.
        const QScopedValueRollback refusing(refusing_, true);
        ui::Messages::warning(left.messages.first());
    }
    return left.showWeekday;
}

WeekdayLook DeadlineFields::showWeekday(const QDate& today) const {
    // Fields that form no date pass on an invalid QDate, so DeadlineWeekday also decides the look
    // for that case.
    const std::optional<QDate> date = DeadlineDate(text());
    const WeekdayLook look = DeadlineWeekday(date.value_or(QDate()), today);
    weekday_->setText(look.name);
    weekday_->setStyleSheet(QStringLiteral("background: black; color: %1;").arg(look.colour.name()));
    return look;
}

}  // namespace kelvora
