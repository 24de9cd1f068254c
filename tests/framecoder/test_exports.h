// Test suite over the exported functions (see QovApi.h).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "QovApi.h"

// The function table under test: each test executable defines it
// (exports_linked.cpp, exports_dlopen.cpp).
QovApi TestApi();

class QovExports : public ::testing::Test {
protected:
    const QovApi& Api() const { return api_; }

private:
    QovApi api_ = TestApi();
};
