/*
 * Writes a pass sale to the database inside one ActionGuard. The member-card procedure runs first,
 * then the sale procedure, whose AZONOSITO output is the key that the instalment, split-payment
 * and coupon steps need, so those cannot move ahead of it. The commit comes last, so an exception
 * in an earlier step leaves before it. The amounts come ready in the PassSaleRecord; the code here
 * decides which values go out as NULL and which member pays.
 */
#include "frontdesk/passes/PassSaleRecorder.h"

#include "core/CashdeskRoles.h"
#include "core/CouponService.h"
#include "database/ActionGuard.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "database/StoredProc.h"

namespace kelvora {
namespace {

// Zero means none in the record; the procedures get NULL for it instead of a key 0.
QVariant keyOrNull(int key) { return key == 0 ? QVariant() : QVariant(key); }

}  // namespace

// A price of 30000 in 3 instalments of 10000 gives 10000; with instalments at 0 it gives 30000.
db::Decimal PassSaleRecord::recordedAmount() const { return instalments > 0 ? perInstalment : price; }

// Adds quantity times price: rows of 2 x 500 and 1 x 300 give 1300. Rows without a positive
// quantity do not count. The coalesce lets a NULL NAPIJEGY pass as no day ticket; a bare
// comparison would drop those rows.
db::Decimal PassTypeProductsTotal(db::Connection& connection, int passTypeId) {
    db::Query q(connection, QStringLiteral("BerlethezkajaOsszeg"));
    q.setSql(QStringLiteral(
        "select sum(BK.MENNYISEG * BK.AR) from BERLETHEZKAJA BK join BERLETEK B on B.AZON = BK.BERLETEKAZON "
        "where BK.BERLETEKAZON = :T and BK.MENNYISEG > 0 and coalesce(B.NAPIJEGY, 'F') <> 'T'"));
    q.setParam(QStringLiteral("T"), passTypeId);
    q.open();
    const db::Decimal total = q.eof() ? db::Decimal() : AmountOf(q.field(0));
    q.close();
    return total;
}

// Keeps references, so the connection and the coupon service must outlive the recorder. The split
// pointer may be null and is tested before use.
PassSaleRecorder::PassSaleRecorder(db::Connection& connection, CouponService& coupons, SplitPayment* split)
    : conn_(connection), coupons_(coupons), split_(split) {}

PassSaleResult PassSaleRecorder::Record(const PassSaleRecord& s) {
    PassSaleResult result;
    db::ActionGuard guard(conn_);
    const QVariant passTypeForCard = s.coursePass ? QVariant() : QVariant(s.passTypeId);
    const db::Decimal amount = s.recordedAmount();

    // The card pays the price at the sale, also for a pass sold in instalments.
    db::StoredProc card(conn_, QStringLiteral("P_Tagsagi_Osszeg"));
    // Stays null unless a member card pays; the instalment step after the sale tests it for that.
    QVariant cardPayer;
    if (s.payment == PaymentMode::MemberCard && s.payerId != 0) {
        cardPayer = s.payerId;
        // The products that come with the type are taken from the same card by the sale.
        RequireCardBalance(conn_, s.payerId, s.price + PassTypeProductsTotal(conn_, s.passTypeId), kCardBalanceShort);
        // With a price of 12000 and products of 1300 the balance has to cover 13300, but the
        // amount passed here is -12000: debiting the products here as well would charge them
        // twice.
        card.setParam(QStringLiteral("TAGOKAZON"), s.payerId);
        card.setParam(QStringLiteral("BERLETEKAZON"), passTypeForCard);
        card.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(-s.price));
    } else {
        card.setParam(QStringLiteral("TAGOKAZON"), s.memberId);
        card.setParam(QStringLiteral("BERLETEKAZON"), passTypeForCard);
        card.setParam(QStringLiteral("OSSZEG"), QVariant());
    }
    card.execute();

    const bool group = s.groupId != 0;
    QVariant creditMember;
    // The payer owes the credit when there is one, otherwise the buyer; for other payment modes
    // the parameter stays NULL.
    if (s.payment == PaymentMode::Credit) creditMember = s.payerId != 0 ? s.payerId : s.memberId;

