// "B" of a booking made for a guest (the day-ticket buyer, member 1), as the program connects
// it: the booked-entry dialog lets the guest in on a member's pass (a code read into its field)
// or sells him the booking's day ticket ("Eladás"); the sunbed board's row then takes the entry
// that was really written, its phone, coupon and free flags, in the same action as the entry.
#include "core/BoardBookings.h"
#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "core/DayTicketNumbers.h"
#include "frontdesk/app/BoardWiring.h"
#include "frontdesk/members/Berletesbelepes.h"
#include "frontdesk/members/Elojegyzesesbelepes.h"
#include "frontdesk/members/Napijegyesbelepes.h"
#include "tests/core/RecordingTargets.h"
#include "tests/frontdesk/members/CheckInFixture.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

using namespace kelvora;
using testsupport::Row;

namespace {

// The booked guest's code field and the pass entry's answers, by their designer names.
constexpr char kBookedGuestCode[] = "Edit1";
// The two answers of the pass entry: pressB clicks this one when the script's passIgen is true and
// BitBtn2 when it is false.
constexpr char kBookedPassEnter[] = "BitBtn1";
constexpr char kBookedPassCancel[] = "BitBtn2";

// What the operator does in each dialog as it comes up.
struct Script {
    // Not explicit, so a test can write pressB({lambda}) and get a Script. Only the pass answer
    // can be given here; ticket and ticketIgen are set on the finished object.
    Script(std::function<void(TElojegyzesesbelepes&)> g, bool igen = true) : guest(std::move(g)), passIgen(igen) {}
    std::function<void(TElojegyzesesbelepes&)> guest;  // in the booked-entry dialog
    bool passIgen = true;                              // the pass entry: "Igen" or "Nem"
    // May stay empty: pressB tests it before the call, and then answers the day ticket as it came
    // up.
    std::function<void(TNapijegyesbelepes&)> ticket;   // the day ticket before "Igen"
    bool ticketIgen = true;
};

class BookedGuestEntry : public checkintest::CheckInTest {
protected:
    void SetUp() override {
        // Has to come first: the database, host, clock and day used below all belong to the base
        // fixture.
        CheckInTest::SetUp();
        dm = frontdesktest::frontDeskModule(db());
        passEntry = std::make_unique<TBerletesbelepes>(*dm, host, clock);
        // An empty sink drops the prepared receipt, so an entry or a sale in a test prints
        // nothing. The day ticket gets the same below.
        passEntry->setReceiptSink([](const report::PreparedReport&, const QString&) {});
        dayTicket = std::make_unique<TNapijegyesbelepes>(*dm, host, clock);
        dayTicket->setReceiptSink([](const report::PreparedReport&, const QString&) {});
        dayTicket->setSaleRules(&rules);
        RoutingTargets targets;
        // The targets are plain pointers: both dialogs must exist before the router is built and
        // must outlive it.
        targets.passEntry = passEntry.get();
        targets.dayTicket = dayTicket.get();
        view.tab = TabSzoli;
        router = std::make_unique<CodeRouter>(db(), view, targets);
        // Gets the same two dialog objects the router targets, so a code read and a sale both end
        // in the windows pressB watches.
        guest = std::make_unique<TElojegyzesesbelepes>(*dm, *passEntry, *dayTicket, registry);
        guest->setRouting(*router, view);
        entry = std::make_unique<PassEntryForBooking>(*router, view, *passEntry, nullptr);
        entry->setGuestEntry(guest.get());
        // The host stands on the same tab, day and place as the booking made below (SORSZAM 1,
        // today).
        host.tab = TabSzoli;
        host.board.date = today;
        host.board.slot = 1;
        // The qualified call is needed because the fixture's own int member hides the base's
        // function of that name.
        member = this->checkintest::CheckInTest::member(QStringLiteral("Szoli Szilvia"), QStringLiteral("1000000001"));
        pass(member, passType(QStringLiteral("Szoli 10"), {3}));
        ticketType = dayType();
        // The code "8" is the EAN of the type dayType() has just inserted; that is how the booking
        // leads to its day ticket.
        booking = book(QStringLiteral("8"));
    }
    void TearDown() override {
        // Users go before what they use: entry holds the guest dialog and the router, these hold
        // the two entry dialogs, and the dialogs hold the data module. All are gone before the
        // base takes its database down.
        entry.reset();
        guest.reset();
        router.reset();
        dayTicket.reset();
        passEntry.reset();
        dm.reset();
        CheckInTest::TearDown();
    }

