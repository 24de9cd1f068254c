// The sign-up window's dialogs on a real database: enrolling a member (the student fee's flag
// by the card's day, a second enrolment refused), a payment or refund with its checks and the
// payer's card debited in the same action, the course e-mail through an in-test SMTP server
// (one message per ticked usable address, a failure listed as failed, no log-in in clear) with
// its saved letters, and the course notes.
#include "frontdesk/courses/Emailkibeolvas.h"
#include "frontdesk/courses/Tanfolyambefizetes.h"
#include "frontdesk/courses/Tanfolyamemail.h"
#include "frontdesk/courses/Tanfolyammegjegyzesmodosit.h"
#include "frontdesk/courses/Tanfolyamtagokfelvetel.h"

#include "core/CodeFieldRegistry.h"
#include "core/SaleChecks.h"
#include "core/Session.h"
#include "database/Dataset.h"
#include "database/Query.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/frontdesk/cashdesk/SmtpSink.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace kelvora;
using cashdesktest::SmtpSink;
using testsupport::Row;

namespace {

// The enrolment dialog's controls, by their designer names.
constexpr char kEnrolCode[] = "Edit1";
constexpr char kEnrolName[] = "DBEdit1";
constexpr char kEnrolOk[] = "BitBtn1";

// The payment dialog's.
constexpr char kPayAmount[] = "Edit1";
// Names such as Edit1 and BitBtn1 recur in several dialogs, so every lookup and click also names
// the dialog to search in.
constexpr char kPayPayerCode[] = "Edit3";
// A cash payment is stored with FIZMODAZON 1 and a card payment with 3; the till report finds the
// transfers under 2.
constexpr char kPayCash[] = "RadioButton1";
constexpr char kPayTransfer[] = "RadioButton2";
constexpr char kPayByCard[] = "RadioButton3";
constexpr char kPayOk[] = "BitBtn1";

// The course e-mail dialog's.
constexpr char kMailSubject[] = "Edit1";
constexpr char kMailLetter[] = "Memo1";
constexpr char kMailAttachment[] = "Edit2";
constexpr char kMailAllMembers[] = "CheckBox1";
constexpr char kMailLog[] = "Memo2";
constexpr char kMailSave[] = "BitBtn3";
constexpr char kMailLoad[] = "BitBtn4";
constexpr char kMailSend[] = "BitBtn2";
// BitBtn1 only leaves this dialog, whereas in the enrolment and payment dialogs it is the "OK"
// that writes.
constexpr char kMailExit[] = "BitBtn1";

// The saved letters' picker's.
constexpr char kLettersDelete[] = "BitBtn3";
constexpr char kLettersOk[] = "BitBtn1";
constexpr char kLettersCancel[] = "BitBtn2";

// The course notes dialog's.
constexpr char kNotesAll[] = "DBMemo1";
constexpr char kNotesNew[] = "Edit1";
constexpr char kNotesAdd[] = "BitBtn2";
constexpr char kNotesCorrect[] = "BitBtn3";
constexpr char kNotesExit[] = "BitBtn1";

// Stands in for the printed receipt and counts the calls, so a test can tell a printed payment
// from one that was only recorded.
class RecordingReceipt : public CoursePaymentReceipt {
public:
    void printCoursePaymentReceipt() override { ++printed; }
    int printed = 0;
};

// Seeds one course and two members, then leaves it to each test to add its own rows and call
// start(). Rows go in before start(), because it opens the datasets the dialogs work on; a row
// changed by SQL afterwards is seen there only once the dataset is reopened.
class CourseDialogsTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        // The operator comes before the members, since member() and enrolment() write its key into
        // ALKAZON.
        op = frontdesktest::addOperator(harness(), {{"NEV", "Recepció Éva"}});
        frontdesktest::addWorkstation(harness(), 1);
        // The fees are those of the rule tests: the largest, 25 400, belongs to the option whose
        // AFASBERLET is F, and it still sets the overpayment limit.
        course = insert("TANFOLYAM", {{"MEGNEV", "Jóga kezdő"},
                                      {"AKTIV", "T"},
                                      {"EGYSEGAZON", 1},
                                      {"LETSZAM", 10},
                                      {"DIJ", 20000},
                                      {"KEDVDIJ", 18000},
                                      {"AFASDIJ", 25400},
                                      {"EGYEBDIJ", 10000},
                                      {"ALAPBERLET", "T"},
                                      {"KEDVBERLET", "T"},
                                      {"AFASBERLET", "F"},
                                      {"EGYEBBERLET", "T"},
                                      {"MEGJEGY2", ""}});
        // The card's day is today and the test clock starts at 08:00, so the card has already run
        // out and an enrolment gets F. Her balance of 0 also means that she cannot pay by card
        // herself.
        student = member("Diák Dóra", "70001", {{"DIAK", "T"}, {"DIAKDATUM", today}, {"OSSZEG", 0}});
        // The balance of 30 000 is the starting point of the card payments' sums below.
        payer = member("Fizető Feri", "70002", {{"OSSZEG", 30000}});
    }
    void TearDown() override {
        // The dialog was built on *dm, so it has to go first, and the data module before the base
        // class takes down what it was started from.
        dialog.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    int member(const char* name, const char* code, const Row& more = {}) {
        Row r{{"NEV", QString::fromUtf8(name)}, {"EAN", code}, {"AKTIV", "T"}, {"DIAK", "F"}, {"ALKAZON", op},
              {"EMAIL", "dora@pelda.hu"}};
        // These entries replace the defaults of the same key, which is how SetUp turns DIAK from F
        // to T for the student.
        for (auto it = more.begin(); it != more.end(); ++it) r.insert(it.key(), it.value());
        return insert("TAGOK", r);
    }
    // Writes the row directly, past the dialog and its checks. A null `who` gives an enrolment
    // that belongs to no member, so only the name and address stored on the row describe the
    // person.
    int enrolment(const QVariant& who, const char* name, const Row& more = {}) {
        Row r{{"TANFOLYAMAZON", course},
              {"TAGOKAZON", who},
              {"NEV", QString::fromUtf8(name)},
              {"OSSZEG", 0},
              {"LEMONDTA", "F"},
              {"EMAILKULDES", "F"},
              {"ALKAZON", op},
              {"DATUM", clock.now()}};
        for (auto it = more.begin(); it != more.end(); ++it) r.insert(it.key(), it.value());
        return insert("TANFOLYAMTAGOK", r);
    }
    // Brings the program to the state in which the sign-up window opens its dialogs: the session
    // filled from the data module, the four datasets open and the course current. The dialogs work
    // on the current record, so without the last step they could act on another course.
    void start() {
        dm = frontdesktest::startedFrontDesk(db(), op);
        session.takeFrom(*dm);
        for (const char* name : {"Tanfolyam", "Tanfolyamtagok", "Tanfolyambefizetes", "Tagok"})
            dm->dataset(name).open();
        ASSERT_TRUE(dm->dataset("Tanfolyam").locate("AZON", course));
    }
    // Makes the enrolment current, as a click in the window's list would; call it after start()
    // and before pay(). It returns void because ASSERT_TRUE cannot be used in a function that
    // returns a value.
    void onEnrolment(int key) { ASSERT_TRUE(dm->dataset("Tanfolyamtagok").locate("AZON", key)); }
    // Amounts are compared as whole forints in text, so "20000" matches however many decimals the
    // column gives back.
    QString money(const QVariant& v) { return QString::number(AmountOf(v).toWhole()); }
    QString balance(int who) { return money(value("select OSSZEG from TAGOK where AZON = :A", {{"A", who}})); }

    int op = 0, course = 0, student = 0, payer = 0;
    CodeFieldRegistry registry;
    std::unique_ptr<db::DataModule> dm;
    Session session;
    // Owns the dialog under test. The raw pointers in the tests give access to the concrete type
    // and are valid only until the next reset.
    std::unique_ptr<QDialog> dialog;
};

