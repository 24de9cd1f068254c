// The member-card balance dialog: top-ups and pay-outs with bonus rates and the balance
// limit, the ledger line and the balance change written together, two desks paying out of
// one card, the code field and the receipt.
#include "frontdesk/members/Tagsagiraosszeg.h"

#include "core/CodeFieldRegistry.h"
#include "core/Session.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/DbError.h"
#include "shared/DBControls.h"
#include "shared/DatasetModel.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace kelvora;
using testsupport::Row;

namespace {

// The card balance top-up's controls, by their designer names.
constexpr char kBalanceAmount[] = "Edit1";
constexpr char kBalanceCode[] = "Edit2";
constexpr char kBalanceBonus[] = "ComboBox1";
constexpr char kBalancePrintReceipt[] = "CheckBox1";

// Flattens a receipt into one string, page by page and item by item, with '|' between the texts so
// that a test can split it again. Items without text are left out.
QString receiptText(const report::PreparedReport& p) {
    QStringList parts;
    for (const auto& page : p.pages)
        for (const auto& item : page.items)
            if (!item.text.isEmpty()) parts << item.text;
    return parts.join(QLatin1Char('|'));
}

// Works the dialog on a real database with two members whose cards start at 0. The module's cursor
// on Tagok decides whose card is moved; the dialog's receipts arrive as flattened text in printed,
// and the ledger and the balances are read back with SQL.
class CardBalanceTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        // The receipt switch starts as "T", so a successful move is expected to print unless the
        // test turns it off.
        frontdesktest::addWorkstation(harness(), 1, {{"NYOMTATTAGBEFIZET", "T"}, {"PRINTERBLOKK", "-"}});
        op = frontdesktest::addOperator(harness(), {{"NEV", "Kovács Éva"}});
        member = insert(
            "TAGOK", {{"NEV", "Kártyás Kata"}, {"EAN", "1000000777"}, {"AKTIV", "T"}, {"OSSZEG", 0}, {"ALKAZON", op}});
        other = insert(
            "TAGOK", {{"NEV", "Másik Márton"}, {"EAN", "1000000888"}, {"AKTIV", "T"}, {"OSSZEG", 0}, {"ALKAZON", op}});
        dm = frontdesktest::frontDeskModule(db());
        for (const char* name : {"Alk", "Egyseg", "Ibini", "Tagok"}) dm->dataset(QString::fromLatin1(name)).open();
        dm->dataset("Alk").locate("AZON", op);
        dm->dataset("Ibini").locate("AZON", 1);
        dm->dataset("Tagok").locate("AZON", member);
        // The session is filled from the module, so this comes after the operator and workstation
        // cursors are in place and before the dialog receives it.
        session.takeFrom(*dm);
        dialog = std::make_unique<TTagsagiraosszeg>(*dm, session, registry,
                                                    [this](const report::PreparedReport& p, const QString& printer) {
                                                        printed << receiptText(p);
                                                        printers << printer;
                                                    });
    }
    void TearDown() override {
        // The dialog was built on the module and must be gone before it.
        dialog.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // Changes the table without telling the dataset opened in SetUp. The dialog sees the new
    // figure when it reads the card again itself.
    void setBalance(int id, int amount) {
        exec("update TAGOK set OSSZEG = :O where AZON = :A", {{"O", amount}, {"A", id}});
    }
    db::Decimal balance(int id) {
        return value("select OSSZEG from TAGOK where AZON = :A", {{"A", id}}).value<db::Decimal>();
    }
    // findText gives -1 for a name not in the list, which would leave the box with nothing chosen;
    // the name must match the stored rate exactly.
    void chooseBonus(const QString& name) {
        widget<QComboBox>(kBalanceBonus, dialog.get())
            ->setCurrentIndex(widget<QComboBox>(kBalanceBonus, dialog.get())->findText(name));
    }

    CodeFieldRegistry registry;
    int op = 0;
    int member = 0;
    int other = 0;
    std::unique_ptr<db::DataModule> dm;
    Session session;
    std::unique_ptr<TTagsagiraosszeg> dialog;
    QStringList printed;
    QStringList printers;
};

