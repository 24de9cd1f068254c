/*
 * Judges a coupon while a sale is being priced, marks it as used by a sale, and issues new coupons
 * from the rules in DIJSZABAS. CheckCoupon reads the coupon, lets JudgeCoupon decide on plain
 * data, and then sets colour, notices and price in the sale window; it does not use the coupon up.
 * RedeemCoupon is the separate step for that and needs the sale's id, so the sale must exist
 * first. IssueCouponsAfterSale asks the workstation's setting before it calls IssueCoupons.
 */
#include "core/CouponService.h"

#include "database/ActionGuard.h"
#include "database/Connection.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "shared/Messages.h"

#include <algorithm>

namespace kelvora {

namespace {

QString shortDate(const QDate& d) { return d.toString(QStringLiteral("yyyy.MM.dd.")); }

}  // namespace

// A date that is not valid sets no limit, and both end days count as valid. The visit rule is
// looked at only when everything else holds, so its notice stands alone, while the other reasons
// are all listed together.
CouponVerdict JudgeCoupon(const CouponRow& c, const QDate& today, int earlierVisits) {
    CouponVerdict v;
    const bool started = !c.validFrom.isValid() || c.validFrom <= today;
    const bool notEnded = !c.validTo.isValid() || today <= c.validTo;
    if (c.active && started && notEnded && c.usedBySale == 0) {
        // The visit being sold now is not among the earlier ones: a coupon for visit 3 needs
        // exactly 2 earlier visits.
        if (c.onlyAtVisit && earlierVisits != c.visit - 1) {
            v.notices << QStringLiteral("Ez a kupon csak %1. alkalomkor használható!").arg(c.visit);
            return v;
        }
        v.usable = true;
        return v;
    }
    if (!c.active) v.notices << QStringLiteral("Ez a kupon nem aktív!");
    if (!started) v.notices << QStringLiteral("Ez a kupon még nem érvényes (%1)!").arg(shortDate(c.validFrom));
    if (!notEnded) v.notices << QStringLiteral("Ez a kupon már nem érvényes (%1)!").arg(shortDate(c.validTo));
    if (c.usedBySale != 0) v.notices << QStringLiteral("Ezt a kupont már felhasználták!");
    return v;
}

CouponService::CouponService(db::Connection& connection, const Clock& clock) : conn_(connection), clock_(clock) {}

std::optional<CouponRow> CouponService::ReadCoupon(int number) {
    db::Query q(conn_, QStringLiteral("Query1"));
    q.setSql(
        QStringLiteral("select AKTIV, ERVDATUMTOL, ERVDATUMIG, BTORZSAZON2, NAPIJEGYKEDVKAMATAZON, KUPONCSAKALKALOM, "
                       "KUPONCSAKALKALOMKOR, BERLETEKAZON, BERLETKEDVKAMATAZON from KUPONOK where AZON = :Azonosito"));
    q.setParam(QStringLiteral("Azonosito"), number);
    q.open();
    if (q.eof()) return std::nullopt;
    CouponRow c;
    c.active = q.field(0).toString() == QLatin1String("T");
    c.validFrom = q.field(1).toDate();
    c.validTo = q.field(2).toDate();
    // A null sale id reads as 0, which JudgeCoupon takes as not yet used; null dates likewise come
    // out invalid and set no limit.
    c.usedBySale = q.field(3).toInt();
    c.dayTicketRateId = q.field(4).toInt();
    c.onlyAtVisit = q.field(5).toString() == QLatin1String("T");
    c.visit = q.field(6).toInt();
    c.passTypeId = q.field(7).toInt();
    c.passRateId = q.field(8).toInt();
    q.close();
    return c;
}

int CouponService::EarlierVisits(int memberId) {
    // Entries, archived entries and the day tickets the member bought (sold to the day-ticket
    // buyer), deleted ones included; the same visit seen twice counts once.
    db::Query q(conn_, QStringLiteral("Query2"));
    // Plain union merges rows that agree in all five columns. With union all, a visit present in
    // two of the tables would be counted twice.
    q.setSql(
        QStringLiteral("select count(*) from ("
                       "select BS.DATUM, BS.EAN, B.MEGNEV, BS.ALKALOM, A.NEV from BSTAT BS, BERLETEK B, ALK A "
                       "where BS.BERLETEKAZON = B.AZON and BS.ALKAZON = A.AZON and BS.TAGOKAZON = :Tagokazon "
                       "union "
                       "select BS.DATUM, BS.EAN, B.MEGNEV, BS.ALKALOM, A.NEV from BSTATTOROL BS, BERLETEK B, ALK A "
                       "where BS.BERLETEKAZON = B.AZON and BS.ALKAZON = A.AZON and BS.TAGOKAZON = :Tagokazon "
                       "union "
                       "select BT.DATUM, BT.EAN, B.MEGNEV, BT.ALKALOM, A.NEV from BTORZS BT, BERLETEK B, ALK A "
                       "where BT.BERLETEKAZON = B.AZON and BT.ALKAZON = A.AZON and BT.NAPIJEGYTAGOKAZON = :Tagokazon "
                       "and BT.TAGOKAZON = 1 "
                       "union "
                       "select BT.DATUM, BT.EAN, B.MEGNEV, BT.ALKALOM, A.NEV from BTOROL BT, BERLETEK B, ALK A "
                       "where BT.BERLETEKAZON = B.AZON and BT.ALKAZON = A.AZON and BT.NAPIJEGYTAGOKAZON = :Tagokazon "
                       "and BT.TAGOKAZON = 1)"));
    q.setParam(QStringLiteral("Tagokazon"), memberId);
    q.open();
    const int n = q.eof() ? 0 : q.field(0).toInt();
    q.close();
    return n;
}

// Past the check of the sale kind, each path sets the number's colour and a price and ends in
// done, so a price from an earlier coupon does not stay behind. The result is true only when the
// coupon was applied.
bool CouponService::CheckCoupon(const QString& number, CouponSale kind, CouponSaleWindow& w) {
    if (kind != CouponSale::Pass && kind != CouponSale::DayTicket) return false;
    const bool pass = kind == CouponSale::Pass;
    // The price without a coupon: the pass sale prices again, the day ticket takes its base price.
    auto withoutCoupon = [&] {
        if (pass)
            w.Recalculate(false);
        else
            w.SetPrice(w.GetBasePrice());
    };
    // Must come after the last price change, because it copies the price the window holds at that
    // moment.
    auto done = [&](bool applied) {
        w.SetPriceCopy(w.Price());
        return applied;
    };

    const QString text = number.trimmed();
    if (text.isEmpty() || !w.CouponBoxTicked()) {
        w.SetCouponNumberColour(CouponSaleWindow::NumberColour::Black);
        withoutCoupon();
        return done(false);
    }
    // Text that is no whole number, such as 12a, is treated like a number without a row, and
    // ReadCoupon is not called for it.
    bool whole = false;
    const int n = text.toInt(&whole);
    const auto coupon = whole ? ReadCoupon(n) : std::nullopt;
    if (!coupon) {
        w.SetCouponNumberColour(CouponSaleWindow::NumberColour::Red);
        withoutCoupon();
        w.AddNotice(QStringLiteral("Nem létezik ilyen sorszámú kupon!"));
        return done(false);
    }
    const QDate today = clock_.now().date();
    int visits = 0;
    if (coupon->onlyAtVisit) visits = EarlierVisits(w.MemberId());
    const CouponVerdict verdict = JudgeCoupon(*coupon, today, visits);
    if (!verdict.usable) {
        w.SetCouponNumberColour(CouponSaleWindow::NumberColour::Red);
        withoutCoupon();
        for (const QString& line : verdict.notices) w.AddNotice(line);
        return done(false);
    }

    w.SetCouponNumberColour(CouponSaleWindow::NumberColour::Green);
    if (pass) {
        // A passTypeId of 0 leaves the chosen pass type alone. Type and rate are selected before
        // Recalculate so that it prices with both.
        if (coupon->passTypeId != 0 && coupon->passTypeId != w.PassTypeId()) w.SelectPassType(coupon->passTypeId);
        // The sale prices with the coupon's rate as the chosen discount: applied once.
        w.SelectRate(coupon->passRateId);
        w.Recalculate(false);
        return done(true);
    }
    db::Query rate(conn_, QStringLiteral("KamatErtek"));
    rate.setSql(QStringLiteral("select ERTEK from KAMAT where AZON = :A"));
    rate.setParam(QStringLiteral("A"), coupon->dayTicketRateId);
    rate.open();
    // A missing rate row gives 0, so the ticket keeps its base price and the coupon still counts
    // as applied.
    const double value = rate.eof() ? 0.0 : rate.field(0).toDouble();
    rate.close();
    w.SelectRate(coupon->dayTicketRateId);
    // ERTEK is a fraction: 0.15 gives the factor 0.85, and a base price of 2000 becomes 1700. The
    // clamp keeps the factor between 0 and 1, so a value of 1.2 gives price 0 and a negative one
    // does not raise the price.
    const db::Decimal factor = db::Decimal::fromDouble(1.0 - std::clamp(value, 0.0, 1.0), 6);
    w.SetPrice((w.GetBasePrice() * factor).rescaled(4));
    return done(true);
}

// Checks nothing itself, so the caller relies on an earlier CheckCoupon. The change is committed
// here at once and does not wait for a later commit.
void CouponService::RedeemCoupon(int number, int saleId) {
    db::StoredProc proc(conn_, QStringLiteral("Proc_Kuponok_Modositas"));
    proc.setParam(QStringLiteral("MELYIK"), number);
    proc.setParam(QStringLiteral("BTORZSAZON2"), saleId);
    proc.execute();
    conn_.commitRetaining();
}

// A productMovementId other than 0 makes this a product sale, and passSaleId is then ignored. The
// method finds what was sold, reads the active rules for it, writes the coupons in one guarded
// action and then tells the operator. Without a sale row or a rule it returns an empty list and
// shows no message.
QList<int> CouponService::IssueCoupons(int passSaleId, int productMovementId, int unitId, int operatorId) {
    struct Rule {
        int count = 0, days = 0, visit = 0;
        bool fromSale = false;
        QString onlyAtVisit, remark;
        QVariant passTypeId, productId;
    };
    const bool product = productMovementId != 0;
    db::Query key(conn_, QStringLiteral("Query1"));
    key.setSql(product ? QStringLiteral("select KAJAAZON from KTORZS where AZON = :K")
                       : QStringLiteral("select BERLETEKAZON from BTORZS where AZON = :K"));
    key.setParam(QStringLiteral("K"), product ? productMovementId : passSaleId);
    key.open();
    const QVariant owner = key.eof() ? QVariant() : key.field(0);
    key.close();
    if (owner.isNull()) return {};

    db::Query rules(conn_, QStringLiteral("Query1"));
    // Rules of group 8 are matched by product, those of group 6 by pass type. Only the column and
    // the group number are put in as text; the key is bound.
    rules.setSql(QStringLiteral("select KUPONSZAM, NAPSZAM, ELADASTOL, KUPONCSAKALKALOM, KUPONCSAKALKALOMKOR, MEGJEGY, "
                                "BERLETEKAZON, KAJAAZON from DIJSZABAS where %1 = :K and DIJSZABASCSOPAZON = %2 "
                                "and AKTIV = 'T' order by AZON")
                     .arg(product ? QStringLiteral("KAJAAZON") : QStringLiteral("BERLETEKAZON"))
                     .arg(product ? 8 : 6));
    rules.setParam(QStringLiteral("K"), owner);
    std::vector<Rule> found;
    for (rules.open(); !rules.eof(); rules.next()) {
        Rule r;
        r.count = rules.field(0).toInt();
        r.days = rules.field(1).toInt();
        r.fromSale = rules.field(2).toString() == QLatin1String("T");
        r.onlyAtVisit = rules.field(3).toString();
        r.visit = rules.field(4).toInt();
        r.remark = rules.field(5).toString();
        r.passTypeId = rules.field(6);
        r.productId = rules.field(7);
        found.push_back(r);
    }
    rules.close();
    if (found.empty()) return {};

    const QDate today = clock_.now().date();
    struct Issued {
        QList<int> numbers;
        QDate first, last;
        QString remark;
    };
    std::vector<Issued> issued;
    {
        // One guard spans the coupons of all rules, and commit comes after the last of them, so an
        // exception halfway skips it.
        db::ActionGuard guard(conn_);
        db::StoredProc proc(conn_, QStringLiteral("Proc_Kuponok_Beszuras"));
        for (const Rule& r : found) {
            // With days 30 and a sale on 10 March, a coupon valid from the sale runs from 10 March
            // to 9 April, otherwise from 11 March to 10 April. JudgeCoupon counts both ends, so
            // that is 31 days.
            Issued out{{}, r.fromSale ? today : today.addDays(1), {}, r.remark};
            out.last = out.first.addDays(r.days);
            for (int i = 0; i < r.count; ++i) {
                proc.clearParams();
                // A product's coupon carries the movement and the rule's product and pass type; a
                // pass's coupon carries the sale id, with those three null.
                proc.setParam(QStringLiteral("BTORZSAZON"), product ? QVariant() : QVariant(passSaleId));
                proc.setParam(QStringLiteral("KTORZSAZON"), product ? QVariant(productMovementId) : QVariant());
                proc.setParam(QStringLiteral("KAJAAZON"), product ? r.productId : QVariant());
                proc.setParam(QStringLiteral("BERLETEKAZON"), product ? r.passTypeId : QVariant());
                proc.setParam(QStringLiteral("ERVDATUMTOL"), out.first);
                proc.setParam(QStringLiteral("ERVDATUMIG"), out.last);
                // The rule's own remark is not passed to the procedure; it appears only in the
                // message below.
                proc.setParam(QStringLiteral("MEGJEGY"), QStringLiteral("Automatikusan kiadva!"));
                proc.setParam(QStringLiteral("AKTIV"), QStringLiteral("T"));
                proc.setParam(QStringLiteral("EGYSEGAZON"), unitId);
                proc.setParam(QStringLiteral("KUPONCSAKALKALOM"), r.onlyAtVisit);
                proc.setParam(QStringLiteral("KUPONCSAKALKALOMKOR"), r.visit);
                proc.setParam(QStringLiteral("ALKAZON"), operatorId);
                proc.execute();
                out.numbers.append(proc.output(QStringLiteral("AZONOSITO")).toInt());
            }
            issued.push_back(out);
        }
        guard.commit();
    }
    // Called after the guard's block has ended, so a listener that reads the coupons again does so
    // after the commit.
    if (onCouponsChanged) onCouponsChanged();

    QList<int> all;
    for (const Issued& i : issued) {
        // Each rule gets its own message, as dates and remark differ by rule. Numbers 41 and 42
        // show as 41,42 once chop has removed the last comma.
        QString text = QStringLiteral("A következő sorszámú kuponok kiadva: ");
        for (int n : i.numbers) text += QString::number(n) + QLatin1Char(',');
        text.chop(1);
        text += QStringLiteral(" !\n\nÉrvényes: ") + shortDate(i.first) + QStringLiteral("-->") + shortDate(i.last) +
                QStringLiteral("-ig.\n\n") + i.remark;
        ui::Messages::info(text);
        all += i.numbers;
    }
    return all;
}

QList<int> CouponService::IssueCouponsAfterSale(int workstation, int passSaleId, int productMovementId, int unitId,
                                                int operatorId) {
    db::Query q(conn_, QStringLiteral("AutomaticCoupons"));
    q.setSql(QStringLiteral("select AUTKUPONKIAD from IBINI where AZON = :A"));
    q.setParam(QStringLiteral("A"), workstation);
    q.open();
    // A workstation without a row in IBINI counts as switched off.
    const bool automatic = !q.eof() && q.field(0).toString() == QLatin1String("T");
    q.close();
    if (!automatic) return {};
    return IssueCoupons(passSaleId, productMovementId, unitId, operatorId);
}

}  // namespace kelvora
