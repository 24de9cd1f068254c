// The changes to a sold pass against a real database: the proposal, the date arithmetic and
// the days each option moves as tables; the expiry, validity and occasions dialogs writing the
// change, one change-log row tied to the button's rights entry, the ledger row with its tag and
// sign, the member-card debit and its refusal, the mixed payment; every refusal writes nothing
// and keeps the dialog; the pass list comes back on the changed pass by its key.
#include "core/PassChangeRules.h"
#include "core/PassChangeWriter.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/cashdesk/Egyebfizmod.h"
#include "frontdesk/passes/Berletalkalomnovel.h"
#include "frontdesk/passes/Berletetervenyesit.h"
#include "frontdesk/passes/Berletethosszabbit.h"
#include "frontdesk/passes/Berletkulcs.h"
#include "frontdesk/passes/Berletreszlet.h"
#include "frontdesk/passes/Berletszunetel.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/RecordingDoubles.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace kelvora;
using testsupport::Row;
using testsupport::Rows;

namespace {

// An unparsable text would make the dereference undefined, so this is for well-formed literals
// only. Amounts are compared as decimals throughout and never as floating point.
db::Decimal dec(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

// --- The arithmetic -----------------------------------------------------------------

struct ProposalCase : NamedCase {
    // The price is kept as text so that it becomes an exact decimal. A count of 0 and an expected
    // -1 are markers inside the table and are turned into "no value" by the test body; neither is
    // handed to the code under test.
    const char* price;
    int divisor;
    int count;              // 0: the count field is empty
    std::int64_t expected;  // -1: no proposal
};
class ProposalTest : public ::testing::TestWithParam<ProposalCase> {};

// The price is multiplied by the count before it is divided and rounded, or at least with the
// fraction kept. 2500 / 8 is 312.5 and goes down to the even 312; for three it is 937.5 and goes
// up to the even 938. 10000 / 3 times 3 gives 10000 again, where rounding first would give 9999.
TEST_P(ProposalTest, PricePerDayOrOccasionTimesCountTiesToEven) {
    const auto& c = GetParam();
    const auto got = ProposedAmount(dec(c.price), c.divisor, c.count ? std::optional<int>(c.count) : std::nullopt);
    if (c.expected < 0)
        EXPECT_FALSE(got);
    else
        EXPECT_EQ(got, std::optional<std::int64_t>(c.expected));
}

INSTANTIATE_TEST_SUITE_P(Rows, ProposalTest,
                         ::testing::Values(ProposalCase{{"ThirtyDays"}, "15000", 30, 1, 500},
                                           ProposalCase{{"HalfDownToEven"}, "2500", 8, 1, 312},
                                           ProposalCase{{"TwoDaysExact"}, "2500", 8, 2, 625},
                                           ProposalCase{{"HalfUpToEven"}, "2500", 8, 3, 938},
                                           ProposalCase{{"EmptyCountIsOne"}, "2500", 8, 0, 312},
                                           ProposalCase{{"TenOccasions"}, "12000", 10, 3, 3600},
                                           ProposalCase{{"EightOccasions"}, "10000", 8, 1, 1250},
                                           ProposalCase{{"SixteenOccasions"}, "10000", 16, 1, 625},
                                           ProposalCase{{"ThirdsNoHalf"}, "10000", 3, 1, 3333},
                                           ProposalCase{{"ThirdsBackToWhole"}, "10000", 3, 3, 10000},
                                           ProposalCase{{"ZeroDivisorNoProposal"}, "10000", 0, 1, -1}),
                         CaseName());

struct ExpiryCase : NamedCase {
    bool add;
    bool fromToday;
    int n;
    int expiryFromToday;  // the pass's expiry date, days from today
    int days;             // LEJARNAP = ERVNAP
};
class ExpiryMovesTest : public ::testing::TestWithParam<ExpiryCase> {};

// DayMoves lists the days for the expiry, the validity end and the first valid day, in that order.
// This dialog moves the first two together and never the third.
TEST_P(ExpiryMovesTest, DaysTheExpiryAndTheValidityEndMove) {
    const auto& c = GetParam();
    const QDate today(2026, 12, 14);
    const DayMoves m = ExpiryMoves(c.add ? ChangeDirection::Add : ChangeDirection::Take,
                                   c.fromToday ? ExpiryReference::FromToday : ExpiryReference::FromExpiry, c.n,
                                   today.addDays(c.expiryFromToday), today);
    EXPECT_EQ(m, (DayMoves{c.days, c.days, 0}));
}

// From today means that the new expiry is today plus the count, so the move is the count less the
// days still left: 10 with an expiry 5 days ago is 15, with 4 days left 6, with 30 left -20, which
// shortens the pass. Taking away ignores that choice and counts from the expiry, -7 in both rows.
INSTANTIATE_TEST_SUITE_P(Rows, ExpiryMovesTest,
                         ::testing::Values(ExpiryCase{{"FromExpiry"}, true, false, 10, -5, 10},
                                           ExpiryCase{{"TodayAfterExpired"}, true, true, 10, -5, 15},
                                           ExpiryCase{{"TodayBeforeExpiry"}, true, true, 10, 4, 6},
                                           ExpiryCase{{"TodayExpiresToday"}, true, true, 10, 0, 10},
                                           ExpiryCase{{"TodayFarExpiryMovesBack"}, true, true, 10, 30, -20},
                                           ExpiryCase{{"TakeFromExpiry"}, false, false, 7, 30, -7},
                                           ExpiryCase{{"TakeFromTodayCountsFromExpiry"}, false, true, 7, 30, -7}),
                         CaseName());

// Unlike the expiry change, this one leaves the expiry at 0 for both reference days. The direction
// gives the sign and the reference picks the single field that moves.
TEST(ValidityMoves, OnlyTheChosenDayMoves) {
    EXPECT_EQ(ValidityMoves(ChangeDirection::Add, ValidityReference::LastDay, 5), (DayMoves{0, 5, 0}));
    EXPECT_EQ(ValidityMoves(ChangeDirection::Take, ValidityReference::LastDay, 5), (DayMoves{0, -5, 0}));
    EXPECT_EQ(ValidityMoves(ChangeDirection::Add, ValidityReference::FirstDay, 3), (DayMoves{0, 0, 3}));
    EXPECT_EQ(ValidityMoves(ChangeDirection::Take, ValidityReference::FirstDay, 3), (DayMoves{0, 0, -3}));
}

// The count is the distance alone, the same 7 for a date a week before or after, because the
// direction of the dialog carries the sign. ShownDate goes the other way and crosses a month end:
// 27 February 2026 plus 2 is 1 March.
TEST(PickedDate, CountsWholeDaysWithoutSign) {
    const QDate ref(2026, 12, 14);
    EXPECT_EQ(CountFromPickedDate(ref.addDays(7), ref), 7);
    EXPECT_EQ(CountFromPickedDate(ref.addDays(-7), ref), 7);
    EXPECT_EQ(CountFromPickedDate(ref, ref), 0);
    EXPECT_EQ(ShownDate(ref, ChangeDirection::Take, 7), ref.addDays(-7));
    EXPECT_EQ(ShownDate(QDate(2026, 2, 27), ChangeDirection::Add, 2), QDate(2026, 3, 1));
}

// 0 is a valid count and differs from no count at all. A sign is refused because the direction
// belongs to the dialog, and 99999 is well formed but above the 36500 that the refusal message
// names as the limit.
TEST(ChangeCount, WholeNumbersOnly) {
    EXPECT_EQ(ParseChangeCount(" 12 "), std::optional<int>(12));
    EXPECT_EQ(ParseChangeCount("0"), std::optional<int>(0));
    EXPECT_FALSE(ParseChangeCount(""));
    EXPECT_FALSE(ParseChangeCount("-3"));
    EXPECT_FALSE(ParseChangeCount("2,5"));
    EXPECT_FALSE(ParseChangeCount("abc"));
    EXPECT_FALSE(ParseChangeCount("99999"));
    EXPECT_EQ(CountOrOne(""), "1");
}

// The order in a row is all and then open, while InstalmentChoices takes open first; the test body
// swaps them.
struct InstalmentCountCase : NamedCase {
    bool pay;
    int all, open;
    int offered;
};
class InstalmentCountTest : public ::testing::TestWithParam<InstalmentCountCase> {};

TEST_P(InstalmentCountTest, TheListOffersOneUpTo) {
    const auto& c = GetParam();
    EXPECT_EQ(InstalmentChoices(c.pay ? ChangeDirection::Add : ChangeDirection::Take, c.open, c.all), c.offered);
}

// Paying offers what is still open. A refund offers what is paid less the first instalment, which
// stays: of 6 with 2 open, 4 are paid and 3 can be given back; with 5 open only the first is paid
// and nothing is offered.
INSTANTIATE_TEST_SUITE_P(Rows, InstalmentCountTest,
                         ::testing::Values(InstalmentCountCase{{"PayTwoOpen"}, true, 6, 2, 2},
                                           InstalmentCountCase{{"RefundAllButTheFirstPaid"}, false, 6, 2, 3},
                                           InstalmentCountCase{{"PayAllPaid"}, true, 6, 0, 0},
                                           InstalmentCountCase{{"RefundOnlyFirstPaid"}, false, 6, 5, 0},
                                           InstalmentCountCase{{"RefundEverythingPaid"}, false, 6, 0, 5}),
                         CaseName());

// The days are a plain length and stay positive for a refund as well; the direction shows only in
// the resulting last day.
struct InstalmentDayCase : NamedCase {
    bool pay;
    int k;
    int days;
    int lastDay;  // days from the validity end
};
class InstalmentDayTest : public ::testing::TestWithParam<InstalmentDayCase> {};

// ERVNAP 30, two instalments open, the expiry 45 days after the validity end.
TEST_P(InstalmentDayTest, DaysPerInstalmentTheLastOneToTheExpiry) {
    const auto& c = GetParam();
    const QDate until(2026, 12, 24);
    const InstalmentMove m =
        InstalmentMoveFor(c.pay ? ChangeDirection::Add : ChangeDirection::Take, c.k, 2, 30, until, until.addDays(45));
    EXPECT_EQ(m, (InstalmentMove{c.days, until.addDays(c.lastDay)}));
}

// Each instalment is worth 30 days until the last open one is paid, which takes the validity to
// the expiry: one of two gives 30, both give 45 and not 60. A refund has no such end rule and goes
// back by 30 for each instalment.
INSTANTIATE_TEST_SUITE_P(Rows, InstalmentDayTest,
                         ::testing::Values(InstalmentDayCase{{"PayOneOfTwo"}, true, 1, 30, 30},
                                           InstalmentDayCase{{"PayTheLastToTheExpiry"}, true, 2, 45, 45},
                                           InstalmentDayCase{{"RefundOne"}, false, 1, 30, -30},
                                           InstalmentDayCase{{"RefundTwoByTheirDays"}, false, 2, 60, -60},
                                           InstalmentDayCase{{"RefundThree"}, false, 3, 90, -90}),
                         CaseName());

// --- The dialogs on a real database --------------------------------------------------

// The controls every pass change dialog names alike, by their designer names.
constexpr char kChangeAmount[] = "Edit1";
constexpr char kChangeCount[] = "Edit2";
constexpr char kChangeNote[] = "Edit4";
constexpr char kChangeMemberName[] = "DBEdit1";
constexpr char kChangeOccasionsLeft[] = "DBEdit5";
constexpr char kChangePayLabel[] = "Panel14";
constexpr char kChangePay[] = "CheckBox2";
constexpr char kChangeCard[] = "RadioButton3";
constexpr char kChangeMixed[] = "RadioButton4";
constexpr char kChangeOtherOption[] = "RadioButton5";
constexpr char kChangeDate[] = "DateTimePicker1";
// The locker key's own (Berletkulcs).
constexpr char kKeyRemoval[] = "RadioButton6";
// The suspension's (Berletszunetel).
constexpr char kSuspensionNote[] = "Edit4";
constexpr char kSuspensionFirstDay[] = "DateTimePicker1";
constexpr char kSuspensionLastDay[] = "DateTimePicker2";
constexpr char kSuspensionPay[] = "CheckBox2";
constexpr char kSuspensionFee[] = "DBEdit5";
constexpr char kSuspensionPaymentModes[] = "DBLookupComboBox2";
// The instalments' (Berletreszlet).
constexpr char kInstalmentCount[] = "ComboBox1";
constexpr char kInstalmentDays[] = "Edit8";
constexpr char kInstalmentTotal[] = "Edit1";
constexpr char kInstalmentPrice[] = "Edit7";
constexpr char kInstalmentNote[] = "Edit4";
constexpr char kInstalmentValidUntil[] = "DateTimePicker2";
constexpr char kInstalmentPaymentModes[] = "DBLookupComboBox2";

// A dialog's controls.
struct Form {
    // The fields fetched through find are in every dialog this is used on. The others are looked
    // up directly and may be null, since not each dialog has them, so a test may use them only
    // where it knows that they exist.
    explicit Form(QDialog* d)
        : amount(find<QLineEdit>(d, kChangeAmount)), count(find<QLineEdit>(d, kChangeCount)),
          note(find<QLineEdit>(d, kChangeNote)),
          memberName(d->findChild<QLineEdit*>(QString::fromLatin1(kChangeMemberName))),
          occasionsLeft(d->findChild<QLineEdit*>(QString::fromLatin1(kChangeOccasionsLeft))),
          payLabel(find<QLabel>(d, kChangePayLabel)), payBox(find<QCheckBox>(d, kChangePay)),
          card(find<QRadioButton>(d, kChangeCard)), mixed(find<QRadioButton>(d, kChangeMixed)),
          otherOption(d->findChild<QRadioButton*>(QString::fromLatin1(kChangeOtherOption))),
          date(d->findChild<QDateEdit*>(QString::fromLatin1(kChangeDate))) {}
    template <class W>
    static W* find(QDialog* d, const char* name) {
        W* w = d->findChild<W*>(QString::fromLatin1(name));
        // The failed expectation names the missing control but does not stop the test, and the
        // null pointer is still returned.
        EXPECT_NE(w, nullptr) << name;
        return w;
    }
    QLineEdit *amount, *count, *note, *memberName, *occasionsLeft;
    QLabel* payLabel;
    QCheckBox* payBox;
    QRadioButton *card, *mixed, *otherOption;
    QDateEdit* date;
};

using HostDouble = frontdesktest::RecordingPassChangeHost;

// Answers for the split payment without opening a window. A test sets confirm before the click,
// and the ledger keys and signs kept here show which ledger row the parts were recorded on.
class SplitDouble : public SplitPayment {
public:
    bool confirm = true;
    QString due;
    int shown = 0;
    QList<int> ledgerKeys;
    QStringList signs;
    void SetAmountDue(const QString& amount) override { due = amount; }
    bool showSplitPayment() override {
        ++shown;
        return confirm;
    }
    bool WasConfirmed() const override { return confirm; }
    void RecordSplitPayment(int, int, int ledgerEntry, int, int, int, int, const QString& sign,
                            const QString&) override {
        ledgerKeys << ledgerEntry;
        signs << sign;
    }
};

// Sets up two members with one pass each and every change dialog on one data module. Tests select
// a pass, act inside the shown dialog through whileShown, and then read the pass, the change log,
// the ledger and the card balance back from the database instead of asking the dialog.
class PassChangeTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        today = QDate(2026, 12, 14);
        clock.setNow(QDateTime(today, QTime(10, 0)));
        // The two prices return as amounts in the tests: 500 for each occasion left is the
        // surcharge the expiry change opens with, and 2000 is what the locker key costs.
        frontdesktest::addWorkstation(harness(), 1, {{"BERLETLEJAROSSZEG", 500}, {"KULCSAR", 2000}});
        op = frontdesktest::addOperator(harness(), {{"NEV", "Recepciós Rita"}, {"BERLETSZUNNAP", 6}});
        // The rights catalogue's entries of the main window's buttons, as the program registers them.
        for (const auto& [name, caption] :
             {std::pair{"BitBtn67", "Lej+"}, std::pair{"BitBtn68", "Lej-"}, std::pair{"BitBtn108", "Érv+"},
              std::pair{"BitBtn107", "Érv-"}, std::pair{"BitBtn21", "Alk+"}, std::pair{"BitBtn20", "Alk-"},
              std::pair{"BitBtn157", "BK"}, std::pair{"BitBtn125", "Sz+"}, std::pair{"BitBtn91", "Rész+"},
              std::pair{"BitBtn92", "Rész-"}})
            rights[name] = insert("JOGOK", {{"MEGNEV", QString::fromUtf8(caption)},
                                            {"FORMNAME", "Form1"},
                                            {"KOMPNAME", name},
                                            {"EXE", "KELVORA.EXE"}});
        // The figures are chosen to divide evenly: 15000 over LEJARNAP 30 proposes 500 a day.
        // RAFIZET 1500 is the fee the suspension shows.
        type = insert("BERLETEK", {{"MEGNEV", "Havi bérlet"},
                                   {"AR", 15000},
                                   {"ALKALOM", 12},
                                   {"LEJARNAP", 30},
                                   {"ERVNAP", 30},
                                   {"NAPIJEGY", "F"},
                                   {"AKTIV", "T"},
                                   {"EGYENISZIN", "T"},
                                   {"SZIN", 0x00FFFF},
                                   {"RAFIZET", 1500},
                                   {"ALKAZON", 1}});
        // Anna can pay from her card and Béla cannot: his balance of 0 is what the card refusal
        // needs and what makes a payment onto the card easy to see.
        anna = member("Kiss Anna", "12345", 5000);
        bela = member("Nagy Béla", "23456", 0);
        annaPass = pass(9001, anna, 15000, 12, 12, today.addDays(10));
        belaPass = pass(9002, bela, 15000, 12, 12, today.addDays(20));
        dm = frontdesktest::frontDeskModule(db());
        dmPtr = dm.get();
        dm->dataset("Alk").open();
        dm->dataset("Alk").locate("AZON", op);
        dm->dataset("Ibini").open();
        dm->dataset("Ibini").locate("AZON", 1);
        dm->dataset("BTorzsQuery1").open();
        split = std::make_unique<SplitDouble>();
        // Ownership of the hosts moves into the dialogs below. The plain pointers taken first are
        // only for looking at the recordings and are valid as long as the dialogs live.
        auto h1 = std::make_unique<HostDouble>(dmPtr, op);
        auto h2 = std::make_unique<HostDouble>(dmPtr, op);
        auto h3 = std::make_unique<HostDouble>(dmPtr, op);
        expiryHost = h1.get();
        validityHost = h2.get();
        occasionsHost = h3.get();
        expiry = std::make_unique<TBerletethosszabbit>(*dm, std::move(h1), clock);
        // Only the expiry dialog gets the split payment here; a test that needs it in another
        // dialog has to connect it itself.
        expiry->setSplitPayment(split.get());
        validity = std::make_unique<TBerletetervenyesit>(*dm, std::move(h2), clock);
        occasions = std::make_unique<TBerletalkalomnovel>(*dm, std::move(h3), clock);
        auto h4 = std::make_unique<HostDouble>(dmPtr, op);
        auto h5 = std::make_unique<HostDouble>(dmPtr, op);
        suspensionHost = h5.get();
        lockerKey = std::make_unique<TBerletkulcs>(*dm, std::move(h4), clock);
        // The session is filled from the data module, so this comes after the operator and the
        // workstation have been located, and before the suspension dialog that is built with the
        // session.
        session.takeFrom(*dm);
        suspension = std::make_unique<TBerletszunetel>(*dm, session, std::move(h5), clock);
        auto h6 = std::make_unique<HostDouble>(dmPtr, op);
        instalmentsHost = h6.get();
        instalments = std::make_unique<TBerletreszlet>(*dm, std::move(h6), clock);
    }
    // The dialogs were built on the data module and go before it. With them go their hosts, so the
    // plain host pointers must not be used from here on.
    void TearDown() override {
        instalments.reset();
        suspension.reset();
        lockerKey.reset();
        occasions.reset();
        validity.reset();
        expiry.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }

