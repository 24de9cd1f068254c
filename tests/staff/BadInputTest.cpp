// The staff program given bad input on a real database, dialog by dialog: figures beyond
// their columns, numbers typed the English way or not at all, negative counts, days no
// calendar has, years without dates, over-long names; each refused with its Hungarian
// message before anything is written, and what was stored before the checks shown, not
// crashed on.
#include "shared/DBControls.h"
#include "staff/Alkkibelepesfelvetel.h"
#include "staff/BerTab.h"
#include "staff/Evfelvetel.h"
#include "staff/FinancialYear.h"
#include "staff/LookupLists.h"
#include "staff/Payroll.h"
#include "staff/StaffNapokfelvetel.h"
#include "staff/Zovozaegyebadatok.h"
#include "staff/Zovozakibefizfelvetel.h"
#include "staff/Zovozalista.h"
#include "tests/staff/StaffFixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QValidator>

using namespace stafftest;
using testsupport::NamedCase;
using testsupport::Row;

namespace {

// Drives the staff program's dialogs with bad and borderline input on a database, then compares
// the messages shown and the rows stored. SetUp adds a group, a year and one worker with wage
// rows; a test changes those rows in SQL where its case needs it, starts the program, fills fields
// found by object name and presses a button. Message texts are compared whole, to the letter. The
// parameterised fixtures derive from this one, each with its own case struct. Two tests also call
// stored procedures directly, to see the database refuse the input without a dialog in between.
class StaffBadInputTest : public StaffProgramTest {
protected:
    void SetUp() override {
        StaffProgramTest::SetUp();
        setDay(QDate(2026, 3, 10), QTime(9, 0));
        insert("ALKMUNKAIDO", {{"MEGNEV", "Teljes"}, {"ORASZAM", 8}, {"MAXTULORA", 4}});
        // The keys returned here and below are used by the rows that follow: membership and
        // employment need both worker and group, and the wage rows need year and worker. The order
        // of the inserts therefore matters.
        group = insert("ALKCSOP", {{"MEGNEV", "Recepció"}, {"AKTIV", "T"}});
        year = stafftest::addYear(harness(), today.year());
        worker = stafftest::addOperator(harness(), {{"NEV", "Bér Borbála"}, {"SZULDATUM", QDate(1990, 12, 31)}});
        insert("ALKCSOPTAGSAG", {{"ALKAZON", worker}, {"ALKCSOPAZON", group}, {"JOG", "T"}});
        // An entry date without a leaving date makes this an open employment period, which the
        // test on leaving relies on.
        insert("ALKKIBELEPES", {{"ALKAZON", worker}, {"ALKCSOPAZON", group}, {"BELEPESDATUM", QDate(2020, 1, 1)}});
        call("PROC_ALKBER_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", worker}});
    }
    // Figures a test wants on the page go into the database before this call. Messages are cleared
    // after the start, so that later checks see just what the test itself caused. The ASSERT
    // macros return from this helper alone, not from the test that calls it.
    void startOnWorker() {
        ASSERT_TRUE(start(arguments()));
        ui::Messages::clearShown();
        ASSERT_TRUE(page().chooseOperator(worker));
    }
    void showPayPage() { widget<QTabWidget>(kPages, &main())->setCurrentWidget(widget(kPayPage, &main())); }
    QWidget* ber() { return main().ber(); }
    // Finds the worker's ALKBER row for a month of the seeded year; the month number itself serves
    // as HONAPOKAZON. It can be called before the program starts, as it asks the database and not
    // the page.
    int wageRow(int month) {
        return value("select AZON from ALKBER where ALKAZON = :A and EVEKAZON = :E and HONAPOKAZON = :H",
                     {{"A", worker}, {"E", year}, {"H", month}})
            .toInt();
    }
    // Reads this month's wage row as committed, so a figure that is merely on the page or in an
    // open edit does not pass for a stored one.
    QVariant stored(const char* column) {
        return committedValue(QStringLiteral("select %1 from ALKBER where AZON = %2")
                                  .arg(QLatin1String(column))
                                  .arg(wageRow(today.month())));
    }
    // Typed as an operator types it, then the field is left.
    void type(QLineEdit* edit, const QString& text) {
        edit->setFocus();
        edit->setText(text);
        // QLineEdit::setText emits neither textEdited nor editingFinished, so both are sent by
        // hand; a page that listens for them would otherwise not notice the change.
        emit edit->textEdited(text);
        emit edit->editingFinished();
    }
    // Keys of the rows added in SetUp; zero until then.
    int group = 0, year = 0, worker = 0;
};

// ---- the "Bér" page's figures ----

struct PayFieldCase : NamedCase {
    // Object name by which the edit is looked up on the page.
    const char* edit;    // the page's field
    const char* column;  // its ALKBER column
    const char* typed;
    const char* message;  // empty: taken
    const char* stored;   // the column afterwards
};

class PayFigureTest : public StaffBadInputTest, public ::testing::WithParamInterface<PayFieldCase> {};