// ---- enrolment ------------------------------------------------------------------------

class EnrolmentDialogTest : public CourseDialogsTest {
protected:
    // "OK" of the enrolment dialog with `who` chosen; the messages it showed.
    QStringList enrol(int who) {
        // Each call builds a new dialog and the reset destroys the one before, so nothing typed or
        // chosen carries over between two enrolments.
        auto* enrolment = new TTanfolyamtagokfelvetel(*dm, session, registry, clock);
        dialog.reset(enrolment);
        // Messages pile up across dialogs; clearing them here makes the returned list that of this
        // enrolment alone.
        ui::Messages::clearShown();
        // enrolCourseMember blocks until the dialog closes, so the steps of the user are passed as
        // a second function that runs while it is open.
        whileModal([&] { enrolment->enrolCourseMember(); },
                   [&] {
                       // The dialog enrols whichever record is current in Tagok, so moving the
                       // dataset is the same as choosing a member.
                       ASSERT_TRUE(dm->dataset("Tagok").locate("AZON", who));
                       click(kEnrolOk, enrolment);
                       // A refusal leaves the dialog open. Without this reject the call that
                       // opened it would not return and the test would hang.
                       if (enrolment->isVisible()) enrolment->reject();
                   });
        return shownTexts();
    }
};

TEST_F(EnrolmentDialogTest, AStudentCardExpiringTodayGivesFAndTomorrowT) {
    start();
    EXPECT_TRUE(enrol(student).isEmpty());
    EXPECT_EQ(value("select KEDVEZMENYES from TANFOLYAMTAGOK where TAGOKAZON = :M", {{"M", student}}).toString(), "F");
    // The first enrolment must go, or the second one would be refused as a duplicate before the
    // flag is decided.
    exec("delete from TANFOLYAMTAGOK");
    exec("update TAGOK set DIAKDATUM = :D where AZON = :M", {{"D", today.addDays(1)}, {"M", student}});
    // The card's day was changed by SQL behind the open dataset; without reopening it the dialog
    // would still read today's date and give F again.
    dm->dataset("Tagok").reopenKeepPosition();
    EXPECT_TRUE(enrol(student).isEmpty());
    // No condition is needed, because after the delete the table holds only the second enrolment.
    const Row r = row("select KEDVEZMENYES, NEV, EAN, EMAIL, DIAKDATUM, ALKAZON, OSSZEG from TANFOLYAMTAGOK");
    EXPECT_EQ(r["KEDVEZMENYES"].toString(), "T");
    // The member's data is copied; nothing is paid yet.
    EXPECT_EQ(r["NEV"].toString(), "Diák Dóra");
    EXPECT_EQ(r["EAN"].toString(), "70001");
    EXPECT_EQ(r["EMAIL"].toString(), "dora@pelda.hu");
    EXPECT_EQ(r["DIAKDATUM"].toDate(), today.addDays(1));
    EXPECT_EQ(r["ALKAZON"].toInt(), op);
    EXPECT_EQ(money(r["OSSZEG"]), "0");
    // The sign-up window's list shows the new enrolment.
    EXPECT_EQ(dm->dataset("Tanfolyamtagok").recordCount(), 1);
}