    int member(const char* name, const char* code, int balance) {
        return insert("TAGOK", {{"NEV", QString::fromUtf8(name)},
                                {"EAN", code},
                                {"AKTIV", "T"},
                                {"OSSZEG", balance},
                                {"HITELOSSZEG", 0},
                                {"ALKAZON", 1}});
    }
    // Validity end and expiry are set to the same day, and the sale and the first valid day lie 20
    // days back. A test that needs the two ends apart, as the instalments do, changes the row by
    // SQL before it selects the pass.
    int pass(int key, int who, int price, int atSale, int left, const QDate& expires) {
        insert("BTORZS", {{"AZON", key},
                          {"TAGOKAZON", who},
                          {"BERLETEKAZON", type},
                          {"EAN", QString::number(key)},
                          {"BERLETAR", price},
                          {"EALK", atSale},
                          {"ALKALOM", left},
                          {"MENNYISEG", 1},
                          {"FIZMODAZON", 1},
                          {"VASMODAZON", 1},
                          {"ALKAZON", op},
                          {"EGYSEGAZON", 1},
                          {"DATUM", QDateTime(today.addDays(-20), QTime(9, 0))},
                          {"ERVDATUM", today.addDays(-20)},
                          {"ERVDATUMIG", expires},
                          {"LEJARDATUM", expires}});
        return key;
    }
    // The pass list on the pass, as the receptionist selects it.
    void select(int passKey) {
        // The list is read again so that changes made by SQL in the test are in it. The dialogs
        // work on the row this leaves current, so it has to come before whileShown.
        db::Dataset& list = dm->dataset("BTorzsQuery1");
        list.close();
        list.open();
        ASSERT_TRUE(list.locate("AZON", passKey));
    }
    int listKey() { return dm->dataset("BTorzsQuery1").field("AZON").toInt(); }
    // Prepares and shows the dialog, runs `act` inside it and closes what is still open.
    void whileShown(PassChangeDialog& dialog, const QString& sign, const std::function<void()>& act) {
        bool ran = false;
        // changeSelectedPass blocks while the dialog is open, so the action is queued beforehand
        // and runs from the dialog's own event loop. Called after it, the action would find the
        // dialog closed.
        QTimer::singleShot(0, [&] {
            ran = true;
            act();
            // A refused change leaves the dialog open, and without this the blocking call would
            // never return. It also means that a test wanting to know whether the dialog stayed
            // open must ask inside its action.
            if (dialog.isVisible()) dialog.reject();
        });
        dialog.changeSelectedPass(sign);
        // If the dialog never opened, the action and its expectations would be skipped silently;
        // this makes that a failure.
        EXPECT_TRUE(ran);
    }
    Row passRow(int key) { return row("select * from BTORZS where AZON = :A", {{"A", key}}); }
    Rows logRows(int key) { return rows("select * from MODOSITASOK where BTORZSAZON = :A", {{"A", key}}); }
    Rows ledgerRows(int key) { return rows("select * from TTORZS where BTORZSAZON = :A", {{"A", key}}); }
    db::Decimal balance(int who) {
        return value("select OSSZEG from TAGOK where AZON = :A", {{"A", who}}).value<db::Decimal>();
    }

