#include "frontdesk/members/EntryDialogParts.h"

#include "database/ActionGuard.h"
#include "database/Query.h"
#include "shared/FlagColumn.h"
#include "shared/RequiredFields.h"

#include <QColor>
#include <QKeyEvent>
#include <QListWidget>
#include <QPalette>

namespace kelvora {

namespace {

class EnterEscapeFilter : public QObject {
public:
    EnterEscapeFilter(QObject* parent, std::function<void()> enter, std::function<void()> escape)
        : QObject(parent), enter_(std::move(enter)), escape_(std::move(escape)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent*>(event)->key()) {
            case Qt::Key_Return:
            case Qt::Key_Enter: enter_(); return true;
            case Qt::Key_Escape: escape_(); return true;
            default: break;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> enter_;
    std::function<void()> escape_;
};

}  // namespace

QColor StoredColour(int bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

void PaintField(QWidget* field, int bgr) { ui::setFieldColour(field, StoredColour(bgr)); }

void PaintDialog(QWidget* dialog, int bgr) {
    QPalette pal = dialog->palette();
    pal.setColor(QPalette::Window, StoredColour(bgr));
    dialog->setPalette(pal);
    dialog->setAutoFillBackground(true);
}

QStringList NoticeLines(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

void InterceptEnterEscape(QWidget* dialog, std::function<void()> enter, std::function<void()> escape) {
    auto* filter = new EnterEscapeFilter(dialog, std::move(enter), std::move(escape));
    dialog->installEventFilter(filter);
    for (QWidget* w : dialog->findChildren<QWidget*>()) w->installEventFilter(filter);
}

void StorePrintSwitch(db::Connection& connection, const QString& column, int workstation, bool on) {
    // Only the print switches of the entry dialogs and the new-member form are stored this way.
    if (column != QLatin1String("NYOMTATBELEPES") && column != QLatin1String("NYOMTATNAPIJEGY") &&
        column != QLatin1String("NYOMTATTAGSAGI"))
        return;
    db::ActionGuard guard(connection);
    db::Query u(connection);
    u.setSql(QStringLiteral("update IBINI set %1 = :V where AZON = :A").arg(column));
    u.setParam(QStringLiteral("V"), flagText(on));
    u.setParam(QStringLiteral("A"), workstation);
    u.execSql();
    guard.commit();
}

}  // namespace kelvora
