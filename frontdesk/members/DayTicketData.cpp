/*
 * Reads what the day-ticket dialog needs: the ticket type, the workstation's switches, the paying
 * member, and the facts its entry rules and prices rest on. Apart from the member list, which is a
 * dataset of its own, the queries are obtained through statement() from the pass check-in's data
 * object, which also answers for instructors, class types and the common switches. Rows are copied
 * into plain structs or optionals, where an empty optional means that no row was found. Columns
 * are read by position, so a select list and the field numbers below it must change together.
 */
#include "frontdesk/members/DayTicketData.h"

#include "database/Dataset.h"
#include "database/Query.h"

namespace kelvora {

namespace {

// Turns a database value into a Decimal: null and unreadable text become 0, a Decimal is taken as
// it is, and other types go through their text, so an integer 1500 is parsed from "1500". The
// exact type test is needed because canConvert() alone also accepts types that are merely
// convertible.
db::Decimal dec(const QVariant& v) {
    if (v.isNull()) return db::Decimal::fromInt(0);
    if (v.canConvert<db::Decimal>() && v.userType() == qMetaTypeId<db::Decimal>()) return v.value<db::Decimal>();
    return db::Decimal::parse(v.toString()).value_or(db::Decimal::fromInt(0));
}

// Only "T" is true; a null column reads as empty text and so counts as false.
bool flag(const QVariant& v) { return v.toString() == QLatin1String("T"); }

db::DatasetOptions memberListOptions() {
    db::DatasetOptions o;
    o.readOnly = true;
    // Read down the name index a screenful at a time, and a member's row found through it:
    // no sort of the whole member table before the window shows.
    o.seek = db::SeekColumns{QStringLiteral("NEV"), QStringLiteral("NEV"), QStringLiteral("AZON")};
    return o;
}

}  // namespace

// The "+ 0" in the member query keeps the key condition from being served by an index on AZON,
// which leaves the name index free to deliver the rows in order. The where clause shows the same
// members as memberByCode() accepts.
DayTicketData::DayTicketData(db::Connection& connection)
    : queries_(std::make_unique<PassCheckInData>(connection)),
      members_(std::make_unique<db::Dataset>(
          connection, QStringLiteral("NapijegyTagok"),
          QStringLiteral("select AZON, NEV, EAN, MOBIL from TAGOK where AKTIV = 'T' and AZON + 0 > 2 order by NEV"),
          memberListOptions())) {}
DayTicketData::~DayTicketData() = default;

db::Query& DayTicketData::statement(const QString& sql) { return queries_->statement(sql); }

QList<Choice> DayTicketData::instructors() { return queries_->instructors(); }
QList<Choice> DayTicketData::classTypes() { return queries_->classTypes(); }

// Gathers the type and its pass group's looks in one row. The two subselects may pick different
// groups: the colour comes from the membership with the highest key whose group has a main group
// number, the picture from the membership with the lowest key, numbered or not.
std::optional<DayTicketTypeRow> DayTicketData::type(int id) {
    db::Query& q = statement(QStringLiteral(
        "select B.AZON, B.MEGNEV, B.AR, B.EAN, B.SORSZAM, B.AR1, B.AR2, B.AR3, B.AR4, B.AR5, B.AR6, B.AR7, B.AR8, "
        "B.AR9, B.AR10, B.PERC, B.ALKALOM, B.LEJARNAP, B.TOL, B.IG, B.IDOTARTAM, B.BELEPHET, B.DIAK, B.CSAKUJTAGNAK, "
        "B.NYOMTAT, B.EGYENISZIN, B.SZIN, B.TANFOLYAM, B.CSAKEGYSEGNEK, B.EGYSEGAZON, B.BERLETFOCSOPAZON, "
        "(select first 1 BCS.SZIN from BERLETCSOPTAGSAG BCST, BERLETCSOP BCS where BCST.BERLETEKAZON = B.AZON and "
        "BCS.AZON = BCST.BERLETCSOPAZON and BCS.FOCSOPORTSZAM is not null order by BCST.AZON desc), "
        "(select first 1 BCS.KEP from BERLETCSOPTAGSAG BCST, BERLETCSOP BCS where BCST.BERLETEKAZON = B.AZON and "
        "BCS.AZON = BCST.BERLETCSOPAZON order by BCST.AZON) "
        "from BERLETEK B where B.AZON = :A"));
    q.setParam(QStringLiteral("A"), id);
    q.open();
    if (q.eof()) return std::nullopt;
    DayTicketTypeRow t;
    t.id = q.field(0).toInt();
    t.name = q.field(1).toString();
    t.price = dec(q.field(2));
    t.code = q.field(3).toString().trimmed();
    t.serial = q.field(4).toString().trimmed();
    // AR1 to AR10 sit in columns 5 to 14, so extras[0] is AR1 and extras[9] is AR10.
    for (int i = 0; i < 10; ++i) t.extras[size_t(i)] = dec(q.field(5 + i));
    // Null, zero and negative minutes all become 1. The occasions below differ: only a null
    // becomes 1, and a stored 0 stays 0.
    t.minutes = q.isNull(15) || q.field(15).toInt() <= 0 ? 1 : q.field(15).toInt();
    t.occasions = q.isNull(16) ? 1 : q.field(16).toInt();
    t.expiryDays = q.field(17).toInt();
    t.from = q.field(18).toTime();
    t.until = q.field(19).toTime();
    t.duration = q.field(20).toTime();
    t.entryLength = q.field(21).toTime();
    t.student = flag(q.field(22));
    t.newMembersOnly = flag(q.field(23));
    t.prints = flag(q.field(24));
    t.ownColour = flag(q.field(25));
    t.colour = q.field(26).toInt();
    t.course = flag(q.field(27));
    t.unitOnly = flag(q.field(28));
    t.unitId = q.field(29).toInt();
    // A type without a main group counts as group 1, whereas a missing unit or colour reads as 0.
    t.mainGroup = q.isNull(30) ? 1 : q.field(30).toInt();
    t.passGroupColour = q.field(31).toInt();
    t.picture = q.field(32).toByteArray();
    q.close();
    return t;
}

// Joins two sources: the common switches copied from the pass check-in, and the day ticket's own
// from IBINI. The backdating right and the warehouse hang on the operator, not on the workstation,
// though they are fetched in the same row.
DayTicketStation DayTicketData::station(int workstation, int operatorId) {
    // The switches every entry reads come from the pass check-in's query; only the day ticket's own ones here.
    const EntryStation common = queries_->station(workstation, operatorId);
    DayTicketStation s;
    s.keyRequired = common.keyRequired;
    s.printer = common.printer;
    s.seller = common.seller;
    s.gate = common.gate;
    s.building = common.building;
    s.operatorName = common.operatorName;
    db::Query& q = statement(
        QStringLiteral("select I.NYOMTATNAPIJEGY, I.NYOMTATHITEL, I.NAPIJEGYENTER, "
                       "(select A.VISSZABELEPTETHET from ALK A where A.AZON = :ALK), "
                       "(select E.RAKTARAZON from ALK A join EGYSEG E on E.AZON = A.EGYSEGAZON where A.AZON = :ALK) "
                       "from IBINI I where I.AZON = :GEP"));
    q.setParam(QStringLiteral("ALK"), operatorId);
    q.setParam(QStringLiteral("GEP"), workstation);
    q.open();
    // Without a row for this workstation the struct's defaults stand: no printing, no selling on
    // Enter, no backdating text and no warehouse.
    if (!q.eof()) {
        s.printsTickets = flag(q.field(0));
        s.printsCredit = flag(q.field(1));
        s.enterSells = flag(q.field(2));
        s.backdating = q.field(3).toString();
        // Null when the operator has no unit or the unit no warehouse; the optional then stays
        // empty instead of naming warehouse 0.
        if (!q.isNull(4)) s.warehouse = q.field(4).toInt();
    }
    q.close();
    return s;
}

QList<RateRow> DayTicketData::rates() {
    db::Query& q = statement(QStringLiteral("select AZON, MEGNEV, ERTEK from KAMAT order by ERTEK, AZON"));
    QList<RateRow> out;
    for (q.open(); !q.eof(); q.next()) out.append({q.field(0).toInt(), q.field(1).toString(), dec(q.field(2))});
    q.close();
    return out;
}

std::optional<DayTicketPayer> DayTicketData::memberByCode(const QString& code) {
    // An empty code is turned away before the query, or it could match a member whose EAN is
    // stored as empty text.
    if (code.isEmpty()) return std::nullopt;
    db::Query& q = statement(QStringLiteral(
        "select first 1 AZON, NEV, EAN, MOBIL from TAGOK where EAN = :E and AKTIV = 'T' and AZON > 2 order by AZON"));
    q.setParam(QStringLiteral("E"), code);
    q.open();
    std::optional<DayTicketPayer> out;
    if (!q.eof())
        out = DayTicketPayer{q.field(0).toInt(), q.field(1).toString(), q.field(2).toString(), q.field(3).toString()};
    q.close();
    return out;
}

// Looks up by key alone: unlike memberByCode(), it also finds inactive members and those with key
// 1 or 2.
std::optional<DayTicketPayer> DayTicketData::member(int id) {
    db::Query& q = statement(QStringLiteral("select AZON, NEV, EAN, MOBIL from TAGOK where AZON = :A"));
    q.setParam(QStringLiteral("A"), id);
    q.open();
    std::optional<DayTicketPayer> out;
    if (!q.eof())
        out = DayTicketPayer{q.field(0).toInt(), q.field(1).toString(), q.field(2).toString(), q.field(3).toString()};
    q.close();
    return out;
}

// Trimming drops the joining space when the name or the code is missing: no name and code "123"
// gives "123", not " 123".
QList<std::pair<int, QString>> DayTicketData::extraCodes(int memberId) {
    db::Query& q = statement(
        QStringLiteral("select AZON, NEV, EAN from TAGOKEANOK where TAGOKAZON = :T and AKTIV = 'T' order by AZON"));
    q.setParam(QStringLiteral("T"), memberId);
    QList<std::pair<int, QString>> out;
    for (q.open(); !q.eof(); q.next())
        out.append({q.field(0).toInt(), (q.field(1).toString() + QLatin1Char(' ') + q.field(2).toString()).trimmed()});
    q.close();
    return out;
}

std::optional<QDateTime> DayTicketData::soldAt(const QString& ticketCode) {
    db::Query& q = statement(QStringLiteral("select first 1 DATUM from BTORZS where EAN = :Vnk order by DATUM desc"));
    q.setParam(QStringLiteral("Vnk"), ticketCode);
    q.open();
    std::optional<QDateTime> out;
    if (!q.eof()) out = q.field(0).toDateTime();
    q.close();
    // A sale among the live tickets wins even if a deleted one is later: live on 3 May and deleted
    // on 5 May gives 3 May. The deleted tickets are searched only when the first query found no
    // row.
    if (out) return out;
    db::Query& d = statement(QStringLiteral("select first 1 DATUM from BTOROL where EAN = :Vnk order by DATUM desc"));
    d.setParam(QStringLiteral("Vnk"), ticketCode);
    d.open();
    if (!d.eof()) out = d.field(0).toDateTime();
    d.close();
    return out;
}

QString DayTicketData::classPermission(int classType, int typeId) {
    db::Query& p = statement(QStringLiteral("execute procedure PROC_EDZESTIPUS_ENGEDELY(:E, :B)"));
    p.setParam(QStringLiteral("E"), classType);
    p.setParam(QStringLiteral("B"), typeId);
    // The procedure hands its answer back as output values of the call, so field 0 is read
    // straight after execSql(), with no open() or row loop.
    p.execSql();
    const QString mehet = p.field(0).toString();
    p.close();
    return mehet;
}

// Fills only the facts that come from the type and the ticket number; other members of f keep what
// the caller put there. Both lists are cleared first, so the same struct can be filled again for
// another type without keeping old groups or windows.
void DayTicketData::ruleFacts(const DayTicketTypeRow& t, const QString& ticketCode, DayTicketRuleFacts& f) {
    f.mainGroups.clear();
    db::Query& g = statement(QStringLiteral(
        "select BCS.FOCSOPORTSZAM from BERLETCSOPTAGSAG BCST join BERLETCSOP BCS on BCS.AZON = BCST.BERLETCSOPAZON "
        "where BCST.BERLETEKAZON = :B and BCST.FOCSOPORT = 'T' and BCS.FOCSOPORTSZAM is not null order by BCST.AZON"));
    g.setParam(QStringLiteral("B"), t.id);
    // Only memberships marked FOCSOPORT = 'T' count here. The colour subselect in type() doesn't
    // ask for that mark, so passGroupColour may come from a group missing from this list.
    for (g.open(); !g.eof(); g.next()) f.mainGroups.append(g.field(0).toInt());
    g.close();
    f.windows.clear();
    db::Query& w = statement(
        QStringLiteral("select NAPOKAZON, TOL, IG from BERLETBELEPHET where BERLETEKAZON = :B order by AZON"));
    w.setParam(QStringLiteral("B"), t.id);
    for (w.open(); !w.eof(); w.next()) f.windows.append({w.field(0).toInt(), w.field(1).toTime(), w.field(2).toTime()});
    w.close();
    f.courseType = t.course;
    f.ownColour = t.ownColour;
    f.colour = t.colour;
    f.passGroupColour = t.passGroupColour;
    f.unitOnly = t.unitOnly;
    f.typeUnit = t.unitId;
    // Stays empty for a number found neither among the sold nor among the deleted tickets.
    f.soldAt = soldAt(ticketCode);
}

// Counts tickets where the member stands in either key column, first among the live ones, then
// among the deleted ones if there were none. A deleted row counts only with HIBAS = 'F'; a null
// there doesn't match.
bool DayTicketData::hadPassBefore(int memberId) {
    db::Query& q =
        statement(QStringLiteral("select count(*) from BTORZS where TAGOKAZON = :Tag or NAPIJEGYTAGOKAZON = :Tag"));
    q.setParam(QStringLiteral("Tag"), memberId);
    q.open();
    // A count(*) returns one row even when nothing matches, so no eof() test is needed before
    // reading it.
    int n = q.field(0).toInt();
    q.close();
    if (n) return true;
    db::Query& d = statement(QStringLiteral(
        "select count(*) from BTOROL where (TAGOKAZON = :Tag or NAPIJEGYTAGOKAZON = :Tag) and HIBAS = 'F'"));
    d.setParam(QStringLiteral("Tag"), memberId);
    d.open();
    n = d.field(0).toInt();
    d.close();
    return n != 0;
}

// The active rule with the lowest key decides when there are several. No rule gives an empty
// optional, but a rule whose KUPONSZAM is null gives 0, so callers must tell the two apart.
std::optional<int> DayTicketData::couponRule(int typeId) {
    db::Query& q =
        statement(QStringLiteral("select first 1 KUPONSZAM from DIJSZABAS where BERLETEKAZON = :B and "
                                 "DIJSZABASCSOPAZON = 6 and AKTIV = 'T' order by AZON"));
    q.setParam(QStringLiteral("B"), typeId);
    q.open();
    std::optional<int> out;
    if (!q.eof()) out = q.field(0).toInt();
    q.close();
    return out;
}

// Works like couponRule(): the row with the lowest key is taken, and a row with a null OSSZEG
// gives a surcharge of 0 instead of an empty optional.
std::optional<db::Decimal> DayTicketData::surcharge(int typeId, int classType) {
    db::Query& q = statement(QStringLiteral(
        "select first 1 OSSZEG from BERLETRERAFIZET where BERLETEKAZON = :B and EDZESTIPUSAZON = :E order by AZON"));
    q.setParam(QStringLiteral("B"), typeId);
    q.setParam(QStringLiteral("E"), classType);
    q.open();
    std::optional<db::Decimal> out;
    if (!q.eof()) out = dec(q.field(0));
    q.close();
    return out;
}

}  // namespace kelvora