TEST_F(EnrolmentDialogTest, AMemberAlreadyOnTheCourseIsRefusedAndNothingIsWritten) {
    // Feri is already on this course, while Dóra is only on the other one, so the two attempts
    // below differ in the course alone.
    enrolment(payer, "Fizető Feri");
    const int other = insert("TANFOLYAM", {{"MEGNEV", "Pilates"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}});
    insert("TANFOLYAMTAGOK", {{"TANFOLYAMAZON", other}, {"TAGOKAZON", student}, {"NEV", "Diák Dóra"}});
    start();
    EXPECT_EQ(enrol(payer), QStringList{kAlreadyEnrolled});
    // Counting by course leaves out the row on the other course, so 1 means that the refused
    // attempt added nothing.
    EXPECT_EQ(value("select count(*) from TANFOLYAMTAGOK where TANFOLYAMAZON = :C", {{"C", course}}).toInt(), 1);
    // On another course she is no obstacle.
    EXPECT_TRUE(enrol(student).isEmpty());
    EXPECT_EQ(value("select count(*) from TANFOLYAMTAGOK where TANFOLYAMAZON = :C", {{"C", course}}).toInt(), 2);
}

TEST_F(EnrolmentDialogTest, ACodeFromTheKeyboardOrTheCardReaderChoosesTheMember) {
    start();
    auto* enrolment = new TTanfolyamtagokfelvetel(*dm, session, registry, clock);
    dialog.reset(enrolment);
    QString shownByKey, shownByReader, afterEmptyEnter;
    whileModal([&] { enrolment->enrolCourseMember(); },
               [&] {
                   auto* code = widget<QLineEdit>(kEnrolCode, enrolment);
                   // The dialog must open with the cursor in the code field, so that a code can be
                   // typed or scanned without a click first.
                   EXPECT_EQ(enrolment->focusWidget(), code);
                   // Qt gives the keyboard focus only within the active window, and a window
                   // opened by a test need not be active. Both ways of entering a code below
                   // depend on this field having the focus.
                   QApplication::setActiveWindow(enrolment);
                   code->setFocus();
                   // Enter in the empty field waits for a code: nothing is enrolled.
                   QTest::keyClick(code, Qt::Key_Return);
                   // In a Qt dialog Enter can also press the default button, which would enrol
                   // whichever member happens to be current. The dialog still being open shows
                   // that the key went no further than the field.
                   afterEmptyEnter = enrolment->isVisible() ? "open" : "closed";
                   QTest::keyClicks(code, "70002");
                   QTest::keyClick(code, Qt::Key_Return);
                   shownByKey = widget<QLineEdit>(kEnrolName, enrolment)->text();
                   // The field is emptied once its code is taken, so that the next code does not
                   // join on to the last one.
                   EXPECT_TRUE(code->text().isEmpty());
                   // The card reader's code comes through the registry and not as key presses.
                   // True means that a field took it, and it replaces the member chosen by
                   // keyboard.
                   EXPECT_TRUE(registry.deliverToFocused(QStringLiteral("70001")));
                   shownByReader = widget<QLineEdit>(kEnrolName, enrolment)->text();
                   enrolment->reject();
               });
    EXPECT_EQ(afterEmptyEnter, "open");
    EXPECT_EQ(shownByKey, "Fizető Feri");
    EXPECT_EQ(shownByReader, "Diák Dóra");
    // Choosing a member only moves the selection; leaving by reject writes nothing, even after two
    // codes.
    EXPECT_EQ(count("TANFOLYAMTAGOK"), 0);
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
}

// ---- payment --------------------------------------------------------------------------

class PaymentDialogTest : public CourseDialogsTest {
protected:
    // The dialog in `direction` on the current enrolment: the amount typed, the mode chosen,
    // a payer code typed when given, then "OK". The messages it showed.
    QStringList pay(int direction, const char* amount, const char* mode = kPayCash, const char* payerCode = nullptr) {
        auto* payment = new TTanfolyambefizetes(*dm, session, registry);
        // Set before the dialog opens, as the payment may print while it is still open. The
        // counter is the fixture's, so it adds up over all calls of pay() in a test.
        payment->setCourseReceipt(&receipt);
        dialog.reset(payment);
        ui::Messages::clearShown();
        // Direction 1 takes a payment and 0 gives a refund. The amount is typed without a sign in
        // both cases, as the dialog refuses a negative one.
        whileModal([&] { payment->takeCoursePayment(direction); },
                   [&] {
                       widget<QRadioButton>(mode, payment)->click();
                       // The code takes effect on the change of text, with no Enter after it. When
                       // none is given, the enrolled member stays the payer, which is why a plain
                       // cash payment is noted as "Fizető Feri(70002)".
                       if (payerCode) widget<QLineEdit>(kPayPayerCode, payment)->setText(payerCode);
                       widget<QLineEdit>(kPayAmount, payment)->setText(amount);
                       // Read last, since the mode and the payer's code decide whether "OK" is
                       // enabled. A click on a disabled button would do nothing and return an
                       // empty list, just like a success, so a text of the test's own marks that
                       // case.
                       if (widget<QPushButton>(kPayOk, payment)->isEnabled())
                           click(kPayOk, payment);
                       else
                           ui::Messages::warning("OK tiltva");
                       // Closes the dialog after a refusal or a disabled "OK"; a payment that went
                       // through has closed it already.
                       if (payment->isVisible()) payment->reject();
                   });
        return shownTexts();
    }
    // The dialog keeps a pointer to this object, and TearDown destroys the dialog before the
    // fixture's members go.
    RecordingReceipt receipt;
};

