#pragma once
// A shared library opened the first time one of its functions is called. Linked directly, a
// library that only a few actions use (an export, a backup, a barcode) would be loaded and
// started, with the libraries it needs, by every program start. Its forwarders (the
// *OnDemand.cpp files) define the library's functions and call the library's own.
#include <dlfcn.h>

namespace ondemand {

class Library {
public:
    explicit Library(const char* soname) : handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {}
    template <typename F>
    F get(const char* name) const {
        return handle_ ? reinterpret_cast<F>(dlsym(handle_, name)) : nullptr;
    }

private:
    void* handle_;
};

// The library's function of that name with these arguments, or `otherwise` without it.
template <typename R, typename... A>
R call(const Library& library, const char* name, R otherwise, A... args) {
    auto f = library.get<R (*)(A...)>(name);
    return f ? f(args...) : otherwise;
}

template <typename... A>
void callIfThere(const Library& library, const char* name, A... args) {
    if (auto f = library.get<void (*)(A...)>(name)) f(args...);
}

}  // namespace ondemand