TEST_P(PayFigureTest, AFigureIsTakenOrRefusedBeforeAnythingIsWritten) {
    const PayFieldCase& c = GetParam();
    // Known figures to start from: a refused entry must leave 10 hours and a rate of 1000000. This
    // rate is above the 100.000 the field accepts when typed, and is needed to make the hours case
    // overflow.
    exec("update ALKBER set ORASZAM = 10, NETTOORABER = 1000000, HAVIBERESE = 'F' where AZON = :B",
         {{"B", wageRow(today.month())}});
    startOnWorker();
    showPayPage();
    auto* edit = widget<QLineEdit>(QString::fromLatin1(c.edit), ber());
    type(edit, QString::fromUtf8(c.typed));
    // An empty string literal starts with its terminating zero, so this is true just for the cases
    // that expect a refusal.
    if (*c.message) {
        EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QString::fromUtf8(c.message)});
        // The text stays for correction.
        EXPECT_EQ(edit->text(), QString::fromUtf8(c.typed));
    } else {
        EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join("; ").toStdString();
    }
    // An INTEGER column reads as an int, a NUMERIC one as a decimal.
    EXPECT_EQ(zovoza::DecimalOf(stored(c.column)), *db::Decimal::parse(QString::fromLatin1(c.stored)));
}

// A point followed by three digits separates thousands, so "1.500" gives 1500, while "12.5" is
// read as a decimal; with a comma present, "1.234,5" gives 1234.5. The hours 1000000000 fit an
// integer column, whose limit is 2147483647, but times the rate of 1000000 they make 10^15, too
// large for the month's pay. 3000000000 already fails on the integer limit. A refused case names
// the earlier value as stored: 1000000 and 10 come from the update in the test, 0 from the
// untouched overtime columns.
INSTANTIATE_TEST_SUITE_P(
    Rows, PayFigureTest,
    ::testing::Values(
        PayFieldCase{{"DecimalPointTypedTheEnglishWay"}, kPayHourlyRate, "NETTOORABER", "12.5", "", "12.5"},
        PayFieldCase{{"ThousandsPoints"}, kPayHourlyRate, "NETTOORABER", "1.500", "", "1500"},
        PayFieldCase{{"DecimalComma"}, kPayHourlyRate, "NETTOORABER", "1.234,5", "", "1234.5"},
        PayFieldCase{{"Letters"},
                     kPayHourlyRate,
                     "NETTOORABER",
                     "abc",
                     "Órabér: ez nem szám! Számot írjon be (például 1.234,5).",
                     "1000000"},
        PayFieldCase{{"SeventeenDigits"},
                     kPayHourlyRate,
                     "NETTOORABER",
                     "12345678901234567",
                     "Órabér: túl nagy szám, legfeljebb 100.000 adható meg!",
                     "1000000"},
        PayFieldCase{{"NegativeRate"}, kPayOvertimeRate, "NETTOTULORABER", "-5", "Túlórabér: nem lehet negatív!", "0"},
        PayFieldCase{{"HoursWithDecimals"}, kPayHours, "ORASZAM", "2,5", "Óraszám: csak egész szám lehet!", "10"},
        PayFieldCase{{"HoursTimesRateBeyondTheColumn"},
                     kPayHours,
                     "ORASZAM",
                     "1000000000",
                     "Óraszám: ezzel a havi bér túl nagy lenne, nem tárolható!",
                     "10"},
        PayFieldCase{{"HoursBeyondInteger"},
                     kPayOvertimeHours,
                     "TULORASZAM",
                     "3000000000",
                     "Túlóraszám: túl nagy szám, legfeljebb 2.147.483.647 adható meg!",
                     "0"}),
    testsupport::CaseName());

// Typed key by key, as an operator types: nothing is written per key (a figure printed back
// half-typed would be read anew), and what is left is stored whole or not at all.
struct KeyedCase : NamedCase {
    const char* typed;
    const char* message;  // empty: taken
    const char* stored;
    const char* shown;  // the field after leaving it
};

class PayFigureTypedByKeys : public StaffBadInputTest, public ::testing::WithParamInterface<KeyedCase> {};

// Real key presses replace the type() helper here, so the edit passes through each half-typed
// state: 1, 15, 150, 1500, 15000.
TEST_P(PayFigureTypedByKeys, IsStoredWholeWhenLeftOrNotAtAll) {
    const KeyedCase& c = GetParam();
    exec("update ALKBER set ORASZAM = 10, NETTOORABER = 1000000, HAVIBERESE = 'F' where AZON = :B",
         {{"B", wageRow(today.month())}});
    startOnWorker();
    showPayPage();
    auto* edit = widget<QLineEdit>(kPayHourlyRate, ber());
    edit->setFocus();
    // Selecting the old figure lets the first key replace it; otherwise the digits would be added
    // to the text already there.
    edit->selectAll();
    QTest::keyClicks(edit, QString::fromLatin1(c.typed));
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
    // The keys have all been typed but the field is not yet left, so the database must still hold
    // the rate set above.
    EXPECT_EQ(zovoza::DecimalOf(stored("NETTOORABER")), db::Decimal::fromInt(1000000));
    // Stands for leaving the field, the moment at which the figure is checked and stored.
    emit edit->editingFinished();
    if (*c.message)
        EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QString::fromUtf8(c.message)});
    else
        EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join("; ").toStdString();
    EXPECT_EQ(zovoza::DecimalOf(stored("NETTOORABER")), *db::Decimal::parse(QString::fromLatin1(c.stored)));
    EXPECT_EQ(edit->text(), QString::fromLatin1(c.shown));
}

