#include "frontdesk/courses/CourseTabData.h"

#include "core/CourseLists.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "database/Dataset.h"

namespace kelvora {

namespace {

db::Dataset& openIfClosed(db::DataModule& dm, const char* name) {
    db::Dataset& d = dm.dataset(QLatin1String(name));
    if (!d.isOpen()) d.open();
    return d;
}

}  // namespace

db::Dataset& CourseTabData::courses() { return CourseLists(dm_).courses(); }
db::Dataset& CourseTabData::slotsOfDay() { return CourseLists(dm_).sessions(); }
db::Dataset& CourseTabData::entries() { return dm_.dataset(QStringLiteral("Tanfolyambelepes")); }
db::Dataset& CourseTabData::members() { return CourseLists(dm_).enrolments(); }

void CourseTabData::openLists() {
    for (const char* name : {"Tanfolyamcsop", "Tanfolyam", "Tanfolyamberlet", "Tanfolyamtagok", "Tanfolyambefizetes"})
        openIfClosed(dm_, name);
    db::Dataset& rooms = dm_.dataset(QStringLiteral("Terem"));
    if (!rooms.isOpen()) {
        rooms.setSql(
            QStringLiteral("select *\nfrom TEREM\nwhere aktiv='T'\nand Egysegazon=:Egysegazon\norder by megnev"));
        rooms.setParam(QStringLiteral("Egysegazon"), session_.unitKey());
        rooms.open();
        rooms.first();
    }
    for (const char* name : {"Oktatok", "Edzestipus", "Kamat"}) openIfClosed(dm_, name);
}

void CourseTabData::openEntriesAndReadLists() {
    openIfClosed(dm_, "Tanfolyambelepes");
    // The course list is not: only the slot's course is read (LoadCourseSessionsOfDay).
    for (const char* name : {"Berletek", "Terem", "Oktatok", "Edzestipus", "Kamat", "Tanfolyamcsop", "Tanfolyamidopont",
                             "Tanfolyambelepes"})
        if (db::Dataset* d = dm_.findDataset(QLatin1String(name)); d && d->isOpen()) d->fetchAll();
}

void CourseTabData::locateCourseOfSlot() {
    db::Dataset& slotList = slotsOfDay();
    db::Dataset& list = courses();
    if (slotList.isOpen() && slotList.currentIndex() >= 0 && list.isOpen())
        list.locate(QStringLiteral("AZON"), slotList.field(QStringLiteral("TANFOLYAMAZON")));
}

QVariant CourseTabData::operatorKey() { return session_.hasOperator() ? QVariant(session_.operatorKey()) : QVariant(); }

}  // namespace kelvora
