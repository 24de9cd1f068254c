#include "core/AmountDisplay.h"

#include "core/FrontDeskTabs.h"

#include <QDate>
#include <QDateTime>

namespace kelvora {

QString AmountText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    if (value.userType() == qMetaTypeId<db::Decimal>()) {
        QString s = value.value<db::Decimal>().toString();
        if (s.contains(QLatin1Char('.'))) {
            while (s.endsWith(QLatin1Char('0'))) s.chop(1);
            if (s.endsWith(QLatin1Char('.'))) s.chop(1);
        }
        return s == QLatin1String("-0") ? QStringLiteral("0") : s;
    }
    if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

QString AddWholeAmount(const QString& total, const db::Decimal& amount) {
    const QString t = total.trimmed();
    std::int64_t whole = 0;
    if (!t.isEmpty()) {
        const auto parsed = db::Decimal::parse(QString(t).replace(QLatin1Char(','), QLatin1Char('.')));
        if (parsed) whole = parsed->toWhole();
    }
    return QString::number(whole + amount.toWhole());
}

AmountDisplay* FindAmountDisplay(const ui::WindowRegistry& windows) {
    FrontDeskFrame* frame = FindFrontDeskFrame(windows);
    return frame ? dynamic_cast<AmountDisplay*>(frame->tabHooks(TabFomenu)) : nullptr;
}

}  // namespace kelvora
