// The invoice dialog and its small dialogs against a real database: a basket invoice is one
// action that empties only this operator's basket, a storno invoice copies the cancelled
// one's customer and dates and leaves the basket alone, refusals write nothing, the due
// date follows the payment mode, the basket takes each article once, and new customers
// and articles become the current rows.
#include "frontdesk/cashdesk/InvoiceSeller.h"
#include "frontdesk/cashdesk/Szamlacikkfelvetel.h"
#include "frontdesk/cashdesk/Szamlara.h"
#include "frontdesk/cashdesk/Szamlatelkeszit.h"
#include "frontdesk/cashdesk/Szamlatetel.h"
#include "frontdesk/cashdesk/Vevofelvetel.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "tests/frontdesk/cashdesk/InvoiceFixture.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace kelvora;
using invoicetest::amount;
using invoicetest::money;
using testsupport::Row;

namespace {

// The invoice dialog's controls, by their designer names.
constexpr char kInvoiceCash[] = "RadioButton1";
constexpr char kInvoiceTransfer[] = "RadioButton2";
constexpr char kInvoiceForint[] = "RadioButton5";
constexpr char kInvoiceStorno[] = "RadioButton6";
constexpr char kInvoiceEuro[] = "RadioButton8";
constexpr char kInvoiceCompletion[] = "DateTimePicker1";
constexpr char kInvoiceIssued[] = "DateTimePicker2";
constexpr char kInvoiceDue[] = "DateTimePicker3";
constexpr char kInvoiceTotal[] = "Edit1";
constexpr char kInvoiceOrder[] = "Edit2";
constexpr char kInvoiceRemark[] = "Edit3";
constexpr char kInvoiceRate[] = "DBEdit9";
constexpr char kInvoiceCustomerPhone[] = "DBEdit3";
constexpr char kInvoiceCustomers[] = "DBLookupComboBox1";
constexpr char kInvoiceLanguages[] = "DBLookupComboBox2";
constexpr char kInvoicePanel[] = "Panel1";
constexpr char kInvoiceStornoPanel[] = "Panel5";
constexpr char kInvoiceYes[] = "BitBtn1";
constexpr char kInvoiceNo[] = "BitBtn2";
constexpr char kInvoiceRemoveLine[] = "BitBtn5";
constexpr char kInvoiceLines[] = "BitBtn7";
constexpr char kInvoiceEditCustomer[] = "BitBtn9";
// The basket line's.
constexpr char kLinePrice[] = "DBEdit1";
constexpr char kLineQuantity[] = "DBEdit2";
constexpr char kLineCurrency[] = "Label5";
// The same designer name is the invoice dialog's "Yes" button; what tells them apart is the window
// passed with the name.
constexpr char kLineOk[] = "BitBtn1";
// The new customer's.
constexpr char kCustomerName[] = "Edit1";
constexpr char kCustomerStreet[] = "Edit2";
constexpr char kCustomerPostcode[] = "Edit3";
constexpr char kCustomerTown[] = "Edit4";
constexpr char kCustomerTaxNumber[] = "Edit5";
constexpr char kCustomerEuTaxNumber[] = "Edit11";
constexpr char kCustomerOk[] = "BitBtn1";
// The new article's.
constexpr char kArticleRates[] = "DBLookupComboBox1";
constexpr char kArticleUnits[] = "DBLookupComboBox2";
constexpr char kArticleName[] = "Edit1";
constexpr char kArticleTariffCode[] = "Edit3";
constexpr char kArticleOk[] = "BitBtn1";

// Typed as the operator types, so data-aware fields write their dataset.
void type(QLineEdit* e, const char* text) {
    // Real key events make the line edit report a user's edit, which setText would not. The old
    // text is selected and deleted first, so the new one replaces it and is not added to it.
    e->setFocus();
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Delete);
    QTest::keyClicks(e, QString::fromUtf8(text));
}

// Takes the place of the real printing and notes what it was asked to print, together with the
// invoice the module stood on at that moment. The two lists grow together, so the same index in
// both belongs to one call.
struct RecordingPrinting : NewInvoicePrinting {
    void printNewInvoice(InvoiceKind kind) override {
        kinds.push_back(kind);
        // Read during the call, because the current invoice may be another one by the time the
        // test looks. dm has to be set before the first call.
        current.push_back(dm->dataset("Szamlafej").field("AZON").toInt());
    }
    db::DataModule* dm = nullptr;
    std::vector<InvoiceKind> kinds;
    std::vector<int> current;
};

// The customer's fields, locked until "M".
const char* const kCustomerFields[] = {"DBEdit1", "DBEdit2", "DBEdit3", "DBEdit4", "DBEdit5",
                                       "DBEdit6", "DBEdit7", "DBEdit8", "DBEdit10"};