TEST_F(PaymentDialogTest, UpToTheLargestFeeIsTakenOneForintMoreIsAnOverpayment) {
    const int e = enrolment(payer, "Fizető Feri");
    insert("TANFOLYAMBEFIZETES", {{"TANFOLYAMTAGOKAZON", e}, {"OSSZEG", 20000}, {"FIZMODAZON", 1}, {"ALKAZON", op}});
    // A seeded payment does not pass through the dialog, so the total on the enrolment has to be
    // set by hand to agree with it.
    exec("update TANFOLYAMTAGOK set OSSZEG = 20000 where AZON = :E", {{"E", e}});
    start();
    onEnrolment(e);
    // 20 000 + 5 401 = 25 401 is one forint over the largest fee of 25 400; the 5 400 below
    // reaches it exactly.
    EXPECT_EQ(pay(1, "5401"), QStringList{kOverpayment});
    EXPECT_EQ(count("TANFOLYAMBEFIZETES"), 1);
    EXPECT_TRUE(pay(1, "5400").isEmpty());
    // The amount tells the new row from the seeded one of 20 000.
    const Row r = row("select OSSZEG, FIZMODAZON, MEGJEGY, ALKALMATFIZET from TANFOLYAMBEFIZETES where OSSZEG = 5400");
    EXPECT_EQ(r["FIZMODAZON"].toInt(), 1);
    EXPECT_EQ(r["MEGJEGY"].toString(), "Készpénz: Fizető Feri(70002)");
    EXPECT_EQ(r["ALKALMATFIZET"].toString(), "F");
    EXPECT_EQ(money(value("select OSSZEG from TANFOLYAMTAGOK where AZON = :E", {{"E", e}})), "25400");
    // The window's list shows the new total, on the same enrolment.
    EXPECT_EQ(dm->dataset("Tanfolyamtagok").field("AZON").toInt(), e);
    // Read from the open dataset and not by SQL, so it fails if the dialog writes the total but
    // leaves the window's list as it was.
    EXPECT_EQ(money(dm->dataset("Tanfolyamtagok").field("OSSZEG")), "25400");
    // Without the workstation's switch nothing is printed.
    EXPECT_EQ(receipt.printed, 0);
}

// A sign, fillérs or a scanned code in the amount are refused by name and nothing is paid;
// every payment starts from an empty amount, so "OK" never pays the last one again.
struct BadAmountCase : NamedCase {
    const char* typed;
    const char* refusal;
};

// The fixture already derives from a gtest Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PaymentAmounts : public PaymentDialogTest, public ::testing::WithParamInterface<BadAmountCase> {};

TEST_P(PaymentAmounts, AreRefusedByNameAndNothingIsPaid) {
    const int e = enrolment(payer, "Fizető Feri");
    start();
    onEnrolment(e);
    // One message is expected, so the field's own check must stop the payment before the course's
    // checks. The barcode is far above the largest fee, and yet no overpayment is reported beside
    // it.
    EXPECT_EQ(pay(1, GetParam().typed), QStringList{QString::fromUtf8(GetParam().refusal)});
    EXPECT_EQ(count("TANFOLYAMBEFIZETES"), 0);
}

// "12,5" is read as a number with a decimal comma and refused for its fraction, while "1e5" is not
// accepted as a number at all, although it would be a whole one. The upper limit keeps a scanned
// code from passing as an amount.
INSTANTIATE_TEST_SUITE_P(
    Typed, PaymentAmounts,
    ::testing::Values(BadAmountCase{{"Negative"}, "-100", "\"Összeg\" nem lehet negatív!"},
                      BadAmountCase{{"Filler"}, "12,5", "\"Összeg\" csak egész szám lehet!"},
                      BadAmountCase{{"Barcode"}, "5990000000013", "\"Összeg\" legfeljebb 999999999 lehet!"},
                      BadAmountCase{{"Letters"}, "abc", "\"Összeg\": \"abc\" nem érvényes szám!"},
                      BadAmountCase{{"Exponent"}, "1e5", "\"Összeg\": \"1e5\" nem érvényes szám!"}),
    CaseName());

TEST_F(PaymentDialogTest, EveryPaymentStartsFromAnEmptyAmount) {
    const int e = enrolment(payer, "Fizető Feri");
    start();
    onEnrolment(e);
    EXPECT_TRUE(pay(1, "1000").isEmpty());
    QString shown;
    // A new dialog on the same data module and session, so this also catches an amount left behind
    // in what the two dialogs share.
    auto* payment = new TTanfolyambefizetes(*dm, session, registry);
    dialog.reset(payment);
    whileModal([&] { payment->takeCoursePayment(1); },
               [&] {
                   shown = widget<QLineEdit>(kPayAmount, payment)->text();
                   payment->reject();
               });
    EXPECT_EQ(shown, QString());
    // The one row is the first payment; opening the dialog again and leaving it adds none.
    EXPECT_EQ(count("TANFOLYAMBEFIZETES"), 1);
}

