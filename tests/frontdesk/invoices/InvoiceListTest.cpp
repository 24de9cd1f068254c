// The outgoing-invoice list on a real database: each kind and payment filter lists the
// invoices it names, newest recording first, trial invoices only under "Próba"; each row's
// colour by payment and cancellation; "PL" prints the listed invoices on A4 and "PM" one copy
// of the selected invoice through the copies dialog, refused while the kind filter is "Mind";
// leaving puts both filters back on "Mind"; the invoice dialog's storno list is not filtered.
#include "core/InvoiceListColours.h"
#include "database/Dataset.h"
#include "frontdesk/cashdesk/Nyomtatdbszamla.h"
#include "frontdesk/invoices/Szamlak.h"
#include "shared/DBGrid.h"
#include "tests/frontdesk/cashdesk/InvoiceFixture.h"

#include <gtest/gtest.h>
#include <QDateTime>
#include <QRadioButton>

using namespace kelvora;
using invoicetest::pdfText;

namespace {

// The invoice list's controls, by their designer names.
constexpr char kInvoiceListAllKinds[] = "RadioButton1";
// The radios are two groups side by side: 1 to 5 choose the kind and 6 to 8 the payment, so one of
// each is ticked at the same time and a click in one group leaves the other as it was.
constexpr char kInvoiceListForint[] = "RadioButton2";
constexpr char kInvoiceListStorno[] = "RadioButton3";
constexpr char kInvoiceListEuro[] = "RadioButton4";
constexpr char kInvoiceListTrial[] = "RadioButton5";
constexpr char kInvoiceListAllPayments[] = "RadioButton6";
constexpr char kInvoiceListCash[] = "RadioButton7";
constexpr char kInvoiceListTransfer[] = "RadioButton8";
constexpr char kInvoiceListGrid[] = "AutosizeDBGrid1";

// Its buttons.
constexpr char kInvoiceListCopy[] = "BitBtn2";
constexpr char kInvoiceListPrintList[] = "BitBtn3";
constexpr char kInvoiceListExit[] = "BitBtn5";

// The copies dialog's.
constexpr char kCopiesOk[] = "BitBtn1";

// One A4 list as the window handed it to the print callback, kept with its printer name so that a
// test can check both.
struct PrintedList {
    report::PreparedReport prepared;
    QString printer;
};

// Sets up five invoices, the list window and its copies dialog. Both windows print into callbacks
// that only store the prepared report, so a test reads the result from printedLists and
// printedCopies and nothing reaches a printer.
class InvoiceListTest : public invoicetest::InvoiceDeskTest {
protected:
    void SetUp() override {
        // The base goes first: the invoices below need its database, ticket and session.
        InvoiceDeskTest::SetUp();
        // Recorded oldest first: the list shows them the other way round.
        forintCash = invoice(1, 1);
        forintTransfer = invoice(1, 2);
        trialCash = invoice(2, 1);
        euroTransfer = invoice(5, 2);
        // Needs the key of forintCash, so that invoice must be made before this one. No payment is
        // passed here, and the filter cases below expect it among the cash invoices.
        stornoCash = makeInvoice(3, {{"STORNOSZAMLAAZON", forintCash}, {"STORNOZOTT", "T"}, {"STORNOOKA", "x"}});
        // Counted up before use, so forintCash is recorded at 9:01 and stornoCash at 9:05. Five
        // distinct times keep the expected order from depending on how fast the fixture made the
        // invoices.
        int minute = 0;
        for (int key : {forintCash, forintTransfer, trialCash, euroTransfer, stornoCash})
            exec("update SZAMLAFEJ set DATUM = :D where AZON = :A",
                 {{"D", QDateTime(QDate(2026, 3, 10), QTime(9, ++minute))}, {"A", key}});
        // Made before the list, which is given a plain pointer to it.
        copies = std::make_unique<TNyomtatdbszamla>(
            *dm, session,
            [this](const report::PreparedReport& p, const QString&) {
                printedCopies.push_back(p);
                return true;
            },
            [] { return true; });
        TSzamlak::Dialogs dialogs;
        dialogs.copyPrinting = copies.get();
        list = std::make_unique<TSzamlak>(*dm, session, dialogs,
                                          [this](const report::PreparedReport& p, const QString& printer) {
                                              // Appended in print order, so a test that prints
                                              // twice finds the second list at index 1.
                                              printedLists.push_back({p, printer});
                                          });
        list->show();
    }
    void TearDown() override {
        // The list goes before the copies dialog it was given a pointer to, and both go before the
        // base takes down the database they were built on.
        list.reset();
        copies.reset();
        InvoiceDeskTest::TearDown();
    }
    int invoice(int kind, int payment) {
        // Each invoice gets a basket line of its own first: 2 pieces at 2950, which is the 5 900
        // the A4 list is expected to print.
        basketLine(ticket, "2950", "2");
        return makeInvoice(kind, {{"FIZMODAZON", payment}});
    }
    void choose(const char* radio) { click(QString::fromLatin1(radio), list.get()); }
    db::Dataset& heads() { return list->invoices(); }
    // The keys in the order the list holds its rows, read by row number from the window's own
    // dataset, so a comparison checks the filter and the sorting at once.
    QList<int> listed() {
        QList<int> keys;
        for (int r = 0; r < heads().recordCount(); ++r) keys << heads().value(r, heads().fieldIndex("AZON")).toInt();
        return keys;
    }
    QString number(int key) { return head(key)["SORSZAM"].toString(); }

