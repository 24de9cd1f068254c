#pragma once
// The staff program's small lookup lists (education, working-time types, pension funds,
// children bands, vacation bands): what each list's editor and the shared add dialog show
// by mode, and the add and delete steps.
#include <QString>
#include <QStringList>
#include <optional>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace zovoza {

enum class LookupList { Education = 1, WorkingTime = 2, PensionFund = 3, Children = 4, VacationBands = 5 };

struct LookupListMode {
    LookupList list;
    QString editorCaption;    // the editor window
    QString addCaption;       // the add dialog; empty: the list takes no additions
    QString lookupLabel;      // beside the lookup
    QString lookupField;      // what the lookup shows
    QString dataset;          // the data module's list
    QStringList fieldLabels;  // the editor's data-aware fields of the current row
    QStringList fields;
    QString firstLabel;  // the add dialog's two text fields
    QString secondLabel;
    bool numberFields = false;  // "Max túlóra :" and "Óraszám :" shown
    QString insertProc;
    QString deleteProc;
    QString daysLabel;  // set: the one further number field, the days (vacation bands)
};

// The mode of a list; nothing for another number.
const LookupListMode* lookupListMode(int mode);

// What the add dialog holds.
struct LookupListEntry {
    QString first;
    QString second;
    QString maxOvertime;  // working-time types only; the days of a vacation band
    QString hours;
};

// The new row of the list, recorded by `recorder`; an empty name, a text longer than its
// column, or a number field that is not a whole number of zero or more answers its
// Hungarian message and nothing is written.
std::optional<QString> AddLookupRow(db::DataModule& dm, const LookupListMode& mode, const LookupListEntry& entry,
                                    int recorder);
// The row `key` removed from the list.
void RemoveLookupRow(db::DataModule& dm, const LookupListMode& mode, int key);
// The data module's list the mode edits.
db::Dataset& LookupRows(db::DataModule& dm, const LookupListMode& mode);

}  // namespace zovoza
