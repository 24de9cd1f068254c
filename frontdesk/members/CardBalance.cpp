/*
 * Checks a typed amount, works out what it does to a member card's balance, and books the move in
 * the cash ledger and on the card. The two bookings differ for a top-up: the ledger takes the
 * money that crossed the desk, the card takes that money plus the bonus. Amounts travel unsigned
 * in CardBalanceMove; the sign is put on only when the procedures are called.
 */
#include "frontdesk/members/CardBalance.h"

#include "core/CashLedgerEntry.h"
#include "core/ProcedureModes.h"
#include "core/SaleChecks.h"
#include "database/ActionGuard.h"
#include "database/Query.h"
#include "database/StoredProc.h"

namespace kelvora {

QString cardPaymentReceiptText(PaymentMode payment) {
    switch (payment) {
    case PaymentMode::Cash: return QStringLiteral("Készpénz");
    case PaymentMode::Transfer: return QStringLiteral("Átutalás");
    case PaymentMode::HolidayCheque: return QStringLiteral("Üdülési");
    case PaymentMode::Voucher: return QStringLiteral("Utalvány");
    default: break;  // the dialog offers no other mode
    }
    return {};
}

MemberCardBalance memberCardBalance(db::Connection& conn, int memberId) {
    db::Query q(conn);
    q.setSql(QStringLiteral("select coalesce(OSSZEG, 0), EAN from TAGOK where AZON = :A"));
    q.setParam(QStringLiteral("A"), memberId);
    q.open();
    MemberCardBalance card;
    // A null OSSZEG already reads as 0 through the coalesce; with no row at all the default card
    // is returned, so the caller can't tell a missing member from an empty card by the balance
    // alone.
    if (!q.eof()) card = {q.field(0).value<db::Decimal>(), q.field(1).toString()};
    return card;
}

// Exactly one side of the result is filled: the amount, or the message for the operator. A top-up
// ignores the balance. With 500 on the card a pay-out of 500 passes, since 500 < 500 is false, and
// 501 is refused.
CardBalanceAmount checkCardBalanceAmount(const QString& typed, bool topUp, const db::Decimal& balance) {
    const AmountCheck typedAmount = checkCashAmount(typed, true);
    if (!typedAmount.signedAmount) return {std::nullopt, typedAmount.message};
    const db::Decimal amount = *typedAmount.signedAmount;
    // The card pays out what it holds, never more.
    if (!topUp && balance < amount)
        return {std::nullopt, QStringLiteral("A tag kártyáján csak ") + OperatorAmountText(balance) +
                                  QStringLiteral(" Ft. összeg van!")};
    return {amount, {}};
}

db::Decimal cardBalanceChange(bool topUp, const db::Decimal& amount, const db::Decimal& bonusRate) {
    if (!topUp) return -amount.rescaled(4);
    // The rate is a fraction: 1000 at 0.1 gives (1 + 0.1) * 1000 = 1100.0000, while a pay-out of
    // 1000 gives -1000.0000 whatever the rate.
    return ((db::Decimal::fromInt(1) + bonusRate) * amount).rescaled(4);
}

int recordCardBalanceMove(db::Connection& conn, const CardBalanceMove& move) {
    db::ActionGuard guard(conn);
    db::StoredProc ledger(conn, QStringLiteral("Proc_TTorzs_Beszuras"), QStringLiteral("PROC_TTORZS_BESZURAS"));
    ledger.setParam(QStringLiteral("EGYEBMEGNEV"),
                    (move.topUp ? QStringLiteral("Tagságira feltöltés (") : QStringLiteral("Tagságiról kifizetés (")) +
                        move.memberCode + QLatin1Char(')'));
    // Signed, but without the bonus: a top-up of 1000 at 0.1 is booked as 1000 here and raises the
    // card by 1100 below.
    ledger.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(move.topUp ? move.amount : -move.amount));
    ledger.setParam(QStringLiteral("TAGOKAZON"), move.memberId);
    ledger.setParam(QStringLiteral("BEKIFIZMODAZON"), procmode::ledger::kMemberCard);
    ledger.setParam(QStringLiteral("FIZMODAZON"), paymentKey(move.payment));
    // The rate actually applied: a pay-out carries none.
    ledger.setParam(QStringLiteral("KAMATERTEK"), move.topUp ? move.bonusRate.toDouble() : 0.0);
    ledger.setParam(QStringLiteral("MEGJEGY"), move.remark);
    ledger.setParam(QStringLiteral("EGYSEGAZON"), move.unitId);
    ledger.setParam(QStringLiteral("ALKAZON"), move.operatorId);
    ledger.execute();
    const int entry = ledger.output(QStringLiteral("AZONOSITO")).toInt();

    db::StoredProc card(conn, QStringLiteral("Proc_Tagsagi_Osszeg"), QStringLiteral("PROC_TAGSAGI_OSSZEG"));
    card.setParam(QStringLiteral("TAGOKAZON"), move.memberId);
    card.setParam(QStringLiteral("BERLETEKAZON"), QVariant());
    card.setParam(QStringLiteral("OSSZEG"),
                  QVariant::fromValue(cardBalanceChange(move.topUp, move.amount, move.bonusRate)));
    card.execute();
    // Committed only after both procedures have run, so the ledger line and the balance change
    // stand together.
    guard.commit();
    return entry;
}

}  // namespace kelvora
