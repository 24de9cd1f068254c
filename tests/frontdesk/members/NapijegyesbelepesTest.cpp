// The day-ticket dialog driven as the receptionist drives it: a type code, the length,
// discount, buyer, payment and coupon, "Igen", and the rows, receipts and numbers it leaves.
#include "core/CashdeskRoles.h"
#include "core/CodeFieldRegistry.h"
#include "core/CodeRouting.h"
#include "database/ActionGuard.h"
#include "database/StoredProc.h"
#include "frontdesk/members/Napijegyesbelepes.h"
#include "report/ReportPrinter.h"
#include "tests/core/RecordingTargets.h"
#include "tests/frontdesk/RecordingDoubles.h"
#include "tests/frontdesk/members/CheckInFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace kelvora;
using namespace checkintest;

namespace {

// The day ticket check-in's controls, by their designer names.
constexpr char kDayEntryBuyerName[] = "Edit2";
constexpr char kDayEntryBuyerMobile[] = "Edit8";
constexpr char kDayEntryMemberCode[] = "Edit6";
constexpr char kDayEntryTicketNumber[] = "Edit3";
constexpr char kDayEntryLength[] = "ComboBox1";
constexpr char kDayEntryPrice[] = "Edit4";
constexpr char kDayEntryCoupon[] = "CheckBox5";
constexpr char kDayEntryCouponNumber[] = "Edit10";
constexpr char kDayEntryCard[] = "RadioButton3";
constexpr char kDayEntryCredit[] = "RadioButton4";
constexpr char kDayEntryEnter[] = "BitBtn1";
constexpr char kDayEntryCloseTimer[] = "Timer2";

// The split payment as a double: confirms, writes one cash line as the real one would.
class RecordingSplit : public SplitPayment {
public:
    // Borrows the connection, which must outlive the double. SetUp passes the first desk's db(),
    // so the line written below lands in the same database the tests count in.
    explicit RecordingSplit(db::Connection& conn) : conn_(conn) {}
    QStringList calls;
    // One flag answers both showSplitPayment() and WasConfirmed(), so the two cannot disagree
    // within a test.
    bool confirm = true;
    void SetAmountDue(const QString& amount) override { calls << QStringLiteral("SetAmountDue(%1)").arg(amount); }
    bool showSplitPayment() override {
        calls << QStringLiteral("show");
        return confirm;
    }
    bool WasConfirmed() const override { return confirm; }
    // Logs all nine arguments in one string, then inserts a payment line. Only pass, day and mode
    // reach the row from the call; the amount is fixed at 815, the sum the mixed payment test
    // expects, so a test with another price would get a line that does not match its sale.
    void RecordSplitPayment(int pass, int move, int ledger, int course, int receipt, int mode, int member,
                            const QString& sign, const QString& day) override {
        calls << QStringLiteral("Record(%1,%2,%3,%4,%5,%6,%7,%8,%9)")
                     .arg(pass)
                     .arg(move)
                     .arg(ledger)
                     .arg(course)
                     .arg(receipt)
                     .arg(mode)
                     .arg(member)
                     .arg(sign, day);
        db::StoredProc p(conn_, QStringLiteral("Proc_Eftorzs_Beszuras"));
        p.setParam(QStringLiteral("BTORZSAZON"), pass);
        p.setParam(QStringLiteral("FIZMODAZON"), 1);
        p.setParam(QStringLiteral("OSSZEG"), 815);
        p.setParam(QStringLiteral("NAPIJEGYES"), day);
        p.setParam(QStringLiteral("VASMODAZON"), mode);
        p.setParam(QStringLiteral("ALKAZON"), 1);
        p.execute();
    }

private:
    db::Connection& conn_;
};

// A money column as a whole number of forints.
int whole(const QVariant& v) {
    // A Decimal sits in the QVariant as a custom type, which plain toInt() is not made to read, so
    // it goes through toWhole(). Other values, such as a count or an integer column, take the
    // plain conversion.
    if (v.userType() == qMetaTypeId<db::Decimal>()) return int(v.value<db::Decimal>().toWhole());
    return v.toInt();
}

// Finds the first item with a barcode, going page by page. The pointer leads into the report
// passed in, so it holds only while that report lives and its pages stay unchanged; null means no
// barcode was printed.
const report::DrawItem* barcodeOf(const report::PreparedReport& r) {
    for (const report::PreparedPage& page : r.pages)
        for (const report::DrawItem& item : page.items)
            if (item.barcode) return &item;
    return nullptr;
}

// Fixture around one dialog built on doubles for sale rules, split payment and receipt printing,
// with an optional second desk. Tests prepare rows first, call open(), change fields through the
// helpers, then sell() and read back the tables. The helpers call the dialog's handlers directly,
// so no test has to wait for a timer or rely on a signal being emitted.
class DayTicketDialog : public CheckInTest {
protected:
    // The order matters: makeDialog() hands over split.get(), so the split double must exist
    // first, and the dialog needs dm. The default type has code 7 and serial 01, which makes its
    // first ticket 701. The member has code 55555, a balance of 5000 and a credit limit of 100000.
    void SetUp() override {
        CheckInTest::SetUp();
        dm = frontdesktest::frontDeskModule(db());
        split = std::make_unique<RecordingSplit>(db());
        dialog = makeDialog(*dm, host);
        type = dayType(QStringLiteral("7"), QStringLiteral("01"), {1});
        m = member(QStringLiteral("Napi Nóra"), QStringLiteral("55555"), {{"OSSZEG", 5000}, {"HITELKERET", 100000}});
    }
    // Takes things down from the outside in: each dialog refers to its data module and the module
    // to its connection, so the dialogs go first and the base class, which owns the first
    // connection, goes last.
    void TearDown() override {
        closeSecondDesk();
        dialog.reset();
        dm.reset();
        CheckInTest::TearDown();
    }

    // Both desks' dialogs get the same clock, rules, split double and receipt lists, so what
    // either one asks or prints ends up in the same place. The sink captures this, so a dialog
    // must not outlive the fixture.
    std::unique_ptr<TNapijegyesbelepes> makeDialog(db::DataModule& module, PassCheckInHost& h) {
        auto d = std::make_unique<TNapijegyesbelepes>(module, h, clock);
        // Replaces the real sale checks with the recording double. Tests that want the real ones
        // build their dialog without this call.
        d->setSaleRules(&rules);
        d->setSplitPayment(split.get());
        d->setReceiptSink([this](const report::PreparedReport& r, const QString& printer) {
            receipts.push_back(r);
            printers << printer;
        });
        return d;
    }

