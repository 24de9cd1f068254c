#pragma once
// What the two entry dialogs (pass and day ticket) share: colours as the database stores
// them, the notice list's lines and the workstation's print switch stored at once.
#include <QString>
#include <QStringList>
#include <functional>

class QColor;
class QListWidget;
class QWidget;

namespace db {
class Connection;
}

namespace kelvora {

// A colour as stored (0x00BBGGRR).
QColor StoredColour(int bgr);
// A field's background.
void PaintField(QWidget* field, int bgr);
// The dialog's own background.
void PaintDialog(QWidget* dialog, int bgr);
// The lines of a notice list.
QStringList NoticeLines(const QListWidget* list);
// A print switch of the workstation's IBINI row ("NYOMTATBELEPES", "NYOMTATNAPIJEGY", "NYOMTATTAGSAGI"),
// in its own action.
void StorePrintSwitch(db::Connection& connection, const QString& column, int workstation, bool on);

// Enter and Escape reach the dialog's own handlers before any of its controls (the
// controls that exist when this is called).
void InterceptEnterEscape(QWidget* dialog, std::function<void()> enter, std::function<void()> escape);

}  // namespace kelvora
