// The instructors' windows on a real database: an assignment per class type (a second one
// refused, a fixed one always of kind 1), the band and pay dialogs' numbers, the computed
// pay offered to the forint, settlement as one step into the till's cash ledger (paid once
// even when two desks settle), the settled total with the manual pay-outs, and the manual
// pay-ins and pay-outs of instructors and employees with their signs and kinds, and the pay
// lists' rows coloured by class kind and check mark.
#include "core/Session.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "frontdesk/courses/InstructorData.h"
#include "frontdesk/courses/Oktatok.h"
#include "frontdesk/courses/Oktatokbekifizetese.h"
#include "frontdesk/courses/Oktatokber.h"
#include "frontdesk/courses/Oktatokberkifiz.h"
#include "frontdesk/courses/Oktatokbertabla.h"
#include "frontdesk/courses/Oktatokbertablabeszuras.h"
#include "frontdesk/courses/PayListDelegate.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/Messages.h"
#include "tests/frontdesk/FrontDeskTest.h"
#include "tests/support/DeskThread.h"
#include "tests/support/Wait.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

using namespace kelvora;
using testsupport::CaseName;
using testsupport::NamedCase;
using testsupport::Row;

namespace {

// The assignment dialog's controls, by their designer names.
constexpr char kAssignClassType[] = "DBLookupComboBox1";
// Designer names repeat from window to window: BitBtn1 and DBLookupComboBox1 occur in several of
// these groups. A constant is therefore meaningful just with its own window, which is why the
// tests pass the dialog to each widget lookup.
constexpr char kAssignPayTable[] = "DBLookupComboBox2";
constexpr char kAssignCommission[] = "CheckBox1";
// Counts while the commission box is ticked; its state may remain set after the box is unticked.
constexpr char kAssignOnPayments[] = "RadioButton2";
constexpr char kAssignOk[] = "BitBtn1";

// The new band dialog's.
constexpr char kBandFrom[] = "Edit1";
constexpr char kBandTo[] = "Edit2";
constexpr char kBandAmount[] = "Edit3";
constexpr char kBandRate[] = "DBLookupComboBox1";
constexpr char kBandOk[] = "BitBtn1";

// The dialog moving one class's pay.
constexpr char kMoveAmount[] = "Edit1";
constexpr char kMoveNote[] = "Edit3";
// Choosing it stores payment mode 2 with the item.
constexpr char kMoveTransfer[] = "RadioButton2";
constexpr char kMoveOk[] = "BitBtn1";

// The instructors' window's.
constexpr char kInstructorsChooser[] = "DBLookupComboBox1";
constexpr char kInstructorsPages[] = "PageControl1";
// Lies on the page with index 1, together with the waiting total and the check and settle buttons;
// the settled grid is on the page with index 2.
constexpr char kInstructorsWaitingGrid[] = "DBGrid3";
constexpr char kInstructorsWaitingTotal[] = "Edit1";
// Marks the waiting list's current item as checked, so a test has to locate the item first.
constexpr char kInstructorsChecked[] = "BitBtn14";
constexpr char kInstructorsSettle[] = "BitBtn9";
constexpr char kInstructorsSettledGrid[] = "DBGrid4";
// The last date of the settled window, which is exclusive: the list stops at this day's midnight.
constexpr char kInstructorsSettledTo[] = "DateTimePicker4";
constexpr char kInstructorsListSettled[] = "BitBtn13";
constexpr char kInstructorsSettledTotal[] = "Edit2";
constexpr char kInstructorsExit[] = "BitBtn1";

// The manual pay-in and pay-out dialog's.
constexpr char kStaffPayAmount[] = "Edit1";
constexpr char kStaffPayInstructor[] = "DBLookupComboBox1";
constexpr char kStaffPayEmployee[] = "DBLookupComboBox2";
constexpr char kStaffPayNote[] = "Edit2";
constexpr char kStaffPayTransfer[] = "RadioButton2";
constexpr char kStaffPayOk[] = "BitBtn1";

// Gives each test a desk with an operator, two instructors, a class type, a room and an empty pay
// table, and leaves the instructor list standing on Kata. That position is an input: the dialogs
// and settle() are not told an instructor, they work on the current one.
class InstructorsTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        op = frontdesktest::addOperator(harness(), {{"NEV", "Recepció Éva"}});
        frontdesktest::addWorkstation(harness(), 1);
        // Inserted just when it is missing, so the fixture works on a database that already holds
        // this row as well as on one that does not.
        if (count("OKTATOK", "AZON = 1") == 0)
            insert("OKTATOK", {{"AZON", 1}, {"NEV", "Nincs oktató"}, {"AKTIV", "T"}});
        kata = insert("OKTATOK", {{"AZON", 101}, {"NEV", "Kovács Kata"}, {"AKTIV", "T"}});
        nora = insert("OKTATOK", {{"AZON", 102}, {"NEV", "Nagy Nóra"}, {"AKTIV", "T"}});
        yoga = insert("EDZESTIPUS", {{"MEGNEV", "Jóga"}, {"AKTIV", "T"}, {"MAXLETSZAM", 10}});
        // The room belongs to unit 1, the unit the ledger rows are later expected to carry.
        room = insert("TEREM", {{"MEGNEV", "Nagyterem"}, {"AKTIV", "T"}, {"EGYSEGAZON", 1}});
        call("PROC_BERTABLAFEJ_BESZURAS", {{"MEGNEV", "Jóga bér"}, {"MEGJEGY", ""}, {"ALKAZON", op}});
        // The new pay table's id is read back as the largest one, which holds because nobody else
        // inserts between these two lines.
        table = value("select max(AZON) from BERTABLAFEJ").toInt();
        // Started after the base rows are in, and before the session and the data object, which
        // both build on it.
        dm = frontdesktest::startedFrontDesk(db(), op);
        session.takeFrom(*dm);
        data = std::make_unique<InstructorData>(*dm, session, clock);
        data->openLists();
        // Fatal, because with the list on another row the tests would assign and settle for the
        // wrong person.
        ASSERT_TRUE(data->instructors().locate(QStringLiteral("AZON"), kata));
    }
    // Goes against the order of SetUp: the data object was built on the data module and has to go
    // first, and the base class cleans up last.
    void TearDown() override {
        data.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }

    // A waiting item of Kata for a class of `day`, slot `slot`.
    int waitingItem(const char* amount, int slot, int paymentMode = 1, const char* classKind = "Allando") {
        // The slot also sets the day, so a higher slot is an older class: slot 1 was held
        // yesterday and slot 3 three days ago. Items of different slots thus never share a day,
        // and the order of the lists is known in advance.
        call("PROC_OKTATOKKIFIZ_BESZURAS", {{"TEREMAZON", room},
                                            {"ORADATUM", today.addDays(-slot)},
                                            {"SORSZAM", slot},
                                            {"OKTATOKAZON", kata},
                                            {"TAGLETSZAM", 4},
                                            {"EDZESTIPUSAZON", yoga},
                                            {"MEGJEGY", ""},
                                            {"OSSZEG", QString::fromLatin1(amount)},
                                            {"FIZMODAZON", paymentMode},
                                            {"ORATIPUS", classKind},
                                            {"MEGJEGY2", ""},
                                            {"ALKAZON", op}});
        // Gives the id of the item just written, as long as no other connection adds items in
        // between.
        return value("select max(AZON) from OKTATOKKIFIZ").toInt();
    }
    // Selects an entry by its visible text as a user would. A missing entry fails the test but
    // leaves just this helper, not the calling test.
    static void choose(ui::DBLookupComboBox* list, const QString& name) {
        const int at = list->findText(name);
        ASSERT_GE(at, 0) << name.toStdString();
        list->setCurrentIndex(at);
        // Setting the index from code does not emit activated in Qt, so it is sent by hand for the
        // handlers that wait for a user's choice.
        emit list->activated(at);
    }
    // Brings a stored amount to whole forints for comparing as text. Fractions do not survive
    // this, so a test that cares about them has to compare the decimals themselves.
    static QString money(const QVariant& v) { return v.value<db::Decimal>().rescaled(0).toString(); }

    int op = 0, kata = 0, nora = 0, yoga = 0, room = 0, table = 0;
    // Declared before the data object that uses it, so that it is also destroyed after it.
    std::unique_ptr<db::DataModule> dm;
    Session session;
    std::unique_ptr<InstructorData> data;
};

