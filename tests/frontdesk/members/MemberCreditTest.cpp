// A member's credit: the purchase on credit at the limit's boundary, the surcharge applied
// once, two desks raising one credit at once, marking, moving and settling items, and the
// credit and settlement receipts as printed.
#include "frontdesk/members/Hitelfelvetel.h"
#include "frontdesk/members/Hitelosszeg.h"
#include "frontdesk/members/MemberCredit.h"
#include "frontdesk/members/MemberCreditWindows.h"

#include "core/CodeFieldRegistry.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/DbError.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/report/ReportTestUtil.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <functional>

using namespace kelvora;
using testsupport::Row;

namespace {

// The credit purchase's controls, by their designer names.
constexpr char kCreditAmount[] = "Edit1";
// The settlement window calls its code field Edit2 too, so lookups pass the window to search in.
constexpr char kCreditItem[] = "Edit2";
constexpr char kCreditCode[] = "Edit4";
constexpr char kCreditRate[] = "ComboBox1";

// The settlement's.
constexpr char kSettleCode[] = "Edit2";
constexpr char kSettleOpenItems[] = "DBGrid1";
constexpr char kSettleMarkedItems[] = "DBGrid2";
constexpr char kSettleOpenTotal[] = "Label5";
constexpr char kSettleMarkedTotal[] = "Label6";

// Two members start with nothing owed and a limit of 10000, and `member` is the current one. The
// windows are created on first use, and the receipts they would print end up as text in `printed`.
class CreditTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        frontdesktest::addWorkstation(harness(), 1, {{"NYOMTATHITEL", "T"}, {"PRINTERBLOKK", "-"}});
        op = frontdesktest::addOperator(harness(), {{"NEV", "Kovács Éva"}});
        member = insert("TAGOK", {{"NEV", "Hiteles Hanna"},
                                  {"EAN", "1000000555"},
                                  {"AKTIV", "T"},
                                  {"HITELOSSZEG", 0},
                                  {"HITELKERET", 10000},
                                  {"ALKAZON", op}});
        other = insert("TAGOK", {{"NEV", "Adós Ádám"},
                                 {"EAN", "1000000666"},
                                 {"AKTIV", "T"},
                                 {"HITELOSSZEG", 0},
                                 {"HITELKERET", 10000},
                                 {"ALKAZON", op}});
        dm = frontdesktest::frontDeskModule(db());
        for (const char* name : {"Alk", "Egyseg", "Ibini", "Tagok"}) dm->dataset(QString::fromLatin1(name)).open();
        // The cursors are set before takeFrom(), so that the session is drawn from a module
        // standing on this operator and workstation 1.
        dm->dataset("Alk").locate("AZON", op);
        dm->dataset("Ibini").locate("AZON", 1);
        dm->dataset("Tagok").locate("AZON", member);
        session.takeFrom(*dm);
    }
    void TearDown() override {
        // Both windows hold on to the module, so they have to go before it.
        purchase.reset();
        settling.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // Stands in for the printer: each receipt handed over is turned into text and appended. The
    // lambda keeps `this`, so the windows using it must not outlive the fixture.
    ReceiptOutput recorder() {
        return [this](const report::PreparedReport& p, const QString&) { printed << reporttest::pdfText(p); };
    }
    // Runs the window's FormShow() directly, without opening the dialog, so the test can call its
    // handlers one by one. A second call would reuse the same window and prepare it again.
    THitelfelvetel& purchaseDialog() {
        if (!purchase) purchase = std::make_unique<THitelfelvetel>(*dm, session, registry, recorder());
        purchase->FormShow();
        return *purchase;
    }
    // Works like purchaseDialog(). What FormShow() selects depends on the state at that moment, so
    // tests insert their items before calling this.
    THitelosszeg& settlingDialog() {
        if (!settling) settling = std::make_unique<THitelosszeg>(*dm, session, registry, recorder());
        settling->FormShow();
        return *settling;
    }
    // Sets the sum without any item behind it, which suffices for tests of the limit, as they look
    // at the sum and not at the list of items.
    void setCredit(int id, int sum, int limit) {
        exec("update TAGOK set HITELOSSZEG = :S, HITELKERET = :L where AZON = :A",
             {{"S", sum}, {"L", limit}, {"A", id}});
    }
    db::Decimal creditSum(int id) {
        return value("select HITELOSSZEG from TAGOK where AZON = :A", {{"A", id}}).value<db::Decimal>();
    }
    // An open item as the sales write them, with the sum raised by as much.
    int item(int id, const char* name, int amount, const char* marked = "F") {
        // HITELRENDEZVE "F" makes the item unsettled, and `marked` decides on which side of the
        // settlement window it appears: "F" among the open items, "T" among those about to be
        // settled.
        const int key = insert("HTORZS", {{"MEGNEV", name},
                                          {"TAGOKAZON", id},
                                          {"MENNYISEG", 1},
                                          {"OSSZEG", amount},
                                          {"HITELRENDEZVE", "F"},
                                          {"HITELRENDEZESALATT", marked},
                                          {"ALKAZON", op},
                                          {"DATUM", clock.now()}});
        // Keeps the sum in step with the items: 500 and then 3000 for one member leave him owing
        // 3500. coalesce() makes a null sum count as 0, since null plus an amount would stay null.
        exec("update TAGOK set HITELOSSZEG = coalesce(HITELOSSZEG, 0) + :O where AZON = :A",
             {{"O", amount}, {"A", id}});
        return key;
    }
    static int rowsOf(ui::TAutosizeDBGrid* grid) {
        // Without fetchAll() the count would cover just the rows read so far.
        grid->dataset()->fetchAll();
        return grid->dataset()->recordCount();
    }
    void chooseRate(THitelfelvetel& d, const QString& name) {
        // Selecting from code does not emit the combo box's activated() signal, so the reaction to
        // the choice is called by hand below.
        widget<QComboBox>(kCreditRate, &d)->setCurrentIndex(widget<QComboBox>(kCreditRate, &d)->findText(name));
        d.RateChosen();
    }
    // Input for recordCreditPurchase() without a window, for tests where two connections compete.
    // Rate 1 is also what the window stores when no rate was chosen.
    CreditPurchase aPurchase(int amount) {
        CreditPurchase p;
        p.memberId = member;
        p.item = "Masszázs";
        p.rateId = 1;
        p.amount = db::Decimal::fromInt(amount);
        p.unitId = 1;
        p.operatorId = op;
        return p;
    }

    CodeFieldRegistry registry;
    int op = 0;
    int member = 0;
    int other = 0;
    std::unique_ptr<db::DataModule> dm;
    // The session and the registry are declared ahead of the windows that are given them, so they
    // are destroyed after them.
    Session session;
    std::unique_ptr<THitelfelvetel> purchase;
    std::unique_ptr<THitelosszeg> settling;
    QStringList printed;
};

