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
#include <initializer_list>
#include <map>
#include <utility>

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

// The words the checks' SQL names in braces: the desks' operators, the paid receipts of the
// desks, the members the soak made and what the fixtures start with.
const std::pair<const char*, QString> kWords[] = {
    {"paid", QStringLiteral("R.ALKFIZ {desks} and R.AZON > 1 and R.AKTIV = 'F' and R.HIBAS = 'F'")},
    {"desks", QStringLiteral("between %1 and %2").arg(kFirstOperator + 1).arg(kFirstOperator + kMaxDesks)},
    {"soakMembers", QStringLiteral("T.EAN starting with '77' and exists (select 1 from BTORZS S where "
                                   "S.TAGOKAZON = T.AZON and S.MEGJEGY = 'soak')")},
    {"startBalance", QString::number(kStartBalance)},
    {"passOccasions", QString::number(kPassOccasions)},
    {"soldPassOccasions", QString::number(kSoldPassOccasions)},
    {"warehouse", QString::number(kDeskWarehouse)},
};

using Words = std::initializer_list<std::pair<const char*, QString>>;

// `text` with its words in braces filled in: the caller's first, then the common ones above.
QString filled(const char* text, Words words = {}) {
    QString out = QString::fromUtf8(text);
    auto fill = [&out](const char* word, const QString& value) {
        out.replace(QLatin1Char('{') + QLatin1String(word) + QLatin1Char('}'), value);
    };
    for (const auto& [word, value] : words) fill(word, value);
    for (const auto& [word, value] : kWords) fill(word, value);
    return out;
}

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

// The rows each kind of action writes (key, operator, what it is on, the action's id where
// `tagged`, amount, what the desk printed or took), in the order they are matched.
struct Written {
    Kind kind;
    bool tagged;
    const char* sql;
};

const Written kWritten[] = {
    // Check-ins on the members' passes (entries of day tickets hang on a row of member 1).
    {Kind::CheckIn, false,
     // A deletion cut off before it put the pass back leaves its entries on the pass laid aside.
     "select B.AZON, B.ALKAZON, B.TAGOKAZON, '', 0, B.EAN2 from BSTAT B where B.ALKAZON {desks} and "
     "(exists (select 1 from BTORZS T where T.AZON = B.BTORZSAZON and T.TAGOKAZON <> 1) or exists (select 1 "
     "from BTOROL T where T.AZON = B.BTORZSAZON and T.TAGOKAZON <> 1 and T.HIBAS = 'T'))"},
    {Kind::DayTicket, true,
     "select AZON, ALKAZON, 0, MEGJEGY, BERLETAR, EAN from BTORZS where TAGOKAZON = 1 and ALKAZON {desks}"},
    // A pass a desk deleted as sold in error is still its sale: its deletion was cut off before it
    // put the pass back (marked "-", it took its money and products back with it).
    {Kind::PassSale, true,
     "select AZON, ALKAZON, TAGOKAZON, MEGJEGY, BERLETAR, '' from BTORZS where TAGOKAZON <> 1 and ALKAZON {desks} "
     "union all select AZON, ALKAZON, TAGOKAZON, MEGJEGY, BERLETAR, '-' from BTOROL where TAGOKAZON <> 1 and "
     "HIBAS = 'T' and ALKAZON {desks}"},
    {Kind::CardTopUp, true,
     "select AZON, ALKAZON, TAGOKAZON, MEGJEGY, OSSZEG, '' from TTORZS where BEKIFIZMODAZON = 3 and ALKAZON {desks}"},
    {Kind::CashMove, true,
     "select AZON, ALKAZON, 0, MEGJEGY, OSSZEG, '' from TTORZS where BEKIFIZMODAZON = 5 and ALKAZON {desks}"},
    // A product that comes with a pass is sold by the pass's action: its line names the pass.
    {Kind::ProductSale, true,
     "select AZON, ALKAZON, KAJAAZON, MEGJEGY, -MENNYISEG * KAJAAR, '' from KTORZS "
     "where ALKAZON {desks} and MEGJEGY is not null and BTORZSAZON is null"},
    // The paid receipts of the desks, with the payable and the deposit taken before: counter
    // receipts (no sale movement of their own names them) and pre-orders.
    {Kind::CounterSale, false,
     "select R.AZON, R.ALKFIZ, 0, R.MEGJEGY, R.OSSZEG, cast(-R.ELOLEG as varchar(30)) from RENDJEGY R where {paid} "
     "and R.RENDELES = 'F' and not exists (select 1 from KTORZS K where K.RENDJEGYAZON = R.AZON and K.MEGJEGY is "
     "not null)"},
    {Kind::PreOrder, true,
     "select R.AZON, R.ALKFIZ, 0, R.MEGJEGY, R.OSSZEG, cast(-R.ELOLEG as varchar(30)) from RENDJEGY R where {paid} "
     "and R.RENDELES = 'T'"},
    {Kind::Invoice, true, "select AZON, ALKAZON, 0, MEGJEGY, OSSZEG, SORSZAM from SZAMLAFEJ where ALKAZON {desks}"},
};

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

