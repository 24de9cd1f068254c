// The coupons window against a real database: the most coupons a pass may have, the issue
// window counted from the pass's first valid day, the validity window a new coupon is offered,
// moving a coupon's dates, deleting only an unused coupon, and who redeemed a coupon, also when
// the redeeming pass was deleted since.
#include "frontdesk/passes/CouponRules.h"
#include "frontdesk/passes/Kuponok.h"
#include "frontdesk/passes/Kuponokervenyesit.h"
#include "frontdesk/passes/Kuponokfelvetel.h"

#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/WindowRegistry.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/SessionStandIn.h"

#include <gtest/gtest.h>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kelvora;
using testsupport::Row;

namespace {

// The coupon list's controls (Kuponok), by their designer names.
constexpr char kListMember[] = "Edit1";
constexpr char kListPassType[] = "Edit2";
constexpr char kListMaxCoupons[] = "Edit3";
constexpr char kListSearch[] = "Edit5";
constexpr char kListIssue[] = "BitBtn2";

// The coupon issue's (Kuponokfelvetel).
constexpr char kIssueFrom[] = "DateTimePicker1";
constexpr char kIssueUntil[] = "DateTimePicker2";
// The designer names repeat between the windows: "Edit1" is also the member field of the coupon
// list and the days field of the validity change. A name is unique only inside its own window, so
// the lookups below pass the window as well.
constexpr char kIssueNote[] = "Edit1";

// The validity change's (Kuponokervenyesit).
constexpr char kValidityDays[] = "Edit1";
constexpr char kValidityFromStart[] = "RadioButton1";
constexpr char kValidityFromEnd[] = "RadioButton2";

// --- What the window decides ----------------------------------------------------------

struct IssueCase : NamedCase {
    QDate today;
    bool allowed;
};
class CouponIssueWindowTest : public ::testing::TestWithParam<IssueCase> {};
TEST_P(CouponIssueWindowTest, CountsFromTheFirstValidDay) {
    // KUPONKIADHATO 30 and a pass valid from 1 March.
    EXPECT_EQ(CouponIssueAllowed(GetParam().today, QDate(2026, 3, 1), 30), GetParam().allowed);
}
// The first valid day counts as day one. 30 March lies 29 days after 1 March and is the last day
// allowed; 31 March lies 30 days after and is refused, so a rule that let a difference of 30
// through would fail the third row.
INSTANTIATE_TEST_SUITE_P(Rows, CouponIssueWindowTest,
                         ::testing::Values(IssueCase{{"FirstDay"}, QDate(2026, 3, 1), true},
                                           IssueCase{{"ThirtiethOfMarch"}, QDate(2026, 3, 30), true},
                                           IssueCase{{"ThirtyFirstOfMarch"}, QDate(2026, 3, 31), false},
                                           IssueCase{{"April"}, QDate(2026, 4, 2), false}),
                         CaseName());

// The offered first day and the earliest selectable one are kept apart because they differ as soon
// as today is later than the first day the rule gives.
struct ValidityCase : NamedCase {
    QDate saleDay;
    bool fromSale;
    QDate from;
    QDate earliest;
};
class CouponValidityWindowTest : public ::testing::TestWithParam<ValidityCase> {};
// Today is fixed at 20 May 2026, so the rows depend on the sale day alone. The offered last day
// and the latest selectable one are both the offered first day plus 60, which means a new coupon
// can be shortened at its end but not lengthened.
TEST_P(CouponValidityWindowTest, StartsByTheRuleAndLastsTheDays) {
    const QDate today(2026, 5, 20);
    const auto& c = GetParam();
    const CouponValidityWindow w = IssueValidityWindow(c.saleDay, today, c.fromSale, 60);
    EXPECT_EQ(w.from, c.from);
    EXPECT_EQ(w.earliestFrom, c.earliest);
    EXPECT_EQ(w.until, c.from.addDays(60));
    EXPECT_EQ(w.latestUntil, c.from.addDays(60));
}
// Without the from-sale rule the earliest day is the day after the sale, and the offer is the
// later of that day and today: sold on 10 May gives 11 May as the limit and 20 May as the offer,
// sold on 20 May gives 21 May for both. With the rule both are the sale day, even when it is past.
INSTANTIATE_TEST_SUITE_P(
    Rows, CouponValidityWindowTest,
    ::testing::Values(
        ValidityCase{{"NextDaySoldTenDaysAgo"}, QDate(2026, 5, 10), false, QDate(2026, 5, 20), QDate(2026, 5, 11)},
        ValidityCase{{"NextDaySoldToday"}, QDate(2026, 5, 20), false, QDate(2026, 5, 21), QDate(2026, 5, 21)},
        ValidityCase{{"FromSaleInThePast"}, QDate(2026, 5, 10), true, QDate(2026, 5, 10), QDate(2026, 5, 10)}),
    CaseName());

TEST(CouponRules, MovesDatesAndTellsStates) {
    EXPECT_EQ(MovedValidity(QDate(2026, 5, 10), 5, true), QDate(2026, 5, 15));
    EXPECT_EQ(MovedValidity(QDate(2026, 5, 10), 5, false), QDate(2026, 5, 5));
    const QDate today(2026, 5, 10);
    // Both ends of the validity are inclusive, so a coupon that begins and ends today is valid
    // today. The fourth argument, the redemption, turns the same dates into Used, and a coupon
    // that starts tomorrow is Invalid, with no state of its own for "not yet".
    EXPECT_EQ(StateOfCoupon(true, today, today, false, today), CouponState::Valid);
    EXPECT_EQ(StateOfCoupon(true, today, today, true, today), CouponState::Used);
    EXPECT_EQ(StateOfCoupon(false, today, today, false, today), CouponState::Invalid);
    EXPECT_EQ(StateOfCoupon(true, today.addDays(1), today.addDays(5), false, today), CouponState::Invalid);
    EXPECT_EQ(CouponTooLateMessage(30),
              QStringLiteral("Bérlet érvényességtől számítva max 30 napig adható csak ki a kupon !"));
    // The number parser takes the whole text or nothing: trailing letters give no value instead of
    // 12, while spaces around the digits are ignored.
    EXPECT_FALSE(ui::wholeNumber(QStringLiteral("12a")));
    EXPECT_EQ(ui::wholeNumber(QStringLiteral(" 42 ")), 42);
}

// --- The windows ------------------------------------------------------------------------

class IssueDouble : public CouponIssueDialog {
public:
    int shown = 0;
    // Starts at -1 so that a window which never handed over its days cannot be mistaken for one
    // that handed over 0.
    int days = -1;
    QString start;
    void SetValidityWindow(int d, const QString& s) override {
        days = d;
        start = s;
    }
    // Only counts the call and returns at once, so a click on the issue button comes back to the
    // test and writes no coupon.
    void showCouponIssue() override { ++shown; }
};

// Keeps one member with one sold pass and drives the windows by calling their handlers directly.
// The data module, the registry and the clock are shared, so a row selected or a time set in a
// test reaches the windows without being passed to them.
class CouponsWindowTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        // 30 March is the thirtieth day of the pass sold below as valid from 1 March, the last day
        // on which the workstation's KUPONKIADHATO of 30 still lets a coupon be issued. One day
        // later the same click must be refused.
        clock.setNow(QDateTime(QDate(2026, 3, 30), QTime(10, 0)));
        frontdesktest::addWorkstation(harness(), 1, {{"KUPONKIADHATO", 30}});
        op = frontdesktest::addOperator(harness(), {{"NEV", "Recepciós Rita"}});
        type = insert("BERLETEK", {{"MEGNEV", "Havi bérlet"},
                                   {"AR", 10000},
                                   {"ALKALOM", 10},
                                   {"NAPIJEGY", "F"},
                                   {"AKTIV", "T"},
                                   {"BERLETFOCSOPAZON", 1},
                                   {"ALKAZON", 1}});
        anna = insert("TAGOK", {{"NEV", "Kiss Anna"}, {"EAN", "12345"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
        pass = soldPass(anna, QDate(2026, 3, 1));
        dm = frontdesktest::frontDeskModule(db());
        // The operator and workstation datasets are placed on their rows before the session is
        // provided and the windows are built on the same module, so code that reads the current
        // record finds this operator and workstation 1.
        dm->dataset("Alk").open();
        dm->dataset("Alk").locate("AZON", op);
        dm->dataset("Ibini").open();
        dm->dataset("Ibini").locate("AZON", 1);
        frontdesktest::ProvideSession(windows, *dm);
        window = std::make_unique<TKuponok>(*dm, windows);
        window->setClock(clock);
        issueDialog = std::make_unique<TKuponokfelvetel>(*dm, windows);
        issueDialog->setClock(clock);
        validity = std::make_unique<TKuponokervenyesit>(*dm);
        // The window gets the recording double for the issue but the real validity dialog. The
        // real issue dialog is not connected to the window; a test drives it on its own.
        window->setDialogs(&issue, validity.get());
    }
    // The window goes before the validity dialog, to which it holds a plain pointer, and the
    // windows go before the data module they were built on. The base class comes last because the
    // module uses its database.
    void TearDown() override {
        window.reset();
        issueDialog.reset();
        validity.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // The table is a parameter so that the same row can stand among the sold passes (BTORZS) or
    // the deleted ones (BTOROL). The key is counted up by hand across both tables, 7001 first, so
    // a deleted pass never shares its key with a live one.
    int soldPass(int member, const QDate& from, const char* table = "BTORZS") {
        return insert(QString::fromLatin1(table), {{"AZON", ++passKey},
                                                   {"TAGOKAZON", member},
                                                   {"BERLETEKAZON", type},
                                                   {"EAN", "12345"},
                                                   {"BERLETAR", 10000},
                                                   {"FIZMODAZON", 1},
                                                   {"VASMODAZON", 1},
                                                   {"ALKAZON", op},
                                                   {"ALKALOM", 8},
                                                   {"DATUM", QDateTime(from, QTime(9, 0))},
                                                   {"ERVDATUM", from},
                                                   {"ERVDATUMIG", from.addDays(30)},
                                                   {"LEJARDATUM", from.addDays(30)}});
    }
    int coupon(int ofPass, const QDate& from, const QDate& until, int usedBy = 0) {
        Row r{{"BTORZSAZON", ofPass},    {"ERVDATUMTOL", from},
              {"ERVDATUMIG", until},     {"AKTIV", "T"},
              {"ALKAZON", op},           {"DATUM", QDateTime(from, QTime(9, 0))},
              {"BERLETKEDVKAMATAZON", 3}};
        // An unused coupon leaves BTORZSAZON2 out of the row altogether. The column names the
        // redeeming pass, and a 0 written there would be a value instead of a null.
        if (usedBy) r.insert("BTORZSAZON2", usedBy);
        return insert("KUPONOK", r);
    }
    void couponRule(int most) {
        insert("DIJSZABAS", {{"DIJSZABASCSOPAZON", 6},
                             {"MEGNEV", "Havi bérlet"},
                             {"BERLETEKAZON", type},
                             {"KUPONSZAM", most},
                             {"NAPSZAM", 60},
                             {"ELADASTOL", "F"},
                             {"AKTIV", "T"},
                             {"ALKAZON", 1}});
    }
    // The main window's pass list on the pass.
    void selectPass(int key) {
        // Closing and opening again makes the list read passes inserted since it was last opened.
        // A failed assertion leaves only this helper, and the test that called it runs on.
        db::Dataset& passes = dm->dataset("BTorzsQuery1");
        passes.close();
        passes.open();
        ASSERT_TRUE(passes.locate("AZON", key));
    }
    void openOnPass(int most) {
        selectPass(pass);
        // Kind 1 lists the coupons of the selected pass, kind 2 those of the pass given to
        // SetRemovedPass, kind 3 every coupon. "T" permits adding; "F" and 60 are handed on to the
        // issue dialog as its start rule and its days.
        window->LoadCoupons(1, most, "T", "F", 60);
        window->FormShow();
    }

    ui::WindowRegistry windows;
    std::unique_ptr<db::DataModule> dm;
    std::unique_ptr<TKuponok> window;
    std::unique_ptr<TKuponokfelvetel> issueDialog;
    std::unique_ptr<TKuponokervenyesit> validity;
    IssueDouble issue;
    int op = 0, type = 0, anna = 0, pass = 0, passKey = 7000;
};

// With a limit of 3 and two coupons present, one of them redeemed, the third may still be issued.
// The double writes nothing, so the third row is inserted by hand, and the next click must count
// it although the test does not load the list again.
TEST_F(CouponsWindowTest, APassGetsNoMoreCouponsThanItsRuleAllows) {
    coupon(pass, QDate(2026, 3, 2), QDate(2026, 5, 1));
    coupon(pass, QDate(2026, 3, 2), QDate(2026, 5, 1), pass);  // used ones count too
    openOnPass(3);
    window->onIssueClicked();
    EXPECT_EQ(issue.shown, 1) << ui::Messages::shownTexts().join('|').toStdString();
    EXPECT_EQ(issue.days, 60);
    EXPECT_EQ(issue.start, QStringLiteral("F"));

    coupon(pass, QDate(2026, 3, 2), QDate(2026, 5, 1));
    ui::Messages::clearShown();
    window->onIssueClicked();
    EXPECT_EQ(issue.shown, 1);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{kTooManyCouponsMessage});
}

TEST_F(CouponsWindowTest, IssuesUpToTheWorkstationsDaysFromTheFirstValidDay) {
    openOnPass(5);
    window->onIssueClicked();  // 30 March
    EXPECT_EQ(issue.shown, 1);
    clock.setNow(QDateTime(QDate(2026, 3, 31), QTime(8, 0)));
    window->onIssueClicked();
    EXPECT_EQ(issue.shown, 1);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{CouponTooLateMessage(30)});
    // The date limit is checked at the click and does not disable the button, so the user gets the
    // message that names the limit.
    EXPECT_TRUE(widget<QPushButton>(kListIssue, window.get())->isEnabled());
}

// The same window is loaded twice, first view-only and then for a pass: LoadCoupons has to set the
// button both ways and must not leave it as the previous load did.
TEST_F(CouponsWindowTest, ViewOnlyWindowsOfferNoAdd) {
    window->LoadCoupons(3, 0, "F", "T", 0);
    EXPECT_FALSE(widget<QPushButton>(kListIssue, window.get())->isEnabled());
    openOnPass(2);
    EXPECT_TRUE(widget<QPushButton>(kListIssue, window.get())->isEnabled());
    EXPECT_EQ(widget<QLineEdit>(kListMember, window.get())->text(), QStringLiteral("Kiss Anna"));
    EXPECT_EQ(widget<QLineEdit>(kListPassType, window.get())->text(), QStringLiteral("Havi bérlet"));
    EXPECT_EQ(widget<QLineEdit>(kListMaxCoupons, window.get())->text(), QStringLiteral("2"));
}

TEST_F(CouponsWindowTest, TheIssueDialogWritesTheChosenWindowForThePass) {
    selectPass(pass);
    // Sold 1 March, counted from the next day, 60 days: 30 March is today, past the next day.
    issueDialog->SetValidityWindow(60, "F");
    EXPECT_EQ(widget<QDateEdit>(kIssueFrom, issueDialog.get())->date(), QDate(2026, 3, 30));
    EXPECT_EQ(widget<QDateEdit>(kIssueUntil, issueDialog.get())->date(), QDate(2026, 5, 29));
    EXPECT_EQ(widget<QDateEdit>(kIssueUntil, issueDialog.get())->maximumDate(), QDate(2026, 5, 29));
    // Moving the first day moves both.
    widget<QDateEdit>(kIssueFrom, issueDialog.get())->setDate(QDate(2026, 4, 1));
    EXPECT_EQ(widget<QDateEdit>(kIssueUntil, issueDialog.get())->date(), QDate(2026, 5, 31));
    widget<QLineEdit>(kIssueNote, issueDialog.get())->setText(QStringLiteral("Kézi kupon"));
    issueDialog->onOkClicked();
    const Row c = row("select * from KUPONOK where BTORZSAZON = :P", {{"P", pass}});
    EXPECT_EQ(c["ERVDATUMTOL"].toDate(), QDate(2026, 4, 1));
    EXPECT_EQ(c["ERVDATUMIG"].toDate(), QDate(2026, 5, 31));
    EXPECT_EQ(c["MEGJEGY"].toString(), QStringLiteral("Kézi kupon"));
    EXPECT_EQ(c["ALKAZON"].toInt(), op);
    EXPECT_TRUE(c["BTORZSAZON2"].isNull());

    // Under the from-sale rule the offer goes back to 1 March, although today is 30 March: the
    // later-of-today rule belongs to the other setting only.
    issueDialog->SetValidityWindow(60, "T");
    EXPECT_EQ(widget<QDateEdit>(kIssueFrom, issueDialog.get())->date(), QDate(2026, 3, 1));
}

// The validity dialog is given no coupon key; it works on the row the list stands on, so the
// locate has to come first. 10 May plus 5 gives 15 May for the last day, and 2 March minus 5 gives
// 25 February for the first.
TEST_F(CouponsWindowTest, MovesTheLastOrFirstValidDayOfTheSelectedCoupon) {
    const int c = coupon(pass, QDate(2026, 3, 2), QDate(2026, 5, 10));
    openOnPass(3);
    ASSERT_TRUE(window->coupons().locate("AZON", c));
    validity->SetDirection("+");
    widget<QLineEdit>(kValidityDays, validity.get())->setText("5");
    widget<QRadioButton>(kValidityFromEnd, validity.get())->setChecked(true);
    validity->onOkClicked();
    EXPECT_EQ(value("select ERVDATUMIG from KUPONOK where AZON = :A", {{"A", c}}).toDate(), QDate(2026, 5, 15));
    // Changing the direction leaves the typed 5 in place, which the next result relies on.
    validity->SetDirection("-");
    widget<QRadioButton>(kValidityFromStart, validity.get())->setChecked(true);
    validity->onOkClicked();
    EXPECT_EQ(value("select ERVDATUMTOL from KUPONOK where AZON = :A", {{"A", c}}).toDate(), QDate(2026, 2, 25));
    // A days text that is no whole number changes nothing.
    widget<QLineEdit>(kValidityDays, validity.get())->setText("öt");
    ui::Messages::clearShown();
    validity->onOkClicked();
    EXPECT_EQ(ui::Messages::shownTexts().size(), 1);
    EXPECT_EQ(value("select ERVDATUMTOL from KUPONOK where AZON = :A", {{"A", c}}).toDate(), QDate(2026, 2, 25));
}

TEST_F(CouponsWindowTest, OnlyAnUnusedCouponIsDeleted) {
    const int used = coupon(pass, QDate(2026, 3, 2), QDate(2026, 5, 10), pass);
    const int unused = coupon(pass, QDate(2026, 3, 2), QDate(2026, 5, 10));
    openOnPass(3);
    ASSERT_TRUE(window->coupons().locate("AZON", used));
    window->onRemoveClicked();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{kCouponUsedNotDeletable});
    ASSERT_TRUE(window->coupons().locate("AZON", unused));
    // The confirmation is answered from a queue, so the answer has to be there before the click.
    // The used coupon above is refused without a question and needs none.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    window->onRemoveClicked();
    EXPECT_EQ(count("KUPONOK"), 1);
    EXPECT_EQ(value("select AZON from KUPONOK").toInt(), used);
}

