#pragma once
// The main window's course tab's lists over the data module's shared course datasets: the
// day's slots, the chosen slot's entries, its course and that course's members, and what
// the tab opens and reads whole when it is shown.
#include <QVariant>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class Session;

class CourseTabData {
public:
    CourseTabData(db::DataModule& dm, const Session& session) : dm_(dm), session_(session) {}

    db::Dataset& courses();
    db::Dataset& slotsOfDay();
    db::Dataset& entries();
    db::Dataset& members();

    // Showing the tab: the course lists and code tables not open yet, the active rooms of
    // the current unit.
    void openLists();
    // After the day's slots are read: the entries opened, the code tables and lists read whole.
    void openEntriesAndReadLists();
    // The course list on the chosen slot's course.
    void locateCourseOfSlot();
    // The operator on duty; null when none.
    QVariant operatorKey();

private:
    db::DataModule& dm_;
    const Session& session_;
};

}  // namespace kelvora
