#pragma once
// The arithmetic of a pass sale: dates from the start, instalments, course occasions and
// price, the discounted price and the purchase mode. Pure functions of the pass type's
// terms, so every rounding is testable without a window.
#include "database/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace kelvora {

// The columns of a pass type (BERLETEK) the sale works with.
struct PassTypeTerms {
    int id = 0;
    QString name;
    db::Decimal basePrice;   // AR
    int occasions = 0;       // ALKALOM
    int validDays = 0;       // ERVNAP
    int expiryDays = 0;      // LEJARNAP
    bool fixedDate = false;  // FIXDATUM = 'T'
    QDate fixedExpiry;       // LEJARDATUM
    int mainGroup = 1;       // BERLETFOCSOPAZON
};

struct SaleDates {
    QDate validUntil;  // ERVDATUMIG
    QDate expiry;      // LEJARDATUM
};

// Without a fixed date: start + ERVNAP and start + LEJARNAP; with one: LEJARDATUM for both.
SaleDates DatesFor(const PassTypeTerms& type, const QDateTime& start);

struct InstalmentSplit {
    db::Decimal perInstalment;  // Trunc(price / n)
    int daysPerInstalment = 0;
    QDate validUntil;
};
// n instalments: the length (LEJARNAP, or the whole days from the start moment to the fixed
// date) and the price divided by n, both truncated.
InstalmentSplit SplitInstalments(const PassTypeTerms& type, const QDateTime& start, const db::Decimal& price, int n);

// Occasions a course payment buys: Trunc(paid / (course price / ALKALOM)); nothing when the
// course price or the type's occasions are 0 (the price per occasion is undefined).
std::optional<int> CourseOccasions(const db::Decimal& coursePrice, const db::Decimal& amountPaid, int typeOccasions);
// The price of those occasions: occasions × course price / ALKALOM, not rounded.
db::Decimal CoursePassPrice(int occasions, const db::Decimal& coursePrice, int typeOccasions);

// Trunc((1 − rate) × engine price).
db::Decimal DiscountedPrice(const db::Decimal& enginePrice, const db::Decimal& rate);

// VASMODAZON: 2 free, 10 coupon, 4 a price other than the engine's, 1 normal.
int PurchaseMode(bool free, bool couponAccepted, const db::Decimal& price, const db::Decimal& enginePrice);

// Truncated toward zero to whole forints.
db::Decimal Truncated(const db::Decimal& value);

inline const QString kPriceNotANumber = QStringLiteral("Az ár nem szám!");
// Why the sale's "Ár" cannot be sold at (empty when it can), before the database is asked: a
// text that is no number at all is no price; a number below zero or beyond what a sale's amount
// holds (a scanned code, twenty digits) is said with the field's caption and its limit.
QString PassPriceRefusal(const QString& text);

}  // namespace kelvora