// The redeeming pass exists only in BTOROL, so the member's name can be found only if the lookup
// goes on to the deleted passes. The unused coupon is tried first, to show that it has its own
// message.
TEST_F(CouponsWindowTest, TellsWhoRedeemedItAlsoThroughDeletedPasses) {
    const int redeemer = insert("TAGOK", {{"NEV", "Nagy Béla"}, {"EAN", "55555"}, {"AKTIV", "T"}, {"ALKAZON", 1}});
    const int deletedPass = soldPass(redeemer, QDate(2026, 3, 20), "BTOROL");
    const int c = coupon(pass, QDate(2026, 3, 2), QDate(2026, 5, 10), deletedPass);
    const int unused = coupon(pass, QDate(2026, 3, 2), QDate(2026, 5, 10));
    openOnPass(3);
    ASSERT_TRUE(window->coupons().locate("AZON", unused));
    window->onRedemptionClicked();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{kNoRedemptionInfo});
    ui::Messages::clearShown();
    ASSERT_TRUE(window->coupons().locate("AZON", c));
    window->onRedemptionClicked();
    ASSERT_EQ(ui::Messages::shownTexts().size(), 1);
    // The whole answer is one message whose lines are parted by a carriage return, hence the split
    // on it and the five parts.
    const QStringList lines = ui::Messages::shownTexts().first().split('\r');
    ASSERT_EQ(lines.size(), 5);
    EXPECT_EQ(lines[0], QStringLiteral("Felhasználta : Nagy Béla"));
    EXPECT_EQ(lines[4], QStringLiteral("Beváltotta : Recepciós Rita"));
}