// An accepted figure is printed back with its thousands point, 15000 as 15.000. A refused one
// stays exactly as typed, and the stored rate stays at 1000000.
INSTANTIATE_TEST_SUITE_P(Rows, PayFigureTypedByKeys,
                         ::testing::Values(KeyedCase{{"FiveDigitWage"}, "15000", "", "15000", "15.000"},
                                           KeyedCase{{"SeventeenDigits"},
                                                     "12345678901234567",
                                                     "Órabér: túl nagy szám, legfeljebb 100.000 adható meg!",
                                                     "1000000",
                                                     "12345678901234567"}),
                         testsupport::CaseName());

// Figures stored before the checks existed: the page shows them as an error, the
// program goes on.
TEST_F(StaffBadInputTest, AStoredWageThePageCannotCountIsShownAsAnError) {
    // Written in SQL, past the page's checks: 1000000000 hours at 1000000 make 10^15, the same
    // product the page refuses when typed.
    exec("update ALKBER set ORASZAM = 1000000000, NETTOORABER = 1000000, HAVIBERESE = 'F' where AZON = :B",
         {{"B", wageRow(today.month())}});
    startOnWorker();
    showPayPage();
    // Both the product and the total that contains it show the error text, while the hours
    // themselves can still be displayed and corrected.
    EXPECT_EQ(widget<QLineEdit>(kPayHourlyProduct, ber())->text(), zovoza::kFigureTooLarge);
    EXPECT_EQ(widget<QLineEdit>(kPayTotal, ber())->text(), zovoza::kFigureTooLarge);
    EXPECT_EQ(widget<QLineEdit>(kPayHours, ber())->text(), "1.000.000.000");
    // Correcting the hours makes the page count again.
    type(widget<QLineEdit>(kPayHours, ber()), "10");
    // 10 hours at 1000000. This field shows its figure without thousands points, unlike the hours
    // above.
    EXPECT_EQ(widget<QLineEdit>(kPayHourlyProduct, ber())->text(), "10000000");
}

TEST_F(StaffBadInputTest, ThePayPageShowsTheSchedulesHoursAndOvertime) {
    // The schedule has to exist before the worker is chosen, since the labels are read straight
    // after the page is shown.
    call("PROC_ALKBEOSZTAS_BESZURAS", {{"EVEKAZON", year}, {"ALKAZON", worker}});
    startOnWorker();
    showPayPage();
    auto* hours = widget<QLabel>(kPayScheduledHours, ber());
    auto* overtime = widget<QLabel>(kPayScheduledOvertime, ber());
    // toInt() turns an empty label into 0, which would match a figure of 0 below; hence the check
    // that there is some text first.
    EXPECT_FALSE(hours->text().isEmpty());
    EXPECT_FALSE(overtime->text().isEmpty());
    // The expected figures come from the stored procedure for the same year, month and operator,
    // so the test does not depend on how many hours the schedule happens to give. The labels are
    // compared with the whole-number part.
    const Row figures =
        call("PROC_ALKTULORA_SZAMITAS", {{"EVEKAZON", year}, {"HONAP", today.month()}, {"ALKAZON", worker}});
    EXPECT_EQ(hours->text().toInt(), zovoza::DecimalOf(figures["LHAVILEDOLGOZOTTORA"]).toWhole());
    EXPECT_EQ(overtime->text().toInt(), zovoza::DecimalOf(figures["HAVITULORA"]).toWhole());
}

// ---- payroll items ----

struct ItemCase : NamedCase {
    const char* amount;
    // Marks the month's wage row as paid out before the program starts.
    bool paidOut;
    const char* message;
};

class BookedItemRefusalTest : public StaffBadInputTest, public ::testing::WithParamInterface<ItemCase> {};

// A refusal must show one message, book no row and leave the amount in the field so that it can be
// corrected.
TEST_P(BookedItemRefusalTest, ABadItemOrAPaidOutMonthBooksNothing) {
    const ItemCase& c = GetParam();
    // A supplement of 1: an allowance of the largest figure makes the month's total too large.
    exec("update ALKBER set POTLEK = 1 where AZON = :B", {{"B", wageRow(today.month())}});
    if (c.paidOut) exec("update ALKBER set KIFIZETVE = 'T' where AZON = :B", {{"B", wageRow(today.month())}});
    startOnWorker();
    auto* dialog = program->windows().get<zovoza::TZovozakibefizfelvetel>("Zovozakibefizfelvetel");
    // FormShow is called directly in place of opening the dialog, so the test can fill the fields
    // without a modal loop holding it up.
    dialog->FormShow();
    widget<QLineEdit>(kItemDescription, dialog)->setText("Jutalom");
    widget<QLineEdit>(kItemAmount, dialog)->setText(QString::fromUtf8(c.amount));
    widget<QRadioButton>(kItemAllowance, dialog)->setChecked(true);
    clickHidden(kItemOk, dialog);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(count("ALKKIBEFIZ"), 0);
    EXPECT_EQ(widget<QLineEdit>(kItemAmount, dialog)->text(), QString::fromUtf8(c.amount));
}

