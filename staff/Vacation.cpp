/*
 * Works out an employee's vacation days for one year. ReadVacationInputs gathers everything from
 * the database into a plain structure, and CalcVacationEntitlement computes from that structure
 * and the given time alone, so the rules can be tested without a database. The order matters: age
 * picks the band, the entry date reduces its days, and the children's days are added last.
 */
#include "staff/Vacation.h"

#include "database/DataModule.h"
#include "database/Query.h"

#include <cmath>

namespace zovoza {

namespace {

// The date system's zero day, which an empty birth date reads as.
const QDate kZeroDay(1899, 12, 30);

}  // namespace

int VacationAge(const QDate& birthDate, const QDateTime& now) {
    const QDate birth = birthDate.isValid() ? birthDate : kZeroDay;
    // Born on 10 May 1980, counting starts on 1 January 1981; on 1 July 2020 that is 14426 days,
    // or 39.5 years, giving 39. For a birth in the current year the start lies ahead, and the
    // absolute distance still gives 0.
    const QDateTime from(QDate(birth.year() + 1, 1, 1), QTime(0, 0));
    const double days = std::fabs(from.msecsTo(now) / 86400000.0);
    return static_cast<int>(days / 365.25);
}

VacationEntitlement CalcVacationEntitlement(const VacationInputs& in, const QDateTime& now) {
    const int age = VacationAge(in.birthDate, now);
    int base = 0;
    for (const VacationBand& band : in.bands) {
        // Both ends belong to the band and the first match wins; an age outside every band leaves
        // 0 days.
        if (band.fromAge <= age && age <= band.toAge) {
            base = band.days;
            break;
        }
    }
    const QDate yearStart(in.year, 1, 1);
    const QDate yearEnd(in.year, 12, 31);
    const QDate entry = in.latestEntry.value_or(yearStart);
    // Entry on 1 July 2023 with 20 days gives 183 * 20 / 364 = 10, rounded down. Without an entry
    // date the year's first day stands in and the full days remain.
    if (entry.year() == in.year) {
        // Exact in whole numbers: no rounding can take a day off an even share.
        const qint64 remaining = std::llabs(entry.daysTo(yearEnd));
        const qint64 whole = std::llabs(yearStart.daysTo(yearEnd));
        // An unreadable year name gives year 0 and invalid dates, whose distance is 0; the band's
        // days are then kept undivided.
        base = whole > 0 ? static_cast<int>(remaining * base / whole) : base;
    }
    VacationEntitlement out;
    // Added after the pro rata step, so a late entry does not reduce them.
    out.due = base + (in.familyAllowance && in.childrenDays ? *in.childrenDays : 0);
    out.taken = in.takenDays;
    out.left = out.due - out.taken;
    return out;
}

VacationInputs ReadVacationInputs(db::DataModule& dm, int operatorKey, int yearKey, const QString& yearName) {
    VacationInputs in;
    in.year = yearName.trimmed().toInt();
    db::Query q(dm.connection());
    q.setSql(
        QStringLiteral("select A.SZULDATUM, A.CSALADIPOTLEK, AG.SZABADNAPJAR from ALK A "
                       "left join ALKGYERMEK AG on AG.AZON = A.ALKGYERMEKAZON where A.AZON = :Operator"));
    q.setParam(QStringLiteral("Operator"), operatorKey);
    q.open();
    if (!q.eof()) {
        in.birthDate = q.field(0).toDate();
        in.familyAllowance = q.field(1).toString() == QLatin1String("T");
        if (!q.field(2).isNull()) in.childrenDays = q.field(2).toInt();
    }
    q.close();
    q.setSql(QStringLiteral("select max(BELEPESDATUM) from ALKKIBELEPES where ALKAZON = :Operator"));
    q.setParam(QStringLiteral("Operator"), operatorKey);
    q.open();
    // max() answers one row even when there are no periods, so the null test decides, not eof().
    if (!q.eof() && !q.field(0).isNull()) in.latestEntry = q.field(0).toDate();
    q.close();
    // Where bands overlap, the one recorded last counts.
    q.setSql(QStringLiteral("select KORTOL, KORIG, SZABADNAPJAR from ALKSZABADNAP order by AZON desc"));
    for (q.open(); !q.eof(); q.next())
        in.bands << VacationBand{q.field(0).toInt(), q.field(1).toInt(), q.field(2).toInt()};
    q.close();
    q.setSql(QStringLiteral(
        "select count(*) from ALKBEOSZTAS where EVEKAZON = :Ev and ALKAZON = :Operator and NAPTIPUSAZON = 3"));
    q.setParam(QStringLiteral("Ev"), yearKey);
    q.setParam(QStringLiteral("Operator"), operatorKey);
    q.open();
    in.takenDays = q.eof() ? 0 : q.field(0).toInt();
    return in;
}

}  // namespace zovoza