// Opens the invoice dialog on the invoice fixture with a fixed clock and a recording printer. The
// tests act through its controls or move the module's datasets, and then read the database.
class InvoiceDialogTest : public invoicetest::InvoiceDeskTest {
protected:
    void SetUp() override {
        InvoiceDeskTest::SetUp();
        // The opening dates, the due dates and the year in the invoice number are expected from
        // this day, so the tests do not depend on the day they run.
        clock.setNow(QDateTime(QDate(2026, 12, 14), QTime(9, 30)));
        printing.dm = dm.get();
        TSzamlatelkeszit::Dialogs dialogs;
        dialogs.printing = &printing;
        dialog = std::make_unique<TSzamlatelkeszit>(*dm, session, dialogs);
        // Set before the first showing, so the dialog opens with dates from this clock and not
        // from the real one.
        dialog->setClock(clock);
        dialog->show();
    }
    void TearDown() override {
        // The dialog works with the module and the session, so it is destroyed before the base
        // fixture takes its own things down.
        dialog.reset();
        InvoiceDeskTest::TearDown();
    }
    // Moves the module's customer row and has the combo box follow it. This selects a customer
    // without the signal that an operator's choice would send.
    void chooseCustomer(int key) {
        ASSERT_TRUE(dm->dataset("Vevo").locate("AZON", key));
        widget<ui::DBLookupComboBox>(kInvoiceCustomers, dialog.get())->reload();
    }
    void choose(const char* kind) { click(kind, dialog.get()); }
    // Takes the highest key for the newest invoice, which relies on keys being given in rising
    // order.
    int lastHead() { return value("select max(AZON) from SZAMLAFEJ").toInt(); }

    RecordingPrinting printing;
    std::unique_ptr<TSzamlatelkeszit> dialog;
};

TEST_F(InvoiceDialogTest, OpensAsAForintCashInvoiceOfTodayWithLockedCustomerFields) {
    EXPECT_EQ(dialog->windowTitle(), "Számlát elkészít");
    EXPECT_TRUE(widget<QRadioButton>(kInvoiceForint, dialog.get())->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(kInvoiceCash, dialog.get())->isChecked());
    EXPECT_TRUE(widget<QGroupBox>(kInvoicePanel, dialog.get())->isVisible());
    EXPECT_FALSE(widget<QGroupBox>(kInvoiceStornoPanel, dialog.get())->isVisible());
    EXPECT_FALSE(widget<ui::DBEdit>(kInvoiceRate, dialog.get())->isEnabled());
    // All three dates start on the clock's day; for cash the due date is the invoice date itself.
    for (QDateEdit* d : {widget<QDateEdit>(kInvoiceCompletion, dialog.get()),
                         widget<QDateEdit>(kInvoiceIssued, dialog.get()), widget<QDateEdit>(kInvoiceDue, dialog.get())})
        EXPECT_EQ(d->date(), QDate(2026, 12, 14));
    EXPECT_FALSE(dialog->customerEditable());
    for (const char* field : kCustomerFields)
        EXPECT_FALSE(widget<ui::DBEdit>(field, dialog.get())->isEnabled()) << field;
    EXPECT_EQ(dm->dataset("Szamlanyelv").field("AZON").toInt(), 1);
    EXPECT_EQ(widget<ui::DBEdit>(kInvoiceRate, dialog.get())->text(), "400");
    EXPECT_TRUE(widget<QLineEdit>(kInvoiceTotal, dialog.get())->text().isEmpty());
    // The customer's fields were locked above; this one click opens every field of the list.
    click(kInvoiceEditCustomer, dialog.get());
    for (const char* field : kCustomerFields)
        EXPECT_TRUE(widget<ui::DBEdit>(field, dialog.get())->isEnabled()) << field;
}