    // A sunbed day ticket "8" of 1000 Ft.
    int dayType() {
        // Valid from 6:00 to 22:00, which covers the booking's 10:00 to 11:00.
        const int id = insert(QStringLiteral("BERLETEK"), {{"MEGNEV", "Szoli napijegy"},
                                                           {"AR", 1000},
                                                           {"ALKALOM", 1},
                                                           {"PERC", 60},
                                                           {"NAPIJEGY", "T"},
                                                           {"AKTIV", "T"},
                                                           {"EAN", "8"},
                                                           {"SORSZAM", "001"},
                                                           {"TOL", QTime(6, 0)},
                                                           {"IG", QTime(22, 0)},
                                                           {"LEJARNAP", 0},
                                                           {"NYOMTAT", "F"},
                                                           {"TANFOLYAM", "F"},
                                                           {"CSAKEGYSEGNEK", "F"},
                                                           {"EGYENISZIN", "F"},
                                                           {"DIAK", "F"},
                                                           {"CSAKUJTAGNAK", "F"},
                                                           {"BERLETFOCSOPAZON", 1},
                                                           {"EGYSEGAZON", 1},
                                                           {"ALKAZON", 1}});
        insert(QStringLiteral("BERLETCSOPTAGSAG"),
               {{"BERLETEKAZON", id}, {"BERLETCSOPAZON", 3}, {"FOCSOPORT", "T"}, {"ALKAZON", 1}});
        return id;
    }
    // A guest's booking on sunbed 1 today, made with the day-ticket code scanned then.
    int book(const QString& code) {
        // BSTATAZON is not given, so the row starts with no entry; the tests tell a marked row
        // from an unmarked one by that column.
        return insert(QStringLiteral("SZOLI"), {{"NEV", "Vendég Vilma"},
                                                {"EAN", code},
                                                {"TEL", "(30)555-12-34"},
                                                {"TAGOKAZON", 1},
                                                {"ERVDATUM", today},
                                                {"TOL", QTime(10, 0)},
                                                {"IG", QTime(11, 0)},
                                                {"SORSZAM", 1},
                                                {"GEPEKCSOPAZON", 1},
                                                {"ALKAZON", 1},
                                                {"DATUM", clock.now()},
                                                {"TELOK", "F"},
                                                {"KUPONOS", "F"},
                                                {"INGYENES", "F"}});
    }
    int coupon() {
        // Valid from yesterday to tomorrow, so today lies inside the range. The returned key is
        // the number a test types into the coupon field.
        return insert(QStringLiteral("KUPONOK"), {{"AKTIV", "T"},
                                                  {"NAPIJEGYKEDVKAMATAZON", 5},
                                                  {"ERVDATUMTOL", today.addDays(-1)},
                                                  {"ERVDATUMIG", today.addDays(1)},
                                                  {"ALKAZON", 1}});
    }

