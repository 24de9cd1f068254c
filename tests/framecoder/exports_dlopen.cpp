// The export tests against libQovLib.so loaded with dlopen: this executable
// does not link the library, so every function is found by its exported name.
#include "test_exports.h"

QovApi TestApi() { return DlopenApi(); }

TEST(QovDlopen, LibraryLoads) { ASSERT_NE(QovLibHandle(), nullptr) << dlerror(); }

TEST(QovDlopen, InternalNamesAreNotExported) {
    void* handle = QovLibHandle();
    ASSERT_NE(handle, nullptr);
    // The class and the string helper have hidden visibility and are local in
    // the version script.
    for (const char* name : {"_ZN3qov4TQov12NextSequenceEv", "_ZN3qov4TQov8Pack8To7ERKSt5arrayIhLm256EERS2_i",
                             "_ZN3qov18AllocStringByteLenEPKhi", "AllocStringByteLen", "TQov"}) {
        EXPECT_EQ(dlsym(handle, name), nullptr) << name;
    }
    // Exported names carry the version node QOVLIB_1.
    EXPECT_NE(dlvsym(handle, "QovCoder", "QOVLIB_1"), nullptr);
}