TEST_F(PaymentDialogTest, ARefundOfAllThatWasPaidPassesOneForintMoreIsRefused) {
    // The enrolment's total and the payment row below must agree, as they would after a payment
    // made through the dialog.
    const int e = enrolment(payer, "Fizető Feri", {{"OSSZEG", 20000}});
    insert("TANFOLYAMBEFIZETES", {{"TANFOLYAMTAGOKAZON", e}, {"OSSZEG", 20000}, {"FIZMODAZON", 1}, {"ALKAZON", op}});
    // Belongs to no member and has no payment, so it tests the refund limit where there is nothing
    // to add up.
    const int none = enrolment(QVariant(), "Idegen Ida");
    start();
    onEnrolment(e);
    // The limit is the sum paid, 20 000, not a fee of the course, so 20 001 is refused and 20 000
    // passes.
    EXPECT_EQ(pay(0, "20001"), QStringList{"A tagnak max 20000 összeget lehet csak visszafizetni !"});
    EXPECT_TRUE(pay(0, "20000").isEmpty());
    EXPECT_EQ(money(value("select OSSZEG from TANFOLYAMTAGOK where AZON = :E", {{"E", e}})), "0");
    // Someone who paid nothing gets nothing back, member or not.
    onEnrolment(none);
    // With no payment there is no sum to name, so the text has two blanks where the amount would
    // stand.
    EXPECT_EQ(pay(0, "100"), QStringList{"A tagnak max  összeget lehet csak visszafizetni !"});
    // A refund is a row of its own beside the payment it gives back, and the two refused attempts
    // left none.
    EXPECT_EQ(count("TANFOLYAMBEFIZETES"), 2);
}

TEST_F(PaymentDialogTest, ByCardThePayersCardIsCheckedAndDebitedAndTheReceiptPrinted) {
    // Turns on the workstation's switch for printing these receipts; the earlier test without it
    // expects none.
    exec("update IBINI set NYOMTATTANFBEFIZ = 'T' where AZON = 1");
    const int e = enrolment(student, "Diák Dóra");
    start();
    onEnrolment(e);
    // Dóra's card is empty, Feri's holds 30 000: Feri pays for her.
    EXPECT_EQ(pay(1, "30001", kPayByCard, "70002"),
              QStringList{"A tag kártyáján csak 30000 Ft. összeg van, ami nem elég!"});
    // 30 000 - 18 000 leaves 12 000 on Feri's card. The amount also stays under the largest fee,
    // so only the card's balance was in question in the refused attempt above.
    EXPECT_TRUE(pay(1, "18000", kPayByCard, "70002").isEmpty());
    EXPECT_EQ(balance(payer), "12000");
    // The enrolment is Dóra's but the card is Feri's; debiting the enrolled member instead of the
    // payer would show here.
    EXPECT_EQ(balance(student), "0");
    // The refused attempt wrote no row, so the table holds just this payment.
    const Row r = row("select FIZMODAZON, MEGJEGY, OSSZEG from TANFOLYAMBEFIZETES");
    EXPECT_EQ(r["FIZMODAZON"].toInt(), 3);
    EXPECT_EQ(r["MEGJEGY"].toString(), "Tagsági: Fizető Feri(70002)");
    // One receipt for two attempts: the refused payment must not print.
    EXPECT_EQ(receipt.printed, 1);
    // A refund by card goes back to the card it names.
    EXPECT_TRUE(pay(0, "8000", kPayByCard, "70002").isEmpty());
    // 12 000 + 8 000 = 20 000. The refund goes to the card whose code was typed, not to that of
    // the enrolled member.
    EXPECT_EQ(balance(payer), "20000");
    // A code that is no active member's card cannot pay by card.
    EXPECT_EQ(pay(1, "100", kPayByCard, "99999"), QStringList{"OK tiltva"});
    // The payment and the refund; an unknown code leaves "OK" disabled, so the last attempt never
    // reached the checks.
    EXPECT_EQ(count("TANFOLYAMBEFIZETES"), 2);
}

TEST_F(PaymentDialogTest, TheCardDebitAndThePaymentLandTogetherOrNotAtAll) {
    const int e = enrolment(student, "Diák Dóra");
    start();
    onEnrolment(e);
    // Another desk holds the enrolment: the payment is refused after the card was debited.
    auto otherDesk = connectAgain();
    db::Query hold(*otherDesk);
    // Setting the key to itself changes nothing, but it makes this connection hold the row until
    // its rollback, so the dialog's update of the enrolment's total cannot go through.
    hold.setSql("update TANFOLYAMTAGOK set AZON = AZON where AZON = :E");
    hold.setParam("E", e);
    hold.execSql();
    const QStringList shown = pay(1, "5000", kPayByCard, "70002");
    // Only the number of messages is checked, since the text comes from the conflict in the
    // database and not from the dialog's rules.
    ASSERT_EQ(shown.size(), 1);
    // The full 30 000 shows that the debit was undone together with the failed payment. If the two
    // were written in separate transactions, 25 000 would remain here with no payment to show for
    // it.
    EXPECT_EQ(balance(payer), "30000");
    EXPECT_EQ(count("TANFOLYAMBEFIZETES"), 0);
    // Frees the row. The same payment then succeeds, which proves that the hold was the only
    // obstacle and that the failure left nothing behind to block the next attempt.
    otherDesk->rollback();
    EXPECT_TRUE(pay(1, "5000", kPayByCard, "70002").isEmpty());
    EXPECT_EQ(balance(payer), "25000");
    EXPECT_EQ(committedValue("select count(*) from TANFOLYAMBEFIZETES").toInt(), 1);
    EXPECT_EQ(money(committedValue("select OSSZEG from TAGOK where AZON = " + QString::number(payer))), "25000");
}

TEST_F(PaymentDialogTest, ANumberTheColumnCannotHoldIsRefusedByItsField) {
    const int e = enrolment(payer, "Fizető Feri");
    start();
    onEnrolment(e);
    const QStringList shown = pay(1, "12345678901");
    ASSERT_EQ(shown.size(), 1);
    // It is enough that the message names the field; a raw database error about the column would
    // not tell the cashier what to correct.
    EXPECT_TRUE(shown.front().contains("Összeg")) << shown.front().toStdString();
    EXPECT_EQ(count("TANFOLYAMBEFIZETES"), 0);
}

