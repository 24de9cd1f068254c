/*
 * Builds the staff printouts from query rows and shows them in a preview. A report function loads
 * its template, gathers rows as maps with upper-case keys, and hands them to named sources that
 * the StaffReport keeps. The two sheet reports also have a detail source, whose rows are swapped
 * before each master band prints. UpdateVacationDue stores the entitlement that
 * VacationSheetReport only reads back, so it has to run first if the sheet is to show current
 * figures. StaffReportAction::openDialog ties building, preparing and previewing together.
 */
#include "staff/StaffReports.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "report/ReportPrinter.h"
#include "shared/Messages.h"
#include "staff/Payroll.h"
#include "staff/StaffLists.h"
#include "staff/StaffNumbers.h"
#include "staff/Vacation.h"

namespace zovoza {

// The first row answers for all of them, so every row given to a source needs the same keys, in
// upper case.
bool RowsSource::hasField(const QString& field) const {
    // A source without rows still answers for the fields its template reads.
    return rows_.isEmpty() || rows_.first().contains(field.toUpper());
}

QVariant RowsSource::value(int row, const QString& field) const {
    // A row outside the list gives an empty value, so a detail source that has no rows yet can be
    // asked.
    if (row < 0 || row >= rows_.size()) return {};
    return rows_.at(row).value(field.toUpper());
}

RowsSource& StaffReport::add(const QString& name, QList<QVariantMap> rows) {
    // Each source is allocated on its own, so the pointer the report holds and the reference
    // returned here stay good when more sources are added.
    sources.push_back(std::make_unique<RowsSource>(name, std::move(rows)));
    report.setDataSource(sources.back().get());
    return *sources.back();
}

namespace {

QList<QVariantMap> selectRows(db::DataModule& dm, const QString& sql, const QVariantMap& params = {}) {
    db::Query q(dm.connection());
    q.setSql(sql);
    for (auto it = params.constBegin(); it != params.constEnd(); ++it) q.setParam(it.key(), it.value());
    q.open();
    QList<QVariantMap> out;
    for (; !q.eof(); q.next()) {
        QVariantMap row;
        // Upper-case keys are what RowsSource looks up. Should two columns share a name, the later
        // one replaces the earlier, which is why the joined MEGNEV columns below get aliases.
        for (int i = 0; i < q.fieldCount(); ++i) row.insert(q.fields().at(i).name.toUpper(), q.field(i));
        out << row;
    }
    q.close();
    return out;
}

QString money(const db::Decimal& d) { return FormatStaffNumber(d, 0); }
QString shortDate(const QVariant& v) {
    const QDate d = v.toDate();
    // An empty date prints as nothing, as for an employment period that has no leaving date.
    return d.isValid() ? d.toString(QStringLiteral("yyyy.MM.dd.")) : QString();
}

bool loadTemplate(report::Report& r, const QString& file) {
    QString error;
    // A template that does not load ends the report with the loader's message; the return value is
    // never false.
    if (!r.load(QStringLiteral(":/reports/") + file, &error)) throw std::runtime_error(error.toStdString());
    return true;
}

}  // namespace

std::unique_ptr<StaffReport> PayrollReport(db::DataModule& dm, const ReportPeriod& period, const QString& site) {
    auto out = std::make_unique<StaffReport>();
    loadTemplate(out->report, QStringLiteral("staff_ber.xml"));
    const QList<QVariantMap> wages = selectRows(
        dm,
        QStringLiteral("select A.NEV, AB.HAVIBERESE, AB.NETTOORABER, AB.ORASZAM, AB.NETTOHAVIBER, AB.NETTOTULORABER, "
                       "AB.TULORASZAM, AB.LEVONAS, AB.BUNTETES, AB.JUTTATAS, AB.POTLEK, AB.HETVEGI "
                       "from ALKBER AB, ALK A where AB.ALKAZON = A.AZON and A.AKTIV = 'T' "
                       "and AB.EVEKAZON = :EV and AB.HONAPOKAZON = :HONAP order by A.NEV"),
        {{QStringLiteral("EV"), period.yearKey}, {QStringLiteral("HONAP"), period.monthKey}});
    QList<QVariantMap> lines;
    db::Decimal sums[8];
    bool sumsTooLarge = false;
    for (const QVariantMap& w : wages) {
        // The figures are fetched by column name from the row, so a column WageFiguresOf asks for
        // must be in the select above; otherwise it reads as empty.
        const WageFigures f = WageFiguresOf([&w](const QString& column) { return w.value(column); });
        const PayrollSum sum = SumPayrollItems(f);
        if (sum.tooLarge) {
            // A row stored before its figures were checked: shown as such, not counted.
            QVariantMap line{{QStringLiteral("NEV"), w.value(QStringLiteral("NEV"))}};
            for (const char* name :
                 {"ORABER", "HAVIBER", "TULORABER", "LEVONAS", "BUNTETES", "JUTTATAS", "KIFIZETETT", "OSSZES"})
                line.insert(QString::fromLatin1(name), kFigureTooLarge);
            lines << line;
            // One such row turns all eight totals into the too-large text, since sums without it
            // would be short.
            sumsTooLarge = true;
            continue;
        }
        // Deductions, fines and allowances count the same whichever sign they are stored with: a
        // fine of 500 or -500 prints as -500.
        auto magnitude = [](const db::Decimal& d) { return d < db::Decimal() ? -d : d; };
        // Only the wage the row pays by is a column of its own.
        const db::Decimal values[8] = {f.monthly ? db::Decimal() : sum.hourlyProduct,
                                       f.monthly ? f.monthlyWage : db::Decimal(),
                                       sum.overtimeProduct,
                                       -magnitude(f.deductions),
                                       -magnitude(f.fines),
                                       magnitude(f.allowances) + f.supplement + f.weekend,
                                       sum.total,
                                       sum.total + magnitude(f.deductions) + magnitude(f.fines)};
        // The names follow the order of the values above and of the MemoSum totals below, so the
        // three arrays must change together. OSSZES is the total with deductions and fines added
        // back: 900 paid with 80 and 20 taken off gives 1.000.
        static const char* const names[8] = {"ORABER",   "HAVIBER",  "TULORABER",  "LEVONAS",
                                             "BUNTETES", "JUTTATAS", "KIFIZETETT", "OSSZES"};
        QVariantMap line{{QStringLiteral("NEV"), w.value(QStringLiteral("NEV"))}};
        for (int i = 0; i < 8; ++i) line.insert(QString::fromLatin1(names[i]), money(values[i]));
        // A DbError from the additions gives up the totals only, and the row is still listed. The
        // sums may be left partly updated, but the flag keeps them from being printed.
        try {
            for (int i = 0; i < 8; ++i) sums[i] += values[i];
        } catch (const db::DbError&) {
            sumsTooLarge = true;
        }
        lines << line;
    }
    out->add(QStringLiteral("frxDBDber"), lines);
    report::Report& r = out->report;
    r.setText(QStringLiteral("Memo9"), site);
    r.setText(QStringLiteral("MemoEv"), period.yearName);
    r.setText(QStringLiteral("MemoHonap"), period.monthName);
    static const char* const totals[8] = {"MemoSum1", "MemoSum2", "MemoSum3", "MemoSum4",
                                          "MemoSum5", "MemoSum6", "MemoSum7", "MemoSum8"};
    for (int i = 0; i < 8; ++i)
        r.setText(QString::fromLatin1(totals[i]), sumsTooLarge ? kFigureTooLarge : money(sums[i]));
    return out;
}

std::unique_ptr<StaffReport> DataSheetReport(db::DataModule& dm, StaffLists& lists, const QString& site) {
    auto out = std::make_unique<StaffReport>();
    loadTemplate(out->report, QStringLiteral("staff_alapadatok.xml"));
    QList<QVariantMap> sheets;
    QHash<int, QList<QVariantMap>> periods;
    // The sheets cover whoever the operator list holds now, active or inactive, in that list's
    // order. A closed list gives no sheets.
    for (int key : lists.listedOperators()) {
        const QList<QVariantMap> rows = selectRows(
            dm,
            QStringLiteral(
                "select A.AZON, A.NEV, A.CIM, A.TEL, A.SZULHELY, A.SZULDATUM, A.SZEMIGSZAM, A.LEANYKORINEV, "
                "A.ANYJANEVE, A.ADOAZONOSITO, A.ADOSZAM, A.TAJ, A.MNYPDATUM, A.MNYPSZAM, A.KEZDOBRUTTOBER, "
                "A.CSALADIPOTLEK, A.MEGJEGY, A.EBEDIDO, V.MEGNEV as VEGZETTSEG, M.MEGNEV as MNYP, "
                "G.SZAMA as GYERMEK, (select first 1 C.MEGNEV from ALKCSOPTAGSAG T, ALKCSOP C "
                "where T.ALKAZON = A.AZON and T.ALKCSOPAZON = C.AZON order by T.AZON) as MUNKAKOR "
                "from ALK A left join ALKVEGZETTSEG V on V.AZON = A.ALKVEGZETTSEGAZON "
                "left join ALKMNYP M on M.AZON = A.ALKMNYPAZON left join ALKGYERMEK G on G.AZON = A.ALKGYERMEKAZON "
                "where A.AZON = :A"),
            {{QStringLiteral("A"), key}});
        // An operator whose row is gone gets no sheet, so sheet numbers can fall behind the
        // position in the key list.
        if (rows.isEmpty()) continue;
        QVariantMap sheet = rows.first();
        for (const char* date : {"SZULDATUM", "MNYPDATUM"})
            sheet.insert(QString::fromLatin1(date), shortDate(sheet.value(QString::fromLatin1(date))));
        sheet.insert(QStringLiteral("KEZDOBRUTTOBER"), money(DecimalOf(sheet.value(QStringLiteral("KEZDOBRUTTOBER")))));
        // Anything other than T, an empty value included, prints as Nem.
        sheet.insert(QStringLiteral("CSALADIPOTLEK"),
                     sheet.value(QStringLiteral("CSALADIPOTLEK")).toString() == QLatin1String("T")
                         ? QStringLiteral("Igen")
                         : QStringLiteral("Nem"));
        sheet.insert(QStringLiteral("EBEDIDO"), PlainFigure(DecimalOf(sheet.value(QStringLiteral("EBEDIDO")))));
        sheets << sheet;
        QList<QVariantMap> own;
        for (QVariantMap p : selectRows(dm,
                                        QStringLiteral("select BELEPESDATUM, KILEPESDATUM from ALKKIBELEPES "
                                                       "where ALKAZON = :A order by BELEPESDATUM desc"),
                                        {{QStringLiteral("A"), key}})) {
            p.insert(QStringLiteral("BELEPESDATUM"), shortDate(p.value(QStringLiteral("BELEPESDATUM"))));
            p.insert(QStringLiteral("KILEPESDATUM"), shortDate(p.value(QStringLiteral("KILEPESDATUM"))));
            own << p;
        }
        // The key is the sheet's row number in the master source. The sheet is already appended,
        // so one is taken off: the first gets 1 - 1 = 0.
        periods.insert(int(sheets.size()) - 1, own);
    }
    out->add(QStringLiteral("frxDBAlk"), sheets);
    // The hook below keeps a reference to this source. Both belong to the same StaffReport, which
    // is why the reference outlasts this function.
    RowsSource& detail = out->add(QStringLiteral("frxDBAlkkibelepes"));
    report::Report& r = out->report;
    // The employment periods follow the operator whose page prints.
    r.setBeforePrint(QStringLiteral("MasterData1"), [&detail, periods](report::Report& rep) {
        // The hook holds its own copy of the periods, because the local one ends with this
        // function. A row number without an entry gives an empty list.
        detail.setRows(periods.value(rep.row(QStringLiteral("frxDBAlk"))));
    });
    r.setText(QStringLiteral("Memo9"), site);
    return out;
}

int UpdateVacationDue(db::DataModule& dm, StaffLists& lists, const ReportPeriod& period, const QDateTime& now) {
    int changed = 0;
    db::Connection& conn = dm.connection();
    // The guard spans all the operators. An exception at any of them leaves before both commits at
    // the end.
    db::ActionGuard action(conn);
    for (int key : lists.listedOperators()) {
        const int due = CalcVacationEntitlement(ReadVacationInputs(dm, key, period.yearKey, period.yearName), now).due;
        db::Query q(conn);
        // "is distinct from" also holds when SZABIJAR is null, where <> would not, so an
        // entitlement not yet filled in is written. An unchanged one matches no row, and the
        // returned count covers real changes only.
        q.setSql(QStringLiteral("update ALK set SZABIJAR = :D where AZON = :A and SZABIJAR is distinct from :D"));
        q.setParam(QStringLiteral("D"), due);
        q.setParam(QStringLiteral("A"), key);
        // Only the execution sits in the retried call. It sets a fixed figure rather than adding
        // to one, so repeating it gives the same result.
        db::runAgainWhenADeskCommitted(conn, [&q] { q.execSql(); });
        changed += q.rowsAffected();
    }
    // The retaining commit stores the changes while leaving open cursors usable; the guard is told
    // of success only after it has gone through.
    conn.commitRetaining();
    action.commit();
    return changed;
}

std::unique_ptr<StaffReport> VacationSheetReport(db::DataModule& dm, StaffLists& lists, const ReportPeriod& period,
                                                 const QString& site) {
    auto out = std::make_unique<StaffReport>();
    loadTemplate(out->report, QStringLiteral("staff_szabadsag.xml"));
    QList<QVariantMap> sheets;
    QHash<int, QList<QVariantMap>> days;
    for (int key : lists.listedOperators()) {
        const QList<QVariantMap> rows = selectRows(
            dm, QStringLiteral("select AZON, NEV, SZABIJAR from ALK where AZON = :A"), {{QStringLiteral("A"), key}});
        if (rows.isEmpty()) continue;
        // Kinds 3 and 4 both count as taken here.
        const QList<QVariantMap> taken = selectRows(
            dm,
            QStringLiteral("select HONAPOKAZON as HONAP, HANYADIKA as NAP from ALKBEOSZTAS where ALKAZON = :A "
                           "and (NAPTIPUSAZON = 3 or NAPTIPUSAZON = 4) and EVEKAZON = :EV "
                           "order by EVEKAZON, HONAPOKAZON, HANYADIKA"),
            {{QStringLiteral("A"), key}, {QStringLiteral("EV"), period.yearKey}});
        QVariantMap sheet = rows.first();
        // The entitlement is the stored one, not worked out here. A null reads as 0 and is put
        // back as that number.
        const int due = sheet.value(QStringLiteral("SZABIJAR")).toInt();
        sheet.insert(QStringLiteral("SZABIJAR"), due);
        sheet.insert(QStringLiteral("KIVETT"), int(taken.size()));
        // With 25 due and 10 days taken, 15 are left. More days taken than due gives a negative
        // number, which is printed as it is.
        sheet.insert(QStringLiteral("MARADT"), due - int(taken.size()));
        // Here the sheet is not appended yet, so the size is already its row number. Moving this
        // below the append would give each sheet its neighbour's days.
        days.insert(int(sheets.size()), taken);
        sheets << sheet;
    }
    out->add(QStringLiteral("frxDBAlk"), sheets);
    RowsSource& detail = out->add(QStringLiteral("frxDBAlkszabi"));
    report::Report& r = out->report;
    // As in the data sheet report, the hook owns a copy of the days and picks those of the master
    // row being printed.
    r.setBeforePrint(QStringLiteral("MasterData1"), [&detail, days](report::Report& rep) {
        detail.setRows(days.value(rep.row(QStringLiteral("frxDBAlk"))));
    });
    r.setText(QStringLiteral("Memo9"), site);
    r.setText(QStringLiteral("MemoEv"), period.yearName);
    return out;
}

}  // namespace zovoza

