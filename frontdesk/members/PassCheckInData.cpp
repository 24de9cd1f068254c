/*
 * Serves the check-in of a member: a scanned code is resolved to a member, the member's details
 * and valid passes are read, and for a chosen pass the facts that decide on the entry are gathered
 * into one EntryRuleInput. Nothing is decided here; the rules get plain values. The queries share
 * a cache keyed by SQL text, so a result must be read out and closed before the same text is asked
 * for again. The few writes change single columns of the member, each in its own guarded action.
 */
#include "frontdesk/members/PassCheckInData.h"

#include "core/FrontDeskTabs.h"
#include "core/MemberLookup.h"
#include "database/ActionGuard.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "shared/FlagColumn.h"

namespace kelvora {

namespace {

// Sums and amounts arrive as a Decimal, as a whole number or as null. Null becomes 0, which is
// what a sum over no rows gives, so callers need no test of their own.
db::Decimal toDecimal(const QVariant& v) {
    if (v.isNull()) return db::Decimal::fromInt(0);
    if (v.userType() == qMetaTypeId<db::Decimal>()) return v.value<db::Decimal>();
    return db::Decimal::fromInt(v.toLongLong());
}

// Timestamps lose their time of day, so pass dates compare as whole days. Null gives an invalid
// QDate, which stands for no date.
QDate dayOf(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.userType() == QMetaType::QDateTime) return v.toDateTime().date();
    return v.toDate();
}

// The order is fixed: validPasses reads these columns by position from 0, and validPassSql sorts
// by position from 1. Sort column 19 is BT.Datum, 7 is BT.Azon and 21 is the group key. A new
// column belongs at the end, or both places must be renumbered.
const char* const kPassColumns =
    "select T.Nev,B.Megnev,BT.Alkalom,BT.Ervdatum,BT.Lejardatum,BT.Berletekazon,BT.Azon,BT.Tagokcsopazon,"
    "BT.Napijegyesnev,T.Figyelmeztetes,BT.Ervdatumig,BT.Tanfolyamazon,BT.Szundatumtol,BT.Szundatumig,B.Tol,B.Ig,"
    "BT.Kulcs,BT.Megjegy,BT.Datum,BT.Ean,BCS.Azon as BERLETCSOPAZON";

}  // namespace

PassCheckInData::PassCheckInData(db::Connection& connection)
    : conn_(connection), cards_(std::make_unique<MemberLookup>(connection)) {}
// Defined here, where MemberLookup is a complete type, because destroying the owned lookup needs
// its full definition.
PassCheckInData::~PassCheckInData() = default;

// Returns the one query kept for this exact text, made at its first use. The map holds pointers,
// so the reference stays good when more statements are added; validPasses relies on that. Two
// holders of the same text share one cursor.
db::Query& PassCheckInData::statement(const QString& sql) {
    auto& slot = queries_[sql];
    if (!slot) {
        slot = std::make_unique<db::Query>(conn_);
        slot->setSql(sql);
    }
    // A result left open by an earlier use, for instance after an exception, is closed before the
    // parameters are set anew.
    slot->close();
    return *slot;
}

// A code of another length skips the card lookup in identify and goes straight to the student card
// search. With 13 characters, for example, the answer is false.
bool PassCheckInData::triesMemberCodeFirst(const QString& code) {
    const int n = code.size();
    return n == 4 || n == 5 || n == 9 || n == 10 || n == 14;
}