// ---- assignments ------------------------------------------------------------------------

TEST_F(InstructorsTest, ASecondAssignmentForTheSameClassTypeIsRefused) {
    // The first assignment is written straight through the data object, without commission, so
    // that the dialog meets an existing one.
    data->assign(kata, yoga, table, ChooseCommission(false, false));
    TOktatokber dialog(*dm, session);
    bool stayed = false;
    whileModal([&] { dialog.exec(); },
               [&] {
                   choose(widget<ui::DBLookupComboBox>(kAssignClassType, &dialog), "Jóga");
                   choose(widget<ui::DBLookupComboBox>(kAssignPayTable, &dialog), "Jóga bér");
                   // The second attempt differs from the first on purpose: if it overwrote the
                   // stored row, JUTALEK would read "T" at the end.
                   widget<QCheckBox>(kAssignCommission, &dialog)->setChecked(true);
                   click(kAssignOk, &dialog);
                   // Has to be read before reject(), which hides the dialog in any case.
                   stayed = dialog.isVisible();
                   dialog.reject();
               });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(shownTexts(), QStringList{kAssignmentExistsMessage});
    EXPECT_EQ(count("OKTATOKBER", "OKTATOKAZON = :O", {{"O", kata}}), 1);
    // One row alone would not prove the refusal, since an update also leaves one; the unchanged
    // "F" does.
    EXPECT_EQ(value("select JUTALEK from OKTATOKBER where OKTATOKAZON = :O", {{"O", kata}}).toString(), "F");
}

// The three booleans are the user's clicks in order: tick the commission, choose payments, untick
// again. The last two values are what the row must then hold.
struct AssignCase : NamedCase {
    bool tick;
    bool onPayments;
    bool untickAfter;
    const char* flag;
    int kind;
};

class AssignmentKindTest : public InstructorsTest, public ::testing::WithParamInterface<AssignCase> {};

// Repeats the commission decision through the real dialog, to prove that the controls' final state
// reaches the database and not an earlier one.
TEST_P(AssignmentKindTest, IsStoredAsTheDialogLastShowsIt) {
    const AssignCase& c = GetParam();
    TOktatokber dialog(*dm, session);
    whileModal([&] { dialog.exec(); },
               [&] {
                   choose(widget<ui::DBLookupComboBox>(kAssignClassType, &dialog), "Jóga");
                   choose(widget<ui::DBLookupComboBox>(kAssignPayTable, &dialog), "Jóga bér");
                   auto* commission = widget<QCheckBox>(kAssignCommission, &dialog);
                   commission->setChecked(c.tick);
                   if (c.onPayments) widget<QRadioButton>(kAssignOnPayments, &dialog)->setChecked(true);
                   // Comes after the payments choice, so the radio button may still be set when OK
                   // is pressed.
                   if (c.untickAfter) commission->setChecked(false);
                   click(kAssignOk, &dialog);
                   // Closes a dialog that refused the entry, since exec() would otherwise not
                   // return and the test would hang instead of failing.
                   if (dialog.isVisible()) dialog.reject();
               });
    // The shown messages become the failure text, which tells why an assignment was refused.
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    const Row r =
        row("select JUTALEK, JUTALEKTIPUSAZON, BERTABLAFEJAZON, ALKAZON from OKTATOKBER where OKTATOKAZON = :O",
            {{"O", kata}});
    EXPECT_EQ(r["JUTALEK"].toString(), QString::fromLatin1(c.flag));
    EXPECT_EQ(r["JUTALEKTIPUSAZON"].toInt(), c.kind);
    EXPECT_EQ(r["BERTABLAFEJAZON"].toInt(), table);
    EXPECT_EQ(r["ALKAZON"].toInt(), op);
    // The instructor's list shows the new assignment.
    EXPECT_EQ(data->assignments().recordCount(), 1);
}

// The second case ticks, chooses payments and unticks again, and must end like the plain fixed
// one, as "F" and 1. Without the last click the same choices give "T" and 3.
INSTANTIATE_TEST_SUITE_P(Choices, AssignmentKindTest,
                         ::testing::Values(AssignCase{{"Fixed"}, false, false, false, "F", 1},
                                           AssignCase{{"UntickedAfterPaymentsWasChosen"}, true, true, true, "F", 1},
                                           AssignCase{{"ByHeadCount"}, true, false, false, "T", 2},
                                           AssignCase{{"OnPayments"}, true, true, false, "T", 3}),
                         CaseName());

// ---- bands ------------------------------------------------------------------------------

struct BandCase : NamedCase {
    const char* from;
    const char* to;
    const char* amount;
    const char* refusedField;  // nullptr: stored
};

class NewBandTest : public InstructorsTest, public ::testing::WithParamInterface<BandCase> {};

TEST_P(NewBandTest, TakesWholeNumbersOnly) {
    const BandCase& c = GetParam();
    // The dialog is given no pay table, so the list has to stand on the one that should receive
    // the band.
    ASSERT_TRUE(data->payTables().locate(QStringLiteral("AZON"), table));
    TOktatokbertablabeszuras dialog(*dm, session);
    bool stayed = false;
    whileModal([&] { dialog.exec(); },
               [&] {
                   widget<QLineEdit>(kBandFrom, &dialog)->setText(QString::fromLatin1(c.from));
                   widget<QLineEdit>(kBandTo, &dialog)->setText(QString::fromLatin1(c.to));
                   widget<QLineEdit>(kBandAmount, &dialog)->setText(QString::fromLatin1(c.amount));
                   choose(widget<ui::DBLookupComboBox>(kBandRate, &dialog), "10%");
                   click(kBandOk, &dialog);
                   stayed = dialog.isVisible();
                   // A stored band closes the dialog by itself; a refused one is closed here so
                   // that exec() can return.
                   if (stayed) dialog.reject();
               });
    if (c.refusedField) {
        EXPECT_TRUE(stayed);
        // Fatal, because the next check takes the first message of the list.
        ASSERT_EQ(shownTexts().size(), 1);
        EXPECT_TRUE(shownTexts().front().contains(QString::fromUtf8(c.refusedField)))
            << shownTexts().front().toStdString();
        // No band was added before, so an empty table proves that the refused one was not stored
        // even in part.
        EXPECT_EQ(count("BERTABLA"), 0);
        return;
    }
    EXPECT_FALSE(stayed);
    // The rate is joined in so that it can be compared by the name chosen in the list and not by
    // an id.
    const Row r =
        row("select FOTOL, FOIG, OKTATOBER, K.MEGNEV from BERTABLA B join KAMAT K on K.AZON = B.KAMATAZON "
            "where BERTABLAFEJAZON = :T",
            {{"T", table}});
    EXPECT_EQ(r["FOTOL"].toInt(), QString::fromLatin1(c.from).toInt());
    EXPECT_EQ(r["FOIG"].toInt(), QString::fromLatin1(c.to).toInt());
    EXPECT_EQ(money(r["OKTATOBER"]), QString::fromLatin1(c.amount));
    EXPECT_EQ(r["MEGNEV"].toString(), "10%");
}

