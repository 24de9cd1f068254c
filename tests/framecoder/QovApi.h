// The exported functions of libQovLib.so as a table of function pointers,
// taken either from the linked library or from a dlopen of the .so file, so
// that the same tests run against both (the dlopen variant tests the export
// list itself: a name that is not exported cannot be found).
#pragma once

#include <dlfcn.h>

#include <string>

#include "QovLib.h"

struct QovApi {
    const char* name = "";
    decltype(&QovLibVer) libVer = nullptr;
    decltype(&QovCoder) coder = nullptr;
    decltype(&QovDecoder) decoder = nullptr;
    decltype(&QovFreeString) freeString = nullptr;
    decltype(&QovStringByteLen) stringByteLen = nullptr;
};

inline QovApi LinkedApi() {
    return QovApi{"Linked", &QovLibVer, &QovCoder, &QovDecoder, &QovFreeString, &QovStringByteLen};
}

// Loads QOVLIB_PATH once for the process; handle kept until exit.
inline void* QovLibHandle() {
    static void* handle = dlopen(QOVLIB_PATH, RTLD_NOW | RTLD_LOCAL);
    return handle;
}

template <typename F>
F QovSym(const char* symbol) {
    void* handle = QovLibHandle();
    return handle != nullptr ? reinterpret_cast<F>(dlsym(handle, symbol)) : nullptr;
}

inline QovApi DlopenApi() {
    QovApi api;
    api.name = "Dlopen";
    api.libVer = QovSym<decltype(&QovLibVer)>("QovLibVer");
    api.coder = QovSym<decltype(&QovCoder)>("QovCoder");
    api.decoder = QovSym<decltype(&QovDecoder)>("QovDecoder");
    api.freeString = QovSym<decltype(&QovFreeString)>("QovFreeString");
    api.stringByteLen = QovSym<decltype(&QovStringByteLen)>("QovStringByteLen");
    return api;
}