    int op = 0, type = 0, anna = 0, bela = 0, annaPass = 0, belaPass = 0;
    std::map<std::string, int> rights;
    std::unique_ptr<db::DataModule> dm;
    db::DataModule* dmPtr = nullptr;
    std::unique_ptr<SplitDouble> split;
    HostDouble* expiryHost = nullptr;
    HostDouble* validityHost = nullptr;
    HostDouble* occasionsHost = nullptr;
    std::unique_ptr<TBerletethosszabbit> expiry;
    std::unique_ptr<TBerletetervenyesit> validity;
    std::unique_ptr<TBerletalkalomnovel> occasions;
    HostDouble* suspensionHost = nullptr;
    std::unique_ptr<TBerletkulcs> lockerKey;
    Session session;
    std::unique_ptr<TBerletszunetel> suspension;
    HostDouble* instalmentsHost = nullptr;
    std::unique_ptr<TBerletreszlet> instalments;
};

// The opening amount and the later proposals come from different rules. It opens with 12 occasions
// × 500 = 6000, and as soon as the count is edited the price per day takes over: 15000 / 30 × 2 =
// 1000.
TEST_F(PassChangeTest, ExpiryOpensWithTheSurchargeThenProposesByTheCount) {
    select(annaPass);
    whileShown(*expiry, "+", [&] {
        Form f(expiry.get());
        EXPECT_EQ(expiry->windowTitle(), "Bérletet hosszabbít");
        EXPECT_EQ(f.payLabel->text(), "Befizet");
        EXPECT_EQ(f.memberName->text(), "Kiss Anna");
        EXPECT_EQ(f.occasionsLeft->text(), "12");
        EXPECT_EQ(f.count->text(), "1");
        EXPECT_EQ(f.note->text(), "Lej+ főmenü");
        // 12 occasions left × 500.
        EXPECT_EQ(f.amount->text(), "6000");
        // The pass expires in 10 days and the count opens at 1, so the dialog shows day 11.
        EXPECT_EQ(f.date->date(), today.addDays(11));
        f.count->setText("2");
        // setText changes the text without the signal that stands for typing, so textEdited is
        // sent by hand. Without it the dialog would not compute a new proposal or date.
        emit f.count->textEdited("2");
        EXPECT_EQ(f.amount->text(), "1000");
        EXPECT_EQ(f.date->date(), today.addDays(12));
        // "Mai naptól": from today.
        f.otherOption->click();
        EXPECT_EQ(f.date->date(), today.addDays(2));
        // A picked date gives the count back.
        f.date->setDate(today.addDays(7));
        emit f.date->userDateChanged(today.addDays(7));
        // The reference is still today, so a date 7 days ahead gives a count of 7 and an amount of
        // 7 × 500 = 3500.
        EXPECT_EQ(f.count->text(), "7");
        EXPECT_EQ(f.amount->text(), "3500");
    });
}