// A rule the desks' rows keep: `sql` finds the rows that break it, `breach` names them.
struct Rule {
    const char* breach;
    const char* sql;
};

void expectNone(db::Connection& conn, Verdict& v, std::initializer_list<Rule> rules, Words words = {}) {
    for (const Rule& rule : rules) {
        const QString what = filled(rule.breach, words);
        const QString sql = filled(rule.sql, words);
        QStringList lines;
        if (count(conn, sql, &lines) > 0)
            v.breaches << what + QStringLiteral(": ") + lines.mid(0, 5).join(QLatin1String(", "));
    }
}

// Faults a rewrite keeps consistent with every sum above: each row against what the desks did
// and the rules they wrote it by.
void checkRowsAgainstTheirRules(db::Connection& conn, Verdict& v) {
    expectNone(
        conn, v,
        {
            // A check-in lands once: two entries of one pass at one moment by one desk are one
            // written twice. Two desks may let one pass in within the same millisecond.
            {"check-ins doubled",
             "select B.BTORZSAZON, B.DATUM, B.ALKAZON, count(*) from BSTAT B where B.ALKAZON {desks} "
             "group by B.BTORZSAZON, B.DATUM, B.ALKAZON having count(*) > 1"},
            // A sale on credit keeps its credit item.
            {"credit sales without their credit item",
             "select B.AZON, B.HITELTAGAZON from BTORZS B where B.ALKAZON {desks} and B.HITELTAGAZON "
             "is not null and not exists (select 1 from HTORZS H where H.BTORZSAZON = B.AZON)"},
            {"credit items of no credit sale",
             "select H.AZON, H.BTORZSAZON from HTORZS H where H.ALKAZON {desks} and H.BTORZSAZON is "
             "not null and not exists (select 1 from BTORZS B where B.AZON = H.BTORZSAZON and "
             "B.HITELTAGAZON = H.TAGOKAZON)"},
            // A split sale is paid in cash and by bank card, one part each.
            {"split parts in one payment mode twice",
             "select E.BTORZSAZON, E.FIZMODAZON, count(*) from EFTORZS E where E.ALKAZON {desks} and "
             "E.BTORZSAZON is not null group by E.BTORZSAZON, E.FIZMODAZON having count(*) > 1"},
            {"split sales without their parts",
             "select B.AZON, B.FIZMODAZON from BTORZS B where B.ALKAZON {desks} and B.FIZMODAZON = 9 "
             "and not exists (select 1 from EFTORZS E where E.BTORZSAZON = B.AZON)"},
            // An invoice line's net is its gross over one plus its VAT rate, the VAT the rest.
            {"invoice lines whose VAT is not their rate",
             "select T.AZON, T.NETTOAR, T.AFAERTEKE from SZAMLATETEL T join SZAMLAFEJ F on F.AZON = "
             "T.SZAMLAFEJAZON where F.ALKAZON {desks} and F.SZAMLATIPUSAZON in (1, 2) and (T.AFAERTEKE <> "
             "T.BRUTTOAR - T.NETTOAR or T.NETTOAR <> round(T.BRUTTOAR / (1 + cast(coalesce(T.AFAKULCS, "
             "0) as numeric(9,4))), 0))"},
            // A pass starts with the occasions it was sold with: the fixture's, or what the desks sell.
            {"passes with occasions they were not sold with",
             "select AZON, EALK from BTORZS where TAGOKAZON <> 1 and ((MEGJEGY = 'soak' and EALK <> {passOccasions}) "
             "or (MEGJEGY <> 'soak' and ALKAZON {desks} and EALK <> {soldPassOccasions}))"},
        });
    // The desks' rows are dated within the run: none before the fixtures were made.
    for (const char* table : {"BTORZS", "BSTAT", "KTORZS", "TTORZS", "EFTORZS", "SZAMLAFEJ"})
        expectNone(conn, v,
                   {{"rows dated before the soak began ({table})",
                     "select AZON, DATUM from {table} where ALKAZON {desks} and DATUM < "
                     "(select min(DATUM) from BTORZS where MEGJEGY = 'soak')"}},
                   {{"table", QLatin1String(table)}});
    expectNone(conn, v,
               {
                   // The desks sell from their warehouse, and first sales from the empty ones.
                   {"sales from another warehouse than the desks'",
                    "select AZON, RAKTARAZON from KTORZS where ALKAZON {desks} and MENNYISEG < 0 and "
                    "BEVJEGYAZON is null and RAKTARAZON2 is null and RAKTARAZON <> {warehouse} and RAKTARAZON "
                    "not in (select AZON from RAKTAR where MEGJEGY = 'soak')"},
                   // A pass of a type that comes with products sells them once with it, each line
                   // naming the pass; none is left of a pass that is not there.
                   {"pass sales without the products of their type, or with them twice",
                    "select B.AZON, P.LINES, P.SOLD from BTORZS B join (select B2.AZON, (select count(*) from KTORZS "
                    "K where K.BTORZSAZON = B2.AZON) as LINES, (select coalesce(sum(-K.MENNYISEG), 0) from KTORZS K "
                    "where K.BTORZSAZON = B2.AZON) as SOLD, (select count(*) from BERLETHEZKAJA H where "
                    "H.BERLETEKAZON = B2.BERLETEKAZON and H.MENNYISEG > 0) as WANTEDLINES, (select "
                    "coalesce(sum(H.MENNYISEG), 0) from BERLETHEZKAJA H where H.BERLETEKAZON = B2.BERLETEKAZON and "
                    "H.MENNYISEG > 0) * coalesce(B2.MENNYISEG, 1) as WANTED from BTORZS B2 where B2.ALKAZON {desks} "
                    "and B2.TAGOKAZON <> 1) P on P.AZON = B.AZON where P.LINES <> P.WANTEDLINES or P.SOLD <> "
                    "P.WANTED"},
                   {"product lines of no pass sale",
                    "select K.AZON, K.BTORZSAZON from KTORZS K where K.ALKAZON {desks} and K.BTORZSAZON is not null "
                    "and not exists (select 1 from BTORZS B where B.AZON = K.BTORZSAZON)"},
                   // The names kept beside a member's or a product's rows for the lists are the name
                   // as it is now, however the renames and the sales met.
                   {"names that are not their member's",
                    "select 'bérlet', B.AZON, B.TAGOKNEV, T.NEV from BTORZS B join TAGOK T on T.AZON = B.TAGOKAZON "
                    "where B.TAGOKNEV is distinct from T.NEV union all select 'hitel', H.AZON, H.NYITOTTNEV, T.NEV "
                    "from HTORZS H left join TAGOK T on T.AZON = H.TAGOKAZON where H.NYITOTTNEV is distinct from "
                    "iif(H.HITELRENDEZVE = 'F' and T.AZON is not null, coalesce(T.NEV, ''), null)"},
                   {"entries whose name is not their member's (BSTAT.TAGOKNEV)",
                    "select B.AZON, B.TAGOKNEV, T.NEV from BSTAT B join TAGOK T on T.AZON = B.TAGOKAZON where "
                    "B.TAGOKNEV is distinct from T.NEV"},
                   {"product lines whose name is not their product's (KTORZS.KAJANEV)",
                    "select K.AZON, K.KAJANEV, P.MEGNEV from KTORZS K join KAJA P on P.AZON = K.KAJAAZON where "
                    "K.KAJANEV is distinct from P.MEGNEV"},
                   // A closing stores the discrepancy of the cash the operator counted against the
                   // till's cash lines: the rows, read once nothing moves, give the same. The desk
                   // closes at the end of its day; nothing of its operator comes after.
                   {"till closings whose stored discrepancy is not their rows'",
                    "select A.AZON, A.ALKAZON, A.KASSZARHIANY, A.KASSZAZARO - coalesce(A.KASSZANYITO, 0) - coalesce("
                    "(select sum(S.OSSZEG) from PROC_KASSZA_SOROK(cast(A.BELEPDATUM as timestamp), dateadd(1 day to "
                    "cast(A.BELEPDATUM as timestamp)), A.ALKAZON, 'F', 1) S where S.SZAKASZ between 1 and 8), 0) "
                    "from ASTAT A where A.ALKAZON {desks} and A.KASSZAZARVA = 'T' and abs(A.KASSZARHIANY - "
                    "(A.KASSZAZARO - coalesce(A.KASSZANYITO, 0) - coalesce((select sum(S.OSSZEG) from "
                    "PROC_KASSZA_SOROK(cast(A.BELEPDATUM as timestamp), dateadd(1 day to cast(A.BELEPDATUM as "
                    "timestamp)), A.ALKAZON, 'F', 1) S where S.SZAKASZ between 1 and 8), 0))) >= 0.01"},
                   // The day counts the database keeps, of every day, kind and payment mode, are
                   // the rows summed one by one, however the desks' changes met.
                   {"day totals kept that differ from their lines",
                    "select coalesce(K.NAP, R.NAP), coalesce(K.FAJTA, R.FAJTA), K.N, R.N, K.S, R.S from (select NAP, "
                    "FAJTA, FIZMODAZON, sum(DARAB) as N, sum(ERTEKES) as E, sum(OSSZEG) as S from ELADAS_NAPI group "
                    "by 1, 2, 3) K full join (select cast(DATUM as date) as NAP, iif(TAGOKAZON = 1, 'N', 'B') as "
                    "FAJTA, FIZMODAZON, count(*) as N, count(BERLETAR * MENNYISEG) as E, coalesce(sum(BERLETAR * "
                    "MENNYISEG), 0) as S from BTORZS where DATUM is not null and TAGOKAZON is not null group by 1, 2, "
                    "3 union all select cast(DATUM as date), 'E', FIZMODAZON, count(*), count(KAJAAR * MENNYISEG), "
                    "coalesce(sum(-KAJAAR * MENNYISEG), 0) from KTORZS where DATUM is not null and MENNYISEG < 0 "
                    "group by 1, 2, 3) R on R.NAP = K.NAP and R.FAJTA = K.FAJTA and R.FIZMODAZON is not distinct from "
                    "K.FIZMODAZON where coalesce(K.N, 0) <> coalesce(R.N, 0) or coalesce(K.E, 0) <> coalesce(R.E, 0) "
                    "or coalesce(K.S, 0) <> coalesce(R.S, 0)"},
                   {"today's entries counted apart from their rows",
                    "select coalesce(K.BENT, R.BENT), K.N, R.N from (select BENT, sum(DARAB) as N from BSTAT_DARAB "
                    "group by 1) K full join (select iif(REGIDOKI is null, 'T', 'F') as BENT, count(*) as N from BSTAT "
                    "group by 1) R on R.BENT = K.BENT where coalesce(K.N, 0) <> coalesce(R.N, 0)"},
                   // A log-out is written with the time of its row's change.
                   {"shift log-out times changed",
                    "select AZON, KILEPIDO, DATUM from ASTAT where ALKAZON {desks} and BELEP = 'F' and (KILEPIDO "
                    "is null or abs(datediff(millisecond from KILEPIDO to cast(DATUM as time))) >= 1000)"},
               });
}

