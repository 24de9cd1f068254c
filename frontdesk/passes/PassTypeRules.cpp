/*
 * Works out free codes, field states and default counts from plain values alone, keeping nothing
 * between calls.
 */
#include "frontdesk/passes/PassTypeRules.h"

#include "shared/NumberField.h"

#include <QSet>

namespace kelvora {

// Codes are compared as numbers, and text that is no whole number blocks nothing: with "1" and "3"
// used, the result starts 2, 4, 5.
QStringList FreeDayTicketCodes(const QStringList& used) {
    QSet<int> taken;
    for (const QString& code : used)
        if (const auto n = ui::wholeNumber(code)) taken.insert(*n);
    QStringList free;
    for (int code = 1; code <= 99; ++code)
        if (!taken.contains(code)) free << QString::number(code);
    return free;
}

KindControls KindControlsFor(bool dayTicket, bool fixedDate) {
    KindControls k;
    if (dayTicket) {
        k.expiryDays = QStringLiteral("0");
        k.occasions = QStringLiteral("1");
        k.validDays = QStringLiteral("0");
        k.dayTicketBox = true;
        return k;
    }
    k.expiryDays = k.occasions = k.validDays = QStringLiteral("30");
    k.radiosEnabled = true;
    // The number fields and the date picker exclude each other: fixedDate enables exactly one of
    // them.
    k.numbersEnabled = !fixedDate;
    k.datePickerEnabled = fixedDate;
    return k;
}

QString OccasionsOrDefault(const QString& typed) {
    const QString t = typed.trimmed();
    // Text that wholeNumber cannot read is unequal to 0, so it comes back as typed, not as 30.
    return t.isEmpty() || ui::wholeNumber(t) == 0 ? QStringLiteral("30") : typed;
}

QString NotWholeNumberMessage(const QString& text) {
    return QStringLiteral("\"%1\" nem érvényes egész szám!").arg(text);
}

}  // namespace kelvora
