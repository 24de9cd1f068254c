#include "core/KeyState.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>

namespace kelvora {

TKeyState::TKeyState(QObject* owner, std::unique_ptr<LockKeyBackend> backend)
    : QObject(owner), backend_(backend ? std::move(backend) : NoLockKeys()) {
    setObjectName(QStringLiteral("KeyState1"));
    // Filters installed later run first, so a second component sees the keys before this one.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

TKeyState::~TKeyState() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

void TKeyState::setBackend(std::unique_ptr<LockKeyBackend> backend) {
    if (backend) backend_ = std::move(backend);
}

void TKeyState::set(LockKey key, bool on) {
    if (backend_->isOn(key) != on) backend_->switchTo(key, on);
}

void TKeyState::FireLockKeyEvents() {
    emit OnNumLock(this);
    emit OnScrollLock(this);
    emit OnCapsLock(this);
    emit OnInsert(this);
}

bool TKeyState::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ApplicationActivate) {
        FireLockKeyEvents();
    } else if (event->type() == QEvent::KeyPress && watched->isWindowType()) {
        // A key press reaches the window first and then each widget it passes through;
        // taking it at the window counts every key-down once, held-key repeats included.
        switch (static_cast<QKeyEvent*>(event)->key()) {
        case Qt::Key_CapsLock: emit OnCapsLock(this); break;
        case Qt::Key_Insert: emit OnInsert(this); break;
        case Qt::Key_NumLock: emit OnNumLock(this); break;
        case Qt::Key_ScrollLock: emit OnScrollLock(this); break;
        default: break;
        }
    }
    return false;
}

}  // namespace kelvora
