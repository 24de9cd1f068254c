#pragma once
// The money of a point-of-sale payment: discount, deposit, payable and VAT lines as the
// payment dialog shows them and the sale is recorded with, apart from the window.
#include "core/PaymentMode.h"
#include "database/Decimal.h"

#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

namespace kelvora {

// What is paid: the kinds of SetPaymentKind.
enum class SalePaymentKind { Counter = 0, Table = 1, PreOrder = 2 };

// The discount choice: the member's own rate, none ("0%") or all ("100%").
enum class SaleDiscount { Member, None, Full };

// Rates of KAMAT standing for "0%" and "100%".
inline constexpr int kNoDiscountRate = 1;
inline constexpr int kFullDiscountRate = 21;

using VatAmounts = std::array<std::optional<std::int64_t>, 4>;

struct PayableInput {
    db::Decimal total;    // the lines as the screen added them up
    db::Decimal deposit;  // stored negative: what was paid before lowers the payable
    SaleDiscount discount = SaleDiscount::None;
    // The operator may give the member discount; one who may not gets none.
    bool memberDiscountAllowed = true;
    PaymentMode mode = PaymentMode::Cash;
    VatAmounts vat;  // per rate as the database gave them, empty where a rate is missing
    // The discount engine's price of an amount for the current member (member rules only).
    std::function<db::Decimal(const db::Decimal&)> memberPrice;
};

struct PayableResult {
    SaleDiscount applied = SaleDiscount::None;  // what was applied in the end
    db::Decimal discount;                       // "- Kedv. :": zero or negative, positive for "100%"
    std::int64_t payable = 0;                   // "Fizetendő :"
    VatAmounts vat;
};

// Payable = discounted total + deposit, rounded half away from zero, then to 5 forints
// unless the bank card pays.
PayableResult ComputePayable(const PayableInput& input);

// "Visszajár :": received minus payable; "0" when nothing is typed.
QString ChangeText(const QString& received, std::int64_t payable);

// A VAT panel: the rate's name, "% : " and the amount; empty for a missing rate.
QString VatLineText(const QString& rateName, const std::optional<std::int64_t>& amount);

// The discount block of a receipt head (KEDVSZAZALEK is at most 5 characters).
struct DiscountBlock {
    QString percent;  // "-10%", "0%", "-100%"
    QString name;     // the member's name, "", "Dolgozó"
    QString code;     // the member's code
    int member = 0;   // 0: none
    int rate = kNoDiscountRate;
};
DiscountBlock MakeDiscountBlock(SaleDiscount applied, const QString& rateName, int rateId, int member,
                                const QString& memberName, const QString& memberCode);

}  // namespace kelvora
