/*
 * Gives the staff windows their datasets by role and runs the few queries and stored procedures
 * they share. The accessors look a dataset up in the data module on each call and keep nothing, so
 * every caller works on the same object, and a list reopened here changes for all windows bound to
 * it. The procedure calls do not commit; that is left to the caller's action, while keepStart and
 * endWork are the two places that commit.
 */
#include "staff/StaffData.h"

#include "core/SessionLists.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "shared/FlagColumn.h"

namespace zovoza {

db::Dataset& StaffData::named(const char* name) const { return dm_.dataset(QString::fromLatin1(name)); }

void StaffData::keepStart() const { dm_.commitRetaining(); }

// The order matters: the retaining commit keeps the transaction open, the hard commit then ends
// it, and the lists are closed last, after their work has been stored.
void StaffData::endWork() const {
    dm_.commitRetaining();
    dm_.connection().commit();
    for (const QString& name : dm_.datasetNames()) dm_.dataset(name).close();
}

db::Dataset& StaffData::groups() const { return named("Alkcsop"); }
db::Dataset& StaffData::groupMemberships() const { return named("Alkcsoptagsag"); }
db::Dataset& StaffData::employmentPeriods() const { return named("Alkkibelepes"); }
db::Dataset& StaffData::programs() const { return named("Alkprg"); }
db::Dataset& StaffData::wages() const { return named("Alkber"); }
db::Dataset& StaffData::wageItems() const { return named("Alkkibefiz"); }
db::Dataset& StaffData::workingTimes() const { return named("Alkmunkaido"); }
db::Dataset& StaffData::years() const { return named("Evek"); }
db::Dataset& StaffData::months() const { return named("Honapok"); }
db::Dataset& StaffData::yearCalendar() const { return named("Evesnaptar"); }
db::Dataset& StaffData::holidays() const { return named("Napok"); }
db::Dataset& StaffData::vatRates() const { return named("Afakulcs"); }
db::Dataset& StaffData::dayKinds() const { return named("Naptipus"); }
db::Dataset& StaffData::groupLayout() const { return named("Alkmegjelenit"); }
db::Dataset& StaffData::groupAllowedForms() const { return named("AlkcsopjogQuery2"); }
db::Dataset& StaffData::groupRefusedForms() const { return named("AlkcsopjogQuery1"); }
db::Dataset& StaffData::ownRights() const { return named("AlkjogQuery1"); }
db::Dataset& StaffData::system() const { return kelvora::SystemRows(dm_); }
db::Dataset& StaffData::maritalStates() const { return named("Alkmnyp"); }
db::Dataset& StaffData::childCounts() const { return named("Alkgyermek"); }
db::Dataset& StaffData::educations() const { return named("Alkvegzettseg"); }
db::Dataset& StaffData::warehouses() const { return named("Raktar"); }

// The grid number becomes part of the dataset name: grid 3 gives "AlkbeoA3" here and "Alkbeo3" in
// scheduleDays. It must lie within 1 to 9.
db::Dataset& StaffData::scheduleOperators(int grid) const { return dm_.dataset(QStringLiteral("AlkbeoA%1").arg(grid)); }

db::Dataset& StaffData::scheduleDays(int grid) const { return dm_.dataset(QStringLiteral("Alkbeo%1").arg(grid)); }

namespace {

// Swaps the statement on the existing dataset while it is closed, so references and bound controls
// remain attached and see the new rows after opening.
void reopenWith(db::Dataset& ds, const QString& sql) {
    ds.close();
    ds.setSql(sql);
    ds.open();
}

}  // namespace

// Keys up to 7 belong to the days of the week, so the filter on azon leaves only the holidays.
// This must agree with how NAPOK is filled.
void StaffData::listHolidays() {
    reopenWith(holidays(), QStringLiteral("select * from NAPOK where aktiv='T' and azon>7 order by megnev"));
}

// No order is requested, so callers must not rely on the sequence of the rows.
void StaffData::listAllDays() { reopenWith(holidays(), QStringLiteral("select * from NAPOK where aktiv='T'")); }

void StaffData::listGroups(bool active) {
    reopenWith(groups(), QStringLiteral("select * from ALKCSOP where aktiv='%1' order by megnev")
                             .arg(active ? QLatin1Char('T') : QLatin1Char('F')));
    // Reads all the rows at once, so the whole group list is in memory when the caller goes on.
    groups().fetchAll();
}

int StaffData::membershipCount(int operatorKey) const {
    db::Query q(dm_.connection(), QStringLiteral("MembershipCount"));
    q.clearSql();
    q.addLine(QStringLiteral("select count(azon)"));
    q.addLine(QStringLiteral("from alkcsoptagsag"));
    q.addLine(QStringLiteral("where alkazon=:Alkazon"));
    q.setParam(QStringLiteral("Alkazon"), operatorKey);
    q.open();
    // A count without grouping gives exactly one row, with 0 when the operator has no membership,
    // so no test for an empty result is needed.
    const int count = q.field(0).toInt();
    q.close();
    return count;
}

QVariant StaffData::latestYearName() const {
    db::Query latest(dm_.connection(), QStringLiteral("LatestYearName"));
    // On an empty table max gives one row holding null, which is passed on as a null value. As
    // long as the names are four digits, the greatest name is also the latest year, even when
    // compared as text.
    latest.setSql(QStringLiteral("select max(megnev) from Evek"));
    latest.open();
    const QVariant name = latest.eof() ? QVariant() : latest.field(0);
    latest.close();
    return name;
}

void StaffData::carryWageOver(const QVariant& wageRow) const {
    db::StoredProc& p = dm_.proc(QStringLiteral("P_Alkber_Modositas"));
    // The procedure object belongs to the data module and is used again by later calls, so old
    // parameters are cleared before new ones are set.
    p.clearParams();
    p.setParam(QStringLiteral("MELYIK"), wageRow);
    p.execute();
}

void StaffData::bookWageItem(const WageItem& item) const {
    db::StoredProc& p = dm_.proc(QStringLiteral("P_Alkkibefiz_Beszuras"));
    p.clearParams();
    // The amount goes in with the sign the caller gave it; the fine flag is passed separately and
    // does not turn the sign.
    p.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(item.amount));
    p.setParam(QStringLiteral("MEGJEGY"), item.description);
    p.setParam(QStringLiteral("MEGJEGY2"), item.secondNote);
    p.setParam(QStringLiteral("BUNTETES"), db::flagText(item.fine));
    p.setParam(QStringLiteral("HONAPOKAZON"), item.month);
    p.setParam(QStringLiteral("EVEKAZON"), item.year);
    p.setParam(QStringLiteral("ALKBERAZON"), item.wageRow);
    p.setParam(QStringLiteral("ALKAZON"), item.operatorKey);
    p.execute();
}

void StaffData::allowProgram(int operatorKey, const QString& program) const {
    db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Alkprg_Beszuras"));
    p.clearParams();
    p.setParam(QStringLiteral("ALKAZON"), operatorKey);
    p.setParam(QStringLiteral("MEGNEV"), program);
    p.setParam(QStringLiteral("MEGJEGY"), QString());
    p.execute();
}

// The caller picks the procedure, which must take the key of the row to delete in a parameter
// named MELYIK.
void StaffData::removeCardRow(const QString& procedure, const QVariant& key) const {
    db::StoredProc& p = dm_.proc(procedure);
    p.clearParams();
    p.setParam(QStringLiteral("MELYIK"), key);
    p.execute();
}

}  // namespace zovoza