// `refusal` is compared only when `accepted` is false, so accepted cases leave it empty.
struct LimitCase : NamedCase {
    const char* typed;
    bool accepted;
    const char* refusal;
};

class CreditLimit : public CreditTest, public ::testing::WithParamInterface<LimitCase> {};

// Limit 10000 with 8000 owed: what is left is exactly 2000.
TEST_P(CreditLimit, OkRecordsTheItemAndRaisesTheSumOrRefusesAndWritesNothing) {
    const LimitCase& c = GetParam();
    // 8000 + 2000 is exactly the limit of 10000 and must pass, while 2001 would make 10001 and
    // must be refused.
    setCredit(member, 8000, 10000);
    THitelfelvetel& d = purchaseDialog();
    widget<QLineEdit>(kCreditItem, &d)->setText("Masszázs");
    widget<QLineEdit>(kCreditAmount, &d)->setText(QString::fromUtf8(c.typed));
    d.onOkClicked();
    if (c.accepted) {
        EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
        EXPECT_EQ(creditSum(member), db::Decimal::fromInt(10000));
        const Row r = row("select * from HTORZS where TAGOKAZON = :T", {{"T", member}});
        EXPECT_EQ(r["MEGNEV"].toString(), "Masszázs");
        EXPECT_EQ(r["OSSZEG"].value<db::Decimal>(), db::Decimal::fromInt(2000));
        EXPECT_EQ(r["HITELRENDEZVE"].toString(), "F");
        EXPECT_EQ(r["HITELRENDEZESALATT"].toString(), "F");
        // No rate was chosen in the window, so this is the one it stores by default.
        EXPECT_EQ(r["KAMATAZON"].toInt(), 1);
        // Read from the committed state, which shows that OK finished its action and did not leave
        // it to a later commit.
        EXPECT_EQ(committedValue("select count(*) from HTORZS").toInt(), 1) << "the action is committed";
    } else {
        EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QString::fromUtf8(c.refusal)});
        // A refused purchase must leave no half: neither an item without the raised sum nor a
        // raised sum without the item.
        EXPECT_EQ(count("HTORZS"), 0);
        EXPECT_EQ(creditSum(member), db::Decimal::fromInt(8000));
        EXPECT_EQ(widget<QLineEdit>(kCreditAmount, &d)->text(), QString::fromUtf8(c.typed))
            << "a refusal keeps the input";
        EXPECT_TRUE(printed.isEmpty());
    }
}

