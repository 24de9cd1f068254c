/*
 * Gathers what a kitchen work sheet needs from the database and turns its rows into a prepared
 * report. posts(), units() and a4Printer() supply the choices and settings, and rows() asks a
 * stored procedure for one post, five units and a time window. PrepareWorkSheet takes those rows
 * with ready-made heading texts and reads no database itself. The count of five units runs through
 * the parameters, the SQL and the report's columns, so it can't be changed in one place alone.
 */
#include "frontdesk/preorders/WorkSheetData.h"

#include "core/ProcedureModes.h"
#include "core/ReportRows.h"
#include "core/WorkstationSettings.h"
#include "database/DataModule.h"
#include "frontdesk/preorders/OrderRows.h"
#include "report/Report.h"

namespace kelvora {
namespace {

// The data source is registered under this name and the row callback asks for its row by it, so
// both uses have to agree.
const QString kSheetSource = QStringLiteral("frxDBKMTorzs_Gyartas_Munkalap");

}  // namespace

QList<ReceiptPost> WorkSheetData::posts() {
    QList<ReceiptPost> out;
    for (const QVariantMap& row : AllRows(
             dm_.connection(), QStringLiteral("select AZON, MEGNEV from KAJAGYPOSZT where Aktiv='T' and Gyartasnal='T' "
                                              "order by Megnev, Azon")))
        out.append({row.value(QStringLiteral("AZON")).toInt(), row.value(QStringLiteral("MEGNEV")).toString()});
    return out;
}

WorkSheetUnits WorkSheetData::units(int workstation) {
    WorkSheetUnits units = kDefaultWorkSheetUnits;
    // Slots count from 0 and the setting's columns from 1, so units[0] is read from
    // MUNKALAPEGYSEG1. Each slot falls back by itself: with only column 3 filled, with 7, the
    // result is {2, 10, 7, 25, 26}.
    for (size_t i = 0; i < units.size(); ++i) {
        const QVariant unit = WorkstationSetting(dm_, workstation, QStringLiteral("MUNKALAPEGYSEG%1").arg(i + 1));
        if (!unit.isNull() && unit.isValid()) units[i] = unit.toInt();
    }
    return units;
}

QList<QVariantMap> WorkSheetData::rows(int post, const WorkSheetUnits& units, const QDateTime& from,
                                       const QDateTime& to) {
    QVariantMap params{{QStringLiteral("Melyik"), procmode::worksheet::kDueBetween},
                       {QStringLiteral("Kajagyposztazon"), post},
                       {QStringLiteral("Datumtol"), from},
                       {QStringLiteral("Datumig"), to}};
    // Fills Egysegazon1 to Egysegazon5, the five names the statement below spells out. A longer
    // array would add parameters that the statement doesn't use.
    for (size_t i = 0; i < units.size(); ++i) params.insert(QStringLiteral("Egysegazon%1").arg(i + 1), units[i]);
    return RowsOf(dm_,
                  QStringLiteral("select * from Proc_KMTorzs_Gyartas_Munkalap(:Melyik,:Kajagyposztazon,:Egysegazon1,"
                                 ":Egysegazon2,:Egysegazon3,:Egysegazon4,:Egysegazon5,:Datumtol,:Datumig)"),
                  params);
}

QString WorkSheetData::a4Printer(int workstation) {
    // Trimmed before the test, so a setting of blanks alone also counts as empty.
    const QString printer = WorkstationSetting(dm_, workstation, QStringLiteral("PRINTERA4")).toString().trimmed();
    return printer.isEmpty() || printer == QLatin1String("-") ? QStringLiteral("Default") : printer;
}

report::PreparedReport PrepareWorkSheet(const QList<QVariantMap>& rows, const WorkSheetHeading& heading,
                                        const QDateTime& now) {
    report::Report r;
    r.load(QStringLiteral(":/reports/munkalap.xml"));
    QStringList fields{QStringLiteral("MEGNEV"), QStringLiteral("OSSZESEN")};
    for (int unit = 1; unit <= 5; ++unit)
        fields << QStringLiteral("MENNYISEGR%1").arg(unit) << QStringLiteral("MENNYISEGK%1").arg(unit);
    // The report gets the address of this local object, so prepare() has to run before the
    // function returns.
    report::RowsDataSource source(kSheetSource, rows, fields);
    r.setDataSource(&source);
    r.setText(QStringLiteral("Memo2"), heading.firstWeekday);
    r.setText(QStringLiteral("Memo3"), heading.window);
    r.setText(QStringLiteral("Memo4"), heading.lastWeekday);
    r.setText(QStringLiteral("Memo16"), heading.operatorName);
    // The first, third and every further odd row bold, so the eye keeps to its row.
    r.setBeforePrint(QStringLiteral("MasterData1"), [](report::Report& rep) {
        const bool bold = rep.row(kSheetSource) % 2 == 0;
        // The flag is written for odd and even rows alike, because the same memo objects serve row
        // after row: setting only true would leave the rows that follow bold too.
        for (const char* memo : {"MemoD0", "MemoD1", "MemoR1", "MemoK1", "MemoR2", "MemoK2", "MemoR3", "MemoK3",
                                 "MemoR4", "MemoK4", "MemoR5", "MemoK5"})
            rep.object(QString::fromLatin1(memo))->font.bold = bold;
    });
    return r.prepare(now);
}

}  // namespace kelvora