// In each refused row one box is wrong and the other two are good, so the caption in the message
// can be traced to it. This dialog takes a band from 10 to 5 as typed, while the grid tested below
// refuses a lower end above the upper one.
INSTANTIATE_TEST_SUITE_P(Typed, NewBandTest,
                         ::testing::Values(BandCase{{"Whole"}, "0", "4", "3000", nullptr},
                                           BandCase{{"BackwardsAsTyped"}, "10", "5", "4500", nullptr},
                                           BandCase{{"AmountWithDecimals"}, "0", "4", "3000.5", "Összeg :"},
                                           BandCase{{"FromNotANumber"}, "öt", "4", "3000", "Főtől :"},
                                           BandCase{{"NegativeTo"}, "0", "-4", "3000", "Főig :"}),
                         CaseName());

// A band typed into the pay table's grid ("Oktatók" → "B"): a whole head count, the lower end
// not above the upper, a whole forint fixed pay; anything else is refused by the column's
// caption and stays in the cell however it is left, and nothing is stored. What it takes is
// stored exactly.
struct BandCellCase : NamedCase {
    // The column's heading as shown in the grid; it finds the cell and is also the name expected
    // in the refusal.
    const char* title;
    const char* typed;
    // The key that leaves the cell. Enter, Down and Tab are tried separately, since each could be
    // handled on its own path and slip past the check.
    Qt::Key leave;
    const char* stored;  // nullptr: refused
};

class BandCellTest : public InstructorsTest, public ::testing::WithParamInterface<BandCellCase> {};

// Types into a real cell editor with key events, so the checks bound to leaving the cell run as
// they do for a user.
TEST_P(BandCellTest, IsRefusedByItsCaptionOrStoredExactly) {
    const BandCellCase& c = GetParam();
    ASSERT_TRUE(data->payTables().locate(QStringLiteral("AZON"), table));
    data->addBand(0, 4, db::Decimal::fromInt(3000), value("select min(AZON) from KAMAT"), table);
    // The second band gives the Down key a row to move to; without it the cursor would stay in
    // place even if nothing had been refused.
    data->addBand(5, 9, db::Decimal::fromInt(4000), value("select min(AZON) from KAMAT"), table);
    // Picks the edited band by its lower end, 0. After a refusal it must still be found there with
    // the same values.
    const char* kBand = "select FOTOL, FOIG, OKTATOBER from BERTABLA where BERTABLAFEJAZON = :T and FOTOL = 0";
    const Row before = row(kBand, {{"T", table}});
    TOktatokbertabla window(*dm, session);
    window.show();
    window.activateWindow();
    // Key events and focus need an active window, and activation arrives from the window system
    // some time after the request.
    ASSERT_EVENTUALLY(window.isActiveWindow(), 5000);
    auto* grid = widget<ui::TAutosizeDBGrid>(QStringLiteral("DBGrid1"), &window);
    int column = -1;
    // Searched by heading, so the test does not depend on the order of the columns.
    for (int i = 0; i < grid->model()->columnCount(); ++i)
        if (grid->model()->headerData(i, Qt::Horizontal).toString() == QString::fromUtf8(c.title)) column = i;
    ASSERT_GE(column, 0) << c.title;
    const QModelIndex cell = grid->model()->index(0, column);
    grid->setFocus();
    grid->setCurrentIndex(cell);
    grid->edit(cell);
    auto* editor = qobject_cast<QLineEdit*>(grid->openEditor());
    ASSERT_NE(editor, nullptr);
    editor->setFocus();
    // Selects the old value so that the typed text replaces it and is not added to it.
    editor->selectAll();
    QTest::keyClicks(editor, QString::fromUtf8(c.typed));
    // From here on the messages can come from the leaving key alone, which is what the count of
    // one below relies on.
    ui::Messages::clearShown();
    QTest::keyClick(editor, c.leave);
    // Lets events queued by the key be handled before the result is examined.
    QCoreApplication::processEvents();
    if (!c.stored) {
        ASSERT_EQ(shownTexts().size(), 1) << shownTexts().join('|').toStdString();
        // The heading is looked for inside quotation marks, so a chance mention of the word
        // elsewhere in the message would not pass.
        EXPECT_TRUE(shownTexts().first().contains(QLatin1Char('"') + QString::fromUtf8(c.title) + QLatin1Char('"')))
            << shownTexts().first().toStdString();
        // The same editor object must still be open with the wrong text in it, and the current
        // cell must not have moved: the user can go on correcting.
        EXPECT_EQ(grid->openEditor(), editor);
        EXPECT_EQ(editor->text(), QString::fromUtf8(c.typed));
        EXPECT_EQ(grid->currentIndex(), cell);
        // Gives up the refused text, so that the window can be closed without it being checked
        // again.
        QTest::keyClick(editor, Qt::Key_Escape);
    }
    click(QStringLiteral("BitBtn5"), &window);
    // A window that stays open has refused to close; the shown messages tell why.
    EXPECT_FALSE(window.isVisible()) << shownTexts().join('|').toStdString();
    const Row after = row(kBand, {{"T", table}});
    // Turns the heading into the database column. Any heading other than the first two means the
    // fixed pay.
    const QString field = QString::fromUtf8(c.title) == QStringLiteral("FŐTŐL")  ? QStringLiteral("FOTOL")
                          : QString::fromUtf8(c.title) == QStringLiteral("FŐIG") ? QStringLiteral("FOIG")
                                                                                 : QStringLiteral("OKTATOBER");
    if (!c.stored) {
        // All three columns are compared, since a refused cell must not change its neighbours
        // either.
        for (const char* stored : {"FOTOL", "FOIG", "OKTATOBER"})
            EXPECT_EQ(ui::ValueText(after[stored]), ui::ValueText(before[stored])) << stored;
        return;
    }
    // Takes the first band added by its id, so the lookup does not depend on the limits being
    // edited. The column name is put into the text because SQL parameters can stand for values but
    // not for names.
    const Row stored =
        row(QStringLiteral("select %1 from BERTABLA where BERTABLAFEJAZON = :T order by AZON rows 1").arg(field),
            {{"T", table}});
    EXPECT_EQ(ui::ValueText(stored[field]), QString::fromLatin1(c.stored));
}