    // "B" on the booking row, the dialogs answered by the script as each comes up.
    bool pressB(const Script& script) {
        // Read afresh at each press and by the current value of booking, so a test can point
        // booking at another row and press "B" there.
        const Row r = row(QStringLiteral("select * from SZOLI where AZON = :A"), {{"A", booking}});
        BookedRow b;
        b.key = r["AZON"];
        b.entered = !r["BSTATAZON"].isNull();
        b.member = r["TAGOKAZON"].toInt();
        b.code = r["EAN"].toString();
        b.name = r["NEV"].toString();
        b.phone = r["TEL"].toString();
        // One flag for each dialog: the driver ticks every 10 ms and would otherwise answer a
        // dialog again while it is still up.
        bool guestDone = false, passDone = false, ticketDone = false;
        QTimer driver;
        QObject::connect(&driver, &QTimer::timeout, [&] {
            if (guest->isVisible() && !guestDone) {
                // Set before the script is posted, or the next tick could post it a second time.
                guestDone = true;
                // Outside this slot: the dialogs the guest's road opens need the driver running.
                QTimer::singleShot(0, guest.get(), [&] { script.guest(*guest); });
            } else if (passEntry->isVisible() && !passDone) {
                passDone = true;
                click(script.passIgen ? kBookedPassEnter : kBookedPassCancel, passEntry.get());
            } else if (dayTicket->isVisible() && !ticketDone) {
                ticketDone = true;
                if (script.ticket) script.ticket(*dayTicket);
                if (!script.ticketIgen) {
                    // The ticket script has already run here, so a cancelled sale may have had its
                    // fields filled in first.
                    dayTicket->onCancelClicked();
                    return;
                }
                dayTicket->onEnterClicked();
                // If the window is still up after the sale, its closing handler is called directly
                // instead of waiting for the timer.
                if (dayTicket->isVisible()) dayTicket->onCloseAfterSaleTimer();
            }
        });
        // Must start before enterBooked: the timer is local, so its ticks can only come from the
        // event loops that run while that call waits on the dialogs.
        driver.start(10);
        BoardBookings bookings(*dm, TabSzoli);
        return bookings.enterBooked(*entry, 1, b, today);
    }
    static void readCode(TElojegyzesesbelepes& d, const QString& code) {
        // Goes straight to ProcessCodeField without an Enter key, so the length rule for typed
        // codes does not apply: "8" gets through here although Enter would leave it in the field.
        d.findChild<QLineEdit*>(kBookedGuestCode)->setText(code);
        d.ProcessCodeField();
    }
    Row bookingRow() {
        return row(QStringLiteral("select BSTATAZON, TEL, KUPONOS, INGYENES from SZOLI where AZON = :A"),
                   {{"A", booking}});
    }

