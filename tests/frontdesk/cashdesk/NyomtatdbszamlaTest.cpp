// The copies dialog against a real database: how many copies each mode offers, the head's
// bookkeeping copy by copy and after the operator's answer, the status each copy prints,
// a reprint that never reads "Eredeti", and the invoice itself rendered to PDF: labels in
// the invoice's language, the amounts formatted per kind, the VAT summary, the EU VAT
// number and the amount in words.
#include "frontdesk/cashdesk/Nyomtatasrendben.h"
#include "frontdesk/cashdesk/Nyomtatdbszamla.h"
#include "report/Report.h"
#include "tests/frontdesk/cashdesk/InvoiceFixture.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>

using namespace kelvora;
using invoicetest::amount;
using invoicetest::money;
using invoicetest::pdfText;
using testsupport::Row;

namespace {

// The copies dialog's controls, by their designer names.
constexpr char kCopiesCount[] = "Edit1";
constexpr char kCopiesOk[] = "BitBtn1";

// What one call of the printing callback saw. The stored values are read from the invoice head
// during that call, because the dialog changes them again once the printing ends or the operator
// answers.
struct PrintedCopy {
    QString printer;
    QString status;  // Memo45 as drawn
    int storedCopy = 0;
    QString storedPrinted;
    report::PreparedReport prepared;
};

// Finds an item whose whole text equals the wanted one and returns an empty string if there is
// none. A partial match would not do: the shorter VAT note is the beginning of the "(Másolat)"
// one, and "Eredeti" also begins "Eredeti számlaszám:".
QString drawnText(const report::PreparedReport& p, const QString& wanted) {
    for (const auto& page : p.pages)
        for (const auto& item : page.items)
            if (item.text == wanted) return item.text;
    return {};
}

// The dialog gets two callbacks in place of a real printer and the question window. The first
// records each copy and can report a failure, the second counts the questions and gives the
// prepared answer, so a test steers a whole print through failingCopy and answer.
class CopiesDialogTest : public invoicetest::InvoiceDeskTest {
protected:
    void SetUp() override {
        InvoiceDeskTest::SetUp();
        dialog = std::make_unique<TNyomtatdbszamla>(
            *dm, session,
            [this](const report::PreparedReport& p, const QString& printer) {
                PrintedCopy c;
                c.printer = printer;
                for (const char* s :
                     {"Eredeti", "Áfa visszaigénylésre nem alkalmas", "Áfa visszaigénylésre nem alkalmas (Másolat)"})
                    if (!drawnText(p, QString::fromUtf8(s)).isEmpty()) c.status = QString::fromUtf8(s);
                // The head is read again for each copy, so the record shows what the database held
                // at the moment that copy was being printed.
                const Row h = head(dialog->head());
                c.storedCopy = h["NYOMTATVADB"].toInt();
                c.storedPrinted = h["NYOMTATVA"].toString();
                c.prepared = p;
                copies.push_back(c);
                // The copy is recorded before the result is decided, so a failed copy is in the
                // list too. With failingCopy at 0 no copy fails, as the size is at least 1 here.
                return int(copies.size()) != failingCopy;
            },
            [this] {
                ++questions;
                return answer;
            });
    }
    void TearDown() override {
        // The callbacks hold this fixture and the dialog uses the module, so the dialog goes
        // before the base class tears down.
        dialog.reset();
        InvoiceDeskTest::TearDown();
    }
    // "OK" as the operator presses it, on the dialog shown.
    void pressOk() {
        // A confirmed print closes the dialog while a "Nem" leaves it open, so it is shown again
        // only when needed. This lets a test press OK several times.
        if (!dialog->isVisible()) dialog->show();
        click(kCopiesOk, dialog.get());
    }
    // Two tickets at 2950 and a towel at 1271 make 5900 + 1271 = 7171 forints, the sum the tests
    // expect in figures and in words.
    int forintInvoice() {
        basketLine(ticket, "2950", "2");
        basketLine(towel, "1271", "1");
        return makeInvoice(1);
    }

