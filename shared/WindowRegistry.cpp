#include "shared/WindowRegistry.h"

#include <QAbstractButton>

namespace ui {

WindowRegistry::~WindowRegistry() {
    // Freed in reverse order of creation, as the program ends.
    for (int i = windows_.size() - 1; i >= 0; --i) delete windows_[i];
}

void WindowRegistry::add(const QString& name, Factory factory) { declared_.emplace_back(name, std::move(factory)); }

void WindowRegistry::createAll(const std::function<void(int, int)>& progress) {
    const int total = declaredCount();
    for (int i = windows_.size(); i < total; ++i) {
        QWidget* w = declared_[i].second();
        w->setObjectName(declared_[i].first);
        windows_.append(w);
        if (progress) progress(i + 1, total);
    }
}

QWidget* WindowRegistry::find(const QString& name) const {
    for (QWidget* w : windows_)
        if (w->objectName() == name) return w;
    return nullptr;
}

QWidget* findControl(QWidget* window, const QString& name) {
    if (!window) return nullptr;
    return window->findChild<QWidget*>(name);
}

bool clickButton(QWidget* window, const QString& buttonName) {
    auto* button = qobject_cast<QAbstractButton*>(findControl(window, buttonName));
    if (!button) return false;
    emit button->clicked(button->isChecked());
    return true;
}

}  // namespace ui
