#include "frontdesk/members/EntryListData.h"

#include "database/ActionGuard.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "shared/FlagColumn.h"

#include <QStringList>

namespace kelvora {

namespace {

db::DatasetOptions readOnlyList() {
    db::DatasetOptions o;
    o.readOnly = true;
    o.noInsert = true;
    o.noDelete = true;
    // Read in the read-only transaction, which keeps no record version from being cleared away: a
    // list left open on the desk's writing transaction held back every other desk's garbage from
    // the moment it was read, and each read of the kept figures grew slower with every change.
    o.readOnlyTransaction = true;
    return o;
}

// A day ticket is sold to member 1 with the buyer in NAPIJEGYTAGOKAZON.
QString dayTicketsOf(const QString& table) {
    return QStringLiteral(
               "select BT.DATUM, BT.EAN, B.MEGNEV, BT.ALKALOM, A.NEV as ALKNEV from %1 BT "
               "left join BERLETEK B on B.AZON = BT.BERLETEKAZON left join ALK A on A.AZON = BT.ALKAZON "
               "where BT.NAPIJEGYTAGOKAZON = :TAGOKAZON and BT.TAGOKAZON = 1")
        .arg(table);
}

QString entriesOf(const QString& table) {
    return QStringLiteral(
               "select BS.DATUM, BS.EAN, B.MEGNEV, BS.ALKALOM, A.NEV as ALKNEV from %1 BS "
               "left join BERLETEK B on B.AZON = BS.BERLETEKAZON left join ALK A on A.AZON = BS.ALKAZON "
               "where BS.TAGOKAZON = :TAGOKAZON")
        .arg(table);
}

QVariant memberOrNone(const QVariant& member) { return member.isValid() ? member : QVariant(0); }

QString entriesWhere(EntryFilter filter) {
    switch (filter) {
    case EntryFilter::Inside: return QStringLiteral("where BST.REGIDOKI is null ");
    case EntryFilter::Left: return QStringLiteral("where BST.REGIDOKI is not null ");
    case EntryFilter::All: break;
    }
    return {};
}

}  // namespace

QString TodaysEntriesSql(EntryFilter filter, bool byName) {
    // Read down the entries' index in the order shown (the member's name each entry carries, or
    // the time), so a screenful reads a screenful; the pass and its type only for those rows. A
    // deleted pass keeps the entry listed, its day-ticket name read from the removed row.
    return QStringLiteral(
               "select BST.REGIDOBE as BELEPES, BST.REGIDOKI as KILEPES, BST.EAN as VONALKOD, T.NEV, "
               "coalesce(BT.NAPIJEGYESNEV, BR.NAPIJEGYESNEV) as NAPIJEGYESNEV, B.MEGNEV as BERLET "
               "from BSTAT BST join TAGOK T on T.AZON = BST.TAGOKAZON "
               "left join BERLETEK B on B.AZON = BST.BERLETEKAZON "
               "left join BTORZS BT on BT.AZON = BST.BTORZSAZON "
               "left join BTOROL BR on BR.AZON = BST.BTORZSAZON %1%2")
        .arg(entriesWhere(filter),
             byName ? QStringLiteral("order by BST.TAGOKNEV, BST.REGIDOBE") : QStringLiteral("order by BST.REGIDOBE"));
}

EntryListData::EntryListData(db::Connection& connection)
    : conn_(connection),
      entries_(std::make_unique<db::Dataset>(connection, QStringLiteral("Query1"), QString(), readOnlyList())),
      history_(std::make_unique<db::Dataset>(connection, QStringLiteral("Query2"), QString(), readOnlyList())),
      removed_(std::make_unique<db::Dataset>(connection, QStringLiteral("BTorol"), QString(), readOnlyList())) {}

EntryListData::~EntryListData() = default;

int EntryListData::entriesOfDay(EntryFilter filter, bool byName) {
    entries_->close();
    entries_->setSql(TodaysEntriesSql(filter, byName));
    entries_->open();
    // The count the database keeps of the day's entries (PROC_BSTAT_DARAB): counted row by row
    // it read every entry of the day for a screenful of them.
    db::Query count(conn_);
    count.setSql(QStringLiteral("select DARAB from PROC_BSTAT_DARAB(:Bent)"));
    // Read whole: another desk summing the rows is seen before or after, never halfway.
    count.setSnapshotTransaction(true);
    count.setParam(QStringLiteral("Bent"), filter == EntryFilter::Inside ? QVariant(QStringLiteral("T"))
                                           : filter == EntryFilter::Left ? QVariant(QStringLiteral("F"))
                                                                         : QVariant());
    count.open();
    const int n = count.eof() ? 0 : count.field(0).toInt();
    count.close();
    return n;
}

void EntryListData::currentEntriesByName() {
    entries_->close();
    entries_->setSql(
        QStringLiteral("select BST.REGIDOBE as BELEPES, BST.REGIDOKI as KILEPES, T.NEV, "
                       "BST.EAN as VONALKOD from BSTAT BST join TAGOK T on T.AZON = BST.TAGOKAZON "
                       "order by BST.TAGOKNEV"));
    entries_->open();
}

void EntryListData::entriesOfMember(const QVariant& member, bool everything) {
    QStringList parts{entriesOf(QStringLiteral("BSTAT"))};
    if (everything) parts << entriesOf(QStringLiteral("BSTATTOROL"));
    parts << dayTicketsOf(QStringLiteral("BTORZS"));
    if (everything) parts << dayTicketsOf(QStringLiteral("BTOROL"));
    history_->close();
    history_->setSql(parts.join(QStringLiteral(" union ")) + QStringLiteral(" order by 1 desc"));
    history_->setParam(QStringLiteral("TAGOKAZON"), memberOrNone(member));
    history_->open();
}

void EntryListData::removedPassesOf(const QVariant& member, bool faulty) {
    removed_->close();
    removed_->setSql(QStringLiteral(
        "select BT.AZON, B.MEGNEV, BT.ALKALOM, BT.BERLETAR, BT.DATUM, BT.LEJARDATUM, BT.ERVDATUM, BT.MEGJEGY, "
        "BT.NAPIJEGYESNEV, A.NEV as TOROLTE, BT.TOROLVEDATUM, "
        "case when BT.HIBAS = 'T' then 'Igen' else 'Nem' end as HIBASSZOVEG "
        "from BTOROL BT left join BERLETEK B on B.AZON = BT.BERLETEKAZON "
        "left join ALK A on A.AZON = BT.TOROLTEALKAZON "
        "where BT.TAGOKAZON = :AZON and BT.HIBAS = :HIBAS order by BT.DATUM desc"));
    removed_->setParam(QStringLiteral("AZON"), memberOrNone(member));
    removed_->setParam(QStringLiteral("HIBAS"), flagText(faulty));
    removed_->open();
}

QVariant EntryListData::memberKeyByBarcode(const QString& ean) {
    db::Query q(conn_);
    q.setSql(QStringLiteral("select AZON from TAGOK where EAN = :EAN"));
    q.setParam(QStringLiteral("EAN"), ean);
    q.open();
    const QVariant found = q.eof() ? QVariant() : q.field(0);
    q.close();
    return found;
}

void EntryListData::putBackRemovedPass(int pass) {
    db::ActionGuard guard(conn_);
    db::StoredProc proc(conn_, QStringLiteral("StoredProc1"), QStringLiteral("PROC_BTORZS_VISSZA"));
    proc.setParam(QStringLiteral("MELYIK"), pass);
    proc.execute();
    guard.commit();
}

}  // namespace kelvora