// One move and its expected outcome. A non-empty refusal sends the test down the refusal branch,
// where the ledger, end balance and receipt fields are not looked at; those rows fill them with 0
// and "".
struct MoveCase : NamedCase {
    const char* sign;
    int startBalance;
    const char* typed;
    const char* bonus;  // KAMAT.MEGNEV chosen
    int payment;        // radio 1..4
    const char* refusal;
    // Signed, unlike the typed amount: a pay-out of 2000 is expected as -2000. The bonus is not in
    // it: 5000 with 10% is still 5000 here.
    int ledgerAmount;
    // A fraction, not a percentage: 0.1 for "10%".
    double ledgerRate;
    // The stored FIZMODAZON, which is not the radio's number: radios 1 and 2 give 1 and 2, but 3
    // gives 7 and 4 gives 8.
    int paymentMode;
    int endBalance;
    const char* receiptItem;
    const char* receiptPayment;
    const char* receiptAmount;
};

// TEST_P needs a fixture with a parameter. It is a class of its own so that the TEST_F tests below
// can use CardBalanceTest without one.
class CardBalanceMoves : public CardBalanceTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(CardBalanceMoves, OkWritesTheLedgerLineAndTheBalanceOrRefusesAndWritesNothing) {
    const MoveCase& c = GetParam();
    setBalance(member, c.startBalance);
    // The direction is set before the dialog is shown, and the title checked below depends on it.
    dialog->SetDirection(c.sign);
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), QString(c.sign) == "+" ? "Tagsági feltöltés" : "Tagságiról kifizetés");
    EXPECT_EQ(dialog->code()->text(), "1000000777");
    EXPECT_EQ(widget<QLineEdit>(kBalanceAmount, dialog.get())->text(), "0");
    // A bonus is chosen before the direction decides whether it counts.
    widget<QComboBox>(kBalanceBonus, dialog.get())->setEnabled(true);
    // SetDirection("-") disables this box, so a pay-out could not normally be given a rate. Here
    // it ends up with "10%" chosen, and the ledger must still show 0.
    chooseBonus(c.bonus);
    dialog->RadioButton(c.payment)->setChecked(true);
    widget<QLineEdit>(kBalanceAmount, dialog.get())->setText(c.typed);
    widget<QLineEdit>("Edit3", dialog.get())->setText("pénztárnál");
    // Counted before OK, so that the refusal branch can tell that no line was added for anyone.
    const int ledgerBefore = count("TTORZS");
    dialog->onOkClicked();

    // A refusal gives one message and leaves the dialog open with the typed text untouched, so
    // that the receptionist can correct it. Balance, ledger and printer must be as they were.
    if (QString(c.refusal).size()) {
        EXPECT_EQ(ui::Messages::shownTexts(), QStringList{c.refusal});
        EXPECT_TRUE(dialog->isVisible());
        EXPECT_EQ(widget<QLineEdit>(kBalanceAmount, dialog.get())->text(), c.typed);
        EXPECT_EQ(count("TTORZS"), ledgerBefore);
        EXPECT_EQ(balance(member), db::Decimal::fromInt(c.startBalance));
        EXPECT_TRUE(printed.isEmpty());
        return;
    }
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('\n').toStdString();
    EXPECT_FALSE(dialog->isVisible());
    // The newest ledger line, taken by the highest key; it must be the one the dialog reports
    // through lastEntry().
    const Row e = row("select * from TTORZS order by AZON desc rows 1");
    EXPECT_EQ(e["AZON"].toInt(), dialog->lastEntry());
    EXPECT_EQ(e["OSSZEG"].value<db::Decimal>(), db::Decimal::fromInt(c.ledgerAmount));
    // Compared with a tolerance because the expected rate is a double, and 0.1 or 0.05 has no
    // exact binary form.
    EXPECT_NEAR(e["KAMATERTEK"].value<db::Decimal>().toDouble(), c.ledgerRate, 1e-9);
    // The same 3 is expected for top-ups and pay-outs, so the direction has to be read from the
    // sign of OSSZEG.
    EXPECT_EQ(e["BEKIFIZMODAZON"].toInt(), 3);
    EXPECT_EQ(e["FIZMODAZON"].toInt(), c.paymentMode);
    EXPECT_EQ(e["TAGOKAZON"].toInt(), member);
    EXPECT_EQ(e["EGYEBMEGNEV"].toString(),
              (QString(c.sign) == "+" ? "Tagságira feltöltés (" : "Tagságiról kifizetés (") + QString("1000000777)"));
    EXPECT_EQ(e["MEGJEGY"].toString(), "pénztárnál");
    EXPECT_EQ(e["ALKAZON"].toInt(), op);
    EXPECT_EQ(e["EGYSEGAZON"].toInt(), 1);
    EXPECT_EQ(balance(member), db::Decimal::fromInt(c.endBalance));
    // After OK the dataset must still be on the same member and already hold the new balance, or
    // the member list would go on showing the old one.
    EXPECT_EQ(dm->dataset("Tagok").field("AZON").toInt(), member);
    EXPECT_EQ(dm->dataset("Tagok").field("OSSZEG").value<db::Decimal>(), db::Decimal::fromInt(c.endBalance));

    // An assert, because the lines below index printed and printers.
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printers[0], "-");
    for (const QString& expected : {QString("TAGSÁGI"), QString(c.receiptItem), QString(c.receiptPayment),
                                    QString(c.receiptAmount), QString("Kártyás Kata"), QString("Kovács Éva")})
        EXPECT_TRUE(printed[0].split('|').contains(expected) || printed[0].contains(expected))
            << expected.toStdString() << "\n"
            << printed[0].toStdString();
}