// Tries three sources in a fixed order and stops at the first hit: member code, student card
// number, then extra codes. A code held by two members therefore belongs to the one found by the
// earlier source. When nothing matches, the result keeps its default kind and a zero member.
Identification PassCheckInData::identify(const QString& code) {
    Identification r;
    if (!CodeCanBeAnyones(code)) return r;
    // The card code through the front desk's shared lookup, for the lengths of member codes.
    if (triesMemberCodeFirst(code)) {
        if (const auto m = cards_->findByCardCode(code)) {
            r.kind = Identification::Member;
            r.memberId = m->id;
            return r;
        }
    }
    const QString upper = code.toUpper();
    // The "+ 0" and the "|| ''" turn the columns into expressions, which keeps the engine from
    // choosing their plain indexes for the filter or the sort. Several members with the same card
    // number resolve to the first by name.
    db::Query& s =
        statement(QStringLiteral("select first 1 AZON from TAGOK where UPPER(DIAKIGSZAM) = :KOD and "
                                 "AZON + 0 > 2 and AKTIV = 'T' order by NEV || ''"));
    s.setParam(QStringLiteral("KOD"), upper);
    s.open();
    // Zero can mean "not found" because the query returns no key below 3.
    r.memberId = s.eof() ? 0 : s.field(0).toInt();
    s.close();
    if (r.memberId) {
        r.kind = Identification::Member;
        return r;
    }
    if (code.size() > kLongestBarcode) return r;  // no extra code is that long
    // Only an extra code still in use identifies its member: a lost card does not. Its key
    // goes with the entry (TAGOKEANOKAZON).
    db::Query& e =
        statement(QStringLiteral("select first 1 E.TAGOKAZON, E.AZON, T.AKTIV from TAGOKEANOK E "
                                 "left join TAGOK T on T.AZON = E.TAGOKAZON "
                                 "where UPPER(E.EAN) = :KOD and E.AKTIV = 'T' order by E.AZON + 0"));
    e.setParam(QStringLiteral("KOD"), upper);
    e.open();
    if (e.eof()) return r;
    const int member = e.field(0).toInt();
    const int extra = e.field(1).toInt();
    // The left join keeps an extra code whose member row is gone; its AKTIV is then null, so it
    // counts as inactive like a deactivated member or a key of 2 or less.
    const bool active = e.field(2).toString() == QStringLiteral("T") && member > 2;
    e.close();
    if (!active) {
        // The dialog stays open without a member; no new member is offered for the code.
        r.kind = Identification::InactiveMember;
        return r;
    }
    r.kind = Identification::Member;
    r.memberId = member;
    r.extraCodeId = extra;
    return r;
}

// Only a row that was found sets the id, so a caller can tell an unknown member by the default id.
// A null debt reads as 0.
CheckInMember PassCheckInData::member(int id) {
    db::Query& m =
        statement(QStringLiteral("select NEV, EAN, MOBIL, FIGYELMEZTETES, FIGYELMEZTETESVAN, HITELOSSZEG, KEP, "
                                 "NEFENYKEP, TORZSVASARLO from TAGOK where AZON = :A"));
    m.setParam(QStringLiteral("A"), id);
    m.open();
    CheckInMember r;
    if (!m.eof()) {
        r.id = id;
        r.name = m.field(0).toString();
        r.code = m.field(1).toString();
        r.mobile = m.field(2).toString();
        r.warning = m.field(3).toString();
        r.warningPending = m.field(4).toString() == QStringLiteral("T");
        r.debt = toDecimal(m.field(5));
        r.photo = m.field(6).toByteArray();
        r.noPhotoWanted = m.field(7).toString() == QStringLiteral("T");
        r.regularCustomer = m.field(8).toString() == QStringLiteral("T");
    }
    m.close();
    return r;
}

QList<ExtraCode> PassCheckInData::extraCodes(int memberId) {
    db::Query& e =
        statement(QStringLiteral("select AZON, NEV, EAN from TAGOKEANOK where TAGOKAZON = :T and AKTIV = 'T' "
                                 "order by AZON"));
    e.setParam(QStringLiteral("T"), memberId);
    e.open();
    QList<ExtraCode> out;
    for (; !e.eof(); e.next()) out.append({e.field(0).toInt(), e.field(1).toString(), e.field(2).toString()});
    e.close();
    return out;
}

