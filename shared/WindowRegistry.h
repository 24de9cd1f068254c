#pragma once
// Every window of a program is declared at start and created once, either at start
// (createAll) or when it is first asked for, and lives for the whole run; windows find
// each other through the roles the program names (provide/role).
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace ui {

class WindowRegistry {
public:
    using Factory = std::function<QWidget*()>;

    WindowRegistry() = default;
    ~WindowRegistry();
    WindowRegistry(const WindowRegistry&) = delete;
    WindowRegistry& operator=(const WindowRegistry&) = delete;

    // Declares a window; its objectName becomes `name`.
    void add(const QString& name, Factory factory);
    int declaredCount() const { return static_cast<int>(declared_.size()); }
    // The declared names in declaration order; no window is created.
    QStringList declaredNames() const;
    // Creates every declared window not yet created, in declaration order; progress gets
    // (created so far, total).
    void createAll(const std::function<void(int, int)>& progress = {});
    int createdCount() const { return static_cast<int>(windows_.size()); }
    bool isCreated(const QString& name) const;
    bool isDeclared(const QString& name) const;
    // Runs for every window as it is created (at start or on first use), e.g. to apply the
    // operator's rights to it.
    void setCreationHook(std::function<void(QWidget*)> hook) { hook_ = std::move(hook); }
    // Connects a window when it is created (at once when it already is), so wiring it does
    // not create it.
    void whenCreated(const QString& name, std::function<void(QWidget*)> wire);
    template <typename T>
    void whenCreated(const QString& name, std::function<void(T*)> wire) {
        whenCreated(name, [wire = std::move(wire)](QWidget* w) { wire(qobject_cast<T*>(w)); });
    }

    // The window of that name, created now if it is declared and not yet created; null for
    // a name never declared (or asked for while its own factory runs).
    QWidget* find(const QString& name) const;
    template <typename T>
    T* get(const QString& name) const {
        return qobject_cast<T*>(find(name));
    }
    // A role a window plays for the others (the main window's session and frame), named by
    // the program's wiring; asking for it finds (and, if need be, creates) that window.
    template <typename Role>
    void provide(const QString& windowName) {
        roles_[std::type_index(typeid(Role))] = windowName;
    }
    // The window playing that role, or null when none is named or it does not play it.
    template <typename Role>
    Role* role() const {
        const auto it = roles_.find(std::type_index(typeid(Role)));
        return it == roles_.end() ? nullptr : dynamic_cast<Role*>(find(it->second));
    }

    // Created windows in creation order, shown or not.
    const QList<QWidget*>& windows() const { return windows_; }
    // Every declared window, each created now if it is not yet.
    QList<QWidget*> everyWindow() const;

private:
    QWidget* create(int declared) const;

    // Creating on first use changes no window the caller sees, so find() stays const.
    std::vector<std::pair<QString, Factory>> declared_;
    mutable std::vector<bool> created_;
    std::vector<std::vector<std::function<void(QWidget*)>>> connections_;
    mutable QList<QWidget*> windows_;
    std::function<void(QWidget*)> hook_;
    std::unordered_map<std::type_index, QString> roles_;
    bool closing_ = false;
};

}  // namespace ui