TEST_F(InvoiceDialogTest, BasketInvoiceIsMadePrintedAndEmptiesOnlyThisOperatorsBasket) {
    // Two tickets at 2950 and one towel at 1271 make 7171. The other operator's 500 is not in the
    // total.
    basketLine(ticket, "2950", "2");
    basketLine(towel, "1271", "1");
    basketLine(towel, "500", "1", otherOp);
    // The lines went straight into the table while the dialog was already shown, so the total is
    // asked for explicitly.
    dialog->RecomputeBasketTotal();
    EXPECT_EQ(widget<QLineEdit>(kInvoiceTotal, dialog.get())->text(), "7171");
    chooseCustomer(customer);
    widget<QLineEdit>(kInvoiceOrder, dialog.get())->setText("R-2026/15");
    widget<QLineEdit>(kInvoiceRemark, dialog.get())->setText("Köszönjük!");
    // Completion is moved two days back while the issue date stays, so the stored columns show
    // that the two were not mixed up.
    widget<QDateEdit>(kInvoiceCompletion, dialog.get())->setDate(QDate(2026, 12, 12));
    // Transfer sets the due date eight days after the issue date: 14 December becomes 22 December.
    click(kInvoiceTransfer, dialog.get());
    // The question comes up inside the click, so its answer has to be waiting.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kInvoiceYes, dialog.get());
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Valóban elkészítsem a számlát?"});

    const Row h = head(lastHead());
    EXPECT_EQ(h["AZON"].toInt(), dialog->lastInvoice());
    EXPECT_EQ(h["SORSZAM"].toString(), "VS2026/000001");
    EXPECT_EQ(h["SZAMLATIPUSAZON"].toInt(), 1);
    EXPECT_EQ(h["VEVOAZON"].toInt(), customer);
    EXPECT_EQ(h["FIZMODAZON"].toInt(), 2);
    EXPECT_EQ(h["TELJESITESDATUMA"].toDate(), QDate(2026, 12, 12));
    EXPECT_EQ(h["SZAMLAKELTE"].toDate(), QDate(2026, 12, 14));
    EXPECT_EQ(h["FIZETESIHATARIDO"].toDate(), QDate(2026, 12, 22));
    // The order number is stored in STORNOOKA; on a storno invoice the same column takes the
    // number of the cancelled invoice.
    EXPECT_EQ(h["STORNOOKA"].toString(), "R-2026/15");
    EXPECT_EQ(h["MEGJEGY"].toString(), "Köszönjük!");
    EXPECT_EQ(h["SZAMLANYELVAZON"].toInt(), 1);
    EXPECT_EQ(h["ALKAZON"].toInt(), op);
    EXPECT_EQ(count("SZAMLATETEL", "SZAMLAFEJAZON = :H", {{"H", h["AZON"]}}), 2);
    // Stops the test here if nothing was printed, since the next lines index into the lists.
    ASSERT_EQ(printing.kinds.size(), 1u);
    EXPECT_EQ(printing.kinds[0], InvoiceKind::Forint);
    // At the time of printing the module already stood on the new invoice.
    EXPECT_EQ(printing.current[0], h["AZON"].toInt());
    EXPECT_EQ(basketCount(op), 0);
    EXPECT_EQ(basketCount(otherOp), 1);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(InvoiceDialogTest, TheSameOperatorAtAnotherDeskKeepsItsOwnBasket) {
    basketLine(ticket, "2950", "1", op, 1);
    basketLine(towel, "1271", "1", op, 2);  // the same operator logged in at workstation 2
    // The lines were inserted behind an open dataset. Closing it and showing the dialog again
    // makes it read the basket afresh.
    dm->dataset("Szamlara").close();
    dialog->hide();
    dialog->show();
    // Two lines of this operator are stored, but the one from workstation 2 is neither listed nor
    // added to the total.
    EXPECT_EQ(dm->dataset("Szamlara").recordCount(), 1);
    EXPECT_EQ(widget<QLineEdit>(kInvoiceTotal, dialog.get())->text(), "2950");
    chooseCustomer(customer);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kInvoiceYes, dialog.get());
    const Row line = row("select MEGNEV from SZAMLATETEL where SZAMLAFEJAZON = :H", {{"H", lastHead()}});
    EXPECT_EQ(line["MEGNEV"].toString(), "Belépőjegy");
    EXPECT_EQ(count("SZAMLATETEL", "SZAMLAFEJAZON = :H", {{"H", lastHead()}}), 1);
    // Desk 2's line stays in desk 2's basket.
    EXPECT_EQ(count("SZAMLARA", "ALKAZON = :A and IBINIAZON = 2 and SZAMLACIKKAZON = :C", {{"A", op}, {"C", towel}}),
              1);
    // The one line left is desk 2's; this desk's ticket has gone into the invoice.
    EXPECT_EQ(basketCount(op), 1);
}

TEST_F(InvoiceDialogTest, EuroInvoiceTakesTheWorkstationsLanguageAndTheRate) {
    basketLine(towel, "12.70", "3");
    chooseCustomer(customer);
    choose(kInvoiceEuro);
    // Choosing euro moves the language to 2, the one set for this workstation, and opens the rate
    // for editing.
    EXPECT_EQ(dm->dataset("Szamlanyelv").field("AZON").toInt(), 2);
    EXPECT_TRUE(widget<ui::DBEdit>(kInvoiceRate, dialog.get())->isEnabled());
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kInvoiceYes, dialog.get());
    const Row h = head(lastHead());
    EXPECT_EQ(h["SZAMLATIPUSAZON"].toInt(), 5);
    EXPECT_EQ(h["SZAMLANYELVAZON"].toInt(), 2);
    // The rate of 400 is stored as a sentence with two decimals, not as a bare number.
    EXPECT_EQ(h["EURHUF"].toString(), "1 EUR = 400.00 HUF");
    ASSERT_EQ(printing.kinds.size(), 1u);
    EXPECT_EQ(printing.kinds[0], InvoiceKind::Euro);
    // Going back to forint undoes both effects: language 1 again and the rate locked.
    choose(kInvoiceForint);
    EXPECT_EQ(dm->dataset("Szamlanyelv").field("AZON").toInt(), 1);
    EXPECT_FALSE(widget<ui::DBEdit>(kInvoiceRate, dialog.get())->isEnabled());
}

TEST_F(InvoiceDialogTest, TheEuroLanguageChosenIsStoredForTheWorkstationAndTheNextEuroInvoiceStartsOnIt) {
    choose(kInvoiceEuro);
    auto* languages = widget<ui::DBLookupComboBox>(kInvoiceLanguages, dialog.get());
    const int hungarian = languages->findData(1);
    ASSERT_GE(hungarian, 0);
    languages->setCurrentIndex(hungarian);
    // Setting the index does not count as a user's choice, so the signal that the dialog stores on
    // is sent by hand.
    emit languages->activated(hungarian);
    // The choice has to reach both the workstation's row and the settings the running session
    // holds.
    EXPECT_EQ(value("select EUROSZAMLANYELVAZON from IBINI where AZON = 1").toInt(), 1);
    EXPECT_EQ(session.settings().number("EUROSZAMLANYELVAZON"), 1);
    // Forint sets language 1 by itself, so it is the second switch to euro that proves the point:
    // with the old setting it would go to 2.
    choose(kInvoiceForint);
    choose(kInvoiceEuro);
    EXPECT_EQ(dm->dataset("Szamlanyelv").field("AZON").toInt(), 1);
}