// The paid-out case uses a valid 900, so the month is the one thing wrong. 99999999999999 is
// exactly the largest amount the field allows; with the supplement of 1 the month comes to
// 100000000000000 and is refused with the other message. The twenty-digit amount is beyond a
// 64-bit integer, the seventeen-digit one is not, and both must get the same answer.
INSTANTIATE_TEST_SUITE_P(
    Rows, BookedItemRefusalTest,
    ::testing::Values(
        ItemCase{{"PaidOutMonth"}, "900", true, "Ennek a hónapnak a bére már ki van adva, nem könyvelhető rá tétel!"},
        ItemCase{{"Letters"}, "abc", false, "Az összeg nem szám!"},
        ItemCase{{"SeventeenDigits"},
                 "12345678901234567",
                 false,
                 "Összeg: túl nagy szám, legfeljebb 99.999.999.999.999 adható meg!"},
        // Twenty digits are a number too large, not no number.
        ItemCase{{"TwentyDigits"},
                 "99999999999999999999",
                 false,
                 "Összeg: túl nagy szám, legfeljebb 99.999.999.999.999 adható meg!"},
        ItemCase{{"BeyondTheMonthsPay"},
                 "99999999999999",
                 false,
                 "Összeg: ezzel a havi bér túl nagy lenne, nem tárolható!"}),
    testsupport::CaseName());

// The rule holds in the database too: the procedure is called without the dialog, and the error is
// recognised by its code, not by a message meant for the user.
TEST_F(StaffBadInputTest, TheDatabaseRefusesAnItemOnAPaidOutMonth) {
    exec("update ALKBER set KIFIZETVE = 'T' where AZON = :B", {{"B", wageRow(today.month())}});
    const db::DbError e =
        callRefused("PROC_ALKKIBEFIZ_BESZURAS",
                    {{"OSSZEG", 100}, {"MEGJEGY", "x"}, {"BUNTETES", "F"}, {"ALKBERAZON", wageRow(today.month())}});
    EXPECT_TRUE(e.message().contains("E_ALKBER_KIADVA")) << e.message().toStdString();
    EXPECT_EQ(count("ALKKIBEFIZ"), 0);
}

// ---- the lookup lists' add dialog ----

struct ListEntryCase : NamedCase {
    // Which list the dialog adds to; it decides what the four texts below mean. For WorkingTime
    // the third is the most overtime and the fourth the hours, for Children the first two are
    // number and days, and for VacationBands the first three are from, to and days.
    zovoza::LookupList list;
    const char* first;
    const char* second;
    const char* third;
    const char* fourth;
    const char* message;
};

class ListEntryRefusalTest : public StaffBadInputTest, public ::testing::WithParamInterface<ListEntryCase> {};

TEST_P(ListEntryRefusalTest, ABadEntryIsRefusedAndKept) {
    const ListEntryCase& c = GetParam();
    ASSERT_TRUE(start(arguments()));
    ui::Messages::clearShown();
    // The pointer is dereferenced at once, so a case may name just those lists that have a mode.
    const zovoza::LookupListMode& mode = *zovoza::lookupListMode(static_cast<int>(c.list));
    auto* add = program->windows().get<zovoza::TZovozaegyebadatok>("Zovozaegyebadatok");
    // The mode is set before FormShow, as the dialog serves several lists and has to know its
    // fields when it is prepared.
    add->SetListMode(static_cast<int>(c.list));
    add->FormShow();
    const QString table = mode.dataset.toUpper();
    // Lists can hold rows from the seed, so the count is compared with the one before and not with
    // zero.
    const int before = count(table);
    widget<QLineEdit>(kAddFirst, add)->setText(QString::fromUtf8(c.first));
    widget<QLineEdit>(kAddSecond, add)->setText(QString::fromUtf8(c.second));
    widget<QLineEdit>(kAddThird, add)->setText(QString::fromUtf8(c.third));
    widget<QLineEdit>(kAddFourth, add)->setText(QString::fromUtf8(c.fourth));
    clickHidden(kAddOk, add);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QString::fromUtf8(c.message)});
    EXPECT_EQ(count(table), before);
    EXPECT_EQ(widget<QLineEdit>(kAddFirst, add)->text(), QString::fromUtf8(c.first));
}

