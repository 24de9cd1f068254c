#pragma once
// The yearly vacation days of an employee: due by age band, pro rata in the year of
// entry, extra days for children with family allowance; taken are the schedule's
// vacation days (day kind 3) of the year; left = due - taken (may be negative).
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace db {
class DataModule;
}

namespace zovoza {

struct VacationBand {
    int fromAge = 0;  // KORTOL
    int toAge = 0;    // KORIG, included
    int days = 0;     // SZABADNAPJAR
};

struct VacationInputs {
    QDate birthDate;                   // null: not given (read as the date system's zero day)
    bool familyAllowance = false;      // CSALADIPOTLEK 'T'
    std::optional<int> childrenDays;   // the children category's extra days
    std::optional<QDate> latestEntry;  // the latest employment period's entry
    int year = 0;                      // the chosen financial year
    QList<VacationBand> bands;         // in the order the database gives them
    int takenDays = 0;
};

struct VacationEntitlement {
    int due = 0;
    int taken = 0;
    int left = 0;
    bool operator==(const VacationEntitlement&) const = default;
};

// Whole years of 365.25 days from 1 January after the birth year to `now`.
int VacationAge(const QDate& birthDate, const QDateTime& now);

// The entitlement as of `now` (the workstation's clock, handed in).
VacationEntitlement CalcVacationEntitlement(const VacationInputs& in, const QDateTime& now);

// The inputs of one employee and financial year, read from the database.
VacationInputs ReadVacationInputs(db::DataModule& dm, int operatorKey, int yearKey, const QString& yearName);

}  // namespace zovoza
