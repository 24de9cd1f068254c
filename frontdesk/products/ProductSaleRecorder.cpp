/*
 * Writes one product sale inside a single db::ActionGuard: Record commits at its end, and an
 * exception on the way skips that commit. The order follows the keys: the stock movement and the
 * receipt head are created first and return their AZONOSITO, then the line, the links, the split
 * part, the coupons and the deposit fee refer to those keys. Amounts come from the helpers of
 * ProductSaleRecord, which keep the exact line total apart from the rounded payable. The split and
 * deposit collaborators are pointers tested before use, and a null one skips its step.
 */
#include "frontdesk/products/ProductSaleRecorder.h"

#include "core/CashdeskRoles.h"
#include "core/CouponService.h"
#include "core/ProcedureModes.h"
#include "core/RoutingTargets.h"
#include "database/ActionGuard.h"
#include "database/Query.h"
#include "database/RunAgain.h"
#include "database/StoredProc.h"
#include "frontdesk/products/ProductSaleRules.h"
#include "shared/Clock.h"

#include <QDateTime>

namespace kelvora {
namespace {

// Key 0 means none in ProductSaleRecord; it is bound as NULL, since 0 would reach the database as
// if it were a real key.
QVariant keyOrNull(int key) { return key == 0 ? QVariant() : QVariant(key); }

}  // namespace

// The collaborators are held by reference or pointer and not owned, so they must outlive the
// recorder.
ProductSaleRecorder::ProductSaleRecorder(db::Connection& connection, CouponService& coupons, SplitPayment* split,
                                         DepositFeeLedger* deposits, const Clock& clock)
    : conn_(connection), coupons_(coupons), split_(split), deposits_(deposits), clock_(clock) {}

ProductSaleResult ProductSaleRecorder::Record(const ProductSaleRecord& s) {
    ProductSaleResult result;
    // Opened before the first write, so that the reactivation, the card debit and the rows below
    // belong to the same action.
    db::ActionGuard guard(conn_);
    const int mode = paymentKey(s.payment);
    // The exact price × quantity goes to OSSZESEN, while the receipt's OSSZEG gets payable(). A
    // cash total of 333 stays 333 here, but its payable is brought to a multiple of 5.
    const db::Decimal total = s.lineTotal();
    // Decides both the debit and TAGSAGIAZON, so the movement names a card exactly when one was
    // debited.
    const bool card = s.payment == PaymentMode::MemberCard && s.memberId != 0;
    if (s.reactivate) ReactivateProduct(conn_, s.productId);

    // The card pays the payable and the deposit fee; another desk may have spent the balance meanwhile.
    if (card) {
        // The check comes before the debit and uses the same amount. With price 250, quantity 2
        // and a deposit fee of 50 per unit, payable() is 500 and depositTotal() is 100, so the
        // card must cover 600 and OSSZEG is -600.
        RequireCardBalance(conn_, s.memberId, s.amountDue(), kProductCardBalanceShort);
        db::StoredProc debit(conn_, QStringLiteral("P_Tagsagi_Osszeg"));
        debit.setParam(QStringLiteral("TAGOKAZON"), s.memberId);
        debit.setParam(QStringLiteral("BERLETEKAZON"), QVariant());
        debit.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(-s.amountDue()));
        debit.execute();
    }

    db::StoredProc move(conn_, QStringLiteral("Proc_KTorzs_Eladas"));
    move.setParam(QStringLiteral("SZEKRENYAZON"), 1);
    move.setParam(QStringLiteral("KAJAAZON"), s.productId);
    // Stock leaves, so the movement's quantity is negative, while the receipt line takes it as
    // positive: selling 3 writes -3 here and 3 there.
    move.setParam(QStringLiteral("MENNYISEG"), QVariant::fromValue(-s.quantity));
    move.setParam(QStringLiteral("SZAMLAVAN"), QStringLiteral("F"));
    move.setParam(QStringLiteral("SZAMLAAZON"), QVariant());
    move.setParam(QStringLiteral("RAKTARAZON"), s.warehouseId);
    move.setParam(QStringLiteral("FIZMODAZON"), mode);
    // The three member columns have different conditions: TAGSAGIAZON for a card debit,
    // HITELTAGAZON for a credit sale, TAGOKAZON for any identified payer.
    move.setParam(QStringLiteral("TAGSAGIAZON"), card ? QVariant(s.memberId) : QVariant());
    move.setParam(QStringLiteral("HITELTAGAZON"),
                  s.payment == PaymentMode::Credit ? keyOrNull(s.memberId) : QVariant());
    move.setParam(QStringLiteral("KAJAAR"), QVariant::fromValue(s.price));
    move.setParam(QStringLiteral("MEGJEGY"), s.remark.left(100));
    move.setParam(QStringLiteral("VASMODAZON"), s.priceMode);
    move.setParam(QStringLiteral("BTORZSAZON"), QVariant());
    move.setParam(QStringLiteral("BEVJEGYAZON"), QVariant());
    move.setParam(QStringLiteral("TAGOKAZON"), keyOrNull(s.memberId));
    move.setParam(QStringLiteral("KAMATAZON"), s.rateId);
    move.setParam(QStringLiteral("SZAVDATUM"), QVariant());
    move.setParam(QStringLiteral("EGYSEGAZON"), s.unitId);
    // The receipt has no key yet; the second link update fills this column once the head exists.
    move.setParam(QStringLiteral("RENDJEGYAZON"), QVariant());
    move.setParam(QStringLiteral("ALKAZON"), s.operatorId);
    move.execute();
    // The link, the split part, the coupons and the deposit fee all refer to the sale by this key.
    result.movement = move.output(QStringLiteral("AZONOSITO")).toInt();

