#include "bench/soak/SoakCheck.h"

#include "bench/soak/SoakFixtures.h"
#include "database/Connection.h"
#include "database/Decimal.h"
#include "database/Query.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <algorithm>
#include <cmath>

namespace soak {

namespace {

struct Row {
    qint64 key = 0;
    int desk = 0;
    qint64 attr = 0;
    QString tag;
    db::Decimal amount;
    QString extra;
};

const QString kDeskOperators =
    QStringLiteral("between %1 and %2").arg(kFirstOperator + 1).arg(kFirstOperator + kMaxDesks);

db::Decimal amountOf(const QVariant& v) {
    if (v.canConvert<db::Decimal>() && v.userType() == qMetaTypeId<db::Decimal>()) return v.value<db::Decimal>();
    return db::Decimal::parse(v.toString()).value_or(db::Decimal());
}

QList<Row> rows(db::Connection& conn, const QString& sql) {
    QList<Row> out;
    db::Query q(conn);
    q.setSql(sql);
    for (q.open(); !q.eof(); q.next()) {
        Row r;
        r.key = q.field(0).toLongLong();
        r.desk = q.field(1).toInt() - kFirstOperator;
        r.attr = q.field(2).toLongLong();
        r.tag = q.field(3).toString();
        r.amount = amountOf(q.field(4));
        r.extra = q.field(5).toString();
        out.push_back(r);
    }
    return out;
}

constexpr int kSplitPayMode = 9;  // "Vegyes"

bool pending(const Action& a) { return a.state == Action::State::Open || a.state == Action::State::Doubt; }

// Every acknowledged action's row is there once with what the desk was told; every other row
// belongs to a distinct action whose outcome the desk never learnt (killed, or the server went).
// Tagged rows carry the action's id; check-in rows are told apart by their keys and members.
QList<Row> matchRows(Kind kind, const QList<Row>& found, bool tagged, const QList<Action>& actions, Verdict& v) {
    QHash<QString, const Action*> byId;
    QHash<qint64, const Action*> byKey;
    for (const Action& a : actions) {
        if (a.kind != kind) continue;
        byId.insert(a.id, &a);
        if (a.state != Action::State::Acked) continue;
        if (byKey.contains(a.key)) {
            v.breaches << QStringLiteral("%1: key %2 acknowledged twice").arg(kindName(kind)).arg(a.key);
            ++v.doubled;
        }
        byKey.insert(a.key, &a);
    }
    QSet<const Action*> used;
    QSet<qint64> seenKeys;
    QList<Row> landed;
    for (const Row& r : found) {
        seenKeys.insert(r.key);
        const Action* a = nullptr;
        if (tagged) {
            a = byId.value(r.tag);
            if (!a) {
                v.breaches << QStringLiteral("%1: row %2 (%3) of no action").arg(kindName(kind)).arg(r.key).arg(r.tag);
                ++v.doubled;
                continue;
            }
        } else {
            a = byKey.value(r.key);
            if (!a) {
                for (const Action& c : actions)
                    if (c.kind == kind && c.desk == r.desk && c.attr == r.attr && pending(c) && !used.contains(&c)) {
                        a = &c;
                        break;
                    }
            }
            if (!a) {
                v.breaches << QStringLiteral("%1: row %2 of desk %3 matches no action")
                                  .arg(kindName(kind))
                                  .arg(r.key)
                                  .arg(r.desk);
                ++v.doubled;
                continue;
            }
        }
        if (used.contains(a)) {
            v.breaches << QStringLiteral("%1: action %2 written twice (row %3)").arg(kindName(kind), a->id).arg(r.key);
            ++v.doubled;
            continue;
        }
        used.insert(a);
        landed.push_back(r);
        if (a->desk != r.desk || (a->attr != 0 && a->attr != r.attr))
            v.breaches << QStringLiteral("%1: row %2 differs from action %3").arg(kindName(kind)).arg(r.key).arg(a->id);
        switch (a->state) {
        case Action::State::Acked:
            if (a->key != r.key || db::Decimal::parse(a->amount).value_or(db::Decimal()) != r.amount ||
                (!a->extra.isEmpty() && (kind == Kind::DayTicket || kind == Kind::Invoice) && a->extra != r.extra))
                v.breaches << QStringLiteral("%1: action %2 acknowledged as %3 but row %4 differs")
                                  .arg(kindName(kind), a->id)
                                  .arg(a->key)
                                  .arg(r.key);
            // The entry ticket printed for a check-in keeps its number.
            if (kind == Kind::CheckIn && !a->extra.isEmpty() && a->extra != r.extra)
                v.breaches << QStringLiteral("checkin: entry %1 has ticket number %2, %3 was printed")
                                  .arg(r.key)
                                  .arg(r.extra, a->extra);
            break;
        case Action::State::Refused:
            v.breaches
                << QStringLiteral("%1: refused action %2 landed as row %3").arg(kindName(kind), a->id).arg(r.key);
            break;
        default: ++v.landedUnacknowledged;
        }
    }
    for (const Action& a : actions)
        if (a.kind == kind && a.state == Action::State::Acked && !seenKeys.contains(a.key)) {
            v.breaches << QStringLiteral("%1: acknowledged action %2 (key %3) is missing")
                              .arg(kindName(kind), a.id)
                              .arg(a.key);
            ++v.lost;
        }
    return landed;
}

int count(db::Connection& conn, const QString& sql, QStringList* lines = nullptr) {
    db::Query q(conn);
    q.setSql(sql);
    int n = 0;
    for (q.open(); !q.eof(); q.next()) {
        ++n;
        if (lines) {
            QStringList f;
            for (int i = 0; i < q.fieldCount(); ++i) f << q.field(i).toString();
            *lines << f.join(QLatin1Char('/'));
        }
    }
    return n;
}

void expectNone(db::Connection& conn, Verdict& v, const QString& what, const QString& sql) {
    QStringList lines;
    if (count(conn, sql, &lines) > 0)
        v.breaches << what + QStringLiteral(": ") + lines.mid(0, 5).join(QLatin1String(", "));
}

// Faults a rewrite keeps consistent with every sum above: each row against what the desks did
// and the rules they wrote it by.
void checkRowsAgainstTheirRules(db::Connection& conn, Verdict& v) {
    // A check-in lands once: two entries of one pass at one moment are one written twice.
    expectNone(conn, v, QStringLiteral("check-ins doubled"),
               QStringLiteral("select B.BTORZSAZON, B.DATUM, count(*) from BSTAT B where B.ALKAZON %1 "
                              "group by B.BTORZSAZON, B.DATUM having count(*) > 1")
                   .arg(kDeskOperators));
    // A sale on credit keeps its credit item.
    expectNone(conn, v, QStringLiteral("credit sales without their credit item"),
               QStringLiteral("select B.AZON, B.HITELTAGAZON from BTORZS B where B.ALKAZON %1 and B.HITELTAGAZON "
                              "is not null and not exists (select 1 from HTORZS H where H.BTORZSAZON = B.AZON)")
                   .arg(kDeskOperators));
    expectNone(conn, v, QStringLiteral("credit items of no credit sale"),
               QStringLiteral("select H.AZON, H.BTORZSAZON from HTORZS H where H.ALKAZON %1 and H.BTORZSAZON is "
                              "not null and not exists (select 1 from BTORZS B where B.AZON = H.BTORZSAZON and "
                              "B.HITELTAGAZON = H.TAGOKAZON)")
                   .arg(kDeskOperators));
    // A split sale is paid in cash and by bank card, one part each.
    expectNone(conn, v, QStringLiteral("split parts in one payment mode twice"),
               QStringLiteral("select E.BTORZSAZON, E.FIZMODAZON, count(*) from EFTORZS E where E.ALKAZON %1 and "
                              "E.BTORZSAZON is not null group by E.BTORZSAZON, E.FIZMODAZON having count(*) > 1")
                   .arg(kDeskOperators));
    expectNone(conn, v, QStringLiteral("split sales without their parts"),
               QStringLiteral("select B.AZON, B.FIZMODAZON from BTORZS B where B.ALKAZON %1 and B.FIZMODAZON = 9 "
                              "and not exists (select 1 from EFTORZS E where E.BTORZSAZON = B.AZON)")
                   .arg(kDeskOperators));
    // An invoice line's net is its gross over one plus its VAT rate, the VAT the rest.
    expectNone(
        conn, v, QStringLiteral("invoice lines whose VAT is not their rate"),
        QStringLiteral("select T.AZON, T.NETTOAR, T.AFAERTEKE from SZAMLATETEL T join SZAMLAFEJ F on F.AZON = "
                       "T.SZAMLAFEJAZON where F.ALKAZON %1 and F.SZAMLATIPUSAZON in (1, 2) and (T.AFAERTEKE <> "
                       "T.BRUTTOAR - T.NETTOAR or T.NETTOAR <> round(T.BRUTTOAR / (1 + cast(coalesce(T.AFAKULCS, "
                       "0) as numeric(9,4))), 0))")
            .arg(kDeskOperators));
    // A pass starts with the occasions it was sold with: the fixture's, or what the desks sell.
    expectNone(
        conn, v, QStringLiteral("passes with occasions they were not sold with"),
        QStringLiteral("select AZON, EALK from BTORZS where TAGOKAZON <> 1 and ((MEGJEGY = 'soak' and EALK <> %1) "
                       "or (MEGJEGY <> 'soak' and ALKAZON %2 and EALK <> %3))")
            .arg(kPassOccasions)
            .arg(kDeskOperators)
            .arg(kSoldPassOccasions));
    // The desks' rows are dated within the run: none before the fixtures were made.
    const QString began = QStringLiteral("(select min(DATUM) from BTORZS where MEGJEGY = 'soak')");
    for (const char* table : {"BTORZS", "BSTAT", "KTORZS", "TTORZS", "EFTORZS", "SZAMLAFEJ"})
        expectNone(conn, v, QStringLiteral("rows dated before the soak began (%1)").arg(QLatin1String(table)),
                   QStringLiteral("select AZON, DATUM from %1 where ALKAZON %2 and DATUM < %3")
                       .arg(QLatin1String(table), kDeskOperators, began));
    // The desks sell from their warehouse.
    expectNone(conn, v, QStringLiteral("sales from another warehouse than the desks'"),
               QStringLiteral("select AZON, RAKTARAZON from KTORZS where ALKAZON %1 and MENNYISEG < 0 and "
                              "BEVJEGYAZON is null and RAKTARAZON2 is null and RAKTARAZON <> %2")
                   .arg(kDeskOperators)
                   .arg(kDeskWarehouse));
    // A log-out is written with the time of its row's change.
    expectNone(conn, v, QStringLiteral("shift log-out times changed"),
               QStringLiteral("select AZON, KILEPIDO, DATUM from ASTAT where ALKAZON %1 and BELEP = 'F' and (KILEPIDO "
                              "is null or abs(datediff(millisecond from KILEPIDO to cast(DATUM as time))) >= 1000)")
                   .arg(kDeskOperators));
}

// The paid receipts of the desks: counter receipts (no sale movement of their own names them)
// or pre-orders, with the payable and the deposit taken before.
QList<Row> receiptRows(db::Connection& conn, bool orders) {
    return rows(conn, QStringLiteral("select R.AZON, R.ALKFIZ, 0, R.MEGJEGY, R.OSSZEG, cast(-R.ELOLEG as varchar(30)) "
                                     "from RENDJEGY R "
                                     "where R.ALKFIZ %1 and R.AZON > 1 and R.AKTIV = 'F' and R.HIBAS = 'F' and %2")
                          .arg(kDeskOperators,
                               orders ? QStringLiteral("R.RENDELES = 'T'")
                                      : QStringLiteral("R.RENDELES = 'F' and not exists (select 1 from KTORZS K "
                                                       "where K.RENDJEGYAZON = R.AZON and K.MEGJEGY is not null)")));
}

// Every receipt's lines = its payments = its share of the till report: the lines and options of
// each paid receipt of the desks are what it was paid (its payable and an order's deposit), a
// split receipt's parts are its payable, an order's deposit is its ledger row, and each desk's
// product section of the till is what its receipts were paid.
void checkReceiptMoney(db::Connection& conn, const QList<Action>& actions, Verdict& v) {
    const QString paid =
        QStringLiteral("R.ALKFIZ %1 and R.AZON > 1 and R.AKTIV = 'F' and R.HIBAS = 'F'").arg(kDeskOperators);
    expectNone(conn, v, QStringLiteral("receipts paid other than their lines"),
               QStringLiteral("select R.AZON, R.OSSZEG, R.ELOLEG from RENDJEGY R where %1 and R.OSSZEG - R.ELOLEG <> "
                              "coalesce((select sum(K.MENNYISEG * K.KAJAAR) from KMTORZS K where K.RENDJEGYAZON = "
                              "R.AZON), 0) + coalesce((select sum(O.MENNYISEG * O.OSSZEG) from KMOTORZS O join KMTORZS "
                              "K on K.AZON = O.KMTORZSAZON where K.RENDJEGYAZON = R.AZON and O.TEMP = 'F'), 0)")
                   .arg(paid));
    expectNone(conn, v, QStringLiteral("split payments that are not their sale (receipt parts off its payable)"),
               QStringLiteral("select R.AZON, R.OSSZEG from RENDJEGY R where %1 and R.FIZMODAZON = 9 and R.OSSZEG <> "
                              "coalesce((select sum(E.OSSZEG) from EFTORZS E where E.RENDJEGYAZON = R.AZON and "
                              "coalesce(E.AKTIV, 'T') = 'T'), 0)")
                   .arg(paid));
    expectNone(conn, v, QStringLiteral("orders whose deposit is not their ledger"),
               QStringLiteral("select R.AZON, R.ELOLEG from RENDJEGY R where %1 and R.RENDELES = 'T' and -R.ELOLEG <> "
                              "coalesce((select sum(T.OSSZEG) from TTORZS T where T.RENDJEGYAZON = R.AZON and "
                              "T.BEKIFIZMODAZON = 8), 0)")
                   .arg(paid));
    QSet<int> desks;
    for (const Action& a : actions) desks.insert(a.desk);
    for (int desk : desks) {
        db::Query q(conn);
        q.setSql(QStringLiteral(
            "select (select cast(coalesce(sum(OSSZEG), 0) as numeric(18,4)) from PROC_KASSZA_SOROK(:F, :T, :A, "
            "'F', "
            "null) where SZAKASZ = 3), (select coalesce(sum(R.OSSZEG - R.ELOLEG), 0) from RENDJEGY R where "
            "R.ALKFIZ = "
            ":A and R.AZON > 1 and R.AKTIV = 'F' and R.HIBAS = 'F' and R.FIZDATUM >= :F and R.FIZDATUM < :T) from "
            "RDB$DATABASE"));
        q.setParam(QStringLiteral("F"), QDateTime(QDate::currentDate().addDays(-2), QTime(0, 0)));
        q.setParam(QStringLiteral("T"), QDateTime(QDate::currentDate().addDays(2), QTime(0, 0)));
        q.setParam(QStringLiteral("A"), operatorOfDesk(desk));
        q.open();
        if (!q.eof() && amountOf(q.field(0)) != amountOf(q.field(1)))
            v.breaches << QStringLiteral("till of desk %1: products %2 against its receipts %3")
                              .arg(desk)
                              .arg(amountOf(q.field(0)).toString(), amountOf(q.field(1)).toString());
    }
}

// A sale the desk was told it took "Vegyes" stays split: its row says so and its split lines are
// there. A split sale rewritten into a plain cash payment (mode cash, parts gone) keeps every sum.
void checkSplitSalesStaySplit(db::Connection& conn, const QList<Action>& actions, Verdict& v) {
    // The sale's mode and its live split lines, by the kind of row the action wrote.
    const QString passOrTicket = QStringLiteral(
        "select B.FIZMODAZON, (select count(*) from EFTORZS E where E.BTORZSAZON = B.AZON and coalesce(E.AKTIV, "
        "'T') = 'T') from BTORZS B where B.AZON = :K");
    const QString product = QStringLiteral(
        "select K.FIZMODAZON, (select count(*) from EFTORZS E where (E.KTORZSAZON = K.AZON or E.RENDJEGYAZON = "
        "K.RENDJEGYAZON) and coalesce(E.AKTIV, 'T') = 'T') from KTORZS K where K.AZON = :K");
    const QString receipt = QStringLiteral(
        "select R.FIZMODAZON, (select count(*) from EFTORZS E where E.RENDJEGYAZON = R.AZON and coalesce(E.AKTIV, "
        "'T') = 'T') from RENDJEGY R where R.AZON = :K");
    QStringList turned;
    for (const Action& a : actions) {
        if (a.state != Action::State::Acked || !a.split) continue;
        db::Query q(conn);
        switch (a.kind) {
        case Kind::DayTicket:
        case Kind::PassSale: q.setSql(passOrTicket); break;
        case Kind::ProductSale: q.setSql(product); break;
        case Kind::CounterSale:
        case Kind::PreOrder: q.setSql(receipt); break;
        default: continue;
        }
        q.setParam(QStringLiteral("K"), a.key);
        q.open();
        if (q.eof()) continue;  // a missing row is the lost action's breach
        if (q.field(0).toInt() != kSplitPayMode || q.field(1).toInt() == 0)
            turned << QStringLiteral("%1 %2 (mode %3, %4 split lines)")
                          .arg(kindName(a.kind))
                          .arg(a.key)
                          .arg(q.field(0).toString())
                          .arg(q.field(1).toInt());
    }
    if (!turned.isEmpty())
        v.breaches << QStringLiteral("split sales turned into cash: ") + turned.mid(0, 5).join(QLatin1String(", "));
}

}  // namespace

double percentile(QList<double> values, double p) {
    if (values.isEmpty()) return 0;
    std::sort(values.begin(), values.end());
    const qsizetype i = std::min<qsizetype>(values.size() - 1, qsizetype(std::ceil(p * values.size())) - 1);
    return values[std::max<qsizetype>(0, i)];
}

Verdict checkSoak(db::Connection& conn, const QList<Action>& actions) {
    Verdict v;
    for (const Action& a : actions) {
        switch (a.state) {
        case Action::State::Acked:
            ++v.acknowledged[a.kind];
            if (a.kind == Kind::CheckIn) v.checkInMs << a.ms;
            break;
        case Action::State::Refused: ++v.refused[a.kind]; break;
        case Action::State::Doubt: ++v.inDoubt[a.kind]; break;
        case Action::State::Open: ++v.cutOff[a.kind]; break;
        }
        v.conflictsRetried += a.retries;
    }
    const Fixtures fx = loadFixtures(conn);
    conn.startTransaction();

    // Check-ins on the members' passes (entries of day tickets hang on a row of member 1).
    matchRows(
        Kind::CheckIn,
        rows(conn, QStringLiteral("select B.AZON, B.ALKAZON, B.TAGOKAZON, '', 0, B.EAN2 from BSTAT B "
                                  "join BTORZS T on T.AZON = B.BTORZSAZON where T.TAGOKAZON <> 1 and B.ALKAZON %1")
                       .arg(kDeskOperators)),
        false, actions, v);
    const QList<Row> tickets = matchRows(
        Kind::DayTicket,
        rows(conn, QStringLiteral("select AZON, ALKAZON, 0, MEGJEGY, BERLETAR, EAN from BTORZS where TAGOKAZON = 1 "
                                  "and ALKAZON %1")
                       .arg(kDeskOperators)),
        true, actions, v);
    const QList<Row> passes =
        matchRows(Kind::PassSale,
                  rows(conn, QStringLiteral("select AZON, ALKAZON, TAGOKAZON, MEGJEGY, BERLETAR, '' from BTORZS where "
                                            "TAGOKAZON <> 1 and ALKAZON %1")
                                 .arg(kDeskOperators)),
                  true, actions, v);
    const QList<Row> topUps =
        matchRows(Kind::CardTopUp,
                  rows(conn, QStringLiteral("select AZON, ALKAZON, TAGOKAZON, MEGJEGY, OSSZEG, '' from TTORZS where "
                                            "BEKIFIZMODAZON = 3 and ALKAZON %1")
                                 .arg(kDeskOperators)),
                  true, actions, v);
    const QList<Row> cashMoves =
        matchRows(Kind::CashMove,
                  rows(conn, QStringLiteral("select AZON, ALKAZON, 0, MEGJEGY, OSSZEG, '' from TTORZS where "
                                            "BEKIFIZMODAZON = 5 and ALKAZON %1")
                                 .arg(kDeskOperators)),
                  true, actions, v);
    const QList<Row> products = matchRows(
        Kind::ProductSale,
        rows(conn, QStringLiteral("select AZON, ALKAZON, KAJAAZON, MEGJEGY, -MENNYISEG * KAJAAR, '' from KTORZS "
                                  "where ALKAZON %1 and MEGJEGY is not null")
                       .arg(kDeskOperators)),
        true, actions, v);
    const QList<Row> counterSales = matchRows(Kind::CounterSale, receiptRows(conn, false), false, actions, v);
    const QList<Row> preOrders = matchRows(Kind::PreOrder, receiptRows(conn, true), true, actions, v);

    matchRows(Kind::Invoice,
              rows(conn, QStringLiteral("select AZON, ALKAZON, 0, MEGJEGY, OSSZEG, SORSZAM from SZAMLAFEJ where "
                                        "ALKAZON %1")
                             .arg(kDeskOperators)),
              true, actions, v);

    // Shift rows: one per operator and day, and every acknowledged shift action names one of its desk's.
    {
        db::Query q(conn);
        q.setSql(QStringLiteral("select ALKAZON, BELEPDATUM, count(*) from ASTAT where ALKAZON %1 "
                                "group by ALKAZON, BELEPDATUM having count(*) > 1")
                     .arg(kDeskOperators));
        for (q.open(); !q.eof(); q.next())
            v.breaches << QStringLiteral("shift: operator %1 has %2 shift rows on %3")
                              .arg(q.field(0).toInt())
                              .arg(q.field(2).toInt())
                              .arg(q.field(1).toDate().toString(Qt::ISODate));
        db::Query k(conn);
        k.setSql(QStringLiteral("select AZON, ALKAZON from ASTAT where ALKAZON %1").arg(kDeskOperators));
        QSet<std::pair<int, qint64>> rowsOf;  // (desk, key)
        for (k.open(); !k.eof(); k.next())
            rowsOf.insert({k.field(1).toInt() - kFirstOperator, k.field(0).toLongLong()});
        db::Query out(conn);
        out.setSql(QStringLiteral("select KILEPIDO from ASTAT where AZON = :K"));
        for (const Action& a : actions) {
            if (a.kind != Kind::Shift || a.state != Action::State::Acked) continue;
            if (!rowsOf.contains({a.desk, a.key})) {
                v.breaches
                    << QStringLiteral("shift: action %1 names row %2, no shift row of its desk").arg(a.id).arg(a.key);
                ++v.lost;
                continue;
            }
            // An acknowledged log-out stays on its row (a later log-in of the day keeps it).
            if (a.extra != QLatin1String("ki")) continue;
            out.setParam(QStringLiteral("K"), a.key);
            out.open();
            if (out.eof() || out.isNull(0))
                v.breaches
                    << QStringLiteral("shift: the log-out of action %1 is missing from row %2").arg(a.id).arg(a.key);
            out.close();
        }
    }

    // Entries per pass, read once: the checks below weigh every pass and day ticket against them.
    QHash<qint64, std::pair<qint64, int>> entriesOf;  // pass -> (occasions used, entries)
    {
        db::Query q(conn);
        q.setSql(
            QStringLiteral("select BTORZSAZON, sum(ALKALOM), count(*) from BSTAT where BTORZSAZON is not null "
                           "group by BTORZSAZON"));
        for (q.open(); !q.eof(); q.next())
            entriesOf.insert(q.field(0).toLongLong(), {q.field(1).toLongLong(), q.field(2).toInt()});
    }
    {
        // Each pass: its occasions are its start value less its entries. Each day ticket: one entry.
        db::Query q(conn);
        q.setSql(QStringLiteral("select AZON, BERLETEKAZON, EALK, ALKALOM from BTORZS where BERLETEKAZON in (%1, %2)")
                     .arg(fx.passTypeId)
                     .arg(fx.dayTicketTypeId));
        QStringList passesOff, ticketsOff;
        for (q.open(); !q.eof(); q.next()) {
            const qint64 key = q.field(0).toLongLong();
            const auto used = entriesOf.value(key, {0, 0});
            if (q.field(1).toInt() == fx.passTypeId) {
                if (q.field(3).toLongLong() != q.field(2).toLongLong() - used.first)
                    passesOff << QStringLiteral("%1: %2 of %3 less %4")
                                     .arg(key)
                                     .arg(q.field(3).toLongLong())
                                     .arg(q.field(2).toLongLong())
                                     .arg(used.first);
            } else if (used.second != 1) {
                ticketsOff << QStringLiteral("%1: %2 entries").arg(key).arg(used.second);
            }
        }
        if (!passesOff.isEmpty())
            v.breaches << QStringLiteral("passes whose occasions do not add up: ") +
                              passesOff.mid(0, 5).join(QLatin1String(", "));
        if (!ticketsOff.isEmpty())
            v.breaches << QStringLiteral("day tickets without exactly one entry: ") +
                              ticketsOff.mid(0, 5).join(QLatin1String(", "));
    }
    // Entries: each on a pass that is there, of its own member; no pass below zero.
    expectNone(conn, v, QStringLiteral("entries without their pass"),
               QStringLiteral("select B.AZON, B.BTORZSAZON from BSTAT B where B.ALKAZON %1 and not exists "
                              "(select 1 from BTORZS T where T.AZON = B.BTORZSAZON)")
                   .arg(kDeskOperators));
    expectNone(conn, v, QStringLiteral("entries on another member's pass"),
               QStringLiteral("select B.AZON, B.TAGOKAZON, T.TAGOKAZON from BSTAT B join BTORZS T on T.AZON = "
                              "B.BTORZSAZON where B.ALKAZON %1 and B.TAGOKAZON <> T.TAGOKAZON")
                   .arg(kDeskOperators));
    expectNone(conn, v, QStringLiteral("passes below zero occasions"),
               QStringLiteral("select AZON, ALKALOM from BTORZS where ALKALOM < 0"));
    // Member cards: never below zero, and each the start plus its top-ups less what it paid.
    const QString soakMembers = QStringLiteral(
        "T.EAN starting with '77' and exists (select 1 from BTORZS S where "
        "S.TAGOKAZON = T.AZON and S.MEGJEGY = 'soak')");
    expectNone(conn, v, QStringLiteral("member cards below zero"),
               QStringLiteral("select T.AZON, T.OSSZEG from TAGOK T where T.OSSZEG < 0"));
    expectNone(conn, v, QStringLiteral("card balance is not its top-ups less its payments"),
               QStringLiteral("select T.AZON, T.OSSZEG from TAGOK T where %1 and T.OSSZEG <> %2 "
                              "+ coalesce((select sum(E.OSSZEG) from TTORZS E where E.TAGOKAZON = T.AZON and "
                              "E.BEKIFIZMODAZON = 3), 0) "
                              "- coalesce((select sum(B.BERLETAR * coalesce(B.MENNYISEG, 1)) from BTORZS B where "
                              "B.TAGSAGIAZON = T.AZON), 0)")
                   .arg(soakMembers)
                   .arg(kStartBalance));
    // Credit: the member's running sum is the items not yet settled, within the limit.
    expectNone(conn, v, QStringLiteral("open credit is not the unsettled items"),
               QStringLiteral("select T.AZON, T.HITELOSSZEG from TAGOK T where %1 and coalesce(T.HITELOSSZEG, 0) <> "
                              "coalesce((select sum(H.OSSZEG * H.MENNYISEG) from HTORZS H where H.TAGOKAZON = T.AZON "
                              "and H.HITELRENDEZVE = 'F'), 0)")
                   .arg(soakMembers));
    expectNone(conn, v, QStringLiteral("credit beyond its limit"),
               QStringLiteral("select T.AZON, T.HITELOSSZEG from TAGOK T where %1 and T.HITELOSSZEG > T.HITELKERET")
                   .arg(soakMembers));
    // Receipts: the payable of a settled receipt of the desks is its lines (no discounts here).
    expectNone(conn, v, QStringLiteral("receipts that are not their lines"),
               QStringLiteral("select R.AZON, R.OSSZESEN from RENDJEGY R where R.ALKAZON %1 and R.OSSZESEN <> "
                              "coalesce((select sum(K.MENNYISEG * K.KAJAAR) from KMTORZS K where K.RENDJEGYAZON = "
                              "R.AZON), 0)")
                   .arg(kDeskOperators));
    // Mixed payments: the parts of a sale add up to what it took in.
    expectNone(conn, v, QStringLiteral("split payments that are not their sale"),
               QStringLiteral("select B.AZON, B.BERLETAR from BTORZS B where B.FIZMODAZON = 9 and B.ALKAZON %1 and "
                              "B.BERLETAR * coalesce(B.MENNYISEG, 1) <> coalesce((select sum(E.OSSZEG) from EFTORZS E "
                              "where E.BTORZSAZON = B.AZON), 0)")
                   .arg(kDeskOperators));
    expectNone(conn, v, QStringLiteral("split lines of no sale"),
               QStringLiteral("select E.AZON, E.BTORZSAZON from EFTORZS E where E.ALKAZON %1 and not exists "
                              "(select 1 from BTORZS B where B.AZON = E.BTORZSAZON and B.FIZMODAZON = 9) and not "
                              "exists (select 1 from RENDJEGY R where R.AZON = E.RENDJEGYAZON and R.FIZMODAZON = 9)")
                   .arg(kDeskOperators));
    // Invoices: each is its lines, the numbers of a seller's year run without a gap or a repeat,
    // and no basket is left half-invoiced.
    expectNone(conn, v, QStringLiteral("invoices that are not their lines"),
               QStringLiteral("select F.AZON, F.OSSZEG from SZAMLAFEJ F where F.ALKAZON %1 and F.OSSZEG <> "
                              "coalesce((select sum(T.BRUTTOAR) from SZAMLATETEL T where T.SZAMLAFEJAZON = F.AZON), 0)")
                   .arg(kDeskOperators));
    expectNone(conn, v, QStringLiteral("invoice numbers with a gap or given twice"),
               QStringLiteral("select ELADOAZON, extract(year from SZAMLAKELTE), count(*), count(distinct SORSZAM), "
                              "min(cast(right(SORSZAM, 6) as integer)), max(cast(right(SORSZAM, 6) as integer)) "
                              "from SZAMLAFEJ where SZAMLATIPUSAZON <> 2 group by 1, 2 having count(*) <> "
                              "count(distinct SORSZAM) or count(*) <> max(cast(right(SORSZAM, 6) as integer)) - "
                              "min(cast(right(SORSZAM, 6) as integer)) + 1"));
    expectNone(conn, v, QStringLiteral("basket items left behind"),
               QStringLiteral("select AZON, ALKAZON from SZAMLARA where ALKAZON %1").arg(kDeskOperators));
    // Day tickets: a number once.
    expectNone(conn, v, QStringLiteral("day-ticket numbers sold twice"),
               QStringLiteral("select EAN, count(*) from BTORZS where TAGOKAZON = 1 group by EAN having count(*) > 1"));
    // Entry tickets: a number once.
    expectNone(conn, v, QStringLiteral("entry-ticket numbers given twice"),
               QStringLiteral("select B.EAN2, count(*) from BSTAT B join BTORZS T on T.AZON = B.BTORZSAZON where "
                              "T.BERLETEKAZON = %1 and B.EAN2 is not null group by B.EAN2 having count(*) > 1")
                   .arg(fx.passTypeId));
    // Coupons: spent once, on a sale that is there; every acknowledged sale's coupon names it.
    expectNone(conn, v, QStringLiteral("coupons spent on no sale"),
               QStringLiteral("select K.AZON, K.BTORZSAZON2 from KUPONOK K where K.MEGJEGY = 'soak' and "
                              "K.BTORZSAZON2 is not null and not exists (select 1 from BTORZS T where T.AZON = "
                              "K.BTORZSAZON2)"));
    {
        QHash<QString, QString> spentBy;
        for (const Action& a : actions)
            if (a.kind == Kind::PassSale && a.state == Action::State::Acked && !a.extra.isEmpty()) {
                if (spentBy.contains(a.extra))
                    v.breaches
                        << QStringLiteral("coupon %1 acknowledged for %2 and %3").arg(a.extra, spentBy[a.extra], a.id);
                spentBy.insert(a.extra, a.id);
                db::Query q(conn);
                q.setSql(QStringLiteral("select BTORZSAZON2 from KUPONOK where AZON = :K"));
                q.setParam(QStringLiteral("K"), a.extra.toInt());
                q.open();
                if (q.eof() || q.field(0).toLongLong() != a.key)
                    v.breaches << QStringLiteral("coupon %1 of sale %2 does not name it").arg(a.extra, a.id);
            }
    }
    // Stock: the start less what was sold.
    {
        QHash<qint64, db::Decimal> sold;
        db::Query m(conn);
        m.setSql(QStringLiteral("select KAJAAZON, sum(MENNYISEG) from KTORZS group by KAJAAZON"));
        for (m.open(); !m.eof(); m.next()) sold.insert(m.field(0).toLongLong(), amountOf(m.field(1)));
        db::Query q(conn);
        q.setSql(
            QStringLiteral("select K.AZON, R.MENNYISEG from KAJA K join RAKTARKESZLET R on R.KAJAAZON = K.AZON "
                           "and R.RAKTARAZON = 1 where K.MEGJEGY = 'soak'"));
        for (q.open(); !q.eof(); q.next()) {
            const db::Decimal expected = db::Decimal::fromInt(kStartStock) + sold.value(q.field(0).toLongLong());
            if (amountOf(q.field(1)) != expected)
                v.breaches << QStringLiteral("stock of product %1 is %2, its start less the sales %3")
                                  .arg(q.field(0).toLongLong())
                                  .arg(amountOf(q.field(1)).toString(), expected.toString());
        }
    }
    // The till of each desk: the report's section totals equal the sum of the desk's rows.
    {
        QMap<int, QMap<int, db::Decimal>> expected;  // desk -> section -> total
        for (const Row& r : passes) expected[r.desk][1] += r.amount;
        for (const Row& r : tickets) expected[r.desk][2] += r.amount;
        for (const Row& r : products) expected[r.desk][3] += r.amount;
        for (const Row& r : counterSales) expected[r.desk][3] += r.amount;
        // A paid pre-order counts its lines: the payable and the deposit taken before.
        for (const Row& r : preOrders)
            expected[r.desk][3] += r.amount + db::Decimal::parse(r.extra).value_or(db::Decimal());
        for (const Row& r : topUps) expected[r.desk][6] += r.amount;
        for (const Row& r : cashMoves) expected[r.desk][8] += r.amount;
        QSet<int> desks;
        for (const Action& a : actions) desks.insert(a.desk);
        for (int desk : desks) {
            db::Query q(conn);
            q.setSql(QStringLiteral(
                "select SZAKASZ, cast(sum(OSSZEG) as numeric(18,4)) from PROC_KASSZA_SOROK(:F, :T, :A, 'F', null) "
                "where SZAKASZ in (1, 2, 3, 6, 8) group by SZAKASZ"));
            q.setParam(QStringLiteral("F"), QDateTime(QDate::currentDate().addDays(-2), QTime(0, 0)));
            q.setParam(QStringLiteral("T"), QDateTime(QDate::currentDate().addDays(2), QTime(0, 0)));
            q.setParam(QStringLiteral("A"), operatorOfDesk(desk));
            QMap<int, db::Decimal> till;
            for (q.open(); !q.eof(); q.next()) till[q.field(0).toInt()] = amountOf(q.field(1));
            for (int section : {1, 2, 3, 6, 8})
                if (till.value(section) != expected[desk].value(section))
                    v.breaches << QStringLiteral("till of desk %1, section %2: %3 against rows %4")
                                      .arg(desk)
                                      .arg(section)
                                      .arg(till.value(section).toString(), expected[desk].value(section).toString());
        }
    }
    checkRowsAgainstTheirRules(conn, v);
    checkReceiptMoney(conn, actions, v);
    checkSplitSalesStaySplit(conn, actions, v);
    conn.commit();
    return v;
}

}  // namespace soak
