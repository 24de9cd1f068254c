#pragma once
// What the two entry dialogs (pass and day ticket) share: colours as the database stores
// them and the notice list's lines.
#include <QString>
#include <QStringList>
#include <functional>

class QColor;
class QListWidget;
class QWidget;

namespace kelvora {

// A colour as stored (0x00BBGGRR).
QColor StoredColour(int bgr);
// A field's background.
void PaintField(QWidget* field, int bgr);
// The dialog's own background.
void PaintDialog(QWidget* dialog, int bgr);
// The lines of a notice list.
QStringList NoticeLines(const QListWidget* list);
// Enter and Escape reach the dialog's own handlers before any of its controls (the
// controls that exist when this is called).
void InterceptEnterEscape(QWidget* dialog, std::function<void()> enter, std::function<void()> escape);

}  // namespace kelvora