// What the dialog takes and gives back is what the till report adds up, in every payment mode
// and in all, to the forint.
TEST_F(PaymentDialogTest, TheTillReportsWhatWasTakenAndGivenBackByMode) {
    // The keys are columns of IBINI, each switching on a section of the till report. All are
    // turned on so that the sums below do not depend on which sections a workstation shows.
    const testsupport::Row sections = frontdesktest::allTillSections();
    // A column name cannot be a bound parameter, so it is put into the text of the statement; the
    // names come from the test's own helper.
    for (auto it = sections.constBegin(); it != sections.constEnd(); ++it)
        exec(QStringLiteral("update IBINI set %1 = 'T' where AZON = 1").arg(it.key()));
    const int e = enrolment(payer, "Fizető Feri");
    start();
    onEnrolment(e);
    EXPECT_TRUE(pay(1, "5000").isEmpty());
    EXPECT_TRUE(pay(1, "3000", kPayTransfer).isEmpty());
    // By now 5 000 + 3 000 + 15 000 = 23 000 is paid, which stays under the 25 400 limit, so none
    // of the payments is refused as an overpayment.
    EXPECT_TRUE(pay(1, "15000", kPayByCard, "70002").isEmpty());
    EXPECT_TRUE(pay(0, "2000").isEmpty());
    // Checked first, because a refused step would otherwise show up only as a wrong sum.
    EXPECT_EQ(count("TANFOLYAMBEFIZETES"), 4);
    // A null mode asks for all of them: 5 000 + 3 000 + 15 000 - 2 000 = 21 000. The refund was in
    // cash, so mode 1 holds 5 000 - 2 000 = 3 000 and the other two are untouched.
    EXPECT_EQ(frontdesktest::tillTotal(harness(), today, op, QVariant()), "21000");
    EXPECT_EQ(frontdesktest::tillTotal(harness(), today, op, 1), "3000");
    EXPECT_EQ(frontdesktest::tillTotal(harness(), today, op, 2), "3000");
    EXPECT_EQ(frontdesktest::tillTotal(harness(), today, op, 3), "15000");
}

// ---- e-mail ---------------------------------------------------------------------------

class CourseMailTest : public CourseDialogsTest {
protected:
    // Points the workstation's mail settings at the in-test server, seeds the enrolments and
    // builds the dialog. The server has to exist already, as its port goes into the settings.
    void prepareMail(int port, bool logIn = false) {
        exec(
            "update IBINI set SMTPSERVER = '127.0.0.1', SMTPPORT = :P, SMTPAUTH = :A, SMTPUSER = 'klub', "
            "SMTPPASSWORD = 'titkos-jelszo' where AZON = 1",
            {{"P", port}, {"A", logIn ? "T" : "F"}});
        // This address is the one expected as the sender of every message.
        exec("update ELADO set EMAIL = 'iroda@klub.hu', NEV = 'Aqua Klub Kft.', AKTIV = 'T'");
        // Each enrolment stands for one outcome: ticked and usable, unticked, ticked with no dot
        // after the "@", ticked with a name around the address, and ticked and usable again. The
        // last one comes after the address that fails, so it shows that the sending goes on.
        enrolment(student, "Diák Dóra", {{"EMAIL", "dora@pelda.hu"}, {"EMAILKULDES", "T"}});
        enrolment(payer, "Fizető Feri", {{"EMAIL", "feri@pelda.hu"}, {"EMAILKULDES", "F"}});
        enrolment(QVariant(), "Rossz Rita", {{"EMAIL", "rita@pelda"}, {"EMAILKULDES", "T"}});
        enrolment(QVariant(), "Név Nándor", {{"EMAIL", "Nándor <nandor@pelda.hu>"}, {"EMAILKULDES", "T"}});
        enrolment(QVariant(), "Tóth Tímea", {{"EMAIL", "timi@pelda.hu"}, {"EMAILKULDES", "T"}});
        start();
        // The mail dialog takes the picker by reference, so the picker has to be made first.
        letters = std::make_unique<TEmailkibeolvas>(*dm, session);
        auto* mail = new TTanfolyamemail(*dm, session, *letters, clock);
        dialog.reset(mail);
    }
    // One full round of opening the dialog, filling it in, sending and leaving. It returns the
    // log, and it may be called again on the same dialog.
    QString send(const QString& subject = QStringLiteral("Óraváltozás"),
                 const QString& text = QStringLiteral("Kedves Tagok!\nA jövő heti óra elmarad.")) {
        QString log;
        whileModal([&] { dialog->exec(); },
                   [&] {
                       // Filled in after the dialog is open, because it opens with its fields
                       // empty.
                       widget<QLineEdit>(kMailSubject, dialog.get())->setText(subject);
                       widget<QPlainTextEdit>(kMailLetter, dialog.get())->setPlainText(text);
                       click(kMailSend, dialog.get());
                       log = widget<QPlainTextEdit>(kMailLog, dialog.get())->toPlainText();
                       click(kMailExit, dialog.get());
                   });
        return log;
    }
    std::unique_ptr<TEmailkibeolvas> letters;
};