    db::StoredProc head(conn_, QStringLiteral("Proc_Rendjegy_Beszuras"));
    head.setParam(QStringLiteral("NEV"), QStringLiteral("PULT"));
    for (const char* empty :
         {"IRANYITO", "VAROS", "CIM", "TELJESCIM", "TEL", "MOBIL", "FAX", "EMAIL", "MEGJEGY", "FELIRAT", "FELIRAT2",
          "KEDVNEV", "KEDVEAN", "FELIRAT3", "ROVIDNEV", "KISZIDO", "INTRENDSZAM"})
        head.setParam(QString::fromLatin1(empty), QString());
    head.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(s.payable()));
    head.setParam(QStringLiteral("FIZMODAZONE"), procmode::payment::kCash);
    head.setParam(QStringLiteral("ELOLEG"), QVariant::fromValue(db::Decimal()));
    head.setParam(QStringLiteral("FIZMODAZON"), mode);
    head.setParam(QStringLiteral("FIZMODAZONK"), mode);
    head.setParam(QStringLiteral("HATRALEK"), QVariant());
    head.setParam(QStringLiteral("FIZMODAZONH"), QVariant());
    head.setParam(QStringLiteral("EGYSEGAZON"), s.unitId);
    head.setParam(QStringLiteral("HATDATUM"), QVariant());
    head.setParam(QStringLiteral("FIZDATUM"), clock_.now());
    head.setParam(QStringLiteral("ALKFIZ"), s.operatorId);
    head.setParam(QStringLiteral("ALKFELVETTE"), s.operatorId);
    head.setParam(QStringLiteral("RENDELES"), QStringLiteral("F"));
    head.setParam(QStringLiteral("KEDV"), QVariant::fromValue(db::Decimal()));
    head.setParam(QStringLiteral("ELADASHONNAN"), 0);
    head.setParam(QStringLiteral("AKTIV"), QStringLiteral("F"));
    head.setParam(QStringLiteral("KEDVSZAZALEK"), QStringLiteral("0%"));
    head.setParam(QStringLiteral("TAGOKAZON"), QVariant());
    head.setParam(QStringLiteral("KAMATAZON"), s.rateId);
    head.setParam(QStringLiteral("DOLGOZOAZON"), QVariant());
    head.setParam(QStringLiteral("UZLET"), QStringLiteral("F"));
    head.setParam(QStringLiteral("SABLON"), QStringLiteral("F"));
    head.setParam(QStringLiteral("NTAKKASSZA"), QStringLiteral("T"));
    head.setParam(QStringLiteral("ALKAZON"), s.operatorId);
    head.execute();
    result.receipt = head.output(QStringLiteral("AZONOSITO")).toInt();

    db::StoredProc line(conn_, QStringLiteral("Proc_KMTorzs_Beszuras"));
    line.setParam(QStringLiteral("KAJAAZON"), s.productId);
    line.setParam(QStringLiteral("MENNYISEG"), QVariant::fromValue(s.quantity));
    line.setParam(QStringLiteral("KAJAAR"), QVariant::fromValue(s.price));
    line.setParam(QStringLiteral("ASZTALSZAM"), 0);
    line.setParam(QStringLiteral("RENDJEGYAZON"), result.receipt);
    line.setParam(QStringLiteral("EGYSEGAZON"), s.unitId);
    line.setParam(QStringLiteral("DOLGOZOAZON"), QVariant());
    line.setParam(QStringLiteral("RENDELES"), QStringLiteral("F"));
    line.setParam(QStringLiteral("PULTSZAM"), 0);
    line.setParam(QStringLiteral("ALKAZON"), s.operatorId);
    line.execute();

    // The head was inserted with the rounded payable; the exact total and the movement's receipt
    // key are filled in here.
    db::Query link(conn_);
    link.setSql(QStringLiteral("update RENDJEGY set OSSZESEN = :OSSZESEN where AZON = :RENDJEGYAZON"));
    link.setParam(QStringLiteral("OSSZESEN"), QVariant::fromValue(total));
    link.setParam(QStringLiteral("RENDJEGYAZON"), result.receipt);
    // The parameters are bound outside the closure, so running it again repeats the same statement
    // with the same values.
    db::runAgainWhenADeskCommitted(conn_, [&link] { link.execSql(); });
    link.setSql(QStringLiteral("update KTORZS set RENDJEGYAZON = :RENDJEGYAZON where AZON = :KTORZSAZON"));
    link.setParam(QStringLiteral("RENDJEGYAZON"), result.receipt);
    link.setParam(QStringLiteral("KTORZSAZON"), result.movement);
    link.execSql();

    if (s.payment == PaymentMode::Mixed && split_) {
        // The card part pays from the card identified in this sale, in the split dialog or
        // handed to it; never from a member the sale did not name.
        // Linked to the receipt too: the closing summary and the split-lines viewer find them by it.
        split_->RecordSplitPayment(0, result.movement, 0, 0, result.receipt, s.priceMode, split_->CardMemberId(),
                                   QStringLiteral("+"), QStringLiteral("F"));
    }
    // The workstation's AUTKUPONKIAD decides whether coupons follow.
    result.issuedCoupons = coupons_.IssueCouponsAfterSale(s.workstation, 0, result.movement, s.unitId, s.operatorId);
    if (s.depositProduct && deposits_) {
        result.depositEntry = deposits_->WriteDepositFee(s.productName, QStringLiteral("Betétdíj"), s.depositTotal(),
                                                         mode, result.movement);
        // The deposit entry above is written for any payment mode, but the member's debt grows
        // only for a credit sale with a named member and a fee that is not zero.
        if (s.payment == PaymentMode::Credit && s.memberId != 0 && !s.depositTotal().isZero())
            addFeeToCredit(s, result.movement);
    }
    if (s.soldMix) {
        // The sold mix's rows go with the sale: the next mix starts empty.
        db::Query clear(conn_, QStringLiteral("KajamixtempEladva"));
        // Limited to this operator and warehouse, so other rows of KAJAMIXTEMP stay.
        clear.setSql(QStringLiteral("delete from KAJAMIXTEMP where ALKAZON = :A and RAKTARAZON = :R"));
        clear.setParam(QStringLiteral("A"), s.operatorId);
        clear.setParam(QStringLiteral("R"), s.warehouseId);
        clear.execSql();
    }
    guard.commit();
    return result;
}