// The type, its pass-group colour (GetPassGroupColour: the last group with a main-group
// number), the operator's back-dating right, the open credit and today's entries with the
// type (whether or not the archive of earlier days has run), in one round trip. The open
// credit comes through the member's unsettled lines' own index; today's entries through the
// member's entries alone ("+ 0"): beside the day's index the engine marked every entry of the
// club's day first, more the busier the club.
QString PassCheckInData::ruleFactsSql() {
    // One row with 13 columns, read by position in ruleInput: nine of the type itself (0 to 8),
    // then colour, back-dating right, open credit and today's count (9 to 12). As subselects the
    // last four cannot drop or multiply the row; where nothing is found they give null, or 0 for
    // the count.
    return QStringLiteral(
        "select B.PERC, B.IDOTARTAM, B.BELEPHET, B.IG, B.EGYENISZIN, B.SZIN, B.CSAK1X1NAP, B.CSAKEGYSEGNEK, "
        "B.EGYSEGAZON, "
        "(select first 1 BCS.SZIN from BERLETCSOPTAGSAG BCST, BERLETCSOP BCS where BCST.BERLETEKAZON = B.AZON and "
        "BCS.AZON = BCST.BERLETCSOPAZON and BCS.FOCSOPORTSZAM is not null order by BCST.AZON desc), "
        "(select VISSZABELEPTETHET from ALK where AZON = :OP), "
        "(select sum(osszeg*mennyiseg) from htorzs where tagokazon = :TAG and hitelrendezve = 'F'), "
        "(select count(*) from BSTAT where Berletekazon + 0 = B.AZON and Tagokazon = :TAG and Datum + 0 >= :MA) "
        "from BERLETEK B where B.AZON = :A");
}

// Builds the text for one kind of list; the member, date and course stay parameters, so the text
// depends on the two arguments alone and can be kept for later scans.
QString PassCheckInData::validPassSql(int tab, bool courseMakeUp) {
    // The owner condition is an "or"; two selects let each side use its index.
    // The group key is selected, so a pass listed under two groups stays twice.
    const QString from = QStringLiteral(" from BERLETEK B, BTORZS BT, TAGOK T, BERLETCSOPTAGSAG BCST, BERLETCSOP BCS");
    // "+0" keeps the pass table's type and course indexes out, so each side starts from the member.
    QString common = QStringLiteral(
        " and BT.tagokazon=T.azon and BT.Berletekazon+0=B.azon and bcst.berletekazon=bt.berletekazon+0"
        " and bcst.berletcsopazon=bcs.azon ");
    // The tab's filter is pasted in as SQL, so it has to begin with its own "and" and may use the
    // aliases of the from list.
    common += QString::fromLatin1(TabInfo(tab).passFilter);
    if (tab != TabTanfolyamok) common += QStringLiteral(" and BT.Tanfolyamazon+0 is null");
    // Leaves out passes with no occasions left. Any other number, a negative one included, stays
    // in the list.
    common += QStringLiteral(" and BT.Alkalom<>0");
    QString own = QStringLiteral(" where BT.Tagokazon=:Tag and BT.Ervdatumig>=:Datum");
    if (tab == TabTanfolyamok) {
        own += QStringLiteral(" and BT.Tanfolyamazon+0 is not null");
        // The :Tanfolyam parameter exists in the text only in this case; validPasses must set it
        // under the same condition.
        if (!courseMakeUp) own += QStringLiteral(" and BT.Tanfolyamazon+0=:Tanfolyam");
    }
    // "BT.Tagokcsopazon in (the member's groups)" as a join, so the group's passes come by index.
    const QString groups = QStringLiteral(" where TCS.Tagokazon=:Tag and BT.Tagokcsopazon=TCS.Tagokcsopazon");
    // The union drops rows equal in all columns, so an own pass that also belongs to one of the
    // member's groups shows once. The order is by pass date, then pass key, then group key, which
    // makes it the same at each scan.
    return QString::fromLatin1(kPassColumns) + from + own + common + QStringLiteral(" union ") +
           QString::fromLatin1(kPassColumns) + from + QStringLiteral(", TAGOKCSOPTAGSAG TCS") + groups + common +
           QStringLiteral(" order by 19, 7, 21");
}

