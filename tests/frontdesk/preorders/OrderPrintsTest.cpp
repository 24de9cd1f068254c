// The pre-order list's roll prints and the work sheet, on the test's database, offscreen, each
// print read back as PDF text: the counter list's parts, the summary codes, titles and copies
// per production post, and the work sheet per post with the workstation's units.
#include "frontdesk/preorders/Kajarendeles.h"
#include "frontdesk/preorders/Kajarendelesmunkalap.h"
#include "frontdesk/preorders/OrderListColours.h"
#include "frontdesk/preorders/OrderPrints.h"
#include "frontdesk/preorders/WorkSheetData.h"
#include "shared/RadioGroup.h"
#include "tests/frontdesk/preorders/PreOrdersFixture.h"
#include "tests/report/ReportTestUtil.h"
#include "tests/support/Wait.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace kelvora;
using namespace preorderstest;
using reporttest::compact;
using reporttest::pdfText;

namespace {

// The work sheet's controls, by their designer names.
constexpr char kSheetAllPosts[] = "RadioButton1";
constexpr char kSheetOnePost[] = "RadioButton2";
constexpr char kSheetPost[] = "DBLookupComboBox1";
constexpr char kSheetFirstDate[] = "DateTimePicker1";
constexpr char kSheetLastDate[] = "DateTimePicker2";
// Read through QLineEdit in the tests, so any text can be set in it, even one that is no time of
// day.
constexpr char kSheetLastTime[] = "MaskEdit2";
constexpr char kSheetLastWeekday[] = "Label4";
constexpr char kSheetPrint[] = "BitBtn2";

// Division rounded up, with one part as the least: 41 orders by 40 leave one over and need a
// second part, 80 by 40 fill two exactly, and 0 orders still count as one part.
TEST(CounterListParts, PartsOfAtMostNOrders) {
    const struct {
        int orders, perPart, parts;
    } cases[] = {{40, 40, 1}, {41, 40, 2}, {80, 40, 2}, {81, 40, 3}, {0, 40, 1}, {5, 1, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(CounterListParts(c.orders, c.perPart), c.parts) << c.orders << " / " << c.perPart;
}

// Leading zeros are dropped ("007" is 7), while a count of zero, an empty text and a number too
// large for an int all give an empty optional, so a caller cannot divide by zero.
TEST(CounterListParts, AZeroOrUnreadableCountIsNoCount) {
    EXPECT_EQ(OrdersPerPart(QStringLiteral("40")), 40);
    EXPECT_EQ(OrdersPerPart(QStringLiteral("007")), 7);
    for (const char* refused : {"0", "00", "", "99999999999"})
        EXPECT_FALSE(OrdersPerPart(QString::fromLatin1(refused)).has_value()) << refused;
}

// Every combination the buttons make, its code and what the code names.
TEST(SummaryCodes, CodeNamesTheProcedureAndMode) {
    // A code is a base number from the three flags, with a digit appended for the kind: nothing
    // for All, 1 for Customer, 2 for Business. Window on or off gives 6 or 7, with unit 14 or 15,
    // with perPost 16 or 17, with both 18 or 19. So perPost, window, no unit and Business make 16
    // and then 162.
    const struct {
        bool perPost, window, unit;
        OrderKind kind;
        int code;
        const char* ordered;
        const char* unproduced;
    } cases[] = {
        {false, true, false, OrderKind::All, 6, "Proc_KMTorzs_Gyartas_Mind", "Proc_KMTorzs_Gyartas_N_Mind"},
        {false, true, false, OrderKind::Customer, 61, "Proc_KMTorzs_Gyartas_Vevo", "Proc_KMTorzs_Gyartas_N_Vevo"},
        {false, true, false, OrderKind::Business, 62, "Proc_KMTorzs_Gyartas_Uzlet", "Proc_KMTorzs_Gyartas_N_Uzlet"},
        {false, false, false, OrderKind::All, 7, "Proc_KMTorzs_Gyartas_Mind", "Proc_KMTorzs_Gyartas_N_Mind"},
        {false, false, false, OrderKind::Customer, 71, "Proc_KMTorzs_Gyartas_Vevo", "Proc_KMTorzs_Gyartas_N_Vevo"},
        {false, false, false, OrderKind::Business, 72, "Proc_KMTorzs_Gyartas_Uzlet", "Proc_KMTorzs_Gyartas_N_Uzlet"},
        {false, true, true, OrderKind::All, 14, "Proc_KMTorzs_Gyartas_Mind", "Proc_KMTorzs_Gyartas_N_Mind"},
        {false, true, true, OrderKind::Customer, 141, "Proc_KMTorzs_Gyartas_Vevo", "Proc_KMTorzs_Gyartas_N_Vevo"},
        {false, true, true, OrderKind::Business, 142, "Proc_KMTorzs_Gyartas_Uzlet", "Proc_KMTorzs_Gyartas_N_Uzlet"},
        {false, false, true, OrderKind::All, 15, "Proc_KMTorzs_Gyartas_Mind", "Proc_KMTorzs_Gyartas_N_Mind"},
        {false, false, true, OrderKind::Customer, 151, "Proc_KMTorzs_Gyartas_Vevo", "Proc_KMTorzs_Gyartas_N_Vevo"},
        {false, false, true, OrderKind::Business, 152, "Proc_KMTorzs_Gyartas_Uzlet", "Proc_KMTorzs_Gyartas_N_Uzlet"},
        {true, true, false, OrderKind::All, 16, "Proc_KMTorzs_Gyartas_Mind", "Proc_KMTorzs_Gyartas_N_Mind"},
        {true, true, false, OrderKind::Customer, 161, "Proc_KMTorzs_Gyartas_Vevo", "Proc_KMTorzs_Gyartas_N_Vevo"},
        {true, true, false, OrderKind::Business, 162, "Proc_KMTorzs_Gyartas_Uzlet", "Proc_KMTorzs_Gyartas_N_Uzlet"},
        {true, false, false, OrderKind::All, 17, "Proc_KMTorzs_Gyartas_Mind", "Proc_KMTorzs_Gyartas_N_Mind"},
        {true, false, false, OrderKind::Customer, 171, "Proc_KMTorzs_Gyartas_Vevo", "Proc_KMTorzs_Gyartas_N_Vevo"},
        {true, false, false, OrderKind::Business, 172, "Proc_KMTorzs_Gyartas_Uzlet", "Proc_KMTorzs_Gyartas_N_Uzlet"},
        {true, true, true, OrderKind::All, 18, "Proc_KMTorzs_Gyartas_Mind", "Proc_KMTorzs_Gyartas_N_Mind"},
        {true, true, true, OrderKind::Customer, 181, "Proc_KMTorzs_Gyartas_Vevo", "Proc_KMTorzs_Gyartas_N_Vevo"},
        {true, true, true, OrderKind::Business, 182, "Proc_KMTorzs_Gyartas_Uzlet", "Proc_KMTorzs_Gyartas_N_Uzlet"},
        {true, false, true, OrderKind::All, 19, "Proc_KMTorzs_Gyartas_Mind", "Proc_KMTorzs_Gyartas_N_Mind"},
        {true, false, true, OrderKind::Customer, 191, "Proc_KMTorzs_Gyartas_Vevo", "Proc_KMTorzs_Gyartas_N_Vevo"},
        {true, false, true, OrderKind::Business, 192, "Proc_KMTorzs_Gyartas_Uzlet", "Proc_KMTorzs_Gyartas_N_Uzlet"},
    };
    // Each row is checked both ways: the flags must give the code, and the code must give the
    // choice back for either family.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(SummaryCode(c.perPost, c.window, c.unit, c.kind), c.code);
        for (const SummaryFamily family : {SummaryFamily::Ordered, SummaryFamily::Unproduced}) {
            const std::optional<SummaryChoice> choice = SummaryOf(family, c.code);
            ASSERT_TRUE(choice.has_value());
            // The procedure depends on family and kind alone; window, unit and perPost never
            // change it in this table, they only change the mode.
            EXPECT_EQ(choice->procedure,
                      QString::fromLatin1(family == SummaryFamily::Ordered ? c.ordered : c.unproduced));
            // The mode is the code without its kind digit: 182 gives 18 and 61 gives 6, while 19
            // stays as it is. The limit of 60 separates the two forms because bare codes end at 19
            // and the smallest one with a kind digit is 61.
            EXPECT_EQ(choice->mode, c.code >= 60 ? c.code / 10 : c.code);
            // The unit flag is not compared here; it shows in the mode, as 6 against 14 for the
            // same window and scope.
            EXPECT_EQ(choice->kind, c.kind);
            EXPECT_EQ(choice->window, c.window);
            EXPECT_EQ(choice->perPost, c.perPost);
        }
    }
    // Some strays lie next to the bare codes 6, 7 and 14 to 19. Others carry a kind digit that
    // does not exist: 60 must not pass as 6 with no kind, nor 63 and 143 as a third kind.
    for (int stray : {0, 5, 8, 13, 20, 60, 63, 143, 200})
        EXPECT_FALSE(SummaryOf(SummaryFamily::Ordered, stray).has_value()) << stray;
}

// The kind gives the word in front and the family the part in brackets. The match is exact, spaces
// and accents included, unlike the print checks below, which compare compacted text.
TEST(SummaryCodes, Titles) {
    const struct {
        SummaryFamily family;
        OrderKind kind;
        const char* title;
    } cases[] = {
        {SummaryFamily::Ordered, OrderKind::All, "MIND (Összes megrendelt)"},
        {SummaryFamily::Ordered, OrderKind::Customer, "VEVÖ (Összes megrendelt)"},
        {SummaryFamily::Ordered, OrderKind::Business, "ÜZLET (Összes megrendelt)"},
        {SummaryFamily::Unproduced, OrderKind::All, "MIND (Nincs legyártva)"},
        {SummaryFamily::Unproduced, OrderKind::Customer, "VEVÖ (Nincs legyártva)"},
        {SummaryFamily::Unproduced, OrderKind::Business, "ÜZLET (Nincs legyártva)"},
    };
    for (const auto& c : cases) EXPECT_EQ(SummaryTitle(c.family, c.kind), QString::fromUtf8(c.title));
}

// Fixture for the prints. A test writes its posts and orders first, then calls open(), sets the
// radio groups and presses a button; each finished roll lands as text in printed, with its printer
// at the same index in printers.
class OrderPrintsTest : public PreOrdersTest {
protected:
    void SetUp() override {
        PreOrdersTest::SetUp();
        deskAtBuffet();
    }
    void TearDown() override {
        // The list is empty when a test never called open(). Hiding comes before the base
        // teardown, because the window object itself lives on until the fixture is destroyed.
        if (list) list->hide();
        PreOrdersTest::TearDown();
    }
    // A production post that makes and prints, and a product made there.
    int post(const char* name) {
        // The insert procedure hands back the new post's key, which the tests pass on to makeAt().
        const int key = call(QStringLiteral("PROC_KAJAGYPOSZT_BESZURAS"),
                             {{"MEGNEV", QString::fromUtf8(name)}, {"MEGJEGY", ""}, {"ALKAZON", anna}})
                            .value(QStringLiteral("AZONOSITO"))
                            .toInt();
        // The insert call has no parameter for this flag, so it is set by a separate update on the
        // new row.
        exec(QStringLiteral("update KAJAGYPOSZT set NYOMTATASBAN = 'T' where AZON = :A"), {{"A", key}});
        return key;
    }
    // The post belongs to the product, not to the order line: every order for this product counts
    // at that post.
    void makeAt(int productKey, int postKey) {
        exec(QStringLiteral("update KAJA set KAJAGYPOSZTAZON = :P where AZON = :A"),
             {{"P", postKey}, {"A", productKey}});
    }
    // The list on the production desk (today's orders of every unit), its prints read back.
    void open() {
        // Eight o'clock lies before every deadline the tests use, the earliest being nine, so the
        // orders are still ahead when the list opens.
        clock.setNow(todayAt(8));
        list = std::make_unique<TKajarendeles>(*dm, deskSession());
        list->setClock(clock);
        // Stands in for the printer: each prepared report is rendered to PDF and read back as
        // compacted text. It runs once per roll, so the size of printed is the number of rolls.
        list->setPrintOutput([this](const report::PreparedReport& p, const QString& printer) {
            printed << compact(pdfText(p));
            printers << printer;
        });
        // Mode, clock and print output are all in place before the window is first shown.
        list->SetOpenMode(TKajarendeles::ProductionDesk);
        testedWindow = list.get();
        list->show();
        list->activateWindow();
        // Focus checks such as hasFocus() need an active window, hence the wait for activation as
        // well as visibility. A failed ASSERT here leaves only open(), not the calling test.
        ASSERT_TRUE(testsupport::waitUntil([this] { return list->isVisible() && list->isActiveWindow(); }));
    }
    void radio(const char* group, int index) {
        widget<ui::TRadioGroup>(QString::fromLatin1(group), list.get())->setItemIndex(index);
    }
    // The answer is queued before the click, because the question comes up while the click is
    // still being handled. One Yes covers all rolls of that print.
    void printWith(const char* button) {
        answer(ui::Answer::Yes);
        click(QString::fromLatin1(button), list.get());
    }
    // The part is compacted the same way as the stored print, so expectations may be written with
    // natural spacing.
    static bool has(const QString& text, const char* part) { return text.contains(compact(QString::fromUtf8(part))); }

    std::unique_ptr<TKajarendeles> list;
    QStringList printed;
    QStringList printers;
};

// 41 orders in parts of 40: two rolls; every part keeps the status filter and the secondary
// sort of the list, so a handed-out order never shows under "Kiadatlan".
TEST_F(OrderPrintsTest, CounterListPrintsInPartsKeepingFilterAndSort) {
    // Numbers are padded to two digits so that sorting by name as text follows the number: "02"
    // comes before "10".
    for (int i = 1; i <= 41; ++i) order(QStringLiteral("Vevő %1").arg(i, 2, 10, QLatin1Char('0')), todayAt(10), buffet);
    const int handedOut = order(QStringLiteral("Kiadva Kata"), todayAt(11), buffet);
    setStatus(handedOut, 2);
    // Same name: the deadline decides, earlier first.
    order(QStringLiteral("Vevő 01"), todayAt(9), buffet);
    open();
    // Without this filter "Kiadva Kata" would be listed too, and by name she would stand ahead of
    // every "Vevő".
    radio(kListStatus, 2);  // "Kiadatlan"
    radio(kListSort, 1);    // by name, then deadline
    // The count field is left at its starting value, which gives the parts of 40.
    printWith(kListCounterList);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(has(printed[0], "ELÖRENDELÉSEK"));
    EXPECT_TRUE(has(printed[0], "ÖSSZES EGYSÉG"));
    // With the second "Vevő 01", 42 orders pass the filter. The first roll holds both of those and
    // 02 to 39, which makes 40; 40 and 41 go to the second roll.
    EXPECT_TRUE(has(printed[0], "Vevö : Vevő 39"));
    EXPECT_FALSE(has(printed[0], "Vevő 40"));
    EXPECT_TRUE(has(printed[1], "Vevö : Vevő 40"));
    EXPECT_TRUE(has(printed[1], "Vevö : Vevő 41"));
    for (const QString& roll : printed) EXPECT_FALSE(has(roll, "Kiadva Kata"));
    const QString early = compact(QStringLiteral("Határidö : %1").arg(todayAt(9).toString("yyyy.MM.dd hh:mm")));
    const QString late = compact(QStringLiteral("Határidö : %1").arg(todayAt(10).toString("yyyy.MM.dd hh:mm")));
    // The nine o'clock order was saved last, so plain order of entry would put ten o'clock first;
    // only the deadline as second sort key gives this result.
    EXPECT_LT(printed[0].indexOf(early), printed[0].indexOf(late)) << printed[0].toStdString();
    EXPECT_TRUE(has(printed[0], "Torta")) << "each order lists its lines";
    EXPECT_EQ(printers, (QStringList{QStringLiteral("Default"), QStringLiteral("Default")}));
}

TEST_F(OrderPrintsTest, CounterListOfFortyOrEightyOrdersFillsWholeParts) {
    for (int i = 1; i <= 80; ++i) order(QStringLiteral("Vevő %1").arg(i, 2, 10, QLatin1Char('0')), todayAt(10), buffet);
    open();
    // Parts of 80 take all orders on one roll, 40 fills two exactly, and 79 leaves a single order
    // for a second roll.
    const QStringList perPart{QStringLiteral("80"), QStringLiteral("40"), QStringLiteral("79")};
    const int rolls[] = {1, 2, 2};
    for (int i = 0; i < perPart.size(); ++i) {
        // Rolls pile up across prints, so the list is emptied before each count.
        printed.clear();
        widget<QLineEdit>(kListOrdersPerPart, list.get())->setText(perPart[i]);
        printWith(kListCounterList);
        EXPECT_EQ(printed.size(), rolls[i]) << perPart[i].toStdString();
    }
}

TEST_F(OrderPrintsTest, ZeroOrdersPerPartIsRefusedAndNothingPrints) {
    order(QStringLiteral("Anita"), todayAt(10), buffet);
    open();
    auto* field = widget<QLineEdit>(kListOrdersPerPart, list.get());
    field->setText(QStringLiteral("0"));
    // Clicked without a queued Yes: the count is refused with a single message and no print is
    // started.
    click(kListCounterList, list.get());
    EXPECT_TRUE(printed.isEmpty());
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains(QStringLiteral("Ren/old:")));
    // The refused text stays in the field and the focus returns there, ready to be corrected.
    EXPECT_EQ(field->text(), "0");
    EXPECT_TRUE(field->hasFocus());
}

// Scope "Poszt" with lines at two posts: the counter list ("&P") and the summary ("&G") print
// once per post, marked 2/1 and 2/2 with its name, each copy only that post's lines.
TEST_F(OrderPrintsTest, PerPostPrintsOneCopyPerPostWithOnlyItsLines) {
    // Copies follow the posts by name, so "Konyha" is the first and "Pékség" the second. The mark
    // puts the total first: 2/1 is copy one of two.
    makeAt(cake, post("Konyha"));
    makeAt(bread, post("Pékség"));
    patternLine(anna, buffet, cake, "2", "5000");
    patternLine(anna, buffet, bread, "3", "500");
    // One order takes both lines gathered for this user and unit, so it has to appear on both
    // copies, each time with half its content.
    saveOrder(anna, buffet, QStringLiteral("Anita"), todayAt(10));
    open();
    radio(kListPrintScope, 1);
    // The two prints set quantity and name in opposite order, "2Torta" on the counter list and
    // "Torta2" on the summary. The heading has to stand on every copy, not just the first.
    const struct {
        const char* button;
        const char* kitchenLine;
        const char* bakeryLine;
        const char* heading;
    } cases[] = {{kListCounterList, "2Torta", "3Kenyér", "Vevö : Anita"},
                 {kListAllProducts, "Torta2", "Kenyér3", "MIND"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        printed.clear();
        printWith(c.button);
        ASSERT_EQ(printed.size(), 2);
        EXPECT_TRUE(has(printed[0], "2/1") && has(printed[0], "Konyha") && has(printed[0], c.kitchenLine));
        EXPECT_FALSE(has(printed[0], "Kenyér"));
        EXPECT_TRUE(has(printed[1], "2/2") && has(printed[1], "Pékség") && has(printed[1], c.bakeryLine));
        EXPECT_FALSE(has(printed[1], "Torta"));
        for (const QString& roll : printed) EXPECT_TRUE(has(roll, c.heading));
    }
}

// "&N" on business orders in the window: the unproduced family's business procedure, titled so.
TEST_F(OrderPrintsTest, SummaryTakesTheProcedureOfTheFamilyAndKind) {
    patternLine(anna, buffet, cake, "4", "5000");
    // The trailing true makes this a business order. Saving uses up the gathered lines, so the
    // next order holds only its bread and the full total stays at "Torta4".
    saveOrder(anna, buffet, QStringLiteral("Üzlet Bt."), todayAt(10), true);
    patternLine(anna, buffet, bread, "7", "500");
    saveOrder(anna, buffet, QStringLiteral("Vevő Vera"), todayAt(11));
    open();
    radio(kListKind, 2);  // "Üzlet"
    printWith(kListUnproduced);
    radio(kListKind, 0);
    printWith(kListAllProducts);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(has(printed[0], "ÜZLET (Nincs legyártva)"));
    EXPECT_TRUE(has(printed[0], "Torta4"));
    EXPECT_FALSE(has(printed[0], "Kenyér"));
    EXPECT_TRUE(has(printed[1], "MIND (Összes megrendelt)"));
    EXPECT_TRUE(has(printed[1], "Torta4") && has(printed[1], "Kenyér7"));
    // The test sets no dates or times: the list opens with the whole of today as its window, and
    // the summary prints that window.
    const QString window = DeadlineWindowText(today, QStringLiteral("00:00"), today, QStringLiteral("23:59"));
    EXPECT_TRUE(printed[0].contains(compact(window)));
}

// Splitting by post needs at least two posts with lines; with one, the summary falls back to the
// ordinary roll without a copy mark.
TEST_F(OrderPrintsTest, SummaryPerPostWithOnePostPrintsOneAllPostsRoll) {
    makeAt(cake, post("Konyha"));
    order(QStringLiteral("Anita"), todayAt(10), buffet);
    open();
    radio(kListPrintScope, 1);
    printWith(kListAllProducts);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_FALSE(has(printed[0], "1/1"));
    EXPECT_TRUE(has(printed[0], "Torta"));
}

TEST_F(OrderPrintsTest, NoAnswerPrintsNothing) {
    order(QStringLiteral("Anita"), todayAt(10), buffet);
    open();
    // Each button asks its own question, so a No is queued for every click.
    for (const char* button : {kListCounterList, kListAllProducts, kListUnproduced}) {
        answer(ui::Answer::No);
        click(QString::fromLatin1(button), list.get());
    }
    EXPECT_TRUE(printed.isEmpty());
}

// Uses the same order helpers and the same printed and printers lists, but opens the work sheet
// instead of the list. The inherited list stays empty, which the base teardown allows for.
class WorkSheetTest : public OrderPrintsTest {
protected:
    void openSheet() {
        sheet = std::make_unique<TKajarendelesmunkalap>(*dm, deskSession(), clock);
        sheet->setPrintOutput([this](const report::PreparedReport& p, const QString& printer) {
            printed << compact(pdfText(p));
            printers << printer;
        });
        sheet->show();
        sheet->activateWindow();
        ASSERT_TRUE(testsupport::waitUntil([this] { return sheet->isVisible() && sheet->isActiveWindow(); }));
    }
    void TearDown() override {
        // The sheet may be empty if openSheet() was not reached; it is hidden before the base
        // teardown runs.
        if (sheet) sheet->hide();
        OrderPrintsTest::TearDown();
    }
    std::unique_ptr<TKajarendelesmunkalap> sheet;
};

// "Mind" with three posts of which one has nothing due: two sheets, with the units of the
// workstation's settings.
TEST_F(WorkSheetTest, AllPostsPrintsASheetPerPostWithRowsOnly) {
    const int kitchen = post("Konyha");
    const int bakery = post("Pékség");
    // This post gets no product, so nothing can be due there and it must be skipped without an
    // empty sheet.
    post("Cukrászat");
    makeAt(cake, kitchen);
    makeAt(bread, bakery);
    patternLine(anna, buffet, cake, "2", "5000");
    saveOrder(anna, buffet, QStringLiteral("Anita"), todayAt(10));
    patternLine(anna, south, bread, "3", "500");
    saveOrder(anna, south, QStringLiteral("Bence"), todayAt(12));
    // One row holds the workstation's settings: its first two units become the leading unit
    // columns, and PRINTERA4 names the printer expected below. It is written before the sheet
    // opens.
    exec(QStringLiteral(
             "update IBINI set MUNKALAPEGYSEG1 = :B, MUNKALAPEGYSEG2 = :D, PRINTERA4 = 'Irodai' where AZON = 5"),
         {{"B", buffet}, {"D", south}});
    openSheet();
    EXPECT_TRUE(widget<QRadioButton>(kSheetAllPosts, sheet.get())->isChecked());
    // The work sheet prints straight away; no answer is queued because no question is expected.
    click(kSheetPrint, sheet.get());
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(has(printed[0], "MUNKALAP"));
    // The posts by name: Cukrászat has nothing due, then Konyha and Pékség.
    EXPECT_TRUE(has(printed[0], "Torta220")) << "the total, then the first unit's order and production";
    // Compacting runs the columns together. "Torta220" reads as total 2, first unit ordered 2,
    // produced 0. In "Kenyér330" the 3 and 0 after the total belong to the second unit, as the
    // first unit's cells are blank rather than zero.
    EXPECT_TRUE(has(printed[1], "Kenyér330")) << "the total, nothing at the first unit, then the second's";
    const QString window = DeadlineWindowText(today, QStringLiteral("00:00"), today, QStringLiteral("23:59"));
    EXPECT_TRUE(printed[0].contains(compact(window)));
    EXPECT_TRUE(has(printed[0], "Anna"));
    EXPECT_EQ(printers, (QStringList{QStringLiteral("Irodai"), QStringLiteral("Irodai")}));
    // After a run over all posts the combo box stands on the last post by name.
    EXPECT_EQ(widget<QComboBox>(kSheetPost, sheet.get())->currentText(), "Pékség");
}

TEST_F(WorkSheetTest, UnitKeysDefaultUntilTheWorkstationNamesThem) {
    WorkSheetData data(*dm);
    EXPECT_EQ(data.units(5), kDefaultWorkSheetUnits);
    exec(QStringLiteral("update IBINI set MUNKALAPEGYSEG3 = 77 where AZON = 5"));
    // Each unit falls back on its own: only the third was named, so 77 replaces one default and
    // the other four stay. The same object sees the update at once, so the settings are read anew
    // on each call.
    EXPECT_EQ(data.units(5), (WorkSheetUnits{2, 10, 77, 25, 26}));
    // Settings belong to one workstation; naming a unit for 5 leaves 6 on the defaults.
    EXPECT_EQ(data.units(6), kDefaultWorkSheetUnits);
}

// One post chosen; a time that is no time is refused naming its field, and nothing prints.
TEST_F(WorkSheetTest, OnePostAndABadTimeIsRefused) {
    const int kitchen = post("Konyha");
    makeAt(cake, kitchen);
    order(QStringLiteral("Anita"), todayAt(10), buffet);
    post("Pékség");
    openSheet();
    auto* posts = widget<QComboBox>(kSheetPost, sheet.get());
    // Starts with the post that has no products, so the empty case is tried before the one that
    // prints.
    posts->setCurrentIndex(posts->findText(QStringLiteral("Pékség")));
    widget<QRadioButton>(kSheetOnePost, sheet.get())->setChecked(true);
    click(kSheetPrint, sheet.get());
    EXPECT_TRUE(printed.isEmpty()) << "a post without rows gives no sheet";
    posts->setCurrentIndex(posts->findText(QStringLiteral("Konyha")));
    auto* lastTime = widget<QLineEdit>(kSheetLastTime, sheet.get());
    // The digits are well formed, but neither 25 hours nor 99 minutes exist. The chosen post has
    // an order due, so only the time can stop this print.
    lastTime->setText(QStringLiteral("25:99"));
    click(kSheetPrint, sheet.get());
    EXPECT_TRUE(printed.isEmpty());
    // A single message in total also shows that the earlier print of the empty post ended
    // silently.
    ASSERT_EQ(shownTexts().size(), 1);
    EXPECT_TRUE(shownTexts()[0].contains(QStringLiteral("Határidőig:")));
    EXPECT_TRUE(lastTime->hasFocus());
    // The same open sheet prints once the time is corrected; a refusal leaves nothing behind that
    // blocks the next attempt.
    lastTime->setText(QStringLiteral("23:59"));
    click(kSheetPrint, sheet.get());
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(has(printed[0], "Torta"));
}

TEST_F(WorkSheetTest, MovingTheStartDateMovesTheEndDate) {
    openSheet();
    auto* first = widget<QDateEdit>(kSheetFirstDate, sheet.get());
    auto* last = widget<QDateEdit>(kSheetLastDate, sheet.get());
    EXPECT_EQ(first->date(), today);
    // Setting the date in code raises the same change signal as a user's edit. The end date takes
    // the new start date itself, so the window does not end before it begins.
    first->setDate(today.addDays(5));
    EXPECT_EQ(last->date(), today.addDays(5));
    // The weekday label has to follow although the end date was moved by the form and not edited
    // directly.
    EXPECT_EQ(widget<QLabel>(kSheetLastWeekday, sheet.get())->text(), DeadlineWeekday(today.addDays(5), today).name);
}

}  // namespace