// Shown again, the dialog lists the basket and, once "Storno" is chosen, the invoices as they are
// stored, though another window made them after its last showing.
TEST_F(InvoiceDialogTest, ShownAgainItListsTheBasketAndTheInvoicesAsStored) {
    choose(kInvoiceStorno);
    // Refusing hides the dialog without destroying it, so the same object is shown again below
    // with whatever its datasets held.
    click(kInvoiceNo, dialog.get());  // "Nem"
    ASSERT_FALSE(dialog->isVisible());
    basketLine(ticket, "2950", "1");
    // Making the invoice uses up the ticket line; the towel added afterwards is the one line the
    // dialog must list.
    const int made = makeInvoice(1);
    basketLine(towel, "1271", "1");
    dialog->show();
    EXPECT_EQ(dm->dataset("Szamlara").recordCount(), 1);
    choose(kInvoiceStorno);
    EXPECT_TRUE(dm->dataset("Szamlafej").locate("AZON", made));
}

TEST_F(InvoiceDialogTest, StornoCopiesTheCancelledInvoiceAndLeavesTheBasketAlone) {
    basketLine(ticket, "2950", "2");
    // Paid by transfer, unlike the dialog's cash setting, so the copy below can only have taken
    // its mode from this invoice.
    const int original = makeInvoice(1, {{"FIZMODAZON", 2}});
    basketLine(towel, "1271", "1");  // the operator's next, unrelated invoice
    choose(kInvoiceStorno);
    EXPECT_FALSE(widget<QGroupBox>(kInvoicePanel, dialog.get())->isVisible());
    EXPECT_TRUE(widget<QGroupBox>(kInvoiceStornoPanel, dialog.get())->isVisible());
    db::Dataset& heads = dm->dataset("Szamlafej");
    // The invoice was made after the dialog was shown, so the list is read again before the row is
    // looked up.
    heads.close();
    heads.open();
    ASSERT_TRUE(heads.locate("AZON", original));
    widget<QDateEdit>(kInvoiceIssued, dialog.get())->setDate(QDate(2026, 12, 14));
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kInvoiceYes, dialog.get());

    const Row o = head(original);
    const Row s = head(lastHead());
    // If no storno invoice was made, the newest head would be the original and the checks below
    // would compare it with itself.
    ASSERT_NE(s["AZON"].toInt(), original);
    EXPECT_EQ(s["SZAMLATIPUSAZON"].toInt(), 3);
    EXPECT_EQ(s["STORNOSZAMLAAZON"].toInt(), original);
    EXPECT_EQ(s["STORNOOKA"].toString(), o["SORSZAM"].toString());
    EXPECT_EQ(s["VEVOAZON"].toInt(), customer);
    EXPECT_EQ(s["FIZMODAZON"].toInt(), 2);
    // Completion and due date are the original's March dates, although the dialog shows December;
    // the issue date alone is the new one.
    EXPECT_EQ(s["TELJESITESDATUMA"].toDate(), QDate(2026, 3, 9));
    EXPECT_EQ(s["FIZETESIHATARIDO"].toDate(), QDate(2026, 3, 18));
    EXPECT_EQ(s["SZAMLAKELTE"].toDate(), QDate(2026, 12, 14));
    EXPECT_EQ(o["STORNOZOTT"].toString(), "T");
    // The original's two tickets at 2950 come to 5900, and the storno carries the sum with a minus
    // sign.
    EXPECT_EQ(money(s["OSSZEG"]), "-5900.00");
    ASSERT_EQ(printing.kinds.size(), 1u);
    EXPECT_EQ(printing.kinds[0], InvoiceKind::Storno);
    // The towel line is still waiting: a storno takes its lines from the cancelled invoice, not
    // from the basket.
    EXPECT_EQ(basketCount(op), 1);

    // The cancelled invoice cannot be cancelled again.
    ui::Messages::clearShown();
    choose(kInvoiceStorno);
    heads.close();
    heads.open();
    ASSERT_TRUE(heads.locate("AZON", original));
    // No answer is queued, because the refusal has to come before the question.
    click(kInvoiceYes, dialog.get());
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Stornózott számlát nem lehet újra stornózni!"});
    // The two are the original and its one storno.
    EXPECT_EQ(count("SZAMLAFEJ"), 2);
}

TEST_F(InvoiceDialogTest, RefusedRequestsAskNothingAndWriteNothing) {
    // A customer is chosen, so the empty basket alone causes the refusal. The message has one
    // fixed text that names the other causes too.
    chooseCustomer(customer);
    click(kInvoiceYes, dialog.get());
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Nem adott meg számlatételt,vevő nevet,vevő címet!"});
    EXPECT_EQ(count("SZAMLAFEJ"), 0);
    EXPECT_TRUE(printing.kinds.empty());
    EXPECT_NE(dialog->result(), QDialog::Accepted);

    // "Nem" to the question keeps everything as it was.
    ui::Messages::clearShown();
    basketLine(ticket, "2950", "1");
    // This time the request is complete and gets as far as the question, which is answered with
    // "No".
    ui::Messages::queueAnswer(ui::Answer::No);
    click(kInvoiceYes, dialog.get());
    EXPECT_EQ(count("SZAMLAFEJ"), 0);
    EXPECT_EQ(basketCount(op), 1);
}