    std::unique_ptr<TNyomtatdbszamla> dialog;
    std::vector<PrintedCopy> copies;
    int questions = 0;
    bool answer = true;
    int failingCopy = 0;  // the copy whose printer fails
};

TEST_F(CopiesDialogTest, ANewInvoicePrintsThreeCopiesAndOnlyTheFirstIsTheOriginal) {
    const int invoice = forintInvoice();
    // The first argument is the mode, 1 for a new invoice and 2 for a reprint, and the second is
    // the kind of invoice, the same number makeInvoice was given. In mode 1 the dialog finds the
    // head by itself.
    dialog->Prepare(1, 1);
    EXPECT_EQ(dialog->head(), invoice);
    EXPECT_EQ(widget<QLineEdit>(kCopiesCount, dialog.get())->text(), "3");
    dialog->show();
    pressOk();
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('\n').toStdString();
    ASSERT_EQ(copies.size(), 3u);
    // The second and third copies carry the VAT note without "(Másolat)", which is kept for
    // reprints.
    const char* statuses[] = {"Eredeti", "Áfa visszaigénylésre nem alkalmas", "Áfa visszaigénylésre nem alkalmas"};
    for (int k = 0; k < 3; ++k) {
        // The copy number is stored before the copy goes to the printer, so the first copy already
        // sees 1. NYOMTATVA stays "F" through all three and turns to "T" only after the operator's
        // yes.
        EXPECT_EQ(copies[k].storedCopy, k + 1);
        EXPECT_EQ(copies[k].storedPrinted, "F");
        EXPECT_EQ(copies[k].status, QString::fromUtf8(statuses[k])) << k;
        EXPECT_EQ(copies[k].printer, "-");
    }
    // The question comes once, after the last copy, and not after each one.
    EXPECT_EQ(questions, 1);
    const Row h = head(invoice);
    EXPECT_EQ(h["NYOMTATVADB"].toInt(), 3);
    EXPECT_EQ(h["NYOMTATNI"].toInt(), 3);
    EXPECT_EQ(h["NYOMTATVA"].toString(), "T");
    EXPECT_EQ(money(h["OSSZEG"]), "7171.00");
    EXPECT_EQ(h["KIIRVAOSSZEG"].toString(), "azaz hétezer-egyszázhetven forint.");
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(CopiesDialogTest, NemLeavesTheInvoiceUnconfirmedAndTheDialogOpenForAnotherTry) {
    const int invoice = forintInvoice();
    dialog->Prepare(1, 1);
    dialog->show();
    widget<QLineEdit>(kCopiesCount, dialog.get())->setText("2");
    // From here the question is answered with "Nem", as if the copies had come out badly.
    answer = false;
    pressOk();
    ASSERT_EQ(copies.size(), 2u);
    Row h = head(invoice);
    // The counts of the failed try are kept, but NYOMTATVA stays "F", and this is what lets the
    // next try print an original again.
    EXPECT_EQ(h["NYOMTATVADB"].toInt(), 2);
    EXPECT_EQ(h["NYOMTATNI"].toInt(), 2);
    EXPECT_EQ(h["NYOMTATVA"].toString(), "F");
    EXPECT_TRUE(dialog->isVisible());

    answer = true;
    widget<QLineEdit>(kCopiesCount, dialog.get())->setText("1");
    pressOk();
    // The list still holds the two copies of the first try, so the new one is at index 2.
    ASSERT_EQ(copies.size(), 3u);
    EXPECT_EQ(copies[2].status, "Eredeti");
    h = head(invoice);
    // The second try counts from the beginning: the head shows 1 copy, not 2 + 1 = 3.
    EXPECT_EQ(h["NYOMTATVADB"].toInt(), 1);
    EXPECT_EQ(h["NYOMTATNI"].toInt(), 1);
    EXPECT_EQ(h["NYOMTATVA"].toString(), "T");
}

TEST_F(CopiesDialogTest, AReprintIsACopyAndGivesBackTheEarlierCounts) {
    const int invoice = forintInvoice();
    dialog->Prepare(1, 1);
    pressOk();
    // The three copies of the first print are dropped, so that the checks below see the reprint
    // alone.
    copies.clear();

    // A reprint names its head in the third argument and offers one copy instead of three.
    dialog->Prepare(2, 1, invoice);
    EXPECT_EQ(dialog->head(), invoice);
    EXPECT_EQ(dialog->mode(), 2);
    EXPECT_EQ(widget<QLineEdit>(kCopiesCount, dialog.get())->text(), "1");
    widget<QLineEdit>(kCopiesCount, dialog.get())->setText("2");
    pressOk();
    ASSERT_EQ(copies.size(), 2u);
    for (const PrintedCopy& c : copies) {
        EXPECT_EQ(c.status, "Áfa visszaigénylésre nem alkalmas (Másolat)");
        // The invoice was confirmed earlier, and a reprint must not take that back even while it
        // is running.
        EXPECT_EQ(c.storedPrinted, "T");
    }
    const Row h = head(invoice);
    // Two copies were reprinted, but the head ends with the 3 and 3 of the first print: a reprint
    // only borrows the counters.
    EXPECT_EQ(h["NYOMTATVADB"].toInt(), 3);
    EXPECT_EQ(h["NYOMTATNI"].toInt(), 3);
    EXPECT_EQ(h["NYOMTATVA"].toString(), "T");
}

TEST_F(CopiesDialogTest, AnAmountTooLargeForWordsStopsBeforeAnyCopy) {
    // The database refuses such an amount today: it is planted as an older version stored it.
    basketLine(ticket, "1500", "1");
    // 1 500 000 000 is above the limit of one milliárd (1 000 000 000) up to which an amount can
    // be written in words.
    exec(QStringLiteral("update SZAMLARA set BRUTTOAR = 1500000000"));
    const int invoice = makeInvoice(1, {{"FIZMODAZON", 2}});
    dialog->Prepare(1, 1);
    pressOk();
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{"A megadott szám túl nagy! A számnak 1 milliárdnál kisebbnek kell lennie!"});
    // The amount is checked before the first copy, so nothing is printed, no question is asked and
    // the head keeps its zero count.
    EXPECT_TRUE(copies.empty());
    EXPECT_EQ(questions, 0);
    const Row h = head(invoice);
    EXPECT_EQ(h["NYOMTATVADB"].toInt(), 0);
    EXPECT_EQ(h["NYOMTATVA"].toString(), "F");
}

// The count stored is the copies that came out: none when the first copy failed.
TEST_F(CopiesDialogTest, APrinterFailureEndsThePrintWithoutAskingAndCountsOnlyTheCopiesOut) {
    for (const int failing : {1, 2}) {
        SCOPED_TRACE(failing);
        // The callback compares the size of this list with failingCopy, so it has to start empty
        // in each round. The invoice is new in each round as well.
        copies.clear();
        const int invoice = forintInvoice();
        dialog->Prepare(1, 1);
        failingCopy = failing;
        pressOk();
        EXPECT_EQ(copies.size(), size_t(failing));
        EXPECT_EQ(copies.back().storedCopy, failing);  // the copy being printed carries its number
        EXPECT_EQ(questions, 0);
        const Row h = head(invoice);
        // When copy 1 fails the count goes back from 1 to 0, and when copy 2 fails it goes back
        // from 2 to 1. The number stored for the copy in progress is therefore provisional until
        // the printer reports success.
        EXPECT_EQ(h["NYOMTATVADB"].toInt(), failing - 1);
        EXPECT_EQ(h["NYOMTATVA"].toString(), "F");
        EXPECT_NE(dialog->result(), QDialog::Accepted);
    }
}

TEST_F(CopiesDialogTest, AnEmptyOrNonPositiveCopiesFieldBecomesThree) {
    forintInvoice();
    dialog->Prepare(1, 1);
    for (const char* typed : {"", "0", "-"}) {
        widget<QLineEdit>(kCopiesCount, dialog.get())->setText(typed);
        // setText does not emit editingFinished, so the test emits it as leaving the field would.
        emit widget<QLineEdit>(kCopiesCount, dialog.get())->editingFinished();
        // A lone "-" is not a number, so unlike the empty field and "0" it is not replaced by 3.
        // It stays as typed, and OK answers with a message and prints nothing.
        if (QString(typed) == "-") {
            EXPECT_EQ(widget<QLineEdit>(kCopiesCount, dialog.get())->text(), "-");
            pressOk();
            EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"A nyomtatandó darabszám nem szám!"});
            EXPECT_TRUE(copies.empty());
        } else {
            EXPECT_EQ(widget<QLineEdit>(kCopiesCount, dialog.get())->text(), "3") << typed;
        }
    }
}

