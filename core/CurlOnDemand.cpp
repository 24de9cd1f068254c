// libcurl on first use (see shared/LibraryOnDemand.h). Linked directly, it brings some thirty
// libraries (TLS, Kerberos, LDAP, SSH); only a mail or a backup upload needs them. Without the
// library each forwarder answers as curl does when it cannot start: an error code, no handle.
#define CURL_DISABLE_TYPECHECK
#include <curl/curl.h>
#include "shared/LibraryOnDemand.h"

#include <cstdarg>

namespace {

const ondemand::Library& curl() {
    static const ondemand::Library library("libcurl.so.4");
    return library;
}

template <typename F>
F fn(const char* name) {
    return curl().get<F>(name);
}

template <typename R, typename... A>
R call(const char* name, R otherwise, A... args) {
    return ondemand::call(curl(), name, otherwise, args...);
}

template <typename... A>
void callIfThere(const char* name, A... args) {
    ondemand::callIfThere(curl(), name, args...);
}

}  // namespace

extern "C" {

CURLcode curl_global_init(long flags) { return call("curl_global_init", CURLE_FAILED_INIT, flags); }
void curl_global_cleanup(void) { callIfThere("curl_global_cleanup"); }
CURL* curl_easy_init(void) { return call<CURL*>("curl_easy_init", nullptr); }
void curl_easy_cleanup(CURL* handle) { callIfThere("curl_easy_cleanup", handle); }
CURLcode curl_easy_perform(CURL* handle) { return call("curl_easy_perform", CURLE_FAILED_INIT, handle); }

// The option's number tells the type of its one value, as curl itself reads it.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    auto f = fn<CURLcode (*)(CURL*, CURLoption, ...)>("curl_easy_setopt");
    if (!f) return CURLE_FAILED_INIT;
    va_list values;
    va_start(values, option);
    CURLcode result;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        result = f(handle, option, va_arg(values, long));
    else if (option >= CURLOPTTYPE_OFF_T && option < CURLOPTTYPE_BLOB)
        result = f(handle, option, va_arg(values, curl_off_t));
    else  // data, callbacks and blobs: a pointer
        result = f(handle, option, va_arg(values, void*));
    va_end(values);
    return result;
}

CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    auto f = fn<CURLcode (*)(CURL*, CURLINFO, ...)>("curl_easy_getinfo");
    if (!f) return CURLE_FAILED_INIT;
    va_list values;
    va_start(values, info);
    const CURLcode result = f(handle, info, va_arg(values, void*));
    va_end(values);
    return result;
}

const char* curl_easy_strerror(CURLcode code) {
    return call<const char*>("curl_easy_strerror", "libcurl (libcurl.so.4) nem tölthető be", code);
}
curl_slist* curl_slist_append(curl_slist* list, const char* text) {
    return call<curl_slist*>("curl_slist_append", nullptr, list, text);
}
void curl_slist_free_all(curl_slist* list) { callIfThere("curl_slist_free_all", list); }
curl_mime* curl_mime_init(CURL* handle) { return call<curl_mime*>("curl_mime_init", nullptr, handle); }
void curl_mime_free(curl_mime* mime) { callIfThere("curl_mime_free", mime); }
curl_mimepart* curl_mime_addpart(curl_mime* mime) { return call<curl_mimepart*>("curl_mime_addpart", nullptr, mime); }
CURLcode curl_mime_data(curl_mimepart* part, const char* data, size_t size) {
    return call("curl_mime_data", CURLE_FAILED_INIT, part, data, size);
}
CURLcode curl_mime_type(curl_mimepart* part, const char* type) {
    return call("curl_mime_type", CURLE_FAILED_INIT, part, type);
}
CURLcode curl_mime_encoder(curl_mimepart* part, const char* encoding) {
    return call("curl_mime_encoder", CURLE_FAILED_INIT, part, encoding);
}
CURLcode curl_mime_filedata(curl_mimepart* part, const char* file) {
    return call("curl_mime_filedata", CURLE_FAILED_INIT, part, file);
}
CURLcode curl_mime_filename(curl_mimepart* part, const char* name) {
    return call("curl_mime_filename", CURLE_FAILED_INIT, part, name);
}

}  // extern "C"