// Apart from NegativeChildren, where both figures are negative, each case has one fault. There the
// message about the number wins, which fixes the order of the checks: the first field is looked at
// before the second. Three spaces count as no name. The band from 30 to 20 has a valid number of
// days, so its refusal comes from the limits alone.
INSTANTIATE_TEST_SUITE_P(
    Rows, ListEntryRefusalTest,
    ::testing::Values(
        ListEntryCase{{"EmptyName"}, zovoza::LookupList::Education, "", "", "", "", "A megnevezést meg kell adni!"},
        ListEntryCase{
            {"BlankName"}, zovoza::LookupList::PensionFund, "   ", "x", "", "", "A megnevezést meg kell adni!"},
        ListEntryCase{{"NegativeMaxOvertime"},
                      zovoza::LookupList::WorkingTime,
                      "Rövid",
                      "",
                      "-5",
                      "6",
                      "A max túlóra nem lehet negatív!"},
        ListEntryCase{{"NegativeHours"},
                      zovoza::LookupList::WorkingTime,
                      "Rövid",
                      "",
                      "2",
                      "-6",
                      "Az óraszám nem lehet negatív!"},
        ListEntryCase{{"NegativeChildren"},
                      zovoza::LookupList::Children,
                      "-2",
                      "-10",
                      "",
                      "",
                      "A gyermekek száma nem lehet negatív!"},
        ListEntryCase{{"NegativeChildrensDays"},
                      zovoza::LookupList::Children,
                      "2",
                      "-10",
                      "",
                      "",
                      "A szabadnapok száma nem lehet negatív!"},
        ListEntryCase{{"BandEndingBeforeItStarts"},
                      zovoza::LookupList::VacationBands,
                      "30",
                      "20",
                      "25",
                      "",
                      "A korig nem lehet kisebb a kortólnál!"},
        ListEntryCase{{"BandWithLetters"},
                      zovoza::LookupList::VacationBands,
                      "harminc",
                      "40",
                      "25",
                      "",
                      "A kortól nem egész szám!"},
        ListEntryCase{{"BandWithNegativeDays"},
                      zovoza::LookupList::VacationBands,
                      "30",
                      "40",
                      "-1",
                      "",
                      "A szabadnapok száma nem lehet negatív!"}),
    testsupport::CaseName());

TEST_F(StaffBadInputTest, TheBandEditorAddsABandThatCountsInTheVacationDue) {
    ASSERT_TRUE(start(arguments()));
    auto* bands = program->windows().get<zovoza::TZovozalista>("Zovozaszabadsag");
    // isVisibleTo asks whether the button would be seen if the window were shown, so the window
    // itself need not be on screen.
    EXPECT_TRUE(widget(kEditorAdd, bands)->isVisibleTo(bands));
    auto* add = program->windows().get<zovoza::TZovozaegyebadatok>("Zovozaegyebadatok");
    add->SetListMode(static_cast<int>(zovoza::LookupList::VacationBands));
    EXPECT_EQ(add->windowTitle(), "Új kezelő szabadság");
    EXPECT_EQ(widget<QLabel>(kAddThirdLabel, add)->text(), "Szabadnap :");
    EXPECT_TRUE(widget<QLineEdit>(kAddThird, add)->isVisibleTo(add));
    // The vacation list has three fields, so setting its mode must hide the fourth and give the
    // third its own label.
    EXPECT_FALSE(widget<QLineEdit>(kAddFourth, add)->isVisibleTo(add));
    add->FormShow();
    widget<QLineEdit>(kAddFirst, add)->setText("0");
    widget<QLineEdit>(kAddSecond, add)->setText("150");
    widget<QLineEdit>(kAddThird, add)->setText("33");
    clickHidden(kAddOk, add);
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join("; ").toStdString();
    EXPECT_EQ(count("ALKSZABADNAP", "KORTOL = 0 and KORIG = 150 and SZABADNAPJAR = 33"), 1);
    // The band recorded last counts where bands overlap.
    ASSERT_TRUE(page().chooseOperator(worker));
    // The seeded bands sampled in the next test give 20 to 30 days, so 33 points to the band just
    // added. It runs from 0 to 150 and so covers the worker's age whatever the day is.
    EXPECT_EQ(widget<QLabel>(kVacationDue, &main())->text(), "33");
}

TEST_F(StaffBadInputTest, TheSeedHasTheVacationBandsOfTheLabourCode) {
    // Ages on both sides of a step are included: 24 gives 20 days and 25 gives 21, 44 gives 29 and
    // 45 gives 30. BETWEEN takes in both limits, so a band counts from its first year to its last.
    const struct {
        int age;
        int days;
    } cases[] = {{18, 20}, {24, 20}, {25, 21}, {30, 22}, {36, 25}, {44, 29}, {45, 30}, {70, 30}};
    for (const auto& c : cases)
        EXPECT_EQ(
            value("select SZABADNAPJAR from ALKSZABADNAP where :K between KORTOL and KORIG", {{"K", c.age}}).toInt(),
            c.days)
            << c.age;
}