QList<ValidPass> PassCheckInData::validPasses(int tab, int memberId, const QDate& date, bool courseMakeUp, int course) {
    // The list's text is made once per kind, not at every scan.
    db::Query*& kept = passLists_[{tab, courseMakeUp}];
    // The plain pointer stays usable because the query is owned by the statement cache, which
    // keeps its entries.
    if (!kept) kept = &statement(validPassSql(tab, courseMakeUp));
    db::Query& p = *kept;
    // A kept query does not pass through statement again, so the close done there has to be
    // repeated here before the parameters change.
    p.close();
    p.setParam(QStringLiteral("Tag"), memberId);
    p.setParam(QStringLiteral("Datum"), date);
    if (tab == TabTanfolyamok && !courseMakeUp) p.setParam(QStringLiteral("Tanfolyam"), course);
    p.open();
    QList<ValidPass> out;
    for (; !p.eof(); p.next()) {
        ValidPass v;
        // Through a group the pass may be another member's, so the owner's name comes from the row
        // and not from the scanned member.
        v.ownerName = p.field(0).toString();
        v.typeName = p.field(1).toString();
        v.facts.occasionsLeft = p.field(2).toInt();
        v.facts.validFrom = dayOf(p.field(3));
        v.facts.expiry = dayOf(p.field(4));
        v.passTypeId = p.field(5).toInt();
        v.passId = p.field(6).toInt();
        v.facts.validUntil = dayOf(p.field(10));
        // A pass without a course has null here, which reads as 0.
        v.course = p.field(11).toInt();
        v.facts.suspendedFrom = dayOf(p.field(12));
        v.facts.suspendedUntil = dayOf(p.field(13));
        v.key = p.field(16).toString();
        v.remark = p.field(17).toString();
        v.saleCode = p.field(19).toString();
        v.passGroup = p.field(20).toInt();
        out.append(v);
    }
    p.close();
    return out;
}

QString PassCheckInData::noPassMessage(int tab) { return QString::fromUtf8(TabInfo(tab).noPassText); }

int PassCheckInData::passGroupForTab(int tab) { return TabInfo(tab).entryPassGroup; }

// A sum over no rows still returns one row, holding null, so the null test is what tells "no open
// lines" from a total. Two pieces at 1500 give 3000; no unsettled line gives an empty optional and
// not 0.
std::optional<db::Decimal> PassCheckInData::openCredit(int memberId) {
    db::Query& c =
        statement(QStringLiteral("select sum(osszeg*mennyiseg) from htorzs where tagokazon=:Tagokazon and "
                                 "hitelrendezve='F'"));
    c.setParam(QStringLiteral("Tagokazon"), memberId);
    c.open();
    std::optional<db::Decimal> sum;
    if (!c.eof() && !c.isNull(0)) sum = toDecimal(c.field(0));
    c.close();
    return sum;
}

// Chooses one of three messages, the most pressing first: open credit, then the tab's own text if
// the member has any pass row at all, and last the expired pass. Each of the first two returns at
// once, so debt hides the rest.
QStringList PassCheckInData::noPassLines(int memberId, int tab) {
    QStringList lines;
    if (const auto credit = openCredit(memberId)) {
        lines << QStringLiteral("A tagnak %1 Ft. tartozása van!").arg(checkInAmount(*credit));
        return lines;
    }
    db::Query& c = statement(QStringLiteral("select count(*) from BTORZS where Tagokazon=:Azonosito"));
    c.setParam(QStringLiteral("Azonosito"), memberId);
    c.open();
    // Read without an end test, since a count without grouping returns exactly one row.
    const int passes = c.field(0).toInt();
    c.close();
    if (passes != 0) {
        lines << noPassMessage(tab);
        return lines;
    }
    lines << QStringLiteral("Nincs érvényes bérlete!");
    db::Query& l =
        statement(QStringLiteral("select B.Megnev,max(BT.Lejardatum) from BTorol BT, Berletek B where "
                                 "BT.Berletekazon=B.Azon and BT.Tagokazon=:Azonosito group by B.Megnev"));
    l.setParam(QStringLiteral("Azonosito"), memberId);
    l.open();
    QString name, date;
    if (!l.eof()) {
        name = l.field(0).toString();
        date = checkInDate(dayOf(l.field(1)));
    }
    l.close();
    // With no expired pass both texts are empty and the line is still added. Both go into one arg
    // call, so a "%2" inside a pass name is not taken for the date's place.
    lines << QStringLiteral("Utolsó lejárt bérlete: %1 %2").arg(name, date);
    return lines;
}

// For a timetable tab, an entry dated before today takes the frozen class type if the board has
// one. With today the 10th, an entry for the 9th uses the frozen type and one for the 10th the
// current type. Zero means that no class is involved, and ruleInput then skips the class queries.
int PassCheckInData::classTypeFor(int tab, const BoardSelection& board, const QDate& entryDay, const QDate& today) {
    switch (TabInfo(tab).kind) {
    case BoardKind::Timetable: return (entryDay < today && board.hasFrozen) ? board.frozenClassType : board.classType;
    case BoardKind::Course: return board.classType;
    default: return 0;
    }
}

