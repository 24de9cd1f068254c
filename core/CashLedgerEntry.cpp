#include "core/CashLedgerEntry.h"

#include "core/ProcedureModes.h"
#include "shared/NumberField.h"

namespace kelvora {

std::optional<CashKind> cashKindFromText(const QString& kind) {
    if (kind == QStringLiteral("Egyéb")) return CashKind::Other;
    if (kind == QStringLiteral("Főkassza")) return CashKind::MainTill;
    if (kind == QStringLiteral("Váltókassza")) return CashKind::ChangeTill;
    return std::nullopt;
}

QString cashCaption(CashKind kind, bool in) {
    switch (kind) {
    case CashKind::Other: return in ? QStringLiteral("Egyéb befizetés") : QStringLiteral("Egyéb kifizetés");
    case CashKind::MainTill: return in ? QStringLiteral("Főkassza betét") : QStringLiteral("Főkassza kivét");
    case CashKind::ChangeTill: return in ? QStringLiteral("Váltókassza betét") : QStringLiteral("Váltókassza kivét");
    }
    return {};
}

QString paymentName(PaymentMode payment) {
    return payment == PaymentMode::Cash ? QStringLiteral("Készpénz") : QStringLiteral("Átutalás");
}

QString mainTillRemark(PaymentMode payment, bool in) {
    return paymentName(payment) + (in ? QStringLiteral(" Betét") : QStringLiteral(" Kivét"));
}

QString receiptTitle(bool in) { return in ? QStringLiteral("KASSZA BETÉT") : QStringLiteral("KASSZA KIVÉT"); }

int ledgerKind(CashKind kind) {
    switch (kind) {
    case CashKind::Other: return procmode::ledger::kOther;
    case CashKind::MainTill: return procmode::ledger::kMainTill;
    case CashKind::ChangeTill: return procmode::ledger::kChangeTill;
    }
    return procmode::ledger::kOther;
}

namespace {
// What a sale takes: nine whole digits and four decimals; the sign is checked on its own.
constexpr ui::NumberRoom kCashAmountRoom{9, 4, true};
}  // namespace

AmountCheck checkCashAmount(const QString& typed, bool in, const QString& caption) {
    const QString text = typed.trimmed();
    // More digits than a sale takes (a scanned code, say) is refused by name before the
    // database is asked; other faults keep their own words below.
    if (const QString refusal = ui::numberRefusal(text, caption, kCashAmountRoom);
        refusal.contains(QStringLiteral("legfeljebb")))
        return {std::nullopt, refusal};
    const std::optional<db::Decimal> amount = db::Decimal::parse(text);
    if (!amount)
        return {std::nullopt, QStringLiteral("\"%1\": \"%2\" nem érvényes összeg!").arg(caption, text.left(40))};
    // Less than half a forint cannot be paid in cash either.
    if (amount->toWhole() == 0) return {std::nullopt, kZeroAmountMessage};
    // The direction comes from the opener; a typed sign would turn a pay-out into takings.
    if (*amount < db::Decimal::fromInt(0))
        return {std::nullopt, QStringLiteral("\"%1\": az összeget előjel nélkül kell megadni!").arg(caption)};
    const db::Decimal stored = amount->rescaled(4);
    return {in ? stored : -stored, {}};
}

}  // namespace kelvora