// The edited band runs from 0 to 4, so a lower end of 12 and an upper end of -1 both turn it
// round, though each is a whole number. 99999999999 has digits only but does not fit an int. An
// upper end of 12 is stored although the next band starts at 5, so overlapping bands are not
// refused here.
INSTANTIATE_TEST_SUITE_P(
    Typed, BandCellTest,
    ::testing::Values(BandCellCase{{"FromWithLettersEnter"}, "FŐTŐL", "12ab", Qt::Key_Return, nullptr},
                      BandCellCase{{"FromWithLettersDown"}, "FŐTŐL", "12ab", Qt::Key_Down, nullptr},
                      BandCellCase{{"FromWithLettersTab"}, "FŐTŐL", "12ab", Qt::Key_Tab, nullptr},
                      BandCellCase{{"FromTooLarge"}, "FŐTŐL", "99999999999", Qt::Key_Return, nullptr},
                      BandCellCase{{"FromAboveTo"}, "FŐTŐL", "12", Qt::Key_Return, nullptr},
                      BandCellCase{{"ToBelowFrom"}, "FŐIG", "-1", Qt::Key_Down, nullptr},
                      BandCellCase{{"FixedPayWithDecimals"}, "FIX ÖSSZEG", "3000,5", Qt::Key_Return, nullptr},
                      BandCellCase{{"FixedPayWithLettersDown"}, "FIX ÖSSZEG", "30x", Qt::Key_Down, nullptr},
                      BandCellCase{{"ToStored"}, "FŐIG", "12", Qt::Key_Return, "12"},
                      BandCellCase{{"FixedPayStored"}, "FIX ÖSSZEG", "4500", Qt::Key_Tab, "4500"}),
    CaseName());

// ---- moving one class -------------------------------------------------------------------

struct OfferCase : NamedCase {
    // The computed pay may have four decimals; the offered text is what the amount box must show
    // when the dialog opens.
    const char* computed;
    const char* offered;
};

class MoveOneTest : public InstructorsTest, public ::testing::WithParamInterface<OfferCase> {};

// Follows one computed item through the dialog into the waiting list. The amount box is left as
// offered, so the stored value is the rounded one and not the computed one.
TEST_P(MoveOneTest, OffersThePayToTheEvenForintAndStoresIt) {
    // Filled by hand, so the test depends on the dialog alone and not on how pay is computed from
    // classes and bands.
    ComputedPay pay;
    pay.instructor = kata;
    pay.headcount = 4;
    pay.room = room;
    pay.classType = yoga;
    pay.day = today.addDays(-1);
    pay.slot = 2;
    pay.amount = *db::Decimal::parse(QString::fromLatin1(GetParam().computed));
    pay.classKind = QStringLiteral("Allando");
    pay.remark = QStringLiteral("reggeli");
    TOktatokberkifiz dialog(*dm, session);
    // Must come before exec(), since the offered amount is taken from this item.
    dialog.SetItem(pay);
    QString offered;
    whileModal([&] { dialog.exec(); },
               [&] {
                   // Read first, before anything in the dialog is touched.
                   offered = widget<QLineEdit>(kMoveAmount, &dialog)->text();
                   widget<QLineEdit>(kMoveNote, &dialog)->setText(QStringLiteral("ellenőrizni"));
                   widget<QRadioButton>(kMoveTransfer, &dialog)->setChecked(true);
                   click(kMoveOk, &dialog);
                   if (dialog.isVisible()) dialog.reject();
               });
    EXPECT_EQ(offered, QString::fromLatin1(GetParam().offered));
    // Has no condition, because the dialog's item is the sole row this test puts into the table.
    const Row r =
        row("select OSSZEG, FIZMODAZON, MEGJEGY, MEGJEGY2, TAGLETSZAM, KIFIZETVE, ORATIPUS from OKTATOKKIFIZ");
    EXPECT_EQ(money(r["OSSZEG"]), QString::fromLatin1(GetParam().offered));
    EXPECT_EQ(r["FIZMODAZON"].toInt(), 2);
    // The two remarks must not be mixed up: the note typed in the dialog goes to MEGJEGY, and the
    // remark that came with the item to MEGJEGY2.
    EXPECT_EQ(r["MEGJEGY"].toString(), "ellenőrizni");
    EXPECT_EQ(r["MEGJEGY2"].toString(), "reggeli");
    EXPECT_EQ(r["TAGLETSZAM"].toInt(), 4);
    // Moving a class makes its pay wait; it is not paid until the settlement turns this into "T".
    EXPECT_EQ(r["KIFIZETVE"].toString(), "F");
    // The fixture's own list shows the new item without being opened again by the test.
    EXPECT_EQ(data->waiting().recordCount(), 1);
}

// The same half goes down from 1234.5 and up from 1235.5, and both the box and the stored row must
// show it.
INSTANTIATE_TEST_SUITE_P(Amounts, MoveOneTest,
                         ::testing::Values(OfferCase{{"EvenStaysDown"}, "1234.5", "1234"},
                                           OfferCase{{"OddGoesUp"}, "1235.5", "1236"},
                                           OfferCase{{"FourDecimals"}, "3723.3333", "3723"}),
                         CaseName());

// The item is given no amount because the typed one replaces the offer. 1200,50 has to be refused
// rather than rounded: the rounding belongs to the offer, not to what the user types.
TEST_F(InstructorsTest, AMovedAmountWithDecimalsIsRefusedAndNothingIsWritten) {
    ComputedPay pay;
    pay.instructor = kata;
    pay.room = room;
    pay.classType = yoga;
    pay.day = today;
    pay.slot = 1;
    pay.classKind = QStringLiteral("Allando");
    TOktatokberkifiz dialog(*dm, session);
    dialog.SetItem(pay);
    bool stayed = false;
    whileModal([&] { dialog.exec(); },
               [&] {
                   widget<QLineEdit>(kMoveAmount, &dialog)->setText(QStringLiteral("1200,50"));
                   click(kMoveOk, &dialog);
                   stayed = dialog.isVisible();
                   dialog.reject();
               });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(shownTexts().size(), 1);
    EXPECT_EQ(count("OKTATOKKIFIZ"), 0);
}

// ---- settlement -------------------------------------------------------------------------