    // A day-ticket type of 1000 Ft in the pass groups given (their keys are their main-group numbers).
    int dayType(const QString& code, const QString& serial, QList<int> groups, const Row& changes = {}) {
        Row r{{"MEGNEV", QStringLiteral("Szauna napijegy %1").arg(code)},
              {"AR", 1000},
              {"AR1", 200.5},
              {"AR2", 201.5},
              {"ALKALOM", 1},
              {"PERC", 60},
              {"NAPIJEGY", "T"},
              {"AKTIV", "T"},
              {"EAN", code},
              {"SORSZAM", serial},
              {"TOL", QTime(6, 0)},
              {"IG", QTime(22, 0)},
              {"LEJARNAP", 0},
              {"NYOMTAT", "T"},
              {"TANFOLYAM", "F"},
              {"CSAKEGYSEGNEK", "F"},
              {"EGYENISZIN", "F"},
              {"DIAK", "F"},
              {"CSAKUJTAGNAK", "F"},
              {"BERLETFOCSOPAZON", 1},
              {"EGYSEGAZON", 1},
              {"ALKAZON", 1}};
        // Row::insert replaces the value of a column already present, so an entry in changes
        // overrides the default of the same name, and a new name adds a column.
        for (auto it = changes.constBegin(); it != changes.constEnd(); ++it) r.insert(it.key(), it.value());
        const int id = insert(QStringLiteral("BERLETEK"), r);
        // Every group given is marked as a main group, so a type with several groups has several
        // main-group rows.
        for (int g : groups)
            insert(QStringLiteral("BERLETCSOPTAGSAG"),
                   {{"BERLETEKAZON", id}, {"BERLETCSOPAZON", g}, {"FOCSOPORT", "T"}, {"ALKAZON", 1}});
        return id;
    }

    // The router's part: the board context, the next number, then the showing.
    void open(const QString& code = QStringLiteral("7"), int tab = TabFomenu, TNapijegyesbelepes* d = nullptr,
              int typeId = 0) {
        // No dialog given means the first desk's. This has to be settled before the next line
        // compares it with the fixture's own dialog to pick the connection; any other dialog is
        // taken to be the second desk's, so desk2 must be connected by then.
        d = d ? d : dialog.get();
        host.tab = tab;
        DayTicketNumbers numbers(d == dialog.get() ? db() : *desk2);
        // Cuts the type code out of what was typed. Up to two characters are the type code itself;
        // six characters give a one-character type, so 700123 looks up type 7; every other length
        // gives the first two characters. The type must already be in the database, since the
        // result is used without a check.
        const auto t = numbers.findType(code.size() <= 2 ? code : code.left(code.size() == 6 ? 1 : 2));
        // Six characters or more are a finished ticket number and are passed on unchanged;
        // anything shorter asks for the next free number, so 7 becomes 701 on an empty database.
        const QString number = code.size() >= 6 ? code : QString::number(*numbers.next(*t));
        // From here the calls follow a fixed order: booking flag and board context first, then
        // Prepare(), then show(), so the dialog knows its board and routed code when it loads the
        // type.
        d->SetFromBooking(false);
        d->SetBoardContext(tab, code);
        d->Prepare(typeId ? typeId : t->id, number);
        d->show();
        // Lets the events queued by show() run, so a test starts from a window that is already up.
        QCoreApplication::processEvents();
    }
    QWidget* mainWindow() const override { return dialog.get(); }
    QString price() { return widget<QLineEdit>(kDayEntryPrice)->text(); }
    void typeCode(const QString& code) { widget<QLineEdit>(kDayEntryMemberCode)->setText(code); }
    // The handler is called by hand because choosing the index that is already current emits no
    // signal; length 0 would otherwise run nothing.
    void chooseLength(int index) {
        widget<QComboBox>(kDayEntryLength)->setCurrentIndex(index);
        dialog->onLengthChanged(index);
    }
    // Picks the row by the rate's key, not by its position. A key that is not in the list makes
    // findData() return -1, which clears the choice instead of failing here.
    void chooseRate(int rateId) {
        auto* list = widget<QComboBox>("DBLookupComboBox1");
        list->setCurrentIndex(list->findData(rateId));
        dialog->ComputePrice();
    }
    // setChecked() alone emits toggled but not clicked; the click() after it delivers the signal a
    // real press would. Clicking a radio button that is already checked leaves it checked.
    void pay(const char* button) {
        auto* b = widget<QRadioButton>(button);
        b->setChecked(true);
        b->click();
    }
    // Ticks the box, lets its handler run, and only then types the number. Calling the check
    // handler directly stands for the pause after typing, so the coupon is already accepted or
    // refused on return.
    void useCoupon(int number) {
        widget<QCheckBox>(kDayEntryCoupon)->setChecked(true);
        dialog->onCouponBoxClicked();
        widget<QLineEdit>(kDayEntryCouponNumber)->setText(QString::number(number));
        dialog->onCouponCheckTimer();
    }
    // A coupon valid from yesterday to tomorrow, so today lies well inside. The row's key is
    // returned because it is also the number a customer's coupon is typed in by.
    int coupon(int rateId) {
        return insert(QStringLiteral("KUPONOK"), {{"AKTIV", "T"},
                                                  {"NAPIJEGYKEDVKAMATAZON", rateId},
                                                  {"ERVDATUMTOL", today.addDays(-1)},
                                                  {"ERVDATUMIG", today.addDays(1)},
                                                  {"ALKAZON", 1}});
    }
    // Runs the closing step right after the press instead of waiting for its timer. It does so for
    // refused sales too, so those tests also show that closing afterwards writes nothing.
    void sell() {
        dialog->onEnterClicked();
        dialog->onCloseAfterSaleTimer();
    }
    // Sold day tickets are booked under member 1, whoever buys them. The highest key comes first,
    // so this is the newest sale; tests that expect no sale count the rows under the same
    // condition.
    Row soldTicket() { return row(QStringLiteral("select * from BTORZS where TAGOKAZON = 1 order by AZON desc")); }
    // The same window at a second desk (its own connection and data module), opened with this
    // desk's on the same ticket type.
    void openAtTwoDesks() {
        desk2 = connectAgain();
        dm2 = frontdesktest::frontDeskModule(*desk2);
        host2 = host;
        second = makeDialog(*dm2, host2);
        open();
        open(QStringLiteral("7"), TabFomenu, second.get());
    }
    // Releases in the reverse order of openAtTwoDesks(). Resetting an empty pointer does nothing,
    // so TearDown() can call this again after a test has done so, or when there was no second
    // desk.
    void closeSecondDesk() {
        second.reset();
        dm2.reset();
        desk2.reset();
    }

