#pragma once
// A window's link to another window, set by the program's wiring. Every link alive is
// listed, so a test of the started program finds one the wiring left out before a
// receptionist reaches it; using a link that was never set throws, naming the link.
#include <QStringList>

namespace ui {

class WiredLink {
public:
    // `name` says whose link it is ("TKajarendeles.search").
    explicit WiredLink(const char* name);
    WiredLink(const WiredLink& other);
    WiredLink& operator=(const WiredLink&) { return *this; }
    virtual ~WiredLink();

    const char* name() const { return name_; }
    virtual bool isSet() const = 0;

protected:
    [[noreturn]] void unset() const;

private:
    const char* name_;
};

// The names of the links alive now that were never set.
QStringList unsetLinks();

template <typename T>
class Wired final : public WiredLink {
public:
    explicit Wired(const char* name) : WiredLink(name) {}
    Wired& operator=(T* target) {
        target_ = target;
        return *this;
    }
    bool isSet() const override { return target_ != nullptr; }
    explicit operator bool() const { return isSet(); }
    T* get() const { return target_; }
    T* operator->() const {
        if (!target_) unset();
        return target_;
    }
    T& operator*() const { return *operator->(); }

private:
    T* target_ = nullptr;
};

}  // namespace ui
