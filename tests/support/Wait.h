#pragma once
// Waiting for something the event loop brings about, inside GoogleTest: Qt's QTRY_*
// macros report to QTest and would let a GoogleTest test pass on a timeout.
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <functional>

namespace testsupport {

// Processes events until the condition holds; false when the time runs out.
inline bool waitUntil(const std::function<bool()>& condition, int timeoutMs = 5000) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}

}  // namespace testsupport

// ASSERT that a condition becomes true within the time (milliseconds).
#define ASSERT_EVENTUALLY(cond, ms) \
    ASSERT_TRUE(testsupport::waitUntil([&] { return static_cast<bool>(cond); }, ms)) << #cond
#define EXPECT_EVENTUALLY(cond, ms) \
    EXPECT_TRUE(testsupport::waitUntil([&] { return static_cast<bool>(cond); }, ms)) << #cond
