/*
 * Writes a financial year and what hangs on it through stored procedures, and reads back keys and
 * day counts. CreateOrCompleteYear drives the year step in a fixed order: year row, calendar,
 * revenue-book rows, then the operators' schedule and wage rows, since the later stages need the
 * year's key. The writing calls work under a db::ActionGuard committed after their last database
 * step, so an exception on the way skips that commit. Holidays are named in one "MM.DD." form,
 * which AddHoliday enforces and CompleteYearCalendar reads back from NAPOK.
 */
#include "staff/FinancialYear.h"

#include "core/ProcedureModes.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "staff/ScheduleRules.h"

#include <QRegularExpression>
#include <QSet>

namespace zovoza {

namespace {

// Gives the first column of the first row, or a null QVariant when there is no row; toInt() on
// that yields 0.
QVariant scalar(db::DataModule& dm, const QString& sql, const QList<QPair<QString, QVariant>>& params = {}) {
    db::Query q(dm.connection());
    q.setSql(sql);
    for (const auto& [name, value] : params) q.setParam(name, value);
    q.open();
    const QVariant v = q.eof() ? QVariant() : q.field(0);
    q.close();
    return v;
}

// Clears the parameters so that none is left from an earlier call: Proc_Egysegbevetel_Beszuras,
// for one, gets DATUMTOL in ChangeRevenueVatFrom but not in CreateOrCompleteYear.
db::StoredProc& procedure(db::DataModule& dm, const QString& name) {
    db::StoredProc& p = dm.proc(name);
    p.clearParams();
    return p;
}

}  // namespace

QVariant FindYear(db::DataModule& dm, const QString& name) {
    return scalar(dm, QStringLiteral("select AZON from EVEK where upper(MEGNEV) = upper(:M)"), {{"M", name.trimmed()}});
}

QString ProposeYear(db::DataModule& dm, const QDate& today) {
    // On an empty table max() still returns one row, holding NULL, so ProposedYear is then handed
    // a null value.
    return ProposedYear(scalar(dm, QStringLiteral("select max(megnev) from Evek")), today);
}

int OperatorCount(db::DataModule& dm) { return scalar(dm, QStringLiteral("select count(*) from Alk")).toInt(); }

int CreateYearScheduleRows(db::DataModule& dm, const QVariant& yearKey, const OperatorProgress& progress) {
    // The operators are read to the end before a row is written, which also gives progress its
    // total up front.
    QList<QPair<int, QString>> operators;
    {
        db::Query q(dm.connection());
        q.setSql(QStringLiteral("select AZON, NEV from ALK A order by A.Nev"));
        for (q.open(); !q.eof(); q.next()) operators.append({q.field(0).toInt(), q.field(1).toString()});
        q.close();
    }
    db::ActionGuard guard(dm.connection());
    db::StoredProc& rows = dm.proc(QStringLiteral("Proc_Alkbeosztas_Beszuras"));
    db::StoredProc& wages = dm.proc(QStringLiteral("Proc_Alkber_Beszuras"));
    int done = 0;
    for (const auto& [key, name] : operators) {
        rows.clearParams();
        rows.setParam(QStringLiteral("EVEKAZON"), yearKey);
        rows.setParam(QStringLiteral("ALKAZON"), key);
        rows.execute();
        // The year's twelve wage rows, with the rates of the operator's latest row; the
        // system operator (1) is paid nothing.
        if (key > 1) {
            wages.clearParams();
            wages.setParam(QStringLiteral("EVEKAZON"), yearKey);
            wages.setParam(QStringLiteral("ALKAZON"), key);
            wages.execute();
        }
        // Counted after the operator's calls, so progress reports finished operators: with three
        // of them it gets 1, 2 and 3 of 3. With none it is not called and 0 is returned.
        ++done;
        if (progress) progress(done, int(operators.size()), name);
    }
    guard.commit();
    return done;
}

int CompleteYearCalendar(db::DataModule& dm, const QVariant& yearKey, int year, int operatorKey) {
    QStringList holidayNames;
    QSet<int> existing;
    {
        db::Query q(dm.connection());
        q.setSql(QStringLiteral("select MEGNEV from NAPOK where AKTIV = 'T' and AZON > 7"));
        for (q.open(); !q.eof(); q.next()) holidayNames << q.field(0).toString();
        q.close();
        q.setSql(QStringLiteral("select HONAPOKAZON, HANYADIKA from EVESNAPTAR where EVEKAZON = :E"));
        q.setParam(QStringLiteral("E"), yearKey);
        // Month and day are packed into one number: 24 December is 1224, 1 May is 501. A day stays
        // below 100, so two dates cannot collide.
        for (q.open(); !q.eof(); q.next()) existing.insert(q.field(0).toInt() * 100 + q.field(1).toInt());
        q.close();
    }
    db::ActionGuard guard(dm.connection());
    db::StoredProc& day = dm.proc(QStringLiteral("Proc_Evesnaptar_Beszuras"));
    int added = 0;
    for (const CalendarDay& d : YearCalendar(year, HolidayKeys(holidayNames))) {
        // A stored day is not rewritten, so a holiday added later reaches only the days still
        // missing here.
        if (existing.contains(d.month * 100 + d.day)) continue;
        day.clearParams();
        day.setParam(QStringLiteral("EVEKAZON"), yearKey);
        day.setParam(QStringLiteral("HANYADIKA"), d.day);
        day.setParam(QStringLiteral("HONAPOKAZON"), d.month);
        day.setParam(QStringLiteral("NAPOKAZON"), d.weekday);
        // The day type is the same for each added day. Work days are told from the others by the
        // kind stored in MEGJEGY, which CountMonthDays counts by.
        day.setParam(QStringLiteral("NAPTIPUSAZON"), kWorkDayType);
        day.setParam(QStringLiteral("MEGJEGY"), d.kind);
        day.setParam(QStringLiteral("ALKAZON"), operatorKey);
        day.execute();
        ++added;
    }
    guard.commit();
    return added;
}

// The remark is used only when the year row is new. CompleteYearCalendar and
// CreateYearScheduleRows open their own guards inside the one held here. The progress reports
// arrive between step 3 and step 4.
YearStepResult CreateOrCompleteYear(db::DataModule& dm, const QString& name, const QString& remark,
                                    const StaffActor& actor, const std::function<void(int)>& step,
                                    const OperatorProgress& progress) {
    const QString yearText = name.trimmed();
    db::ActionGuard guard(dm.connection());
    YearStepResult result;
    result.yearKey = FindYear(dm, yearText);
    if (result.yearKey.isNull()) {
        // The database refuses a name that is not four digits.
        db::StoredProc& create = procedure(dm, QStringLiteral("Proc_Evek_Beszuras"));
        create.setParam(QStringLiteral("MEGNEV"), yearText);
        create.setParam(QStringLiteral("MEGJEGY"), remark);
        create.setParam(QStringLiteral("ALKAZON"), actor.operatorKey);
        create.execute();
        dm.commitRetaining();
        result.yearKey = FindYear(dm, yearText);
        result.created = true;
    }
    if (step) step(1);
    const auto year = FinancialYearNumber(yearText);
    // The calendar is skipped when the text gives no year number or the key is still null;
    // daysAdded then stays 0.
    if (year && !result.yearKey.isNull())
        result.daysAdded = CompleteYearCalendar(dm, result.yearKey, *year, actor.operatorKey);
    if (step) step(2);
    db::StoredProc& revenue = procedure(dm, QStringLiteral("Proc_Egysegbevetel_Beszuras"));
    // MELYIK selects the procedure's mode here, whereas in Proc_Napok_Torles it carries the key of
    // the row to delete.
    revenue.setParam(QStringLiteral("MELYIK"), kelvora::procmode::unitrevenue::kEveryUnitYear);
    revenue.setParam(QStringLiteral("EVEKAZON"), result.yearKey);
    revenue.setParam(QStringLiteral("IBINIAZON"), actor.workstation);
    revenue.setParam(QStringLiteral("ALKAZON"), actor.operatorKey);
    revenue.execute();
    dm.commitRetaining();
    if (step) step(3);
    CreateYearScheduleRows(dm, result.yearKey, progress);
    if (step) step(4);
    guard.commit();
    return result;
}

void ChangeRevenueVatFrom(db::DataModule& dm, const QVariant& yearKey, const QDate& from, const StaffActor& actor) {
    db::ActionGuard guard(dm.connection());
    db::StoredProc& revenue = procedure(dm, QStringLiteral("Proc_Egysegbevetel_Beszuras"));
    revenue.setParam(QStringLiteral("MELYIK"), kelvora::procmode::unitrevenue::kVatRatesFrom);
    revenue.setParam(QStringLiteral("EVEKAZON"), yearKey);
    revenue.setParam(QStringLiteral("IBINIAZON"), actor.workstation);
    revenue.setParam(QStringLiteral("DATUMTOL"), from);
    revenue.setParam(QStringLiteral("ALKAZON"), actor.operatorKey);
    revenue.execute();
    guard.commit();
}

std::optional<QString> HolidayName(const QString& typed) {
    // The closing dot is required and spaces around the numbers are allowed: " 5 . 1 . " matches,
    // "5.1" does not.
    static const QRegularExpression monthDay(QStringLiteral("^\\s*([0-9]{1,2})\\s*\\.\\s*([0-9]{1,2})\\s*\\.\\s*$"));
    const QRegularExpressionMatch m = monthDay.match(typed);
    if (!m.hasMatch()) return std::nullopt;
    const int month = m.captured(1).toInt(), day = m.captured(2).toInt();
    // A leap year: 29 February is a day some years have.
    if (!QDate::isValid(2000, month, day)) return std::nullopt;
    // Padding to two digits gives "5.1." and "05.01." the same stored name, "05.01.".
    return QStringLiteral("%1.%2.").arg(month, 2, 10, QLatin1Char('0')).arg(day, 2, 10, QLatin1Char('0'));
}

QString HolidayRefusal(const QString& typed) {
    return QStringLiteral("Nem létező nap: %1! A dátumot hónap.nap. formában adja meg (például 12.24.).")
        .arg(typed.trimmed());
}

void AddHoliday(db::DataModule& dm, const QString& name, const QString& remark, int operatorKey) {
    const std::optional<QString> day = HolidayName(name);
    // Thrown before the guard is opened, so a refused day never reaches the procedure.
    if (!day) throw db::DbError(HolidayRefusal(name));
    db::ActionGuard guard(dm.connection());
    db::StoredProc& add = procedure(dm, QStringLiteral("Proc_Napok_Beszuras"));
    add.setParam(QStringLiteral("MEGNEV"), *day);
    add.setParam(QStringLiteral("MEGJEGY"), remark);
    add.setParam(QStringLiteral("ALKAZON"), operatorKey);
    add.execute();
    guard.commit();
}

void DeleteHoliday(db::DataModule& dm, const QVariant& key) {
    db::ActionGuard guard(dm.connection());
    db::StoredProc& remove = procedure(dm, QStringLiteral("Proc_Napok_Torles"));
    remove.setParam(QStringLiteral("MELYIK"), key);
    remove.execute();
    guard.commit();
}

void FillScheduleMonth(db::DataModule& dm, FillMode mode, const QVariant& yearKey, const QVariant& month,
                       const FillTarget& target) {
    db::ActionGuard guard(dm.connection());
    // A mode other than Fill runs the clearing procedure, so a value added to FillMode needs its
    // own branch here.
    db::StoredProc& run = procedure(dm, mode == FillMode::Fill ? QStringLiteral("Proc_Alkbeosztas_Feltoltes")
                                                               : QStringLiteral("Proc_Alkbeosztas_Nullazas"));
    run.setParam(QStringLiteral("EVEKAZON"), yearKey);
    run.setParam(QStringLiteral("HONAPOKAZON"), month);
    // The key that does not apply is sent as 0: the whole of group 3 gives ALKAZON 0 and
    // ALKCSOPAZON 3, operator 12 alone gives ALKAZON 12 and ALKCSOPAZON 0.
    run.setParam(QStringLiteral("ALKAZON"), target.wholeGroup ? QVariant(0) : target.employee);
    run.setParam(QStringLiteral("ALKCSOPAZON"), target.wholeGroup ? target.group : QVariant(0));
    run.execute();
    guard.commit();
}

MonthDayCounts CountMonthDays(db::DataModule& dm, const QVariant& yearKey, const QVariant& month) {
    const QList<QPair<QString, QVariant>> params{{"Honap", month}, {"Ev", yearKey}};
    MonthDayCounts counts;
    counts.workDays = scalar(dm,
                             QStringLiteral("select count(*) from evesnaptar where honapokazon=:Honap and evekazon=:Ev "
                                            "and megjegy='Munkanap'"),
                             params)
                          .toInt();
    // In SQL a NULL megjegy satisfies neither = nor <>, so such a day is in neither count. A month
    // without calendar rows gives 0 and 0.
    counts.otherDays =
        scalar(dm,
               QStringLiteral("select count(*) from evesnaptar where honapokazon=:Honap and evekazon=:Ev "
                              "and megjegy<>'Munkanap'"),
               params)
            .toInt();
    return counts;
}

}  // namespace zovoza
