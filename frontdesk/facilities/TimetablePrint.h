#pragma once
// The printed weekly timetable of the rooms (or pools): an A4 landscape page per room, headed
// by its name in a frame, its slots below in six columns side by side (the day's name only
// where it changes, from–to, class type, instructor), one footer line; the seller's picture,
// when there is one, behind every page.
#include "report/PreparedReport.h"

#include <QImage>
#include <QList>
#include <QString>
#include <QTime>
#include <QVariant>
#include <utility>

namespace kelvora {

struct TimetablePrintSlot {
    QString day;
    QTime from;
    QTime to;
    QString classType;
    QString instructor;
};

struct TimetablePrintRoom {
    QString name;
    QList<TimetablePrintSlot> classes;  // by day and slot
};

inline const QString kTimetableFooter = QStringLiteral("Az órarend változtatásának jogát fenntartjuk.");

report::PreparedReport PrepareTimetablePrint(const QString& title, const QList<TimetablePrintRoom>& rooms,
                                             const QImage& background);

}  // namespace kelvora

namespace db {
class Connection;
}

namespace kelvora {

struct RoomKind;

// The slots of each room (key, name) by day and slot, with the day's, the type's and the
// instructor's names.
QList<TimetablePrintRoom> ReadTimetablePrint(db::Connection& connection, const RoomKind& kind,
                                             const QList<std::pair<QVariant, QString>>& rooms);

}  // namespace kelvora