    int member = 0, ticketType = 0, booking = 0;
    // The view, registry and rules are used by address or reference and are declared before the
    // pointers, so they outlive the dialogs even when TearDown does not get to run.
    frontdesktest::FakeFrontDesk view;
    CodeFieldRegistry registry;
    checkintest::RecordingSaleRules rules;
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<TBerletesbelepes> passEntry;
    std::unique_ptr<TNapijegyesbelepes> dayTicket;
    std::unique_ptr<CodeRouter> router;
    std::unique_ptr<TElojegyzesesbelepes> guest;
    std::unique_ptr<PassEntryForBooking> entry;
};

TEST_F(BookedGuestEntry, AMemberCodeLetsTheGuestInOnHisPassAndMarksTheRow) {
    // Each Ö stands where the member's code has a 0: one, eight times Ö, one must be taken as
    // 1000000001.
    EXPECT_TRUE(pressB({[](TElojegyzesesbelepes& d) { readCode(d, QStringLiteral("1ÖÖÖÖÖÖÖÖ1")); }}));
    const Row b = bookingRow();
    EXPECT_EQ(b["BSTATAZON"].toInt(),
              value("select max(AZON) from BSTAT where TAGOKAZON = :M", {{"M", member}}).toInt());
    // Without this the check above could pass on nothing: with no entry written, both the row's
    // null and the null maximum turn into 0.
    EXPECT_NE(b["BSTATAZON"].toInt(), 0);
    EXPECT_EQ(b["TEL"].toString(), "+36301234567");  // the member's mobile
    EXPECT_EQ(b["KUPONOS"].toString(), "F");
    EXPECT_EQ(b["INGYENES"].toString(), "F");
    // The booking was on the board already: no second row.
    EXPECT_EQ(count("SZOLI"), 1);
    EXPECT_TRUE(view.handOver.isEmpty());
}

TEST_F(BookedGuestEntry, EladasSellsTheBookingsTicketWithItsCouponAndMarksTheRow) {
    // The coupon must be in the database before the ticket script types its number.
    const int number = coupon();
    Script s{[](TElojegyzesesbelepes& d) { d.onSellClicked(); }};
    s.ticket = [this, number](TNapijegyesbelepes& t) {
        // The buyer's fields come from the booking.
        EXPECT_EQ(widget<QLineEdit>("Edit2", &t)->text(), "Vendég Vilma");
        EXPECT_EQ(widget<QLineEdit>("Edit8", &t)->text(), "(30)555-12-34");
        // setChecked does not emit clicked, so the box's click handler is called by hand on the
        // next line.
        widget<QCheckBox>("CheckBox5", &t)->setChecked(true);
        t.onCouponBoxClicked();
        widget<QLineEdit>("Edit10", &t)->setText(QString::number(number));
        // The check normally waits for a timer after typing; calling its handler makes the coupon
        // count before pressB confirms the sale.
        t.onCouponCheckTimer();
    };
    EXPECT_TRUE(pressB(s));
    const Row b = bookingRow();
    EXPECT_EQ(b["BSTATAZON"].toInt(), value("select max(AZON) from BSTAT where TAGOKAZON = 1").toInt());
    EXPECT_NE(b["BSTATAZON"].toInt(), 0);
    // The guest's own number stays, unlike an entry on a member's pass, which puts the member's
    // mobile in the row.
    EXPECT_EQ(b["TEL"].toString(), "(30)555-12-34");
    EXPECT_EQ(b["KUPONOS"].toString(), "T");
    EXPECT_EQ(b["INGYENES"].toString(), "F");
    EXPECT_EQ(count("SZOLI"), 1);
    // Day tickets are all booked on member 1, so the buyer's name has to be kept with the ticket
    // itself.
    EXPECT_EQ(value("select NAPIJEGYESNEV from BTORZS where TAGOKAZON = 1").toString(), "Vendég Vilma");
}

TEST_F(BookedGuestEntry, AFreeTicketMarksTheRowFree) {
    Script s{[](TElojegyzesesbelepes& d) { d.onSellClicked(); }};
    s.ticket = [this](TNapijegyesbelepes& t) {
        // As with the coupon box, the check alone does not run the click handler.
        widget<QCheckBox>("CheckBox1", &t)->setChecked(true);
        t.onFreeClicked();
    };
    EXPECT_TRUE(pressB(s));
    EXPECT_EQ(bookingRow()["INGYENES"].toString(), "T");
    EXPECT_EQ(bookingRow()["KUPONOS"].toString(), "F");
    EXPECT_EQ(count("SZOLI"), 1);
}

// Whatever way the guest leaves without an entry, the row stays as it was.
TEST_F(BookedGuestEntry, CancellingAnywhereLeavesTheRowUnmarked) {
    Script closed{[](TElojegyzesesbelepes& d) { d.onCancelClicked(); }};
    // The false is passIgen: the code is accepted and the pass entry comes up, but it is answered
    // with BitBtn2.
    Script passNo{[](TElojegyzesesbelepes& d) { readCode(d, QStringLiteral("1000000001")); }, false};
    Script ticketNo{[](TElojegyzesesbelepes& d) { d.onSellClicked(); }};
    ticketNo.ticketIgen = false;
    // The three run one after another on the same row and the same dialogs, so an answer left over
    // from one would show up in the next.
    for (const Script& s : {closed, passNo, ticketNo}) {
        EXPECT_FALSE(pressB(s));
        EXPECT_TRUE(bookingRow()["BSTATAZON"].isNull());
    }
    EXPECT_EQ(count("BSTAT"), 0);
    EXPECT_EQ(count("SZOLI"), 1);
}

// The code read into the field is a day-ticket number: only that ticket's entry marks the
// row, never the pass entry's answer from an earlier guest.
TEST_F(BookedGuestEntry, ACodeThatReachesTheDayTicketMarksOnlyThatTicketsEntry) {
    int earlier = book(QStringLiteral("8"));
    // pressB works on booking, so the second row takes its place for the first guest and is
    // swapped back afterwards.
    std::swap(booking, earlier);
    ASSERT_TRUE(pressB({[](TElojegyzesesbelepes& d) { readCode(d, QStringLiteral("1000000001")); }}));
    // Read before the swap back, while booking still names the row entered on the pass.
    const int passEntryKey = bookingRow()["BSTATAZON"].toInt();
    std::swap(booking, earlier);

    Script cancelled{[](TElojegyzesesbelepes& d) { readCode(d, QStringLiteral("8")); }};
    cancelled.ticketIgen = false;
    // The pass entry has an answer from the earlier guest by now; a cancelled ticket must not pick
    // it up.
    EXPECT_FALSE(pressB(cancelled));
    EXPECT_TRUE(bookingRow()["BSTATAZON"].isNull());

    EXPECT_TRUE(pressB({[](TElojegyzesesbelepes& d) { readCode(d, QStringLiteral("8")); }}));
    const int ticketEntry = value("select max(AZON) from BSTAT where TAGOKAZON = 1").toInt();
    EXPECT_EQ(bookingRow()["BSTATAZON"].toInt(), ticketEntry);
    EXPECT_NE(ticketEntry, passEntryKey);
    // The two rows made by book(); neither entry added one of its own.
    EXPECT_EQ(count("SZOLI"), 2);
}

TEST_F(BookedGuestEntry, AMarkThatFailsTakesTheEntryBackWithIt) {
    // Refuses each update of SZOLI. The booking was inserted before and the entry is written to
    // other tables, so only the marking of the row fails.
    ddl(
        QStringLiteral("CREATE TRIGGER SZOLI_JELOLES FOR SZOLI BEFORE UPDATE AS BEGIN "
                       "EXCEPTION E_KUPON_FELHASZNALT; END"));
    EXPECT_THROW(pressB({[](TElojegyzesesbelepes& d) { readCode(d, QStringLiteral("1000000001")); }}), db::DbError);
    // Commits whatever the failed action left behind: an entry not taken back would become
    // permanent here and be seen by the checks below.
    db().commitRetaining();
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from BSTAT")).toInt(), 0);
    // All 10 uses are still on the pass, so the one spent by the entry was given back.
    EXPECT_EQ(committedValue(QStringLiteral("select ALKALOM from BTORZS where TAGOKAZON = %1").arg(member)).toInt(),
              10);
    EXPECT_TRUE(committedValue(QStringLiteral("select BSTATAZON from SZOLI")).isNull());
}

// Keys in the field: a code of a member's length (5, 9 or 10) is let in; any other stays
// in the field and nothing happens.
TEST_F(BookedGuestEntry, EnterLetsInOnlyCodesOfAMembersLength) {
    // The dialog is shown without pressB and its driver, so the booking is handed over by hand and
    // the test itself sends the key.
    guest->SetBookingContext(TabSzoli, 1, "", "Vendég Vilma", "8", today);
    guest->show();
    QCoreApplication::processEvents();
    widget<QLineEdit>(kBookedGuestCode, guest.get())->setText(QStringLiteral("123456"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // sendEvent delivers the key before it returns, so the checks can follow at once.
    QCoreApplication::sendEvent(widget<QLineEdit>(kBookedGuestCode, guest.get()), &enter);
    EXPECT_TRUE(guest->isVisible());
    EXPECT_EQ(widget<QLineEdit>(kBookedGuestCode, guest.get())->text(), "123456");
    EXPECT_FALSE(guest->Entered().has_value());
    guest->hide();
    // Only the length counts here; whether such a code belongs to a member is not looked up.
    EXPECT_TRUE(BookedGuestCodeLength("12345"));
    EXPECT_TRUE(BookedGuestCodeLength("123456789"));
    EXPECT_TRUE(BookedGuestCodeLength("1234567890"));
    EXPECT_FALSE(BookedGuestCodeLength("8"));
    EXPECT_FALSE(BookedGuestCodeLength("1234567"));
}

}  // namespace
