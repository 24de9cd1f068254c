/*
 * Works out the figures of a payment without touching the window or the database. ComputePayable()
 * first decides which discount really applies and then derives discount, payable and VAT from it.
 * That applied choice, not the requested one, is what MakeDiscountBlock() takes, so that the
 * receipt head agrees with the amounts.
 */
#include "frontdesk/cashdesk/SalePaymentRules.h"

#include "core/DiscountEngine.h"
#include "core/Money.h"

namespace kelvora {

PayableResult ComputePayable(const PayableInput& in) {
    PayableResult out;
    // A member discount the operator may not give is no discount, never the "100%" rule.
    out.applied = in.discount == SaleDiscount::Member && !(in.memberDiscountAllowed && in.memberPrice)
                      ? SaleDiscount::None
                      : in.discount;
    const bool cashRounding = in.mode != PaymentMode::BankCard;
    auto finish = [&](const db::Decimal& amount) { return RoundPayable(amount, cashRounding); };
    if (out.applied == SaleDiscount::Member) {
        const db::Decimal discounted = in.memberPrice(in.total);
        out.discount = discounted - in.total;
        // The deposit is added after the discount, so it is never discounted itself, and rounding
        // comes last. With a total of 1003, a member price of 902.7 and a deposit of -200, the
        // discount is -100.3 and 702.7 becomes 703 by bank card or 705 otherwise.
        out.payable = finish(discounted + in.deposit);
        for (std::size_t i = 0; i < in.vat.size(); ++i)
            if (in.vat[i]) out.vat[i] = RoundHalfAwayFromZero(in.memberPrice(db::Decimal::fromInt(*in.vat[i])));
        return out;
    }
    out.payable = finish(in.deposit + in.total);
    if (out.applied == SaleDiscount::None) {
        out.discount = db::Decimal::fromInt(0);
        out.vat = in.vat;
        return out;
    }
    // "100%": what would have been paid is the discount; nothing is paid and no VAT is due.
    out.discount = db::Decimal::fromInt(out.payable);
    // Cleared only after the discount has taken its value: a total of 1500 with a deposit of -500
    // gives a discount of 1000. The VAT amounts stay empty, so VatLineText() returns no text for
    // them.
    out.payable = 0;
    return out;
}

QString ChangeText(const QString& received, std::int64_t payable) {
    const QString text = received.trimmed();
    if (text.isEmpty()) return QStringLiteral("0");
    // Too little money gives a negative result: "500" received for 700 shows "-200".
    return QString::number(text.toLongLong() - payable);
}

QString VatLineText(const QString& rateName, const std::optional<std::int64_t>& amount) {
    if (!amount) return {};
    return rateName + QStringLiteral("% : ") + QString::number(*amount);
}

DiscountBlock MakeDiscountBlock(SaleDiscount applied, const QString& rateName, int rateId, int member,
                                const QString& memberName, const QString& memberCode) {
    DiscountBlock b;
    switch (applied) {
    case SaleDiscount::Member:
        b.percent = DiscountPercentText(rateName).left(5);
        b.name = memberName;
        b.code = memberCode;
        b.member = member;
        b.rate = rateId;
        break;
    case SaleDiscount::None:
        b.percent = DiscountPercentText(QString());
        b.rate = kNoDiscountRate;
        break;
    case SaleDiscount::Full:
        b.percent = QStringLiteral("-100%");
        b.name = QStringLiteral("Dolgozó");
        b.rate = kFullDiscountRate;
        break;
    }
    return b;
}

}  // namespace kelvora
