// libzip on first use (see LibraryOnDemand.h): the workbook reader and the backups call these.
// Without the library nothing opens, as libzip answers a file it cannot open.
#include "shared/LibraryOnDemand.h"

#include <zip.h>

namespace {

// Built on the first call and shared by all wrappers in this file.
const ondemand::Library& libzip() {
    static const ondemand::Library library("libzip.so.4");
    return library;
}

constexpr const char* kNoLibrary = "A libzip könyvtár nem tölthető be";

}  // namespace

extern "C" {

// Written out by hand because failure has two outputs: the null return and the code stored through
// error. Callers may pass a null error, hence the check before storing ZIP_ER_OPEN.
zip_t* zip_open(const char* path, int flags, int* error) {
    if (auto f = libzip().get<zip_t* (*)(const char*, int, int*)>("zip_open")) return f(path, flags, error);
    if (error) *error = ZIP_ER_OPEN;
    return nullptr;
}
// The type of the fallback gives the return type here: -1 is an int, as zip_close returns.
int zip_close(zip_t* archive) { return ondemand::call(libzip(), "zip_close", -1, archive); }
void zip_discard(zip_t* archive) { ondemand::callIfThere(libzip(), "zip_discard", archive); }
const char* zip_strerror(zip_t* archive) {
    return ondemand::call<const char*>(libzip(), "zip_strerror", kNoLibrary, archive);
}

// The struct belongs to the caller and may be uninitialised, so without the library its fields are
// set here. A null str means there is no allocated text, so nothing is left to release when
// zip_error_fini does nothing.
void zip_error_init_with_code(zip_error_t* error, int code) {
    if (auto f = libzip().get<void (*)(zip_error_t*, int)>("zip_error_init_with_code")) return f(error, code);
    error->zip_err = code;
    error->sys_err = 0;
    error->str = nullptr;
}
void zip_error_fini(zip_error_t* error) { ondemand::callIfThere(libzip(), "zip_error_fini", error); }
const char* zip_error_strerror(zip_error_t* error) {
    return ondemand::call<const char*>(libzip(), "zip_error_strerror", kNoLibrary, error);
}

zip_source_t* zip_source_file(zip_t* archive, const char* path, zip_uint64_t start, zip_int64_t length) {
    return ondemand::call<zip_source_t*>(libzip(), "zip_source_file", nullptr, archive, path, start, length);
}
// Needed only for a source that was not added: after a successful zip_file_add the archive owns
// it.
void zip_source_free(zip_source_t* source) { ondemand::callIfThere(libzip(), "zip_source_free", source); }
// The 64-bit type is named explicitly, since -1 alone would make the result an int while libzip
// returns a 64-bit entry index.
zip_int64_t zip_file_add(zip_t* archive, const char* name, zip_source_t* source, zip_flags_t flags) {
    return ondemand::call<zip_int64_t>(libzip(), "zip_file_add", -1, archive, name, source, flags);
}

int zip_stat(zip_t* archive, const char* name, zip_flags_t flags, zip_stat_t* stat) {
    return ondemand::call(libzip(), "zip_stat", -1, archive, name, flags, stat);
}
zip_file_t* zip_fopen(zip_t* archive, const char* name, zip_flags_t flags) {
    return ondemand::call<zip_file_t*>(libzip(), "zip_fopen", nullptr, archive, name, flags);
}
// The fallback is -1 and not 0, because 0 means the end of the entry and a reader would take it
// for an empty file.
zip_int64_t zip_fread(zip_file_t* file, void* buffer, zip_uint64_t length) {
    return ondemand::call<zip_int64_t>(libzip(), "zip_fread", -1, file, buffer, length);
}
int zip_fclose(zip_file_t* file) { return ondemand::call(libzip(), "zip_fclose", -1, file); }

}  // extern "C"