// A credit sale's deposit fee is owed like its price: an open credit item of the sale, which
// goes with the sale when it is deleted.
void ProductSaleRecorder::addFeeToCredit(const ProductSaleRecord& s, int movement) {
    // Runs inside Record's action and opens none of its own, so the debt is kept or dropped
    // together with the sale.
    db::Query item(conn_);
    item.setSql(QStringLiteral(
        "insert into HTORZS (AZON, MEGNEV, TAGOKAZON, KTORZSAZON, MEGJEGY, MENNYISEG, OSSZEG, KAMATAZON, "
        "HITELRENDEZVE, HITELRENDEZESALATT, ALKAZON, DATUM, EGYSEGAZON) values (gen_id(GEN_HTORZS_AZON, 1), "
        ":MEGNEV, :TAGOKAZON, :KTORZSAZON, 'Betétdíj', :MENNYISEG, :OSSZEG, :KAMATAZON, 'F', 'F', :ALKAZON, "
        ":DATUM, :EGYSEGAZON)"));
    item.setParam(QStringLiteral("MEGNEV"), (s.productName + QStringLiteral(" betétdíj")).left(100));
    item.setParam(QStringLiteral("TAGOKAZON"), s.memberId);
    item.setParam(QStringLiteral("KTORZSAZON"), movement);
    item.setParam(QStringLiteral("MENNYISEG"), QVariant::fromValue(s.quantity));
    // The row holds the quantity and the fee per unit, while P_Hitel_Felvetel takes the total: 3
    // pieces at 50 give MENNYISEG 3 and OSSZEG 50 here, then 150 for the procedure.
    item.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(s.depositFee));
    item.setParam(QStringLiteral("KAMATAZON"), s.rateId);
    item.setParam(QStringLiteral("ALKAZON"), s.operatorId);
    item.setParam(QStringLiteral("DATUM"), clock_.now());
    item.setParam(QStringLiteral("EGYSEGAZON"), s.unitId);
    item.execSql();
    db::StoredProc credit(conn_, QStringLiteral("P_Hitel_Felvetel"));
    credit.setParam(QStringLiteral("TAGOKAZON"), s.memberId);
    credit.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(s.depositTotal()));
    credit.execute();
}

}  // namespace kelvora