// The end balance is start plus amount plus bonus: 0 + 5000 + 500 = 5500, 300 + 1200 = 1500, 0 +
// 2000 + 100 = 2100. Paying out 2000 of 2000 is allowed and 2001 is not, which pins the limit to
// the last forint. PayOutTakesNoBonus starts at 1050 because 1000 with a 10% bonus would need 1100
// and not fit. In SignedAmount the card has 500, enough for 100, so it is the sign that is refused
// and not the balance.
INSTANTIATE_TEST_SUITE_P(
    Moves, CardBalanceMoves,
    ::testing::Values(
        MoveCase{{"TopUpWithTenPercentBonus"},
                 "+",
                 0,
                 "5000",
                 "10%",
                 1,
                 "",
                 5000,
                 0.1,
                 1,
                 5500,
                 "Tagságira befizetés",
                 "Készpénz",
                 "5000"},
        MoveCase{{"TopUpByVoucherWithoutBonus"},
                 "+",
                 300,
                 "1200",
                 "0%",
                 4,
                 "",
                 1200,
                 0,
                 8,
                 1500,
                 "Tagságira befizetés",
                 "Utalvány",
                 "1200"},
        MoveCase{{"TopUpByHolidayChequeWithFivePercent"},
                 "+",
                 0,
                 "2000",
                 "5%",
                 3,
                 "",
                 2000,
                 0.05,
                 7,
                 2100,
                 "Tagságira befizetés",
                 "Üdülési",
                 "2000"},
        MoveCase{{"PayOutOfTheWholeBalance"},
                 "-",
                 2000,
                 "2000",
                 "0%",
                 2,
                 "",
                 -2000,
                 0,
                 2,
                 0,
                 "Tagságiról kifizetés",
                 "Átutalás",
                 "-2000"},
        MoveCase{{"PayOutOneForintOverTheBalance"},
                 "-",
                 2000,
                 "2001",
                 "0%",
                 1,
                 "A tag kártyáján csak 2000 Ft. összeg van!",
                 0,
                 0,
                 0,
                 0,
                 "",
                 "",
                 ""},
        // A bonus is for money paid in: the card loses what was paid out, never more.
        MoveCase{{"PayOutTakesNoBonus"},
                 "-",
                 1050,
                 "1000",
                 "10%",
                 1,
                 "",
                 -1000,
                 0,
                 1,
                 50,
                 "Tagságiról kifizetés",
                 "Készpénz",
                 "-1000"},
        MoveCase{{"ZeroAmount"}, "+", 0, "0", "0%", 1, "Az összeg nem lehet 0 Ft. !", 0, 0, 0, 0, "", "", ""},
        MoveCase{
            {"NotANumber"}, "+", 0, "12a", "0%", 1, "\"Összeg\": \"12a\" nem érvényes összeg!", 0, 0, 0, 0, "", "", ""},
        MoveCase{{"SignedAmount"},
                 "-",
                 500,
                 "-100",
                 "0%",
                 1,
                 "\"Összeg\": az összeget előjel nélkül kell megadni!",
                 0,
                 0,
                 0,
                 0,
                 "",
                 "",
                 ""}),
    CaseName());