TEST_F(InstructorsTest, ThreeItemsSettleIntoThreeLedgerRowsAndTheWaitingTotalBecomesZero) {
    const int first = waitingItem("6000", 1);
    // The one item paid by mode 2, so that the ledger rows can be checked for keeping each item's
    // own mode.
    const int second = waitingItem("4500", 2, 2);
    const int third = waitingItem("3723", 3);
    // Another instructor's item stays waiting.
    call("PROC_OKTATOKKIFIZ_BESZURAS", {{"TEREMAZON", room},
                                        {"ORADATUM", today},
                                        {"SORSZAM", 9},
                                        {"OKTATOKAZON", nora},
                                        {"TAGLETSZAM", 1},
                                        {"EDZESTIPUSAZON", yoga},
                                        {"OSSZEG", 1000},
                                        {"FIZMODAZON", 1},
                                        {"ORATIPUS", "Allando"},
                                        {"ALKAZON", op}});
    // Fixed before the window opens, so that the payment time written to the items can be compared
    // exactly.
    clock.setNow(at(19, 30));
    TOktatok window(*dm, session, clock);
    QString totalBefore, totalAfter;
    whileModal([&] { window.exec(); },
               [&] {
                   choose(widget<ui::DBLookupComboBox>(kInstructorsChooser, &window), "Kovács Kata");
                   widget<QTabWidget>(kInstructorsPages, &window)->setCurrentIndex(1);
                   totalBefore = widget<QLineEdit>(kInstructorsWaitingTotal, &window)->text();
                   // Has to be set before the click, because the question comes up while the click
                   // is still being handled.
                   answer(ui::Answer::Yes);
                   click(kInstructorsSettle, &window);
                   totalAfter = widget<QLineEdit>(kInstructorsWaitingTotal, &window)->text();
                   click(kInstructorsExit, &window);
                   if (window.isVisible()) window.reject();
               });
    EXPECT_EQ(shownTexts(), QStringList{kSettleQuestion});
    // The sum of Kata's three items, 6000 + 4500 + 3723. Nora's 1000 would make it 15223.
    EXPECT_EQ(totalBefore, "14223");
    EXPECT_EQ(totalAfter, "0");
    // Ordered by the item's id, which grows in the order the items were made, so that row i
    // belongs to items[i].
    const testsupport::Rows ledger = rows(
        "select OSSZEG, BEKIFIZMODAZON, FIZMODAZON, OKTATOKAZON, EGYEBMEGNEV, MEGJEGY, OKTATOKKIFIZAZON, DATUMTOL, "
        "DATUMIG, EGYSEGAZON, ALKAZON, TAGOKAZON from TTORZS order by OKTATOKKIFIZAZON");
    // Fatal, because the loop below takes three rows by index.
    ASSERT_EQ(ledger.size(), 3);
    const int items[] = {first, second, third};
    // Pay leaves the till, so each waiting amount appears in the ledger with its sign turned.
    const char* amounts[] = {"-6000", "-4500", "-3723"};
    for (int i = 0; i < 3; ++i) {
        const Row& r = ledger[i];
        EXPECT_EQ(r["OKTATOKKIFIZAZON"].toInt(), items[i]);
        EXPECT_EQ(money(r["OSSZEG"]), QString::fromLatin1(amounts[i]));
        EXPECT_EQ(r["BEKIFIZMODAZON"].toInt(), 2);
        // Index 1 is the item made with mode 2; the other two have the default mode 1.
        EXPECT_EQ(r["FIZMODAZON"].toInt(), i == 1 ? 2 : 1);
        EXPECT_EQ(r["OKTATOKAZON"].toInt(), kata);
        EXPECT_EQ(r["EGYEBMEGNEV"].toString(), "Kovács Kata");
        EXPECT_EQ(r["MEGJEGY"].toString(), "Bér rendezés!");
        // Item i was made with slot i + 1 and so held i + 1 days ago: the first row shows
        // yesterday. The ledger keeps the day of the class here, not the day of payment.
        EXPECT_EQ(r["DATUMTOL"].toDate(), today.addDays(-(i + 1)));
        EXPECT_EQ(r["DATUMIG"].toDate(), today.addDays(-(i + 1)));
        EXPECT_EQ(r["EGYSEGAZON"].toInt(), 1);
        EXPECT_EQ(r["ALKAZON"].toInt(), op);
        // The ledger also has a column for members; a pay-out to an instructor must leave it
        // empty.
        EXPECT_TRUE(r["TAGOKAZON"].isNull());
    }
    // Paid flag, operator and time are tested together, so an item counts when all three were
    // written. The time must be the clock's 19:30.
    EXPECT_EQ(count("OKTATOKKIFIZ", "OKTATOKAZON = :O and KIFIZETVE = 'T' and ALKAZON = :A and DATUM = :D",
                    {{"O", kata}, {"A", op}, {"D", at(19, 30)}}),
              3);
    EXPECT_EQ(count("OKTATOKKIFIZ", "OKTATOKAZON = :O and KIFIZETVE = 'F'", {{"O", nora}}), 1);
}

// The window goes through the same clicks as in a real settlement; the answer is the one
// difference, so the unpaid item can be put down to it.
TEST_F(InstructorsTest, SettlingIsAskedAndNoMeansNothingIsPaid) {
    waitingItem("6000", 1);
    TOktatok window(*dm, session, clock);
    whileModal([&] { window.exec(); },
               [&] {
                   choose(widget<ui::DBLookupComboBox>(kInstructorsChooser, &window), "Kovács Kata");
                   widget<QTabWidget>(kInstructorsPages, &window)->setCurrentIndex(1);
                   answer(ui::Answer::No);
                   click(kInstructorsSettle, &window);
                   click(kInstructorsExit, &window);
                   if (window.isVisible()) window.reject();
               });
    EXPECT_EQ(shownTexts(), QStringList{kSettleQuestion});
    EXPECT_EQ(count("TTORZS"), 0);
    EXPECT_EQ(count("OKTATOKKIFIZ", "KIFIZETVE = 'F'"), 1);
}

// The item of slot 2 is older and is paid first, successfully; slot 1 then fails on its payment
// mode. The first ledger row must disappear with the second, or the till would hold half a
// settlement.
TEST_F(InstructorsTest, ASettlementThatFailsLeavesEveryItemWaitingAndNoLedgerRow) {
    waitingItem("6000", 1);
    waitingItem("4500", 2);
    // The later class is paid second; its payment mode is gone, so its ledger row is refused.
    exec("update OKTATOKKIFIZ set FIZMODAZON = 999 where SORSZAM = 1");
    // The error has to reach the caller and not be swallowed, since the returned count would
    // otherwise look like a success.
    EXPECT_THROW(data->settle(), db::DbError);
    EXPECT_EQ(count("TTORZS"), 0);
    // Both items are waiting again, including the one whose own payment had worked, so the
    // settlement can be repeated as a whole.
    EXPECT_EQ(count("OKTATOKKIFIZ", "KIFIZETVE = 'F'"), 2);
}

TEST_F(InstructorsTest, TwoDesksSettlingTheSameItemsPayOnce) {
    waitingItem("6000", 1);
    waitingItem("4500", 2);
    waitingItem("3723", 3);
    // The items have to be committed before desk B connects, since another connection cannot see
    // uncommitted rows.
    db().commitRetaining();
    auto deskB = connectAgain();
    std::unique_ptr<testsupport::DeskThread> settlingOnB;  // outlives desk B's data module
    auto dmB = frontdesktest::startedFrontDesk(*deskB, op);
    Session sessionB;
    sessionB.takeFrom(*dmB);
    InstructorData dataB(*dmB, sessionB, clock);
    dataB.openLists();
    // Desk B stands on the same instructor, so both desks compete for the same three items.
    ASSERT_TRUE(dataB.instructors().locate(QStringLiteral("AZON"), kata));

    // Desk B settling while this desk's settlement is not yet committed waits for it, then finds
    // nothing left waiting and writes nothing.
    harness().callPending("PROC_OKTATOKKIFIZ_RENDEZES",
                          {{"OKTATOKAZON", kata}, {"EGYSEGAZON", 1}, {"MOST", clock.now()}, {"ALKAZON", op}});
    // Starts at -1 because 0 is the expected result: a settlement that did not run cannot pass for
    // one that found nothing.
    int settledOnB = -1;
    // The connection moves into the thread object but stays the same object in memory, so desk B's
    // data module can go on using it. The lambda writes to locals of this test, which must outlive
    // the thread.
    settlingOnB = std::make_unique<testsupport::DeskThread>(std::move(deskB),
                                                            [&](db::Connection&) { settledOnB = dataB.settle(); });
    // Proves that desk B is really blocked before the commit. Without this it might start after
    // the commit, and the test would pass without the two ever meeting.
    ASSERT_TRUE(settlingOnB->waitsInTheEngine());
    // Ends the pending settlement and so lets desk B go on.
    db().commitRetaining();
    // Waits for the thread, and must come before settledOnB is read. It returns the error desk B
    // met, if there was one.
    const auto failed = settlingOnB->finish();
    ASSERT_FALSE(failed.has_value()) << failed->message().toStdString();
    EXPECT_EQ(settledOnB, 0);
    // A second try on desk B finds nothing either, so the first 0 was not an effect of the
    // waiting.
    EXPECT_EQ(dataB.settle(), 0);
    EXPECT_EQ(dataB.waiting().recordCount(), 0);
    EXPECT_EQ(count("TTORZS"), 3);
    // The count of rows and the sum both have to fit: 6000 + 4500 + 3723 paid out a single time.
    EXPECT_EQ(money(value("select sum(OSSZEG) from TTORZS")), "-14223");
    // Desk B's lists are closed before its data module goes, and the connection is still held by
    // the thread object at that point.
    dataB.waiting().close();
    dataB.instructors().close();
    dmB.reset();
}

