/*
 * Gives the windows that act on a sold pass their access to the shared lists. The object holds
 * only a reference to the data module, so separate instances work on the same datasets and current
 * rows. The methods that read a selection answer null, 0 or an empty value when the list is
 * missing, closed or without a current row, and the refreshes for stock and course payments pass
 * over closed lists. The history methods instead build a new dataset for each call, which the
 * caller owns.
 */
#include "frontdesk/passes/SoldPassData.h"

#include "core/CourseLists.h"
#include "core/MemberLists.h"
#include "core/OpenCreditList.h"
#include "core/ProductLists.h"
#include "database/DataModule.h"
#include "database/Query.h"

#include <QStringList>

namespace kelvora {
namespace {

// The lines are joined with single blanks, so no fragment needs a trailing space of its own.
// BTorzsazon is not set here: the caller has to supply it before reading.
std::unique_ptr<db::Dataset> readOnlyList(db::DataModule& dm, const char* name, const QStringList& lines) {
    db::DatasetOptions o;
    o.readOnly = true;
    o.noInsert = true;
    o.noDelete = true;
    return std::make_unique<db::Dataset>(dm.connection(), QString::fromLatin1(name), lines.join(QLatin1Char(' ')), o);
}

// A missing or closed list is left alone, so a refresh does not open a list that was not in use.
void reopenIfOpen(db::Dataset* d) {
    if (d && d->isOpen()) d->reopenKeepPosition();
}

void reopenIfOpen(db::DataModule& dm, const QString& name) { reopenIfOpen(dm.findDataset(name)); }

}  // namespace

SoldPassData::SoldPassData(db::DataModule& dm) : dm_(dm) {}

db::Dataset& SoldPassData::soldPasses() { return MemberLists(dm_).passList(); }

db::Dataset* SoldPassData::selectedPass() {
    db::Dataset* list = MemberLists(dm_).findPassList();
    // An open list can still be without a current row, hence the test of the index before the list
    // is handed out for reading fields.
    return list && list->isOpen() && list->currentIndex() >= 0 ? list : nullptr;
}

int SoldPassData::selectedPassKey() {
    const db::Dataset* list = selectedPass();
    return list ? list->field(QStringLiteral("AZON")).toInt() : 0;
}

SoldPassData::CourseMember SoldPassData::courseMemberShown() {
    db::Dataset* members = CourseLists(dm_).findEnrolments();
    if (!members || !members->isOpen() || members->currentIndex() < 0) return {};
    return {members->field(QStringLiteral("BTORZSAZON")), members->field(QStringLiteral("TAGOKAZON")).toInt(),
            members->field(QStringLiteral("AZON")).toInt()};
}

void SoldPassData::coursePaymentsChanged() {
    reopenIfOpen(CourseLists(dm_).findPayments());
    // A course member being edited in the course window keeps the edit.
    if (db::Dataset* members = CourseLists(dm_).findEnrolments();
        members && members->isOpen() && members->state() == db::Dataset::State::Browse)
        members->reopenKeepPosition();
}

void SoldPassData::stockChanged() {
    reopenIfOpen(dm_, QStringLiteral("KTorzsQuery1"));
    reopenIfOpen(ProductLists(dm_).findStock());
}

void SoldPassData::creditsChanged() { FollowCreditChanges(dm_); }

int SoldPassData::selectedRemovedPassKey() {
    db::Dataset* d = dm_.findDataset(QStringLiteral("BTorol"));
    if (!d || !d->isOpen() || d->currentIndex() < 0) return 0;
    return d->field(QStringLiteral("AZON")).toInt();
}

// The joins are inner: a change is listed only while its ALK and JOGOK rows exist.
std::unique_ptr<db::Dataset> SoldPassData::passChanges() {
    return readOnlyList(
        dm_, "Query1",
        {"select j.Megnev,M.Ertek,M.Megjegy,A.Nev,M.datum", "from MODOSITASOK M, ALK A, JOGOK J",
         "where (M.alkazon=A.azon)", "and (M.jogokazon=J.azon)", "and (btorzsazon=:BTorzsazon)", "order by M.datum"});
}

// Removed and current entries come from two tables, and UNION needs both halves to select matching
// columns in the same order. "order by 4" sorts the combined rows by the fourth column, DATUM,
// newest first.
std::unique_ptr<db::Dataset> SoldPassData::passEntries() {
    return readOnlyList(
        dm_, "Query2",
        {"SELECT BS.ALKALOM,BS.ERVDATUM,A.NEV,BS.DATUM", "FROM BstatTOROL BS, Alk A", "WHERE BS.ALKAZON=A.AZON",
         "AND BS.BTORZSAZON=:BTorzsazon", "UNION", "SELECT BS.ALKALOM,BS.ERVDATUM,A.NEV,BS.DATUM",
         "FROM Bstat BS, Alk A", "WHERE BS.ALKAZON=A.AZON", "AND BS.BTORZSAZON=:BTorzsazon", "order by 4 desc"});
}

std::unique_ptr<db::Dataset> SoldPassData::passPayments() {
    return readOnlyList(dm_, "Query3",
                        {"SELECT TT.OSSZEG,F.Megnev,A.NEV,TT.DATUM", "FROM TTorzs TT, Alk A, Fizmod F",
                         "WHERE TT.ALKAZON=A.AZON", "AND TT.Fizmodazon=F.Azon", "AND TT.BTORZSAZON=:BTorzsazon"});
}

// Finding a row is the whole answer: an unknown member and one whose AKTIV is not 'T' both give no
// row, hence false.
bool SoldPassData::isActiveMember(int member) {
    db::Query q(dm_.connection(), QStringLiteral("NyomtatottTag"));
    q.setSql(QStringLiteral("select AZON from TAGOK where AZON = :A and AKTIV = 'T'"));
    q.setParam(QStringLiteral("A"), member);
    q.open();
    const bool found = !q.eof();
    q.close();
    return found;
}

}  // namespace kelvora
