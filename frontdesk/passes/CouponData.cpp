/*
 * Data access for coupons: lists for display, single lookups, and the writes that issue a coupon,
 * move its validity or remove it. The three list methods configure the same Kuponok dataset, so
 * the latest call decides what it shows, also for a caller holding an earlier reference; none of
 * them opens it. The lookups run their own queries and return plain values. moveValidity() and
 * issueCoupon() commit through an ActionGuard but leave the list as it is; couponsChanged()
 * reloads it.
 */
#include "frontdesk/passes/CouponData.h"

#include "core/ListEditing.h"
#include "core/MemberLists.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "database/StoredProc.h"

namespace kelvora {
namespace {

// The coupons of a pass (kind 1 and 2) or all of them (kind 3), with the issuer's name and
// the three rates by their names.
QString CouponListSql(bool ofOnePass) {
    // The rates are left joined, so a coupon lacking one still appears with an empty name, while
    // the inner join drops a coupon without a matching issuer. The AZON parameter exists only in
    // the one-pass form.
    return QStringLiteral(
               "select K.*, A.NEV, KB.MEGNEV as BERLETKEDVSZ, KN.MEGNEV as NAPIJEGYKEDVSZ, KK.MEGNEV as KAJAKEDVSZ "
               "from KUPONOK K join ALK A on K.ALKAZON = A.AZON "
               "left join KAMAT KB on KB.AZON = K.BERLETKEDVKAMATAZON "
               "left join KAMAT KN on KN.AZON = K.NAPIJEGYKEDVKAMATAZON "
               "left join KAMAT KK on KK.AZON = K.KAJAKEDVKAMATAZON ") +
           (ofOnePass ? QStringLiteral("where K.BTORZSAZON = :AZON ") : QString()) +
           QStringLiteral("order by K.AZON desc");
}

// Gives an invalid value instead of reading a closed dataset, a missing row or an unknown field.
QVariant currentField(db::Dataset& ds, const QString& field) {
    if (!ds.isOpen() || ds.currentIndex() < 0 || !ds.hasField(field)) return {};
    return ds.field(field);
}

}  // namespace

CouponData::CouponData(db::DataModule& dm) : dm_(dm) {}

db::Dataset& CouponData::coupons() { return dm_.dataset(QStringLiteral("Kuponok")); }
db::Dataset& CouponData::soldPasses() { return MemberLists(dm_).passList(); }

db::Dataset& CouponData::couponsOfSelectedPass() {
    db::Dataset& list = coupons();
    list.setSql(CouponListSql(true));
    db::Dataset& passes = soldPasses();
    // Ties the list to the pass list; the parameter starts with the key of the pass current at
    // this moment.
    list.setMaster(&passes);
    list.setParam(QStringLiteral("AZON"), currentField(passes, QStringLiteral("AZON")));
    return list;
}

db::Dataset& CouponData::couponsOfRemovedPass(int removedPass) {
    db::Dataset& list = coupons();
    list.setSql(CouponListSql(true));
    // An earlier couponsOfSelectedPass() may have left the pass list as master, so the link is
    // cleared before a fixed key is set.
    list.setMaster(nullptr);
    list.setParam(QStringLiteral("AZON"), removedPass);
    return list;
}

db::Dataset& CouponData::allCoupons() {
    db::Dataset& list = coupons();
    list.setSql(CouponListSql(false));
    // This form of the SQL has no parameter to follow a master with, so the link is dropped.
    list.setMaster(nullptr);
    return list;
}

std::pair<QString, QString> CouponData::namesOf(const QVariant& member, const QVariant& passType) {
    db::Query q(dm_.connection(), QStringLiteral("NamesOf"));
    // RDB$DATABASE is Firebird's system table with exactly one row, so both names come back in a
    // single record. A key without a match yields null, which toString() turns into an empty
    // string.
    q.setSql(
        QStringLiteral("select (select NEV from TAGOK where AZON = :T), (select MEGNEV from BERLETEK where AZON = :B) "
                       "from RDB$DATABASE"));
    q.setParam(QStringLiteral("T"), member);
    q.setParam(QStringLiteral("B"), passType);
    q.open();
    std::pair<QString, QString> names;
    if (!q.eof()) names = {q.field(0).toString(), q.field(1).toString()};
    q.close();
    return names;
}

std::pair<QVariant, QVariant> CouponData::ownerOfRemovedPass(int removedPass) {
    db::Query q(dm_.connection(), QStringLiteral("OwnerOfRemovedPass"));
    q.setSql(QStringLiteral("select TAGOKAZON, BERLETEKAZON from BTOROL where AZON = :A"));
    q.setParam(QStringLiteral("A"), removedPass);
    q.open();
    // A key not found gives two invalid values, so callers can tell it from a found row.
    const QVariant member = q.eof() ? QVariant() : q.field(0);
    const QVariant type = q.eof() ? QVariant() : q.field(1);
    q.close();
    return {member, type};
}

std::optional<CouponRule> CouponData::couponRuleOf(const QVariant& passType) {
    db::Query q(dm_.connection(), QStringLiteral("CouponRuleOf"));
    // When several active rows match, the one with the lowest AZON is used, because only the first
    // record is read. No match leaves the rule empty.
    q.setSql(
        QStringLiteral("select KUPONSZAM, NAPSZAM, ELADASTOL from DIJSZABAS "
                       "where BERLETEKAZON = :BERLETEKAZON and DIJSZABASCSOPAZON = 6 and AKTIV = 'T' "
                       "order by AZON"));
    q.setParam(QStringLiteral("BERLETEKAZON"), passType);
    q.open();
    std::optional<CouponRule> rule;
    if (!q.eof()) rule = CouponRule{q.field(0).toInt(), q.field(1).toInt(), q.field(2).toString()};
    q.close();
    return rule;
}

int CouponData::couponsIssuedBy(const QVariant& pass) {
    db::Query q(dm_.connection(), QStringLiteral("CouponsIssuedBy"));
    q.setSql(QStringLiteral("select count(*) from KUPONOK where BTORZSAZON = :BTORZSAZON"));
    q.setParam(QStringLiteral("BTORZSAZON"), pass);
    q.open();
    // count(*) returns a row even when nothing matches, so no eof() test is needed; the result is
    // then 0.
    const int issued = q.field(0).toInt();
    q.close();
    return issued;
}

int CouponData::couponIssueDays(const QVariant& workstation) {
    db::Query q(dm_.connection(), QStringLiteral("CouponIssueDays"));
    q.setSql(QStringLiteral("select KUPONKIADHATO from IBINI where AZON = :A"));
    q.setParam(QStringLiteral("A"), workstation);
    q.open();
    // A workstation without a row gets 0 days.
    const int days = q.eof() ? 0 : q.field(0).toInt();
    q.close();
    return days;
}

std::optional<Redemption> CouponData::redemptionBy(const QVariant& pass) {
    db::Query q(dm_.connection(), QStringLiteral("RedemptionBy"));
    // A redeeming pass deleted since is found among the deleted passes.
    for (const char* table : {"BTORZS", "BTOROL"}) {
        // A table name cannot be a bound parameter, so it is put into the text from the two
        // literals above. BTORZS is tried first and BTOROL only when it gives no row. The inner
        // joins mean that a pass whose member or operator row is missing counts as not found.
        q.setSql(QStringLiteral("select T.NEV, BT.EAN, BT.NAPIJEGYESNEV, BT.DATUM, A.NEV "
                                "from TAGOK T, %1 BT, ALK A "
                                "where BT.TAGOKAZON = T.AZON and BT.ALKAZON = A.AZON and BT.AZON = :BTORZSAZON")
                     .arg(QLatin1String(table)));
        q.setParam(QStringLiteral("BTORZSAZON"), pass);
        q.open();
        if (!q.eof()) {
            Redemption r{q.field(0).toString(), q.field(1).toString(), q.field(2).toString(), q.field(3).toDateTime(),
                         q.field(4).toString()};
            q.close();
            return r;
        }
        // Closed before the next round gives the same query new SQL.
        q.close();
    }
    return std::nullopt;
}

// The outcome of DeleteListRow() is passed on unchanged, and the list is not reloaded here.
bool CouponData::removeCoupon(const QVariant& number) {
    return DeleteListRow(dm_, QStringLiteral("P_Kuponok_Torles"), number);
}

void CouponData::moveValidity(const QString& column, const QDate& to, const QVariant& coupon) {
    db::ActionGuard guard(dm_.connection());
    db::Query q(dm_.connection(), QStringLiteral("MoveValidity"));
    // The column becomes part of the statement text, so it must name a date column of KUPONOK; the
    // date and the key are bound as parameters.
    q.setSql(QStringLiteral("update KUPONOK set %1 = :D where AZON = :A").arg(column));
    q.setParam(QStringLiteral("D"), to);
    q.setParam(QStringLiteral("A"), coupon);
    // The statement is wrapped in a lambda so that the helper can execute it again with the same
    // parameters. commit() comes after it, so an exception leaves the method without reaching the
    // commit.
    db::runAgainWhenADeskCommitted(dm_.connection(), [&q] { q.execSql(); });
    guard.commit();
}

void CouponData::couponsChanged() {
    // A list that does not exist yet or is closed is left alone; an open one is reloaded in place.
    if (db::Dataset* list = dm_.findDataset(QStringLiteral("Kuponok")); list && list->isOpen())
        list->reopenKeepPosition();
}

void CouponData::issueCoupon(const QVariant& pass, const QDate& from, const QDate& until, const QString& note,
                             const QVariant& operatorKey) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& p = dm_.proc(QStringLiteral("P_Kuponok_Beszuras"));
    // Clears inputs left from an earlier use of the procedure before the six for this coupon are
    // set.
    p.clearParams();
    p.setParam(QStringLiteral("BTORZSAZON"), pass);
    p.setParam(QStringLiteral("ERVDATUMTOL"), from);
    p.setParam(QStringLiteral("ERVDATUMIG"), until);
    p.setParam(QStringLiteral("MEGJEGY"), note);
    p.setParam(QStringLiteral("AKTIV"), QStringLiteral("T"));
    p.setParam(QStringLiteral("ALKAZON"), operatorKey);
    p.execute();
    // Reached only if execute() did not throw.
    guard.commit();
}

}  // namespace kelvora