// Besides the two sides of the limit, the cases cover input that must not get as far as the limit
// check. The thirteen digits of a scanned code read as a number, but one above 999999999,99, so
// the message is about the amount and not about the credit limit.
INSTANTIATE_TEST_SUITE_P(
    Boundary, CreditLimit,
    ::testing::Values(LimitCase{{"UpToTheLimit"}, "2000", true, ""},
                      LimitCase{{"OneOverTheLimit"},
                                "2001",
                                false,
                                "A tag nem vehet igénybe ekkora hitelt, mivel nincs megfelelő "
                                "hitelkerete!"},
                      LimitCase{{"Zero"}, "0", false, "Az összegnek nullánál nagyobbnak kell lennie!"},
                      LimitCase{{"Negative"}, "-500", false, "Az összegnek nullánál nagyobbnak kell lennie!"},
                      LimitCase{
                          {"ScannedBarcode"}, "5999000000028", false, "\"Összeg\" legfeljebb 999999999,99 lehet!"},
                      LimitCase{{"NotANumber"}, "12a", false, "\"Összeg\": \"12a\" nem érvényes összeg!"}),
    CaseName());

// The rate applies once, to the amount typed: the item and the credit sum grow alike.
TEST_F(CreditTest, TheSurchargeIsAppliedOnceAndTheItemAndTheSumGrowAlike) {
    THitelfelvetel& d = purchaseDialog();
    widget<QLineEdit>(kCreditItem, &d)->setText("Edzés");
    widget<QLineEdit>(kCreditAmount, &d)->setText("1000");
    chooseRate(d, "10%");
    EXPECT_EQ(widget<QLineEdit>(kCreditAmount, &d)->text(), "1100");
    // The surcharge is worked out from the 1000 typed, not from the 1100 shown. Adding 10% to the
    // shown amount would give 1210 here, and going back to 0% could not restore 1000.
    chooseRate(d, "10%");
    EXPECT_EQ(widget<QLineEdit>(kCreditAmount, &d)->text(), "1100") << "choosing the rate again does not add it again";
    chooseRate(d, "0%");
    EXPECT_EQ(widget<QLineEdit>(kCreditAmount, &d)->text(), "1000");
    chooseRate(d, "10%");
    d.onOkClicked();
    EXPECT_EQ(value("select OSSZEG from HTORZS where TAGOKAZON = :T", {{"T", member}}).value<db::Decimal>(),
              db::Decimal::fromInt(1100));
    // Key 3 is the 10% rate, so the item records which rate raised its amount.
    EXPECT_EQ(value("select KAMATAZON from HTORZS where TAGOKAZON = :T", {{"T", member}}).toInt(), 3);
    EXPECT_EQ(creditSum(member), db::Decimal::fromInt(1100));
}