// The list editors take no letters or sign in a count and no text beyond its column: what
// is typed stays as typed (nothing cut or dropped) and is refused by the field's rule.
TEST_F(StaffBadInputTest, TheListEditorsFieldsHoldWhatTheirColumnsHold) {
    ASSERT_TRUE(start(arguments()));
    auto* children = program->windows().get<zovoza::TZovozalista>("Zovozagyermek");
    children->FormShow();
    auto* number = widget<ui::DBEdit>(kEditorFirstField, children);
    // The rule is taken from the field itself, so the test checks what this editor was set up with
    // and not a rule of its own. fieldRefusal returns an empty text when the input is acceptable.
    const ui::FieldRule count = number->rule();
    for (const char* bad : {"abc", "-2", "1x", "12345678901234567"})
        EXPECT_FALSE(ui::fieldRefusal(QString::fromLatin1(bad), QStringLiteral("Gyermek"), count).isEmpty()) << bad;
    EXPECT_TRUE(ui::fieldRefusal(QStringLiteral("3"), QStringLiteral("Gyermek"), count).isEmpty());

    auto* education = program->windows().get<zovoza::TZovozalista>("Zovozavegzettseg");
    education->FormShow();
    auto* name = widget<ui::DBEdit>(kEditorFirstField, education);
    EXPECT_EQ(name->rule().length, 30);
    // A maximum length set on a QLineEdit would cut this text in setText. All 2000 characters must
    // remain, and the rule, with its limit of 30, refuses them instead.
    name->setText(QString(2000, QLatin1Char('x')));
    EXPECT_EQ(name->text().size(), 2000);
    EXPECT_EQ(ui::fieldRefusal(name->text(), QStringLiteral("Név"), name->rule()), ui::textTooLongMessage("Név", 30));
}

// ---- the operator's dates ----

struct EmptiedDateCase : NamedCase {
    const char* picker;
    const char* column;
    // A plain function pointer; the lambdas in the cases capture nothing and so convert to it.
    void (*empty)(QDateTimeEdit*);
};

class EmptiedDateTest : public StaffBadInputTest, public ::testing::WithParamInterface<EmptiedDateCase> {};

// A set date the operator empties is stored as no date, not as the zero date, and shows blank.
TEST_P(EmptiedDateTest, AnEmptiedDateIsStoredAsNoneAndShownBlank) {
    const EmptiedDateCase& c = GetParam();
    // Gives the column a known date, whatever SetUp left there: the worker has a birth date but no
    // pension fund date.
    exec(QStringLiteral("update ALK set %1 = '2015-06-01' where AZON = :A").arg(QLatin1String(c.column)),
         {{"A", worker}});
    startOnWorker();
    // Key events and focus changes need a shown, active window, so the main window is brought up
    // first.
    main().show();
    QApplication::setActiveWindow(&main());
    auto* picker = widget<QDateTimeEdit>(QLatin1String(c.picker), &page());
    ASSERT_TRUE(picker->isEnabled());
    EXPECT_EQ(picker->text(), "2015.06.01.");

    picker->setFocus();
    c.empty(picker);
    EXPECT_EQ(picker->text().trimmed(), "");
    // Leaving the page is what saves it; the database is not read before this.
    page().leavePage();
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('|').toStdString();
    const QString read = QStringLiteral("select %1 from ALK where AZON = %2").arg(QLatin1String(c.column)).arg(worker);
    // A null value is required. A zero date would not be null and fails here, even if the picker
    // showed it blank.
    EXPECT_TRUE(committedValue(read).isNull()) << committedValue(read).toString().toStdString();

    // Read again, the empty date stays blank and a new one can be set.
    ASSERT_TRUE(page().chooseOperator(op));
    // Another operator was chosen in between, so coming back loads this one anew and does not just
    // keep the blank already on screen.
    ASSERT_TRUE(page().chooseOperator(worker));
    EXPECT_EQ(picker->text().trimmed(), "");
    picker->setDate(QDate(2016, 7, 2));
    page().leavePage();
    EXPECT_EQ(committedValue(read).toDate(), QDate(2016, 7, 2));
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EmptiedDateTest,
    ::testing::Values(EmptiedDateCase{{"BirthDateByDelete"},
                                      kBirthDate,
                                      "SZULDATUM",
                                      [](QDateTimeEdit* e) { QTest::keyClick(e, Qt::Key_Delete); }},
                      EmptiedDateCase{{"PensionFundDateByDelete"},
                                      kPensionFundDate,
                                      "MNYPDATUM",
                                      [](QDateTimeEdit* e) { QTest::keyClick(e, Qt::Key_Delete); }},
                      EmptiedDateCase{{"BirthDateTypedAway"},
                                      kBirthDate,
                                      "SZULDATUM",
                                      [](QDateTimeEdit* e) {
                                          // Here the text is removed as an operator would delete
                                          // it, instead of by the Delete key alone. Moving the
                                          // focus to the name field then makes the picker finish
                                          // its edit.
                                          e->selectAll();
                                          QTest::keyClick(e, Qt::Key_Backspace);
                                          e->window()->findChild<QLineEdit*>(kOperatorName)->setFocus();
                                      }}),
    testsupport::CaseName());

// ---- the vacation sheet ----

