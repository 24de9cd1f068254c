/*
 * Looks after instructors, their class assignments, the pay tables with their bands, and the way
 * of pay from calculation to payout. computePay fills a list for the selected instructor, its rows
 * are copied to the waiting items, settle closes those, and recordStaffPay writes a ledger row.
 * Some datasets are the data module's and some are held by this object; the instructor list's
 * current row steers the detail lists and several writes. Writes run under an ActionGuard and are
 * committed before the list they changed is read again.
 */
#include "frontdesk/courses/InstructorData.h"

#include "core/CourseLists.h"
#include "core/ProcedureModes.h"
#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "shared/FlagColumn.h"

namespace kelvora {

namespace {

// Both texts leave out keys of 1 and below and differ only in the flag, so one reading never mixes
// active and inactive instructors.
const QString kActiveInstructors = QStringLiteral("select * from OKTATOK where aktiv='T' and azon>1 order by nev");
const QString kInactiveInstructors = QStringLiteral("select * from OKTATOK where aktiv='F' and azon>1 order by nev");

db::Dataset& opened(db::Dataset& d) {
    if (!d.isOpen()) d.open();
    return d;
}

// Closing loses the current row, so the key is used to find it again. A null key, or one that is
// no longer in the list, restores nothing.
void reopenOn(db::Dataset& list, const QVariant& key) {
    list.close();
    list.open();
    list.fetchAll();
    if (key.isValid() && !key.isNull()) list.locate(QStringLiteral("AZON"), key);
}

// Returned by value, so the key survives the closing of the list when it is handed to reopenOn.
QVariant currentKey(db::Dataset& list) {
    return list.isOpen() && list.currentIndex() >= 0 ? list.field(QStringLiteral("AZON")) : QVariant();
}

QVariant decimalValue(const db::Decimal& d) { return QVariant::fromValue(d); }

db::Decimal decimalOf(const QVariant& v) {
    // A value that already is a Decimal is taken as it is; others go through their text, and null
    // or unreadable text becomes zero. waitingTotal relies on this, because a sum over no rows is
    // null.
    if (v.userType() == qMetaTypeId<db::Decimal>()) return v.value<db::Decimal>();
    if (v.isNull()) return {};
    return db::Decimal::parse(v.toString()).value_or(db::Decimal());
}

}  // namespace

InstructorData::InstructorData(db::DataModule& dm, const Session& session, const Clock& clock)
    : dm_(dm), session_(session), clock_(clock) {}

// Defined where db::Dataset is a complete type, which the unique_ptr slots need for deleting their
// datasets.
InstructorData::~InstructorData() = default;

// A list of the data module that only these windows read, given the columns they show.
db::Dataset& InstructorData::shared(const QString& name, const QString& sql, bool readOnly, db::Dataset* master) {
    db::Dataset& d = dm_.dataset(name);
    // The SQL text itself tells whether the dataset is already set up. While it matches, the
    // dataset is returned untouched, with its open state and row; otherwise it is closed and given
    // text, options and master together. It can come back closed, so callers open it through
    // opened() or reopenOn().
    if (d.sql() != sql) {
        d.close();
        d.setSql(sql);
        db::DatasetOptions o = d.options();
        o.readOnly = readOnly;
        o.noInsert = true;
        o.noDelete = true;
        d.setOptions(o);
        d.setMaster(master);
    }
    return d;
}

db::Dataset& InstructorData::own(std::unique_ptr<db::Dataset>& slot, const QString& name, const QString& sql) {
    // Built at first use and kept in the slot afterwards; on later calls the name and the text are
    // not looked at.
    if (!slot) {
        slot = std::make_unique<db::Dataset>(dm_.connection(), name, sql);
        db::DatasetOptions o;
        o.readOnly = true;
        slot->setOptions(o);
    }
    return *slot;
}

db::Dataset& InstructorData::instructors() { return CourseLists(dm_).instructors(); }

// The instructor list is the master, so :azon, which no method here sets, follows its current row.
// The left joins keep an assignment in the list even when a row it refers to is absent.
db::Dataset& InstructorData::assignments() {
    return shared(QStringLiteral("Oktatokber"),
                  QStringLiteral("select OB.AZON, OB.OKTATOKAZON, OB.EDZESTIPUSAZON, E.MEGNEV as ORA, "
                                 "BF.MEGNEV as BERTABLA, L.IGENNEM as JUTALEKSZ, OB.DATUM, A.NEV as KEZELO, "
                                 "JT.MEGNEV as JUTALEKTIPUS from OKTATOKBER OB "
                                 "left join EDZESTIPUS E on E.AZON = OB.EDZESTIPUSAZON "
                                 "left join BERTABLAFEJ BF on BF.AZON = OB.BERTABLAFEJAZON "
                                 "left join ALK A on A.AZON = OB.ALKAZON "
                                 "left join LOGIK L on L.AZON = OB.JUTALEK "
                                 "left join JUTALEKTIPUS JT on JT.AZON = OB.JUTALEKTIPUSAZON "
                                 "where OB.OKTATOKAZON = :azon order by E.MEGNEV, OB.AZON"),
                  true, &instructors());
}

db::Dataset& InstructorData::payTables() {
    return shared(QStringLiteral("Bertablafej"), QStringLiteral("select * from BERTABLAFEJ order by MEGNEV, AZON"),
                  false, nullptr);
}

db::Dataset& InstructorData::bands() {
    db::Dataset& d = shared(QStringLiteral("Bertabla"),
                            QStringLiteral("select * from BERTABLA where BERTABLAFEJAZON = :azon order by FOTOL, AZON"),
                            false, &payTables());
    // The lookup field shows the rate's MEGNEV for KAMATAZON. The test makes sure it is added
    // once, on a closed dataset, with the rates opened for it.
    if (!d.isLookupField(QStringLiteral("KAMATSZ"))) {
        d.close();
        d.addLookupField(QStringLiteral("KAMATSZ"), QStringLiteral("KAMATAZON"), &opened(rates()),
                         QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    }
    return d;
}

db::Dataset& InstructorData::rates() { return dm_.dataset(QStringLiteral("Kamat")); }

db::Dataset& InstructorData::classTypes() { return CourseLists(dm_).trainingTypes(); }

// computePay sets the parameters. The fixed order gives the row numbers that computedRow and
// moveAllToWaiting work with.
db::Dataset& InstructorData::computed() {
    return own(computed_, QStringLiteral("Oktatokkifiz_Lekerdez"),
               QStringLiteral("select * from PROC_OKTATOKKIFIZ_LEKERDEZ(:Datumtol, :Datumig, :Oktatokazon, "
                              ":Kupontbeszamol, :Ingyenestbeszamol) order by ORADATUM, ORATIPUS, SORSZAM"));
}

// Holds only the unsettled items of the selected instructor, so an item leaves the list at the
// first reading after it was settled.
db::Dataset& InstructorData::waiting() {
    return shared(QStringLiteral("Oktatokkifiz"),
                  QStringLiteral("select K.*, O.NEV, T.MEGNEV as TEREMMEGNEV, E.MEGNEV as ORAMEGNEV, "
                                 "F.MEGNEV as FIZMODMEGNEV from OKTATOKKIFIZ K "
                                 "left join OKTATOK O on O.AZON = K.OKTATOKAZON "
                                 "left join TEREM T on T.AZON = K.TEREMAZON "
                                 "left join EDZESTIPUS E on E.AZON = K.EDZESTIPUSAZON "
                                 "left join FIZMOD F on F.AZON = K.FIZMODAZON "
                                 "where K.OKTATOKAZON = :azon and K.KIFIZETVE = 'F' "
                                 "order by K.ORADATUM, K.AZON"),
                  true, &instructors());
}

// listSettled sets the parameters and opens the list; the first argument of the procedure is fixed
// at 1.
db::Dataset& InstructorData::settled() {
    return own(settled_, QStringLiteral("Oktatokkifizetve"),
               QStringLiteral("select * from PROC_LEKERDEZO4(1, :Oktatokazon, :Datumtol, :Datumig)"));
}

db::Dataset& InstructorData::employees() {
    return own(employees_, QStringLiteral("Dolgozok"),
               QStringLiteral("select AZON, NEV from ALK where Aktiv='T' and Belephet='T' and Azon>1 order by nev"));
}

void InstructorData::openLists() {
    opened(instructors()).fetchAll();
    // Masters stand before their details: the instructors are opened above, before assignments and
    // waiting items, and the pay tables before the bands.
    for (db::Dataset* d : {&rates(), &classTypes(), &payTables(), &bands(), &assignments(), &waiting()})
        opened(*d).fetchAll();
}

void InstructorData::filterInstructors(bool active) {
    db::Dataset& list = instructors();
    // Read before the list is closed. After a switch from active to inactive the kept key is not
    // in the new list; it restores the row when the same filter is read again.
    const QVariant kept = currentKey(list);
    list.close();
    list.setSql(active ? kActiveInstructors : kInactiveInstructors);
    reopenOn(list, kept);
}

// Without a current row the null key becomes 0, and computePay, settle and listSettled pass that 0
// on as the instructor.
int InstructorData::selectedInstructor() { return currentKey(instructors()).toInt(); }

QString InstructorData::selectedInstructorName() {
    db::Dataset& list = instructors();
    return list.isOpen() && list.currentIndex() >= 0 ? list.field(QStringLiteral("NEV")).toString() : QString();
}

int InstructorData::operatorKey() { return session_.operatorKey(); }

QVariant InstructorData::workstation(const QString& column) { return session_.settings().value(column); }

// A unit key of 0 or below is sent to the procedures as null.
QVariant InstructorData::currentUnit() { return session_.unitKey() > 0 ? QVariant(session_.unitKey()) : QVariant(); }

void InstructorData::addInstructor(const NewInstructor& instructor) {
    {
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Oktatok_Beszuras"));
        // The procedure object is the data module's and is used again, so values left by an
        // earlier call are cleared first.
        p.clearParams();
        p.setParam(QStringLiteral("NEV"), instructor.name);
        p.setParam(QStringLiteral("MEGJEGY"), instructor.remark);
        p.setParam(QStringLiteral("TELJESNEV"), instructor.fullName);
        p.setParam(QStringLiteral("CIM"), instructor.address);
        p.setParam(QStringLiteral("EMAIL"), instructor.email);
        p.setParam(QStringLiteral("TEL"), instructor.phone);
        p.setParam(QStringLiteral("AKTIV"), flagText(instructor.active));
        p.setParam(QStringLiteral("ALKAZON"), operatorKey());
        p.execute();
        guard.commit();
    }
    // Stands outside the block, so the guard is finished before the list is read again. The
    // earlier selection is kept; the new instructor appears only if the list's present filter
    // admits him.
    reopenOn(instructors(), currentKey(instructors()));
}

// Counts in the table and not in the assignments list, so the answer does not depend on which
// instructor is selected. assign makes no such test of its own.
bool InstructorData::hasAssignment(int instructor, int classType) {
    db::Query q(dm_.connection());
    q.setSql(QStringLiteral("select count(*) from OKTATOKBER where OKTATOKAZON = :O and EDZESTIPUSAZON = :E"));
    q.setParam(QStringLiteral("O"), instructor);
    q.setParam(QStringLiteral("E"), classType);
    q.open();
    return q.field(0).toInt() > 0;
}

void InstructorData::assign(int instructor, int classType, int payTable, const CommissionChoice& commission) {
    {
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Oktatokber_Beszuras"));
        p.clearParams();
        p.setParam(QStringLiteral("OKTATOKAZON"), instructor);
        p.setParam(QStringLiteral("EDZESTIPUSAZON"), classType);
        p.setParam(QStringLiteral("BERTABLAFEJAZON"), payTable);
        p.setParam(QStringLiteral("JUTALEK"), commission.flag);
        p.setParam(QStringLiteral("JUTALEKTIPUSAZON"), commission.kind);
        p.setParam(QStringLiteral("ALKAZON"), operatorKey());
        p.execute();
        guard.commit();
    }
    // No key is passed, so the new assignment is not selected; the list stands where opening
    // leaves it.
    reopenOn(assignments(), QVariant());
}

void InstructorData::removeAssignment(const QVariant& key) {
    {
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Oktatokber_Torles"));
        p.clearParams();
        p.setParam(QStringLiteral("MELYIK"), key);
        p.execute();
        guard.commit();
    }
    reopenOn(assignments(), QVariant());
}

void InstructorData::addPayTable(const QString& name, const QString& remark) {
    QVariant added;
    {
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Bertablafej_Beszuras"));
        p.clearParams();
        p.setParam(QStringLiteral("MEGNEV"), name);
        p.setParam(QStringLiteral("MEGJEGY"), remark);
        p.setParam(QStringLiteral("ALKAZON"), operatorKey());
        p.execute();
        db::Query q(dm_.connection());
        // Read on the same connection before the commit, the highest key is taken as that of the
        // table just added. Reopening then selects this table, and the bands follow it as their
        // master.
        q.setSql(QStringLiteral("select max(AZON) from BERTABLAFEJ"));
        q.open();
        added = q.field(0);
        guard.commit();
    }
    reopenOn(payTables(), added);
}

void InstructorData::removePayTable(const QVariant& key) {
    {
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Bertablafej_Torles"));
        p.clearParams();
        p.setParam(QStringLiteral("MELYIK"), key);
        p.execute();
        guard.commit();
    }
    // The removed table cannot be selected again, so no key is passed.
    reopenOn(payTables(), QVariant());
}

// The band goes to the given pay table, while the reopened list shows the bands of the selected
// one. The rate is a QVariant and can be null; the fixed pay always has a value.
void InstructorData::addBand(int from, int to, const db::Decimal& fixedPay, const QVariant& rate, int payTable) {
    {
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Bertabla_Beszuras"));
        p.clearParams();
        p.setParam(QStringLiteral("FOTOL"), from);
        p.setParam(QStringLiteral("FOIG"), to);
        p.setParam(QStringLiteral("OKTATOBER"), decimalValue(fixedPay));
        p.setParam(QStringLiteral("KAMATAZON"), rate);
        p.setParam(QStringLiteral("BERTABLAFEJAZON"), payTable);
        p.setParam(QStringLiteral("ALKAZON"), operatorKey());
        p.execute();
        guard.commit();
    }
    reopenOn(bands(), QVariant());
}

void InstructorData::removeBand(const QVariant& key) {
    {
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Bertabla_Torles"));
        p.clearParams();
        p.setParam(QStringLiteral("MELYIK"), key);
        p.execute();
        guard.commit();
    }
    reopenOn(bands(), QVariant());
}

void InstructorData::computePay(const QDate& from, const QDate& to) {
    db::Dataset& d = computed();
    // The list has to run again for new parameters, so it is closed before they are set and opened
    // after.
    d.close();
    d.setParam(QStringLiteral("Datumtol"), from);
    d.setParam(QStringLiteral("Datumig"), to);
    d.setParam(QStringLiteral("Oktatokazon"), selectedInstructor());
    d.setParam(QStringLiteral("Kupontbeszamol"), workstation(QStringLiteral("KUPONTBESZAMOL")));
    d.setParam(QStringLiteral("Ingyenestbeszamol"), workstation(QStringLiteral("INGYENESTBESZAMOL")));
    d.open();
    // Read whole, so that the row count and the row numbers cover the full period.
    d.fetchAll();
}

ComputedPay InstructorData::computedRow(int index) {
    db::Dataset& d = computed();
    // Reads from the row of the given number, not from the current one, and finds fields by name.
    // A null number comes out as 0 and a null amount as zero. The index must lie within the
    // computed list.
    auto at = [&](const char* field) { return d.value(index, d.fieldIndex(QLatin1String(field))); };
    ComputedPay pay;
    pay.instructor = at("OKTAZON").toInt();
    pay.headcount = at("LETSZAM").toInt();
    pay.room = at("TEREMAZON").toInt();
    pay.classType = at("EDZESTIPUSAZON").toInt();
    pay.day = at("ORADATUM").toDate();
    pay.slot = at("SORSZAM").toInt();
    pay.amount = decimalOf(at("OSSZEG"));
    pay.classKind = at("ORATIPUS").toString();
    pay.remark = at("MEGJEGY").toString();
    return pay;
}

// Neither guards nor commits: the caller does both, which lets moveAllToWaiting write many rows
// under one commit. Amount and note come separately, as they can differ from what was computed;
// the computed remark goes beside the note into MEGJEGY2.
void InstructorData::writeWaiting(const ComputedPay& pay, const db::Decimal& amount, const QString& note,
                                  int paymentMode) {
    db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Oktatokkifiz_Beszuras"));
    p.clearParams();
    p.setParam(QStringLiteral("TEREMAZON"), pay.room);
    p.setParam(QStringLiteral("ORADATUM"), pay.day);
    p.setParam(QStringLiteral("SORSZAM"), pay.slot);
    p.setParam(QStringLiteral("OKTATOKAZON"), pay.instructor);
    p.setParam(QStringLiteral("TAGLETSZAM"), pay.headcount);
    p.setParam(QStringLiteral("EDZESTIPUSAZON"), pay.classType);
    p.setParam(QStringLiteral("MEGJEGY"), note);
    p.setParam(QStringLiteral("OSSZEG"), decimalValue(amount));
    p.setParam(QStringLiteral("FIZMODAZON"), paymentMode);
    p.setParam(QStringLiteral("ORATIPUS"), pay.classKind);
    p.setParam(QStringLiteral("MEGJEGY2"), pay.remark);
    p.setParam(QStringLiteral("ALKAZON"), operatorKey());
    p.execute();
}

// Keeps the selection as long as its item is still waiting.
void InstructorData::reopenWaiting() { reopenOn(waiting(), currentKey(waiting())); }

void InstructorData::moveToWaiting(const ComputedPay& pay, const db::Decimal& amount, const QString& note,
                                   int paymentMode) {
    {
        db::ActionGuard guard(dm_.connection());
        writeWaiting(pay, amount, note, paymentMode);
        guard.commit();
    }
    // Only the waiting list is read again; the computed list stays as computePay left it.
    reopenWaiting();
}

void InstructorData::moveAllToWaiting(int paymentMode) {
    db::Dataset& d = computed();
    // Until computePay has opened the list there is nothing to move.
    if (!d.isOpen()) return;
    d.fetchAll();
    {
        // One guard surrounds the whole loop: an exception at any row skips the commit, so the
        // rows are committed together or not at all.
        db::ActionGuard guard(dm_.connection());
        for (int i = 0; i < d.recordCount(); ++i) {
            const ComputedPay pay = computedRow(i);
            // Each row is rounded by itself, so the waiting total can differ slightly from the
            // rounded sum of the computed amounts. The note stays empty.
            writeWaiting(pay, RoundToForint(pay.amount), QString(), paymentMode);
        }
        guard.commit();
    }
    reopenWaiting();
}

void InstructorData::removeWaiting(const QVariant& key) {
    {
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Oktatokkifiz_Torles"));
        p.clearParams();
        p.setParam(QStringLiteral("MELYIK"), key);
        p.execute();
        guard.commit();
    }
    reopenWaiting();
}

void InstructorData::removeAllWaiting() {
    // Opened here if need be, so this also works before openLists.
    db::Dataset& d = opened(waiting());
    d.fetchAll();
    QVariantList keys;
    // The keys are gathered before the first deletion. Only the items in the list as last read are
    // removed, which are those of the selected instructor.
    for (int i = 0; i < d.recordCount(); ++i) keys << d.value(i, d.fieldIndex(QStringLiteral("AZON")));
    {
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Oktatokkifiz_Torles"));
        for (const QVariant& key : keys) {
            // Cleared for each key, because one procedure object serves the whole loop.
            p.clearParams();
            p.setParam(QStringLiteral("MELYIK"), key);
            p.execute();
        }
        guard.commit();
    }
    reopenWaiting();
}

void InstructorData::correctWaiting(const QVariant& key, const db::Decimal& amount, const QString& note,
                                    int paymentMode) {
    {
        db::ActionGuard guard(dm_.connection());
        db::Query q(dm_.connection());
        // A settled item keeps what it was paid as.
        q.setSql(
            QStringLiteral("update OKTATOKKIFIZ set OSSZEG = :S, MEGJEGY = :M, FIZMODAZON = :F "
                           "where AZON = :A and KIFIZETVE = 'F'"));
        q.setParam(QStringLiteral("S"), decimalValue(amount));
        q.setParam(QStringLiteral("M"), note);
        q.setParam(QStringLiteral("F"), paymentMode);
        q.setParam(QStringLiteral("A"), key);
        // The parameters are set outside the lambda, so a repeated run sends the same values. If
        // the item has been settled meanwhile, the update matches no row and changes nothing.
        db::runAgainWhenADeskCommitted(dm_.connection(), [&q] { q.execSql(); });
        guard.commit();
    }
    reopenWaiting();
}

void InstructorData::toggleChecked(const QVariant& key) {
    {
        db::ActionGuard guard(dm_.connection());
        db::Query q(dm_.connection());
        // Flips the value stored in the table, not the one on the screen: 'F' becomes 'T', while
        // 'T' or null becomes 'F'. Settled items are left alone.
        q.setSql(
            QStringLiteral("update OKTATOKKIFIZ set ELLENORIZVE = iif(ELLENORIZVE = 'F', 'T', 'F') "
                           "where AZON = :A and KIFIZETVE = 'F'"));
        q.setParam(QStringLiteral("A"), key);
        db::runAgainWhenADeskCommitted(dm_.connection(), [&q] { q.execSql(); });
        guard.commit();
    }
    // The toggled item is selected afterwards, even if another row was current before.
    reopenOn(waiting(), key);
}

// Leaves the settling to one procedure call for the selected instructor, stamped with the clock's
// time, and returns the number the procedure reports. That number does not come from the rows on
// the screen, which may be older than the table.
int InstructorData::settle() {
    int settledCount = 0;
    {
        db::ActionGuard guard(dm_.connection());
        db::StoredProc& p = dm_.proc(QStringLiteral("Proc_Oktatokkifiz_Rendezes"));
        p.clearParams();
        p.setParam(QStringLiteral("OKTATOKAZON"), selectedInstructor());
        p.setParam(QStringLiteral("EGYSEGAZON"), currentUnit());
        p.setParam(QStringLiteral("MOST"), clock_.now());
        p.setParam(QStringLiteral("ALKAZON"), operatorKey());
        p.execute();
        settledCount = p.output(QStringLiteral("DARAB")).toInt();
        guard.commit();
    }
    reopenWaiting();
    return settledCount;
}

// Asks the table directly, so the list and its selection play no part. An instructor without
// waiting items has a total of zero.
db::Decimal InstructorData::waitingTotal(int instructor) {
    db::Query q(dm_.connection());
    q.setSql(
        QStringLiteral("select sum(osszeg) from Oktatokkifiz where Oktatokazon = :Oktatokazonosito "
                       "and Kifizetve = 'F'"));
    q.setParam(QStringLiteral("Oktatokazonosito"), instructor);
    q.open();
    return decimalOf(q.field(0));
}

std::optional<db::Decimal> InstructorData::settledTotal(int instructor, const QDate& from, const QDate& to) {
    db::Query q(dm_.connection());
    // Adds two sources: settled items, and negative ledger rows of the instructor kind turned
    // positive. Ledger rows tied to an item are left out, as the item already counts. Settled
    // items of 12000 and 8000 with an untied ledger row of -5000 give 25000. With `union all`
    // equal amounts stay separate; a plain `union` would merge two payments of 5000 into one.
    q.setSql(
        QStringLiteral("select sum(tb.osszeg) from (select Osszeg from OKTATOKKIFIZ where Oktatokazon = :Oktatokazon "
                       "and Datum between :Datumtol and :Datumig and Kifizetve = 'T' "
                       "union all select -Osszeg from TTorzs where Oktatokazon = :Oktatokazon and Bekifizmodazon = %1 "
                       "and Osszeg < 0 and Datum between :Datumtol and :Datumig "
                       "and Oktatokkifizazon is null) as tb")
            .arg(procmode::ledger::kInstructor));
    q.setParam(QStringLiteral("Oktatokazon"), instructor);
    q.setParam(QStringLiteral("Datumtol"), QDateTime(from, QTime(0, 0)));
    q.setParam(QStringLiteral("Datumig"), QDateTime(to, QTime(0, 0)));
    q.open();
    // A null sum means that no row was found, which the caller can tell apart from a total of
    // zero.
    if (q.isNull(0)) return std::nullopt;
    return decimalOf(q.field(0));
}

// Lists for the selected instructor, unlike settledTotal, which is told the instructor; for both
// to speak of the same person the caller must pass the selected key there.
void InstructorData::listSettled(const QDate& from, const QDate& to) {
    db::Dataset& d = settled();
    d.close();
    d.setParam(QStringLiteral("Oktatokazon"), selectedInstructor());
    d.setParam(QStringLiteral("Datumtol"), from);
    d.setParam(QStringLiteral("Datumig"), to);
    d.open();
    d.fetchAll();
}

// Writes one ledger row and reads no list again, so the guard needs no block of its own. The
// amount keeps the sign it comes with, and settledTotal counts only negative ledger rows.
void InstructorData::recordStaffPay(const StaffPayEntry& entry) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& p = dm_.proc(QStringLiteral("Proc_TTorzs_Beszuras"));
    p.clearParams();
    p.setParam(QStringLiteral("OSSZEG"), decimalValue(entry.signedAmount));
    p.setParam(QStringLiteral("BEKIFIZMODAZON"), StaffPayLedgerKind(entry.kind));
    // Only pay of the Instructor kind carries an instructor key. For other kinds it is null and
    // the row names the person by text alone, so it cannot enter an instructor's settledTotal.
    p.setParam(QStringLiteral("OKTATOKAZON"), entry.kind == StaffPayKind::Instructor ? entry.instructor : QVariant());
    p.setParam(QStringLiteral("EGYEBMEGNEV"), entry.personName);
    p.setParam(QStringLiteral("MEGJEGY"), entry.note);
    p.setParam(QStringLiteral("FIZMODAZON"), entry.paymentMode);
    p.setParam(QStringLiteral("DATUMTOL"), entry.from);
    p.setParam(QStringLiteral("DATUMIG"), entry.to);
    p.setParam(QStringLiteral("EGYSEGAZON"), currentUnit());
    p.setParam(QStringLiteral("ALKAZON"), operatorKey());
    p.execute();
    guard.commit();
}

}  // namespace kelvora