// Ten days at 500 make 5000. Both dates move from day 10 to day 20, and the one payment has to
// agree in the ledger and on the customer display, with the log row pointing at the rights entry
// of the "Lej+" button.
TEST_F(PassChangeTest, ExpiryPaidInCashWritesChangeLogAndLedgerAsOne) {
    select(annaPass);
    whileShown(*expiry, "+", [&] {
        Form f(expiry.get());
        f.count->setText("10");
        emit f.count->textEdited("10");
        // The box starts unticked in this dialog, and the click is what makes the change a paid
        // one; without it no ledger row would be written.
        f.payBox->click();
        expiry->onOkClicked();
    });
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    const Row p = passRow(annaPass);
    EXPECT_EQ(p["LEJARDATUM"].toDate(), today.addDays(20));
    EXPECT_EQ(p["ERVDATUMIG"].toDate(), today.addDays(20));
    const Rows log = logRows(annaPass);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0]["JOGOKAZON"].toInt(), rights["BitBtn67"]);
    EXPECT_EQ(log[0]["ERTEK"].toInt(), 10);
    EXPECT_EQ(log[0]["MEGJEGY"].toString(), "Lej+ főmenü");
    EXPECT_EQ(log[0]["ALKAZON"].toInt(), op);
    const Rows ledger = ledgerRows(annaPass);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(ledger[0]["MEGJEGY"].toString(), "BÉRLET HOSSZABBÍTÁS!");
    EXPECT_EQ(ledger[0]["OSSZEG"].value<db::Decimal>(), dec("5000"));
    EXPECT_EQ(ledger[0]["FIZMODAZON"].toInt(), 1);
    EXPECT_EQ(ledger[0]["BEKIFIZMODAZON"].toInt(), 1);
    EXPECT_EQ(ledger[0]["TAGOKAZON"].toInt(), anna);
    EXPECT_EQ(ledger[0]["EGYEBMEGNEV"].toString(), "Kiss Anna");
    EXPECT_EQ(ledger[0]["EGYSEGAZON"].toInt(), 1);
    EXPECT_EQ(expiryHost->display, QList<db::Decimal>{dec("5000")});
    EXPECT_EQ(listKey(), annaPass);
}

TEST_F(PassChangeTest, MaiNaptolOnAnExpiredPassCountsFromToday) {
    exec("update BTORZS set LEJARDATUM = :D, ERVDATUMIG = :D where AZON = :A",
         {{"D", today.addDays(-5)}, {"A", annaPass}});
    select(annaPass);
    whileShown(*expiry, "+", [&] {
        Form f(expiry.get());
        f.otherOption->click();
        f.count->setText("10");
        emit f.count->textEdited("10");
        EXPECT_EQ(f.date->date(), today.addDays(10));
        expiry->onOkClicked();
    });
    EXPECT_EQ(passRow(annaPass)["LEJARDATUM"].toDate(), today.addDays(10));
    // The expiry really moves 15 days, from 5 days ago to 10 days ahead. The log keeps the 10 the
    // user typed and not the distance moved.
    EXPECT_EQ(logRows(annaPass)[0]["ERTEK"].toInt(), 10);
    // Not paid: no ledger row, the display left alone.
    EXPECT_TRUE(ledgerRows(annaPass).isEmpty());
    EXPECT_TRUE(expiryHost->display.isEmpty());
}

// The amount is the signed one expected in the ledger; what the test types is 1000 without a sign
// in each row.
struct SignCase : NamedCase {
    int dialog;  // 0 expiry, 1 validity, 2 occasions
    const char* sign;
    const char* component;
    const char* tag;
    int amount;  // ledger amount for a count of 2 paid in cash
};
class LedgerSignTest : public PassChangeTest, public ::testing::WithParamInterface<SignCase> {};

TEST_P(LedgerSignTest, TagSignAndLogKeyPerDialogAndDirection) {
    const auto& c = GetParam();
    // The casts are needed because the three branches have different pointer types, and the
    // conditional operator wants one common type.
    PassChangeDialog* d = c.dialog == 0   ? static_cast<PassChangeDialog*>(expiry.get())
                          : c.dialog == 1 ? static_cast<PassChangeDialog*>(validity.get())
                                          : static_cast<PassChangeDialog*>(occasions.get());
    select(annaPass);
    whileShown(*d, c.sign, [&] {
        auto* count = widget<QLineEdit>(kChangeCount, d);
        count->setText("2");
        emit count->textEdited("2");
        widget<QCheckBox>(kChangePay, d)->click();
        // Typed after the count, as a count edit replaces the amount with a new proposal. The
        // dialogs propose differently, so a fixed 1000 lets the rows differ by direction alone.
        widget<QLineEdit>(kChangeAmount, d)->setText("1000");
        d->onOkClicked();
    });
    const Rows log = logRows(annaPass);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0]["JOGOKAZON"].toInt(), rights[c.component]);
    // The log value takes the direction's sign too: a count of 2 is logged as 2 for adding and -2
    // for taking away, whether days or occasions are changed.
    EXPECT_EQ(log[0]["ERTEK"].toInt(), QString::fromLatin1(c.sign) == "+" ? 2 : -2);
    const Rows ledger = ledgerRows(annaPass);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(ledger[0]["MEGJEGY"].toString(), QString::fromUtf8(c.tag));
    EXPECT_EQ(ledger[0]["OSSZEG"].value<db::Decimal>(), db::Decimal::fromInt(c.amount));
}