// The removed pass has to be set before kind 2 is loaded, as the load takes the pass from there
// and not from the selected row. fetchAll comes before the counts so that they cover the whole
// result.
TEST_F(CouponsWindowTest, ListsADeletedPassOrEveryCouponAndFindsANumber) {
    const int other = soldPass(anna, QDate(2026, 3, 5), "BTOROL");
    const int mine = coupon(pass, QDate(2026, 3, 2), QDate(2026, 5, 10));
    const int theirs = coupon(other, QDate(2026, 3, 2), QDate(2026, 5, 10));
    window->SetRemovedPass(other);
    window->LoadCoupons(2, 0, "F", "T", 0);
    window->coupons().fetchAll();
    ASSERT_EQ(window->coupons().recordCount(), 1);
    EXPECT_EQ(window->coupons().field("AZON").toInt(), theirs);
    window->LoadCoupons(3, 0, "F", "T", 0);
    window->coupons().fetchAll();
    EXPECT_EQ(window->coupons().recordCount(), 2);
    // A number that is found moves the list to its row and empties the field. A text that is no
    // number stays in the field to be corrected, and the single message at the end also shows that
    // the successful search gave none.
    widget<QLineEdit>(kListSearch, window.get())->setText(QString::number(mine));
    window->onSearchClicked();
    EXPECT_EQ(window->coupons().field("AZON").toInt(), mine);
    EXPECT_TRUE(widget<QLineEdit>(kListSearch, window.get())->text().isEmpty());
    widget<QLineEdit>(kListSearch, window.get())->setText("x1");
    window->onSearchClicked();
    EXPECT_EQ(widget<QLineEdit>(kListSearch, window.get())->text(), QStringLiteral("x1"));
    EXPECT_EQ(ui::Messages::shownTexts().size(), 1);
}

}  // namespace
