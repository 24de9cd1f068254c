/*
 * Turns one request into either a lone board booking or a complete ticket sale. The road is picked
 * first: a pre-booking, a number read from a ticket in the buyer's hand, or a fresh number for the
 * ticket type. The sale then writes its rows under one guard in an order fixed by keys: the sale
 * row yields the ticket id that the split payment, entry and coupons need, and the entry row
 * yields the id the board row carries. Database errors leave as exceptions, and a separate
 * function words them for the operator.
 */
#include "frontdesk/members/DayTicketSale.h"

#include "core/CashdeskRoles.h"
#include "core/CouponService.h"
#include "core/SaleChecks.h"
#include "database/ActionGuard.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "shared/Messages.h"

namespace kelvora {

namespace {

// Key 0 means none and goes out as a null. orNull below differs: a 0 held in the optional is sent
// as a real value, and only an empty optional becomes null.
QVariant keyOrNull(int key) { return key ? QVariant(key) : QVariant(); }
QVariant orNull(const std::optional<int>& v) { return v ? QVariant(*v) : QVariant(); }

}  // namespace

// The first match wins, so the order matters: a full disk outranks whatever text the error
// carries, and the database's own exception text outranks the checks for a taken number and a lock
// conflict. A plain message is shown only when gdsCode is 0; with any other code the general
// sentence is used.
QString DayTicketSaleFailure(const db::DbError& e) {
    if (e.isDiskFull()) return ui::kDiskFullMessage;
    if (!e.exceptionMessage().isEmpty()) return e.exceptionMessage();
    if (DayTicketNumberTaken(e)) return kDayTicketNumberSold;
    if (e.isLockConflict()) return kDayTicketSaleBusy;
    if (e.gdsCode() == 0 && !e.message().isEmpty()) return e.message();  // the program's own refusal
    return kDayTicketSaleFailed;
}

QString DayTicketNumberChangedNotice(const QString& shown, const QString& sold) {
    // An empty number on either side, such as the one in a pre-booking's result, gives no notice.
    if (shown.isEmpty() || sold.isEmpty() || shown == sold) return {};
    return QStringLiteral(
               "A(z) %1 sorszámú napijegyet közben egy másik gép eladta, ezért a napijegy a(z) %2 "
               "sorszámot kapta.")
        .arg(shown, sold);
}

// creditRate is a fraction, not a percentage: on credit a price of 1000 with a rate of 0.05 gives
// 1000 * 1.05 = 1050, rescaled to 4. Other payment modes ignore the rate and return the price as
// it came.
db::Decimal DayTicketRecordedPrice(PaymentMode payment, const db::Decimal& price, const db::Decimal& creditRate) {
    if (payment != PaymentMode::Credit) return price;
    return (price * (db::Decimal::fromInt(1) + creditRate)).rescaled(4);
}

DayTicketSale::DayTicketSale(db::Connection& connection, CouponService& coupons, SplitPayment* split,
                             const Clock& clock)
    : conn_(connection), coupons_(coupons), split_(split), writer_(connection, clock) {}

DayTicketSale::~DayTicketSale() = default;

// Opens no guard of its own, so both callers hold one around it. A pre-booking passes entry id 0
// and no coupon; a sale passes the entry it has just written.
void DayTicketSale::book(const DayTicketSaleRequest& r, const QString& code, int entryId, bool couponUsed) {
    if (r.fromBooking) return;  // the booking row stands on the board; its own dialog marks it
    BoardRow b;
    b.tab = r.tab;
    b.board = r.board;
    b.name = r.name;
    b.code = code;
    // Day tickets are kept under member 1, here as in the sale and entry rows; the guest is told
    // apart by name, mobile and code.
    b.memberId = 1;
    b.day = r.validDate;
    b.from = r.from;
    b.until = r.until;
    b.entryId = entryId;
    b.passTypeId = r.type.id;
    b.occasions = r.occasions;
    b.mobile = r.mobile;
    b.coupon = couponUsed;
    b.free = r.free;
    b.operatorId = r.operatorId;
    writer_.writeBoardRow(b);
}

DayTicketSaleResult DayTicketSale::sellOnce(const DayTicketSaleRequest& r, const QString& number) {
    DayTicketSaleResult out;
    out.number = number;
    out.recorded = DayTicketRecordedPrice(r.payment, r.price, r.creditRate);
    // At most one of these two is true, so the payer lands in TAGSAGIAZON or in HITELTAGAZON,
    // never in both.
    const bool card = r.payment == PaymentMode::MemberCard && r.payerId;
    const bool credit = r.payment == PaymentMode::Credit && r.payerId;

    // Opened before the balance is read, so that the check, the debit and the later rows belong to
    // one action. An exception on the way skips the commit at the end.
    db::ActionGuard guard(conn_);
    // No lock is held on the type: desks selling one number meet on that number's row in the sale
    // procedure, and the one that comes second numbers again; a desk that hangs in the middle of a
    // sale holds up nothing but its own number.
    if (card) {
        // The balance is read again under the row's lock: two desks can't both spend it.
        RequireCardBalance(conn_, r.payerId, r.price, kDayTicketCardShort);
        db::StoredProc debit(conn_, QStringLiteral("Proc_Tagsagi_Osszeg"), QStringLiteral("PROC_TAGSAGI_OSSZEG"));
        debit.setParam(QStringLiteral("TAGOKAZON"), r.payerId);
        debit.setParam(QStringLiteral("BERLETEKAZON"), QVariant());
        // The sign makes it a debit: a price of 1500 goes in as -1500. The plain price matches the
        // recorded one here, since only credit raises it.
        debit.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(-r.price));
        debit.execute();
    }

