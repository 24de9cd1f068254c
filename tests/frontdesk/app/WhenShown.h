#pragma once
// Calls `action` once, just after the watched window has been shown (the program's tests
// act while its main window is up).
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>
#include <functional>

namespace kelvoratest {

class WhenShown : public QObject {
public:
    WhenShown(QWidget* window, std::function<void()> action) : action_(std::move(action)) {
        window->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Show && action_) {
            auto action = std::move(action_);
            action_ = nullptr;
            QTimer::singleShot(0, action);
        }
        return false;
    }

private:
    std::function<void()> action_;
};

}  // namespace kelvoratest
