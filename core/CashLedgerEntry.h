#pragma once
// Cash paid into or taken out of the till that is not a sale: what the cash in/out
// dialog shows for an opener's sign and kind, and the ledger entry it writes.
#include "core/PaymentMode.h"
#include "database/Decimal.h"

#include <QString>
#include <optional>

namespace kelvora {

enum class CashKind { Other, MainTill, ChangeTill };

// "Egyéb", "Főkassza", "Váltókassza"; nullopt for any other text.
std::optional<CashKind> cashKindFromText(const QString& kind);

// The window caption and the proposed name: "Egyéb befizetés", "Főkassza kivét" …
QString cashCaption(CashKind kind, bool in);
// The main till's proposed remark: "Készpénz Betét", "Átutalás Kivét" …
QString mainTillRemark(PaymentMode payment, bool in);
// "Készpénz" or "Átutalás"; the receipt's "KASSZA BETÉT" or "KASSZA KIVÉT".
QString paymentName(PaymentMode payment);
QString receiptTitle(bool in);

// Ledger kind (BEKIFIZMODAZON, procmode::ledger).
int ledgerKind(CashKind kind);

// The typed amount checked: the amount to store with its direction's sign, or the
// message the operator sees, naming the field by its caption.
struct AmountCheck {
    std::optional<db::Decimal> signedAmount;
    QString message;
};
AmountCheck checkCashAmount(const QString& typed, bool in, const QString& caption = QStringLiteral("Összeg"));

inline const QString kZeroAmountMessage = QStringLiteral("Az összeg nem lehet 0 Ft. !");

}  // namespace kelvora
