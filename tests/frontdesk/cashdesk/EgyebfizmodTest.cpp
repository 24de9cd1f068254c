// The split payment: acceptance of the parts as a table (parts equal the amount due as
// whole forints, the card part at most the balance), the fill buttons, and the lines
// written for a sale with their order, signs and the card debit or refund.
#include "frontdesk/cashdesk/Egyebfizmod.h"

#include "core/Session.h"
#include "database/ActionGuard.h"
#include "database/DbError.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace kelvora;
using testsupport::Row;

namespace {

// The split payment dialog's controls, by their designer names.
constexpr char kSplitPayCash[] = "Edit1";
constexpr char kSplitPayBankCard[] = "Edit9";
constexpr char kSplitPayVoucher[] = "Edit4";
constexpr char kSplitPayMemberCard[] = "Edit7";
constexpr char kSplitPayMemberCode[] = "Edit8";
constexpr char kSplitPayTotal[] = "Edit5";
// Reads "=" when the parts add up to the amount due and "<>" when they do not.
constexpr char kSplitPayTotalSign[] = "Panel8";
// Compares the card's balance with the card part, balance on the left: ">" when money remains, "="
// when the part takes it all, "<" when the balance is too small.
constexpr char kSplitPayCardSign[] = "Panel9";
constexpr char kSplitPayCardBalance[] = "DBEdit1";
constexpr char kSplitPayFillCash[] = "BitBtn3";
constexpr char kSplitPayFillBankCard[] = "BitBtn4";
constexpr char kSplitPayFillTransfer[] = "BitBtn5";
constexpr char kSplitPayOk[] = "BitBtn1";
constexpr char kSplitPayCancel[] = "BitBtn2";

// The parse result is dereferenced unchecked, so pass valid number literals only.
db::Decimal dec(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }

// One row for CheckSplitTotal: the amount due, the six parts as typed, the card's balance and the
// expected result.
struct TotalCase : NamedCase {
    const char* due;
    // The position decides the part, so the order must match the one CheckSplitTotal uses.
    std::array<const char*, kSplitParts> parts;  // cash, bank card, transfer, holiday, voucher, card
    const char* balance;
    // False when the parts give no total. The remaining expectations of the row are then not
    // compared.
    bool computed;
    const char* total;
    bool matches;
    SplitTotal::CardSign card;
    bool ok;
};
class SplitTotalTest : public ::testing::TestWithParam<TotalCase> {};

// Checks the calculation alone, without dialog or database. Two conditions decide whether OK is
// enabled: the parts equal the due amount, and the card part is covered by the balance.
TEST_P(SplitTotalTest, AcceptsOnlyWholeCoveredAmounts) {
    const TotalCase& c = GetParam();
    std::array<QString, kSplitParts> parts;
    for (int i = 0; i < kSplitParts; ++i) parts[size_t(i)] = QString::fromLatin1(c.parts[size_t(i)]);
    const SplitTotal t = CheckSplitTotal(QString::fromUtf8(c.due), parts, dec(c.balance));
    EXPECT_EQ(t.computed, c.computed);
    // Without a total the other fields of the result carry no meaning for the test, so it ends
    // here.
    if (!c.computed) return;
    EXPECT_EQ(t.totalText, QString::fromLatin1(c.total));
    EXPECT_EQ(t.matchesDue, c.matches);
    EXPECT_EQ(t.cardSign, c.card);
    EXPECT_EQ(t.okEnabled, c.ok);
}

using Sign = SplitTotal::CardSign;
// The due amount may contain a thousands blank or decimals and is rounded to whole forints, so
// "1499.5" is met by 1500. A due amount of "abc" matches nothing, not even a total of 0. With a
// balance of 2000 a card part of 2000 is covered, while 2001 blocks OK even though 999 + 2001
// equals the 3000 due. An empty part yields no total at all.
INSTANTIATE_TEST_SUITE_P(
    Rows, SplitTotalTest,
    ::testing::Values(
        TotalCase{{"ZeroDueAllZero"}, "0", {"0", "0", "0", "0", "0", "0"}, "0", true, "0", true, Sign::None, true},
        TotalCase{{"CashAndBankCard"},
                  "1500",
                  {"1000", "500", "0", "0", "0", "0"},
                  "0",
                  true,
                  "1500",
                  true,
                  Sign::None,
                  true},
        TotalCase{
            {"ShortByOne"}, "1500", {"1000", "499", "0", "0", "0", "0"}, "0", true, "1499", false, Sign::None, false},
        TotalCase{{"DueWithThousandsBlank"},
                  "1 500",
                  {"1500", "0", "0", "0", "0", "0"},
                  "0",
                  true,
                  "1500",
                  true,
                  Sign::None,
                  true},
        TotalCase{{"DueWithTrailingDecimals"},
                  "1500,00",
                  {"0", "0", "1500", "0", "0", "0"},
                  "0",
                  true,
                  "1500",
                  true,
                  Sign::None,
                  true},
        TotalCase{{"DueRoundedToWholeForints"},
                  "1499.5",
                  {"0", "0", "0", "1500", "0", "0"},
                  "0",
                  true,
                  "1500",
                  true,
                  Sign::None,
                  true},
        TotalCase{{"DueNotANumber"}, "abc", {"0", "0", "0", "0", "0", "0"}, "0", true, "0", false, Sign::None, false},
        TotalCase{{"CardEqualToBalance"},
                  "3000",
                  {"1000", "0", "0", "0", "0", "2000"},
                  "2000",
                  true,
                  "3000",
                  true,
                  Sign::Covered,
                  true},
        TotalCase{{"CardOneOverBalance"},
                  "3000",
                  {"999", "0", "0", "0", "0", "2001"},
                  "2000",
                  true,
                  "3000",
                  true,
                  Sign::Below,
                  false},
        TotalCase{{"CardOverAndTotalsDiffer"},
                  "5000",
                  {"0", "0", "0", "0", "0", "2001"},
                  "2000",
                  true,
                  "2001",
                  false,
                  Sign::Below,
                  false},
        TotalCase{{"EmptyPartChangesNothing"},
                  "1500",
                  {"1500", "", "0", "0", "0", "0"},
                  "0",
                  false,
                  "",
                  false,
                  Sign::None,
                  false}),
    CaseName());

// Sets up an operator and two members with different card balances, then opens the dialog on them.
// Most tests enter the parts inside run() and afterwards check the sign labels, the EFTORZS lines
// or the member's balance.
class SplitPaymentTest : public frontdesktest::FrontDeskTest {
protected:
    // The rows are inserted before the datasets are opened, and the operator and member are made
    // current before the session is taken from the module.
    void SetUp() override {
        FrontDeskTest::SetUp();
        op = frontdesktest::addOperator(harness(), {{"NEV", "Kovács Éva"}});
        // Balance 2000, the starting point for the debits and refunds below.
        payer = insert(QStringLiteral("TAGOK"),
                       {{"NEV", "Kiss Anna"}, {"EAN", "12345"}, {"AKTIV", "T"}, {"ALKAZON", 1}, {"OSSZEG", 2000}});
        // Balance 100, small enough that a card part of 500 is not covered.
        other = insert(QStringLiteral("TAGOK"),
                       {{"NEV", "Nagy Béla"}, {"EAN", "67890"}, {"AKTIV", "T"}, {"ALKAZON", 1}, {"OSSZEG", 100}});
        dm = frontdesktest::frontDeskModule(db());
        for (const char* name : {"Alk", "Tagok"}) dm->dataset(QString::fromLatin1(name)).open();
        dm->dataset("Alk").locate("AZON", op);
        // Makes Anna the desk's current member. That alone does not make her the sale's member,
        // which has to be set through SetSaleMember.
        dm->dataset("Tagok").locate("AZON", payer);
        session.takeFrom(*dm);
        dialog = std::make_unique<TEgyebfizmod>(*dm, session);
    }
    // The dialog uses the module, so it is destroyed first.
    void TearDown() override {
        dialog.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // Shows the dialog, lets `act` work in it, and leaves it through `button`.
    bool run(const QString& due, const std::function<void()>& act, const char* button) {
        dialog->SetAmountDue(due);
        // Queued before the dialog is shown, because showSplitPayment() does not return until the
        // dialog is left. The timer fires in the dialog's own event loop, and the captured
        // references stay valid because this function is still waiting.
        QTimer::singleShot(0, dialog.get(), [&] {
            act();
            // Clicking a disabled button does nothing and the dialog would stay open, leaving the
            // test hanging. Cancel is pressed instead, so a blocked OK shows up as a false result.
            if (widget<QPushButton>(button, dialog.get())->isEnabled())
                click(button, dialog.get());
            else
                click(kSplitPayCancel, dialog.get());
        });
        return dialog->showSplitPayment();
    }

    // Keys of the operator, of Anna and of Béla.
    int op = 0, payer = 0, other = 0;
    std::unique_ptr<db::DataModule> dm;
    Session session;
    std::unique_ptr<TEgyebfizmod> dialog;
};

// A fill button puts the due amount minus the present total into its part, replacing what was
// there. With 1500 due and 1000 in cash the bank card gets 500. Filling cash next finds a rest of
// 1500 - 1500 = 0 and overwrites the 1000 with 0, so the total drops to 500 and OK is disabled
// again.
TEST_F(SplitPaymentTest, FillButtonsTakeTheRestFromTheTotal) {
    run(
        QStringLiteral("1500"),
        [&] {
            widget<QLineEdit>(kSplitPayCash, dialog.get())->setText(QStringLiteral("1000"));
            click(kSplitPayFillBankCard, dialog.get());
            EXPECT_EQ(widget<QLineEdit>(kSplitPayBankCard, dialog.get())->text(), QStringLiteral("500"));
            EXPECT_EQ(widget<QLabel>(kSplitPayTotalSign, dialog.get())->text(), QStringLiteral("="));
            EXPECT_TRUE(widget<QPushButton>(kSplitPayOk, dialog.get())->isEnabled());
            click(kSplitPayFillCash, dialog.get());
            EXPECT_EQ(widget<QLineEdit>(kSplitPayCash, dialog.get())->text(), QStringLiteral("0"));
            EXPECT_EQ(widget<QLineEdit>(kSplitPayTotal, dialog.get())->text(), QStringLiteral("500"));
            EXPECT_EQ(widget<QLabel>(kSplitPayTotalSign, dialog.get())->text(), QStringLiteral("<>"));
            EXPECT_FALSE(widget<QPushButton>(kSplitPayOk, dialog.get())->isEnabled());
        },
        kSplitPayCancel);
    EXPECT_FALSE(dialog->WasConfirmed());
}

// A key that is no digit is refused by the part's name and leaves the part as it was; a part
// beyond a thousand million forints is refused by name on OK and nothing is confirmed.
TEST_F(SplitPaymentTest, APartRefusesWhatIsNoWholeForintsByItsName) {
    // Messages are collected across calls, so they are cleared before counting.
    ui::Messages::clearShown();
    run(
        QStringLiteral("99999999999"),
        [&] {
            auto* cash = widget<QLineEdit>(kSplitPayCash, dialog.get());
            cash->setFocus();
            cash->clear();
            // The keys arrive one by one: "1" and "5" are taken and "e" is dropped, leaving "15".
            // Text set with setText does not pass through this check.
            QTest::keyClicks(cash, QStringLiteral("1e5"));
            EXPECT_EQ(cash->text(), QStringLiteral("15"));
            ASSERT_EQ(ui::Messages::shownTexts().size(), 1);
            EXPECT_EQ(ui::Messages::shownTexts().first(),
                      QString::fromUtf8("\"Készpénz\": csak számjegy írható, \"e\" nem!"));
            ui::Messages::clearShown();
            cash->setText(QStringLiteral("99999999999"));
            // The due amount is the same huge number, so the totals match and OK is enabled. The
            // refusal therefore has to come from pressing OK and not from the comparison.
            ASSERT_TRUE(widget<QPushButton>(kSplitPayOk, dialog.get())->isEnabled());
            click(kSplitPayOk, dialog.get());
            EXPECT_TRUE(dialog->isVisible());
            ASSERT_FALSE(ui::Messages::shownTexts().isEmpty());
            EXPECT_TRUE(ui::Messages::shownTexts().first().contains(QString::fromUtf8("Készpénz")))
                << ui::Messages::shownTexts().first().toStdString();
            // The refused text stays in the field for the operator to correct.
            EXPECT_EQ(cash->text(), QStringLiteral("99999999999"));
            // Clears the oversized part before the dialog is left through Cancel.
            cash->setText(QStringLiteral("0"));
        },
        kSplitPayCancel);
    EXPECT_FALSE(dialog->WasConfirmed());
}

// The editing keys work in a part without a word, whatever text the keyboard sends with them:
// Ctrl+A selects the part, Ctrl+C and Ctrl+V copy and paste, Ctrl+Z undoes. A character typed
// with AltGr (Ctrl+Alt) is still no digit and refused by the part's name.
TEST_F(SplitPaymentTest, APartTakesTheEditingKeysAndRefusesAnAltGrCharacter) {
    auto* cash = widget<QLineEdit>(kSplitPayCash, dialog.get());
    ui::Messages::clearShown();
    run(
        QStringLiteral("1500"),
        [&] {
            cash->setFocus();
            cash->setText(QStringLiteral("1500"));
            // Removes any selection, so the one checked next can come only from Ctrl+A.
            cash->deselect();
            QTest::keyClick(cash, Qt::Key_A, Qt::ControlModifier);
            EXPECT_EQ(cash->selectedText(), QStringLiteral("1500"));
            QTest::keyClick(cash, Qt::Key_C, Qt::ControlModifier);
            // Deletes the selected text, so what the field holds after the paste must come from
            // the clipboard.
            QTest::keyClick(cash, Qt::Key_Backspace);
            EXPECT_EQ(cash->text(), QString());
            QTest::keyClick(cash, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(cash->text(), QStringLiteral("1500"));
            // Undoes the paste and nothing more, which leaves the field empty again.
            QTest::keyClick(cash, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(cash->text(), QString());
            // None of the shortcuts may count as a refused character, even if the key event
            // carries text.
            EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
            QTest::keyClicks(cash, QStringLiteral("15"));
            // AltGr reaches the field as Ctrl and Alt together, so a plain test for Ctrl would
            // take this character for a shortcut.
            QTest::keyClick(cash, '@', Qt::ControlModifier | Qt::AltModifier);
            EXPECT_EQ(cash->text(), QStringLiteral("15"));
            ASSERT_EQ(ui::Messages::shownTexts().size(), 1);
            EXPECT_EQ(ui::Messages::shownTexts().first(),
                      QString::fromUtf8("\"Készpénz\": csak számjegy írható, \"@\" nem!"));
        },
        kSplitPayCancel);
    EXPECT_FALSE(dialog->WasConfirmed());
}

// Four parts make up 4500: bank card 1000, member card 2000, voucher 500, and the rest of 1000
// filled into cash. The lines must come out in the dialog's own order and not in the order of
// typing.
TEST_F(SplitPaymentTest, ConfirmedPartsBecomeLinesInOrderWithCardDebit) {
    exec(QStringLiteral("insert into BTORZS (AZON, ALKAZON) values (77, 1)"));  // the sale the parts pay
    dialog->SetSaleMember(payer);                                               // the sale's member
    ASSERT_TRUE(run(
        QStringLiteral("4500"),
        [&] {
            widget<QLineEdit>(kSplitPayBankCard, dialog.get())->setText(QStringLiteral("1000"));
            widget<QLineEdit>(kSplitPayMemberCard, dialog.get())->setText(QStringLiteral("2000"));
            widget<QLineEdit>(kSplitPayVoucher, dialog.get())->setText(QStringLiteral("500"));
            click(kSplitPayFillCash, dialog.get());
            // The whole balance of 2000 on the card.
            EXPECT_EQ(widget<QLabel>(kSplitPayCardSign, dialog.get())->text(), QStringLiteral("="));
        },
        kSplitPayOk));
    EXPECT_EQ(dialog->CardMemberId(), payer);
    EXPECT_EQ(dialog->PayerRemark(), QString::fromUtf8("Egyéb: Kiss Anna(12345)"));
    {
        // The lines and the card debit belong to one action, so they are committed together.
        db::ActionGuard guard(db());
        dialog->RecordSplitPayment(77, 0, 0, 0, 0, 10, dialog->CardMemberId(), QStringLiteral("+"),
                                   QStringLiteral("F"));
        guard.commit();
    }
    const auto lines =
        rows(QStringLiteral("select BTORZSAZON, KTORZSAZON, FIZMODAZON, OSSZEG, NAPIJEGYES, VASMODAZON, "
                            "TAGOKAZON, ALKAZON from EFTORZS order by AZON"));
    ASSERT_EQ(lines.size(), 4);
    // Cash, voucher, member card, bank card. The bank card was typed first but is written last.
    const QList<int> modes{1, 8, 3, 14};
    const QList<int> amounts{1000, 500, 2000, 1000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(lines[i]["FIZMODAZON"].toInt(), modes[i]) << i;
        EXPECT_EQ(lines[i]["OSSZEG"].value<db::Decimal>(), db::Decimal::fromInt(amounts[i])) << i;
        EXPECT_EQ(lines[i]["BTORZSAZON"].toInt(), 77);
        // The movement key was passed as 0, which is stored as null and not as a link to row 0.
        EXPECT_TRUE(lines[i]["KTORZSAZON"].isNull());
        EXPECT_EQ(lines[i]["NAPIJEGYES"].toString(), QStringLiteral("F"));
        EXPECT_EQ(lines[i]["VASMODAZON"].toInt(), 10);
        // Only the card part names its card.
        if (modes[i] == 3)
            EXPECT_EQ(lines[i]["TAGOKAZON"].toInt(), payer) << i;
        else
            EXPECT_TRUE(lines[i]["TAGOKAZON"].isNull()) << i;
        EXPECT_EQ(lines[i]["ALKAZON"].toInt(), op);
    }
    // The debit takes the whole balance: 2000 - 2000 = 0.
    EXPECT_EQ(value(QStringLiteral("select OSSZEG from TAGOK where AZON = :A"), {{"A", payer}}).value<db::Decimal>(),
              db::Decimal::fromInt(0));
}

// With "-" the parts are stored negative and the card part goes back to the card. Of 700, the card
// gets 300 and the fill button puts 400 on transfer.
TEST_F(SplitPaymentTest, MinusSignRefundsEveryPartAndCreditsTheCard) {
    exec(QStringLiteral("insert into KTORZS (AZON, ALKAZON) values (55, 1)"));  // the sale the parts pay
    dialog->SetSaleMember(payer);
    ASSERT_TRUE(run(
        QStringLiteral("700"),
        [&] {
            widget<QLineEdit>(kSplitPayMemberCard, dialog.get())->setText(QStringLiteral("300"));
            click(kSplitPayFillTransfer, dialog.get());
        },
        kSplitPayOk));
    {
        db::ActionGuard guard(db());
        dialog->RecordSplitPayment(0, 55, 0, 0, 0, 0, payer, QStringLiteral("-"), QString());
        guard.commit();
    }
    const auto lines = rows(
        QStringLiteral("select FIZMODAZON, OSSZEG, NAPIJEGYES, VASMODAZON, KTORZSAZON from EFTORZS order by AZON"));
    // Parts left at 0 write no line, so two of the six remain.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0]["FIZMODAZON"].toInt(), 2);
    EXPECT_EQ(lines[0]["OSSZEG"].value<db::Decimal>(), db::Decimal::fromInt(-400));
    EXPECT_EQ(lines[1]["FIZMODAZON"].toInt(), 3);
    EXPECT_EQ(lines[1]["OSSZEG"].value<db::Decimal>(), db::Decimal::fromInt(-300));
    // The empty flag is stored as null, whereas the 0 passed for VASMODAZON is stored as 0.
    EXPECT_TRUE(lines[0]["NAPIJEGYES"].isNull());
    EXPECT_EQ(lines[0]["VASMODAZON"].toInt(), 0);
    EXPECT_EQ(lines[0]["KTORZSAZON"].toInt(), 55);
    // The refund raises the balance: 2000 + 300 = 2300.
    EXPECT_EQ(value(QStringLiteral("select OSSZEG from TAGOK where AZON = :A"), {{"A", payer}}).value<db::Decimal>(),
              db::Decimal::fromInt(2300));
}

// Choosing a member by code affects this payment's card alone. Béla's balance of 100 does not
// cover 500, so OK is disabled, run() leaves through Cancel and returns false.
TEST_F(SplitPaymentTest, MemberByCodeMovesTheCardPartToThatMember) {
    db::Dataset& deskMembers = dm->dataset("Tagok");
    if (!deskMembers.isOpen()) deskMembers.open();
    // Remembers the desk's current member, if there is one, for the comparison at the end.
    const QVariant deskMember = deskMembers.currentIndex() >= 0 ? deskMembers.field("AZON") : QVariant();
    ASSERT_FALSE(run(
        QStringLiteral("500"),
        [&] {
            widget<QLineEdit>(kSplitPayMemberCode, dialog.get())->setText(QStringLiteral("67890"));
            // Called directly after the code is typed. From here on the card part is measured
            // against this member's balance.
            dialog->SelectMemberByCode();
            EXPECT_EQ(dialog->CardMemberId(), other);
            widget<QLineEdit>(kSplitPayMemberCard, dialog.get())->setText(QStringLiteral("500"));
            EXPECT_EQ(widget<QLabel>(kSplitPayCardSign, dialog.get())->text(), QStringLiteral("<"));
            EXPECT_FALSE(widget<QPushButton>(kSplitPayOk, dialog.get())->isEnabled());
        },
        kSplitPayOk));
    // The card is this payment's: the desk's current member stays who it was.
    EXPECT_EQ(deskMembers.currentIndex() >= 0 ? deskMembers.field("AZON") : QVariant(), deskMember);
    // Rules out that the desk's list was already standing on Béla, in which case the comparison
    // above would prove nothing.
    EXPECT_NE(deskMembers.currentIndex() >= 0 ? deskMembers.field("AZON").toInt() : 0, other);
}

// A card part of the whole balance is no more than the balance: "=", and it may be paid.
TEST_F(SplitPaymentTest, CardPartOfTheWholeBalanceShowsEqual) {
    // Without a member for the sale there would be no balance to compare with.
    dialog->SetSaleMember(payer);
    run(
        QStringLiteral("2000"),
        [&] {
            widget<QLineEdit>(kSplitPayMemberCard, dialog.get())->setText(QStringLiteral("2000"));
            EXPECT_EQ(widget<QLabel>(kSplitPayCardSign, dialog.get())->text(), QStringLiteral("="));
            EXPECT_TRUE(widget<QPushButton>(kSplitPayOk, dialog.get())->isEnabled());
            // A part of 1500 leaves 500 on the card, so the sign changes to ">".
            widget<QLineEdit>(kSplitPayMemberCard, dialog.get())->setText(QStringLiteral("1500"));
            EXPECT_EQ(widget<QLabel>(kSplitPayCardSign, dialog.get())->text(), QStringLiteral(">"));
        },
        kSplitPayCancel);
}

// The balance is checked when the dialog is confirmed and again when the lines are written,
// because another workstation may debit the card in between.
TEST_F(SplitPaymentTest, CardSpentElsewhereMeanwhileRefusesTheLines) {
    dialog->SetSaleMember(payer);
    ASSERT_TRUE(run(
        QStringLiteral("2000"),
        [&] { widget<QLineEdit>(kSplitPayMemberCard, dialog.get())->setText(QStringLiteral("2000")); }, kSplitPayOk));
    // Lowers the balance to 1500 after 2000 was confirmed, so the dialog's own figure is out of
    // date.
    exec(QStringLiteral("update TAGOK set OSSZEG = 1500 where AZON = :A"), {{"A", payer}});
    {
        // This guard is not committed. No line may remain and the balance must stay at 1500, with
        // no partial debit.
        db::ActionGuard guard(db());
        EXPECT_THROW(dialog->RecordSplitPayment(77, 0, 0, 0, 0, 1, payer, QStringLiteral("+"), QStringLiteral("F")),
                     db::DbError);
    }
    EXPECT_EQ(count(QStringLiteral("EFTORZS")), 0);
    EXPECT_EQ(value(QStringLiteral("select OSSZEG from TAGOK where AZON = :A"), {{"A", payer}}).value<db::Decimal>(),
              db::Decimal::fromInt(1500));
}

// A card part pays only from the card of a member this sale identified: after a sale paid from
// Anna's card, the next sale's dialog opens with no member, though the member list still stands
// on her; a card part cannot be confirmed, and no line can debit a card nobody named.
TEST_F(SplitPaymentTest, NoCardIsDebitedForAMemberThisSaleDidNotIdentify) {
    exec(QStringLiteral("insert into BTORZS (AZON, ALKAZON) values (77, 1)"));
    dialog->SetSaleMember(payer);
    ASSERT_TRUE(run(
        QStringLiteral("100"),
        [&] { widget<QLineEdit>(kSplitPayMemberCard, dialog.get())->setText(QStringLiteral("100")); }, kSplitPayOk));
    {
        db::ActionGuard guard(db());
        dialog->RecordSplitPayment(77, 0, 0, 0, 0, 1, dialog->CardMemberId(), QStringLiteral("+"), QStringLiteral("F"));
        guard.commit();
    }
    // The first sale was properly debited: 2000 - 100 = 1900.
    EXPECT_EQ(value(QStringLiteral("select OSSZEG from TAGOK where AZON = :A"), {{"A", payer}}).value<db::Decimal>(),
              db::Decimal::fromInt(1900));
    // Precondition for the rest: the member list still stands on Anna. If it did not, an empty
    // card in the next dialog would prove nothing.
    ASSERT_EQ(dm->dataset("Tagok").field("AZON").toInt(), payer);

    // The next sale names no member.
    EXPECT_FALSE(run(
        QStringLiteral("100"),
        [&] {
            // No member means no balance to show, and not a balance left over from the sale
            // before.
            EXPECT_TRUE(widget<QLineEdit>(kSplitPayCardBalance, dialog.get())->text().isEmpty());
            widget<QLineEdit>(kSplitPayMemberCard, dialog.get())->setText(QStringLiteral("100"));
            // Without a member even a part of 100 counts as not covered, although Anna's card
            // would have enough.
            EXPECT_EQ(widget<QLabel>(kSplitPayCardSign, dialog.get())->text(), QStringLiteral("<"));
            EXPECT_FALSE(widget<QPushButton>(kSplitPayOk, dialog.get())->isEnabled());
        },
        kSplitPayOk));
    // 0 is the key for no member, and it is what the writing function gets below.
    EXPECT_EQ(dialog->CardMemberId(), 0);
    // Nor can a card part be written for no member.
    SplitAmounts parts;
    parts[SplitMemberCard] = db::Decimal::fromInt(100);
    {
        db::ActionGuard guard(db());
        // Calls the writing function directly, past the dialog's disabled OK, to show that it
        // refuses a card part without a member by itself.
        EXPECT_THROW(WriteSplitLines(db(), parts, op, {77, 0, 0, 0, 0}, 1, dialog->CardMemberId(), QStringLiteral("+"),
                                     QStringLiteral("F")),
                     db::DbError);
    }
    EXPECT_EQ(count(QStringLiteral("EFTORZS")), 1);  // the first sale's card part only
    EXPECT_EQ(value(QStringLiteral("select OSSZEG from TAGOK where AZON = :A"), {{"A", payer}}).value<db::Decimal>(),
              db::Decimal::fromInt(1900));
}

}  // namespace