// "+" of the credit list: the list behind it is read again after a recorded purchase; a
// purchase left with Escape changed no credit and leaves the list as it is.
TEST_F(CreditTest, TheCreditListIsReadAgainOnlyAfterARecordedPurchase) {
    // Created without FormShow(), because showCreditPurchase() brings the window up itself.
    purchase = std::make_unique<THitelfelvetel>(*dm, session, registry, recorder());
    settling = std::make_unique<THitelosszeg>(*dm, session, registry, recorder());
    int listReads = 0;
    // The third argument is the callback under test. Here it just counts how often the list would
    // be read again.
    MemberCreditWindows credit(*purchase, *settling, [&listReads] { ++listReads; });
    // Runs `act` on the purchase once it is up, inside its own loop.
    auto whileOpen = [this](const std::function<void()>& act) {
        // showCreditPurchase() returns only after the dialog is closed, so what happens inside it
        // has to be queued beforehand. The timer fires in the dialog's own loop and waits until
        // the window is visible before acting.
        QTimer::singleShot(0, purchase.get(), [this, act] {
            if (!QTest::qWaitFor([this] { return purchase->isVisible(); })) return;
            act();
        });
    };
    whileOpen([this] { QTest::keyClick(purchase.get(), Qt::Key_Escape); });
    credit.showCreditPurchase();
    EXPECT_EQ(listReads, 0);
    EXPECT_EQ(count("HTORZS"), 0);

    whileOpen([this] {
        widget<QLineEdit>(kCreditItem, purchase.get())->setText("Edzés");
        widget<QLineEdit>(kCreditAmount, purchase.get())->setText("1000");
        // A real click on the button, so the dialog ends the way it does for a user. The single
        // read counted below belongs to this purchase, as the one left with Escape added none.
        widget<QPushButton>("BitBtn1", purchase.get())->click();
    });
    credit.showCreditPurchase();
    EXPECT_EQ(count("HTORZS"), 1);
    EXPECT_EQ(listReads, 1);
}

TEST_F(CreditTest, ARateOnAnAmountThatIsNotWholeIsRefusedAndTheFieldKeepsItsText) {
    THitelfelvetel& d = purchaseDialog();
    // Adding a rate needs a whole number, so the refusal comes when the rate is chosen, before OK
    // is pressed.
    widget<QLineEdit>(kCreditAmount, &d)->setText("10.5");
    chooseRate(d, "10%");
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"\"Összeg\": \"10.5\" nem érvényes egész szám!"});
    EXPECT_EQ(widget<QLineEdit>(kCreditAmount, &d)->text(), "10.5");
}

TEST_F(CreditTest, TwoDesksRaisingOneCreditAtOnceNeverPassTheLimit) {
    setCredit(member, 8000, 10000);
    auto second = connectAgain();
    // Both desks saw 2000 left; the first takes 1500.
    recordCreditPurchase(db(), aPurchase(1500));
    // The first raise must be committed before the second desk tries, so that the other connection
    // meets the new sum of 9500.
    db().commitRetaining();
    try {
        // 9500 + 1500 would be 11000. The purchase must fail with the named database exception,
        // and FAIL() is reached only if nothing was thrown.
        recordCreditPurchase(*second, aPurchase(1500));
        FAIL() << "the limit was passed";
    } catch (const db::DbError& e) {
        EXPECT_EQ(e.exceptionName(), "E_HITELKERET_FELVETEL");
    }
    // Ends the failed transaction of the second connection before the first one checks the result:
    // one item, and the sum still 9500.
    second->rollback();
    EXPECT_EQ(creditSum(member), db::Decimal::fromInt(9500));
    EXPECT_EQ(count("HTORZS", "TAGOKAZON = :T", {{"T", member}}), 1);
}

TEST_F(CreditTest, TwoDesksWithinTheLimitBothLandAndNoRaiseIsLost) {
    // The second desk is connected before the first one writes. If it stored a sum worked out from
    // the old value 0, the result would be 2000, and the 3000 expected below shows that its raise
    // is added to the current one.
    auto second = connectAgain();
    recordCreditPurchase(db(), aPurchase(1000));
    db().commitRetaining();
    recordCreditPurchase(*second, aPurchase(2000));
    second->commit();
    // Read as committed, since the last change was made on the other connection.
    EXPECT_EQ(committedValue(QStringLiteral("select HITELOSSZEG from TAGOK where AZON = %1").arg(member))
                  .value<db::Decimal>(),
              db::Decimal::fromInt(3000));
}