TEST_F(CourseMailTest, OnlyTickedUsableAddressesGetOneMessageEachAndAFailureGoesOn) {
    SmtpSink sink;
    prepareMail(sink.port());
    const QString log = send();
    const auto messages = sink.messages();
    // An assertion and not an expectation, since the lines below index both messages.
    ASSERT_EQ(messages.size(), 2);
    EXPECT_EQ(messages[0].recipients, QStringList{"<dora@pelda.hu>"});
    // Rita is ticked too, but her address has no dot after the "@", so she is passed over before
    // sending and appears in neither part of the log.
    EXPECT_EQ(messages[1].recipients, QStringList{"<timi@pelda.hu>"});
    for (const auto& m : messages) {
        EXPECT_EQ(m.from, "<iroda@klub.hu>");
        // A subject with accents has to travel as an encoded word, here the Base64 of its UTF-8
        // bytes. Only its start is compared, without the closing mark.
        EXPECT_TRUE(m.data.contains("Subject: =?UTF-8?B?" + QStringLiteral("Óraváltozás").toUtf8().toBase64()))
            << m.data.left(600).toStdString();
        EXPECT_TRUE(m.data.contains("charset=UTF-8")) << m.data.left(900).toStdString();
        // 08:00 is the test clock's time, so the header must come from the clock passed to the
        // dialog and not from the system's.
        EXPECT_TRUE(m.data.contains("Date: " + QDateTime(today, QTime(8, 0)).toString(Qt::RFC2822Date).toLatin1()));
    }
    // The address with a name around it cannot go into a header: it failed, the next one went.
    EXPECT_EQ(log,
              "Elküldve:\nDiák Dóra (dora@pelda.hu)\nTóth Tímea (timi@pelda.hu)\n"
              "Nem sikerült elküldeni:\nNév Nándor (Nándor <nandor@pelda.hu>)");
    // Three sendings give two messages: the error about Nándor's address, then the closing one,
    // which comes even after a failure.
    ASSERT_EQ(ui::Messages::shown().size(), 2);
    // Only the fixed opening is compared; what follows is the detail of the error.
    EXPECT_TRUE(ui::Messages::shown()[0].text.startsWith("Hiba a levél küldése közben.\nA hibaüzenet:\n\n"));
    EXPECT_EQ(ui::Messages::shown()[1].text, kCourseMailDone);
}

TEST_F(CourseMailTest, WithALogInNothingGoesOutUnencryptedAndThePasswordIsNeverShown) {
    SmtpSink sink;  // offers no STARTTLS
    prepareMail(sink.port(), true);
    const QString log = send();
    // A server that offers no encryption gets no letter at all: the dialog must not fall back to
    // sending without the log-in.
    EXPECT_TRUE(sink.messages().isEmpty());
    for (const QString& cmd : sink.commands()) {
        // In an AUTH command the password would travel encoded, where the search for its plain
        // text below could not find it, so the command itself must not appear either.
        EXPECT_FALSE(cmd.toUpper().startsWith(u"AUTH")) << cmd.toStdString();
        EXPECT_FALSE(cmd.contains(u"titkos")) << cmd.toStdString();
    }
    // The second heading follows the first directly, so nobody is listed as sent.
    EXPECT_TRUE(log.startsWith("Elküldve:\nNem sikerült elküldeni:\n")) << log.toStdString();
    EXPECT_FALSE(log.contains("titkos"));
    for (const QString& text : shownTexts()) EXPECT_FALSE(text.contains("titkos"));
}

TEST_F(CourseMailTest, AllMembersTicksEveryEnrolmentAndAGridClickTogglesOne) {
    SmtpSink sink;
    prepareMail(sink.port());
    whileModal([&] { dialog->exec(); },
               [&] {
                   widget<QCheckBox>(kMailAllMembers, dialog.get())->click();
                   // Read while the dialog is still open: the tick is written at once, not on
                   // leaving. All five enrolments are counted, including Feri's, which was
                   // unticked, and Rita's with its unusable address.
                   EXPECT_EQ(value("select count(*) from TANFOLYAMTAGOK where EMAILKULDES = 'T'").toInt(), 5);
                   widget<QCheckBox>(kMailAllMembers, dialog.get())->click();
                   // Unticking clears every enrolment and does not bring back the ticks from
                   // before.
                   EXPECT_EQ(value("select count(*) from TANFOLYAMTAGOK where EMAILKULDES = 'T'").toInt(), 0);
                   click(kMailExit, dialog.get());
               });
    // With nobody ticked, sending leaves only the heading of the sent, and the server gets
    // nothing.
    EXPECT_EQ(send(), "Elküldve:");
    EXPECT_TRUE(sink.messages().isEmpty());
}

TEST_F(CourseMailTest, ASavedLetterIsLoadedAgainWithItsAttachmentPath) {
    SmtpSink sink;
    prepareMail(sink.port());
    whileModal([&] { dialog->exec(); },
               [&] {
                   widget<QLineEdit>(kMailSubject, dialog.get())->setText("Nyári szünet");
                   widget<QPlainTextEdit>(kMailLetter, dialog.get())->setPlainText("Júliusban zárva.");
                   widget<QLineEdit>(kMailAttachment, dialog.get())->setText("/tmp/szunet.pdf");
                   // The answer is given before the click, because saving asks a question that
                   // blocks until it is answered.
                   answer(ui::Answer::Yes);
                   click(kMailSave, dialog.get());
                   click(kMailExit, dialog.get());
               });
    const Row saved = row("select TARGY, SZOVEG, CSATOLMANY, ALKAZON from EMAILKI");
    EXPECT_EQ(saved["TARGY"].toString(), "Nyári szünet");
    EXPECT_EQ(saved["SZOVEG"].toString(), "Júliusban zárva.");
    EXPECT_EQ(saved["CSATOLMANY"].toString(), "/tmp/szunet.pdf");
    EXPECT_EQ(saved["ALKAZON"].toInt(), op);
    QString subject, text, attachment;
    whileModal([&] { dialog->exec(); },
               [&] {
                   // The same dialog opens again with empty fields, so what appears after loading
                   // must come from the saved letter and not from the earlier typing.
                   EXPECT_TRUE(widget<QLineEdit>(kMailSubject, dialog.get())->text().isEmpty());
                   // Loading opens the picker on top of the mail dialog, so a second modal step is
                   // nested in the first. The only saved letter is the current one, and "OK" takes
                   // it without choosing.
                   whileModal([&] { click(kMailLoad, dialog.get()); }, [&] { click(kLettersOk, letters.get()); });
                   subject = widget<QLineEdit>(kMailSubject, dialog.get())->text();
                   text = widget<QPlainTextEdit>(kMailLetter, dialog.get())->toPlainText();
                   attachment = widget<QLineEdit>(kMailAttachment, dialog.get())->text();
                   click(kMailExit, dialog.get());
               });
    EXPECT_EQ(subject, "Nyári szünet");
    EXPECT_EQ(text, "Júliusban zárva.");
    EXPECT_EQ(attachment, "/tmp/szunet.pdf");
    // "-" of the picker deletes it after the question.
    whileModal([&] { letters->pickLetter(); },
               [&] {
                   // Deleting asks first as well, so the answer has to be ready before the button
                   // is pressed.
                   answer(ui::Answer::Yes);
                   click(kLettersDelete, letters.get());
                   // The picker stays open after a deletion and has to be closed separately, or
                   // pickLetter would not return.
                   click(kLettersCancel, letters.get());
               });
    EXPECT_EQ(count("EMAILKI"), 0);
}