// An invoice is not issued in the name of a seller whose data is missing: the refusal names
// what is missing and nothing is asked or written.
TEST_F(InvoiceDialogTest, ASellerWithoutAddressOrTaxNumberIssuesNoInvoice) {
    // One field is null and the other an empty string; both have to count as missing.
    exec("update ELADO set CIM = null, ADOSZAM = '' where AZON = 1");
    basketLine(ticket, "2950", "1");
    chooseCustomer(customer);
    ui::Messages::clearShown();
    click(kInvoiceYes, dialog.get());
    // Just one message means that the question was not asked.
    ASSERT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(ui::Messages::shown().first().kind, ui::ShownMessage::Warning);
    EXPECT_TRUE(ui::Messages::shownTexts().first().contains(QStringLiteral("cím, adószám")))
        << ui::Messages::shownTexts().first().toStdString();
    EXPECT_EQ(count("SZAMLAFEJ"), 0);
    EXPECT_EQ(basketCount(op), 1);
    EXPECT_TRUE(printing.kinds.empty());
}

// One seller and the list of missing data expected in the refusal, in the order the refusal gives
// it.
struct SellerCase : testsupport::NamedCase {
    const char* sellerName;
    const char* address;
    const char* taxNumber;
    const char* missing;  // empty: the invoice may be made
};
class InvoiceSellerRefusalTest : public ::testing::TestWithParam<SellerCase> {};

// Calls the check directly, without dialog or database. The expected list is compared with its
// brackets, so "adószám" does not pass where "név, adószám" was reported.
TEST_P(InvoiceSellerRefusalTest, NamesWhatIsMissing) {
    const SellerCase& c = GetParam();
    const QString refusal = kelvora::invoiceSellerRefusal(
        {QString::fromUtf8(c.sellerName), QString::fromUtf8(c.address), QString::fromUtf8(c.taxNumber)});
    if (*c.missing == 0)
        EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
    else
        EXPECT_TRUE(refusal.contains(QStringLiteral("(%1)").arg(QString::fromUtf8(c.missing))))
            << refusal.toStdString();
}

// The case with blanks shows that spaces alone do not count as a name or a tax number.
INSTANTIATE_TEST_SUITE_P(Sellers, InvoiceSellerRefusalTest,
                         ::testing::Values(SellerCase{{"Complete"}, "Kft.", "Pécs", "1-2-3", ""},
                                           SellerCase{{"Empty"}, "", "", "", "név, cím, adószám"},
                                           SellerCase{{"Blanks"}, " ", "Pécs", "  ", "név, adószám"},
                                           SellerCase{{"NoTaxNumber"}, "Kft.", "Pécs", "", "adószám"}),
                         testsupport::CaseName());

TEST_F(InvoiceDialogTest, AFailureLeavesNoInvoiceNoUsedNumberAndTheBasket) {
    basketLine(ticket, "2950", "2");
    chooseCustomer(customer);
    // Makes emptying the basket fail. An invoice written in the same action must then be undone
    // with it, or the operator could invoice the same lines twice.
    ddl("CREATE TRIGGER T_SZAMLARA_TEST FOR SZAMLARA BEFORE DELETE AS BEGIN EXCEPTION E_EGYSEG_HASZNALATBAN; END");
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kInvoiceYes, dialog.get());
    ASSERT_FALSE(ui::Messages::shown().isEmpty());
    EXPECT_EQ(ui::Messages::shown().last().kind, ui::ShownMessage::Error);
    // Head and lines are both gone and the basket line is still there, so the action failed as a
    // whole.
    EXPECT_EQ(count("SZAMLAFEJ"), 0);
    EXPECT_EQ(count("SZAMLATETEL"), 0);
    EXPECT_EQ(basketCount(op), 1);
    EXPECT_TRUE(printing.kinds.empty());

    ddl("DROP TRIGGER T_SZAMLARA_TEST");
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kInvoiceYes, dialog.get());
    // The second try gets number 000001, so the failed one left no gap in the numbering.
    EXPECT_EQ(head(lastHead())["SORSZAM"].toString(), "VS2026/000001");
}

TEST_F(InvoiceDialogTest, DueDateFollowsThePaymentModeNotLaterInvoiceDates) {
    widget<QDateEdit>(kInvoiceIssued, dialog.get())->setDate(QDate(2026, 12, 20));
    // The due date is worked out when the mode is clicked: 20 December and eight days give the
    // 28th.
    click(kInvoiceTransfer, dialog.get());
    EXPECT_EQ(widget<QDateEdit>(kInvoiceDue, dialog.get())->date(), QDate(2026, 12, 28));
    // A later change of the issue date leaves the due date at the 28th; it is not worked out again
    // until a mode is chosen.
    widget<QDateEdit>(kInvoiceIssued, dialog.get())->setDate(QDate(2026, 12, 24));
    EXPECT_EQ(widget<QDateEdit>(kInvoiceDue, dialog.get())->date(), QDate(2026, 12, 28));
    // Cash takes the issue date as it stands now, the 24th.
    click(kInvoiceCash, dialog.get());
    EXPECT_EQ(widget<QDateEdit>(kInvoiceDue, dialog.get())->date(), QDate(2026, 12, 24));
}

