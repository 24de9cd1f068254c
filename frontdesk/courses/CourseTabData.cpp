/*
 * Gives the main window's course tab its lists, which are datasets of the data module reached by
 * name or through CourseLists. Nothing is copied, so opening, reading or moving one of them here
 * shows wherever else it is used. openLists belongs to showing the tab; openEntriesAndReadLists
 * follows once the day's slots are read, and locateCourseOfSlot moves the course list to the
 * course of the chosen slot.
 */
#include "frontdesk/courses/CourseTabData.h"

#include "core/CourseLists.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/OpenedDataset.h"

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
    const CourseLists lists(dm_);
    for (db::Dataset* d : {&lists.groups(), &lists.courses(), &dm_.dataset(QStringLiteral("Tanfolyamberlet")),
                           &lists.enrolments(), &lists.payments()})
        db::opened(*d);
    db::Dataset& rooms = dm_.dataset(QStringLiteral("Terem"));
    // The text and the unit are set only while the list is closed; an open one keeps the unit it
    // was opened with.
    if (!rooms.isOpen()) {
        rooms.setSql(
            QStringLiteral("select *\nfrom TEREM\nwhere aktiv='T'\nand Egysegazon=:Egysegazon\norder by megnev"));
        rooms.setParam(QStringLiteral("Egysegazon"), session_.unitKey());
        rooms.open();
        rooms.first();
    }
    for (db::Dataset* d : {&lists.instructors(), &lists.trainingTypes(), &dm_.dataset(QStringLiteral("Kamat"))})
        db::opened(*d);
}

void CourseTabData::openEntriesAndReadLists() {
    // Opened before the loop below, which reads only datasets that are already open and passes
    // over absent or closed ones.
    openIfClosed(dm_, "Tanfolyambelepes");
    // The course list is not: only the slot's course is read (LoadCourseSessionsOfDay).
    const CourseLists lists(dm_);
    for (db::Dataset* d : {dm_.findDataset(QStringLiteral("Berletek")), dm_.findDataset(QStringLiteral("Terem")),
                           &lists.instructors(), &lists.trainingTypes(), dm_.findDataset(QStringLiteral("Kamat")),
                           lists.findGroups(), &lists.sessions(), dm_.findDataset(QStringLiteral("Tanfolyambelepes"))})
        if (d && d->isOpen()) d->fetchAll();
}

void CourseTabData::locateCourseOfSlot() {
    db::Dataset& slotList = slotsOfDay();
    db::Dataset& list = courses();
    // Without a current slot, or with either list closed, the course list keeps its row.
    if (slotList.isOpen() && slotList.currentIndex() >= 0 && list.isOpen())
        list.locate(QStringLiteral("AZON"), slotList.field(QStringLiteral("TANFOLYAMAZON")));
}

QVariant CourseTabData::operatorKey() { return session_.hasOperator() ? QVariant(session_.operatorKey()) : QVariant(); }

}  // namespace kelvora