// ---- notes ----------------------------------------------------------------------------

TEST_F(CourseDialogsTest, NotesGoNewestFirstWithTheirStampAndKeepTwoThousandCharacters) {
    start();
    auto* notes = new TTanfolyammegjegyzesmodosit(*dm, session, clock);
    dialog.reset(notes);
    // Types a note and presses the button that adds it; it works only while the dialog is open.
    auto add = [&](const QString& note) {
        widget<QLineEdit>(kNotesNew, notes)->setText(note);
        click(kNotesAdd, notes);
    };
    whileModal([&] { notes->editCourseNotes(); },
               [&] {
                   // Earlier notes are locked while new ones are added; only the correction button
                   // opens them for editing.
                   EXPECT_TRUE(widget<QPlainTextEdit>(kNotesAll, notes)->isReadOnly());
                   add("Terem csere");
                   // Moves the clock between the two notes, so that the second is stamped with a
                   // later time than the first.
                   clock.setNow(at(9, 30));
                   add("");
                   EXPECT_TRUE(widget<QLineEdit>(kNotesNew, notes)->text().isEmpty());
                   click(kNotesExit, notes);
               });
    const QString stamp1 = QLocale().toString(at(8, 0), QLocale::ShortFormat);
    const QString saved = value("select MEGJEGY2 from TANFOLYAM where AZON = :C", {{"C", course}}).toString();
    // A note's stamp stands after its text and each new note goes in front of the others. The
    // empty second note is thus only "\n[09:30 Éva]\n\n" in shortened form, followed by "Terem
    // csere\n[08:00 Éva]\n\n", which is why the whole begins with a line break and ends with a
    // stamp.
    EXPECT_TRUE(saved.startsWith("\n[")) << saved.toStdString();
    EXPECT_TRUE(saved.contains(" Recepció Éva]\n\nTerem csere\n[")) << saved.toStdString();
    EXPECT_TRUE(saved.endsWith(" Recepció Éva]\n\n")) << saved.toStdString();
    // Near the limit the earlier notes stay whole: the new note gets only the room left.
    exec("update TANFOLYAM set MEGJEGY2 = :N where AZON = :C", {{"N", QString(1990, QLatin1Char('x'))}, {"C", course}});
    // The long text was written by SQL; without reopening, the dialog would add to the two short
    // notes it still had in its dataset.
    dm->dataset("Tanfolyam").reopenKeepPosition();
    whileModal([&] { notes->editCourseNotes(); },
               [&] {
                   add("új");
                   click(kNotesExit, notes);
               });
    const QString full = value("select MEGJEGY2 from TANFOLYAM where AZON = :C", {{"C", course}}).toString();
    // 1 990 characters leave room for ten, and "új" with its stamp needs more, so the new entry is
    // the one cut short.
    EXPECT_LE(full.size(), kCourseNotesLength);
    // The earlier notes come last in the field, so a plain cut at the limit would have taken the
    // end of them.
    EXPECT_TRUE(full.endsWith(QString(1990, QLatin1Char('x')))) << full.left(60).toStdString();
    static_cast<void>(stamp1);
}

TEST_F(CourseDialogsTest, ModositOpensTheNotesForACorrectionThatIsKept) {
    exec("update TANFOLYAM set MEGJEGY2 = 'régi' where AZON = :C", {{"C", course}});
    start();
    auto* notes = new TTanfolyammegjegyzesmodosit(*dm, session, clock);
    dialog.reset(notes);
    whileModal([&] { notes->editCourseNotes(); },
               [&] {
                   auto* memo = widget<QPlainTextEdit>(kNotesAll, notes);
                   // Without this click the memo is read-only to the user, although setPlainText
                   // from code would still change it; the check below is therefore what proves the
                   // unlocking.
                   click(kNotesCorrect, notes);
                   EXPECT_FALSE(memo->isReadOnly());
                   memo->setPlainText("javított");
                   // Leaving the dialog is what saves the correction; no other button is pressed
                   // after the text is changed.
                   click(kNotesExit, notes);
               });
    EXPECT_EQ(committedValue("select MEGJEGY2 from TANFOLYAM where AZON = " + QString::number(course)).toString(),
              "javított");
}

}  // namespace