// Collects all that the entry rules look at. What a query does not find keeps the default of
// EntryRuleInput, so an unknown pass type raises no error here. The pass facts come from
// validPasses and the debt from member, and neither is read again.
EntryRuleInput PassCheckInData::ruleInput(const ValidPass& pass, const CheckInMember& member, int tab,
                                          const BoardSelection& board, const QDateTime& now, const QDateTime& entryDate,
                                          int operatorId, int unitId) {
    EntryRuleInput in;
    in.tab = tab;
    in.now = now;
    in.entryDate = entryDate;
    in.pass = pass.facts;
    in.currentUnit = unitId;
    in.memberDebt = member.debt;

    db::Query& t = statement(ruleFactsSql());
    t.setParam(QStringLiteral("A"), pass.passTypeId);
    t.setParam(QStringLiteral("OP"), operatorId);
    t.setParam(QStringLiteral("TAG"), member.id);
    // Midnight of the current day, not of the entry date: the count covers today's entries even
    // when the entry is back-dated.
    t.setParam(QStringLiteral("MA"), QDateTime(now.date(), QTime(0, 0)));
    t.open();
    if (!t.eof()) {
        // The minutes are at least 1: null, 0 and negative values all become 1.
        in.type.minutes = t.isNull(0) ? 1 : t.field(0).toInt();
        if (in.type.minutes <= 0) in.type.minutes = 1;
        in.type.duration = t.field(1).toTime();
        in.type.entryLength = t.field(2).toTime();
        in.type.closing = t.field(3).toTime();
        in.type.ownColour = t.field(4).toString() == QStringLiteral("T");
        in.type.colour = t.field(5).toInt();
        in.type.onceADay = t.field(6).toString() == QStringLiteral("T");
        in.type.unitOnly = t.field(7).toString() == QStringLiteral("T");
        in.type.unitId = t.field(8).toInt();
        in.passGroupColour = t.field(9).toInt();
        in.backdating = t.field(10).toString();
        // Set only when there are unsettled lines, so "none" stays distinct from a total of 0, as
        // in openCredit.
        if (!t.isNull(11)) in.openCredit = toDecimal(t.field(11));
        in.entriesTodayOfType = t.field(12).toInt();
    }
    t.close();

    // A type may have several entry windows, each a day key with a from and an until time. None
    // leaves the list empty.
    db::Query& w = statement(
        QStringLiteral("select Napokazon,Tol,Ig from Berletbelephet where Berletekazon=:Berlet order by AZON"));
    w.setParam(QStringLiteral("Berlet"), pass.passTypeId);
    w.open();
    for (; !w.eof(); w.next()) in.windows.append({w.field(0).toInt(), w.field(1).toTime(), w.field(2).toTime()});
    w.close();

    // Other tabs keep the default slot, even if the board carries times.
    if (tab == TabAerobic || tab == TabUszas) {
        in.slotFrom = board.from;
        in.slotUntil = board.until;
    }
    const int classType = classTypeFor(tab, board, entryDate.date(), now.date());
    if (classType) {
        db::Query& l = statement(QStringLiteral("select ORAHOSSZ from EDZESTIPUS where AZON = :A"));
        l.setParam(QStringLiteral("A"), classType);
        l.open();
        if (!l.eof()) in.classLength = l.field(0).toTime();
        l.close();

        db::Query& s =
            statement(QStringLiteral("select sum(OSSZEG) from BERLETRERAFIZET where BERLETEKAZON = :B and "
                                     "EDZESTIPUSAZON = :E"));
        s.setParam(QStringLiteral("B"), pass.passTypeId);
        s.setParam(QStringLiteral("E"), classType);
        s.open();
        // The sum always gives a row; without a surcharge for this type and class it is null,
        // which toDecimal makes 0.
        in.surcharge = toDecimal(s.field(0));
        s.close();

        db::Query& p = statement(QStringLiteral("execute procedure PROC_EDZESTIPUS_ENGEDELY(:E, :B)"));
        p.setParam(QStringLiteral("E"), classType);
        p.setParam(QStringLiteral("B"), pass.passTypeId);
        // The procedure is executed, not opened as a cursor, and its single output is then read as
        // field 0.
        p.execSql();
        in.classPermission = p.field(0).toString();
    }
    return in;
}

