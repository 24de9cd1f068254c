/*
 * Reads what the front desk's home tab shows and counts. The list methods find datasets in the
 * data module, by name or through the member and product list helpers, and hand out references to
 * them rather than copies. The few single figures come from short queries that live inside one
 * method each: statement, parameters, open, read, close. Whether a followed list must be read
 * again is decided from a change log, and the caller keeps the place reached in it.
 */
#include "frontdesk/mainwindow/MainTabData.h"

#include "core/MemberLists.h"
#include "core/ProcedureModes.h"
#include "core/ProductLists.h"
#include "core/ProgramRows.h"
#include "database/DataModule.h"
#include "database/Query.h"

#include <QDateTime>

namespace kelvora {

// The three kinds share one statement and differ only in the value cashTotal binds to :Fajta. An
// unknown letter gives an empty list, so there is no statement to run for it.
QStringList CashTotalSql(char button) {
    // The day's totals the database keeps (PROC_ELADAS_NAPI): summed line by line they read
    // every pass or product line sold that day.
    if (button != 'B' && button != 'N' && button != 'E') return {};
    return {QStringLiteral("select OSSZEG, DARAB from PROC_ELADAS_NAPI(:Nap, :Fajta, :Fizmodazon)")};
}

db::Dataset& MainTabData::passList() { return MemberLists(dm_).passList(); }
db::Dataset& MainTabData::productLines() { return dm_.dataset(QStringLiteral("KTorzsQuery1")); }
db::Dataset& MainTabData::creditMembers() { return MemberLists(dm_).creditMembers(); }
db::Dataset& MainTabData::passQueries() { return dm_.dataset(QStringLiteral("LekerdezesB")); }
db::Dataset& MainTabData::productQueries() { return dm_.dataset(QStringLiteral("LekerdezesK")); }
db::Dataset& MainTabData::products() { return ProductLists(dm_).products(); }

QVariant MainTabData::currentMember() const { return CurrentKey(MemberLists(dm_).findMembers()); }
db::Dataset* MainTabData::findCabinetStock() { return dm_.findDataset(QStringLiteral("Szekrenykeszlet")); }
db::Dataset* MainTabData::findSellers() { return MemberLists(dm_).findSellers(); }

namespace {

// The query takes the statement of `lines`.
void addLines(db::Query& q, const QStringList& lines) {
    for (const QString& line : lines) q.addLine(line);
}

}  // namespace

CashTotal MainTabData::cashTotal(char kind, const QDate& day) {
    db::Query q(dm_.connection(), QStringLiteral("CashTotal"));
    addLines(q, CashTotalSql(kind));
    // Read whole: another desk summing the day's rows is seen before or after, never halfway.
    q.setSnapshotTransaction(true);
    q.setParam(QStringLiteral("Nap"), day);
    q.setParam(QStringLiteral("Fajta"), QString(QLatin1Char(kind)));
    q.setParam(QStringLiteral("Fizmodazon"), procmode::payment::kCash);
    q.open();
    // Taken by position: OSSZEG, then DARAB. The column order in CashTotalSql must stay as it is.
    CashTotal total{q.field(0), q.field(1)};
    q.close();
    return total;
}

// A pass type may belong to several groups; one without a group gives an empty list.
QList<int> MainTabData::passGroupsOf(const QVariant& passType) {
    db::Query q(dm_.connection(), QStringLiteral("PassGroupsOf"));
    q.setSql(QStringLiteral("select berletcsopazon from Berletcsoptagsag where Berletekazon=:Berletekazon"));
    q.setParam(QStringLiteral("Berletekazon"), passType);
    q.open();
    QList<int> groups;
    for (; !q.eof(); q.next()) groups << q.field(0).toInt();
    q.close();
    return groups;
}

// A change row counts when the right it points to is named 'Sz+', so renaming that row in jogok
// would change the result. count(*) gives a row even when nothing matches, so a pass never
// suspended yields 0.
int MainTabData::earlierSuspensions(const QVariant& pass) {
    QStringList lines;
    for (const char* line : {"select count(*)", "from modositasok m, jogok J", "where m.jogokazon=j.azon",
                             "and j.megnev='Sz+'", "and m.btorzsazon=:Btorzsazon"})
        lines << QString::fromLatin1(line);
    db::Query q(dm_.connection(), QStringLiteral("EarlierSuspensions"));
    addLines(q, lines);
    q.setParam(QStringLiteral("Btorzsazon"), pass);
    q.open();
    const int earlier = q.field(0).toInt();
    q.close();
    return earlier;
}

// No result from the log means that the follower cannot tell what changed. Its place is then noted
// before the caller reads the list: a change committed in between is reported at the next look, at
// worst costing one extra read, and is not missed.
bool MainTabData::listChanged(ChangeLogFollower& follower, const ChangeLogTable& log) {
    const std::optional<std::vector<LoggedChange>> changes = LookAtLog(dm_.connection(), log, follower);
    if (changes) return !changes->empty();
    StartFollowing(dm_.connection(), log, follower);
    return true;
}

}  // namespace kelvora