    db::StoredProc sale(conn_, QStringLiteral("Proc_Btorzs_Beszuras"), QStringLiteral("PROC_BTORZS_BESZURAS"));
    sale.setParam(QStringLiteral("MENNYISEG"), 1);
    sale.setParam(QStringLiteral("EAN"), number);
    sale.setParam(QStringLiteral("SZAMLAVAN"), QVariant());
    sale.setParam(QStringLiteral("SZAMLAAZON"), QVariant());
    sale.setParam(QStringLiteral("BERLETEKAZON"), r.type.id);
    sale.setParam(QStringLiteral("ALKALOM"), r.occasions);
    sale.setParam(QStringLiteral("FIZMODAZON"), paymentKey(r.payment));
    sale.setParam(QStringLiteral("TAGSAGIAZON"), card ? QVariant(r.payerId) : QVariant());
    sale.setParam(QStringLiteral("HITELTAGAZON"), credit ? QVariant(r.payerId) : QVariant());
    sale.setParam(QStringLiteral("BERLETAR"), QVariant::fromValue(out.recorded));
    sale.setParam(QStringLiteral("LEJARDATUM"), r.expiry);
    // The same day goes into ERVDATUM and, further down, ERVDATUMIG, so the ticket's validity
    // starts and ends on it.
    sale.setParam(QStringLiteral("ERVDATUM"), r.validDate);
    sale.setParam(QStringLiteral("TAGOKAZON"), 1);
    // The remark is cut to 100 characters and the name to 80 for this row; the board row is handed
    // the name uncut.
    sale.setParam(QStringLiteral("MEGJEGY"), r.remark.left(100));
    sale.setParam(QStringLiteral("NAPIJEGYESNEV"), r.name.left(80));
    sale.setParam(QStringLiteral("VASMODAZON"), r.purchaseMode);
    sale.setParam(QStringLiteral("TAGOKCSOPAZON"), QVariant());
    sale.setParam(QStringLiteral("RAKTARAZON"), orNull(r.warehouse));
    sale.setParam(QStringLiteral("ERVNAP"), QVariant());
    sale.setParam(QStringLiteral("RESZLET"), QVariant());
    sale.setParam(QStringLiteral("OSSZESRESZLET"), QVariant());
    sale.setParam(QStringLiteral("ERVDATUMIG"), r.validDate);
    sale.setParam(QStringLiteral("KAMATAZON"), r.rateId);
    sale.setParam(QStringLiteral("NAPIJEGYTAGOKAZON"), keyOrNull(r.buyerMemberId));
    sale.setParam(QStringLiteral("TANFOLYAMAZON"), keyOrNull(r.course));
    sale.setParam(QStringLiteral("EGYSEGAZON"), r.unitId);
    sale.setParam(QStringLiteral("ALKAZON"), r.operatorId);
    sale.execute();
    // The key exists only after execute, which is why the split payment, entry and coupon steps
    // all come later.
    out.ticketId = sale.output(QStringLiteral("AZONOSITO")).toInt();

