#pragma once
// The staff program's start-up steps on its data module, each testable by itself: the
// logged-in operator, the workstation row, the lists that stay open for the run, the
// current year and month, and the texts of the main window's caption and panels.
#include <QDate>
#include <QString>
#include <stdexcept>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace zovoza {
class StaffLists;
}

namespace zovoza::startup {

// The operator key of the argument string names no one who may work here: missing,
// unknown, withdrawn, not allowed to log in, without a valid unit, or the system's own
// operator. The program ends rather than work with someone else's rights.
class StaffOperatorRefused : public std::runtime_error {
public:
    explicit StaffOperatorRefused(int key);
    int key() const { return key_; }
    QString message() const;

private:
    int key_;
};

// "Adatbázis szervert nem találom!"
QString ServerNotFoundMessage();

// The database's name as the window shows it: the file name after the last folder
// separator, up to its first point ("/data/KLUB.FDB" gives "KLUB").
QString DatabaseDisplayName(const QString& database);

// Seller and workstation row open, the latter on the workstation's row; the operator list
// open and on the logged-in operator (StaffOperatorRefused otherwise), whose name it gives.
QString LoadWorkstationAndOperator(db::DataModule& dm, StaffLists& lists, int workstation, int operatorKey);

// The lists that stay open for the whole run (each opened when closed).
void OpenStaffLists(db::DataModule& dm);

// "Kezelőt módosít (" + database version + ")." + file version + " v."
QString MainWindowCaption(db::DataModule& dm, const QString& fileVersion);

// Evek on the financial year of `today`; false when it has not been created.
bool SelectYearOf(db::DataModule& dm, const QDate& today);
// The year followed by ". év még nem lett létrehozva (Beállítások-->Új év)! "
QString YearMissingMessage(const QDate& today);

// Honapok on the month of `today`, and the schedule layout row of that month.
void SelectMonthOf(db::DataModule& dm, const QDate& today);

// The first and last day of the chosen year and month; invalid dates when either is
// not chosen or the year's name is not a year.
QDate ChosenMonthFirstDay(db::DataModule& dm);
QDate ChosenMonthLastDay(db::DataModule& dm);

// The payroll page's employee list (AlkbeoA9) for the chosen group and month.
void OpenPayrollEmployees(db::DataModule& dm);

// The rights catalogue of every program and the logged-in operator's own rights list.
void LoadRightsLists(db::DataModule& dm, int loggedInOperator);

}  // namespace zovoza::startup
