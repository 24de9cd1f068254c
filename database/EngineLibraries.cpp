// The embedded engine finds the ICU libraries by trying one file name after another, from
// version 79 down to 3 (some 470 names), each through dlopen. A name that is not there
// costs the loader a search of its cache and folders; on a multi-threaded process each
// search ends with an unmapping every processor has to acknowledge, and the whole hunt
// takes most of a second of the program's start. A process that already holds an ICU
// (Qt links one) answers the names of every other version at once, without a search:
// the engine then comes down to the loaded version, which it accepts.
#include "database/EngineLibraries.h"

#include <dlfcn.h>
#include <link.h>
#include <cstring>
#include <mutex>
#include <string>

namespace {

using DlopenFn = void* (*)(const char*, int);

DlopenFn realDlopen() {
    static DlopenFn fn = reinterpret_cast<DlopenFn>(dlsym(RTLD_NEXT, "dlopen"));
    return fn;
}

// The version part of the ICU library already in the process ("72"), or empty.
const std::string& loadedIcuVersion() {
    static std::string version;
    static std::once_flag once;
    std::call_once(once, [] {
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* out) {
                const char* path = info->dlpi_name;
                if (!path) return 0;
                const char* base = std::strrchr(path, '/');
                base = base ? base + 1 : path;
                static const char kPrefix[] = "libicuuc.so.";
                if (std::strncmp(base, kPrefix, sizeof kPrefix - 1) != 0) return 0;
                *static_cast<std::string*>(out) = base + sizeof kPrefix - 1;
                return 1;
            },
            &version);
    });
    return version;
}

// "libicuuc.so.NN" or "libicui18n.so.NN": the version part, else null.
const char* icuNameVersion(const char* file) {
    for (const char* prefix : {"libicuuc.so.", "libicui18n.so."}) {
        const size_t n = std::strlen(prefix);
        if (std::strncmp(file, prefix, n) == 0) return file + n;
    }
    return nullptr;
}

}  // namespace

extern "C" void* dlopen(const char* file, int mode) {
    DlopenFn real = realDlopen();
    if (file && !std::strchr(file, '/'))
        if (const char* version = icuNameVersion(file)) {
            const std::string& loaded = loadedIcuVersion();
            if (!loaded.empty() && loaded != version) {
                // A path that names no file fails with the loader's own message, unsearched.
                const std::string missing = std::string("/nonexistent/") + file;
                return real(missing.c_str(), mode);
            }
        }
    return real(file, mode);
}

namespace db {

std::string LoadedIcuVersion() { return loadedIcuVersion(); }

}  // namespace db
