#pragma once
// A member's credit: the surcharge on a purchase on credit, the limit check, the purchase
// written with the raise of the member's credit sum, the marks for settling and the
// settlement with its cash-ledger line, each as one action.
#include "core/PaymentMode.h"
#include "database/Decimal.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class QComboBox;

namespace db {
class Connection;
}

namespace kelvora {

inline const QString kCreditNotPositive = QStringLiteral("Az összegnek nullánál nagyobbnak kell lennie!");
inline const QString kCreditLimitRefusal =
    QStringLiteral("A tag nem vehet igénybe ekkora hitelt, mivel nincs megfelelő hitelkerete!");
inline const QString kNothingToSettle = QStringLiteral("Nincs a rendezés alatt tétel!");

// The rates of KAMAT by name, the 0 % row (key 1) chosen: the item data is ERTEK (a fraction),
// kRateKeyRole holds the row's key. Used by the card bonus and the credit surcharge.
inline constexpr int kRateKeyRole = 0x0101;  // Qt::UserRole + 1
void FillRateChoice(db::Connection& conn, QComboBox* choice);

// The amount with a surcharge rate applied once: the truncated integer of base × (1 + rate).
db::Decimal creditWithSurcharge(const db::Decimal& base, const db::Decimal& rate);
// The whole amount typed before a rate is chosen; nullopt when it is not a whole number.
std::optional<db::Decimal> wholeAmount(const QString& typed);

// The member's credit sum and limit as the database holds them now (0 for none or for a member
// not found).
struct CreditStanding {
    db::Decimal sum;    // HITELOSSZEG
    db::Decimal limit;  // HITELKERET
};
CreditStanding memberCreditStanding(db::Connection& conn, int memberId);

// True when `amount` is above 0 and the credit sum stays within the limit with it.
bool creditWithinLimit(const db::Decimal& creditSum, const db::Decimal& limit, const db::Decimal& amount);

struct CreditPurchase {
    int memberId = 0;
    QString item;     // MEGNEV
    QVariant rateId;  // KAMATAZON
    QString remark;   // MEGJEGY
    db::Decimal amount;
    QVariant unitId;
    QVariant operatorId;
};
// The raise of the member's credit sum (refused in the database when it would pass the
// limit at that moment) and the open item, as one action.
void recordCreditPurchase(db::Connection& conn, const CreditPurchase& purchase);

// Open items marked for settling (true) or taken back (false), as one action.
void markCreditItems(db::Connection& conn, const QList<int>& items, bool forSettling);

struct CreditSettlement {
    int memberId = 0;
    int paymentMode = paymentKey(PaymentMode::Cash);  // FIZMODAZON
    QVariant unitId;
    QVariant operatorId;
};
struct SettledCredit {
    int ledgerEntry = 0;      // the TTORZS line of the repayment; 0 when nothing was marked
    QList<QVariantMap> rows;  // MEGNEV, OSSZEG, MENNYISEG, ERTEK of each settled item
    db::Decimal total;
};
// Settles the member's marked items as one action and returns what it settled.
SettledCredit settleCredit(db::Connection& conn, const CreditSettlement& settlement);

// Sum of the member's open items, marked (true) or not (false).
db::Decimal openCreditTotal(db::Connection& conn, int memberId, bool marked);

}  // namespace kelvora