// Expects the key in the first column and the text to show in the second. The statement is kept
// but run again at each call, so changes to the lists show up.
QList<Choice> PassCheckInData::choices(const QString& sql) {
    QList<Choice> rows;
    db::Query& q = statement(sql);
    q.open();
    for (; !q.eof(); q.next()) rows.append({q.field(0).toInt(), q.field(1).toString()});
    q.close();
    return rows;
}

QList<Choice> PassCheckInData::paymentModes() {
    return choices(QStringLiteral("select AZON, MEGNEV from FIZMOD where azon<3 and aktiv='T' order by AZON"));
}

QList<Choice> PassCheckInData::instructors() {
    return choices(QStringLiteral("select AZON, NEV from OKTATOK where aktiv='T' and azon>1 order by nev"));
}

QList<Choice> PassCheckInData::classTypes() {
    return choices(QStringLiteral("select AZON, MEGNEV from EDZESTIPUS where aktiv='T' order by megnev"));
}

// The gate, building and operator name are subselects, so the workstation's row comes back even if
// one of them finds nothing. Without that row everything stays at its default, the operator's name
// included.
EntryStation PassCheckInData::station(int workstationId, int operatorId) {
    db::Query& q =
        statement(QStringLiteral("select I.NYOMTATBELEPES, I.KULCSKOTELEZO, I.PRINTERBLOKK, I.ELADOAZON, "
                                 "(select first 1 AZON from KAPU order by AZON), "
                                 "(select first 1 AZON from EPULET where helyi = 'T' order by AZON), "
                                 "(select NEV from ALK where AZON = :ALK) "
                                 "from IBINI I where I.AZON = :GEP"));
    q.setParam(QStringLiteral("ALK"), operatorId);
    q.setParam(QStringLiteral("GEP"), workstationId);
    q.open();
    EntryStation s;
    if (!q.eof()) {
        s.printsEntries = q.field(0).toString() == QStringLiteral("T");
        s.keyRequired = q.field(1).toString() == QStringLiteral("T");
        s.printer = q.field(2).toString();
        s.seller = q.field(3).toInt();
        // A null gate or building leaves the struct's default in place, where toInt would
        // overwrite it with 0.
        if (!q.isNull(4)) s.gate = q.field(4).toInt();
        if (!q.isNull(5)) s.building = q.field(5).toInt();
        s.operatorName = q.field(6).toString();
    }
    q.close();
    return s;
}

bool PassCheckInData::passExists(int passId) {
    db::Query& q = statement(QStringLiteral("select 1 from BTORZS where AZON = :A"));
    q.setParam(QStringLiteral("A"), passId);
    q.open();
    const bool exists = !q.eof();
    q.close();
    return exists;
}

// Shared by the three single-column updates. The text must have :A for the member, and :V exactly
// when a valid value is passed. An empty string is still a valid QVariant, so clearing the mobile
// number binds it as usual.
void PassCheckInData::updateMember(const QString& sql, int memberId, const QVariant& value) {
    db::ActionGuard guard(conn_);
    db::Query& u = statement(sql);
    if (value.isValid()) u.setParam(QStringLiteral("V"), value);
    u.setParam(QStringLiteral("A"), memberId);
    // The parameters are set once outside, so a repeated run executes the same update. The commit
    // follows only when the call returns without an exception.
    db::runAgainWhenADeskCommitted(conn_, [&u] { u.execSql(); });
    guard.commit();
}

void PassCheckInData::storeMobile(int memberId, const QString& mobile) {
    updateMember(QStringLiteral("update TAGOK set MOBIL = :V where AZON = :A"), memberId, mobile);
}

void PassCheckInData::storeRegularCustomer(int memberId, bool on) {
    updateMember(QStringLiteral("update TAGOK set TORZSVASARLO = :V where AZON = :A"), memberId, flagText(on));
}

// Lowers the pending mark and leaves the warning text, so member still returns the text afterwards
// but with warningPending false. The empty value matches a statement that has no :V.
void PassCheckInData::clearWarning(int memberId) {
    updateMember(QStringLiteral("update TAGOK set FIGYELMEZTETESVAN = 'F' where AZON = :A"), memberId, {});
}

}  // namespace kelvora