TEST_F(InvoiceDialogTest, MinusRemovesTheSelectedBasketLineAfterTheQuestion) {
    basketLine(ticket, "2950", "2");
    basketLine(towel, "1271", "1");
    db::Dataset& basket = dm->dataset("Szamlara");
    basket.close();
    basket.open();
    // The button removes the dataset's current row, so the towel has to be the current one.
    ASSERT_TRUE(basket.locate("SZAMLACIKKAZON", towel));
    click(kInvoiceRemoveLine, dialog.get());  // no answer queued: "Nem"
    EXPECT_EQ(basketCount(op), 2);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kInvoiceRemoveLine, dialog.get());
    EXPECT_EQ(basketCount(op), 1);
    EXPECT_EQ(count("SZAMLARA", "SZAMLACIKKAZON = :T", {{"T", towel}}), 0);
    // The total follows the removal: two tickets at 2950 are left.
    EXPECT_EQ(widget<QLineEdit>(kInvoiceTotal, dialog.get())->text(), "5900");
}

TEST_F(InvoiceDialogTest, TShowsTheLinesOfTheInvoiceChosenInTheStornoList) {
    basketLine(ticket, "2950", "2");
    basketLine(towel, "1271", "1");
    // Each call turns the basket as it stands into an invoice, so the first gets two lines and the
    // second one.
    const int first = makeInvoice(1);
    basketLine(towel, "500", "1");
    const int second = makeInvoice(1);
    db::Dataset& heads = dm->dataset("Szamlafej");
    heads.close();
    heads.open();
    db::Dataset& lines = dm->dataset("Szamlatetel");
    for (const auto& [head, expected] : {std::pair{first, 2}, std::pair{second, 1}}) {
        ASSERT_TRUE(heads.locate("AZON", head));
        // The button is pressed while hidden, as the dialog is still in forint mode and its storno
        // panel is not shown.
        clickHidden(kInvoiceLines, dialog.get());
        ASSERT_TRUE(lines.isOpen());
        // Reads the remaining rows first, so that the record count is the full number of lines.
        lines.fetchAll();
        EXPECT_EQ(lines.recordCount(), expected);
        for (int r = 0; r < lines.recordCount(); ++r)
            EXPECT_EQ(lines.value(r, lines.fieldIndex("SZAMLAFEJAZON")).toInt(), head);
    }
}

// The values of one row of the storno list that decide its colour, with the colour expected.
struct ColourCase : NamedCase {
    const char* cancelled;
    bool cancelsAnother;
    int payment;
    QColor colour;
};

class StornoListColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(StornoListColourTest, RowColourSaysWhatTheInvoiceIs) {
    const ColourCase& c = GetParam();
    EXPECT_EQ(stornoListColour(c.cancelled, c.cancelsAnother, c.payment), c.colour);
}

// The cases fix which rule wins. A cancelled cash invoice is grey and not blue, and one that
// cancels another is dark red although it is marked 'T' as well.
INSTANTIATE_TEST_SUITE_P(Rows, StornoListColourTest,
                         ::testing::Values(ColourCase{{"Cash"}, "F", false, 1, QColor(Qt::blue)},
                                           ColourCase{{"Transfer"}, "F", false, 2, QColor(Qt::darkGreen)},
                                           ColourCase{{"Cancelled"}, "T", false, 1, QColor(Qt::gray)},
                                           ColourCase{{"Cancelling"}, "T", true, 2, QColor(0x80, 0, 0)}),
                         CaseName());

class BasketLineTest : public invoicetest::InvoiceDeskTest {};

