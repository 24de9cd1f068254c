/*
 * Turns values into display text, adds sales to a total kept as text, and looks up the display
 * through the front desk's tab hooks.
 */
#include "core/AmountDisplay.h"

#include "core/FrontDeskTabs.h"
#include "shared/DatasetModel.h"

#include <QDate>
#include <QDateTime>

namespace kelvora {

QString AmountText(const QVariant& value) { return ui::ValueText(value); }

QString AddWholeAmount(const QString& total, const db::Decimal& amount) {
    const QString t = total.trimmed();
    std::int64_t whole = 0;
    if (!t.isEmpty()) {
        // "12,6" becomes 12.6 before parsing; text that is no number counts as 0.
        const auto parsed = db::Decimal::parse(QString(t).replace(QLatin1Char(','), QLatin1Char('.')));
        if (parsed) whole = parsed->toWhole();
    }
    return QString::number(whole + amount.toWhole());
}

AmountDisplay* FindAmountDisplay(const ui::WindowRegistry& windows) {
    FrontDeskFrame* frame = FindFrontDeskFrame(windows);
    // Null also when the tab's hooks do not implement the display.
    return frame ? dynamic_cast<AmountDisplay*>(frame->tabHooks(TabFomenu)) : nullptr;
}

}  // namespace kelvora
