#pragma once
// What the unit revenue book and the monthly till decide without a window: a day's colour
// by its type, and what is said of a year that was never created.
#include <QColor>
#include <QString>

namespace kelvora {

inline const QString kWorkingDay = QStringLiteral("Munkanap");
inline const QString kPublicHoliday = QStringLiteral("Ünnepnap");

// White for a working day, red for a public holiday, light red for any other day.
QColor DayTypeColour(const QString& dayType);

// "2027. év még nem lett létrehozva (Kezelők->Beállítások-->Új év)! "
QString YearMissingMessage(int year);

}  // namespace kelvora
