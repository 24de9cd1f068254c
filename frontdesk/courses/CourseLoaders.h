#pragma once
// The course slot list the courses tab and the course windows share (the data module's
// Tanfolyamidopont with Tanfolyam, their members and entries following), the head counts,
// and the colours of the entries and members grids.
#include "database/Decimal.h"

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBLookupComboBox;
}

namespace kelvora {

// The slots of one day in business unit `unit`; Tanfolyam holds the unit's courses (only the
// active ones when the day is `today`) and stands on the first slot's course.
void LoadCourseSessionsOfDay(db::DataModule& dm, int unit, const QDate& day, const QDate& today);
// Every slot of the current course; the list follows the course.
void LoadSessionsOfCourse(db::DataModule& dm);
// A closed course window's combo lets go of a list the courses tab shares: it would read the
// whole list again at each of the tab's reopenings. The window binds it again when shown.
void ReleaseSharedList(ui::DBLookupComboBox* combo, db::Dataset& list);
// The active instructors and the training types, which the slot and timetable lists name.
db::Dataset& ActiveInstructors(db::DataModule& dm);
// The timetable list each kind of the timetable change edits: 1 and 2 the rooms' weekly and
// frozen one, 3 and 4 the pool's (Orarend, Orarendzar, UOrarend, UOrarendzar).
db::Dataset& TimetableRows(db::DataModule& dm, int kind);
db::Dataset& TrainingTypes(db::DataModule& dm);

// Both head counts: active members of the current course, entries of the current slot.
struct CourseHeadCounts {
    int members = 0;
    int entries = 0;
    int limit = 0;  // the course's LETSZAM
};
CourseHeadCounts CountCourseHeads(db::DataModule& dm);
// Green below the course's limit (and for 0), red at or above it.
QColor HeadCountColour(int count, int limit);

// Text colour of a cell of the slot's entries; `row` counts from 1.
struct CourseEntryFacts {
    bool passEntry = false;  // BSTATAZON not null
    bool coupon = false;     // KUPONOS 'T'
    bool free = false;       // INGYENES 'T'
    int row = 0;
};
QColor CourseEntryColour(const CourseEntryFacts& entry, int limit, bool selected);

// The course's four fees and whether each comes with a pass.
struct CourseFees {
    std::optional<db::Decimal> base, discounted, vat, other;  // DIJ, KEDVDIJ, AFASDIJ, EGYEBDIJ
    bool basePass = false, discountedPass = false, vatPass = false, otherPass = false;
};
struct CourseMemberFacts {
    qint64 paid = 0;          // OSSZEG rounded to whole, halves to even (RoundHalfEven)
    bool withPass = false;    // BTORZSAZON not null
    bool student = false;     // DIAK 'T'
    QDate studentUntil;       // DIAKDATUM
    bool discounted = false;  // KEDVEZMENYES 'T'
    bool cancelled = false;   // LEMONDTA 'T'
};
struct CellStyle {
    QColor text;
    std::optional<QColor> background;  // nullopt: the grid's own
};
// A member's cell in `column` (field name, upper case).
CellStyle CourseMemberStyle(const CourseFees& fees, const CourseMemberFacts& member, const QString& column,
                            const QDateTime& now, bool selected);
// DIAK and LEMONDTA cells holding "T" or "F" are drawn as check boxes.
bool IsCheckBoxCell(const QString& column, const QString& text);

}  // namespace kelvora