// The desks that acted.
QSet<int> desksOf(const QList<Action>& actions) {
    QSet<int> desks;
    for (const Action& a : actions) desks.insert(a.desk);
    return desks;
}

// A query of one desk's till: its operator :A, from :F to :T, the days around the run.
void forTillOf(db::Query& q, int desk) {
    q.setParam(QStringLiteral("F"), QDateTime(QDate::currentDate().addDays(-2), QTime(0, 0)));
    q.setParam(QStringLiteral("T"), QDateTime(QDate::currentDate().addDays(2), QTime(0, 0)));
    q.setParam(QStringLiteral("A"), operatorOfDesk(desk));
}

// Every receipt's lines = its payments = its share of the till report: the lines and options of
// each paid receipt of the desks are what it was paid (its payable and an order's deposit), a
// split receipt's parts are its payable, an order's deposit is its ledger row, and each desk's
// product section of the till is what its receipts were paid.
void checkReceiptMoney(db::Connection& conn, const QList<Action>& actions, Verdict& v) {
    expectNone(conn, v,
               {
                   {"receipts paid other than their lines",
                    "select R.AZON, R.OSSZEG, R.ELOLEG from RENDJEGY R where {paid} and R.OSSZEG - R.ELOLEG <> "
                    "coalesce((select sum(K.MENNYISEG * K.KAJAAR) from KMTORZS K where K.RENDJEGYAZON = "
                    "R.AZON), 0) + coalesce((select sum(O.MENNYISEG * O.OSSZEG) from KMOTORZS O join KMTORZS "
                    "K on K.AZON = O.KMTORZSAZON where K.RENDJEGYAZON = R.AZON and O.TEMP = 'F'), 0)"},
                   {"split payments that are not their sale (receipt parts off its payable)",
                    "select R.AZON, R.OSSZEG from RENDJEGY R where {paid} and R.FIZMODAZON = 9 and R.OSSZEG <> "
                    "coalesce((select sum(E.OSSZEG) from EFTORZS E where E.RENDJEGYAZON = R.AZON and "
                    "coalesce(E.AKTIV, 'T') = 'T'), 0)"},
                   {"orders whose deposit is not their ledger",
                    "select R.AZON, R.ELOLEG from RENDJEGY R where {paid} and R.RENDELES = 'T' and -R.ELOLEG <> "
                    "coalesce((select sum(T.OSSZEG) from TTORZS T where T.RENDJEGYAZON = R.AZON and "
                    "T.BEKIFIZMODAZON = 8), 0)"},
               });
    for (int desk : desksOf(actions)) {
        db::Query q(conn);
        q.setSql(QStringLiteral(
            "select (select cast(coalesce(sum(OSSZEG), 0) as numeric(18,4)) from PROC_KASSZA_SOROK(:F, :T, :A, "
            "'F', "
            "null) where SZAKASZ = 3), (select coalesce(sum(R.OSSZEG - R.ELOLEG), 0) from RENDJEGY R where "
            "R.ALKFIZ = "
            ":A and R.AZON > 1 and R.AKTIV = 'F' and R.HIBAS = 'F' and R.FIZDATUM >= :F and R.FIZDATUM < :T) from "
            "RDB$DATABASE"));
        forTillOf(q, desk);
        q.open();
        if (!q.eof() && amountOf(q.field(0)) != amountOf(q.field(1)))
            v.breaches << QStringLiteral("till of desk %1: products %2 against its receipts %3")
                              .arg(desk)
                              .arg(amountOf(q.field(0)).toString(), amountOf(q.field(1)).toString());
    }
}