    std::unique_ptr<db::DataModule> dm;
    // The second desk's connection, module, host and dialog stay empty or default until
    // openAtTwoDesks() fills them.
    std::unique_ptr<db::Connection> desk2;
    std::unique_ptr<db::DataModule> dm2;
    HostDouble host2;
    std::unique_ptr<TNapijegyesbelepes> second;
    RecordingSaleRules rules;
    std::unique_ptr<RecordingSplit> split;
    std::unique_ptr<TNapijegyesbelepes> dialog;
    // Copies of the printed receipts in the order they were sent. printers grows in step with it,
    // so the same index in both describes one print.
    std::vector<report::PreparedReport> receipts;
    QStringList printers;
    // Keys of the default type and member. Both are given by the database at insert, so the tests
    // compare with these and not with fixed numbers.
    int type = 0, m = 0;
};

// Seeds for the next-number search: one number among the live entries, one in the archive, and the
// number the ticket must get.
struct NumberCase : NamedCase {
    const char* entries;   // highest number in BSTAT, "" none
    const char* archived;  // in BSTATTOROL
    const char* expected;
};
class DayTicketNumbering : public DayTicketDialog, public ::testing::WithParamInterface<NumberCase> {};

// Checks the number in three places: on screen, in the sold ticket and in its entry row, so a
// number changed between opening and selling would show up.
TEST_P(DayTicketNumbering, SoldUnderTheNextNumber) {
    const NumberCase& c = GetParam();
    int key = 5000;
    // An empty string seeds no row in that table. The explicit keys count on across both tables,
    // so with both seeds the rows get 5001 and 5002. All this must come before open(), which works
    // out the number.
    for (const auto& [table, number] : {std::pair{"BSTAT", c.entries}, std::pair{"BSTATTOROL", c.archived}})
        if (*number)
            insert(QString::fromLatin1(table), {{"AZON", ++key},
                                                {"TAGOKAZON", 1},
                                                {"BERLETEKAZON", type},
                                                {"EAN", QString::fromLatin1(number)},
                                                {"ALKAZON", 1},
                                                {"DATUM", clock.now()}});
    open();
    EXPECT_EQ(widget<QLineEdit>(kDayEntryTicketNumber)->text(), QString::fromLatin1(c.expected));
    sell();
    EXPECT_EQ(soldTicket()["EAN"].toString(), QString::fromLatin1(c.expected));
    EXPECT_EQ(value(QStringLiteral("select EAN from BSTAT where BTORZSAZON = :A"), {{"A", dialog->newTicketKey()}})
                  .toString(),
              QString::fromLatin1(c.expected));
}

// The type code and the serial's width decide what counts: code 7 with serial 01 gives three-digit
// numbers starting at 701. 741 among the entries and 745 in the archive give 746. The two-digit 99
// does not fit the pattern and is passed over, so numbering still starts at 701.
INSTANTIATE_TEST_SUITE_P(Rows, DayTicketNumbering,
                         ::testing::Values(NumberCase{{"FirstOfTheType"}, "", "", "701"},
                                           NumberCase{{"LargerOfEntriesAndArchive"}, "741", "745", "746"},
                                           NumberCase{{"EntriesOnly"}, "750", "", "751"},
                                           NumberCase{{"ShorterSerialOfOldDaysDoesNotCount"}, "99", "", "701"}),
                         CaseName());

// length is the index in the length list, starting at 0. purchaseMode is the value expected in
// VASMODAZON: 1 for a full price, 4 for a discounted one and 2 for a free ticket in the rows
// below.
struct PriceCase : NamedCase {
    int length;
    bool member;
    int rateId;
    bool free;
    const char* shown;
    int purchaseMode;
};
class DayTicketPrices : public DayTicketDialog, public ::testing::WithParamInterface<PriceCase> {};

TEST_P(DayTicketPrices, ShownAndRecorded) {
    const PriceCase& c = GetParam();
    // The member pays 10 % less by his own rule.
    insert(QStringLiteral("DIJSZABAS"), {{"DIJSZABASCSOPAZON", 3},
                                         {"TAGOKAZON", m},
                                         {"BERLETKEDVKAMATAZON", 3},
                                         {"AKTIV", "T"},
                                         {"ALLANDO", "T"},
                                         {"ALKAZON", 1}});
    open();
    EXPECT_EQ(price(), QStringLiteral("1000"));
    // The member is entered before length and rate, so his own rule has to survive the
    // recalculation that each of the next two choices sets off.
    if (c.member) typeCode(QStringLiteral("55555"));
    chooseLength(c.length);
    chooseRate(c.rateId);
    if (c.free) {
        widget<QCheckBox>("CheckBox1")->setChecked(true);
        dialog->onFreeClicked();
    }
    EXPECT_EQ(price(), QString::fromUtf8(c.shown));
    EXPECT_EQ(widget<QLineEdit>("Edit9")->text(), QString::fromUtf8(c.shown));
    sell();
    const Row t = soldTicket();
    // Compares the stored price as an exact decimal with the text that was on screen, so a ticket
    // recorded with an unrounded remainder would fail.
    EXPECT_EQ(t["BERLETAR"].value<db::Decimal>(), *db::Decimal::parse(QString::fromUtf8(c.shown)));
    EXPECT_EQ(t["VASMODAZON"].toInt(), c.purchaseMode);
    // The recorded count is the list index plus one: index 2, the third length, is stored as 3.
    EXPECT_EQ(t["ALKALOM"].toInt(), c.length + 1);
    EXPECT_EQ(t["KAMATAZON"].toInt(), c.rateId);
    // A null column reads as 0 here, so 0 stands for a ticket without a member.
    EXPECT_EQ(t["NAPIJEGYTAGOKAZON"].toInt(), c.member ? m : 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, DayTicketPrices,
                         ::testing::Values(PriceCase{{"FirstLength"}, 0, false, 1, false, "1000", 1},
                                           PriceCase{{"SecondLengthHalfDownToEven"}, 1, false, 1, false, "1200", 1},
                                           PriceCase{{"ThirdLengthHalfUpToEven"}, 2, false, 1, false, "1202", 1},
                                           PriceCase{{"DiscountRow"}, 0, false, 3, false, "900", 4},
                                           PriceCase{{"MemberRule"}, 0, true, 1, false, "900", 4},
                                           PriceCase{{"MemberRuleAndDiscountRow"}, 1, true, 3, false, "972", 4},
                                           PriceCase{{"Free"}, 2, true, 3, true, "0", 2}),
                         CaseName());

TEST_F(DayTicketDialog, CashSaleOnTheSunbedBoardWritesTheTicketEntryAndBoardRow) {
    // Code 8 with the three-digit serial 001 gives four-character numbers, so the first ticket is
    // 8001. Pass group 3 ties the type to the sunbed board.
    const int sunbed = dayType(QStringLiteral("8"), QStringLiteral("001"), {3});
    host.board.date = today;
    host.board.slot = 2;
    host.board.resource = 21;
    host.board.group = 4;
    open(QStringLiteral("8"), TabSzoli);
    EXPECT_EQ(widget<QLabel>("Label3")->text(), QStringLiteral("Perc :"));
    // The list counts in multiples of the type's 60 minutes, so index 2 reads 3 × 60 = 180.
    EXPECT_EQ(widget<QComboBox>(kDayEntryLength)->itemText(2), QStringLiteral("180"));
    widget<QLineEdit>(kDayEntryBuyerName)->setText(QStringLiteral("Vendég Viktor"));
    widget<QLineEdit>(kDayEntryBuyerMobile)->setText(QStringLiteral("06 30 123 45 67"));
    // setText() does not emit editingFinished, so it is sent by hand; the board row below expects
    // the number as (30)123-45-67.
    emit widget<QLineEdit>(kDayEntryBuyerMobile)->editingFinished();
    widget<QLineEdit>("Edit1")->setText(QStringLiteral("12+"));
    chooseLength(1);
    EXPECT_EQ(widget<QDateTimeEdit>("DateTimePicker3")->time(), QTime(12, 0));  // now + 2 × 60 minutes
    EXPECT_TRUE(widget<QDateTimeEdit>("DateTimePicker1")->isReadOnly());        // the board's day
    // Not sell() here: the timer must be looked at between the press and the closing step.
    dialog->onEnterClicked();
    EXPECT_TRUE(widget<QTimer>(kDayEntryCloseTimer)->isActive());
    EXPECT_EQ(widget<QTimer>(kDayEntryCloseTimer)->interval(), 0);  // closing waits for nothing but the event loop
    dialog->onCloseAfterSaleTimer();
    // Starting at -1 proves that EntryDone() writes both marks, since the expected 0 could
    // otherwise be left over from the start value.
    int couponMark = -1, freeMark = -1;
    EXPECT_TRUE(dialog->EntryDone(couponMark, freeMark));
    EXPECT_EQ(couponMark, 0);
    EXPECT_EQ(freeMark, 0);

    const Row t = soldTicket();
    EXPECT_EQ(t["EAN"].toString(), QStringLiteral("8001"));
    EXPECT_EQ(t["BERLETEKAZON"].toInt(), sunbed);
    EXPECT_EQ(t["FIZMODAZON"].toInt(), 1);
    EXPECT_EQ(t["NAPIJEGYESNEV"].toString(), QStringLiteral("Vendég Viktor"));
    EXPECT_TRUE(t["NAPIJEGYTAGOKAZON"].isNull());
    EXPECT_TRUE(t["TAGSAGIAZON"].isNull());
    EXPECT_TRUE(t["HITELTAGAZON"].isNull());
    EXPECT_EQ(t["ALKAZON"].toInt(), host.op);
    // The three rows form a chain: the entry points to the ticket through BTORZSAZON, and the
    // board row points to the entry through BSTATAZON.
    const Row e = row(QStringLiteral("select * from BSTAT where BTORZSAZON = :A"), {{"A", t["AZON"]}});
    EXPECT_EQ(e["TAGOKAZON"].toInt(), 1);
    EXPECT_EQ(e["EAN"].toString(), QStringLiteral("8001"));
    EXPECT_EQ(e["EAN2"].toString(), QStringLiteral("8"));  // the routed type code: no member code was typed
    // The key was typed as 12+ and is stored without the plus sign.
    EXPECT_EQ(e["KULCS"].toString(), QStringLiteral("12"));
    EXPECT_EQ(e["ALKALOM"].toInt(), 2);
    EXPECT_EQ(e["ERVIDOTOL"].toTime(), QTime(10, 0));
    const Row b = row(QStringLiteral("select * from SZOLI where BSTATAZON = :A"), {{"A", e["AZON"]}});
    ASSERT_FALSE(b.isEmpty());
    EXPECT_EQ(b["EAN"].toString(), QStringLiteral("8001"));
    EXPECT_EQ(b["NEV"].toString(), QStringLiteral("Vendég Viktor"));
    EXPECT_EQ(b["TEL"].toString(), QStringLiteral("(30)123-45-67"));
    EXPECT_EQ(b["SORSZAM"].toInt(), 2);
    EXPECT_EQ(b["GEPEKCSOPAZON"].toInt(), 4);
    EXPECT_EQ(b["KUPONOS"].toString(), QStringLiteral("F"));
    EXPECT_EQ(b["INGYENES"].toString(), QStringLiteral("F"));
    EXPECT_EQ(host.calls, QStringList{QStringLiteral("refreshBoard 2")});
    ASSERT_EQ(host.display.size(), 1);
    EXPECT_EQ(host.display.front(), db::Decimal::fromInt(1200));
}

// The board's date alone turns the sale into a booking. No ticket number is used up: the board row
// carries the bare type code 8 and no link to an entry. The customer display is still served once.
TEST_F(DayTicketDialog, PreBookingForTomorrowBooksTheBoardOnly) {
    dayType(QStringLiteral("8"), QStringLiteral("001"), {3});
    host.board.date = today.addDays(1);
    open(QStringLiteral("8"), TabSzoli);
    EXPECT_TRUE(widget<QCheckBox>("CheckBox2")->isChecked());
    EXPECT_FALSE(widget<QCheckBox>(kDayEntryCoupon)->isEnabled());
    sell();
    EXPECT_EQ(count(QStringLiteral("BTORZS"), QStringLiteral("TAGOKAZON = 1")), 0);
    EXPECT_EQ(count(QStringLiteral("BSTAT")), 0);
    const Row b = row(QStringLiteral("select * from SZOLI"));
    EXPECT_EQ(b["EAN"].toString(), QStringLiteral("8"));
    EXPECT_TRUE(b["BSTATAZON"].isNull());
    EXPECT_EQ(b["KUPONOS"].toString(), QStringLiteral("F"));
    EXPECT_EQ(b["ERVDATUM"].toDate(), today.addDays(1));
    EXPECT_TRUE(rules.asked.isEmpty());  // nothing is sold
    EXPECT_EQ(host.display.size(), 1);
}

TEST_F(DayTicketDialog, AcceptedCouponPricesRecordsAndIsSpent) {
    const int number = coupon(5);  // 20 %
    open();
    useCoupon(number);
    EXPECT_EQ(price(), QStringLiteral("800"));
    sell();
    const Row t = soldTicket();
    EXPECT_EQ(whole(t["BERLETAR"]), 800);
    EXPECT_EQ(t["VASMODAZON"].toInt(), 10);
    // The coupon is spent by writing the ticket's key into it, which also tells later which sale
    // used it up.
    EXPECT_EQ(value(QStringLiteral("select BTORZSAZON2 from KUPONOK where AZON = :A"), {{"A", number}}).toInt(),
              t["AZON"].toInt());
    int couponMark = 0, freeMark = 0;
    EXPECT_TRUE(dialog->EntryDone(couponMark, freeMark));
    EXPECT_EQ(couponMark, 1);
    EXPECT_FALSE(widget<QCheckBox>(kDayEntryCoupon)->isChecked());
}

TEST_F(DayTicketDialog, CouponNumberThatIsNoNumberIsRefusedQuietly) {
    open();
    widget<QCheckBox>(kDayEntryCoupon)->setChecked(true);
    dialog->onCouponBoxClicked();
    widget<QLineEdit>(kDayEntryCouponNumber)->setText(QStringLiteral("12a"));
    dialog->onCouponCheckTimer();
    // The refusal goes into the dialog's own message list and opens no message box, as the empty
    // shownTexts() below confirms; the full price stays.
    EXPECT_EQ(dialog->messages().last(), QStringLiteral("Nem létezik ilyen sorszámú kupon!"));
    EXPECT_EQ(price(), QStringLiteral("1000"));
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
}

// Follows one price through three steps: 1000 less 10 % is 900, less the 20 % coupon is 720, plus
// 10 % for credit is 792. The screen shows 720, while the ticket, the member's debt and both
// receipts must carry 792.
TEST_F(DayTicketDialog, CreditSaleTakesTheCouponBeforeTheCreditAndPrintsWhatWasRecorded) {
    exec(QStringLiteral(
        "update IBINI set NYOMTATNAPIJEGY = 'T', NYOMTATHITEL = 'T', PRINTERBLOKK = 'Blokk' where AZON = 1"));
    exec(QStringLiteral("update ALK set NEV = 'Recepciós Rita' where AZON = :A"), {{"A", host.op}});
    const int number = coupon(5);
    open();
    typeCode(QStringLiteral("55555"));
    pay(kDayEntryCredit);
    EXPECT_EQ(widget<QLineEdit>("Edit5")->text(), QStringLiteral("Hitel: Napi Nóra(55555)"));
    chooseRate(3);  // 900
    useCoupon(number);
    EXPECT_EQ(price(), QStringLiteral("720"));
    sell();
    const Row t = soldTicket();
    EXPECT_EQ(whole(t["BERLETAR"]), 792);  // 720 raised by the 10 % rate for credit
    EXPECT_EQ(t["FIZMODAZON"].toInt(), 4);
    EXPECT_EQ(t["HITELTAGAZON"].toInt(), m);
    EXPECT_EQ(t["VASMODAZON"].toInt(), 10);
    EXPECT_EQ(whole(value(QStringLiteral("select HITELOSSZEG from TAGOK where AZON = :A"), {{"A", m}})), 792);
    // One receipt for the ticket and one for the credit, in that order. The count is asserted
    // because both are read by index below.
    ASSERT_EQ(receipts.size(), 2u);
    EXPECT_EQ(printers, (QStringList{QStringLiteral("Blokk"), QStringLiteral("Blokk")}));
    // simplified() folds line breaks and runs of spaces into single spaces, so the search does not
    // depend on how the text was laid out.
    const QString ticket = pdfText(receipts[0]).simplified();
    for (const char* expected : {"NAPIJEGY", "Szauna napijegy 7", "792", "701", "(55555)", "Recepciós Rita"})
        EXPECT_TRUE(ticket.contains(QString::fromUtf8(expected))) << expected << "\n" << ticket.toStdString();
    const report::DrawItem* code = barcodeOf(receipts[0]);
    ASSERT_NE(code, nullptr);
    EXPECT_EQ(code->barcode->type, report::BarcodeType::Code128A);
    EXPECT_EQ(code->barcode->text, QStringLiteral("701"));
    const QString credit = pdfText(receipts[1]).simplified();
    for (const char* expected : {"HITEL FELVÉTEL", "Napi Nóra", "792", "Recepciós Rita"})
        EXPECT_TRUE(credit.contains(QString::fromUtf8(expected))) << expected << "\n" << credit.toStdString();
    // 720 is the price before the credit surcharge; finding it here would mean the slip was
    // printed from the screen and not from the recorded sale.
    EXPECT_FALSE(credit.contains(QStringLiteral("720")));
}

// station goes into the workstation's NYOMTATNAPIJEGY and type into the ticket type's NYOMTAT;
// receipts is the number printed.
struct PrintCase : NamedCase {
    const char* station;
    const char* type;
    size_t receipts;
};
class DayTicketReceiptSwitches : public DayTicketDialog, public ::testing::WithParamInterface<PrintCase> {};

TEST_P(DayTicketReceiptSwitches, PrintedOnlyWhenBothSayYes) {
    exec(QStringLiteral("update IBINI set NYOMTATNAPIJEGY = :V where AZON = 1"), {{"V", GetParam().station}});
    exec(QStringLiteral("update BERLETEK set NYOMTAT = :V where AZON = :A"), {{"V", GetParam().type}, {"A", type}});
    open();
    // The box mirrors the workstation's switch only. With T and F it is ticked and still nothing
    // is printed, because the type says no.
    EXPECT_EQ(widget<QCheckBox>("MyDBCheckBox1")->isChecked(), qstrcmp(GetParam().station, "T") == 0);
    sell();
    EXPECT_EQ(receipts.size(), GetParam().receipts);
}

INSTANTIATE_TEST_SUITE_P(Rows, DayTicketReceiptSwitches,
                         ::testing::Values(PrintCase{{"Both"}, "T", "T", 1}, PrintCase{{"StationOnly"}, "T", "F", 0},
                                           PrintCase{{"TypeOnly"}, "F", "T", 0}, PrintCase{{"Neither"}, "F", "F", 0}),
                         CaseName());

TEST_F(DayTicketDialog, CardSaleDebitsTheBalanceOnce) {
    open();
    typeCode(QStringLiteral("55555"));
    pay(kDayEntryCard);
    sell();
    const Row t = soldTicket();
    EXPECT_EQ(t["FIZMODAZON"].toInt(), 3);
    EXPECT_EQ(t["TAGSAGIAZON"].toInt(), m);
    EXPECT_EQ(t["MEGJEGY"].toString(), QStringLiteral("Tagsági: Napi Nóra(55555)"));
    // 5000 - 1000 = 4000; a second debit for the same sale would leave 3000.
    EXPECT_EQ(whole(value(QStringLiteral("select OSSZEG from TAGOK where AZON = :A"), {{"A", m}})), 4000);
    // The rules are asked once per sale, with the payer's card code, the payment mode and the
    // final price.
    ASSERT_EQ(rules.asked.size(), 1);
    EXPECT_EQ(rules.asked.front().payerCode, QStringLiteral("55555"));
    EXPECT_EQ(rules.asked.front().payment, PaymentMode::MemberCard);
    EXPECT_EQ(rules.asked.front().price, db::Decimal::fromInt(1000));
}

TEST_F(DayTicketDialog, CardReadAtTheReaderLandsInTheMemberFieldAndPaysFromThatCard) {
    open();
    pay(kDayEntryCard);
    auto* field = widget<QLineEdit>(kDayEntryMemberCode);
    ASSERT_TRUE(CodeFieldRegistry::shared().find(field));
    // The code goes to the registered field that has the focus, so the window is activated, the
    // field focused and the events processed before delivery; without these steps the assertion on
    // delivery could fail.
    dialog->activateWindow();
    field->setFocus();
    QCoreApplication::processEvents();
    ASSERT_TRUE(CodeFieldRegistry::shared().deliverToFocused(QStringLiteral("55555")));
    EXPECT_EQ(field->text(), QStringLiteral("55555"));
    sell();
    EXPECT_EQ(soldTicket()["TAGSAGIAZON"].toInt(), m);
}

TEST_F(DayTicketDialog, EnterSellsOnlyWhereTheWorkstationSaysSoAndEscapeLeaves) {
    open();
    QTest::keyClick(widget<QLineEdit>(kDayEntryBuyerName), Qt::Key_Return);
    EXPECT_EQ(count(QStringLiteral("BTORZS"), QStringLiteral("TAGOKAZON = 1")), 0);
    QTest::keyClick(widget<QLineEdit>(kDayEntryBuyerName), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // Changed while the window is closed and followed by a fresh open(), so the dialog loads the
    // new setting before Enter is pressed again.
    exec(QStringLiteral("update IBINI set NAPIJEGYENTER = 'T' where AZON = 1"));
    open();
    QTest::keyClick(widget<QLineEdit>(kDayEntryBuyerName), Qt::Key_Return);
    EXPECT_EQ(count(QStringLiteral("BTORZS"), QStringLiteral("TAGOKAZON = 1")), 1);
    QTRY_VERIFY(!dialog->isVisible());  // closed half a second later
}

TEST_F(DayTicketDialog, ACardShortOfThePriceOffersATopUpOfThePayersCard) {
    // Built without setSaleRules(), so the dialog's own checks decide. It also has no split double
    // or receipt sink, which these sales do not get far enough to need.
    dialog = std::make_unique<TNapijegyesbelepes>(*dm, host, clock);  // the shared checks
    frontdesktest::RecordingCardBalance topUp(*dm);
    dialog->setCardBalanceDialog(&topUp);
    exec(QStringLiteral("update TAGOK set OSSZEG = 500 where AZON = :A"), {{"A", m}});
    open();
    typeCode(QStringLiteral("55555"));
    pay(kDayEntryCard);
    sell();
    // The top-up is offered for the payer's key, exactly once, and the sale is not carried on
    // afterwards: no ticket is written.
    EXPECT_EQ(topUp.shown, QStringList{QStringLiteral("+%1").arg(m)});
    EXPECT_EQ(count(QStringLiteral("BTORZS"), QStringLiteral("TAGOKAZON = 1")), 0);
}

TEST_F(DayTicketDialog, SharedSaleChecksRefuseACardThatCannotPay) {
    dialog = std::make_unique<TNapijegyesbelepes>(*dm, host, clock);  // the shared checks
    frontdesktest::RecordingCardBalance topUp(*dm);
    dialog->setCardBalanceDialog(&topUp);
    // Both amounts lie below the price of 1000: 500 on the card fails the card sale and a limit of
    // 700 fails the credit sale, so one dialog meets both refusals in turn.
    exec(QStringLiteral("update TAGOK set OSSZEG = 500, HITELKERET = 700 where AZON = :A"), {{"A", m}});
    open();
    typeCode(QStringLiteral("55555"));
    pay(kDayEntryCard);
    sell();
    EXPECT_TRUE(dialog->messages().contains(QStringLiteral("A tag kártyáján csak 500 Ft. összeg van, ami nem elég!")));
    pay(kDayEntryCredit);
    sell();
    EXPECT_TRUE(
        dialog->messages().contains(QStringLiteral("Napi Nóra 700 Ft. hitelkerete van, amiből már 0 Ft.-ot felvett, "
                                                   "így nem vehet igénybe ekkora hitel összeget!")));
    EXPECT_EQ(count(QStringLiteral("BTORZS"), QStringLiteral("TAGOKAZON = 1")), 0);
    EXPECT_EQ(whole(value(QStringLiteral("select OSSZEG from TAGOK where AZON = :A"), {{"A", m}})), 500);
}

// Without a member there is no card or credit account to charge, so the button is locked as soon
// as such a payment is chosen and freed again by a payment that needs no member.
TEST_F(DayTicketDialog, CardOrCreditWithoutAMemberCannotBePressed) {
    open();
    pay(kDayEntryCard);
    EXPECT_FALSE(widget<QPushButton>(kDayEntryEnter)->isEnabled());
    pay("RadioButton1");
    EXPECT_TRUE(widget<QPushButton>(kDayEntryEnter)->isEnabled());
}

// The double's refusal must stop the sale before any row is written, and its text must reach the
// dialog's messages. EntryDone() then reports that nobody was let in.
TEST_F(DayTicketDialog, RefusedSaleCheckWritesNothing) {
    rules.pass = false;
    open();
    sell();
    EXPECT_EQ(count(QStringLiteral("BTORZS"), QStringLiteral("TAGOKAZON = 1")), 0);
    EXPECT_TRUE(dialog->messages().contains(QStringLiteral("Elutasítva!")));
    int c = 0, f = 0;
    EXPECT_FALSE(dialog->EntryDone(c, f));
}

// A typed price the sale cannot take is refused by the field's caption, the text kept and
// nothing sold.
struct TypedPriceCase : NamedCase {
    const char* typed;
    const char* said;
};
class DayTicketTypedPrice : public DayTicketDialog, public ::testing::WithParamInterface<TypedPriceCase> {};

TEST_P(DayTicketTypedPrice, IsRefusedByItsCaptionAndNothingIsSold) {
    const TypedPriceCase& c = GetParam();
    open();
    // Drops anything shown while opening, because the list is compared as a whole below.
    ui::Messages::clearShown();
    widget<QLineEdit>(kDayEntryPrice)->setText(QString::fromUtf8(c.typed));
    sell();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QString::fromUtf8(c.said)});
    EXPECT_EQ(price(), QString::fromUtf8(c.typed));
    EXPECT_EQ(count(QStringLiteral("BTORZS"), QStringLiteral("TAGOKAZON = 1")), 0);
}

// One case for each kind of refusal: not a number, below zero, and above the upper limit. The last
// is a 13-digit barcode that landed in the price field; it parses as a number, so only the limit
// stops it.
INSTANTIATE_TEST_SUITE_P(
    Rows, DayTicketTypedPrice,
    ::testing::Values(TypedPriceCase{{"Letters"}, "sok", "\"Ár\": \"sok\" nem érvényes szám!"},
                      TypedPriceCase{{"Negative"}, "-100", "\"Ár\" nem lehet negatív!"},
                      TypedPriceCase{{"Scanned"}, "5990000000013", "\"Ár\" legfeljebb 999999999,9999 lehet!"}),
    CaseName());

TEST_F(DayTicketDialog, MixedPaymentTakesWholeForintsAndItsLinesLandWithTheSale) {
    // 905 less 10 % is 814.5, a price with a half forint. The screen keeps the half, while the
    // split payment, the ticket and the customer display all get 815.
    exec(QStringLiteral("update BERLETEK set AR = 905 where AZON = :A"), {{"A", type}});
    open();
    chooseRate(3);
    EXPECT_EQ(price(), QStringLiteral("814,5"));
    pay("RadioButton5");
    sell();
    const Row t = soldTicket();
    EXPECT_EQ(t["FIZMODAZON"].toInt(), 9);
    EXPECT_EQ(whole(t["BERLETAR"]), 815);
    // Three calls in order: the amount is set, the window is shown, and the lines are recorded.
    // The last needs the ticket's key, so it can only come after the ticket is written.
    ASSERT_EQ(split->calls.size(), 3);
    EXPECT_EQ(split->calls[0], QStringLiteral("SetAmountDue(815)"));
    EXPECT_EQ(split->calls[2], QStringLiteral("Record(%1,0,0,0,0,4,0,+,T)").arg(t["AZON"].toInt()));
    EXPECT_EQ(count(QStringLiteral("EFTORZS"), QStringLiteral("BTORZSAZON = :A"), {{"A", t["AZON"]}}), 1);
    EXPECT_EQ(host.display.front(), db::Decimal::fromInt(815));
}

// The trigger makes every insert into the board table fail, so the sale breaks at one of its rows.
// A card payment and a coupon are included so that there is a debit and a spent coupon to undo.
TEST_F(DayTicketDialog, FailingBoardRowLeavesNoSaleDebitCouponOrSplitLine) {
    ddl(
        QStringLiteral("CREATE TRIGGER SZOLI_TELE FOR SZOLI BEFORE INSERT AS BEGIN "
                       "EXCEPTION E_KUPON_FELHASZNALT; END"));
    dayType(QStringLiteral("8"), QStringLiteral("001"), {3});
    const int number = coupon(5);
    host.board.date = today;
    open(QStringLiteral("8"), TabSzoli);
    typeCode(QStringLiteral("55555"));
    pay(kDayEntryCard);
    useCoupon(number);
    dialog->onEnterClicked();
    // Commits whatever the failed sale may have left pending. The reads below see committed data,
    // so without this a leftover row would stay hidden and the test would pass wrongly.
    db().commitRetaining();
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from BTORZS where TAGOKAZON = 1")).toInt(), 0);
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from BSTAT")).toInt(), 0);
    EXPECT_EQ(whole(committedValue(QStringLiteral("select OSSZEG from TAGOK where AZON = %1").arg(m))), 5000);
    EXPECT_TRUE(committedValue(QStringLiteral("select BTORZSAZON2 from KUPONOK where AZON = %1").arg(number)).isNull());
    EXPECT_FALSE(ui::Messages::shownTexts().isEmpty());
    // The window stays usable after the failure, so the receptionist can try again.
    EXPECT_TRUE(widget<QPushButton>(kDayEntryEnter)->isEnabled());
    int c = 0, f = 0;
    EXPECT_FALSE(dialog->EntryDone(c, f));
}

TEST_F(DayTicketDialog, SoldOrDeletedNumberOpensRedAndCannotBeSold) {
    exec(QStringLiteral("update ALK set VISSZABELEPTETHET = 'T' where AZON = :A"), {{"A", host.op}});
    // The number sits in the deleted tickets with its time of sale, which the message must quote:
    // 9:05 is written without a leading zero.
    insert(QStringLiteral("BTOROL"), {{"AZON", 77},
                                      {"TAGOKAZON", 1},
                                      {"BERLETEKAZON", type},
                                      {"EAN", "700123"},
                                      {"DATUM", QDateTime(QDate(2026, 1, 5), QTime(9, 5))},
                                      {"HIBAS", "F"},
                                      {"ALKAZON", 1}});
    // A five-digit serial makes this type's numbers six characters long, so 700123 fits it.
    exec(QStringLiteral("update BERLETEK set SORSZAM = '00001' where AZON = :A"), {{"A", type}});
    insert(QStringLiteral("BERLETBELEPHET"),
           {{"BERLETEKAZON", type}, {"NAPOKAZON", 9}, {"TOL", QTime(8, 0)}, {"IG", QTime(9, 0)}, {"ALKAZON", 1}});
    // Six characters, so open() looks up type 7 and passes 700123 to the dialog as it is, with no
    // new number drawn.
    open(QStringLiteral("700123"));
    EXPECT_EQ(dialog->dialogColour(), kColourRed);
    EXPECT_TRUE(dialog->messages().contains(QStringLiteral("Eladva: 2026.01.05. 9:05:00!")));
    EXPECT_FALSE(widget<QPushButton>(kDayEntryEnter)->isEnabled());
}

TEST_F(DayTicketDialog, TwoDesksSellingAtOnceGetDistinctNumbers) {
    openAtTwoDesks();
    ASSERT_EQ(widget<QLineEdit>(kDayEntryTicketNumber)->text(), QStringLiteral("701"));
    ASSERT_EQ(widget<QLineEdit>(kDayEntryTicketNumber, second.get())->text(), QStringLiteral("701"));

    // Desk 1's sale is written and not yet committed when desk 2 sells: desk 2 does not wait for
    // it (a desk stuck in the middle of a sale holds up nobody) and sells the next number at once.
    {
        // The outer guard keeps desk 1's sale uncommitted until commit() below, which is what lets
        // desk 2 sell in the middle of it.
        db::ActionGuard desk1(db());
        dialog->onEnterClicked();
        ui::Messages::clearShown();
        second->onEnterClicked();
        // The number it showed was taken meanwhile: it tells which number the ticket got.
        EXPECT_EQ(ui::Messages::shownTexts(),
                  QStringList{QStringLiteral("A(z) 701 sorszámú napijegyet közben egy másik gép eladta, ezért a "
                                             "napijegy a(z) 702 sorszámot kapta.")});
        // Only desk 2's ticket is visible to others here; desk 1's still waits for its guard.
        // After the commit the count is 2.
        EXPECT_EQ(committedValue(QStringLiteral("select count(*) from BTORZS where TAGOKAZON = 1")).toInt(), 1);
        desk1.commit();
    }
    EXPECT_EQ(dialog->lastSale().number, QStringLiteral("701"));
    EXPECT_EQ(second->lastSale().number, QStringLiteral("702"));
    // Two distinct numbers and, on the next line, two tickets in all: together they rule out both
    // a shared number and a lost sale.
    EXPECT_EQ(committedValue(QStringLiteral("select count(distinct EAN) from BTORZS where TAGOKAZON = 1")).toInt(), 2);
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from BTORZS where TAGOKAZON = 1")).toInt(), 2);
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from BSTAT")).toInt(), 2);
    closeSecondDesk();
}

// Two desks paying from one member's card: each debit is taken from the balance as it stands at
// the sale, never written back from what a window read, so the other desk's debit stays.
TEST_F(DayTicketDialog, TwoDesksPayingFromOneCardBothDebitIt) {
    openAtTwoDesks();
    typeCode(QStringLiteral("55555"));
    pay(kDayEntryCard);
    // The helpers typeCode() and pay() act on the first desk's window only, so the same steps are
    // written out here for the second one.
    widget<QLineEdit>(kDayEntryMemberCode, second.get())->setText(QStringLiteral("55555"));
    auto* card = widget<QRadioButton>(kDayEntryCard, second.get());
    card->setChecked(true);
    card->click();
    second->onEnterClicked();  // desk 2 sells first, after desk 1 read the card
    sell();
    // 5000 - 1000 - 1000 = 3000. Had desk 1 written back the 5000 it read less its own price, the
    // result would be 4000 and desk 2's debit would be lost.
    EXPECT_EQ(whole(committedValue(QStringLiteral("select OSSZEG from TAGOK where AZON = %1").arg(m))), 3000);
    EXPECT_EQ(committedValue(QStringLiteral("select count(*) from BTORZS where FIZMODAZON = 3")).toInt(), 2);
    closeSecondDesk();
}

TEST_F(DayTicketDialog, TypeCodeRoutedToTheDialog) {
    // A minimal front desk: it always reports the main tab and stores the code the router hands
    // over, so the test can read it afterwards.
    struct View : FrontDeskView {
        QString code;
        int ActiveTab() const override { return TabFomenu; }
        QString HandOverCode() const override { return code; }
        void SetHandOverCode(const QString& c) override { code = c; }
    } view;
    // Only the day-ticket dialog is supplied; the other two targets are null, so a code routed
    // elsewhere would find no window.
    CodeRouter router(db(), view, RoutingTargets{nullptr, dialog.get(), nullptr});
    QString shown;
    // Queued before the routing call because the dialog is shown from inside it: the timer fires
    // once events are processed there, reads the two fields and cancels. If the dialog were never
    // shown, the text compared below would not match.
    QTimer::singleShot(0, dialog.get(), [&] {
        shown =
            widget<QLineEdit>(kDayEntryTicketNumber)->text() + QLatin1Char(' ') + widget<QLineEdit>("DBEdit2")->text();
        dialog->onCancelClicked();
    });
    router.RouteScannedCode(QStringLiteral("7"), false, today);
    EXPECT_EQ(shown, QStringLiteral("701 Szauna napijegy 7"));
    // The router replaces the scanned type code with the full ticket number it drew.
    EXPECT_EQ(view.code, QStringLiteral("701"));
    int c = 0, f = 0;
    EXPECT_FALSE(dialog->EntryDone(c, f));
}

}  // namespace
