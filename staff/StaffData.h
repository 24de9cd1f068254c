#pragma once
// The staff program's lists its pages and dialogs show and edit, by what they hold: the
// operator groups and memberships, the wage rows, the years, months and calendars, the
// schedule lists, the employment periods, the right lists and the lookup lists of an
// operator's card. Only this class names them; a window asks it.
#include <QString>
#include <QVariant>

#include "database/Decimal.h"

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace zovoza {

// A payment or deduction booked on an operator's month of wages.
struct WageItem {
    db::Decimal amount;  // signed as the kind books it
    QString description;
    QString secondNote;
    bool fine = false;
    QVariant month;    // HONAPOKAZON
    QVariant year;     // EVEKAZON
    QVariant wageRow;  // ALKBERAZON
    QVariant operatorKey;
};

class StaffData {
public:
    explicit StaffData(db::DataModule& dm) : dm_(dm) {}

    db::Dataset& groups() const;             // ALKCSOP, the operator groups
    db::Dataset& groupMemberships() const;   // ALKCSOPTAGSAG of the chosen operator
    db::Dataset& employmentPeriods() const;  // ALKKIBELEPES of the chosen operator
    db::Dataset& programs() const;           // ALKPRG, the programs the chosen operator may start
    db::Dataset& wages() const;              // ALKBER, the chosen operator's wage rows
    db::Dataset& wageItems() const;          // ALKKIBEFIZ, the booked payments and deductions
    db::Dataset& workingTimes() const;       // ALKMUNKAIDO, the working-time kinds
    db::Dataset& years() const;              // EVEK
    db::Dataset& months() const;             // HONAPOK
    db::Dataset& yearCalendar() const;       // EVESNAPTAR of the chosen year
    db::Dataset& holidays() const;           // NAPOK, the holidays (or all the days)
    db::Dataset& vatRates() const;           // AFAKULCS
    db::Dataset& dayKinds() const;           // NAPTIPUS
    db::Dataset& groupLayout() const;        // ALKMEGJELENIT, whom each schedule grid shows
    // The schedule page's operator list and day list of one of its grids (1..9); the ninth
    // operator list is the wage page's.
    db::Dataset& scheduleOperators(int grid) const;
    db::Dataset& scheduleDays(int grid) const;
    db::Dataset& wageOperators() const { return scheduleOperators(9); }
    db::Dataset& groupAllowedForms() const;  // the forms a group may open
    db::Dataset& groupRefusedForms() const;  // the forms a group may not open
    db::Dataset& ownRights() const;          // the logged-in operator's own rights
    db::Dataset& system() const;             // RENDSZER, the remote exit's row
    db::Dataset& maritalStates() const;      // ALKMNYP
    db::Dataset& childCounts() const;        // ALKGYERMEK
    db::Dataset& educations() const;         // ALKVEGZETTSEG
    db::Dataset& warehouses() const;         // RAKTAR

    // NAPOK again: the holidays by name (the days of the week left out), or every active day.
    void listHolidays();
    void listAllDays();
    // ALKCSOP again: the active or the inactive groups, read whole.
    void listGroups(bool active);

    // How many group memberships the operator has.
    int membershipCount(int operatorKey) const;
    // The name of the latest year (null without one).
    QVariant latestYearName() const;

    // What the program's start wrote is committed as the operator card first shows.
    void keepStart() const;
    // The program's work ends committed, hard, and every list of the program closed (the exit).
    void endWork() const;

    // The writes below run inside the caller's action, which commits them.
    // The wage row's rates carried over to the operator's later months not yet paid out.
    void carryWageOver(const QVariant& wageRow) const;
    void bookWageItem(const WageItem& item) const;
    // The operator may start the program.
    void allowProgram(int operatorKey, const QString& program) const;
    // A row of one of the operator card's lists, deleted by that list's procedure.
    void removeCardRow(const QString& procedure, const QVariant& key) const;

private:
    db::Dataset& named(const char* name) const;

    db::DataModule& dm_;
};

}  // namespace zovoza
