/*
 * Reads one employee's month from the database and lays up to eight such months side by side on a
 * printed sheet. The hours come from a stored procedure run inside an action, the vacation balance
 * from the payroll calculation, and the day rows from a query joined in memory with the calendar's
 * kinds. The report builder itself reads nothing from the database: it takes a filled
 * ScheduleSheet and writes texts, colours and visibility into named objects of a template. Those
 * object names are put together from column, day and part, so they must match the template
 * exactly.
 */
#include "staff/MonthSchedule.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "staff/Payroll.h"
#include "staff/ScheduleRules.h"
#include "staff/Vacation.h"

namespace zovoza {

namespace {

int whole(const QVariant& v) { return int(DecimalOf(v).toWhole()); }

}  // namespace

// The hours come first, with the vacation figure still 0, and that one field is then filled in.
// The procedure's action is already committed when the vacation inputs are read.
ScheduleFigures ReadScheduleFigures(db::DataModule& dm, const ReportPeriod& period, int employee,
                                    const QDateTime& now) {
    ScheduleFigures f = ReadMonthHours(dm, period, employee);
    f.vacationLeft =
        CalcVacationEntitlement(ReadVacationInputs(dm, employee, period.yearKey, period.yearName), now).left;
    return f;
}

ScheduleFigures ReadMonthHours(db::DataModule& dm, const ReportPeriod& period, int employee) {
    ScheduleFigures f;
    // An exception from the procedure or from reading its outputs skips the commit below.
    db::ActionGuard guard(dm.connection());
    db::StoredProc& figures = dm.proc(QStringLiteral("Proc_Alktulora_Szamitas"));
    figures.clearParams();
    figures.setParam(QStringLiteral("EVEKAZON"), period.yearKey);
    figures.setParam(QStringLiteral("HONAP"), period.monthKey);
    figures.setParam(QStringLiteral("ALKAZON"), employee);
    figures.execute();
    // Hours go through the decimal type and are cut to whole numbers by whole(), while the day
    // counts are read directly as integers.
    f.overtimeLeft = whole(figures.output(QStringLiteral("MARADTULORA")));
    f.workedHours = whole(figures.output(QStringLiteral("LHAVILEDOLGOZOTTORA")));
    f.freeDays = figures.output(QStringLiteral("HAVISZABADNAP")).toInt();
    f.bookedHours = whole(figures.output(QStringLiteral("HAVILEDOLGOZOTTORA")));
    f.workedDays = figures.output(QStringLiteral("HAVILEDOLGOZOTTNAP")).toInt();
    f.overtime = whole(figures.output(QStringLiteral("HAVITULORA")));
    guard.commit();
    return f;
}

QHash<int, QString> MonthCalendarKinds(db::DataModule& dm, const QVariant& yearKey, const QVariant& month) {
    QHash<int, QString> kinds;
    db::Query q(dm.connection());
    q.setSql(QStringLiteral("select HANYADIKA, MEGJEGY from EVESNAPTAR where EVEKAZON = :Ev and HONAPOKAZON = :Honap"));
    q.setParam(QStringLiteral("Ev"), yearKey);
    q.setParam(QStringLiteral("Honap"), month);
    // Should a day occur twice, the later row replaces the earlier one.
    for (q.open(); !q.eof(); q.next()) kinds.insert(q.field(0).toInt(), q.field(1).toString().trimmed());
    q.close();
    return kinds;
}

void MarkEmployedInPeriod(db::DataModule& dm, const QDate& first, const QDate& last) {
    db::ActionGuard guard(dm.connection());
    db::StoredProc& mark = dm.proc(QStringLiteral("Proc_Alk_Aktiv"));
    mark.clearParams();
    mark.setParam(QStringLiteral("DATUMTOL"), first);
    mark.setParam(QStringLiteral("DATUMIG"), last);
    mark.execute();
    guard.commit();
}

QList<ScheduleDay> ReadScheduleDays(db::DataModule& dm, const QVariant& yearKey, const QVariant& month,
                                    const QVariant& employee) {
    // The calendar is read once into a hash before the day query opens, so each schedule row costs
    // a lookup and not another query.
    const QHash<int, QString> kinds = MonthCalendarKinds(dm, yearKey, month);
    QList<ScheduleDay> days;
    db::Query q(dm.connection());
    q.setSql(
        QStringLiteral("select B.HANYADIKA, B.IDOTOL, B.IDOIG, B.NAPTIPUSAZON, T.ROVIDMEGNEV "
                       "from ALKBEOSZTAS B left join NAPTIPUS T on T.AZON = B.NAPTIPUSAZON "
                       "where B.ALKAZON = :A and B.HONAPOKAZON = :Honap and B.EVEKAZON = :Ev "
                       "order by B.HANYADIKA"));
    q.setParam(QStringLiteral("A"), employee);
    q.setParam(QStringLiteral("Honap"), month);
    q.setParam(QStringLiteral("Ev"), yearKey);
    for (q.open(); !q.eof(); q.next()) {
        ScheduleDay d;
        d.day = q.field(0).toInt();
        d.from = q.field(1);
        d.to = q.field(2);
        d.type = q.field(3);
        d.typeShort = q.field(4).toString().trimmed();
        // A day that the calendar does not hold gets an empty kind. Likewise the left join above
        // keeps a day without a type, with an empty short name.
        d.calendarKind = kinds.value(d.day);
        days << d;
    }
    q.close();
    return days;
}

namespace {

// Names of the objects of the printed schedule's template.
QString cellName(int column, int day, const char* part) {
    // Column 3, day 7, part "Tol" gives "K3N07Tol": the day is padded to two digits, the column is
    // not.
    return QStringLiteral("K%1N%2%3").arg(column).arg(day, 2, 10, QLatin1Char('0')).arg(QLatin1String(part));
}

// Names, captions and figureValue share one order, so index 4 is "Lk", captioned "Ló:", with
// bookedHours. A change to one needs the same change in the other two.
const char* const kFigureNames[7] = {"Es", "Et", "Lo", "Hs", "Lk", "Ln", "To"};
const char* const kFigureCaptions[7] = {"És:", "Ét:", "Ló:", "Hs:", "Ló:", "Ln:", "Tó:"};

// The index must be 0 to 6; it is not checked here.
int figureValue(const ScheduleFigures& f, int i) {
    const int values[7] = {f.vacationLeft, f.overtimeLeft, f.workedHours, f.freeDays,
                           f.bookedHours,  f.workedDays,   f.overtime};
    return values[i];
}

void paintCell(report::ReportObject* o, const CellStyle& style, const QString& text) {
    // An object that the template lacks is passed over, and the rest of the sheet is still filled.
    if (!o) return;
    o->text = text;
    o->literal = true;
    o->fill = style.background;
    o->color = style.text;
}

}  // namespace

// The caller owns the returned report. A template that does not load ends in an exception carrying
// the loader's message, never in a null pointer.
std::unique_ptr<StaffReport> MonthScheduleReport(const ScheduleSheet& sheet) {
    auto out = std::make_unique<StaffReport>();
    QString error;
    if (!out->report.load(QStringLiteral(":/reports/staff_beosztas.xml"), &error))
        throw std::runtime_error(error.toStdString());
    report::Report& r = out->report;
    r.setText(QStringLiteral("MemoCsoport"), sheet.group);
    r.setText(QStringLiteral("MemoEvHonap"), sheet.yearName + QStringLiteral(".") + sheet.monthName);
    r.setText(QStringLiteral("Memo9"), QStringLiteral("Telephely:") + sheet.site);
    r.setText(QStringLiteral("MemoMunkanap"),
              QStringLiteral("Munkanap:%1/%2").arg(sheet.workDays).arg(sheet.workDays * kHoursPerWorkDay));
    r.setText(QStringLiteral("MemoSzabadnap"), QStringLiteral("Szabadnap:%1").arg(sheet.otherDays));
    for (int n = 1; n <= 8; ++n) {
        const ScheduleSheetColumn& column = sheet.columns[n - 1];
        const bool shown = column.shown;
        r.setText(QStringLiteral("MemoNev%1").arg(n), column.name);
        r.setVisible(QStringLiteral("MemoNev%1").arg(n), shown);
        for (int i = 0; i < 7; ++i) {
            const QString name = QStringLiteral("Memo%1%2").arg(QLatin1String(kFigureNames[i])).arg(n);
            r.setText(name, QString::fromUtf8(kFigureCaptions[i]) + QString::number(figureValue(column.figures, i)));
            r.setVisible(name, shown);
        }
        // The hash points into the column's own list, which stays unchanged while the sheet is
        // being read.
        QHash<int, const ScheduleDay*> byDay;
        for (const ScheduleDay& d : column.days) byDay.insert(d.day, &d);
        for (int day = 1; day <= 31; ++day) {
            // Null for a hidden column and for a day without a row, such as 31 in April; the cells
            // of that day are then hidden.
            const ScheduleDay* d = shown ? byDay.value(day) : nullptr;
            const char* parts[4] = {"H", "Tol", "Tip", "Ig"};
            const ScheduleColumn kinds[4] = {ScheduleColumn::Day, ScheduleColumn::From, ScheduleColumn::Type,
                                             ScheduleColumn::To};
            // Part 0, the day number, belongs to the first column alone; columns 2 to 8 begin with
            // the start time.
            for (int p = n == 1 ? 0 : 1; p < 4; ++p) {
                const QString name = cellName(n, day, parts[p]);
                r.setVisible(name, d != nullptr);
                if (!d) continue;
                // The last value says whether the cell is selected, which paper never has.
                const ScheduleCell cell{d->calendarKind, d->type, !d->from.isNull(), !d->to.isNull(), false};
                CellStyle style = ScheduleCellStyle(kinds[p], cell);
                // The printed type is green for "FS" only.
                if (kinds[p] == ScheduleColumn::Type)
                    style.text = d->typeShort == QLatin1String("FS") ? QColor(0x00, 0xFF, 0x00) : QColor(Qt::black);
                const QString text = p == 0   ? QString::number(d->day)
                                     : p == 1 ? PrintedTime(d->from)
                                     : p == 2 ? d->typeShort
                                              : PrintedTime(d->to);
                paintCell(r.object(name), style, text);
            }
        }
    }
    return out;
}

}  // namespace zovoza
