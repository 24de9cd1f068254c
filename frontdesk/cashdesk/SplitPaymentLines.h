#pragma once
// The split-payment lines (EFTORZS) of one record: the six payment modes the split payment
// dialog offers, and their writing as part of the caller's action.
#include "database/Decimal.h"

#include <QString>
#include <QVariant>
#include <array>

namespace db {
class Connection;
}

namespace kelvora {

// The six parts from top to bottom as the dialog shows them.
enum SplitPart { SplitCash = 0, SplitBankCard, SplitTransfer, SplitHolidayCheque, SplitVoucher, SplitMemberCard };
inline constexpr int kSplitParts = 6;
// FIZMODAZON of each part, in the order above.
inline constexpr std::array<int, kSplitParts> kSplitPaymentModes{1, 14, 2, 7, 8, 3};
// The order the parts are written in.
inline constexpr std::array<SplitPart, kSplitParts> kSplitRecordOrder{SplitCash,    SplitTransfer,   SplitHolidayCheque,
                                                                      SplitVoucher, SplitMemberCard, SplitBankCard};

// The amount of each part in the order above, whole forints; a part of 0 writes no line.
using SplitAmounts = std::array<db::Decimal, kSplitParts>;
// The record the split lines belong to: one key filled, the others 0.
struct SplitLineOwner {
    int passOrTicket = 0;
    int productMove = 0;
    int ledgerEntry = 0;
    int coursePayment = 0;
    int receipt = 0;
};
// Writes the split-payment lines of the operator's record; sign "+" takes money in (a card
// part first re-checks the member's balance, then debits the card), "-" pays it back. No
// commit: the lines belong to the caller's action. Throws db::DbError.
void WriteSplitLines(db::Connection& connection, const SplitAmounts& amounts, const QVariant& operatorId,
                     const SplitLineOwner& owner, int purchaseMode, int member, const QString& sign,
                     const QString& dayTicketFlag);

}  // namespace kelvora
