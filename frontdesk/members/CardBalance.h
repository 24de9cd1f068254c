#pragma once
// Money put on or taken off a member card: the amount check, the change of the card
// balance with the bonus, and the action that writes the cash-ledger line (kind 3) and
// the balance change together.
#include "core/PaymentMode.h"
#include "database/Decimal.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

namespace kelvora {

// The receipt's payment text: "Készpénz", "Átutalás", "Üdülési", "Utalvány".
QString cardPaymentReceiptText(PaymentMode payment);

// The member's card balance and card code as the database holds them now, not as a list last
// read them (0 and empty for a member not found).
struct MemberCardBalance {
    db::Decimal balance;  // OSSZEG
    QString code;         // EAN
};
MemberCardBalance memberCardBalance(db::Connection& conn, int memberId);

struct CardBalanceAmount {
    std::optional<db::Decimal> amount;  // the typed amount, positive
    QString message;                    // why it was refused
};
// The typed amount checked against the card: a pay-out may take at most the balance.
CardBalanceAmount checkCardBalanceAmount(const QString& typed, bool topUp, const db::Decimal& balance);

// What the card balance changes by: a top-up adds the amount with its bonus, a pay-out
// takes off exactly the amount paid across the desk (a bonus is for money paid in).
db::Decimal cardBalanceChange(bool topUp, const db::Decimal& amount, const db::Decimal& bonusRate);

struct CardBalanceMove {
    int memberId = 0;
    QString memberCode;
    bool topUp = true;
    db::Decimal amount;     // positive
    db::Decimal bonusRate;  // KAMAT.ERTEK, a fraction
    PaymentMode payment = PaymentMode::Cash;
    QString remark;
    QVariant unitId;
    QVariant operatorId;
};
// The ledger line and the balance change as one action; the database refuses a pay-out the
// card cannot cover at that moment, and then nothing is written. Returns the ledger key.
int recordCardBalanceMove(db::Connection& conn, const CardBalanceMove& move);

}  // namespace kelvora
