#pragma once
// Fields that take digits alone (a split payment's parts, a deposit, a count): a key that would
// type anything else is refused by the field's caption, with a beep, and the text stays as it
// was; the key is never dropped without a word.
#include <QChar>
#include <QString>
#include <optional>

class QEvent;

namespace ui {

// What such a field says to the character `typed`.
QString digitKeyRefusal(const QString& caption, QChar typed);

// The character a key press would type into a digits-only field and the field cannot take;
// nothing for a digit, for a key that types nothing (arrows, Home/End, Backspace, Delete, Enter,
// Tab, Escape) and for an editing command held with Ctrl or Meta (Ctrl+A, C, V, X, Z) whatever
// text the keyboard gives it. AltGr (Ctrl+Alt) still types.
std::optional<QChar> refusedDigitKey(const QEvent* event);

// For an event filter: true when `event` is a key press the field called `caption` refuses, after
// the beep and the refusal; the filter then eats the key. What a paste brings is checked by the
// field's own rule when it is left.
bool refuseNonDigitKey(const QEvent* event, const QString& caption);

}  // namespace ui