INSTANTIATE_TEST_SUITE_P(Rows, LedgerSignTest,
                         ::testing::Values(SignCase{{"ExpiryIn"}, 0, "+", "BitBtn67", "BÉRLET HOSSZABBÍTÁS!", 1000},
                                           SignCase{{"ExpiryOut"}, 0, "-", "BitBtn68", "BÉRLET HOSSZABBÍTÁS!", -1000},
                                           SignCase{{"ValidityIn"}, 1, "+", "BitBtn108", "BÉRLET ÉRVÉNYESÍTÉS!", 1000},
                                           SignCase{
                                               {"ValidityOut"}, 1, "-", "BitBtn107", "BÉRLET ÉRVÉNYESÍTÉS!", -1000},
                                           SignCase{{"OccasionsIn"}, 2, "+", "BitBtn21", "BÉRLET ALKALOM!", 1000},
                                           SignCase{{"OccasionsOut"}, 2, "-", "BitBtn20", "BÉRLET ALKALOM!", -1000}),
                         CaseName());

// Adding takes the amount from the card, 5000 - 1200 = 3800, and one occasion brings the pass to
// 13. Taking away is a payment to the member: Béla's 0 becomes 2500 and the ledger shows -2500, so
// the balance check must not apply in that direction.
TEST_F(PassChangeTest, CardDebitAndCreditFollowTheDirection) {
    select(annaPass);
    whileShown(*occasions, "+", [&] {
        Form f(occasions.get());
        f.payBox->click();
        f.card->click();
        f.amount->setText("1200");
        occasions->onOkClicked();
    });
    EXPECT_EQ(balance(anna), dec("3800"));
    EXPECT_EQ(passRow(annaPass)["ALKALOM"].toInt(), 13);
    EXPECT_EQ(ledgerRows(annaPass)[0]["FIZMODAZON"].toInt(), 3);
    // A payment out goes onto the card whatever the balance.
    select(belaPass);
    whileShown(*occasions, "-", [&] {
        Form f(occasions.get());
        f.count->setText("2");
        emit f.count->textEdited("2");
        f.card->click();
        f.amount->setText("2500");
        occasions->onOkClicked();
    });
    EXPECT_EQ(balance(bela), dec("2500"));
    EXPECT_EQ(passRow(belaPass)["ALKALOM"].toInt(), 10);
    EXPECT_EQ(ledgerRows(belaPass)[0]["OSSZEG"].value<db::Decimal>(), dec("-2500"));
}

// The balance is checked twice, on choosing the card and again on OK, and the second check holds
// even though the payment box was never ticked. The first message is cleared so that the second
// can be told from it.
TEST_F(PassChangeTest, CardTooLowRefusesEvenUnpaidAndKeepsTheDialog) {
    select(belaPass);
    bool stillShown = false;
    whileShown(*validity, "+", [&] {
        Form f(validity.get());
        f.card->click();  // warns at once
        EXPECT_EQ(ui::Messages::shownTexts().value(0), "A tag kártyáján csak 0 Ft. összeg van!");
        ui::Messages::clearShown();
        validity->onOkClicked();
        // Noted inside the action because whileShown closes a dialog that is still open before it
        // returns.
        stillShown = validity->isVisible();
    });
    EXPECT_TRUE(stillShown);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"A tag kártyáján csak 0 Ft. összeg van!"});
    EXPECT_TRUE(logRows(belaPass).isEmpty());
    EXPECT_EQ(passRow(belaPass)["ERVDATUMIG"].toDate(), today.addDays(20));
    EXPECT_EQ(balance(bela), dec("0"));
}

// The surcharge of 6000 goes to the split payment as the amount due. The parts refer to the ledger
// row by its key, so that row has to be written before they are recorded.
TEST_F(PassChangeTest, MixedPaymentRecordsItsSplitLinesOnTheLedgerRow) {
    select(annaPass);
    whileShown(*expiry, "+", [&] {
        Form f(expiry.get());
        // Choosing "Vegyes" ticks the payment box: a confirmed split is always recorded.
        ASSERT_FALSE(f.payBox->isChecked());
        f.mixed->click();
        EXPECT_TRUE(f.payBox->isChecked());
        expiry->onOkClicked();
    });
    const Rows ledger = ledgerRows(annaPass);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(ledger[0]["FIZMODAZON"].toInt(), 9);
    EXPECT_EQ(split->due, "6000");
    EXPECT_EQ(split->ledgerKeys, QList<int>{ledger[0]["AZON"].toInt()});
    EXPECT_EQ(split->signs, QStringList{"+"});
}

TEST_F(PassChangeTest, MixedRefusedWithoutPaymentOrConfirmation) {
    select(annaPass);
    whileShown(*expiry, "+", [&] {
        Form f(expiry.get());
        f.mixed->click();
        // Choosing the mixed payment ticked the box, so this click takes the tick away again and
        // makes the contradiction the dialog must refuse.
        f.payBox->click();  // unticked again
        expiry->onOkClicked();
        EXPECT_EQ(ui::Messages::shownTexts().value(0), kMixedNeedsPayment);
        f.payBox->click();
        // The second refusal is a different one: the payment is ticked again, but the split is
        // opened and not confirmed. No part may be recorded in either case.
        split->confirm = false;
        ui::Messages::clearShown();
        expiry->onOkClicked();
        EXPECT_EQ(ui::Messages::shownTexts().value(0), kMixedNotConfirmed);
        EXPECT_TRUE(expiry->isVisible());
    });
    EXPECT_TRUE(logRows(annaPass).isEmpty());
    EXPECT_TRUE(ledgerRows(annaPass).isEmpty());
    EXPECT_TRUE(split->ledgerKeys.isEmpty());
}

struct RefusalCase : NamedCase {
    const char* count;
    const char* amount;  // with the payment box ticked
    const char* message;
};
class InputRefusalTest : public PassChangeTest, public ::testing::WithParamInterface<RefusalCase> {};

// The typed text has to stay in the field after the refusal so that it can be corrected. One
// message is expected exactly, and the pass must still have its 12 occasions.
TEST_P(InputRefusalTest, CheckedBeforeAnythingIsWritten) {
    select(annaPass);
    whileShown(*occasions, "-", [&] {
        Form f(occasions.get());
        f.count->setText(QString::fromUtf8(GetParam().count));
        emit f.count->textEdited(f.count->text());
        f.payBox->click();
        f.amount->setText(QString::fromLatin1(GetParam().amount));
        occasions->onOkClicked();
        EXPECT_TRUE(occasions->isVisible());
        EXPECT_EQ(f.count->text(), QString::fromUtf8(GetParam().count));
    });
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QString::fromUtf8(GetParam().message)});
    EXPECT_TRUE(logRows(annaPass).isEmpty());
    EXPECT_TRUE(ledgerRows(annaPass).isEmpty());
    EXPECT_EQ(passRow(annaPass)["ALKALOM"].toInt(), 12);
}

// A row has one fault at a time, so its message shows which check spoke. In the last row 13 is a
// valid count in itself and fails only against the 12 occasions left on the pass.
INSTANTIATE_TEST_SUITE_P(
    Rows, InputRefusalTest,
    ::testing::Values(
        RefusalCase{{"CountNotANumber"},
                    "két",
                    "1000",
                    "A(z) \"két\" nem érvényes alkalomszám! (0 és 36500 közötti egész szám)"},
        RefusalCase{{"AmountNotANumber"}, "2", "sok", "\"Befizet\": \"sok\" nem érvényes összeg!"},
        RefusalCase{{"AmountWithSign"}, "2", "-1000", "\"Befizet\": az összeget előjel nélkül kell megadni!"},
        RefusalCase{{"MoreThanLeft"}, "13", "1000", "A bérleten csak 12 alkalom van, ennél többet nem lehet levenni!"}),
    CaseName());