// ---- the settled total ------------------------------------------------------------------

TEST_F(InstructorsTest, TheSettledTotalCountsManualPayOutsButNotPayIns) {
    waitingItem("6000", 1);
    waitingItem("4500", 2);
    EXPECT_EQ(data->settle(), 2);
    // Writes a manual entry with the sign already in the amount: negative is a pay-out, positive a
    // pay-in.
    auto manual = [&](int instructor, const char* amount) {
        StaffPayEntry e;
        e.instructor = instructor;
        e.personName = QStringLiteral("kézi");
        e.signedAmount = *db::Decimal::parse(QString::fromLatin1(amount));
        e.from = today;
        e.to = today;
        data->recordStaffPay(e);
    };
    // One entry that counts, one in the wrong direction and one for another instructor, so that
    // either mistake would change the total.
    manual(kata, "-5000");
    manual(kata, "3000");
    manual(nora, "-7000");
    TOktatok window(*dm, session, clock);
    QString withTomorrow, withToday;
    whileModal([&] { window.exec(); },
               [&] {
                   choose(widget<ui::DBLookupComboBox>(kInstructorsChooser, &window), "Kovács Kata");
                   widget<QTabWidget>(kInstructorsPages, &window)->setCurrentIndex(2);
                   // The default window ends tomorrow.
                   click(kInstructorsListSettled, &window);
                   withTomorrow = widget<QLineEdit>(kInstructorsSettledTotal, &window)->text();
                   widget<QDateEdit>(kInstructorsSettledTo, &window)->setDate(today);
                   click(kInstructorsListSettled, &window);
                   withToday = widget<QLineEdit>(kInstructorsSettledTotal, &window)->text();
                   click(kInstructorsExit, &window);
                   if (window.isVisible()) window.reject();
               });
    // 6000 + 4500 from the settlement and 5000 from the manual pay-out. Taking off the pay-in
    // would give 12500, and counting Nora's pay-out 22500.
    EXPECT_EQ(withTomorrow, "15500");
    // A window ending today ends at its midnight: today's settlement is not in it.
    EXPECT_EQ(withToday, "");
    // Asks the data object for the same figure without the window. A missing total turns into 0
    // and so fails the comparison.
    EXPECT_EQ(data->settledTotal(kata, today, today.addDays(1)).value_or(db::Decimal()).toWhole(), 15500);
    data->listSettled(today, today.addDays(1));
    // The list holds the two settled classes alone. The manual pay-out is in the total but has no
    // row here, so the rows need not add up to the total.
    EXPECT_EQ(data->settled().recordCount(), 2);
}

// A settlement and the manual pay-ins and pay-outs are what the till report adds up, in every
// payment mode and in all, to the forint.
TEST_F(InstructorsTest, TheTillReportsSettlementsAndManualPayInsAndOutsByMode) {
    // Each section of the report is switched on, so that no amount is missing from the totals
    // because its section is hidden.
    const testsupport::Row sections = frontdesktest::allTillSections();
    for (auto it = sections.constBegin(); it != sections.constEnd(); ++it)
        exec(QStringLiteral("update IBINI set %1 = 'T' where AZON = 1").arg(it.key()));
    waitingItem("6000", 1);
    waitingItem("4500", 2, 2);
    EXPECT_EQ(data->settle(), 2);
    // The kind, the instructor and the payment mode are free here, since the report has to add up
    // both kinds of staff in both modes.
    auto manual = [&](StaffPayKind kind, const QVariant& instructor, const char* amount, int mode) {
        StaffPayEntry e;
        e.kind = kind;
        e.instructor = instructor;
        e.personName = QStringLiteral("kézi");
        e.signedAmount = *db::Decimal::parse(QString::fromLatin1(amount));
        e.paymentMode = mode;
        e.from = today;
        e.to = today;
        data->recordStaffPay(e);
    };
    manual(StaffPayKind::Instructor, kata, "3000", 1);
    manual(StaffPayKind::Instructor, nora, "-5000", 2);
    // An employee's entry carries no instructor, so an empty value is passed.
    manual(StaffPayKind::Employee, QVariant(), "-7000", 1);
    // An empty payment mode asks for all of them: -6000 - 4500 + 3000 - 5000 - 7000 = -19500.
    EXPECT_EQ(frontdesktest::tillTotal(harness(), today, op, QVariant()), "-19500");
    // Mode 1 holds the first settled item, the pay-in and the employee's pay-out: -6000 + 3000 -
    // 7000.
    EXPECT_EQ(frontdesktest::tillTotal(harness(), today, op, 1), "-10000");
    // Mode 2 holds -4500 and -5000. The two modes together give the full -19500, so nothing is
    // counted twice or left out.
    EXPECT_EQ(frontdesktest::tillTotal(harness(), today, op, 2), "-9500");
}

// ---- pay list colours -------------------------------------------------------------------

// Each row's text colour of a pay grid, and for the settled list the check box cells.
struct GridLooks {
    QList<QColor> text;
    QList<int> boxes;  // -1 text, 0 empty box, 1 ticked box
};

// Looks a column up by its dataset field and not by its heading, and gives -1 when the grid does
// not show that field.
int gridColumn(ui::TAutosizeDBGrid* grid, const QString& field) {
    for (int c = 0; c < grid->model()->columnCount(); ++c)
        if (grid->datasetModel()->columnField(c) == field) return c;
    return -1;
}

