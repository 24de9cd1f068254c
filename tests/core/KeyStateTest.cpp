// The lock-key component: toggles are switched only when they differ, the component
// hears every key-down of the four keys once, and the program's activation reports all four.
#include "core/KeyState.h"
#include "tests/core/FrontDeskFixture.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>
#include <QTest>
#include <QWidget>
#include <QWindow>

using namespace kelvora;
using frontdesktest::Keyboard;
using frontdesktest::TestLockKeys;

namespace {

// Writes down the signals in the order they arrive. The tag tells two components apart when they
// share one recorder.
struct Recorder {
    QStringList heard;
    // The lambdas hold a pointer to this recorder and stay connected as long as the component
    // lives, so the recorder must stay in place while signals can still come.
    void listen(TKeyState& k, const QString& tag = {}) {
        QObject::connect(&k, &TKeyState::OnNumLock, [this, tag] { heard << tag + "Num"; });
        QObject::connect(&k, &TKeyState::OnScrollLock, [this, tag] { heard << tag + "Scroll"; });
        QObject::connect(&k, &TKeyState::OnCapsLock, [this, tag] { heard << tag + "Caps"; });
        QObject::connect(&k, &TKeyState::OnInsert, [this, tag] { heard << tag + "Insert"; });
    }
};

// Pairs a key with the setter that should switch it. A mismatch between the two shows up in the
// recorded switch.
struct SetterCase : NamedCase {
    LockKey key;
    void (TKeyState::*set)(bool);
};

class LockKeySetterTest : public ::testing::TestWithParam<SetterCase> {};

TEST_P(LockKeySetterTest, SwitchesOnlyWhenTheToggleDiffers) {
    // The component takes over its TestLockKeys, so the keyboard behind it is shared: the test can
    // still read which switches were made.
    auto keyboard = std::make_shared<Keyboard>();
    TKeyState keys(nullptr, std::make_unique<TestLockKeys>(keyboard));
    const SetterCase& c = GetParam();
    (keys.*c.set)(false);  // already off
    EXPECT_TRUE(keyboard->switches.empty());
    (keys.*c.set)(true);
    (keys.*c.set)(true);  // already on
    // Two calls with true but one switch, because the second call finds the toggle already on.
    // Switching it again would turn it off.
    ASSERT_EQ(keyboard->switches.size(), 1u);
    EXPECT_EQ(keyboard->switches[0], std::make_pair(c.key, true));
    EXPECT_TRUE(keys.isOn(c.key));
    (keys.*c.set)(false);
    EXPECT_EQ(keyboard->switches.size(), 2u);
    EXPECT_FALSE(keys.isOn(c.key));
}

INSTANTIATE_TEST_SUITE_P(Rows, LockKeySetterTest,
                         ::testing::Values(SetterCase{{"NumLock"}, LockKey::NumLock, &TKeyState::SetNumLock},
                                           SetterCase{{"ScrollLock"}, LockKey::ScrollLock, &TKeyState::SetScrollLock},
                                           SetterCase{{"CapsLock"}, LockKey::CapsLock, &TKeyState::SetCapsLock},
                                           SetterCase{{"Insert"}, LockKey::Insert, &TKeyState::SetInsert}),
                         CaseName());

TEST(KeyStateTest, FiresTheFourInOrder) {
    TKeyState keys(nullptr, std::make_unique<TestLockKeys>(std::make_shared<Keyboard>()));
    Recorder r;
    r.listen(keys);
    // No key is pressed here: the call reports all four by itself, in a fixed order.
    keys.FireLockKeyEvents();
    EXPECT_EQ(r.heard, QStringList({"Num", "Scroll", "Caps", "Insert"}));
}

TEST(KeyStateTest, ActivationOfTheProgramReportsEveryToggle) {
    TKeyState keys(nullptr, std::make_unique<TestLockKeys>(std::make_shared<Keyboard>()));
    Recorder r;
    r.listen(keys);
    QEvent activate(QEvent::ApplicationActivate);
    // The event goes to the application object and not to the component, which has to notice it on
    // its own. No toggle has changed, and all four are still reported.
    QCoreApplication::sendEvent(qApp, &activate);
    EXPECT_EQ(r.heard, QStringList({"Num", "Scroll", "Caps", "Insert"}));
}

// Every key-down counts once, held-key repeats too, however many widgets the key passes;
// a second component hears them as well, and other keys are passed on untouched.
TEST(KeyStateTest, EachKeyDownOfALockKeyIsHeardOnce) {
    QWidget window;
    window.show();
    // The key events below need a native window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    TKeyState first(nullptr, std::make_unique<TestLockKeys>(std::make_shared<Keyboard>()));
    TKeyState second(nullptr, std::make_unique<TestLockKeys>(std::make_shared<Keyboard>()));
    Recorder r;
    r.listen(first, "1");
    r.listen(second, "2");
    // Keys sent to the window handle take Qt's full way through the window to its widgets. On this
    // way one press can pass the component more than once, which is what the test is about.
    QWindow* handle = window.windowHandle();
    QTest::keyPress(handle, Qt::Key_CapsLock);
    QTest::keyPress(handle, Qt::Key_CapsLock);  // held: the repeat is a key-down too
    QTest::keyRelease(handle, Qt::Key_CapsLock);
    QTest::keyClick(handle, Qt::Key_A);
    QTest::keyClick(handle, Qt::Key_Insert);
    QTest::keyClick(handle, Qt::Key_NumLock);
    QTest::keyClick(handle, Qt::Key_ScrollLock);
    QStringList heard = r.heard;
    // The order in which the two components hear a key is not part of the check. Two key-downs of
    // Caps Lock and one of each other lock key make 5 entries per component, 10 in all; the
    // release and the letter A add none.
    heard.sort();
    EXPECT_EQ(heard, QStringList({"1Caps", "1Caps", "1Insert", "1Num", "1Scroll", "2Caps", "2Caps", "2Insert", "2Num",
                                  "2Scroll"}));
}

}  // namespace
