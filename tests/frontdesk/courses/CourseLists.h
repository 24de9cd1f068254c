#pragma once
// The courses tab's controls, and what its lists hold read whole from the data module's datasets.
#include "database/DataModule.h"
#include "database/Dataset.h"

#include <QStringList>

namespace coursestest {

// The courses tab's controls, by their designer names.
constexpr char kTabSignUp[] = "BitBtn115";
constexpr char kTabMemberCode[] = "Edit5";
constexpr char kTabEntryCount[] = "Edit9";
constexpr char kTabRemoveEntry[] = "BitBtn117";
constexpr char kTabMemberCount[] = "Edit10";
constexpr char kTabDay[] = "DateTimePicker10";
constexpr char kTabMakeUp[] = "CheckBox9";
constexpr char kTabUnit[] = "BitBtn151";

// One column of every row of a dataset, in the list's order.
inline QStringList column(db::DataModule& dm, const char* dataset, const char* field) {
    db::Dataset& d = dm.dataset(QLatin1String(dataset));
    d.fetchAll();
    QStringList out;
    const int c = d.fieldIndex(QLatin1String(field));
    for (int r = 0; r < d.recordCount(); ++r) out << d.value(r, c).toString();
    return out;
}
// The course name of each slot in the slot list.
inline QStringList slotCourses(db::DataModule& dm) { return column(dm, "Tanfolyamidopont", "MEGNEV2"); }
// The names in the course list.
inline QStringList courseNames(db::DataModule& dm) { return column(dm, "Tanfolyam", "MEGNEV"); }

}  // namespace coursestest