// A top-up by transfer with a remark leaves nothing for the next opening: it starts in cash,
// with no remark and the amount "0".
TEST_F(CardBalanceTest, EveryOpeningStartsInCashWhateverTheLastTopUpWasPaidBy) {
    // The first round pays by transfer with a remark; the second finds out whether any of that is
    // left when the same dialog opens again.
    for (int time = 0; time < 2; ++time) {
        SCOPED_TRACE(time);
        dialog->SetDirection("+");
        dialog->show();
        EXPECT_TRUE(dialog->RadioButton(1)->isChecked());
        // This other is a radio number and hides the fixture's member of the same name inside the
        // loop.
        for (int other = 2; other <= 4; ++other) EXPECT_FALSE(dialog->RadioButton(other)->isChecked());
        EXPECT_TRUE(widget<QLineEdit>("Edit3", dialog.get())->text().isEmpty());
        EXPECT_EQ(widget<QLineEdit>(kBalanceAmount, dialog.get())->text(), "0");
        dialog->RadioButton(2)->setChecked(true);
        widget<QLineEdit>(kBalanceAmount, dialog.get())->setText("1000");
        widget<QLineEdit>("Edit3", dialog.get())->setText("átutalva");
        dialog->onOkClicked();
        // An assert, because a dialog still open from a refusal would make the next round's
        // opening checks worthless.
        ASSERT_FALSE(dialog->isVisible()) << ui::Messages::shownTexts().join('|').toStdString();
        EXPECT_EQ(row("select FIZMODAZON from TTORZS order by AZON desc rows 1")["FIZMODAZON"].toInt(), 2);
    }
}

TEST_F(CardBalanceTest, PayOutDisablesTheBonusAndTopUpEnablesIt) {
    dialog->SetDirection("-");
    EXPECT_FALSE(widget<QComboBox>(kBalanceBonus, dialog.get())->isEnabled());
    dialog->SetDirection("+");
    EXPECT_TRUE(widget<QComboBox>(kBalanceBonus, dialog.get())->isEnabled());
}

TEST_F(CardBalanceTest, TwoDesksPayingOutOfOneCardNeverOverdrawIt) {
    setBalance(member, 1000);
    // A connection of its own, so the second desk works in a separate transaction.
    auto second = connectAgain();
    CardBalanceMove move;
    move.memberId = member;
    move.memberCode = "1000000777";
    move.topUp = false;
    // Given without a sign; topUp alone says which way the money goes. Two pay-outs of 800 cannot
    // both fit into 1000.
    move.amount = db::Decimal::fromInt(800);
    move.unitId = 1;
    move.operatorId = op;
    // Both desks saw 1000 Ft; the first pays out.
    recordCardBalanceMove(db(), move);
    // Committed before the second desk tries, so that it meets the remaining 200 and not a row
    // still held by an open transaction.
    db().commitRetaining();
    try {
        recordCardBalanceMove(*second, move);
        FAIL() << "the card was overdrawn";
    } catch (const db::DbError& e) {
        // The name is checked so that a lock conflict or some other database error does not pass
        // for the missing cover.
        EXPECT_EQ(e.exceptionName(), "E_TAGSAGI_FEDEZET");
    }
    // Ends the refused desk's transaction before the result is read: 1000 - 800 = 200, with the
    // first desk's ledger line alone.
    second->rollback();
    EXPECT_EQ(balance(member), db::Decimal::fromInt(200));
    EXPECT_EQ(count("TTORZS", "TAGOKAZON = :T and BEKIFIZMODAZON = 3", {{"T", member}}), 1);
}