namespace zovoza {

void StaffReportAction::openDialog() {
    // Declared outside the block so that the report and its sources last until the preview
    // returns, while the busy cursor ends with the block, before the preview opens.
    std::unique_ptr<StaffReport> built;
    report::PreparedReport prepared;
    {
        ui::BusyCursor busy;
        built = build_();
        prepared = built->report.prepare();
    }
    // Without a workstation row this is an empty name. A name that means the default printer is
    // passed on as an empty one.
    const QString printer = lists_.workstationValue(QStringLiteral("PRINTERA4")).toString().trimmed();
    report::previewReport(prepared, report::meansDefaultPrinter(printer) ? QString() : printer);
}

ReportPeriod ChosenPeriod(db::DataModule& dm) {
    db::Dataset& years = dm.dataset(QStringLiteral("Evek"));
    db::Dataset& months = dm.dataset(QStringLiteral("Honapok"));
    ReportPeriod p;
    // Year and month are read independently. A list that is closed or has no row leaves its key
    // and name as ReportPeriod sets them, so a caller can get a year without a month.
    if (years.isOpen() && years.recNo() > 0) {
        p.yearKey = years.field(QStringLiteral("AZON")).toInt();
        p.yearName = years.field(QStringLiteral("MEGNEV")).toString();
    }
    if (months.isOpen() && months.recNo() > 0) {
        p.monthKey = months.field(QStringLiteral("AZON")).toInt();
        p.monthName = months.field(QStringLiteral("MEGNEV")).toString();
    }
    return p;
}

}  // namespace zovoza