// The split lines of the row an action wrote, by its key :K.
QString splitOwner(Kind kind) {
    switch (kind) {
    case Kind::DayTicket:
    // The parts of a pass sold with products pay them too: their share sits on the products' lines.
    case Kind::PassSale:
        return QStringLiteral(
            "E.BTORZSAZON = :K or E.KTORZSAZON in (select K.AZON from KTORZS K where "
            "K.BTORZSAZON = :K)");
    case Kind::ProductSale: return QStringLiteral("E.KTORZSAZON = :K");
    default: return QStringLiteral("E.RENDJEGYAZON = :K");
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
    QStringList turned, moved;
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
        if (a.splitCash.isEmpty()) continue;
        // Its cash part is the one the desk split off: nothing moved to the bank card or back.
        db::Query cash(conn);
        cash.setSql(QStringLiteral("select cast(coalesce(sum(E.OSSZEG), 0) as numeric(18,4)) from EFTORZS E where (") +
                    splitOwner(a.kind) + QStringLiteral(") and E.FIZMODAZON = 1 and coalesce(E.AKTIV, 'T') = 'T'"));
        cash.setParam(QStringLiteral("K"), a.key);
        cash.open();
        const db::Decimal logged = db::Decimal::parse(a.splitCash).value_or(db::Decimal());
        if (!cash.eof() && amountOf(cash.field(0)) != logged)
            moved << QStringLiteral("%1 %2 (cash %3, split off %4)")
                         .arg(kindName(a.kind))
                         .arg(a.key)
                         .arg(amountOf(cash.field(0)).toString(), logged.toString());
    }
    if (!turned.isEmpty())
        v.breaches << QStringLiteral("split sales turned into cash: ") + turned.mid(0, 5).join(QLatin1String(", "));
    if (!moved.isEmpty())
        v.breaches << QStringLiteral("split parts moved between payment modes: ") +
                          moved.mid(0, 5).join(QLatin1String(", "));
}

