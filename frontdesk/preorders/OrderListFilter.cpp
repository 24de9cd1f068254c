#include "frontdesk/preorders/OrderListFilter.h"

#include "shared/FlagColumn.h"

#include <QStringList>

namespace kelvora {
namespace {

QStringList whereLines(const OrderListFilter& filter) {
    // "+0": the pattern row is left out row by row, not through a walk of the whole key index.
    QStringList s{QStringLiteral("where RJ.Aktiv='T'"), QStringLiteral("and RJ.Hibas='F'"),
                  QStringLiteral("and RJ.Rendeles='T'"), QStringLiteral("and RJ.Azon+0>1"),
                  QStringLiteral("and RJ.Sablon='F'")};
    if (filter.deadlineWindow) s << QStringLiteral("and RJ.Hatdatum between :Datumtol and :Datumig");
    if (filter.unitFilter) s << QStringLiteral("and RJ.Egysegazon=:Egysegazon");
    if (filter.kind == OrderKind::Customer) s << QStringLiteral("and RJ.Uzlet='F'");
    if (filter.kind == OrderKind::Business) s << QStringLiteral("and RJ.Uzlet='T'");
    switch (filter.status) {
    case OrderStatusFilter::HandedOut: s << QStringLiteral("and RJ.Status=2"); break;
    case OrderStatusFilter::NotHandedOut: s << QStringLiteral("and RJ.Status<>2"); break;
    case OrderStatusFilter::WithinAnHour:
        // Times of day only: an order whose time has passed today qualifies too, whatever its date.
        s << QStringLiteral("and RJ.Status<>2")
          << QStringLiteral("and (cast(RJ.Hatdatum as time) - cast(:Most as time))/3600<1");
        break;
    case OrderStatusFilter::All: break;
    }
    return s;
}

// Each order ends on the key: a row's place in the list follows from its values (the list opens
// at an order from there), and orders of one name and deadline come in one order every time.
QString orderBy(const OrderListFilter& filter) {
    switch (filter.sort) {
    case OrderSort::Number: return QStringLiteral("order by RJ.Azon");
    case OrderSort::Deadline: return QStringLiteral("order by RJ.Hatdatum,RJ.Nev,RJ.Azon");
    case OrderSort::Name: break;
    }
    // One unit's orders by name (the point of sale's list) are read down the unit's index, its
    // two leading columns fixed by the filter: a screenful reads a screenful, not a map of the
    // unit's every order of three years first. The plan says so: the engine otherwise laid the
    // unit's index read upwards over it as a map of those orders (60 ms at ten times a club's size).
    if (filter.unitFilter)
        return QStringLiteral(
            "plan join (join (join (RJ order IX_RENDJEGY_EGYSEGAZON, F index (PK_FIZMOD)), A index (PK_ALK)), "
            "E index (PK_EGYSEG)) order by RJ.Egysegazon,RJ.Rendeles,RJ.Nev,RJ.Hatdatum,RJ.Azon");
    return QStringLiteral("order by RJ.Nev,RJ.Hatdatum,RJ.Azon");
}

const QString kJoins = QStringLiteral(
    "from RENDJEGY RJ left join FIZMOD F on RJ.Fizmodazon=F.Azon left join ALK A on RJ.Alkazon=A.Azon "
    "left join EGYSEG E on RJ.Egysegazon=E.Azon");

}  // namespace

QString OrderListSql(const OrderListFilter& filter) {
    return (QStringList{QStringLiteral("select *"), kJoins} + whereLines(filter) + QStringList{orderBy(filter)})
        .join(QLatin1Char(' '));
}

db::SeekColumns OrderListSeek(const OrderListFilter& filter) {
    const QString key = QStringLiteral("RJ.Azon");
    switch (filter.sort) {
    case OrderSort::Number: return {QStringLiteral("AZON"), key, key};
    case OrderSort::Deadline: return {QStringLiteral("HATDATUM"), QStringLiteral("RJ.Hatdatum"), key};
    case OrderSort::Name: break;
    }
    return {QStringLiteral("NEV"), QStringLiteral("RJ.Nev"), key};
}

QString OrderCountSql(const OrderListFilter& filter) {
    return (QStringList{QStringLiteral("select count(*) from RENDJEGY RJ")} + whereLines(filter))
        .join(QLatin1Char(' '));
}

namespace {
bool countsKept(const OrderListFilter& filter) {
    return !filter.deadlineWindow && filter.status != OrderStatusFilter::WithinAnHour;
}
}  // namespace

QString OrderPanelCountSql(const OrderListFilter& filter) {
    if (!countsKept(filter)) return OrderCountSql(filter);
    return QStringLiteral("select DARAB from PROC_RENDJEGY_DARAB(:Egysegre, :Egysegazon, :Uzlet, :Kiadott)");
}

QVariantMap OrderPanelCountParams(const OrderListFilter& filter, const QDateTime& now) {
    if (!countsKept(filter)) return OrderListParams(filter, now);
    QVariantMap p;
    p.insert(QStringLiteral("Egysegre"), flagText(filter.unitFilter));
    p.insert(QStringLiteral("Egysegazon"), filter.unitFilter ? QVariant(filter.unit) : QVariant());
    p.insert(QStringLiteral("Uzlet"),
             filter.kind == OrderKind::All ? QVariant() : QVariant(flagText(filter.kind == OrderKind::Business)));
    p.insert(QStringLiteral("Kiadott"), filter.status == OrderStatusFilter::All
                                            ? QVariant()
                                            : QVariant(flagText(filter.status == OrderStatusFilter::HandedOut)));
    return p;
}

QVariantMap OrderListParams(const OrderListFilter& filter, const QDateTime& now) {
    QVariantMap p;
    if (filter.deadlineWindow) {
        p.insert(QStringLiteral("Datumtol"), filter.from);
        p.insert(QStringLiteral("Datumig"), filter.to);
    }
    if (filter.unitFilter) p.insert(QStringLiteral("Egysegazon"), filter.unit);
    if (filter.status == OrderStatusFilter::WithinAnHour)
        p.insert(QStringLiteral("Most"), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return p;
}

QDateTime WindowEdge(const QDate& date, const QString& time, bool end) {
    QTime t = QTime::fromString(time.trimmed(), QStringLiteral("hh:mm"));
    if (!t.isValid()) t = end ? QTime(23, 59) : QTime(0, 0);
    return QDateTime(date, t);
}

}  // namespace kelvora