// After printing "Szabadság" the page and its operator picker still show the same one.
TEST_F(StaffBadInputTest, PrintingTheVacationSheetKeepsTheOperatorOnScreen) {
    startOnWorker();
    ASSERT_TRUE(page().chooseOperator(op));
    ASSERT_NE(dataset("Alk").currentIndex(), 0);  // not the list's first, where a reread would land
    bool previewed = false;
    // click() below does not return while the modal preview is open, so the closing has to be
    // queued beforehand. The timer fires in the preview's own event loop and rejects it. With no
    // dialog open, qobject_cast gives null and previewed stays false.
    QTimer::singleShot(0, [&] {
        if (auto* preview = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            previewed = true;
            preview->reject();
        }
    });
    widget<QPushButton>(kVacationSheet, &main())->click();
    EXPECT_TRUE(previewed);
    EXPECT_EQ(page().chosenOperator(), op);
    // Page and picker are checked separately, as one could go back to another operator while the
    // other did not.
    EXPECT_EQ(widget<QComboBox>(kOperatorList, &main())->currentText(), "Személyzetis Zita");
}

// ---- employment periods ----

TEST_F(StaffBadInputTest, KilepesEndsTheOpenPeriodOrRecordsAClosedOne) {
    startOnWorker();
    auto* dialog = program->windows().get<zovoza::TAlkkibelepesfelvetel>("Alkkibelepesfelvetel");
    dialog->FormShow();
    auto* leaving = widget<QDateEdit>(kPeriodLeaving, dialog);
    // The leaving date can be set once the box is ticked; unticked, the picker is disabled.
    EXPECT_FALSE(leaving->isEnabled());
    widget<QCheckBox>(kPeriodLeavingCheck, dialog)->setChecked(true);
    EXPECT_TRUE(leaving->isEnabled());
    // The open period's entry is proposed.
    EXPECT_EQ(widget<QDateEdit>(kPeriodEntry, dialog)->date(), QDate(2020, 1, 1));
    // One day before the entry of 2020-01-01, the nearest date that must be refused.
    leaving->setDate(QDate(2019, 12, 31));
    clickHidden(kPeriodOk, dialog);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"A kilépés nem lehet korábbi a belépésnél!"});
    EXPECT_EQ(count("ALKKIBELEPES", "KILEPESDATUM is not null"), 0);

    ui::Messages::clearShown();
    leaving->setDate(QDate(2026, 2, 28));
    clickHidden(kPeriodOk, dialog);
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join("; ").toStdString();
    // Still one row: the leaving date went into the open period and no second one was added.
    EXPECT_EQ(count("ALKKIBELEPES", "ALKAZON = :A", {{"A", worker}}), 1);
    EXPECT_EQ(value("select KILEPESDATUM from ALKKIBELEPES where ALKAZON = :A", {{"A", worker}}).toDate(),
              QDate(2026, 2, 28));

    // No period open: a closed one is recorded whole.
    dialog->FormShow();
    // Starts after the first period's end on 2026-02-28, which is now closed, so there is no open
    // period left to end.
    widget<QDateEdit>(kPeriodEntry, dialog)->setDate(QDate(2026, 3, 2));
    widget<QCheckBox>(kPeriodLeavingCheck, dialog)->setChecked(true);
    leaving->setDate(QDate(2026, 3, 6));
    clickHidden(kPeriodOk, dialog);
    EXPECT_EQ(count("ALKKIBELEPES", "ALKAZON = :A and BELEPESDATUM = :B and KILEPESDATUM = :K",
                    {{"A", worker}, {"B", QDate(2026, 3, 2)}, {"K", QDate(2026, 3, 6)}}),
              1);
    EXPECT_EQ(count("ALKKIBELEPES", "ALKAZON = :A", {{"A", worker}}), 2);
}

// ---- holidays and years ----

class HolidayAndYearInputTest : public StaffBadInputTest {
protected:
    // gtest skips the test body after a fatal failure in SetUp, so the tests here can rely on a
    // running program. No operator is chosen, as years and holidays do not need one.
    void SetUp() override {
        StaffBadInputTest::SetUp();
        ASSERT_TRUE(start(arguments()));
        ui::Messages::clearShown();
    }
    zovoza::TEvfelvetel& yearDialog() { return *program->windows().get<zovoza::TEvfelvetel>("Evfelvetel"); }
    // The window is owned by the program's window list; a reference is handed out, and each call
    // asks the list again.
    zovoza::TStaffNapokfelvetel& holidayDialog() {
        return *program->windows().get<zovoza::TStaffNapokfelvetel>("Napokfelvetel");
    }
};