    db::StoredProc sale(conn_, QStringLiteral("Proc_BTorzs_Beszuras"));
    sale.setParam(QStringLiteral("MENNYISEG"), 1);
    sale.setParam(QStringLiteral("SZAMLAVAN"), QVariant());
    sale.setParam(QStringLiteral("SZAMLAAZON"), QVariant());
    sale.setParam(QStringLiteral("BERLETEKAZON"), s.passTypeId);
    sale.setParam(QStringLiteral("ALKALOM"), s.occasions);
    sale.setParam(QStringLiteral("FIZMODAZON"), paymentKey(s.payment));
    sale.setParam(QStringLiteral("TAGSAGIAZON"), cardPayer);
    sale.setParam(QStringLiteral("HITELTAGAZON"), creditMember);
    sale.setParam(QStringLiteral("LEJARDATUM"), s.expiry);
    sale.setParam(QStringLiteral("ERVDATUM"), s.validFrom);
    sale.setParam(QStringLiteral("MEGJEGY"), s.remark.left(100));
    sale.setParam(QStringLiteral("VASMODAZON"), s.purchaseMode);
    // A group sale goes under the fixed member key 2, with the group's key and name and no EAN. A
    // sale to one member fills TAGOKAZON and EAN and leaves the group parameters NULL.
    sale.setParam(QStringLiteral("TAGOKAZON"), group ? 2 : s.memberId);
    sale.setParam(QStringLiteral("TAGOKCSOPAZON"), group ? QVariant(s.groupId) : QVariant());
    sale.setParam(QStringLiteral("NAPIJEGYESNEV"), group ? QVariant(s.groupName) : QVariant());
    sale.setParam(QStringLiteral("EAN"), group ? QVariant() : QVariant(s.memberCode));
    sale.setParam(QStringLiteral("RAKTARAZON"), s.warehouseId);
    const bool inst = s.instalments > 0;
    sale.setParam(QStringLiteral("ERVNAP"), inst ? QVariant(s.daysPerInstalment) : QVariant());
    // Four instalments go out as RESZLET 3 and OSSZESRESZLET 4.
    sale.setParam(QStringLiteral("RESZLET"), inst ? QVariant(s.instalments - 1) : QVariant());
    sale.setParam(QStringLiteral("OSSZESRESZLET"), inst ? QVariant(s.instalments) : QVariant());
    sale.setParam(QStringLiteral("BERLETAR"), QVariant::fromValue(amount));
    sale.setParam(QStringLiteral("ERVDATUMIG"), s.validUntil);
    sale.setParam(QStringLiteral("KAMATAZON"), s.rateId);
    sale.setParam(QStringLiteral("NAPIJEGYTAGOKAZON"), keyOrNull(s.payerId));
    sale.setParam(QStringLiteral("TANFOLYAMAZON"), s.coursePass ? keyOrNull(s.courseId) : QVariant());
    sale.setParam(QStringLiteral("EGYSEGAZON"), s.unitId);
    sale.setParam(QStringLiteral("ALKAZON"), s.operatorId);
    sale.execute();
    result.passKey = sale.output(QStringLiteral("AZONOSITO")).toInt();
    const QString written = sale.output(QStringLiteral("BESZURVA")).toString();
    result.productsWritten = written == QLatin1String("I");
    result.total = sale.output(QStringLiteral("OSSZAR")).toLongLong();
    // The sale recorded one instalment as BERLETAR although the card paid the whole price: for
    // 30000 in 3 parts it wrote 10000, and this call passes 30000 for the same pass.
    if (!cardPayer.isNull() && inst) {
        db::StoredProc paid(conn_, QStringLiteral("P_BTorzs_Kartyaar"));
        paid.setParam(QStringLiteral("MELYIK"), result.passKey);
        paid.setParam(QStringLiteral("AR"), QVariant::fromValue(s.price));
        paid.execute();
    }

    // The split lines belong to the sale's action, before its commit.
    if (s.payment == PaymentMode::Mixed && split_) {
        split_->RecordSplitPayment(result.passKey, 0, 0, 0, 0, s.purchaseMode, s.splitCardMember, QStringLiteral("+"),
                                   QStringLiteral("F"));
        // The parts pay the pass and its products: the products' share goes onto their receipts.
        if (result.productsWritten) {
            db::StoredProc share(conn_, QStringLiteral("Proc_Eftorzs_Berlethezkaja"));
            share.setParam(QStringLiteral("BTORZSAZON"), result.passKey);
            share.execute();
        }
    }
    // A coupon another desk spent meanwhile is refused by the database: the sale goes with it.
    if (s.couponNumber != 0) coupons_.RedeemCoupon(s.couponNumber, result.passKey);
    // Needs the pass key and has to stay ahead of the commit, so that the new coupons share the
    // fate of the sale.
    result.issuedCoupons = coupons_.IssueCouponsAfterSale(s.workstation, result.passKey, 0, s.unitId, s.operatorId);
    guard.commit();
    return result;
}

}  // namespace kelvora
