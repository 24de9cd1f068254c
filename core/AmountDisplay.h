#pragma once
// The amount display of the "Főmenü" tab ("Digitális kijelző"): two labelled values.
// The sale windows show the amount just sold and add it to the running total; the tab's
// cash-total buttons and the quick queries show a count and a sum there.
#include "database/Decimal.h"

#include <QString>
#include <QVariant>

namespace ui {
class WindowRegistry;
}

namespace kelvora {

inline const QString kUnitPriceLabel = QStringLiteral("egységár");
inline const QString kPriceLabel = QStringLiteral("ár");

class AmountDisplay {
public:
    virtual ~AmountDisplay() = default;
    // Labels Panel152 and Panel151, values Panel150 and Panel149, in this order.
    virtual void SetAmountDisplay(const QString& upperLabel, const QString& lowerLabel, const QString& upperValue,
                                  const QString& lowerValue) = 0;
    // A sale: the amount in Panel150, added as a whole number to Panel149; with
    // `resetLabels` the labels read "egységár" and "ár" again.
    virtual void AddSoldAmount(const db::Decimal& amount, bool resetLabels) = 0;
    // A product sale under "egységár" and "ár": the unit price cut to whole forints in
    // Panel150, the line total cut to whole forints added to Panel149.
    virtual void ShowProductSale(const db::Decimal& unitPrice, const db::Decimal& lineTotal) = 0;
};

// A value as the display writes it: numbers without trailing decimal zeros, null as "".
QString AmountText(const QVariant& value);
// The running total after a sale: the text's number (empty is 0, decimals rounded to whole
// forints) plus the amount as a whole number.
QString AddWholeAmount(const QString& total, const db::Decimal& amount);

// The display of the main window's "Főmenü" tab; null before the tab is placed.
AmountDisplay* FindAmountDisplay(const ui::WindowRegistry& windows);

}  // namespace kelvora