TEST_F(HolidayAndYearInputTest, ADayNoCalendarHasIsRefused) {
    yearDialog().FormShow();
    const struct {
        // The mask puts in the points and leaves blanks for missing digits, so "5" is shown as "5
        // .  ." and "1345" as "13.45.".
        const char* typed;  // as the masked field takes it
        const char* shown;
    } cases[] = {{"1345", "13.45."}, {"5", "5 .  ."}, {"0230", "02.30."}, {"0001", "00.01."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ui::Messages::clearShown();
        auto* date = widget<QLineEdit>(kHolidayDate, &holidayDialog());
        date->clear();
        date->setText(QString::fromLatin1(c.typed));
        // Makes sure the mask took the digits as meant; otherwise the refusal below could be about
        // some other text.
        ASSERT_EQ(holidayDialog().typedDate(), QString::fromLatin1(c.shown));
        clickHidden(kHolidayOk, &holidayDialog());
        EXPECT_EQ(
            ui::Messages::shownTexts(),
            QStringList{QStringLiteral("Nem létező nap: %1! A dátumot hónap.nap. formában adja meg (például 12.24.).")
                            .arg(QString::fromLatin1(c.shown).trimmed())});
        // Rows with a key up to 7 are left aside, so the count sees a day added by the test and
        // nothing else.
        EXPECT_EQ(count("NAPOK", "AZON > 7"), 0);
    }
    // 29 February is a day of some years.
    auto* date = widget<QLineEdit>(kHolidayDate, &holidayDialog());
    date->clear();
    // The day is stored as month and day without a year, so it is accepted although 2026 has no 29
    // February.
    date->setText("0229");
    ui::Messages::clearShown();
    clickHidden(kHolidayOk, &holidayDialog());
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
    EXPECT_EQ(count("NAPOK", "AZON > 7 and MEGNEV = '02.29.'"), 1);
}

TEST_F(HolidayAndYearInputTest, AHolidayEditedInTheListIsKeptOnMegse) {
    zovoza::AddHoliday(program->dm(), "12.24.", "Szenteste", op);
    yearDialog().FormShow();
    db::Dataset& holidays = dataset("Napok");
    ASSERT_TRUE(holidays.locate("MEGNEV", "12.24."));
    holidays.edit();
    // The change is left unposted in the dataset, so nothing but the button below can store it.
    holidays.setField("MEGJEGY", "Karácsony előtt");
    // Cancel closes the dialog but posts the pending edit, so a holiday changed in the list is not
    // lost.
    clickHidden(kYearCancel, &yearDialog());
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join("; ").toStdString();
    EXPECT_EQ(committedValue("select MEGJEGY from NAPOK where MEGNEV = '12.24.'").toString(), "Karácsony előtt");

    // A day no calendar has keeps the dialog for correction and stores nothing.
    yearDialog().FormShow();
    ASSERT_TRUE(holidays.locate("MEGNEV", "12.24."));
    holidays.edit();
    holidays.setField("MEGNEV", "13.45.");
    clickHidden(kYearCancel, &yearDialog());
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{"Nem létező nap: 13.45.! A dátumot hónap.nap. formában adja meg (például 12.24.)."});
    EXPECT_EQ(committedValue("select count(*) from NAPOK where MEGNEV = '13.45.'").toInt(), 0);
    // The row is still being edited, so the operator can correct the day in place.
    EXPECT_EQ(holidays.state(), db::Dataset::State::Edit);
    // Drops the bad day, which would otherwise still be pending when the test ends.
    holidays.cancel();
}

TEST_F(HolidayAndYearInputTest, AYearWithoutDatesIsRefusedBeforeTheDatabase) {
    yearDialog().FormShow();
    // 1899 and 3000 lie one year outside the allowed range on either side, and 0000 is four digits
    // that make no usable year.
    for (const char* bad : {"0000", "1899", "3000"}) {
        SCOPED_TRACE(bad);
        ui::Messages::clearShown();
        widget<QLineEdit>(kYear, &yearDialog())->setText(QString::fromLatin1(bad));
        yearDialog().onOkClicked();
        EXPECT_EQ(ui::Messages::shownTexts(), QStringList{"Az év 1900 és 2999 között legyen (például 2025)!"});
        // The one row is the year added in SetUp.
        EXPECT_EQ(count("EVEK"), 1);
        // The same text goes straight to the procedure, which has to refuse it with its own error
        // code even when no dialog has checked it.
        const db::DbError e = callRefused("PROC_EVEK_BESZURAS", {{"MEGNEV", bad}, {"ALKAZON", op}});
        EXPECT_TRUE(e.message().contains("E_EVEK_EVSZAM")) << e.message().toStdString();
    }
}

TEST_F(HolidayAndYearInputTest, ANewYearGivesEveryOperatorTheirWageRows) {
    // All the worker's rows get the same rate, so it does not matter which of them the new year
    // takes as the latest.
    exec("update ALKBER set NETTOORABER = 1500 where ALKAZON = :A", {{"A", worker}});
    zovoza::CreateOrCompleteYear(program->dm(), "2027", "", {op, 1});
    const int next = value("select AZON from EVEK where MEGNEV = '2027'").toInt();
    // A missing year would read as key 0, and the counts below would then fail for a misleading
    // reason.
    ASSERT_GT(next, 0);
    for (int key : {worker, op}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(count("ALKBER", "ALKAZON = :A and EVEKAZON = :E", {{"A", key}, {"E", next}}), 12);
    }
    // The rates go on from the operator's latest row.
    EXPECT_EQ(count("ALKBER", "ALKAZON = :A and EVEKAZON = :E and NETTOORABER = 1500", {{"A", worker}, {"E", next}}),
              12);
    // The operator with key 1 is the exception to the test's name: it gets no wage rows, in the
    // new year or any other.
    EXPECT_EQ(count("ALKBER", "ALKAZON = 1"), 0);
}

}  // namespace