    // Invoice keys, 0 until SetUp makes the invoices. The names give kind and payment, which is
    // what the expected lists are built from.
    int forintCash = 0, forintTransfer = 0, trialCash = 0, euroTransfer = 0, stornoCash = 0;
    std::unique_ptr<TNyomtatdbszamla> copies;
    std::unique_ptr<TSzamlak> list;
    std::vector<report::PreparedReport> printedCopies;
    std::vector<PrintedList> printedLists;
};

TEST_F(InvoiceListTest, EachFilterPairListsItsInvoicesNewestRecordingFirst) {
    // Kind radios: 1 Mind, 2 Forint, 3 Stornó, 4 Euro, 5 Próba; payment: 6 Mind, 7 cash, 8 transfer.
    const struct {
        // Both filters are named in each case, so no case depends on what the one before it left
        // ticked.
        const char* kind;
        const char* payment;
        QList<int> expected;
    } cases[] = {
        {kInvoiceListAllKinds, kInvoiceListAllPayments, {stornoCash, euroTransfer, forintTransfer, forintCash}},
        {kInvoiceListAllKinds, kInvoiceListCash, {stornoCash, forintCash}},
        {kInvoiceListAllKinds, kInvoiceListTransfer, {euroTransfer, forintTransfer}},
        {kInvoiceListForint, kInvoiceListAllPayments, {forintTransfer, forintCash}},
        {kInvoiceListForint, kInvoiceListCash, {forintCash}},
        {kInvoiceListForint, kInvoiceListTransfer, {forintTransfer}},
        {kInvoiceListStorno, kInvoiceListAllPayments, {stornoCash}},
        {kInvoiceListStorno, kInvoiceListTransfer, {}},
        {kInvoiceListEuro, kInvoiceListTransfer, {euroTransfer}},
        {kInvoiceListEuro, kInvoiceListCash, {}},
        {kInvoiceListTrial, kInvoiceListAllPayments, {trialCash}},
        {kInvoiceListTrial, kInvoiceListTransfer, {}},
    };
    // Checked before any radio is clicked: the window must open with the list that \"Mind\" and
    // \"Mind\" give, which is four of the five invoices, without the trial one.
    EXPECT_EQ(listed(), cases[0].expected) << "as shown";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.kind) + " " + c.payment);
        choose(c.kind);
        choose(c.payment);
        // The two filters narrow together: \"Stornó\" alone gives stornoCash, and with transfer
        // added nothing is left, because the only cancelling invoice counts as cash.
        EXPECT_EQ(listed(), c.expected);
    }
}