TEST_F(BasketLineTest, AnArticleGoesIntoTheBasketOnceAndKeepsItsStoredPrice) {
    // Gives the article a price and a quantity the test knows, different from those typed later.
    // The dataset is closed after it so that the next opening reads them.
    exec("update SZAMLACIKK set BRUTTOAR = 990, MENNYISEG = 1 where AZON = :A", {{"A", towel}});
    dm->dataset("Szamlacikk").close();
    const Row stored = row("select * from SZAMLACIKK where AZON = :A", {{"A", towel}});
    TSzamlara line(*dm, session);
    // Set before the window is shown; the property decides whether the currency label reads "€" or
    // "Ft.".
    line.setProperty("euro", true);
    line.show();
    EXPECT_EQ(widget<QLabel>(kLineCurrency, &line)->text(), "€");
    db::Dataset& articles = dm->dataset("Szamlacikk");
    ASSERT_TRUE(articles.locate("AZON", towel));
    // The article's stored values are proposed.
    EXPECT_EQ(widget<QLineEdit>(kLinePrice, &line)->text(), "990");
    EXPECT_EQ(widget<QLineEdit>(kLineQuantity, &line)->text(), "1");
    // Both proposals are overwritten, so the basket line must hold 1271 and 2 while the article
    // keeps 990 and 1.
    type(widget<QLineEdit>(kLinePrice, &line), "1271");
    type(widget<QLineEdit>(kLineQuantity, &line), "2");
    click(kLineOk, &line);
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('\n').toStdString();
    const Row b = row("select * from SZAMLARA where ALKAZON = :A", {{"A", op}});
    EXPECT_EQ(b["SZAMLACIKKAZON"].toInt(), towel);
    EXPECT_EQ(b["IBINIAZON"].toInt(), 1);  // the line is this workstation's
    EXPECT_EQ(money(b["BRUTTOAR"]), "1271.00");
    EXPECT_EQ(money(b["MENNYISEG"]), "2.00");
    // The typed price is the line's, not the article's.
    const Row a = row("select * from SZAMLACIKK where AZON = :A", {{"A", towel}});
    EXPECT_EQ(money(a["BRUTTOAR"]), money(stored["BRUTTOAR"]));
    EXPECT_EQ(money(a["MENNYISEG"]), money(stored["MENNYISEG"]));

    line.show();
    ASSERT_TRUE(articles.locate("AZON", towel));
    // The same article for the same operator is refused, and the basket still has its single line.
    click(kLineOk, &line);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Ez a cikk már szerepel a számlán!"});
    EXPECT_EQ(basketCount(op), 1);

    // Another operator's basket may hold the same article.
    session.setOperator(otherOp, "Nagy Péter", QDateTime());
    ui::Messages::clearShown();
    // The refusal left the window open on the same article. Only the session's operator has
    // changed, so the check for duplicates goes by operator.
    click(kLineOk, &line);
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
    EXPECT_EQ(basketCount(otherOp), 1);
}

TEST_F(BasketLineTest, APriceThatIsNoNumberIsRefusedAndKept) {
    TSzamlara line(*dm, session);
    line.show();
    EXPECT_EQ(widget<QLabel>(kLineCurrency, &line)->text(), "Ft.");
    ASSERT_TRUE(dm->dataset("Szamlacikk").locate("AZON", ticket));
    // The field accepts the letters while typing; the refusal comes with OK, and the wrong text
    // stays for the operator to correct.
    type(widget<QLineEdit>(kLinePrice, &line), "12a");
    click(kLineOk, &line);
    EXPECT_EQ(ui::Messages::shownTexts().size(), 1);
    EXPECT_EQ(widget<QLineEdit>(kLinePrice, &line)->text(), "12a");
    EXPECT_EQ(basketCount(op), 0);
}

class NewCustomerTest : public invoicetest::InvoiceDeskTest {};

TEST_F(NewCustomerTest, AddressIsOneLineAndTheNewCustomerBecomesCurrent) {
    // Gives the lookup a known postcode, from which the town is filled in.
    insert("IRANYITOSZAM", {{"AZON", 9001}, {"KOD", "6720"}, {"VAROS", "Szeged"}, {"AKTIV", "T"}});
    dm->dataset("Vevo").open();
    TVevofelvetel dialog(*dm, session);
    dialog.show();
    widget<QLineEdit>(kCustomerName, &dialog)->setText("Zebra Kft.");
    widget<QLineEdit>(kCustomerStreet, &dialog)->setText("Kárász u. 2.");
    widget<QLineEdit>(kCustomerPostcode, &dialog)->setText("6720");
    // setText does not end an edit, so the signal that starts the town lookup is sent by hand.
    emit widget<QLineEdit>(kCustomerPostcode, &dialog)->editingFinished();
    EXPECT_EQ(widget<QLineEdit>(kCustomerTown, &dialog)->text(), "Szeged");
    widget<QLineEdit>(kCustomerTaxNumber, &dialog)->setText("11111111-2-06");
    widget<QLineEdit>(kCustomerEuTaxNumber, &dialog)->setText("HU11111111");
    click(kCustomerOk, &dialog);
    const Row c = row("select * from VEVO where AZON = :A", {{"A", dialog.lastCustomer()}});
    EXPECT_EQ(c["NEV"].toString(), "Zebra Kft.");
    // Postcode, town and street are joined with single spaces into the one address column.
    EXPECT_EQ(c["CIM"].toString(), "6720 Szeged Kárász u. 2.");
    EXPECT_EQ(c["ADOSZAM"].toString(), "11111111-2-06");
    EXPECT_EQ(c["EUADOSZAM"].toString(), "HU11111111");
    EXPECT_EQ(c["AKTIV"].toString(), "T");
    EXPECT_EQ(c["ALKAZON"].toInt(), op);
    // "Zebra" sorts after "Minta", yet a customer "Aba" would too: the key decides.
    EXPECT_EQ(dm->dataset("Vevo").field("AZON").toInt(), dialog.lastCustomer());

    // The same window is used again, so this also shows that the first customer's postcode and
    // town were cleared.
    dialog.show();
    widget<QLineEdit>(kCustomerName, &dialog)->setText("Aba Bt.");
    widget<QLineEdit>(kCustomerStreet, &dialog)->setText("Fő u. 1.");
    click(kCustomerOk, &dialog);
    // Without postcode and town the address is the street alone, with no spaces left in front.
    EXPECT_EQ(value("select CIM from VEVO where NEV = 'Aba Bt.'").toString(), "Fő u. 1.");
    EXPECT_EQ(dm->dataset("Vevo").field("NEV").toString(), "Aba Bt.");
}