TEST_F(CardBalanceTest, ARefusedDebitLeavesNoLedgerLine) {
    setBalance(member, 100);
    CardBalanceMove move;
    move.memberId = member;
    move.memberCode = "1000000777";
    move.topUp = false;
    move.amount = db::Decimal::fromInt(500);
    move.unitId = 1;
    move.operatorId = op;
    // The test does no rollback after the exception, so the call itself must leave neither a
    // ledger line nor a changed balance behind.
    EXPECT_THROW(recordCardBalanceMove(db(), move), db::DbError);
    EXPECT_EQ(count("TTORZS", "TAGOKAZON = :T", {{"T", member}}), 0);
    EXPECT_EQ(balance(member), db::Decimal::fromInt(100));
}

// A sale took money off the card after the member list was read: the window shows the balance
// as it stands when it opens, the figure the receptionist decides on.
TEST_F(CardBalanceTest, TheBalanceShownIsTheCardsWhenTheWindowOpens) {
    setBalance(member, 5000);
    // Brings 5000 into the dataset while staying on the member. The next line changes the table
    // behind it, so 1250 can appear only if show() reads the card again.
    dm->dataset("Tagok").reopenKeepPosition();
    setBalance(member, 1250);  // a split sale at the desk took 3750 meanwhile
    dialog->show();
    // The expected text comes from the same formatting the control's data goes through, so the
    // test does not depend on how amounts are written.
    EXPECT_EQ(widget<QLineEdit>("DBEdit2", dialog.get())->text(),
              ui::DatasetModel::displayText(QVariant::fromValue(db::Decimal::fromInt(1250))));
    EXPECT_EQ(dm->dataset("Tagok").field("AZON").toInt(), member);
}

TEST_F(CardBalanceTest, AScannedCodeChoosesThatMemberAndKeepsTheBonus) {
    dialog->show();
    // The bonus is chosen before the scan on purpose: changing the member must not reset it.
    chooseBonus("10%");
    widget<QLineEdit>(kBalanceCode, dialog.get())->setText("1000000888");
    // Called directly in place of a key press. The input field is emptied, while code() is a
    // different field and shows the code of the member found.
    dialog->ProcessCodeField();
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('\n').toStdString();
    EXPECT_TRUE(widget<QLineEdit>(kBalanceCode, dialog.get())->text().isEmpty());
    EXPECT_EQ(dm->dataset("Tagok").field("AZON").toInt(), other);
    EXPECT_EQ(dialog->code()->text(), "1000000888");
    EXPECT_EQ(widget<QComboBox>(kBalanceBonus, dialog.get())->currentText(), "10%");
    widget<QLineEdit>(kBalanceAmount, dialog.get())->setText("1000");
    dialog->onOkClicked();
    // 1000 plus 10% goes to the scanned member, and the one shown at opening keeps 0. SetDirection
    // is not called here, so the dialog tops up by default.
    EXPECT_EQ(balance(other), db::Decimal::fromInt(1100));
    EXPECT_EQ(balance(member), db::Decimal::fromInt(0));
}

TEST_F(CardBalanceTest, WithTheReceiptSwitchOffNothingPrintsAndTheRowsAreWritten) {
    dialog->show();
    widget<ui::TMyDBCheckBox>(kBalancePrintReceipt, dialog.get())->click();
    EXPECT_FALSE(widget<ui::TMyDBCheckBox>(kBalancePrintReceipt, dialog.get())->isChecked());
    // The switch is stored for the workstation by the click itself, before OK is pressed.
    EXPECT_EQ(value("select NYOMTATTAGBEFIZET from IBINI where AZON = 1").toString(), "F");
    widget<QLineEdit>(kBalanceAmount, dialog.get())->setText("700");
    dialog->onOkClicked();
    EXPECT_TRUE(printed.isEmpty());
    // Switching the receipt off must not touch the booking: with no bonus chosen the card gets
    // exactly 700, and one ledger line is written.
    EXPECT_EQ(balance(member), db::Decimal::fromInt(700));
    EXPECT_EQ(count("TTORZS", "TAGOKAZON = :T", {{"T", member}}), 1);
}

}  // namespace
