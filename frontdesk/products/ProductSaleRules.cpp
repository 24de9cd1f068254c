/*
 * Holds the decisions of a product sale as functions that touch neither window nor database.
 * ProductPayable gives the amount to collect, and JudgeProductSale builds on it and on CreditPrice
 * to weigh that amount against the payer's card balance or credit limit. SaleNumbersRefusal works
 * earlier, on the typed text, before there are numbers to judge.
 */
#include "frontdesk/products/ProductSaleRules.h"

#include "core/Money.h"
#include "core/ProcedureModes.h"

namespace kelvora {

bool PayerCodeLengthIdentifies(int length) {
    return length == 4 || length == 5 || length == 9 || length == 10 || length == 14;
}

int ProductPriceMode(bool free, const db::Decimal& charged, const db::Decimal& listPrice) {
    using namespace procmode::purchase;
    // A free sale is decided before the prices are compared, so it stays free even when both are
    // equal.
    if (free) return kFree;
    return charged == listPrice ? kNormal : kDiscounted;
}

db::Decimal CreditPrice(const db::Decimal& price, const db::Decimal& rate) {
    // The rate is a fraction, not a percentage: 1000 at 0.1 gives 1100.
    return price * (db::Decimal::fromInt(1) + rate);
}

db::Decimal ProductPayable(PaymentMode payment, const db::Decimal& linesTotal) {
    if (payment == PaymentMode::Credit) return linesTotal;
    return db::Decimal::fromInt(RoundPayable(linesTotal, payment != PaymentMode::MemberCard));
}

StockWarning StockWarningFor(int productGroup, const db::Decimal& stock, const db::Decimal& minimum) {
    if (productGroup == 3) return StockWarning::None;
    // Tested before the minimum, because an empty stock is below most minimums too. With a minimum
    // of 5, stock 0 gives BelowZero, 3 gives BelowMinimum and 5 gives None.
    if (stock <= db::Decimal()) return StockWarning::BelowZero;
    if (stock < minimum) return StockWarning::BelowMinimum;
    return StockWarning::None;
}

ProductSaleCheckOutcome JudgeProductSale(const ProductSaleCheckRequest& r, const std::optional<SalePayer>& payer) {
    ProductSaleCheckOutcome out;
    // Refusing does not end the checks, so the outcome can carry several reasons at once.
    auto refuse = [&out](const QString& text) {
        out.passed = false;
        out.refusals << text;
    };
    // A sale of nothing or of a negative quantity would put stock back as a sale.
    if (r.quantity <= db::Decimal()) refuse(kQuantityNotPositive);
    // There is no deposit flag in the request: a fee that is not zero is charged.
    const db::Decimal fees = r.depositFee * r.quantity;
    const db::Decimal due = ProductPayable(r.payment, r.price * r.quantity) + fees;
    if (r.payment == PaymentMode::MemberCard) {
        if (!payer) {
            refuse(kNoCardMember);
        } else if (payer->balance < due) {
            refuse(QStringLiteral("A tag kártyáján csak ") + OperatorAmountText(payer->balance) +
                   QStringLiteral(" Ft. összeg van, ami nem elég!"));
            out.offerTopUp = true;
        }
    }
    if (r.payment == PaymentMode::Credit) {
        if (!payer) {
            refuse(QStringLiteral("Nem találok ") + r.payerCode + QStringLiteral(" vonalkóddal tagot!"));
        } else {
            // Credit already open counts against the limit. Price 1000, rate 0.1, quantity 2, fee
            // 50 and 300 open need 2200 + 100 + 300 = 2600; a limit of exactly 2600 passes.
            const db::Decimal need = CreditPrice(r.price, r.rate) * r.quantity + fees + payer->openCredit;
            if (payer->creditLimit < need)
                refuse(payer->name + QStringLiteral(" ") + OperatorAmountText(payer->creditLimit) +
                       QStringLiteral(" Ft. hitelkerete van, amiből már ") + OperatorAmountText(payer->openCredit) +
                       QStringLiteral(" Ft.-ot felvett, így nem vehet igénybe ekkora hitel összeget!"));
        }
    }
    // The stock check always passes: a sale may take the stock below zero.
    if (r.payment == PaymentMode::Mixed && !r.splitConfirmed) refuse(kSplitNotConfirmed);
    return out;
}

QString SaleNumbersRefusal(const QString& quantity, const QString& price) {
    // Thousands may be typed apart ("1 200"), as PriceFromText reads them.
    const auto plain = [](QString text) { return text.remove(u' '); };
    QString refusal = ui::numberRefusal(plain(quantity), QStringLiteral("Mennyiség"), kSoldQuantityRoom);
    if (refusal.isEmpty()) refusal = ui::numberRefusal(plain(price), QStringLiteral("Ár"), kSoldPriceRoom);
    if (!refusal.isEmpty()) return refusal;
    // The sale line's amount stays below a thousand million forints either way, as the
    // database takes it.
    const auto q = PriceFromText(quantity);
    const auto p = PriceFromText(price);
    // Each number may fit its field while the product does not: 20 000 × 50 000 is refused. The
    // negated comparison applies the same limit to a negative quantity.
    if (q && p) {
        const db::Decimal amount = *q * *p;
        const db::Decimal limit = db::Decimal::fromInt(1000000000);
        if (!(amount < limit) || !(db::Decimal() - amount < limit))
            return QStringLiteral("\"Ár\" × \"Mennyiség\" legfeljebb 999 999 999 Ft lehet!");
    }
    return {};
}

}  // namespace kelvora
