/*
 * Turns a day's type into a grid colour by exact, case-sensitive comparison, so an empty or
 * unknown type gets the last, light red.
 */
#include "frontdesk/cashdesk/UnitBookRules.h"

namespace kelvora {

QColor DayTypeColour(const QString& dayType) {
    if (dayType == kWorkingDay) return QColor(Qt::white);
    if (dayType == kPublicHoliday) return QColor(Qt::red);
    return QColor(0xFD, 0x87, 0x87);  // stored as $8787FD (blue, green, red)
}

QString YearMissingMessage(int year) {
    return QString::number(year) + QStringLiteral(". év még nem lett létrehozva (Kezelők->Beállítások-->Új év)! ");
}

}  // namespace kelvora
