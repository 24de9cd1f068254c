#pragma once
// Decisions of the pass-type windows, without pixels: the free day-ticket codes, the state of
// the new-type dialog's fields for the chosen kind and expiry mode, and the whole numbers typed.
#include <QString>
#include <QStringList>
#include <optional>

namespace kelvora {

// Codes 1 to 99, ascending, that none of `used` (the EAN of every type) takes.
QStringList FreeDayTicketCodes(const QStringList& used);

// What UpdateKindControls sets: "Lejár.nap :", "Alkalom :", "Érv. nap :" with their enabling,
// the expiry radios and the date picker, and whether the day-ticket box shows.
struct KindControls {
    QString expiryDays;
    QString occasions;
    QString validDays;
    bool numbersEnabled = false;
    bool radiosEnabled = false;
    bool datePickerEnabled = false;
    bool dayTicketBox = false;
};
KindControls KindControlsFor(bool dayTicket, bool fixedDate);

// The occasion count left in the new-type dialog: empty or "0" means the default 30.
QString OccasionsOrDefault(const QString& typed);

// "\"abc\" nem érvényes egész szám!"
QString NotWholeNumberMessage(const QString& text);

}  // namespace kelvora
