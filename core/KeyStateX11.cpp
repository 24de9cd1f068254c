// The lock-key component's platform part, kept apart: X11's headers define names
// (KeyPress, None, Bool) that clash with Qt's.
#include "core/KeyState.h"

#include <QGuiApplication>

#if QT_CONFIG(xcb) && defined(CLUB_HAVE_X11)
#include <QtGui/qguiapplication_platform.h>
#include <X11/XKBlib.h>
#include <X11/keysym.h>
#define KELVORA_X11_LOCKS 1
#endif

namespace kelvora {
namespace {

// No keyboard to switch (no display, or a platform we do not drive): every toggle reads off.
class NoLocks : public LockKeyBackend {
public:
    bool isOn(LockKey) const override { return false; }
    void switchTo(LockKey, bool) override {}
};

#ifdef KELVORA_X11_LOCKS
// Caps Lock and Num Lock are locked modifiers of the core keyboard; Scroll Lock has no
// modifier in the usual keymaps and lives in its indicator. X keeps no Insert toggle,
// so the component keeps that one itself.
class X11LockKeys : public LockKeyBackend {
public:
    explicit X11LockKeys(Display* display) : display_(display) {
        int opcode = 0, event = 0, error = 0, major = XkbMajorVersion, minor = XkbMinorVersion;
        usable_ = XkbQueryExtension(display_, &opcode, &event, &error, &major, &minor);
    }

    bool isOn(LockKey key) const override {
        if (key == LockKey::Insert) return insert_;
        if (!usable_) return false;
        if (key == LockKey::ScrollLock) return scrollIndicator();
        XkbStateRec state{};
        if (XkbGetState(display_, XkbUseCoreKbd, &state) != Success) return false;
        const unsigned mask = modifierOf(key);
        return mask != 0 && (state.locked_mods & mask) != 0;
    }

    void switchTo(LockKey key, bool on) override {
        if (key == LockKey::Insert) {
            insert_ = on;
            return;
        }
        if (!usable_) return;
        if (key == LockKey::ScrollLock) {
            const Atom name = XInternAtom(display_, "Scroll Lock", False);
            XkbSetNamedIndicator(display_, name, True, on ? True : False, False, nullptr);
        } else if (const unsigned mask = modifierOf(key)) {
            XkbLockModifiers(display_, XkbUseCoreKbd, mask, on ? mask : 0);
        }
        XFlush(display_);
    }

private:
    unsigned modifierOf(LockKey key) const {
        if (key == LockKey::CapsLock) return LockMask;
        if (key == LockKey::NumLock) return XkbKeysymToModifiers(display_, XK_Num_Lock);
        return 0;
    }
    bool scrollIndicator() const {
        const Atom name = XInternAtom(display_, "Scroll Lock", False);
        Bool state = False;
        if (!XkbGetNamedIndicator(display_, name, nullptr, &state, nullptr, nullptr)) return false;
        return state;
    }

    Display* display_;
    bool usable_ = false;
    bool insert_ = false;
};
#endif

}  // namespace

std::unique_ptr<LockKeyBackend> NoLockKeys() { return std::make_unique<NoLocks>(); }

std::unique_ptr<LockKeyBackend> LockKeyBackend::platform() {
#ifdef KELVORA_X11_LOCKS
    if (auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr)
        if (Display* display = x11->display()) return std::make_unique<X11LockKeys>(display);
#endif
    return NoLockKeys();
}

}  // namespace kelvora
