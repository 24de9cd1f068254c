#pragma once
// TKeyState: reads and sets the keyboard's lock toggles (Num Lock, Scroll Lock, Caps
// Lock, Insert) and tells its owner when one of those keys goes down or the program
// becomes the active one. The toggles themselves belong to the platform: under X11 the
// keyboard's locked modifiers; without a display there is nothing to switch.
// No window of its own: nothing is laid out in code or in a form.
#include <QObject>
#include <memory>

namespace kelvora {

enum class LockKey { NumLock, ScrollLock, CapsLock, Insert };

class LockKeyBackend {
public:
    virtual ~LockKeyBackend() = default;
    virtual bool isOn(LockKey key) const = 0;
    // Switches the toggle to the state asked; called only when it differs.
    virtual void switchTo(LockKey key, bool on) = 0;

    // X11 when the program runs on an X display, otherwise a backend that switches nothing.
    static std::unique_ptr<LockKeyBackend> platform();
};

// Switches nothing; every toggle reads off.
std::unique_ptr<LockKeyBackend> NoLockKeys();

class TKeyState : public QObject {
    Q_OBJECT
public:
    explicit TKeyState(QObject* owner, std::unique_ptr<LockKeyBackend> backend = LockKeyBackend::platform());
    ~TKeyState() override;

    void SetNumLock(bool on) { set(LockKey::NumLock, on); }
    void SetScrollLock(bool on) { set(LockKey::ScrollLock, on); }
    void SetCapsLock(bool on) { set(LockKey::CapsLock, on); }
    void SetInsert(bool on) { set(LockKey::Insert, on); }
    bool isOn(LockKey key) const { return backend_->isOn(key); }

    // Calls the four notifications in the order Num Lock, Scroll Lock, Caps Lock, Insert.
    void FireLockKeyEvents();

    void setBackend(std::unique_ptr<LockKeyBackend> backend);

signals:
    void OnNumLock(kelvora::TKeyState* sender);
    void OnScrollLock(kelvora::TKeyState* sender);
    void OnCapsLock(kelvora::TKeyState* sender);
    void OnInsert(kelvora::TKeyState* sender);

protected:
    // Sees every key-down of the program before its window does, and its activation.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void set(LockKey key, bool on);
    std::unique_ptr<LockKeyBackend> backend_;
};

}  // namespace kelvora