TEST_F(CreditTest, TheCreditReceiptNamesTheMemberTheItemAndTheAmount) {
    THitelfelvetel& d = purchaseDialog();
    widget<QLineEdit>(kCreditItem, &d)->setText("Szauna bérlet");
    widget<QLineEdit>(kCreditAmount, &d)->setText("3500");
    d.onOkClicked();
    // One purchase, one receipt. The assertion also guards the access to printed[0] below.
    ASSERT_EQ(printed.size(), 1);
    const QString text = reporttest::squeeze(printed[0]);
    for (const char* expected :
         {"HITEL FELVÉTEL", "Hiteles Hanna", "1000000555", "Szauna bérlet", "3500", "Kovács Éva", "Hitel", "Aláírás"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text.toStdString();
}

TEST_F(CreditTest, AScannedCodeChoosesThatMemberAndFocusesTheItemName) {
    THitelfelvetel& d = purchaseDialog();
    widget<QLineEdit>(kCreditCode, &d)->setText("1000000666");
    d.ProcessCodeField();
    // Tagok stood on `member` after SetUp, so reaching `other` is the work of the code. The field
    // is emptied so that the next scan starts afresh.
    EXPECT_EQ(dm->dataset("Tagok").field("AZON").toInt(), other);
    EXPECT_TRUE(widget<QLineEdit>(kCreditCode, &d)->text().isEmpty());
}

// Settling.

TEST_F(CreditTest, TheListsShowTheOpenAndTheMarkedItemsWithTheirTotals) {
    item(member, "Ital", 500);
    item(member, "Bérlet", 3000, "T");
    item(other, "Törölköző", 800);
    dm->dataset("Hitel").open();
    // The window takes its debtor from the row the Hitel list stands on. The list is opened after
    // the items are inserted, so that the member is already in it as a debtor.
    dm->dataset("Hitel").locate("AZON", member);
    THitelosszeg& d = settlingDialog();
    EXPECT_EQ(d.member(), member);
    EXPECT_EQ(rowsOf(widget<ui::TAutosizeDBGrid>(kSettleOpenItems, &d)), 1);
    EXPECT_EQ(rowsOf(widget<ui::TAutosizeDBGrid>(kSettleMarkedItems, &d)), 1);
    EXPECT_EQ(widget<QLabel>(kSettleOpenTotal, &d)->text(), "500");
    EXPECT_EQ(widget<QLabel>(kSettleMarkedTotal, &d)->text(), "3000");
}

TEST_F(CreditTest, AMemberWithOnlyMarkedItemsIsListedWithALeftTotalOfZero) {
    item(member, "Bérlet", 3000, "T");
    THitelosszeg& d = settlingDialog();
    widget<QLineEdit>(kSettleCode, &d)->setText("1000000555");
    // The member's whole debt is marked, yet he must still be found by his code: otherwise items
    // left marked earlier could not be settled or returned.
    d.ProcessCodeField();
    EXPECT_EQ(d.member(), member);
    EXPECT_EQ(d.members()->currentText(), "Hiteles Hanna");
    EXPECT_EQ(widget<QLabel>(kSettleOpenTotal, &d)->text(), "0");
    EXPECT_EQ(widget<QLabel>(kSettleMarkedTotal, &d)->text(), "3000");
}

TEST_F(CreditTest, AScannedMemberWithoutOpenCreditShowsAnEmptyChoiceAndNoOnesItems) {
    item(other, "Törölköző", 800);
    THitelosszeg& d = settlingDialog();
    widget<QLineEdit>(kSettleCode, &d)->setText("1000000555");
    d.ProcessCodeField();
    // Nobody chosen means key 0, index -1 and a closed item list. The other member, who does owe,
    // must not stay on display under the scanned code.
    EXPECT_EQ(d.member(), 0);
    EXPECT_EQ(d.members()->currentIndex(), -1);
    EXPECT_FALSE(widget<ui::TAutosizeDBGrid>(kSettleOpenItems, &d)->dataset()->isOpen());
    // With no member chosen the click ends in the same message as with nothing marked, and no
    // settlement is written.
    d.onSettleClicked();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Nincs a rendezés alatt tétel!"});
    EXPECT_EQ(count("TTORZS"), 0);
}

TEST_F(CreditTest, MovingItemsOneAndAllMarksThemInTheDatabase) {
    item(member, "A", 100);
    item(member, "B", 200);
    item(member, "C", 300);
    THitelosszeg& d = settlingDialog();
    widget<QLineEdit>(kSettleCode, &d)->setText("1000000555");
    d.ProcessCodeField();
    // The row under the cursor is the one moved, so the cursor is put on a definite row before
    // each click.
    widget<ui::TAutosizeDBGrid>(kSettleOpenItems, &d)->dataset()->first();
    d.onMoveOneClicked();
    EXPECT_EQ(count("HTORZS", "HITELRENDEZESALATT = 'T'"), 1);
    EXPECT_EQ(rowsOf(widget<ui::TAutosizeDBGrid>(kSettleOpenItems, &d)), 2);
    EXPECT_EQ(rowsOf(widget<ui::TAutosizeDBGrid>(kSettleMarkedItems, &d)), 1);
    widget<ui::TAutosizeDBGrid>(kSettleOpenItems, &d)->dataset()->first();
    // Moves the two items left, so all three are marked and the marked total is 100 + 200 + 300 =
    // 600.
    d.onMoveAllClicked();
    EXPECT_EQ(count("HTORZS", "HITELRENDEZESALATT = 'T'"), 3);
    EXPECT_EQ(widget<QLabel>(kSettleOpenTotal, &d)->text(), "0");
    EXPECT_EQ(widget<QLabel>(kSettleMarkedTotal, &d)->text(), "600");
    // Marks are committed move by move, so they do not wait for the settlement.
    EXPECT_EQ(committedValue("select count(*) from HTORZS where HITELRENDEZESALATT = 'T'").toInt(), 3)
        << "each move is its own action";
    widget<ui::TAutosizeDBGrid>(kSettleMarkedItems, &d)->dataset()->first();
    d.onReturnOneClicked();
    EXPECT_EQ(count("HTORZS", "HITELRENDEZESALATT = 'T'"), 2);
    widget<ui::TAutosizeDBGrid>(kSettleMarkedItems, &d)->dataset()->first();
    // Returning one leaves two marked, and this returns those two, which brings the full 600 back
    // to the open total.
    d.onReturnAllClicked();
    EXPECT_EQ(count("HTORZS", "HITELRENDEZESALATT = 'T'"), 0);
    EXPECT_EQ(widget<QLabel>(kSettleOpenTotal, &d)->text(), "600");
}

TEST_F(CreditTest, SettlingEverythingInCashWritesOneSettlementAndTheMemberLeavesTheList) {
    item(member, "Ital", 500);
    item(member, "Bérlet", 3000);
    item(other, "Törölköző", 800);
    THitelosszeg& d = settlingDialog();
    widget<QLineEdit>(kSettleCode, &d)->setText("1000000555");
    d.ProcessCodeField();
    widget<ui::TAutosizeDBGrid>(kSettleOpenItems, &d)->dataset()->first();
    d.onMoveAllClicked();
    // The answer is queued first, because the question is asked and answered inside
    // onSettleClicked().
    ui::Messages::queueAnswer(ui::Answer::Yes);
    d.onSettleClicked();
    EXPECT_EQ(count("TTORZS", "TAGOKAZON = :T and BEKIFIZMODAZON = 4 and FIZMODAZON = 1", {{"T", member}}), 1);
    // One settlement row carries 500 + 3000. The member's items are then closed and his sum is
    // back to zero.
    EXPECT_EQ(value("select OSSZEG from TTORZS where TAGOKAZON = :T", {{"T", member}}).value<db::Decimal>(),
              db::Decimal::fromInt(3500));
    EXPECT_EQ(count("HTORZS", "TAGOKAZON = :T and HITELRENDEZVE = 'F'", {{"T", member}}), 0);
    EXPECT_EQ(creditSum(member), db::Decimal());
    EXPECT_EQ(committedValue("select count(*) from TTORZS").toInt(), 1);
    // The first member of the list is current now.
    EXPECT_EQ(d.member(), other);
    // Having nothing left to settle, the member drops out of the list and the window moves on to
    // the remaining debtor with his 800.
    EXPECT_EQ(widget<QLabel>(kSettleOpenTotal, &d)->text(), "800");
    ASSERT_EQ(printed.size(), 1);
    const QString text = reporttest::squeeze(printed[0]);
    for (const char* expected :
         {"HITEL RENDEZÉS", "Hiteles Hanna", "1000000555", "Ital", "Bérlet", "3500", "Készpénz", "Kovács Éva"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << " in " << text.toStdString();
    // The other member's item must stay off the receipt, even though he is the one on display
    // after the settlement.
    EXPECT_FALSE(text.contains("Törölköző"));
}

TEST_F(CreditTest, SettlingByTransferKeepsTheUnmarkedItemsOpen) {
    item(member, "Ital", 500);
    item(member, "Bérlet", 3000, "T");
    THitelosszeg& d = settlingDialog();
    widget<QLineEdit>(kSettleCode, &d)->setText("1000000555");
    d.ProcessCodeField();
    // Button 2 has to end up as FIZMODAZON 2 in the settlement, where the cash test expects 1.
    d.RadioButton(2)->setChecked(true);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    d.onSettleClicked();
    EXPECT_EQ(value("select FIZMODAZON from TTORZS where TAGOKAZON = :T", {{"T", member}}).toInt(), 2);
    EXPECT_EQ(count("HTORZS", "HITELRENDEZVE = 'F'"), 1);
    // Only the marked 3000 is taken off the 3500 owed. As 500 remains open, the member stays
    // chosen and the marked side is empty.
    EXPECT_EQ(creditSum(member), db::Decimal::fromInt(500));
    EXPECT_EQ(d.member(), member);
    EXPECT_EQ(widget<QLabel>(kSettleOpenTotal, &d)->text(), "500");
    EXPECT_EQ(widget<QLabel>(kSettleMarkedTotal, &d)->text(), "0");
}

TEST_F(CreditTest, ASettlementAnsweredNoOrWithNothingMarkedWritesNothing) {
    item(member, "Ital", 500);
    THitelosszeg& d = settlingDialog();
    widget<QLineEdit>(kSettleCode, &d)->setText("1000000555");
    d.ProcessCodeField();
    // No answer is queued for this click, since with nothing marked it ends in a message.
    d.onSettleClicked();
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Nincs a rendezés alatt tétel!"});
    widget<ui::TAutosizeDBGrid>(kSettleOpenItems, &d)->dataset()->first();
    d.onMoveOneClicked();
    ui::Messages::queueAnswer(ui::Answer::No);
    // Now an item is marked, so the question does come up. "No" must leave the item unsettled,
    // with no TTORZS row and no receipt.
    d.onSettleClicked();
    EXPECT_EQ(count("TTORZS"), 0);
    EXPECT_EQ(count("HTORZS", "HITELRENDEZVE = 'F'"), 1);
    EXPECT_TRUE(printed.isEmpty());
}

// A club where hundreds owe: the settlement reads the debtor it shows, never the whole list,
// however he is chosen.
class ManyDebtorsTest : public CreditTest {
protected:
    // Adds 300 debtors with one open item each. Numbers are padded with zeros, so that names sort
    // in numeric order, and amounts are 100 + i, so that a total tells whose it is: debtor 287
    // owes 387.
    void SetUp() override {
        CreditTest::SetUp();
        for (int i = 0; i < kDebtors; ++i) {
            const int id = insert("TAGOK", {{"NEV", QStringLiteral("Tag %1").arg(i, 4, 10, QLatin1Char('0'))},
                                            {"EAN", QStringLiteral("2000000%1").arg(i, 3, 10, QLatin1Char('0'))},
                                            {"AKTIV", "T"},
                                            {"HITELOSSZEG", 0},
                                            {"HITELKERET", 10000},
                                            {"ALKAZON", op}});
            item(id, "Ital", 100 + i);
            if (i == 0) top = id;
            if (i == kFar) far = id;
        }
        db().commitRetaining();
    }
    // The rows the whole connection fetched while `act` ran.
    qint64 rowsFetchedBy(const std::function<void()>& act) {
        // The counter belongs to the connection and not to one dataset, so reads hidden in lookups
        // or in the main window's list count as well.
        db().resetRowsFetched();
        act();
        return db().rowsFetched();
    }
    // One set of checks for each way of choosing the debtor: by the main list's row, by a typed
    // name and by a scanned code. The window, its item list and the main window's list must all
    // agree on him.
    void expectFarChosen(THitelosszeg& d) {
        EXPECT_EQ(d.member(), far);
        EXPECT_EQ(d.members()->currentText(), "Tag 0287");
        EXPECT_EQ(dm->dataset("Hitel").field("AZON").toInt(), far) << "the main window's list follows the choice";
        EXPECT_EQ(rowsOf(widget<ui::TAutosizeDBGrid>(kSettleOpenItems, &d)), 1);
        EXPECT_EQ(widget<QLabel>(kSettleOpenTotal, &d)->text(), "387");
        // The list holds the rows from the debtor on that its index brought, not 300 of them.
        EXPECT_LT(dm->dataset("Hitel").recordCount(), 20);
    }
    static constexpr int kDebtors = 300;
    static constexpr int kFar = 287;
    // Far below the 300 debtors, so reading the whole list cannot slip through, with room for the
    // few rows a choice needs.
    static constexpr qint64 kFewRows = 60;
    int top = 0;
    int far = 0;
};

TEST_F(ManyDebtorsTest, OpeningOnTheMainListsDebtorReadsHimAloneAndTheComboHoldsOnlyHim) {
    // The main window's list as it starts: read from the top, on its first debtor.
    db::Dataset& credit = dm->dataset("Hitel");
    credit.open();
    settling = std::make_unique<THitelosszeg>(*dm, session, registry, recorder());
    // Just FormShow() is measured. The window is created beforehand, so its construction does not
    // count.
    const qint64 read = rowsFetchedBy([this] { settling->FormShow(); });
    EXPECT_EQ(settling->member(), top);
    EXPECT_EQ(settling->members()->currentText(), "Tag 0000");
    EXPECT_EQ(settling->members()->count(), 1);
    EXPECT_LT(credit.recordCount(), 20);
    EXPECT_LT(read, kFewRows);
    // Shown again with the main window's list on a debtor far down, as "-" is pressed each time.
    ASSERT_TRUE(credit.locate("AZON", far));
    EXPECT_LT(rowsFetchedBy([this] { settling->FormShow(); }), kFewRows);
    expectFarChosen(*settling);
    EXPECT_EQ(settling->members()->count(), 1);
}

TEST_F(ManyDebtorsTest, ATypedPrefixFindsADebtorFarDownAndPickingHimChoosesHim) {
    THitelosszeg& d = settlingDialog();
    // If the window already stood on the far debtor, the checks after the choice would prove
    // nothing.
    ASSERT_NE(d.member(), far);
    ui::DBLookupComboBox* names = d.members();
    ASSERT_NE(names->lineEdit(), nullptr) << "the name is typed";
    // Typed over the name shown, as after tabbing into the field.
    names->lineEdit()->selectAll();
    // Typed in lower case on purpose: the search must still find the ten names from "Tag 0280" to
    // "Tag 0289".
    QTest::keyClicks(names->lineEdit(), "tag 028");
    ASSERT_EQ(names->count(), 10) << "Tag 0280 … Tag 0289";
    const int at = names->findText("Tag 0287");
    ASSERT_GE(at, 0);
    const qint64 read = rowsFetchedBy([&] {
        names->setCurrentIndex(at);
        // setCurrentIndex() alone does not emit activated(), the signal of a user's pick, so the
        // test sends it. The count covers the pick and not the typing before it.
        emit names->activated(at);
    });
    expectFarChosen(d);
    EXPECT_LT(read, kFewRows);
}

TEST_F(ManyDebtorsTest, AScannedCodeChoosesADebtorFarDownWithoutReadingTheList) {
    THitelosszeg& d = settlingDialog();
    widget<QLineEdit>(kSettleCode, &d)->setText("2000000287");
    // Covers everything the scan sets off, from finding the code to loading the debtor's items.
    const qint64 read = rowsFetchedBy([&] { d.ProcessCodeField(); });
    expectFarChosen(d);
    EXPECT_LT(read, kFewRows);
}

TEST_F(ManyDebtorsTest, ADebtorChosenAfterAnUnknownCodeShowsHisCodeAgain) {
    THitelosszeg& d = settlingDialog();
    ASSERT_EQ(d.member(), top);
    auto* code = widget<QLineEdit>("DBEdit1", &d);
    EXPECT_EQ(code->text(), "2000000000");
    // The codes end at 2000000299, so this one matches nobody and the choice becomes empty.
    widget<QLineEdit>(kSettleCode, &d)->setText("2999999999");
    d.ProcessCodeField();
    EXPECT_EQ(d.member(), 0);
    EXPECT_EQ(code->text(), "");
    // The same debtor again by name: the list never left his row.
    ui::DBLookupComboBox* names = d.members();
    QTest::keyClicks(names->lineEdit(), "tag 0000");
    const int at = names->findText("Tag 0000");
    ASSERT_GE(at, 0);
    names->setCurrentIndex(at);
    emit names->activated(at);
    EXPECT_EQ(d.member(), top);
    // The code must come back although the list's row did not change: a display refreshed only
    // when the cursor moves would stay blank here.
    EXPECT_EQ(code->text(), "2000000000");
}

}  // namespace