// The occasions change divides the price by the occasions at sale and the validity change by
// LEJARNAP of the pass type. When the divisor is 0 the amount field stays empty rather than
// showing 0, which would read as a free change.
TEST_F(PassChangeTest, NoProposalWhenThePassHasNoOccasionsAtSale) {
    exec("update BTORZS set EALK = 0 where AZON = :A", {{"A", annaPass}});
    select(annaPass);
    whileShown(*occasions, "+", [&] { EXPECT_EQ(Form(occasions.get()).amount->text(), ""); });
    exec("update BERLETEK set LEJARNAP = 0 where AZON = :A", {{"A", type}});
    // The list is not selected again after the update, so the empty amount also shows that the
    // days of the type are read when the dialog opens.
    whileShown(*validity, "+", [&] { EXPECT_EQ(Form(validity.get()).amount->text(), ""); });
}

// The first valid day goes from 20 to 23 days back while the validity end and the expiry stay on
// day 10. Taking days away thus makes this pass longer, because the earlier first day is what
// moves.
TEST_F(PassChangeTest, ValidityFromTheFirstDayMovesOnlyTheFirstDay) {
    select(annaPass);
    whileShown(*validity, "-", [&] {
        Form f(validity.get());
        EXPECT_EQ(validity->windowTitle(), "Bérlet érvenyesség csökkentése");
        EXPECT_EQ(f.payLabel->text(), "Kifizet");
        EXPECT_FALSE(f.mixed->isVisible());
        f.otherOption->click();
        f.count->setText("3");
        emit f.count->textEdited("3");
        EXPECT_EQ(f.date->date(), today.addDays(-23));
        validity->onOkClicked();
    });
    const Row p = passRow(annaPass);
    EXPECT_EQ(p["ERVDATUM"].toDate(), today.addDays(-23));
    EXPECT_EQ(p["ERVDATUMIG"].toDate(), today.addDays(10));
    EXPECT_EQ(p["LEJARDATUM"].toDate(), today.addDays(10));
    EXPECT_EQ(logRows(annaPass)[0]["ERTEK"].toInt(), -3);
}

// A row inserted while the dialog is open shifts the list, so going back to the old row number
// would land on another member's pass. The host has to be told the key.
TEST_F(PassChangeTest, ThePassListComesBackOnTheChangedPassByKey) {
    select(belaPass);
    whileShown(*occasions, "+", [&] {
        // Another desk sells a pass that sorts before it meanwhile: its row number moves on.
        const int other = member("Antal Ádám", "34567", 0);
        pass(9003, other, 15000, 12, 12, today.addDays(5));
        occasions->onOkClicked();
    });
    EXPECT_EQ(occasionsHost->reloadedOn, QList<int>{belaPass});
    EXPECT_EQ(listKey(), belaPass);
}

// The stored procedure puts the pass into the archive, and the lookup must still give the values
// needed for a proposal, the price and the occasions at sale. A key that exists nowhere gives no
// value and raises no error.
TEST_F(PassChangeTest, AnArchivedCoursePassIsFoundInTheArchive) {
    call("PROC_BTOROL_BESZURAS", {{"MELYIK", annaPass}, {"HIBAS", "F"}, {"TOROLTEALKAZON", op}});
    const std::optional<ChangedPass> p = CourseMemberPass(db(), annaPass);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->memberName, "Kiss Anna");
    EXPECT_EQ(p->occasionsAtSale, 12);
    EXPECT_EQ(p->price, dec("15000"));
    EXPECT_FALSE(CourseMemberPass(db(), 424242));
}

// In this dialog the count field holds the key's number, not a quantity. Issuing logs the number
// 42, taking back logs 0 and clears KULCS to null.
TEST_F(PassChangeTest, LockerKeyIssuedAndTakenBackWithItsPayment) {
    select(annaPass);
    whileShown(*lockerKey, "+", [&] {
        Form f(lockerKey.get());
        EXPECT_TRUE(f.payBox->isChecked());
        EXPECT_EQ(f.amount->text(), "2000");
        EXPECT_EQ(f.note->text(), "BK+ főmenü");
        f.count->setText("42");
        lockerKey->onOkClicked();
    });
    EXPECT_EQ(passRow(annaPass)["KULCS"].toString(), "42");
    Rows log = logRows(annaPass);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0]["JOGOKAZON"].toInt(), rights["BitBtn157"]);
    EXPECT_EQ(log[0]["ERTEK"].toInt(), 42);
    Rows ledger = ledgerRows(annaPass);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(ledger[0]["MEGJEGY"].toString(), "BÉRELT SZEKRÉNYKULCS!");
    EXPECT_EQ(ledger[0]["OSSZEG"].value<db::Decimal>(), dec("2000"));
    // Taken back onto a card that holds less than the amount: the money goes onto it.
    exec("update TAGOK set OSSZEG = 100 where AZON = :A", {{"A", anna}});
    // The sign is "+" for taking back as well; the direction changes only when the removal option
    // is clicked, which also turns the label to paying out and the note to "BK-".
    whileShown(*lockerKey, "+", [&] {
        Form f(lockerKey.get());
        widget<QRadioButton>(kKeyRemoval, lockerKey.get())->click();
        EXPECT_EQ(f.payLabel->text(), "Kifizet");
        EXPECT_EQ(f.note->text(), "BK- főmenü");
        f.count->setText("42");
        f.card->click();
        lockerKey->onOkClicked();
    });
    EXPECT_TRUE(passRow(annaPass)["KULCS"].isNull());
    log = logRows(annaPass);
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[1]["ERTEK"].toInt(), 0);
    // 100 + 2000. A balance below the amount would stop a payment in, so this shows that the check
    // follows the chosen removal and not the sign the dialog was opened with.
    EXPECT_EQ(balance(anna), dec("2100"));
    ledger = ledgerRows(annaPass);
    ASSERT_EQ(ledger.size(), 2);
    EXPECT_EQ(ledger[1]["OSSZEG"].value<db::Decimal>(), dec("-2000"));
    EXPECT_EQ(ledger[1]["FIZMODAZON"].toInt(), 3);
}

TEST_F(PassChangeTest, LockerKeyNumberHasAtMostThreeDigits) {
    select(annaPass);
    whileShown(*lockerKey, "+", [&] {
        Form(lockerKey.get()).count->setText("1x");
        lockerKey->onOkClicked();
        EXPECT_TRUE(lockerKey->isVisible());
    });
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{"A(z) \"1x\" nem érvényes kulcsszám! (legfeljebb háromjegyű egész szám)"});
    EXPECT_TRUE(logRows(annaPass).isEmpty());
    // The limit is on the digits: four are refused, while leading zeros and spaces around the
    // number are accepted, so " 007 " is key 7.
    EXPECT_FALSE(ParseLockerKey("1234"));
    EXPECT_EQ(ParseLockerKey(" 007 "), std::optional<int>(7));
}