TEST_F(NewCustomerTest, NameAndStreetAreRequired) {
    TVevofelvetel dialog(*dm, session);
    dialog.show();
    widget<QLineEdit>(kCustomerName, &dialog)->setText("Zebra Kft.");
    click(kCustomerOk, &dialog);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Név, cím és irányítószám megadása kötelező !"});
    // The one customer is the fixture's own.
    EXPECT_EQ(count("VEVO"), 1);
    // A refusal keeps what was typed, so the operator only has to add the missing part.
    EXPECT_EQ(widget<QLineEdit>(kCustomerName, &dialog)->text(), "Zebra Kft.");
}

class NewArticleTest : public invoicetest::InvoiceDeskTest {};

TEST_F(NewArticleTest, StartsOnTheUsualRateAndUnitAndBecomesCurrent) {
    TSzamlacikkfelvetel dialog(*dm, session);
    dialog.show();
    EXPECT_EQ(widget<QComboBox>(kArticleRates, &dialog)->currentText(), "27%");
    EXPECT_EQ(widget<QComboBox>(kArticleUnits, &dialog)->currentText(), "alkalom");
    widget<QLineEdit>(kArticleName, &dialog)->setText("Aerobic óra");
    // The tariff code is still empty, so this first attempt must be refused and leave the
    // fixture's two articles as they are.
    click(kArticleOk, &dialog);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Megnevezés és VTSZ megadása kötelező !"});
    EXPECT_EQ(count("SZAMLACIKK"), 2);
    ui::Messages::clearShown();
    widget<QLineEdit>(kArticleTariffCode, &dialog)->setText("93.13");
    click(kArticleOk, &dialog);
    const Row a = row("select * from SZAMLACIKK where AZON = :A", {{"A", dialog.lastArticle()}});
    EXPECT_EQ(a["MEGNEV"].toString(), "Aerobic óra");
    EXPECT_EQ(a["VTSZ"].toString(), "93.13");
    // Keys 6 and 9 are the rate and the unit the window proposed; the test did not choose them.
    EXPECT_EQ(a["AFAKULCSAZON"].toInt(), 6);
    EXPECT_EQ(a["MERTEKEAZON"].toInt(), 9);
    EXPECT_EQ(dm->dataset("Szamlacikk").field("AZON").toInt(), dialog.lastArticle());
}

// Two desks on one customer: this desk's save writes only what its operator changed, so what
// another desk stored meanwhile stays; a field both changed is not overwritten: the operator is
// told, the window shows the other desk's row and stays open for the change to be made again.
TEST_F(InvoiceDialogTest, ACustomerSavedHereKeepsWhatAnotherDeskChangedMeanwhile) {
    // Acts as the second desk. The change is made over its own connection and committed there, so
    // this desk's transaction has no part in it.
    const auto otherDesk = [this](const char* sql) {
        auto other = connectAgain();
        db::Query q(*other);
        q.setSql(QString::fromUtf8(sql));
        q.setParam(QStringLiteral("A"), customer);
        q.execSql();
        other->commit();
    };
    chooseCustomer(customer);
    click(kInvoiceEditCustomer, dialog.get());  // "M": the customer's fields open
    // Comes after the dialog has read the customer, so the address this desk holds is out of date
    // when it saves.
    otherDesk("update VEVO set CIM = 'Petőfi u. 3.' where AZON = :A");
    type(widget<QLineEdit>(kInvoiceCustomerPhone, dialog.get()), "06 1 555 1234");
    // Leaving with "Nem" makes no invoice but still stores the customer's edited fields.
    click(kInvoiceNo, dialog.get());
    EXPECT_TRUE(ui::Messages::shown().isEmpty());
    // The other desk's address and this desk's phone number are both in the row; writing back the
    // whole row would have restored the old address.
    Row c = row("select CIM, TEL from VEVO where AZON = :A", {{"A", customer}});
    EXPECT_EQ(c["CIM"].toString(), "Petőfi u. 3.");
    EXPECT_EQ(c["TEL"].toString(), "06 1 555 1234");

    dialog->show();
    chooseCustomer(customer);
    click(kInvoiceEditCustomer, dialog.get());
    // Now the other desk changes the very field that is edited here, again after this desk has
    // read it.
    otherDesk("update VEVO set TEL = '06 30 111 2222' where AZON = :A");
    type(widget<QLineEdit>(kInvoiceCustomerPhone, dialog.get()), "06 20 999 8888");
    click(kInvoiceNo, dialog.get());
    ASSERT_EQ(ui::Messages::shown().size(), 1);
    EXPECT_EQ(ui::Messages::shown().first().text, db::kRowChangedMessage);
    EXPECT_TRUE(dialog->isVisible());
    // The other desk's number is expected in three places: the table, the dataset's current row
    // and the field on the screen. The operator therefore sees the stored value before typing
    // again.
    EXPECT_EQ(value("select TEL from VEVO where AZON = :A", {{"A", customer}}).toString(), "06 30 111 2222");
    EXPECT_EQ(dm->dataset("Vevo").field("TEL").toString(), "06 30 111 2222");
    EXPECT_EQ(widget<QLineEdit>(kInvoiceCustomerPhone, dialog.get())->text(), "06 30 111 2222");
}

}  // namespace
