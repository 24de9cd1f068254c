// The embedded engine's hunt for an ICU library: the program holds one (Qt's), so the
// names of every other version fail at once, with the loader's own message, and the
// held version still loads, as any other library does.
#include "database/EngineLibraries.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

TEST(EngineLibrariesTest, OtherIcuVersionsFailWithTheLoadersMessageAndTheHeldOneLoads) {
    const std::string held = db::LoadedIcuVersion();
    ASSERT_FALSE(held.empty()) << "the test program holds Qt's ICU";
    for (const std::string& name : std::vector<std::string>{"libicuuc.so.3", "libicui18n.so.79", "libicuuc.so.7_2",
                                                            "libicuuc.so." + held + "_9"}) {
        dlerror();
        EXPECT_EQ(dlopen(name.c_str(), RTLD_LAZY), nullptr) << name;
        const char* error = dlerror();
        ASSERT_NE(error, nullptr) << name;
        EXPECT_NE(std::string(error).find(name), std::string::npos) << error;
    }
    for (const std::string& name :
         std::vector<std::string>{"libicuuc.so." + held, "libicui18n.so." + held, "libm.so.6"}) {
        void* handle = dlopen(name.c_str(), RTLD_LAZY);
        EXPECT_NE(handle, nullptr) << name << ": " << dlerror();
        if (handle) dlclose(handle);
    }
}

}  // namespace
