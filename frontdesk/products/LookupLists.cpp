#include "frontdesk/products/LookupLists.h"

#include "core/ListEditing.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "database/StoredProc.h"

#include <QRegularExpression>

namespace kelvora {

const LookupListKind kProductGroups{QStringLiteral("Kajacsop"),
                                    QStringLiteral("KAJACSOP"),
                                    // Groups 1 to 3 belong to the system.
                                    QStringLiteral("Azon>3"),
                                    QStringLiteral("Megnev"),
                                    QStringLiteral("select * from KAJACSOP where Aktiv='T' order by megnev"),
                                    {},
                                    {},
                                    {},
                                    {}};

const LookupListKind kManufacturers{QStringLiteral("Kajagyarto"),
                                    QStringLiteral("KAJAGYARTO"),
                                    {},
                                    {},
                                    QStringLiteral("select * from KAJAGYARTO where Aktiv='T' order by megnev"),
                                    {},
                                    {},
                                    {},
                                    {}};

const LookupListKind kWarehouses{QStringLiteral("Raktar"),
                                 QStringLiteral("RAKTAR"),
                                 {},
                                 {},
                                 QStringLiteral("select * from RAKTAR where Aktiv='T'"),
                                 {QStringLiteral("Raktar2"), QStringLiteral("Raktar3")},
                                 {},
                                 {},
                                 {}};

const LookupListKind kProductionGroups{
    QStringLiteral("Kajagycsop"),
    QStringLiteral("KAJAGYCSOP"),
    // Group 1 belongs to the system.
    QStringLiteral("Azon<>1"),
    QStringLiteral("Megnev"),
    QStringLiteral("select * from KAJAGYCSOP where Aktiv='T' order by Megnev"),
    {},
    QStringLiteral("P_Kajagycsop_Torles"),
    QStringLiteral("Ezt a gyártáscsoportot nem lehet törölni, mert szerepel valamelyik terméknél !"),
    QStringLiteral("select first 1 MEGNEV from KAJA where KAJAGYCSOPAZON = :MELYIK order by AKTIV desc, MEGNEV")};

const LookupListKind kProductionPosts{QStringLiteral("Kajagyposzt"),
                                      QStringLiteral("KAJAGYPOSZT"),
                                      {},
                                      QStringLiteral("Megnev"),
                                      QStringLiteral("select * from KAJAGYPOSZT where Aktiv='T' order by Megnev"),
                                      {},
                                      QStringLiteral("P_Kajagyposzt_Torles"),
                                      QStringLiteral("Ezt a gyártásposztot nem lehet törölni, mert szerepel "
                                                     "valamelyik terméknél !"),
                                      QStringLiteral("select first 1 MEGNEV from KAJA where KAJAGYPOSZTAZON = "
                                                     ":MELYIK order by AKTIV desc, MEGNEV")};

const LookupListKind kMeasuringDevices{
    QStringLiteral("Meroeszkoz"),
    QStringLiteral("MEROESZKOZ"),
    // Device 1 stands for no device.
    QStringLiteral("Azon<>1"),
    {},
    QStringLiteral("select * from MEROESZKOZ where Aktiv='T'"),
    {},
    QStringLiteral("P_Meroeszkoz_Torles"),
    QStringLiteral("Ezt az eszközt nem lehet törölni, mert szerepel valamelyik receptúrában !"),
    QStringLiteral("select first 1 K.MEGNEV from KAJATURMIX T join KAJA K on K.AZON = T.KAJAAZON "
                   "where T.MEROESZKOZAZON = :MELYIK order by K.MEGNEV")};

const LookupListKind kCabinets{QStringLiteral("Szekreny"),
                               QStringLiteral("SZEKRENY"),
                               QStringLiteral("azon>1"),
                               {},
                               QStringLiteral("select * from SZEKRENY where aktiv='T' and azon>1"),
                               {},
                               {},
                               {},
                               {}};

QString FilteredQuery(const LookupListKind& kind, bool active) {
    QString sql = QStringLiteral("select * from %1 where Aktiv='%2'").arg(kind.table, active ? "T" : "F");
    if (!kind.hiddenRows.isEmpty()) sql += QStringLiteral(" and ") + kind.hiddenRows;
    if (!kind.order.isEmpty()) sql += QStringLiteral(" order by ") + kind.order;
    return sql;
}

namespace {

void readAgain(db::Dataset& list, const QVariant& keep) {
    list.close();
    list.open();
    if (keep.isValid() && !keep.isNull()) list.locate(QStringLiteral("AZON"), keep);
    list.fetchAll();
}

void readCopies(db::DataModule& dm, const LookupListKind& kind) {
    for (const QString& name : kind.copies) {
        db::Dataset& copy = dm.dataset(name);
        const QVariant key =
            copy.isOpen() && copy.currentIndex() >= 0 ? copy.field(QStringLiteral("AZON")) : QVariant();
        readAgain(copy, key);
    }
}

}  // namespace

void ReloadFiltered(db::DataModule& dm, const LookupListKind& kind, bool active, const QVariant& keep) {
    db::Dataset& list = dm.dataset(kind.list);
    list.close();
    list.setSql(FilteredQuery(kind, active));
    readAgain(list, keep);
    readCopies(dm, kind);
}

void RestoreLeavingQuery(db::DataModule& dm, const LookupListKind& kind, const QVariant& keep) {
    db::Dataset& list = dm.dataset(kind.list);
    list.close();
    list.setSql(kind.leavingQuery);
    readAgain(list, keep);
    readCopies(dm, kind);
}

void RereadList(db::DataModule& dm, const LookupListKind& kind, const QVariant& keep) {
    readAgain(dm.dataset(kind.list), keep);
    readCopies(dm, kind);
}

DeleteOutcome DeleteLookupRow(db::DataModule& dm, const LookupListKind& kind, const QVariant& key) {
    DeleteOutcome outcome;
    db::StoredProc& proc = CallAndCommit(dm, kind.deleteProc, {{QStringLiteral("MELYIK"), key}});
    outcome.deleted = proc.output(QStringLiteral("TOROLVE")).toString() == QLatin1String("T");
    if (!outcome.deleted && !kind.holderQuery.isEmpty()) {
        db::Query q(dm.connection(), QStringLiteral("LookupHolder"));
        q.setSql(kind.holderQuery);
        q.setParam(QStringLiteral("MELYIK"), key);
        q.open();
        if (!q.eof()) outcome.holder = q.field(0).toString().trimmed();
    }
    return outcome;
}

QString InUseText(const LookupListKind& kind, const QString& holder) {
    if (holder.isEmpty()) return kind.inUseMessage;
    return kind.inUseMessage + QStringLiteral("\n(%1)").arg(holder);
}

std::optional<db::Decimal> DeviceAmount(const QString& text, QString* why) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return db::Decimal::fromInt(1);
    const std::optional<db::Decimal> n = db::Decimal::parse(t);
    const auto refuse = [why](const QString& reason) {
        if (why) *why = reason;
        return std::optional<db::Decimal>();
    };
    static const QRegularExpression digits(QStringLiteral("^[0-9]+([.,][0-9]*)?$"));
    if (!n && digits.match(t).hasMatch())
        return refuse(QStringLiteral("A mennyiség túl nagy (legfeljebb 14 egész jegy)."));
    if (!n) return refuse(QStringLiteral("A mennyiség nem szám: \"%1\".").arg(t));
    if (n->units() < 0) return refuse(QStringLiteral("A mennyiség nem lehet negatív."));
    std::int64_t whole = n->units();
    for (int i = 0; i < n->scale(); ++i) whole /= 10;
    // numeric(18,4): at most 14 digits before the point, 4 after it.
    if (whole >= 100000000000000LL) return refuse(QStringLiteral("A mennyiség túl nagy (legfeljebb 14 egész jegy)."));
    const db::Decimal amount = n->rescaled(4);
    if (n->scale() > 4 && !(amount == *n))
        return refuse(QStringLiteral("A mennyiség legfeljebb 4 tizedesjegyű lehet."));
    if (amount.isZero()) return db::Decimal::fromInt(1);
    return amount;
}

}  // namespace kelvora
