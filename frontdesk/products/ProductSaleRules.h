#pragma once
// What the single product sale decides apart from its window: who pays by the length of
// the member code, the price mode written with the sale, the stock warning, the credit
// surcharge and the four sale checks, judged on the price times the quantity.
#include "core/SaleChecks.h"
#include "database/Decimal.h"
#include "shared/NumberField.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace kelvora {

// A member code of 4, 5, 9, 10 or 14 characters may name a paying member; no other length does.
bool PayerCodeLengthIdentifies(int length);

// VASMODAZON (procmode::purchase): free; discounted when the charged price is another number than
// the list price; else normal.
int ProductPriceMode(bool free, const db::Decimal& charged, const db::Decimal& listPrice);

// The credit price: p × (1 + rate), applied once, on the price the window shows.
db::Decimal CreditPrice(const db::Decimal& price, const db::Decimal& rate);

// What the customer pays for the lines (price × quantity), by the one payable rounding: a member
// card pays to the forint, cash, transfer and a split payment to 5 forints. A credit sale is a
// debt of exactly its lines, rounded when it is settled, so it stays as it is.
db::Decimal ProductPayable(PaymentMode payment, const db::Decimal& linesTotal);

enum class StockWarning { None, BelowZero, BelowMinimum };
// Product group 3 never warns; stock at or below zero is red, below the minimum orange.
StockWarning StockWarningFor(int productGroup, const db::Decimal& stock, const db::Decimal& minimum);

inline const QString kStockBelowZero = QStringLiteral("Raktáron lévő mennyiség 0 alatt van!");
inline const QString kStockBelowMinimum = QStringLiteral("Raktáron lévő mennyiség minimálkészlet alatt !");
inline const QString kAgeLimit = QStringLiteral("18 éves korhatár!");
inline const QString kNoSuchProductCode = QStringLiteral("Nincs ilyen vonalkóddal rendelkező termék!");
inline const QString kQuantityNotPositive = QStringLiteral("A mennyiségnek nullánál nagyobbnak kell lennie!");
inline const QString kPriceMissing = QStringLiteral("Az ár nem szám!");
// A sold quantity: weighed goods have decimals, a scanned barcode's thirteen digits are none.
inline constexpr ui::NumberRoom kSoldQuantityRoom{5, 4, true};
// No sale is at a price below zero: refused by the field before the database refuses it.
inline constexpr ui::NumberRoom kSoldPriceRoom{9, 4, false};
// Why a typed quantity or price cannot be sold (empty when both can), naming the field.
QString SaleNumbersRefusal(const QString& quantity, const QString& price);
inline const QString kNoCardMember =
    QStringLiteral("Nincs ilyen vonalkóddal rendelkező tag, akinek a kártyájáról leemelhető lenne az összeg!");

// The sale as the window stands at "OK".
struct ProductSaleCheckRequest {
    PaymentMode payment = PaymentMode::Cash;
    QString payerCode;            // "Tag vonalkód" (Edit5)
    db::Decimal quantity;         // q
    db::Decimal price;            // p as shown, without the credit surcharge
    db::Decimal rate;             // ERTEK of the chosen rate
    db::Decimal depositFee;       // BETETDIJ per unit of a deposit product, collected with the price
    bool splitConfirmed = false;  // TEgyebfizmod::WasConfirmed
};

struct ProductSaleCheckOutcome {
    bool passed = true;
    QStringList refusals;     // in the order of the checks
    bool offerTopUp = false;  // the card does not cover the sale: the top-up dialog follows
};

// The four checks (card, credit, stock, split) plus the quantity; `payer` is the member of
// the payer code, when there is one.
ProductSaleCheckOutcome JudgeProductSale(const ProductSaleCheckRequest& request, const std::optional<SalePayer>& payer);

}  // namespace kelvora