TEST_F(CopiesDialogTest, TheForintInvoiceShowsItsPartiesLinesVatSummaryAndWords) {
    const int invoice = forintInvoice();
    dialog->Prepare(1, 1);
    // A single copy is enough here, and it also fixes the text "1. példány / 1 példányból"
    // expected below.
    widget<QLineEdit>(kCopiesCount, dialog.get())->setText("1");
    pressOk();
    ASSERT_EQ(copies.size(), 1u);
    // The text is taken from the rendered PDF, so a label that was set but hidden or never drawn
    // does not count.
    const QString text = pdfText(copies[0].prepared);
    for (const char* expected : {"Számla",
                                 "VS2026/000001",
                                 "Eredeti",
                                 "Vízpart Sport Kft.",
                                 "1117 Budapest, Őrház u. 12.",
                                 "12345678-2-42",
                                 "HU12345678",
                                 "HU42 11700000-22222222",
                                 "Minta Bt.",
                                 "6720 Szeged, Kárász u. 1.",
                                 "87654321-1-06",
                                 "Készpénz",
                                 "2026.03.09.",
                                 "2026.03.10.",
                                 "2026.03.18.",
                                 "Rendelés száma:",
                                 "R-77",
                                 "Belépőjegy",
                                 "93.11",
                                 "Törölköző",
                                 "18%",
                                 "27%",
                                 "5 900 Ft",
                                 "7 171 Ft",
                                 "ÁFA összesítő",
                                 "azaz hétezer-egyszázhetven forint.",
                                 "Köszönjük!",
                                 "Számlaszám",
                                 "Eladó",
                                 "Vevő",
                                 "1. példány / 1 példányból",
                                 "1. oldal / 1 oldalból",
                                 "Vellomar (Ver: 1"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // These belong to the other kinds: the currency marks to the euro invoice, the title and the
    // note ending in "nem alkalmas!" to the trial one. The exclamation mark matters, since the VAT
    // note on second copies has none.
    for (const char* absent : {"(Deviza)", "€", "Próba számla", "nem alkalmas!"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent;
    EXPECT_EQ(head(invoice)["SORSZAM"].toString(), "VS2026/000001");
}

TEST_F(CopiesDialogTest, TheEuroInvoiceHidesTheVatPartsAndSaysEuro) {
    // Three towels at 12.70 make 38.10, an amount with a fraction, so both the decimal comma and
    // the hundredths in words are tested.
    basketLine(towel, "12.70", "3");
    const int invoice = makeInvoice(5);
    dialog->Prepare(1, 5);
    widget<QLineEdit>(kCopiesCount, dialog.get())->setText("1");
    pressOk();
    ASSERT_EQ(copies.size(), 1u);
    const QString text = pdfText(copies[0].prepared);
    for (const char* expected : {"Számla", "(Deviza)", "38,10 €", "azaz harmincnyolc egész tíz század euro.",
                                 "1 EUR = 400.00 HUF", "Seller", "Buyer", "Invoice No."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // The euro invoice leaves out the VAT summary, rate and totals. " Ft" must be missing too,
    // which would reveal an amount still formatted as forint.
    for (const char* absent : {"ÁFA összesítő", "27%", "Nettó összesen:", "ÁFA összesen:", " Ft"})
        EXPECT_FALSE(text.contains(QString::fromUtf8(absent))) << absent << "\n" << text.toStdString();
    EXPECT_EQ(head(invoice)["KIIRVAOSSZEG"].toString(), "azaz harmincnyolc egész tíz század euro.");
}

TEST_F(CopiesDialogTest, TrialAndStornoInvoicesCarryTheirTitlesAndNotes) {
    const int original = forintInvoice();
    // The storno points to the original through STORNOSZAMLAAZON, and the printed page must name
    // both numbers.
    const int storno = makeInvoice(3, {{"STORNOSZAMLAAZON", original}, {"STORNOZOTT", "T"}, {"STORNOOKA", QVariant()}});
    dialog->Prepare(1, 3);
    EXPECT_EQ(dialog->head(), storno);
    widget<QLineEdit>(kCopiesCount, dialog.get())->setText("1");
    pressOk();
    ASSERT_EQ(copies.size(), 1u);
    QString text = pdfText(copies[0].prepared);
    // The storno takes the next number of the same series, 000002 after the original's 000001, and
    // repeats its 7171 with a minus sign in figures and words.
    for (const char* expected : {"Stornó számla", "Eredeti számlaszám:", "VS2026/000001", "VS2026/000002", "-7 171 Ft",
                                 "azaz mínusz hétezeregyszázhetven forint."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();

    copies.clear();
    basketLine(ticket, "1000", "1");
    // Trial invoices are numbered in a series of their own, so this one is PVS2026/000001 although
    // two invoices exist already.
    const int trial = makeInvoice(2);
    dialog->Prepare(1, 2);
    EXPECT_EQ(dialog->head(), trial);
    widget<QLineEdit>(kCopiesCount, dialog.get())->setText("1");
    pressOk();
    ASSERT_EQ(copies.size(), 1u);
    text = pdfText(copies[0].prepared);
    for (const char* expected :
         {"Próba számla", "PVS2026/000001", "Ez a bizonylat ÁFA visszaigénylésre és könyvelési célokra nem alkalmas!"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

TEST_F(CopiesDialogTest, TheTemplateAndTheCodeAgreeOnEveryName) {
    const int invoice = forintInvoice();
    // One forint invoice is prepared as each of the four kinds, because the kind decides which
    // parts of the template are filled or hidden. A name that the template and the code do not
    // share comes back as a warning, so the list must stay empty.
    for (InvoiceKind kind : {InvoiceKind::Forint, InvoiceKind::Trial, InvoiceKind::Storno, InvoiceKind::Euro}) {
        QStringList warnings;
        prepareInvoice(db(), invoice, kind, readInvoiceTotals(db(), invoice), {"azaz", "Vellomar"}, &warnings);
        EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
    }
}

TEST(PrintCheckDialog, AnswersOneForIgenAndZeroForNem) {
    TNyomtatasrendben question;
    question.show();
    EXPECT_EQ(question.windowTitle(), "Nyomtatás rendben");
    question.findChild<QPushButton*>("BitBtn1")->click();
    EXPECT_EQ(question.answer(), 1);
    question.show();
    // Showing the window again clears the earlier answer: the 1 from "Igen" is back to 0 before
    // any button is pressed, so a window closed without an answer counts as "Nem".
    EXPECT_EQ(question.answer(), 0);
    question.findChild<QPushButton*>("BitBtn2")->click();
    EXPECT_EQ(question.answer(), 0);
}

}  // namespace
