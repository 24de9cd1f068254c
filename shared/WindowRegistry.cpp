#include "shared/WindowRegistry.h"

#include "shared/Connect.h"
#include "shared/FieldRules.h"

#include <QEvent>

namespace ui {

namespace {

// A window waiting hidden for its next opening keeps the picture of its pixels (width × height ×
// 4 bytes) with its native window: a desk that had opened a hundred windows held a hundred
// pictures, 120 MB. Once it is hidden its native window is handed back; the next opening makes one.
class ReleaseWhenHidden : public QObject {
public:
    explicit ReleaseWhenHidden(QWidget* window) : QObject(window), window_(window) { window->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == window_ && event->type() == QEvent::Hide) ui::later(0, this, [this] { release(); });
        return false;
    }

private:
    // QWidget::destroy is protected; a pointer to it taken through a class of our own is not.
    struct Native : QWidget {
        static void release(QWidget* w) { (w->*&Native::destroy)(true, true); }
    };

    void release() {
        if (!window_->isWindow() || window_->isVisible() || !window_->windowHandle()) return;
        // A window of its own it opened and still shows would lose its native window too.
        for (const QWidget* child : window_->findChildren<QWidget*>())
            if (child->isWindow() && child->isVisible()) return;
        Native::release(window_);
    }

    QWidget* window_;
};

}  // namespace

WindowRegistry::~WindowRegistry() {
    // Freed in reverse order of creation, as the program ends; nothing is created now.
    closing_ = true;
    for (int i = windows_.size() - 1; i >= 0; --i) delete windows_[i];
}

void WindowRegistry::add(const QString& name, Factory factory) {
    declared_.emplace_back(name, std::move(factory));
    created_.push_back(false);
    connections_.emplace_back();
}

void WindowRegistry::whenCreated(const QString& name, std::function<void(QWidget*)> wire) {
    for (int i = 0; i < declaredCount(); ++i) {
        if (declared_[i].first != name) continue;
        if (created_[i]) {
            if (QWidget* w = find(name)) wire(w);
        } else {
            connections_[i].push_back(std::move(wire));
        }
        return;
    }
}

QWidget* WindowRegistry::create(int declared) const {
    // Marked first: a factory asking for its own window gets null instead of a loop.
    created_[declared] = true;
    QWidget* w = declared_[declared].second();
    w->setObjectName(declared_[declared].first);
    // Every field of every window keeps the one input rule.
    applyFieldRules(w);
    new ReleaseWhenHidden(w);
    windows_.append(w);
    for (const auto& wire : connections_[declared]) wire(w);
    if (hook_) hook_(w);
    return w;
}

void WindowRegistry::createAll(const std::function<void(int, int)>& progress) {
    const int total = declaredCount();
    for (int i = 0; i < total; ++i) {
        if (!created_[i]) create(i);
        if (progress) progress(createdCount(), total);
    }
}

QStringList WindowRegistry::declaredNames() const {
    QStringList names;
    for (const auto& [name, factory] : declared_) names << name;
    return names;
}

QList<QWidget*> WindowRegistry::everyWindow() const {
    for (int i = 0; i < declaredCount(); ++i)
        if (!created_[i]) create(i);
    return windows_;
}

bool WindowRegistry::isDeclared(const QString& name) const {
    for (const auto& [declared, factory] : declared_)
        if (declared == name) return true;
    return false;
}

bool WindowRegistry::isCreated(const QString& name) const {
    for (QWidget* w : windows_)
        if (w->objectName() == name) return true;
    return false;
}

QWidget* WindowRegistry::find(const QString& name) const {
    for (QWidget* w : windows_)
        if (w->objectName() == name) return w;
    if (closing_) return nullptr;
    for (int i = 0; i < declaredCount(); ++i)
        if (!created_[i] && declared_[i].first == name) return create(i);
    return nullptr;
}

}  // namespace ui
