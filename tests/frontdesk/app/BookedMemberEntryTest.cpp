// "B" of a booking board for a member, as the program connects it: the code goes
// through the main window's routing from a booking, the real pass entry writes the entry,
// and the board learns the entry's key, coupon and the member's mobile; a showing that wrote
// nothing, or a code that never reached the pass entry, gives the board nothing to mark.
#include "core/CodeRouting.h"
#include "frontdesk/app/BoardWiring.h"
#include "frontdesk/members/Berletesbelepes.h"
#include "tests/core/RecordingTargets.h"
#include "tests/frontdesk/members/CheckInFixture.h"

#include <QPushButton>
#include <QTimer>

using namespace kelvora;

namespace {

// The pass entry's "Igen", by its designer name.
constexpr char kBookedMemberYes[] = "BitBtn1";

class BoardActionsTest : public checkintest::CheckInTest {
protected:
    void SetUp() override {
        CheckInTest::SetUp();
        dm = frontdesktest::frontDeskModule(db());
        passEntry = std::make_unique<TBerletesbelepes>(*dm, host, clock);
        passEntry->setReceiptSink([](const report::PreparedReport&, const QString&) {});
        RoutingTargets targets;
        targets.passEntry = passEntry.get();
        view.tab = TabSzoli;
        router = std::make_unique<CodeRouter>(db(), view, targets);
        entry = std::make_unique<PassEntryForBooking>(*router, view, *passEntry, nullptr);
        host.tab = TabSzoli;
        host.board.date = today;
        host.board.slot = 1;
        member = this->checkintest::CheckInTest::member(QStringLiteral("Szoli Szilvia"), QStringLiteral("1000000001"));
        pass(member, passType(QStringLiteral("Szoli 10"), {3}));
    }
    void TearDown() override {
        entry.reset();
        router.reset();
        passEntry.reset();
        dm.reset();
        CheckInTest::TearDown();
    }
    // The pass entry answers with its "Igen" (BitBtn1) or "Nem" (BitBtn2) once it is up.
    std::optional<BookedPersonEntry::Entered> enter(const QString& code, const char* answer) {
        QTimer press;
        QObject::connect(&press, &QTimer::timeout, [&] {
            if (!passEntry->isVisible()) return;
            press.stop();
            click(QLatin1String(answer), passEntry.get());
        });
        press.start(10);
        return entry->EnterBookedMember(code, today);
    }

    int member = 0;
    frontdesktest::FakeFrontDesk view;
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<TBerletesbelepes> passEntry;
    std::unique_ptr<CodeRouter> router;
    std::unique_ptr<PassEntryForBooking> entry;
};

TEST_F(BoardActionsTest, AnEntryOfTheBookedMemberIsHandedBack) {
    const auto entered = enter(QStringLiteral("1000000001"), kBookedMemberYes);
    ASSERT_TRUE(entered.has_value());
    EXPECT_EQ(entered->entryKey, value("select max(AZON) from BSTAT").toInt());
    EXPECT_EQ(entered->mobile, "+36301234567");
    EXPECT_FALSE(entered->coupon);
    // From a booking: the pass entry wrote no booking row of its own.
    EXPECT_EQ(value("select count(*) from SZOLI").toInt(), 0);
    EXPECT_TRUE(view.handOver.isEmpty());
}

TEST_F(BoardActionsTest, LeavingThePassEntryGivesNothing) {
    EXPECT_FALSE(enter(QStringLiteral("1000000001"), "BitBtn2").has_value());
    EXPECT_EQ(value("select count(*) from BSTAT").toInt(), 0);
}

TEST_F(BoardActionsTest, AnEarlierEntryIsNeverHandedBackForACodeRoutedElsewhere) {
    ASSERT_TRUE(enter(QStringLiteral("1000000001"), kBookedMemberYes).has_value());
    // A day-ticket number goes to the day-ticket dialog; the pass entry still says "done".
    EXPECT_FALSE(entry->EnterBookedMember(QStringLiteral("3000001"), today).has_value());
}

}  // namespace
