/*
 * Loads the wage rows and the payroll employee list for the chosen period. Year and month come
 * from the current rows of Evek and Honapok, so these must be placed first. Each reload ends by
 * putting its dataset back on a matching row.
 */
#include "staff/WageRows.h"

#include "database/DataModule.h"
#include "staff/StaffForms.h"
#include "staff/StaffStartup.h"

namespace zovoza {

void LoadWageRows(db::DataModule& dm) {
    db::Dataset& ber = dm.dataset(QStringLiteral("Alkber"));
    // Stores a row still being edited before close() would discard it.
    PostIfEditing(ber);
    ber.close();
    ber.setSql(
        QStringLiteral("select * from ALKBER AB, ALKMUNKAIDO AM where AB.alkazon=:azon "
                       "and AB.Alkmunkaidoazon=AM.Azon and AB.Evekazon=:Ev order by AB.honapokazon"));
    db::Dataset& evek = dm.dataset(QStringLiteral("Evek"));
    // Without a chosen year the parameter is null, which equals nothing in SQL, so the list comes
    // up empty.
    ber.setParam(QStringLiteral("Ev"),
                 evek.isOpen() && evek.recNo() > 0 ? evek.field(QStringLiteral("AZON")) : QVariant());
    ber.open();
    ber.fetchAll();
    LocateWageMonth(dm);
}

bool LocateWageMonth(db::DataModule& dm) {
    db::Dataset& ber = dm.dataset(QStringLiteral("Alkber"));
    db::Dataset& honapok = dm.dataset(QStringLiteral("Honapok"));
    if (!ber.isOpen() || !honapok.isOpen() || honapok.recNo() == 0) return false;
    return ber.locate(QStringLiteral("HONAPOKAZON"), honapok.field(QStringLiteral("AZON")));
}

void ReloadPayrollEmployees(db::DataModule& dm, int chosenOperator) {
    const QDate first = startup::ChosenMonthFirstDay(dm);
    const QDate last = startup::ChosenMonthLastDay(dm);
    if (first.isValid()) {
        db::StoredProc& active = dm.proc(QStringLiteral("P_Alk_Aktiv"));
        active.clearParams();
        active.setParam(QStringLiteral("DATUMTOL"), first);
        active.setParam(QStringLiteral("DATUMIG"), last);
        active.execute();
        // The procedure's results are committed before the employee list is opened again; without
        // a valid month the procedure is skipped, but the list is still reopened.
        dm.commitRetaining();
    }
    startup::OpenPayrollEmployees(dm);
    if (chosenOperator) dm.dataset(QStringLiteral("AlkbeoA9")).locate(QStringLiteral("AZON"), chosenOperator);
}

}  // namespace zovoza