// The split parts of each desk by payment mode are what its till report shows by that mode: a
// part booked under another mode (cash moved to the bank card) is caught though the sale's
// parts still add up to its amount.
void checkSplitPartsByMode(db::Connection& conn, const QList<Action>& actions, Verdict& v) {
    for (int desk : desksOf(actions)) {
        QMap<int, db::Decimal> parts;
        db::Query p(conn);
        p.setSql(QStringLiteral(
            "select FIZMODAZON, cast(sum(OSSZEG) as numeric(18,4)) from EFTORZS where ALKAZON = :A and DATUM >= :F "
            "and DATUM < :T and coalesce(AKTIV, 'T') = 'T' group by FIZMODAZON"));
        forTillOf(p, desk);
        for (p.open(); !p.eof(); p.next()) parts[p.field(0).toInt()] = amountOf(p.field(1));
        for (int mode : {1, 2, 3, 7, 8, 14}) {
            db::Query q(conn);
            q.setSql(QStringLiteral(
                "select cast(coalesce(sum(OSSZEG), 0) as numeric(18,4)) from PROC_KASSZA_SOROK(:F, :T, :A, 'F', :M) "
                "where MEGNEV = 'Vegyes fizetés'"));
            forTillOf(q, desk);
            q.setParam(QStringLiteral("M"), mode);
            q.open();
            const db::Decimal shown = q.eof() ? db::Decimal() : amountOf(q.field(0));
            if (shown != parts.value(mode))
                v.breaches << QStringLiteral("till of desk %1, split parts of payment mode %2: %3 against parts %4")
                                  .arg(desk)
                                  .arg(mode)
                                  .arg(shown.toString(), parts.value(mode).toString());
        }
    }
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
        // The program waits for another desk's row and runs again by itself: a refusal for another
        // desk at work is one its operator would have seen.
        if (a.state == Action::State::Refused && a.busy) {
            ++v.refusedBusy;
            if (v.refusedBusy <= 5)
                v.breaches << QStringLiteral("%1: action %2 refused while another desk was at work: %3")
                                  .arg(kindName(a.kind), a.id, a.message);
        }
    }
    if (v.refusedBusy > 5)
        v.breaches << QStringLiteral("… and %1 refusals more while another desk was at work").arg(v.refusedBusy - 5);
    // The passes deletions left deleted when they were cut off (or refused) before putting them back.
    QStringList leftDeleted{QStringLiteral("0")};
    for (const Action& a : actions)
        if (a.kind == Kind::PassDeletion && a.state != Action::State::Acked) leftDeleted << QString::number(a.attr);
    const Fixtures fx = loadFixtures(conn);
    conn.startTransaction();

    std::map<Kind, QList<Row>> landed;
    for (const Written& w : kWritten)
        landed[w.kind] = matchRows(w.kind, rows(conn, filled(w.sql)), w.tagged, actions, v);

    // Shift rows: one per operator and day, and every acknowledged shift action names one of its desk's.
    {
        db::Query q(conn);
        q.setSql(
            filled("select ALKAZON, BELEPDATUM, count(*) from ASTAT where ALKAZON {desks} "
                   "group by ALKAZON, BELEPDATUM having count(*) > 1"));
        for (q.open(); !q.eof(); q.next())
            v.breaches << QStringLiteral("shift: operator %1 has %2 shift rows on %3")
                              .arg(q.field(0).toInt())
                              .arg(q.field(2).toInt())
                              .arg(q.field(1).toDate().toString(Qt::ISODate));
        db::Query k(conn);
        k.setSql(filled("select AZON, ALKAZON from ASTAT where ALKAZON {desks}"));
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
        q.setSql(
            QStringLiteral("select AZON, BERLETEKAZON, EALK, ALKALOM from BTORZS where BERLETEKAZON in (%1, %2, %3)")
                .arg(fx.passTypeId)
                .arg(fx.dayTicketTypeId)
                .arg(fx.productPassTypeId));
        QStringList passesOff, ticketsOff;
        for (q.open(); !q.eof(); q.next()) {
            const qint64 key = q.field(0).toLongLong();
            const auto used = entriesOf.value(key, {0, 0});
            if (q.field(1).toInt() != fx.dayTicketTypeId) {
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
    expectNone(
        conn, v,
        {
            // Entries: each on a pass that is there, of its own member; no pass below zero.
            {"entries without their pass",
             "select B.AZON, B.BTORZSAZON from BSTAT B where B.ALKAZON {desks} and not exists "
             "(select 1 from BTORZS T where T.AZON = B.BTORZSAZON) and (B.BTORZSAZON is null or B.BTORZSAZON not in "
             "({leftDeleted}))"},
            {"entries on another member's pass",
             "select B.AZON, B.TAGOKAZON, T.TAGOKAZON from BSTAT B join BTORZS T on T.AZON = "
             "B.BTORZSAZON where B.ALKAZON {desks} and B.TAGOKAZON <> T.TAGOKAZON"},
            {"passes below zero occasions", "select AZON, ALKALOM from BTORZS where ALKALOM < 0"},
            // Member cards: never below zero, and each the start plus its top-ups less what it paid.
            {"member cards below zero", "select T.AZON, T.OSSZEG from TAGOK T where T.OSSZEG < 0"},
            {"card balance is not its top-ups less its payments",
             "select T.AZON, T.OSSZEG from TAGOK T where {soakMembers} and T.OSSZEG <> {startBalance} "
             "+ coalesce((select sum(E.OSSZEG) from TTORZS E where E.TAGOKAZON = T.AZON and "
             "E.BEKIFIZMODAZON = 3), 0) "
             "- coalesce((select sum(B.BERLETAR * coalesce(B.MENNYISEG, 1)) from BTORZS B where "
             "B.TAGSAGIAZON = T.AZON), 0)"},
            // Credit: the member's running sum is the items not yet settled, within the limit.
            {"open credit is not the unsettled items",
             "select T.AZON, T.HITELOSSZEG from TAGOK T where {soakMembers} and coalesce(T.HITELOSSZEG, 0) <> "
             "coalesce((select sum(H.OSSZEG * H.MENNYISEG) from HTORZS H where H.TAGOKAZON = T.AZON "
             "and H.HITELRENDEZVE = 'F'), 0)"},
            {"credit beyond its limit",
             "select T.AZON, T.HITELOSSZEG from TAGOK T where {soakMembers} and T.HITELOSSZEG > T.HITELKERET"},
            // Receipts: the payable of a settled receipt of the desks is its lines (no discounts here).
            {"receipts that are not their lines",
             "select R.AZON, R.OSSZESEN from RENDJEGY R where R.ALKAZON {desks} and R.OSSZESEN <> "
             "coalesce((select sum(K.MENNYISEG * K.KAJAAR) from KMTORZS K where K.RENDJEGYAZON = "
             "R.AZON), 0)"},
            // Mixed payments: the parts of a sale add up to what it took in.
            {"split payments that are not their sale",
             "select B.AZON, B.BERLETAR from BTORZS B where B.FIZMODAZON = 9 and B.ALKAZON {desks} and "
             "B.BERLETAR * coalesce(B.MENNYISEG, 1) <> coalesce((select sum(E.OSSZEG) from EFTORZS E "
             "where E.BTORZSAZON = B.AZON), 0)"},
            {"split lines of no sale",
             "select E.AZON, E.BTORZSAZON from EFTORZS E where E.ALKAZON {desks} and not exists "
             "(select 1 from BTORZS B where B.AZON = E.BTORZSAZON and B.FIZMODAZON = 9) and not "
             "exists (select 1 from RENDJEGY R where R.AZON = E.RENDJEGYAZON and R.FIZMODAZON = 9) and not "
             // A deletion cut off before its pass was put back leaves the parts, laid aside, with it.
             "(E.AKTIV = 'F' and exists (select 1 from BTOROL B where B.AZON = E.BTORZSAZON and "
             "B.FIZMODAZON = 9 and B.AZON in ({leftDeleted})))"},
            // Invoices: each is its lines, the numbers of a seller's year run without a gap or a
            // repeat, and no basket is left half-invoiced.
            {"invoices that are not their lines",
             "select F.AZON, F.OSSZEG from SZAMLAFEJ F where F.ALKAZON {desks} and F.OSSZEG <> "
             "coalesce((select sum(T.BRUTTOAR) from SZAMLATETEL T where T.SZAMLAFEJAZON = F.AZON), 0)"},
            {"invoice numbers with a gap or given twice",
             "select ELADOAZON, extract(year from SZAMLAKELTE), count(*), count(distinct SORSZAM), "
             "min(cast(right(SORSZAM, 6) as integer)), max(cast(right(SORSZAM, 6) as integer)) "
             "from SZAMLAFEJ where SZAMLATIPUSAZON <> 2 group by 1, 2 having count(*) <> "
             "count(distinct SORSZAM) or count(*) <> max(cast(right(SORSZAM, 6) as integer)) - "
             "min(cast(right(SORSZAM, 6) as integer)) + 1"},
            {"basket items left behind", "select AZON, ALKAZON from SZAMLARA where ALKAZON {desks}"},
            // Day tickets: a number once.
            {"day-ticket numbers sold twice",
             "select EAN, count(*) from BTORZS where TAGOKAZON = 1 group by EAN having count(*) > 1"},
            // Entry tickets: a number once, on passes of either type.
            {"entry-ticket numbers given twice",
             "select B.EAN2, count(*) from BSTAT B join BTORZS T on T.AZON = B.BTORZSAZON where "
             "T.BERLETEKAZON in ({passTypes}) and B.EAN2 is not null group by B.EAN2 having count(*) > 1"},
            // Coupons: spent once, on a sale that is there; every acknowledged sale's coupon names it.
            {"coupons spent on no sale",
             "select K.AZON, K.BTORZSAZON2 from KUPONOK K where K.MEGJEGY = 'soak' and "
             "K.BTORZSAZON2 is not null and not exists (select 1 from BTORZS T where T.AZON = "
             "K.BTORZSAZON2)"},
        },
        {{"passTypes", QStringLiteral("%1, %2").arg(fx.passTypeId).arg(fx.productPassTypeId)},
         {"leftDeleted", leftDeleted.join(QLatin1String(", "))}});
    // A deletion the desk was told of put its pass back: only one cut off may leave it deleted.
    expectNone(conn, v,
               {{"passes deleted as sold in error and not put back",
                 "select AZON, ALKAZON from BTOROL where HIBAS = 'T' and ALKAZON {desks} and AZON not in "
                 "({leftDeleted})"}},
               {{"leftDeleted", leftDeleted.join(QLatin1String(", "))}});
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
    // Stock: one row of a product in a warehouse, whichever desk sold it there first, and that
    // row its start (in the desks' warehouse; none in the empty ones) less what was sold from it.
    {
        QHash<QPair<qint64, qint64>, db::Decimal> sold;  // (product, warehouse) -> quantity moved
        db::Query m(conn);
        m.setSql(
            QStringLiteral("select KAJAAZON, coalesce(RAKTARAZON, 1), sum(MENNYISEG) from KTORZS "
                           "group by KAJAAZON, coalesce(RAKTARAZON, 1)"));
        for (m.open(); !m.eof(); m.next())
            sold.insert({m.field(0).toLongLong(), m.field(1).toLongLong()}, amountOf(m.field(2)));
        db::Query q(conn);
        q.setSql(
            QStringLiteral(
                "select K.AZON, W.AZON, (select count(*) from RAKTARKESZLET R where R.KAJAAZON = K.AZON and "
                "R.RAKTARAZON = W.AZON), (select sum(R.MENNYISEG) from RAKTARKESZLET R where R.KAJAAZON = K.AZON and "
                "R.RAKTARAZON = W.AZON) from KAJA K cross join RAKTAR W where K.MEGJEGY = 'soak' and (W.AZON = %1 or "
                "W.MEGJEGY = 'soak') order by K.AZON, W.AZON")
                .arg(kDeskWarehouse));
        for (q.open(); !q.eof(); q.next()) {
            const qint64 product = q.field(0).toLongLong(), warehouse = q.field(1).toLongLong();
            const int stockRows = q.field(2).toInt();
            const db::Decimal start = db::Decimal::fromInt(warehouse == kDeskWarehouse ? kStartStock : 0);
            const db::Decimal expected = start + sold.value({product, warehouse});
            if (stockRows > 1)
                v.breaches << QStringLiteral("stock of product %1 in warehouse %2 kept in %3 rows")
                                  .arg(product)
                                  .arg(warehouse)
                                  .arg(stockRows);
            if (amountOf(q.field(3)) != expected)
                v.breaches << QStringLiteral("stock of product %1 in warehouse %2 is %3, its start less the sales %4")
                                  .arg(product)
                                  .arg(warehouse)
                                  .arg(amountOf(q.field(3)).toString(), expected.toString());
        }
    }
    // The till of each desk: the report's section totals equal the sum of the desk's rows.
    {
        const std::pair<Kind, int> sectionOf[] = {{Kind::PassSale, 1},    {Kind::DayTicket, 2}, {Kind::ProductSale, 3},
                                                  {Kind::CounterSale, 3}, {Kind::PreOrder, 3},  {Kind::CardTopUp, 6},
                                                  {Kind::CashMove, 8}};
        QMap<int, QMap<int, db::Decimal>> expected;  // desk -> section -> total
        for (const auto& [kind, section] : sectionOf)
            for (const Row& r : landed[kind]) {
                if (kind == Kind::PassSale && r.extra == QLatin1String("-")) continue;  // deleted: its money went
                expected[r.desk][section] += r.amount;
                // A paid pre-order counts its lines: the payable and the deposit taken before.
                if (kind == Kind::PreOrder)
                    expected[r.desk][section] += db::Decimal::parse(r.extra).value_or(db::Decimal());
            }
        // The products that come with a pass's type are sold on receipts of their own by the
        // pass's desk, at the type's price: the product section takes them.
        QHash<qint64, db::Decimal> productsOfPass;
        db::Query t(conn);
        t.setSql(
            filled("select B.AZON, cast(sum(H.MENNYISEG * H.AR * coalesce(B.MENNYISEG, 1)) as numeric(18,4)) "
                   "from BTORZS B join BERLETHEZKAJA H on H.BERLETEKAZON = B.BERLETEKAZON and H.MENNYISEG > 0 "
                   "where B.ALKAZON {desks} and B.TAGOKAZON <> 1 group by B.AZON"));
        for (t.open(); !t.eof(); t.next()) productsOfPass.insert(t.field(0).toLongLong(), amountOf(t.field(1)));
        for (const Row& r : landed[Kind::PassSale]) expected[r.desk][3] += productsOfPass.value(r.key);
        for (int desk : desksOf(actions)) {
            db::Query q(conn);
            q.setSql(QStringLiteral(
                "select SZAKASZ, cast(sum(OSSZEG) as numeric(18,4)) from PROC_KASSZA_SOROK(:F, :T, :A, 'F', null) "
                "where SZAKASZ in (1, 2, 3, 6, 8) group by SZAKASZ"));
            forTillOf(q, desk);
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
    checkSplitPartsByMode(conn, actions, v);
    conn.commit();
    return v;
}

}  // namespace soak