    if (r.payment == PaymentMode::Mixed && split_)
        split_->RecordSplitPayment(out.ticketId, 0, 0, 0, 0, r.purchaseMode, r.splitMemberId, QStringLiteral("+"),
                                   QStringLiteral("T"));

    EntryRow e;
    e.tab = r.tab;
    e.board = r.board;
    e.memberId = 1;
    e.passTypeId = r.type.id;
    e.passId = out.ticketId;
    e.occasions = r.occasions;
    e.key = r.key;
    e.validDate = r.validDate;
    e.expiry = r.expiry;
    e.from = r.from;
    e.until = r.until;
    e.code = number;
    // With no member code the routed code stands in, so a scanned ticket then has the same number
    // in both code fields.
    e.code2 = r.memberCode.isEmpty() ? r.routedCode : r.memberCode;
    e.gate = r.gate;
    e.building = r.building;
    e.withTrainer = r.withTrainer;
    e.instructor = r.instructor;
    e.classType = r.classType;
    e.extraCode = r.extraCode;
    e.unitId = r.unitId;
    e.operatorId = r.operatorId;
    out.entryId = writer_.writeEntryRow(e);

    if (r.coupon) {
        coupons_.RedeemCoupon(*r.coupon, out.ticketId);
        out.couponUsed = true;
    }
    out.issuedCoupons = coupons_.IssueCouponsAfterSale(r.workstation, out.ticketId, 0, r.unitId, r.operatorId);
    // Comes last because the board row carries the entry's key and whether a coupon was spent.
    book(r, number, out.entryId, out.couponUsed);
    guard.commit();
    return out;
}

// An empty optional means nothing was sold. A pre-booking returns a filled result with both ids 0,
// so callers must look at ticketId to tell it from a sale.
std::optional<DayTicketSaleResult> DayTicketSale::sell(const DayTicketSaleRequest& r) {
    if (r.preBooking) {
        db::ActionGuard guard(conn_);
        book(r, r.routedCode, 0, false);
        guard.commit();
        return DayTicketSaleResult{};
    }
    // Only the length decides: 6 or 7 characters are taken as a ticket number, and any other code
    // leads to a fresh number.
    const bool scanned = r.routedCode.size() == 6 || r.routedCode.size() == 7;
    if (scanned) {
        // A ticket in the buyer's hand keeps its number: a number already sold is refused.
        try {
            return sellOnce(r, r.routedCode);
        } catch (const db::DbError& e) {
            // Only a taken number is handled here; other database errors go on to the caller.
            if (!DayTicketNumberTaken(e)) throw;
            ui::Messages::warning(kDayTicketNumberSold);
            return std::nullopt;
        }
    }
    DayTicketNumbers numbers(conn_);
    const auto first = numbers.next(r.type);
    if (!first) {
        ui::Messages::error(kBadDayTicketSerial);
        return std::nullopt;
    }
    std::optional<DayTicketSaleResult> out;
    // The lambda can run more than once, each time as a whole new action under another number. out
    // is assigned only after sellOnce returns, so a failed attempt leaves nothing in it.
    const QString sold =
        numbers.sellWithFreshNumber(r.type, QString::number(*first), [&](const QString& n) { out = sellOnce(r, n); });
    if (sold.isEmpty()) return std::nullopt;
    return out;
}

}  // namespace kelvora
