/*
 * Tells whether a key press would type a non-digit and, if so, beeps and shows the refusal,
 * leaving the caller's event filter to drop the key.
 */
#include "shared/DigitKeys.h"

#include "shared/Messages.h"

#include <QApplication>
#include <QKeyEvent>

namespace ui {

QString digitKeyRefusal(const QString& caption, QChar typed) {
    return QStringLiteral("\"%1\": csak számjegy írható, \"%2\" nem!").arg(caption, typed);
}

std::optional<QChar> refusedDigitKey(const QEvent* event) {
    if (!event || event->type() != QEvent::KeyPress) return std::nullopt;
    const auto* key = static_cast<const QKeyEvent*>(event);
    const Qt::KeyboardModifiers held = key->modifiers();
    // AltGr can arrive as Ctrl+Alt, so Ctrl counts as a command only without Alt: Ctrl+V passes, a
    // character typed with AltGr is judged.
    const bool command =
        held.testFlag(Qt::MetaModifier) || (held.testFlag(Qt::ControlModifier) && !held.testFlag(Qt::AltModifier));
    const QString text = key->text();
    // A space is printable, so it is refused.
    if (command || text.isEmpty() || !text.at(0).isPrint() || text.at(0).isDigit()) return std::nullopt;
    return text.at(0);
}

bool refuseNonDigitKey(const QEvent* event, const QString& caption) {
    const std::optional<QChar> refused = refusedDigitKey(event);
    if (!refused) return false;
    QApplication::beep();
    Messages::warning(digitKeyRefusal(caption, *refused));
    return true;
}

}  // namespace ui
