// The cash in/out dialog: what each opener's sign and kind show, the ledger entry
// "OK" writes for every kind, sign and payment, the refused amounts, and the receipt
// that goes to the workstation's receipt printer through the report layer.
#include "frontdesk/cashdesk/Egyebbekifizetesek.h"

#include "core/WorkstationSettings.h"
#include "database/ActionGuard.h"
#include "database/Decimal.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/support/TestClock.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace kelvora;
using testsupport::Row;

namespace {

// The cash in/out dialog's controls, by their designer names.
constexpr char kCashInOutName[] = "Edit1";
// The expectations below read this field as "0" after each opening, and the amount is typed
// without a sign because the direction comes from the opener.
constexpr char kCashInOutAmount[] = "Edit2";
constexpr char kCashInOutRemark[] = "Edit3";
constexpr char kCashInOutCash[] = "RadioButton1";
constexpr char kCashInOutTransfer[] = "RadioButton2";
// Visible for the main till and the change till, hidden for other payments, and disabled in both
// cases, so it informs but takes no input.
constexpr char kCashInOutTillBox[] = "GroupBox1";
// Reflects NYOMTATKASSZA of the workstation's row in IBINI. Toggling it writes that column without
// waiting for OK.
constexpr char kCashInOutReceipt[] = "MyDBCheckBox1";
constexpr char kCashInOutOk[] = "BitBtn1";

// One call of the print callback: the printer name the dialog passed and the receipt reduced to
// plain text. The callback takes the place of a real printer, so a test can inspect what would
// have been printed.
struct Printed {
    QString printer;
    QString text;
};

// Walks the pages and their items in order, leaves out items without text and joins the rest with
// "|". Items "KASSZA BETÉT", "" and "Készpénz" become "KASSZA BETÉT|Készpénz". The separator keeps
// neighbouring items from running together into a match that is on no receipt.
QString receiptText(const report::PreparedReport& p) {
    QStringList parts;
    for (const auto& page : p.pages)
        for (const auto& item : page.items)
            if (!item.text.isEmpty()) parts << item.text;
    return parts.join(QLatin1Char('|'));
}

// Builds the dialog on a real test database with workstation 1, one operator and a print callback
// that records instead of printing. Tests then drive the controls by name and compare three
// things: the controls, the newest row of TTORZS and the recorded receipts.
class CashInOutTest : public frontdesktest::FrontDeskTest {
protected:
    // The order matters: rows are inserted first, then the datasets are opened so they contain
    // them, then the operator and workstation are made current, and after that the session is
    // taken from the module. An entry booked later carries this operator's key in ALKAZON.
    void SetUp() override {
        FrontDeskTest::SetUp();
        // Both receipt switches start on: NYOMTATKASSZA governs the receipt of an entry booked
        // with OK, NYOMTATKAJA that of a deposit fee. The printer name "-" is what the callback
        // must get back unchanged.
        frontdesktest::addWorkstation(harness(), 1,
                                      {{"NYOMTATKASSZA", "T"}, {"PRINTERBLOKK", "-"}, {"NYOMTATKAJA", "T"}});
        // The receipt has to show this address, so it is set to a known text before any dataset is
        // opened.
        exec("update ELADO set CIM = '1117 Budapest, Őrház u. 12.' where AZON = 1");
        op = frontdesktest::addOperator(harness(), {{"NEV", "Kovács Éva"}});
        dm = frontdesktest::frontDeskModule(db());
        // locate() below needs open datasets, so this loop has to come first.
        for (const char* name : {"Alk", "Egyseg", "Ibini", "Elado"}) dm->dataset(QString::fromLatin1(name)).open();
        dm->dataset("Alk").locate("AZON", op);
        dm->dataset("Ibini").locate("AZON", 1);
        session.takeFrom(*dm);
        // The callback stores into the fixture's list, so it must not be called after the fixture
        // is gone. The test clock is passed in, so the dialog does not depend on the real time.
        dialog = std::make_unique<TEgyebbekifizetesek>(
            *dm, session,
            [this](const report::PreparedReport& p, const QString& printer) {
                printed.push_back({printer, receiptText(p)});
            },
            clock);
    }
    // Takes down in the reverse order of SetUp: the dialog was built on the module, and the module
    // on the base fixture's database, so each goes before what it uses.
    void TearDown() override {
        dialog.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // The newest entry is taken to be the one with the highest AZON, so this must be called right
    // after the write under test, before another entry is booked.
    Row lastEntry() { return row("select * from TTORZS order by AZON desc rows 1"); }

    // Key of the operator added in SetUp, compared with ALKAZON of the written entries.
    int op = 0;
    testsupport::TestClock clock;
    std::unique_ptr<db::DataModule> dm;
    Session session;
    std::unique_ptr<TEgyebbekifizetesek> dialog;
    // Grows by one for each receipt, in the order of printing. Its size tells whether an entry
    // printed nothing, one receipt or too many.
    std::vector<Printed> printed;
};

// One opener with one way of paying: what goes into SetKindAndDirection, what the dialog must then
// show, and what OK must store and print for it.
struct CashCase : NamedCase {
    const char* sign;
    const char* kind;
    // Used twice: its opposite is preset before the opening, and the wanted payment is clicked
    // after the opening state has been checked.
    bool transfer;
    const char* caption;
    const char* proposed;  // proposed name after the opener ("" for other payments)
    const char* remark;
    bool tillShown;
    // Expected BEKIFIZMODAZON: 1 for "Egyéb", 5 for "Főkassza" and 6 for "Váltókassza", the same
    // for both directions.
    int ledgerKind;
    const char* stored;  // OSSZEG of 1500 typed
    const char* receiptTitle;
};

class CashInOutKinds : public CashInOutTest, public ::testing::WithParamInterface<CashCase> {};

// Runs one entry from start to end: leave traces of an earlier entry, open, check the fresh state,
// choose the payment, type 1500, press OK, then compare the ledger row and the receipt. The checks
// before the first click belong to the opener alone.
TEST_P(CashInOutKinds, OpenerSetsTheDialogAndOkWritesTheEntryAndItsReceipt) {
    const CashCase& c = GetParam();
    // The last entry's remark and payment (the other one) are not this one's.
    widget<QLineEdit>(kCashInOutRemark, dialog.get())->setText("korábbi");
    // In a cash case this presets transfer, so the later check for cash fails if the opener leaves
    // the radio buttons as they were.
    widget<QRadioButton>(kCashInOutTransfer, dialog.get())->setChecked(!c.transfer);
    dialog->SetKindAndDirection(c.sign, c.kind);
    dialog->show();
    EXPECT_EQ(dialog->windowTitle(), c.caption);
    EXPECT_EQ(widget<QLineEdit>(kCashInOutName, dialog.get())->text(), c.proposed);
    EXPECT_EQ(widget<QLineEdit>(kCashInOutRemark, dialog.get())->text(), c.remark);
    // A child widget counts as visible only while its window is shown, so this check has to come
    // after show().
    EXPECT_EQ(widget<QGroupBox>(kCashInOutTillBox, dialog.get())->isVisible(), c.tillShown);
    EXPECT_FALSE(widget<QGroupBox>(kCashInOutTillBox, dialog.get())->isEnabled());
    EXPECT_EQ(widget<QLineEdit>(kCashInOutAmount, dialog.get())->text(), "0");
    EXPECT_TRUE(widget<QRadioButton>(kCashInOutCash, dialog.get())->isChecked());
    // Clicked after the check that the dialog opened in cash. Choosing transfer earlier would make
    // that check fail.
    if (c.transfer) click(kCashInOutTransfer, dialog.get());

    // Other payments open without a name, so one is typed. The ledger check below uses the same
    // rule to decide between "Posta" and the proposed name.
    if (QString(c.proposed).isEmpty()) widget<QLineEdit>(kCashInOutName, dialog.get())->setText("Posta");
    widget<QLineEdit>(kCashInOutAmount, dialog.get())->setText("1500");
    click(kCashInOutOk, dialog.get());
    // An accepted entry shows no message. If one appears, its text is printed with the failure,
    // which usually tells why OK was refused.
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('\n').toStdString();
    EXPECT_FALSE(dialog->isVisible());

    const Row e = lastEntry();
    // The dialog reports the key of the row it wrote, and that must be the newest row in the
    // table.
    EXPECT_EQ(e["AZON"].toInt(), dialog->lastEntry());
    // Rescaling to no decimals makes the text comparable with "1500" whatever scale the column
    // has. The sign comes from the opener: 1500 typed after "-" is stored as -1500.
    EXPECT_EQ(e["OSSZEG"].value<db::Decimal>().rescaled(0).toString(), c.stored);
    EXPECT_EQ(e["BEKIFIZMODAZON"].toInt(), c.ledgerKind);
    // Mode 2 is transfer and mode 1 is cash.
    EXPECT_EQ(e["FIZMODAZON"].toInt(), c.transfer ? 2 : 1);
    EXPECT_EQ(e["EGYEBMEGNEV"].toString(), QString(c.proposed).isEmpty() ? QString("Posta") : QString(c.proposed));
    EXPECT_EQ(e["MEGJEGY"].toString(), c.remark);
    EXPECT_EQ(e["EGYSEGAZON"].toInt(), 1);
    EXPECT_EQ(e["ALKAZON"].toInt(), op);
    // An entry from this dialog belongs to no member and no receipt row, so both links must be
    // null and not 0.
    EXPECT_TRUE(e["TAGOKAZON"].isNull());
    EXPECT_TRUE(e["RENDJEGYAZON"].isNull());

    // An assertion that stops the test, because the next lines index the first element.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].printer, "-");
    // Title, payment name, operator, address and entry name must each occur somewhere in the text.
    // Their position and order are left open, so the layout can change without breaking this test.
    for (const QString& expected :
         {QString(c.receiptTitle), QString(c.transfer ? "Átutalás" : "Készpénz"), QString("Kovács Éva"),
          QString("1117 Budapest, Őrház u. 12."), e["EGYEBMEGNEV"].toString()})
        EXPECT_TRUE(printed[0].text.contains(expected)) << expected.toStdString() << "\n"
                                                        << printed[0].text.toStdString();
}

// Covers the three kinds in both directions, though not each pairing with both payments. The main
// till's remark stays "Készpénz Betét" in the transfer case too, since it follows the opener and
// not the payment. The receipt title depends on the sign alone: "+" gives "KASSZA BETÉT", "-"
// gives "KASSZA KIVÉT".
INSTANTIATE_TEST_SUITE_P(
    Openers, CashInOutKinds,
    ::testing::Values(
        CashCase{{"OtherInCash"}, "+", "Egyéb", false, "Egyéb befizetés", "", "", false, 1, "1500", "KASSZA BETÉT"},
        CashCase{
            {"OtherOutByTransfer"}, "-", "Egyéb", true, "Egyéb kifizetés", "", "", false, 1, "-1500", "KASSZA KIVÉT"},
        CashCase{{"MainTillDepositInCash"},
                 "+",
                 "Főkassza",
                 false,
                 "Főkassza betét",
                 "Főkassza betét",
                 "Készpénz Betét",
                 true,
                 5,
                 "1500",
                 "KASSZA BETÉT"},
        CashCase{{"MainTillWithdrawalInCash"},
                 "-",
                 "Főkassza",
                 false,
                 "Főkassza kivét",
                 "Főkassza kivét",
                 "Készpénz Kivét",
                 true,
                 5,
                 "-1500",
                 "KASSZA KIVÉT"},
        CashCase{{"MainTillDepositByTransfer"},
                 "+",
                 "Főkassza",
                 true,
                 "Főkassza betét",
                 "Főkassza betét",
                 "Készpénz Betét",
                 true,
                 5,
                 "1500",
                 "KASSZA BETÉT"},
        CashCase{{"ChangeTillDepositStartsWithoutARemark"},
                 "+",
                 "Váltókassza",
                 false,
                 "Váltókassza betét",
                 "Váltókassza betét",
                 "",
                 true,
                 6,
                 "1500",
                 "KASSZA BETÉT"},
        CashCase{{"ChangeTillWithdrawalByTransfer"},
                 "-",
                 "Váltókassza",
                 true,
                 "Váltókassza kivét",
                 "Váltókassza kivét",
                 "",
                 true,
                 6,
                 "-1500",
                 "KASSZA KIVÉT"}),
    CaseName());

// An amount as typed and the exact message it must bring up.
struct RefusedAmount : NamedCase {
    const char* typed;
    const char* message;
};

class CashInOutRefused : public CashInOutTest, public ::testing::WithParamInterface<RefusedAmount> {};

// Compares the row count before and after OK, so an entry written in spite of the message is
// noticed too. The dialog must stay usable: still open, OK still enabled, so the operator can
// correct the amount.
TEST_P(CashInOutRefused, NothingIsWrittenAndTheDialogStaysOpen) {
    dialog->SetKindAndDirection("-", "Főkassza");
    dialog->show();
    const int before = count("TTORZS");
    widget<QLineEdit>(kCashInOutAmount, dialog.get())->setText(GetParam().typed);
    click(kCashInOutOk, dialog.get());
    // Compares the whole list, so a second message would fail as well as a wrong one.
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{GetParam().message});
    EXPECT_EQ(count("TTORZS"), before);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(widget<QPushButton>(kCashInOutOk, dialog.get())->isEnabled());
    EXPECT_TRUE(printed.empty());
}

// The first three are refused as zero: comma and point both pass as decimal mark, and 0.4 comes to
// 0 in whole forints. The last two name the field in the message. "-5000" is refused although the
// direction is "-", because the sign is the opener's business and a typed one could turn the entry
// round.
INSTANTIATE_TEST_SUITE_P(
    Amounts, CashInOutRefused,
    ::testing::Values(RefusedAmount{{"Zero"}, "0", "Az összeg nem lehet 0 Ft. !"},
                      RefusedAmount{{"ZeroWithDecimals"}, "0,00", "Az összeg nem lehet 0 Ft. !"},
                      RefusedAmount{{"BelowHalfAForint"}, "0.4", "Az összeg nem lehet 0 Ft. !"},
                      RefusedAmount{{"NotANumber"}, "ötezer", "\"Összeg\": \"ötezer\" nem érvényes összeg!"},
                      RefusedAmount{{"TypedSign"}, "-5000", "\"Összeg\": az összeget előjel nélkül kell megadni!"}),
    CaseName());

// The remark is filled in when the dialog is opened and is not recomputed when the radio button
// changes. The entry therefore has mode 2 while its remark still says "Készpénz Betét".
TEST_F(CashInOutTest, ChoosingTransferAfterOpeningChangesTheModeButNotTheRemark) {
    dialog->SetKindAndDirection("+", "Főkassza");
    EXPECT_EQ(widget<QLineEdit>(kCashInOutRemark, dialog.get())->text(), "Készpénz Betét");
    dialog->show();
    click(kCashInOutTransfer, dialog.get());
    widget<QLineEdit>(kCashInOutAmount, dialog.get())->setText("2000");
    click(kCashInOutOk, dialog.get());
    const Row e = lastEntry();
    EXPECT_EQ(e["FIZMODAZON"].toInt(), 2);
    EXPECT_EQ(e["MEGJEGY"].toString(), "Készpénz Betét");
}

// An entry booked by transfer with a remark leaves nothing for the next opening: each opener
// starts in cash, with the remark and the name as the opening sets them and the amount "0", so
// an amount typed without touching the radios is booked in cash.
TEST_F(CashInOutTest, EveryOpeningStartsInCashWithItsOwnFieldsWhateverTheLastEntryWas) {
    // The three kinds in both directions with the name and remark each must open with. Only the
    // main till proposes a remark.
    const struct {
        const char* sign;
        const char* kind;
        const char* name;
        const char* remark;
    } openings[] = {{"+", "Egyéb", "", ""},
                    {"-", "Egyéb", "", ""},
                    {"+", "Főkassza", "Főkassza betét", "Készpénz Betét"},
                    {"-", "Főkassza", "Főkassza kivét", "Készpénz Kivét"},
                    {"+", "Váltókassza", "Váltókassza betét", ""},
                    {"-", "Váltókassza", "Váltókassza kivét", ""}};
    for (const auto& o : openings) {
        SCOPED_TRACE(std::string(o.sign) + o.kind);
        // Each opening is tried twice. The second time it follows an entry of its own kind and
        // direction booked by transfer, so leftovers show up even when the opener is the same as
        // before.
        for (int time = 0; time < 2; ++time) {
            dialog->SetKindAndDirection(o.sign, o.kind);
            dialog->show();
            EXPECT_TRUE(widget<QRadioButton>(kCashInOutCash, dialog.get())->isChecked());
            EXPECT_FALSE(widget<QRadioButton>(kCashInOutTransfer, dialog.get())->isChecked());
            EXPECT_EQ(widget<QLineEdit>(kCashInOutName, dialog.get())->text(), o.name);
            EXPECT_EQ(widget<QLineEdit>(kCashInOutRemark, dialog.get())->text(), o.remark);
            EXPECT_EQ(widget<QLineEdit>(kCashInOutAmount, dialog.get())->text(), "0");
            // Booked once by transfer with a name and a remark of its own.
            click(kCashInOutTransfer, dialog.get());
            widget<QLineEdit>(kCashInOutName, dialog.get())->setText("Posta");
            widget<QLineEdit>(kCashInOutRemark, dialog.get())->setText("levél");
            widget<QLineEdit>(kCashInOutAmount, dialog.get())->setText("200");
            click(kCashInOutOk, dialog.get());
            // Stops the test if OK was refused, because the next round must start from a booked
            // entry and a closed dialog.
            ASSERT_FALSE(dialog->isVisible());
            EXPECT_EQ(lastEntry()["FIZMODAZON"].toInt(), 2);
        }
    }
    // Typed without touching the radios: cash.
    dialog->SetKindAndDirection("-", "Egyéb");
    // The last entry of the loop was a transfer with the remark "levél". Here only the name and
    // amount are typed, so the mode 1 and the empty remark can come from nothing but the opening.
    dialog->show();
    widget<QLineEdit>(kCashInOutName, dialog.get())->setText("Posta");
    widget<QLineEdit>(kCashInOutAmount, dialog.get())->setText("200");
    click(kCashInOutOk, dialog.get());
    const Row e = lastEntry();
    EXPECT_EQ(e["OSSZEG"].value<db::Decimal>().rescaled(0).toString(), "-200");
    EXPECT_EQ(e["FIZMODAZON"].toInt(), 1);
    // Holds for a null remark as well as for an empty one.
    EXPECT_TRUE(e["MEGJEGY"].toString().isEmpty());
}

// The sign is taken even when the kind text is unknown, while kind and name stay as the previous
// opener left them. After "+" with "Főkassza" and then "-" with "Bármi", the dialog pays out, its
// kind is still the main till and its name still reads "Főkassza betét".
TEST_F(CashInOutTest, AnotherKindTextChangesOnlyTheSign) {
    dialog->SetKindAndDirection("+", "Főkassza");
    dialog->SetKindAndDirection("-", "Bármi");
    EXPECT_FALSE(dialog->moneyIn());
    EXPECT_EQ(dialog->kind(), CashKind::MainTill);
    EXPECT_EQ(widget<QLineEdit>(kCashInOutName, dialog.get())->text(), "Főkassza betét");
}

// The switch is a setting of the workstation, not a part of the entry. It is checked in the
// database before OK is pressed, and afterwards the entry must be written although no receipt
// comes out.
TEST_F(CashInOutTest, ReceiptSwitchIsStoredAtOnceAndOffMeansNoReceipt) {
    dialog->SetKindAndDirection("+", "Egyéb");
    dialog->show();
    EXPECT_TRUE(widget<QCheckBox>(kCashInOutReceipt, dialog.get())->isChecked());
    widget<QCheckBox>(kCashInOutReceipt, dialog.get())->setChecked(false);
    EXPECT_EQ(committedValue("select NYOMTATKASSZA from IBINI where AZON = 1").toString(), "F");
    widget<QLineEdit>(kCashInOutName, dialog.get())->setText("Posta");
    widget<QLineEdit>(kCashInOutAmount, dialog.get())->setText("300");
    click(kCashInOutOk, dialog.get());
    EXPECT_EQ(count("TTORZS"), 1);
    EXPECT_TRUE(printed.empty());
}

// As the sale books it: the fee inside the sale's action, its receipt once that landed.
int BookDepositFeeAsTheSaleDoes(TEgyebbekifizetesek& ledger, db::Connection& connection, int amount, int mode,
                                int movement) {
    // Declared outside the block because the key is needed for the receipt after the guard is
    // gone.
    int entry = 0;
    {
        db::ActionGuard action(connection);
        entry = ledger.WriteDepositFee("", "Betétdíj", db::Decimal::fromInt(amount), mode, movement);
        // If writing the fee throws, neither this line nor the printing is reached, so there is no
        // receipt for a fee that was not booked.
        action.commit();
    }
    ledger.PrintDepositFeeReceipt(entry, mode);
    return entry;
}

// First books a fee of 100 by mode 14 and checks row, link and receipt, then turns the receipt off
// and books 50 in cash.
TEST_F(CashInOutTest, DepositFeeIsOneEntryLinkedToTheSaleWithItsReceipt) {
    // The fee's KTORZSAZON has to point to a movement, so one is created first.
    const int movement = insert("KTORZS", {{"AZON", 4711}, {"MENNYISEG", -2}, {"KAJAAR", 250}});
    dialog->SetKindAndDirection("+", "Egyéb");
    const int entry = BookDepositFeeAsTheSaleDoes(*dialog, dm->connection(), 100, 14, movement);
    const Row e = row("select * from TTORZS where AZON = :A", {{"A", entry}});
    EXPECT_EQ(e["EGYEBMEGNEV"].toString(), "Betétdíj");
    EXPECT_EQ(e["OSSZEG"].value<db::Decimal>().rescaled(0).toString(), "100");
    // A deposit fee is booked under the same kind as "Egyéb", while its payment mode is the one
    // passed in.
    EXPECT_EQ(e["BEKIFIZMODAZON"].toInt(), 1);
    EXPECT_EQ(e["FIZMODAZON"].toInt(), 14);
    EXPECT_EQ(e["KTORZSAZON"].toInt(), movement);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_TRUE(printed[0].text.contains("KASSZA BETÉT"));
    EXPECT_TRUE(printed[0].text.contains("Betétdíj"));
    // The mode's name is read from FIZMOD, so the test still holds if the name in the table
    // changes.
    const QString bankCard = value("select MEGNEV from FIZMOD where AZON = 14").toString();
    EXPECT_TRUE(printed[0].text.contains(bankCard)) << printed[0].text.toStdString();

    exec("update IBINI set NYOMTATKAJA = 'F' where AZON = 1");
    // The session holds settings that were read earlier, so the changed row has no effect until
    // they are read again and set.
    session.setSettings(WorkstationSettings::read(dm->connection(), 1));
    BookDepositFeeAsTheSaleDoes(*dialog, dm->connection(), 50, 1, movement);
    // Still the one receipt from the first fee. NYOMTATKASSZA stays on here, which shows that
    // deposit fees follow NYOMTATKAJA.
    EXPECT_EQ(printed.size(), 1u);
}

}  // namespace