TEST_F(InvoiceListTest, RowsAreColouredByPaymentAndCancellation) {
    auto* grid = widget<ui::TAutosizeDBGrid>(kInvoiceListGrid, list.get());
    // The colours below are asked from invoiceRowColour directly, so this check is what ties them
    // to the grid: without the delegate the rows would not be painted by that rule.
    ASSERT_NE(dynamic_cast<InvoiceListDelegate*>(grid->itemDelegate()), nullptr);
    choose(kInvoiceListTrial);  // the trial invoice too
    choose(kInvoiceListAllKinds);
    const QHash<int, QColor> expected = {
        {stornoCash, QColor(0x80, 0x00, 0x00)},  // a cancelling invoice
        {forintCash, QColor(Qt::gray)},          // cancelled, though paid in cash
        {forintTransfer, QColor(Qt::darkGreen)},
        {euroTransfer, QColor(Qt::darkGreen)},
    };
    // The count must match first, since a listed key that is not in the table would be compared
    // with an invalid default colour.
    ASSERT_EQ(heads().recordCount(), expected.size());
    for (int r = 0; r < heads().recordCount(); ++r) {
        const int key = listed().value(r);
        EXPECT_EQ(invoiceRowColour(heads(), r), expected.value(key)) << number(key).toStdString();
    }
    choose(kInvoiceListTrial);
    ASSERT_EQ(listed(), QList<int>{trialCash});
    // Paid in cash, yet blue: being a trial invoice decides the colour here. It is checked apart
    // because \"Mind\" does not list it.
    EXPECT_EQ(invoiceRowColour(heads(), 0), QColor(Qt::blue));
}

TEST_F(InvoiceListTest, TheA4ListPrintsTheListedInvoicesInTheirOrder) {
    // Leaves forintTransfer and forintCash, so the print can be checked for both order and
    // omissions.
    choose(kInvoiceListForint);
    click(kInvoiceListPrintList, list.get());
    ASSERT_EQ(printedLists.size(), 1u);
    EXPECT_EQ(printedLists[0].printer, "-");
    const QString text = pdfText(printedLists[0].prepared);
    for (const char* title :
         {"Számlaszám", "Összeg", "Fiz.mód", "Megjegyzés", "Vevő", "Vevő cím", "Kelte", "Teljesítés", "Fiz.hat.idő"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(title))) << title;
    EXPECT_TRUE(
        text.contains(QStringLiteral("5 900 Átutalás R-77 Minta Bt. 6720 Szeged, Kárász u. 1. 2026.03.10. "
                                     "2026.03.09. 2026.03.18.")))
        << text.toStdString();
    // indexOf gives -1 for a number that is not in the text. Asking for newer at 0 or above and
    // older beyond it therefore proves that both are printed, the newer one first.
    const int newer = text.indexOf(number(forintTransfer)), older = text.indexOf(number(forintCash));
    EXPECT_GE(newer, 0) << text.toStdString();
    EXPECT_GT(older, newer) << text.toStdString();
    for (int absent : {trialCash, euroTransfer, stornoCash})
        EXPECT_FALSE(text.contains(number(absent))) << number(absent).toStdString();

    // An empty list prints its header alone.
    choose(kInvoiceListStorno);
    // No cancelling invoice was paid by transfer, so this pair lists nothing.
    choose(kInvoiceListTransfer);
    click(kInvoiceListPrintList, list.get());
    ASSERT_EQ(printedLists.size(), 2u);
    const QString empty = pdfText(printedLists[1].prepared);
    EXPECT_TRUE(empty.contains(QStringLiteral("Számlaszám"))) << empty.toStdString();
    EXPECT_FALSE(empty.contains(QStringLiteral("Minta Bt."))) << empty.toStdString();
}

