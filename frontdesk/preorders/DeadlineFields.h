#pragma once
// The four deadline fields of a pre-order window (year, month, day, time) and the weekday box
// beside them: the order entry and the supplementary lines read, fill and mend them alike.
#include "frontdesk/preorders/OrderEntryRules.h"
#include "frontdesk/preorders/OrderListColours.h"

#include <functional>
#include <optional>

class QDate;
class QLineEdit;
class QWidget;

namespace kelvora {

class DeadlineFields {
public:
    // The window's designed fields; leaving one calls `left` with which one (the window
    // checks the leaving itself).
    void bind(QWidget* window, QLineEdit* year, QLineEdit* month, QLineEdit* day, QLineEdit* time, QLineEdit* weekday,
              const std::function<void(DeadlineField)>& left);

    DeadlineText text() const;
    void setText(const DeadlineText& fields) const;
    // A field was left: the fields mended and the first fault said. Nothing while that
    // refusal is still showing (none); else whether the weekday is to be shown again.
    std::optional<bool> leave(DeadlineField field, const QDate& today);
    // The weekday box shows the day the fields form, coloured against today.
    WeekdayLook showWeekday(const QDate& today) const;

private:
    QLineEdit* year_ = nullptr;
    QLineEdit* month_ = nullptr;
    QLineEdit* day_ = nullptr;
    QLineEdit* time_ = nullptr;
    QLineEdit* weekday_ = nullptr;
    // The message box takes the focus from the next field: that is no leaving of it.
    bool refusing_ = false;
};

}  // namespace kelvora