// Day 0 to day 6 are seven days with both ends counted. Moving the first day by 2 carries the last
// day along to day 8, so the length stays, and both ends of the pass move by the same 7, from day
// 10 to day 17.
TEST_F(PassChangeTest, SevenDaySuspensionCountsBothEndsAndBooksItsFeeUnderTheCardModeOnly) {
    select(annaPass);
    whileShown(*suspension, "+", [&] {
        auto* note = widget<QLineEdit>(kSuspensionNote, suspension.get());
        auto* first = widget<QDateEdit>(kSuspensionFirstDay, suspension.get());
        auto* last = widget<QDateEdit>(kSuspensionLastDay, suspension.get());
        EXPECT_EQ(first->date(), today);
        EXPECT_EQ(last->date(), today.addDays(6));
        EXPECT_EQ(note->text(), "2026.12.14. -> 2026.12.20.");
        first->setDate(today.addDays(2));
        emit first->userDateChanged(today.addDays(2));
        EXPECT_EQ(last->date(), today.addDays(8));
        EXPECT_EQ(note->text(), "2026.12.16. -> 2026.12.22.");
        widget<QCheckBox>(kSuspensionPay, suspension.get())->click();
        EXPECT_EQ(widget<QLineEdit>(kSuspensionFee, suspension.get())->text(), "1500");
        auto* modes = widget<QComboBox>(kSuspensionPaymentModes, suspension.get());
        // The entry is found by the payment mode's key stored with it and not by its position or
        // caption, so the order of the list does not matter.
        modes->setCurrentIndex(modes->findData(3));
        suspension->onOkClicked();
    });
    const Row p = passRow(annaPass);
    EXPECT_EQ(p["SZUNDATUMTOL"].toDate(), today.addDays(2));
    EXPECT_EQ(p["SZUNDATUMIG"].toDate(), today.addDays(8));
    EXPECT_EQ(p["LEJARDATUM"].toDate(), today.addDays(17));
    EXPECT_EQ(p["ERVDATUMIG"].toDate(), today.addDays(17));
    const Rows log = logRows(annaPass);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0]["JOGOKAZON"].toInt(), rights["BitBtn125"]);
    EXPECT_EQ(log[0]["ERTEK"].toInt(), 7);
    EXPECT_EQ(log[0]["MEGJEGY"].toString(), "2026.12.16. -> 2026.12.22.");
    const Rows ledger = ledgerRows(annaPass);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(ledger[0]["MEGJEGY"].toString(), "BÉRLET SZÜNETELTETÉS!");
    EXPECT_EQ(ledger[0]["OSSZEG"].value<db::Decimal>(), dec("1500"));
    EXPECT_EQ(ledger[0]["FIZMODAZON"].toInt(), 3);
    // "TG" picked from the list is the ledger row's mode only: the card is not touched.
    EXPECT_EQ(balance(anna), dec("5000"));
    EXPECT_EQ(suspensionHost->display, QList<db::Decimal>{dec("1500")});
}

// Moving the first day takes the last day with it, so the last day has to be set back afterwards,
// to day 3, to get a period that ends before it starts on day 5.
TEST_F(PassChangeTest, SuspensionEndingBeforeItBeginsIsRefused) {
    select(annaPass);
    whileShown(*suspension, "+", [&] {
        auto* first = widget<QDateEdit>(kSuspensionFirstDay, suspension.get());
        auto* last = widget<QDateEdit>(kSuspensionLastDay, suspension.get());
        first->setDate(today.addDays(5));
        emit first->userDateChanged(today.addDays(5));
        last->setDate(today.addDays(3));
        emit last->userDateChanged(today.addDays(3));
        suspension->onOkClicked();
        EXPECT_TRUE(suspension->isVisible());
    });
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{kSuspensionEndsBeforeItBegins});
    EXPECT_TRUE(logRows(annaPass).isEmpty());
    EXPECT_TRUE(passRow(annaPass)["SZUNDATUMTOL"].isNull());
}

// Paying both open instalments settles the pass: the validity goes to the expiry, 55 - 10 = 45
// days instead of 60, RESZLET falls to 0 and 2 × 5000 is booked. The log holds the number of
// instalments, 2, and not the days.
TEST_F(PassChangeTest, InstalmentsPaidMoveTheValidityAndLeaveTheCard) {
    // Sold in 6 instalments of 5000, 2 still open, 30 days each; expiry 45 days after the validity end.
    exec(
        "update BTORZS set BERLETAR = 5000, OSSZESRESZLET = 6, RESZLET = 2, ERVNAP = 30, ERVDATUMIG = :U, "
        "LEJARDATUM = :E where AZON = :A",
        {{"U", today.addDays(10)}, {"E", today.addDays(55)}, {"A", annaPass}});
    select(annaPass);
    whileShown(*instalments, "+", [&] {
        EXPECT_EQ(instalments->windowTitle(), "Bérlet részlet befizetés");
        QComboBox* count = widget<QComboBox>(kInstalmentCount, instalments.get());
        ASSERT_EQ(count->count(), 2);
        EXPECT_EQ(count->itemText(1), "2");
        auto* days = widget<QLineEdit>(kInstalmentDays, instalments.get());
        auto* total = widget<QLineEdit>(kInstalmentTotal, instalments.get());
        EXPECT_EQ(days->text(), "30");
        EXPECT_EQ(widget<QLineEdit>(kInstalmentPrice, instalments.get())->text(), "5000");
        EXPECT_EQ(total->text(), "5000");
        EXPECT_EQ(widget<QLineEdit>(kInstalmentNote, instalments.get())->text(), "Rész+ főmenü");
        count->setCurrentIndex(1);
        // The index was set by code, and the handler is then called directly, as a choice by the
        // user would do, so that days, total and date follow the new count.
        instalments->onInstalmentCountChanged();
        EXPECT_EQ(days->text(), "45");
        EXPECT_EQ(total->text(), "10000");
        EXPECT_EQ(widget<QDateEdit>(kInstalmentValidUntil, instalments.get())->date(), today.addDays(55));
        // "TG" from the list, with 5000 on the card: no card check, the ledger row takes the mode.
        auto* modes = widget<QComboBox>(kInstalmentPaymentModes, instalments.get());
        modes->setCurrentIndex(modes->findData(3));
        instalments->onOkClicked();
    });
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    const Row p = passRow(annaPass);
    EXPECT_EQ(p["ERVDATUMIG"].toDate(), today.addDays(55));
    EXPECT_EQ(p["RESZLET"].toInt(), 0);
    const Rows log = logRows(annaPass);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0]["JOGOKAZON"].toInt(), rights["BitBtn91"]);
    EXPECT_EQ(log[0]["ERTEK"].toInt(), 2);
    const Rows ledger = ledgerRows(annaPass);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(ledger[0]["MEGJEGY"].toString(), "2 BÉRLET RÉSZLET!");
    EXPECT_EQ(ledger[0]["OSSZEG"].value<db::Decimal>(), dec("10000"));
    EXPECT_EQ(ledger[0]["FIZMODAZON"].toInt(), 3);
    EXPECT_EQ(balance(anna), dec("5000"));
    EXPECT_EQ(instalmentsHost->display, QList<db::Decimal>{dec("10000")});
    EXPECT_EQ(listKey(), annaPass);
}

// Four of six are paid and the first cannot be given back, so three choices remain. Two
// instalments take back 60 days, from day 100 to day 40, and the open ones rise from 2 to 4. The
// stored amount and count both carry the minus.
TEST_F(PassChangeTest, InstalmentsRefundedUnderTheCardModeCarryTheirSign) {
    exec(
        "update BTORZS set BERLETAR = 5000, OSSZESRESZLET = 6, RESZLET = 2, ERVNAP = 30, ERVDATUMIG = :U, "
        "LEJARDATUM = :E where AZON = :A",
        {{"U", today.addDays(100)}, {"E", today.addDays(160)}, {"A", annaPass}});
    select(annaPass);
    whileShown(*instalments, "-", [&] {
        EXPECT_EQ(instalments->windowTitle(), "Bérlet részlet visszafizetés");
        QComboBox* count = widget<QComboBox>(kInstalmentCount, instalments.get());
        ASSERT_EQ(count->count(), 3);
        count->setCurrentIndex(1);
        instalments->onInstalmentCountChanged();
        auto* modes = widget<QComboBox>(kInstalmentPaymentModes, instalments.get());
        modes->setCurrentIndex(modes->findData(3));
        instalments->onOkClicked();
    });
    const Row p = passRow(annaPass);
    EXPECT_EQ(p["ERVDATUMIG"].toDate(), today.addDays(40));
    EXPECT_EQ(p["RESZLET"].toInt(), 4);
    const Rows log = logRows(annaPass);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0]["JOGOKAZON"].toInt(), rights["BitBtn92"]);
    EXPECT_EQ(log[0]["ERTEK"].toInt(), -2);
    const Rows ledger = ledgerRows(annaPass);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(ledger[0]["MEGJEGY"].toString(), "2 BÉRLET RÉSZLET!");
    EXPECT_EQ(ledger[0]["OSSZEG"].value<db::Decimal>(), dec("-10000"));
    EXPECT_EQ(ledger[0]["FIZMODAZON"].toInt(), 3);
    // The refund is booked under the card's mode, the card is not touched; the display shows the minus.
    EXPECT_EQ(balance(anna), dec("5000"));
    EXPECT_EQ(instalmentsHost->display, QList<db::Decimal>{dec("-10000")});
}

