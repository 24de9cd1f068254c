/*
 * Splits one payment into a line per non-zero part and moves the member card's balance along with
 * the card part. The caller supplies the owner keys, the direction and the surrounding action.
 * Since each part is written in turn, an exception at a later part leaves earlier ones pending,
 * and the caller must roll them back.
 */
#include "frontdesk/cashdesk/SplitPaymentLines.h"

#include "core/SaleChecks.h"
#include "database/StoredProc.h"

namespace kelvora {

void WriteSplitLines(db::Connection& connection, const SplitAmounts& amounts, const QVariant& operatorId,
                     const SplitLineOwner& owner, int purchaseMode, int member, const QString& sign,
                     const QString& dayTicketFlag) {
    const bool in = sign == QLatin1String("+");
    auto keyOrNull = [](int key) { return key == 0 ? QVariant() : QVariant(key); };
    db::StoredProc line(connection, QStringLiteral("P_Eftorzs_Beszuras"));
    for (SplitPart part : kSplitRecordOrder) {
        // The loop follows the writing order, but the amounts and modes are indexed by the part
        // itself, so changing that order cannot mix them up.
        const db::Decimal& value = amounts[part];
        if (value.isZero()) continue;
        if (part == SplitMemberCard && in) {
            // The balance may have changed at another desk since the dialog showed it.
            RequireCardBalance(connection, member, value,
                               QStringLiteral("A tag kártyáján nincs elég összeg a vegyes fizetéshez!"));
        }
        // One procedure object serves all parts, so the previous part's values are cleared before
        // the next are bound.
        line.clearParams();
        line.setParam(QStringLiteral("BTORZSAZON"), keyOrNull(owner.passOrTicket));
        line.setParam(QStringLiteral("KTORZSAZON"), keyOrNull(owner.productMove));
        line.setParam(QStringLiteral("TTORZSAZON"), keyOrNull(owner.ledgerEntry));
        line.setParam(QStringLiteral("TANFOLYAMBEFIZETESAZON"), keyOrNull(owner.coursePayment));
        line.setParam(QStringLiteral("RENDJEGYAZON"), keyOrNull(owner.receipt));
        line.setParam(QStringLiteral("FIZMODAZON"), kSplitPaymentModes[part]);
        // Line and card move in opposite directions: taking in 500 by card writes +500 here and
        // -500 to the card below, and paying it back writes -500 and +500.
        line.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(in ? value : -value));
        line.setParam(QStringLiteral("NAPIJEGYES"), dayTicketFlag.isEmpty() ? QVariant() : QVariant(dayTicketFlag));
        line.setParam(QStringLiteral("VASMODAZON"), purchaseMode);
        // The card part names its card, so that a deleted sale can give the amount back to it.
        line.setParam(QStringLiteral("TAGOKAZON"), part == SplitMemberCard ? keyOrNull(member) : QVariant());
        line.setParam(QStringLiteral("ALKAZON"), operatorId);
        line.execute();
        if (part == SplitMemberCard) {
            db::StoredProc card(connection, QStringLiteral("P_Tagsagi_Osszeg"));
            card.setParam(QStringLiteral("TAGOKAZON"), member);
            card.setParam(QStringLiteral("BERLETEKAZON"), QVariant());
            card.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(in ? -value : value));
            card.execute();
        }
    }
}

}  // namespace kelvora
