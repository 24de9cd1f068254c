#include "core/DialogParts.h"

#include "shared/Messages.h"

#include <QBoxLayout>
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>

namespace kelvora {

namespace {

bool IsEnter(int key) { return key == Qt::Key_Return || key == Qt::Key_Enter; }

// Answers the key presses that reach the object it watches; true when it took the key.
class KeyFilter : public QObject {
public:
    KeyFilter(QObject* watched, std::function<bool(int key)> take) : QObject(watched), take_(std::move(take)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress && take_(static_cast<QKeyEvent*>(event)->key())) return true;
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(int key)> take_;
};

}  // namespace

OkCancelButtons AddOkCancelRow(QDialog* dialog, QBoxLayout* layout) {
    auto* row = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), dialog);
    ok->setObjectName(QStringLiteral("BitBtn1"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Mégse"), dialog);
    cancel->setObjectName(QStringLiteral("BitBtn2"));
    cancel->setAutoDefault(false);
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    layout->addLayout(row);
    return {ok, cancel};
}

void CentreOnScreen(QDialog* dialog) {
    // A window its form or its code gave a size keeps it: shrunk to its layout's hint, a form
    // drawn larger cuts off what it was drawn to show. One laid out in code alone takes the hint.
    if (!dialog->testAttribute(Qt::WA_Resized)) dialog->adjustSize();
    if (QScreen* screen = dialog->screen())
        dialog->move(screen->availableGeometry().center() - dialog->rect().center());
}

void UseEnterAndEscape(QDialog* dialog, QPushButton* ok, std::function<void()> escape) {
    new KeyFilter(dialog, [ok, escape = std::move(escape)](int key) {
        if (IsEnter(key)) {
            if (ok->isEnabled()) ok->click();
            return true;
        }
        if (key == Qt::Key_Escape) {
            escape();
            return true;
        }
        return false;
    });
}

void UseCodeFieldKeys(QLineEdit* field, std::function<void()> process) {
    new KeyFilter(field, [field, process = std::move(process)](int key) {
        if (!(IsEnter(key) || key == Qt::Key_F10 || key == Qt::Key_F11) || field->text().isEmpty()) return false;
        ui::runGuarded(process);
        return true;
    });
}

}  // namespace kelvora