// The pass has no instalment columns filled, so the list is empty. OK must cope with having no
// selection and write nothing.
TEST_F(PassChangeTest, InstalmentsWithNothingToChooseAreRefused) {
    select(annaPass);  // not sold in instalments
    whileShown(*instalments, "-", [&] {
        EXPECT_EQ(widget<QComboBox>(kInstalmentCount, instalments.get())->count(), 0);
        instalments->onOkClicked();
        EXPECT_TRUE(instalments->isVisible());
    });
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{kNoInstalmentToChoose});
    EXPECT_TRUE(logRows(annaPass).isEmpty());
    EXPECT_TRUE(ledgerRows(annaPass).isEmpty());
}

// "Vegyes" in every change dialog: where it is offered, the split payment opens and its parts,
// which make the amount, are booked on the ledger row in their own modes; where the dialog has
// no split it is not offered at all. A till row in "VE" without parts is never written.
enum class MixedDialog { Expiry, Validity, Occasions, LockerKey, Suspension, Instalments };
// The amount is what the ledger row must show when the split is offered. It has to be above 1000,
// because the test pays 1000 in cash and leaves the rest to the bank card; rows without the offer
// carry 0 and never read it.
struct MixedCase : NamedCase {
    MixedDialog dialog;
    bool wired;  // the program hands the dialog the split payment
    bool offered;
    int amount;
};
class MixedEverywhereTest : public PassChangeTest, public ::testing::WithParamInterface<MixedCase> {};

TEST_P(MixedEverywhereTest, SplitOpensOrIsNotOffered) {
    const MixedCase& c = GetParam();
    // Makes the pass one sold in instalments for each case, so that the instalments dialog has
    // something to choose; one instalment of 5000 is the amount its row expects.
    exec("update BTORZS set BERLETAR = 5000, OSSZESRESZLET = 6, RESZLET = 2, ERVNAP = 30 where AZON = :A",
         {{"A", annaPass}});
    // The real split dialog replaces the double here, because the test is about the parts that end
    // up in EFTORZS.
    TEgyebfizmod splitDialog(*dm, session);
    PassChangeDialog* d = nullptr;
    switch (c.dialog) {
    case MixedDialog::Expiry: d = expiry.get(); break;
    case MixedDialog::Validity: d = validity.get(); break;
    case MixedDialog::Occasions: d = occasions.get(); break;
    case MixedDialog::LockerKey: d = lockerKey.get(); break;
    case MixedDialog::Suspension: d = suspension.get(); break;
    case MixedDialog::Instalments:
        instalments->SetDirection("+");
        d = instalments.get();
        break;
    }
    d->setSplitPayment(c.wired ? &splitDialog : nullptr);
    select(annaPass);
    bool splitShown = false;
    whileShown(*d, "+", [&] {
        // The dialogs offer the payment mode in one of two ways, as a list or as radio buttons,
        // and the presence of the list decides which half of the checks runs. The same designer
        // name serves the suspension and the instalments.
        auto* list = d->findChild<QComboBox*>(QString::fromLatin1(kSuspensionPaymentModes));
        auto* radio = d->findChild<QRadioButton*>(QString::fromLatin1(kChangeMixed));
        if (list) {
            if (auto* pay = d->findChild<QCheckBox*>(QString::fromLatin1(kChangePay)); pay && !pay->isChecked())
                pay->click();
            EXPECT_EQ(list->findData(paymentKey(PaymentMode::Mixed)) >= 0, c.offered) << list->count();
            EXPECT_GE(list->findData(paymentKey(PaymentMode::Cash)), 0);
            // Leaves the action only. whileShown then closes the dialog unchanged, and the checks
            // after it expect no ledger row.
            if (!c.offered) return;
            list->setCurrentIndex(list->findData(paymentKey(PaymentMode::Mixed)));
        } else {
            ASSERT_NE(radio, nullptr);
            EXPECT_EQ(radio->isVisibleTo(d), c.offered);
            if (!c.offered) return;
            radio->click();
            widget<QLineEdit>(kChangeAmount, d)->setText(QString::number(c.amount));
        }
        // onOkClicked blocks while the split dialog is open, so its input is queued first, one
        // event loop deeper than the action itself. The 1000 goes in as cash, the next button
        // gives the rest to the bank card and the last one confirms.
        QTimer::singleShot(0, &splitDialog, [&] {
            splitShown = true;
            widget<QLineEdit>("Edit1", &splitDialog)->setText("1000");
            click("BitBtn4", &splitDialog);  // the rest by bank card
            click("BitBtn1", &splitDialog);
        });
        d->onOkClicked();
    });
    // A dialog that takes the mixed mode without opening the split would show up here, and one
    // that opens it where it is not offered as well.
    EXPECT_EQ(splitShown, c.offered);
    if (!c.offered) {
        EXPECT_TRUE(ledgerRows(annaPass).isEmpty());
        return;
    }
    const Rows ledger = ledgerRows(annaPass);
    ASSERT_EQ(ledger.size(), 1) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_EQ(ledger[0]["FIZMODAZON"].toInt(), paymentKey(PaymentMode::Mixed));
    EXPECT_EQ(ledger[0]["OSSZEG"].value<db::Decimal>(), db::Decimal::fromInt(c.amount));
    // Ordered by payment mode so that the cash part, 1, comes before the bank card part, 14. For
    // the expiry case 1000 + 2000 make the 3000 of the ledger row.
    const Rows parts = rows("select FIZMODAZON, OSSZEG from EFTORZS where TTORZSAZON = :T order by FIZMODAZON",
                            {{"T", ledger[0]["AZON"]}});
    ASSERT_EQ(parts.size(), 2);
    EXPECT_EQ(parts[0]["FIZMODAZON"].toInt(), 1);
    EXPECT_EQ(parts[0]["OSSZEG"].value<db::Decimal>(), dec("1000"));
    EXPECT_EQ(parts[1]["FIZMODAZON"].toInt(), 14);
    EXPECT_EQ(parts[1]["OSSZEG"].value<db::Decimal>(), db::Decimal::fromInt(c.amount - 1000));
}

// Validity, occasions and locker key are handed the split and still must not offer the mixed mode.
// Suspension and instalments offer it only when they have the split, which is why they appear both
// with and without it.
INSTANTIATE_TEST_SUITE_P(
    Dialogs, MixedEverywhereTest,
    ::testing::Values(MixedCase{{"Expiry"}, MixedDialog::Expiry, true, true, 3000},
                      MixedCase{{"Validity"}, MixedDialog::Validity, true, false, 0},
                      MixedCase{{"Occasions"}, MixedDialog::Occasions, true, false, 0},
                      MixedCase{{"LockerKey"}, MixedDialog::LockerKey, true, false, 0},
                      MixedCase{{"Suspension"}, MixedDialog::Suspension, true, true, 1500},
                      MixedCase{{"SuspensionWithoutSplit"}, MixedDialog::Suspension, false, false, 0},
                      MixedCase{{"Instalments"}, MixedDialog::Instalments, true, true, 5000},
                      MixedCase{{"InstalmentsWithoutSplit"}, MixedDialog::Instalments, false, false, 0}),
    CaseName());

// Source 2 takes the pass from a course member, and none with a pass is selected in this setup.
// The false return tells the caller not to open the dialog, so no whileShown is needed.
TEST_F(PassChangeTest, ACourseMemberWithoutAPassIsRefused) {
    EXPECT_FALSE(occasions->SetSourceAndDirection(2, "+"));
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{kCourseMemberWithoutPass});
}

}  // namespace
