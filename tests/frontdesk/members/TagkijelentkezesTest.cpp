// The check-out notice: texts and colour of each kind, and the timer the test fires
// itself that closes the notice.
#include "frontdesk/members/Tagkijelentkezes.h"
#include "tests/support/ProcedureHarness.h"

#include <QLabel>
#include <QTimer>

using namespace kelvora;

namespace {

// The check-out notice's controls, by their designer names.
constexpr char kCheckOutResult[] = "Label1";
constexpr char kCheckOutDetail[] = "Label2";
constexpr char kCheckOutTimer[] = "Timer1";

// The inner braces of each row initialise the NamedCase base, so the fields after it must keep
// this order: kind, the two texts, the colour.
struct NoticeCase : NamedCase {
    int kind;
    QString line1, line2;
    QColor colour;
};
class CheckOutNoticeTest : public ::testing::TestWithParam<NoticeCase> {};

TEST_P(CheckOutNoticeTest, KindSetsTextsAndColour) {
    const NoticeCase& c = GetParam();
    TTagkijelentkezes notice;
    // The sum and the name go in for every kind, but only the row of kind 3 expects "2250" and
    // "Kiss Anna" back, so rows 1 and 2 also check that they are left out there.
    notice.ShowCheckOutResult(c.kind, "2250", "Kiss Anna");
    EXPECT_EQ(notice.windowTitle(), QString::fromUtf8("Tagkijelentkezés"));
    EXPECT_EQ(notice.findChild<QLabel*>(kCheckOutResult)->text(), c.line1);
    EXPECT_EQ(notice.findChild<QLabel*>(kCheckOutDetail)->text(), c.line2);
    EXPECT_EQ(notice.colour(), c.colour);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CheckOutNoticeTest,
    ::testing::Values(
        NoticeCase{{"SignedOut"}, 1, QString::fromUtf8("A tagot sikeresen kijelentkeztettük!"), "", QColor(0, 255, 0)},
        NoticeCase{{"NotSignedOut"},
                   2,
                   "A tagot nem tudtam kijelentkeztetni!",
                   QString::fromUtf8("A tag nem jelentkezett be, vagy már kijelentkezett!"),
                   QColor(255, 0, 0)},
        NoticeCase{{"SignedOutOwing"},
                   3,
                   QString::fromUtf8("A tagot sikeresen kijelentkeztettük!"),
                   QString::fromUtf8("2250 Ft. tartozása van a tagnak (Kiss Anna)!"),
                   QColor(255, 128, 0)}),
    CaseName());

TEST(CheckOutNoticeOtherTest, UnknownKindLeavesTheLastTexts) {
    TTagkijelentkezes notice;
    notice.ShowCheckOutResult(2);
    // The call with 2 has set known texts and red; 7 is none of the kinds tested above and must
    // change neither, not blank them.
    notice.ShowCheckOutResult(7);
    EXPECT_EQ(notice.findChild<QLabel*>(kCheckOutResult)->text(), "A tagot nem tudtam kijelentkeztetni!");
    EXPECT_EQ(notice.colour(), QColor(255, 0, 0));
}

TEST(CheckOutNoticeOtherTest, ShowingStartsTheTimerAndItsTickClosesTheNotice) {
    TTagkijelentkezes notice;
    EXPECT_FALSE(notice.findChild<QTimer*>(kCheckOutTimer)->isActive());
    EXPECT_EQ(notice.findChild<QTimer*>(kCheckOutTimer)->interval(), 2000);
    notice.ShowCheckOutResult(1);
    // Set before show(), because showing starts the timer; the interval read afterwards must be
    // 1000 and no longer the initial 2000.
    notice.SetCloseAfter(1000);
    notice.show();
    EXPECT_TRUE(notice.findChild<QTimer*>(kCheckOutTimer)->isActive());
    EXPECT_EQ(notice.findChild<QTimer*>(kCheckOutTimer)->interval(), 1000);
    EXPECT_TRUE(notice.isVisible());
    // QTimer::timeout is a private signal that cannot be emitted from outside the class, so it is
    // invoked by name. This runs the notice's handler at once, without waiting out the 1000 ms.
    ASSERT_TRUE(QMetaObject::invokeMethod(notice.findChild<QTimer*>(kCheckOutTimer), "timeout"));
    // Emitting the signal by hand does not stop a QTimer, so an inactive timer shows that the
    // notice stopped it itself.
    EXPECT_FALSE(notice.findChild<QTimer*>(kCheckOutTimer)->isActive());
    EXPECT_FALSE(notice.isVisible());
}

}  // namespace