TEST_F(InvoiceListTest, ACopyNeedsAKindAndPrintsTheSelectedInvoiceOnce) {
    ui::Messages::clearShown();
    // The window has just opened with the kind on \"Mind\", so the click must end in the message
    // and no report.
    click(kInvoiceListCopy, list.get());
    EXPECT_EQ(shownTexts(), QStringList{kCopyNeedsKindMessage});
    EXPECT_TRUE(printedCopies.empty());

    choose(kInvoiceListForint);
    // Moves to the second row, as forintTransfer is listed above it. A copy of the first row
    // instead of the selected one would fail the head check below.
    ASSERT_TRUE(heads().locate("AZON", forintCash));
    ui::Messages::clearShown();
    // Set before the click, because the question is asked while the click is still being handled.
    answer(ui::Answer::Yes);
    // The first action opens the copies dialog and does not return until it closes, so \"Ok\" has
    // to be pressed by the second one while the dialog is up.
    whileModal([&] { click(kInvoiceListCopy, list.get()); }, [&] { click(kCopiesOk, copies.get()); });
    EXPECT_EQ(shownTexts().value(0), QStringLiteral("Valóban nyomtassak másolatot a számláról?"));
    ASSERT_EQ(printedCopies.size(), 1u);
    // The dialog must have received the key of the selected row and the kind picked by the radio,
    // 1 for forint.
    EXPECT_EQ(copies->head(), forintCash);
    EXPECT_EQ(copies->kind(), 1);
    const QString text = pdfText(printedCopies[0]);
    EXPECT_TRUE(text.contains(number(forintCash))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Minta Bt."))) << text.toStdString();

    // "Nem" prints nothing.
    answer(ui::Answer::No);
    click(kInvoiceListCopy, list.get());
    // Still the one copy from the \"Yes\" round above.
    EXPECT_EQ(printedCopies.size(), 1u);
}

// The invoice dialog's storno list (the program's Szamlafej) keeps its own select while this
// list is filtered.
TEST_F(InvoiceListTest, TheFiltersLeaveTheStornoListAsItWas) {
    db::Dataset& storno = dm->dataset("Szamlafej");
    storno.open();
    // Kept as text, to show that filtering the window does not rewrite the select of this other
    // dataset.
    const QString select = storno.sql();
    choose(kInvoiceListTrial);
    choose(kInvoiceListCash);
    ASSERT_EQ(listed(), QList<int>{trialCash});
    EXPECT_EQ(storno.sql(), select);
    // Closed and opened again so that the rows compared come from a fresh read and not from those
    // fetched before the filters changed.
    storno.close();
    storno.open();
    storno.fetchAll();
    QList<int> shown;
    for (int r = 0; r < storno.recordCount(); ++r) shown << storno.value(r, storno.fieldIndex("AZON")).toInt();
    EXPECT_EQ(shown, (QList<int>{stornoCash, euroTransfer, forintTransfer, forintCash}));
}

TEST_F(InvoiceListTest, LeavingPutsBothFiltersBackOnAll) {
    choose(kInvoiceListTrial);
    choose(kInvoiceListCash);
    ASSERT_EQ(listed(), QList<int>{trialCash});
    click(kInvoiceListExit, list.get());
    // Leaving only hides the window. The object lives on until TearDown, so its radios and rows
    // can still be read.
    EXPECT_FALSE(list->isVisible());
    EXPECT_TRUE(widget<QRadioButton>(kInvoiceListAllKinds, list.get())->isChecked());
    EXPECT_TRUE(widget<QRadioButton>(kInvoiceListAllPayments, list.get())->isChecked());
    // The list as it was left: every kind but the trial invoices.
    EXPECT_EQ(listed(), (QList<int>{stornoCash, euroTransfer, forintTransfer, forintCash}));
}

}  // namespace