// Asks the grid's delegate for the look of each row instead of examining painted pixels. The rows
// are treated as not selected, since the selection colour would hide the one being tested.
GridLooks looksOf(ui::TAutosizeDBGrid* grid, const QString& field, const QString& boxField) {
    GridLooks looks;
    const auto* delegate = dynamic_cast<PayListDelegate*>(grid->itemDelegate());
    EXPECT_NE(delegate, nullptr) << grid->objectName().toStdString();
    // A fatal assertion cannot be used in a function that returns a value, so the failure is
    // recorded above and an empty result is returned.
    if (!delegate) return looks;
    const int column = gridColumn(grid, field);
    // Without a box field the column stays at -1 and no boxes are collected, which is how the
    // waiting list is read.
    const int boxColumn = boxField.isEmpty() ? -1 : gridColumn(grid, boxField);
    EXPECT_GE(column, 0) << field.toStdString();
    // Every row, as scrolling down the grid reads them.
    while (grid->model()->canFetchMore({})) grid->model()->fetchMore({});
    for (int r = 0; r < grid->model()->rowCount(); ++r) {
        looks.text << delegate->lookOf(grid->model()->index(r, column), false).text;
        if (boxColumn < 0) continue;
        const PayCellLook box = delegate->lookOf(grid->model()->index(r, boxColumn), false);
        // The tick is recorded just for a cell drawn as a box; a text cell gives -1, so it cannot
        // be taken for an empty box.
        looks.boxes << (box.checkBox ? int(box.ticked) : -1);
    }
    return looks;
}

// Follows four items of different class kinds from waiting to settled, with one of them checked on
// the way, and compares the colours at each stage.
TEST_F(InstructorsTest, PayListsColourRowsByClassKindAndCheckMark) {
    const QColor blue(0, 0, 255), maroon(128, 0, 0), green(0, 128, 0);
    const int timetabled = waitingItem("6000", 1);
    waitingItem("4500", 2, 1, "Tanfolyam");
    // Has the same class kind as the first item, so its change from blue to green can come from
    // the check mark alone.
    const int checked = waitingItem("3000", 3);
    waitingItem("1000", 4, 1, "Egyeb");
    TOktatok window(*dm, session, clock);
    GridLooks waitingBefore, waitingAfter, settled;
    whileModal([&] { window.exec(); },
               [&] {
                   choose(widget<ui::DBLookupComboBox>(kInstructorsChooser, &window), "Kovács Kata");
                   widget<QTabWidget>(kInstructorsPages, &window)->setCurrentIndex(1);
                   auto* waitingGrid = widget<ui::TAutosizeDBGrid>(kInstructorsWaitingGrid, &window);
                   // Read from another column than after the check: the colour belongs to the row,
                   // so any shown field should give the same answer.
                   waitingBefore = looksOf(waitingGrid, "ORATIPUS", "");
                   // Puts the window's waiting list on the third item, since the check button
                   // works on the current row.
                   ASSERT_TRUE(dm->dataset(QStringLiteral("Oktatokkifiz")).locate(QStringLiteral("AZON"), checked));
                   click(kInstructorsChecked, &window);
                   waitingAfter = looksOf(waitingGrid, "OSSZEG", "");
                   answer(ui::Answer::Yes);
                   click(kInstructorsSettle, &window);
                   widget<QTabWidget>(kInstructorsPages, &window)->setCurrentIndex(2);
                   click(kInstructorsListSettled, &window);
                   settled = looksOf(widget<ui::TAutosizeDBGrid>(kInstructorsSettledGrid, &window), "TEREMMEGNEV",
                                     "ELLENORIZVE");
                   click(kInstructorsExit, &window);
                   if (window.isVisible()) window.reject();
               });
    // Oldest class first: Egyeb, checked, Tanfolyam, timetabled.
    EXPECT_EQ(waitingBefore.text, (QList<QColor>{Qt::black, blue, maroon, blue}));
    // Just the second row changed, so the mark went to the located item and the order of the list
    // stayed the same.
    EXPECT_EQ(waitingAfter.text, (QList<QColor>{Qt::black, green, maroon, blue}));
    // Settled in one go: the list keeps the class kinds and the check mark, shown as a box.
    EXPECT_EQ(settled.text, (QList<QColor>{Qt::black, green, maroon, blue}));
    // A box in each row, with the second one ticked. A -1 here would mean that the column was
    // shown as text.
    EXPECT_EQ(settled.boxes, (QList<int>{0, 1, 0, 0}));
    // The stored marks are read as well, because the colours alone could come from the list's own
    // copy of the rows.
    EXPECT_EQ(value("select ELLENORIZVE from OKTATOKKIFIZ where AZON = :A", {{"A", checked}}).toString(), "T");
    EXPECT_EQ(value("select ELLENORIZVE from OKTATOKKIFIZ where AZON = :A", {{"A", timetabled}}).toString(), "F");
}

// ---- manual pay-in and pay-out ----------------------------------------------------------

struct ManualCase : NamedCase {
    // "+" for a pay-in and "-" for a pay-out, as the menu hands it to the dialog.
    const char* sign;
    const char* kind;
    const char* typed;
    const char* stored;
    int ledgerKind;
    // Tells which of the dialog's two person lists the test has to use, and so which columns of
    // the ledger row are filled.
    bool instructor;
};

class ManualPayTest : public InstructorsTest, public ::testing::WithParamInterface<ManualCase> {};

// Enters one payment through the dialog and compares nearly the whole ledger row, since
// instructors and employees share the table and differ just in which columns are set.
TEST_P(ManualPayTest, WritesOneLedgerRowWithItsSignAndKind) {
    const ManualCase& c = GetParam();
    // A second operator, so that the employee chosen in the list is not the one who is logged in.
    const int employee = frontdesktest::addOperator(harness(), {{"NEV", "Dolgozó Dóra"}});
    TOktatokbekifizetese dialog(*dm, session, clock);
    QString caption;
    whileModal([&] { dialog.openStaffPay(QString::fromLatin1(c.sign), QString::fromUtf8(c.kind)); },
               [&] {
                   // Taken while the dialog is open, because the title is set for each opening
                   // from the sign and the kind.
                   caption = dialog.windowTitle();
                   widget<QLineEdit>(kStaffPayAmount, &dialog)->setText(QString::fromLatin1(c.typed));
                   if (c.instructor)
                       choose(widget<ui::DBLookupComboBox>(kStaffPayInstructor, &dialog), "Nagy Nóra");
                   else
                       choose(widget<ui::DBLookupComboBox>(kStaffPayEmployee, &dialog), "Dolgozó Dóra");
                   widget<QLineEdit>(kStaffPayNote, &dialog)->setText(QStringLiteral("előleg"));
                   widget<QRadioButton>(kStaffPayTransfer, &dialog)->setChecked(true);
                   click(kStaffPayOk, &dialog);
                   if (dialog.isVisible()) dialog.reject();
               });
    EXPECT_TRUE(shownTexts().isEmpty()) << shownTexts().join('|').toStdString();
    EXPECT_EQ(caption, StaffPayCaption(c.instructor ? StaffPayKind::Instructor : StaffPayKind::Employee,
                                       QLatin1String(c.sign) == QLatin1String("+")));
    const testsupport::Rows ledger = rows(
        "select OSSZEG, BEKIFIZMODAZON, OKTATOKAZON, EGYEBMEGNEV, MEGJEGY, FIZMODAZON, DATUMTOL, DATUMIG, EGYSEGAZON, "
        "ALKAZON, ALKAZON2, OKTATOKKIFIZAZON from TTORZS");
    ASSERT_EQ(ledger.size(), 1);
    const Row& r = ledger.front();
    // Compared as decimals and not through money(), which would lose the fraction of -250.5 and
    // 0.4.
    EXPECT_EQ(r["OSSZEG"].value<db::Decimal>(), *db::Decimal::parse(QString::fromLatin1(c.stored)));
    EXPECT_EQ(r["BEKIFIZMODAZON"].toInt(), c.ledgerKind);
    if (c.instructor) {
        EXPECT_EQ(r["OKTATOKAZON"].toInt(), nora);
    } else {
        // An employee is recorded by name in EGYEBMEGNEV; the instructor column has to stay empty,
        // or the entry would count towards an instructor.
        EXPECT_TRUE(r["OKTATOKAZON"].isNull());
    }
    EXPECT_EQ(r["EGYEBMEGNEV"].toString(), c.instructor ? "Nagy Nóra" : "Dolgozó Dóra");
    EXPECT_EQ(r["MEGJEGY"].toString(), "előleg");
    EXPECT_EQ(r["FIZMODAZON"].toInt(), 2);
    EXPECT_EQ(r["DATUMTOL"].toDate(), today);
    EXPECT_EQ(r["DATUMIG"].toDate(), today);
    EXPECT_EQ(r["EGYSEGAZON"].toInt(), 1);
    // The logged-in operator records it, whoever was chosen in the list.
    EXPECT_EQ(r["ALKAZON"].toInt(), op);
    EXPECT_TRUE(r["ALKAZON2"].isNull());
    // A manual entry pays no waiting item, so there is none to refer to.
    EXPECT_TRUE(r["OKTATOKKIFIZAZON"].isNull());
    // The operators' dataset must still stand on the logged-in operator: choosing an employee in
    // the dialog must not move it.
    EXPECT_EQ(dm->dataset(QStringLiteral("Alk")).field(QStringLiteral("AZON")).toInt(), op);
    // Makes the operator checks meaningful, since with equal ids they would pass whoever was
    // recorded.
    EXPECT_NE(employee, op);
}

