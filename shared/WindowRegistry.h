#pragma once
// Every window of a program is created once at start, in a fixed order, and lives for
// the whole run; windows find each other by their designer names.
#include <QList>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

namespace ui {

class WindowRegistry {
public:
    using Factory = std::function<QWidget*()>;

    WindowRegistry() = default;
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // Declares a window in creation order; its objectName becomes `name`.
    void add(const QString& name, Factory factory);
    int declaredCount() const { return static_cast<int>(declared_.size()); }
    // Creates every declared window not yet created; progress gets (created so far, total).
    void createAll(const std::function<void(int, int)>& progress = {});
    int createdCount() const { return static_cast<int>(windows_.size()); }

    QWidget* find(const QString& name) const;
    template <typename T>
    T* get(const QString& name) const {
        return qobject_cast<T*>(find(name));
    }
    // Created windows in creation order, shown or not.
    const QList<QWidget*>& windows() const { return windows_; }

private:
    std::vector<std::pair<QString, Factory>> declared_;
    QList<QWidget*> windows_;
};

// Another window "clicks" a button: its handler runs even when the button is disabled,
// and the handler itself refuses then (Qt would ignore click() on a disabled button).
bool clickButton(QWidget* window, const QString& buttonName);

// A child control by designer name, or null.
QWidget* findControl(QWidget* window, const QString& name);

}  // namespace ui