// The ledger kind follows the person and not the direction: 2 for both instructor rows and 7 for
// both employee rows. A typed 250,5 paid out is stored as -250.5, and 0.4 shows that amounts below
// one forint are kept.
INSTANTIATE_TEST_SUITE_P(Entries, ManualPayTest,
                         ::testing::Values(ManualCase{{"InstructorPayOut"}, "-", "Oktató", "5000", "-5000", 2, true},
                                           ManualCase{{"InstructorPayIn"}, "+", "Oktató", "5000", "5000", 2, true},
                                           ManualCase{{"EmployeePayIn"}, "+", "Dolgozó", "5000", "5000", 7, false},
                                           ManualCase{{"EmployeePayOut"}, "-", "Dolgozó", "250,5", "-250.5", 7, false},
                                           ManualCase{{"BelowOneForint"}, "+", "Oktató", "0.4", "0.4", 2, true}),
                         CaseName());

// A pay-out by transfer with a note leaves nothing for the next opening: it starts in cash,
// with no note and the amount "0".
TEST_F(InstructorsTest, StaffPayOpensInCashWhateverTheLastEntryWasPaidBy) {
    // One dialog object serves both openings, as a new one would start with fresh controls and
    // prove nothing.
    TOktatokbekifizetese dialog(*dm, session, clock);
    for (int time = 0; time < 2; ++time) {
        // Adds the number of the opening to a failure, since the first and the second run the same
        // checks.
        SCOPED_TRACE(time);
        bool cash = false;
        // Starts with the opposite of what is expected, like the cash flag above it, so that the
        // checks fail if the controls were never read.
        bool transfer = true;
        QString note;
        QString amount;
        whileModal([&] { dialog.openStaffPay(QStringLiteral("-"), QStringLiteral("Oktató")); },
                   [&] {
                       cash = widget<QRadioButton>(QStringLiteral("RadioButton1"), &dialog)->isChecked();
                       transfer = widget<QRadioButton>(kStaffPayTransfer, &dialog)->isChecked();
                       note = widget<QLineEdit>(kStaffPayNote, &dialog)->text();
                       amount = widget<QLineEdit>(kStaffPayAmount, &dialog)->text();
                       widget<QLineEdit>(kStaffPayAmount, &dialog)->setText(QStringLiteral("5000"));
                       choose(widget<ui::DBLookupComboBox>(kStaffPayInstructor, &dialog), "Nagy Nóra");
                       widget<QLineEdit>(kStaffPayNote, &dialog)->setText(QStringLiteral("előleg"));
                       // Leaves the dialog in a state that differs from the expected start in the
                       // payment mode, the note and the amount, which the second opening then has
                       // to clear.
                       widget<QRadioButton>(kStaffPayTransfer, &dialog)->setChecked(true);
                       click(kStaffPayOk, &dialog);
                       if (dialog.isVisible()) dialog.reject();
                   });
        EXPECT_TRUE(cash);
        EXPECT_FALSE(transfer);
        EXPECT_TRUE(note.isEmpty());
        EXPECT_EQ(amount, "0");
    }
    // Both entries must have been saved; otherwise the second opening would follow a cancelled
    // entry and not a finished one.
    EXPECT_EQ(count("TTORZS"), 2);
}

struct RefusedManualCase : NamedCase {
    const char* typed;
    bool choosePerson;
    // The whole message, compared exactly, so a refusal for another reason does not pass.
    const char* message;
};

class RefusedManualPayTest : public InstructorsTest, public ::testing::WithParamInterface<RefusedManualCase> {};

// After a refusal the dialog must stay open with the typed text unchanged, so that the user can
// correct it instead of starting again.
TEST_P(RefusedManualPayTest, KeepsTheDialogAndWritesNothing) {
    const RefusedManualCase& c = GetParam();
    TOktatokbekifizetese dialog(*dm, session, clock);
    bool stayed = false;
    QString kept;
    whileModal([&] { dialog.openStaffPay(QStringLiteral("-"), QStringLiteral("Oktató")); },
               [&] {
                   widget<QLineEdit>(kStaffPayAmount, &dialog)->setText(QString::fromUtf8(c.typed));
                   if (c.choosePerson) choose(widget<ui::DBLookupComboBox>(kStaffPayInstructor, &dialog), "Nagy Nóra");
                   click(kStaffPayOk, &dialog);
                   stayed = dialog.isVisible();
                   // Read before reject(), while the dialog still shows what the refusal left in
                   // it.
                   kept = widget<QLineEdit>(kStaffPayAmount, &dialog)->text();
                   dialog.reject();
               });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(kept, QString::fromUtf8(c.typed));
    EXPECT_EQ(shownTexts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(count("TTORZS"), 0);
}

// Each case has one thing wrong: the first a good amount without a person, the other two a person
// with a bad amount. The minus sign is refused even though this is a pay-out, where -5000 would
// have the right direction.
INSTANTIATE_TEST_SUITE_P(
    Entries, RefusedManualPayTest,
    ::testing::Values(RefusedManualCase{{"NoInstructorChosen"}, "5000", false, "Válassza ki az oktatót!"},
                      RefusedManualCase{{"Zero"}, "0", true, "Az összeg nem lehet 0 Ft. !"},
                      RefusedManualCase{
                          {"OwnSign"},
                          "-5000",
                          true,
                          "Az \"Összeg :\" mezőbe előjel nélküli összeget kell írni, legfeljebb 4 tizedessel!"}),
    CaseName());

}  // namespace
