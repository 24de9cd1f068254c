// The till period's product sales: the period's bounds, the workstation's filters and the
// rows drawn red, the operator list that never moves the program's operator, and the
// workbook read back.
#include "core/Session.h"
#include "core/TillReport.h"
#include "database/DataModule.h"
#include "frontdesk/cashdesk/Kasszakaja.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/Workbook.h"
#include "tests/frontdesk/FrontDeskTest.h"

#include <QCheckBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

// Two neighbouring days rather than one, so that a first day and a last day mixed up in the query
// would show in the tests.
const QDate kFirst(2026, 3, 9);
const QDate kLast(2026, 3, 10);

// The till period's product sales window's controls, by their designer names.
constexpr char kProductSalesOperators[] = "DBLookupComboBox1";
constexpr char kProductSalesAllOperators[] = "MyDBCheckBox9";
constexpr char kProductSalesByGroup[] = "MyDBCheckBox1";
constexpr char kProductSalesTotalRow[] = "MyDBCheckBox2";
constexpr char kProductSalesStore[] = "Edit1";
constexpr char kProductSalesIncome[] = "Edit2";
constexpr char kProductSalesCount[] = "Edit3";
constexpr char kProductSalesExit[] = "BitBtn1";
constexpr char kProductSalesExport[] = "BitBtn2";
constexpr char kProductSalesQuery[] = "BitBtn3";

// Each test starts with two operators and two products in warehouse 1, and with a window built on
// the same module and session the test inspects. Sales are not seeded: a test adds its own with
// sell() before show() loads the list, and later changes reach the list only through "Lekérdez".
class TillProductsTest : public frontdesktest::FrontDeskTest {
protected:
    void SetUp() override {
        FrontDeskTest::SetUp();
        // The export writes this moment into its closing line, so the workbook tests can expect
        // the exact text "2026.03.10. 18:00:00".
        clock.setNow(QDateTime(kLast, QTime(18, 0)));
        // KASSZAMIND "F" limits the list to the chosen operator, and KASSZAFIZMOD 0 lets sales of
        // both payment modes used here through. Tests that need other filters change this row.
        frontdesktest::addWorkstation(harness(), 1, {{"KASSZAMIND", "F"}, {"KASSZAFIZMOD", 0}});
        eva = frontdesktest::addOperator(harness(), {{"NEV", "Kovács Éva"}});
        other = frontdesktest::addOperator(harness(), {{"NEV", "Nagy Ádám"}});
        // The products belong to different groups, so a list by product group must show two
        // headings.
        water = insert("KAJA", {{"MEGNEV", "Kávé"}, {"KAJACSOPAZON", 1}});
        cake = insert("KAJA", {{"MEGNEV", "Szendvics"}, {"KAJACSOPAZON", 2}});
        // The stock rows put the products on the list: with no sale at all they still appear with
        // 0 sold, and without these rows the list is empty.
        insert("RAKTARKESZLET", {{"RAKTARAZON", 1}, {"KAJAAZON", water}, {"MENNYISEG", 40}, {"AR", 200}});
        insert("RAKTARKESZLET", {{"RAKTARAZON", 1}, {"KAJAAZON", cake}, {"MENNYISEG", 10}, {"AR", 500}});
        dm = frontdesktest::frontDeskModule(db());
        for (const char* name : {"Alk", "Ibini", "Raktar"}) dm->dataset(QString::fromLatin1(name)).open();
        // The rows are located before the session takes from the module and the window is built.
        // Alk standing on eva is why the operator list opens on "Kovács Éva", and the window has
        // to return to these rows on exit.
        dm->dataset("Alk").locate("AZON", eva);
        dm->dataset("Ibini").locate("AZON", 1);
        dm->dataset("Raktar").locate("AZON", 1);
        session.takeFrom(*dm);
        window = std::make_unique<kelvora::TKasszakaja>(*dm, session, clock);
        testedWindow = window.get();
    }
    void TearDown() override {
        // The window was built on the module, so it is destroyed first, and both are gone before
        // the base class tears down what lies under them.
        window.reset();
        dm.reset();
        FrontDeskTest::TearDown();
    }
    // A sale out of warehouse 1 by `op` with payment mode `mode`.
    void sell(int product, int quantity, int price, const QDateTime& at, int op, int mode = 1) {
        // A sale is a stock movement outwards, so the quantity is stored negative: selling 2
        // writes -2, and the list shows 2. The key is raised before use, so the first sale gets
        // 8001 and no two sales of a test share a key.
        insert("KTORZS", {{"AZON", ++moveKey},
                          {"KAJAAZON", product},
                          {"MENNYISEG", -quantity},
                          {"KAJAAR", price},
                          {"FIZMODAZON", mode},
                          {"VASMODAZON", 1},
                          {"ALKAZON", op},
                          {"DATUM", at},
                          {"RAKTARAZON", 1}});
    }
    void show() {
        // The period has to be set first, because FormShow already runs the query with it.
        window->SetPeriod(kFirst, kLast);
        window->FormShow();
    }
    // Name and sold quantity of each row, "-" for a row without unit price.
    QStringList shownRows() {
        QStringList out;
        db::Dataset& d = window->productSales();
        // All rows are fetched before recordCount bounds the loop, so that the last ones cannot be
        // missed.
        d.fetchAll();
        for (int r = 0; r < d.recordCount(); ++r) {
            const QVariant price = d.value(r, d.fieldIndex("EGYSEGAR"));
            const QVariant sold = d.value(r, d.fieldIndex("ELADOTTMENNYISEG"));
            // A null quantity is written as "null" and not as 0, which keeps a heading row ("Egyéb
            // null red") apart from a product nobody bought ("Szendvics 0"). The " red" suffix
            // comes from the window's own rule for marked rows, applied to the unit price.
            out << d.value(r, d.fieldIndex("MEGNEV")).toString() + u' ' +
                       (sold.isNull() ? QStringLiteral("null") : kelvora::PlainAmount(sold.value<db::Decimal>())) +
                       (kelvora::IsTillProductsMarkedRow(price) ? QStringLiteral(" red") : QString());
        }
        return out;
    }

    std::unique_ptr<db::DataModule> dm;
    kelvora::Session session;
    std::unique_ptr<kelvora::TKasszakaja> window;
    int eva = 0;
    int other = 0;
    int water = 0;
    int cake = 0;
    int moveKey = 8000;
};

TEST(TillProductsPeriod, OneDayRunsToTheNextDay) {
    const auto b = kelvora::TillProductsPeriod(kLast, kLast);
    EXPECT_EQ(b.from, kLast);
    // The upper bound is exclusive: for 10 March alone the period runs from 10 March 0:00 up to,
    // but not including, 11 March 0:00.
    EXPECT_EQ(b.to, kLast.addDays(1));
    EXPECT_EQ(kelvora::TillProductsPeriod(kFirst, kLast).to, QDate(2026, 3, 11));
}

TEST_F(TillProductsTest, PeriodTakesBothDaysWholeAndTheOperatorChosen) {
    // The sales sit right at the edges of the period, and each has a different quantity, so a
    // wrong sum tells which sale slipped in or fell out.
    sell(water, 1, 200, QDateTime(kFirst.addDays(-1), QTime(23, 59)), eva);  // before the period
    sell(water, 2, 200, QDateTime(kFirst, QTime(0, 0)), eva);
    sell(water, 3, 200, QDateTime(kLast, QTime(23, 59, 59)), eva);
    sell(water, 4, 200, QDateTime(kLast.addDays(1), QTime(0, 0)), eva);  // after it
    sell(water, 7, 200, QDateTime(kLast, QTime(10, 0)), other);
    show();
    EXPECT_EQ(window->productSales().param("Datumtol").toDate(), kFirst);
    EXPECT_EQ(window->productSales().param("Datumig").toDate(), kLast.addDays(1));
    // Only the sales of 2 and 3 count, giving 5 and an income of 5 × 200 = 1000. The 1 and the 4
    // lie outside the period, and the 7 belongs to the other operator.
    EXPECT_EQ(shownRows(), (QStringList{"Kávé 5", "Szendvics 0"}));
    EXPECT_EQ(widget<QLineEdit>(kProductSalesIncome)->text(), "1000");
    EXPECT_TRUE(widget<QLineEdit>(kProductSalesCount)->isHidden());
    EXPECT_EQ(widget<QLineEdit>(kProductSalesStore)->text(), "Főraktár");
}

TEST_F(TillProductsTest, ChoosingAnOperatorNeverMovesTheProgramsOperator) {
    // The only sale is the other operator's, so the coffee row changes from 0 to 7 exactly when
    // the new choice takes effect.
    sell(water, 7, 200, QDateTime(kLast, QTime(10, 0)), other);
    show();
    ui::DBLookupComboBox* list = widget<ui::DBLookupComboBox>(kProductSalesOperators);
    EXPECT_EQ(list->currentText(), "Kovács Éva");
    list->setCurrentIndex(list->findText("Nagy Ádám"));
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // has to emit it itself.
    emit list->activated(list->currentIndex());
    EXPECT_EQ(window->chosenOperator().toInt(), other);
    // The choice lives in the window alone; the module's Alk dataset, which the rest of the
    // program reads, stays on eva.
    EXPECT_EQ(dm->dataset("Alk").field("AZON").toInt(), eva);
    // A filter change waits for "Lekérdez".
    EXPECT_EQ(shownRows(), (QStringList{"Kávé 0", "Szendvics 0"}));
    click(kProductSalesQuery);
    EXPECT_EQ(shownRows(), (QStringList{"Kávé 7", "Szendvics 0"}));
    // Leaving puts the program's rows back where they stood, whatever moved them meanwhile.
    dm->dataset("Alk").locate("AZON", other);
    click(kProductSalesExit);
    EXPECT_EQ(dm->dataset("Alk").field("AZON").toInt(), eva);
    EXPECT_EQ(dm->dataset("Ibini").field("AZON").toInt(), 1);
    EXPECT_FALSE(window->productSales().isOpen());
}

TEST_F(TillProductsTest, FiltersAreStoredAtOnceAndShapeTheList) {
    sell(water, 2, 200, QDateTime(kLast, QTime(9, 0)), eva, 1);
    sell(water, 1, 200, QDateTime(kLast, QTime(9, 5)), eva, 14);
    sell(cake, 3, 500, QDateTime(kLast, QTime(9, 10)), other, 1);
    show();
    widget<QCheckBox>(kProductSalesAllOperators)->click();
    EXPECT_FALSE(widget<ui::DBLookupComboBox>(kProductSalesOperators)->isEnabled());
    widget<QCheckBox>(kProductSalesByGroup)->click();
    widget<QCheckBox>(kProductSalesTotalRow)->click();
    // The three flags are read back as one string before "Lekérdez" is pressed, which proves that
    // each click was stored by itself.
    EXPECT_EQ(value("select KASSZAMIND || KASSZAKAJACSOP || KASSZAOSSZESEN from IBINI where AZON = 1").toString(),
              "TTT");
    click(kProductSalesQuery);
    // By product group, each after its heading, and the totals row: those rows have no price.
    EXPECT_EQ(shownRows(),
              (QStringList{"Egyéb null red", "Szendvics 3", "Általános null red", "Kávé 3", "Összesen 6 red"}));
    // With every operator and payment mode included, 2 + 1 coffees at 200 and 3 sandwiches at 500
    // make 600 + 1500 = 2100. Heading and totals rows must not add to it.
    EXPECT_EQ(widget<QLineEdit>(kProductSalesIncome)->text(), "2100");
    // Only the bank-card sales.
    exec("update IBINI set KASSZAFIZMOD = 14, KASSZAKAJACSOP = 'F', KASSZAOSSZESEN = 'F' where AZON = 1");
    // The settings were changed directly in the table, past the window's check boxes, so the query
    // has to pick them up from there. KASSZAMIND is still "T", yet only the single coffee paid
    // with mode 14 remains.
    click(kProductSalesQuery);
    EXPECT_EQ(shownRows(), (QStringList{"Kávé 1", "Szendvics 0"}));
}

TEST_F(TillProductsTest, ExportReadsBackHeaderRowsAndClosingLines) {
    sell(water, 2, 200, QDateTime(kLast, QTime(9, 0)), eva);
    show();
    QTemporaryDir dir;
    const QString path = dir.filePath("kaja.xlsx");
    // The name is set before the click because the export asks for its file while the click is
    // being handled.
    ui::FileDialogs::setNextFileName(path);
    click(kProductSalesExport);
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty()) << ui::Messages::shownTexts().join('\n').toStdString();
    QString error;
    const auto book = xlsx::ReadWorkbook(path, &error);
    ASSERT_TRUE(book) << error.toStdString();
    const xlsx::SheetContents& s = book->sheets.at(0);
    const QStringList header{"MEGNEV", "EGYSEGAR",      "NYITOMENNYISEG",        "ELADOTTMENNYISEG",
                             "OSSZEG", "ZAROMENNYISEG", "BEVETELEZETTMENNYISEG", "RAKTARMOZGASMENNYISEG"};
    for (int c = 0; c < header.size(); ++c) EXPECT_EQ(s.text(xlsx::CellName(0, c)), header[c]);
    // The eight fields fill columns A to H, so a value in I1 would mean a field too many.
    EXPECT_TRUE(s.text("I1").isEmpty());
    EXPECT_NEAR(s.columnWidths.value(0), 30, 1);
    EXPECT_NEAR(s.columnWidths.value(7), 24, 1);
    // Rows 2 and 3: the two products; row 4 empty; then the operator and the query time.
    EXPECT_EQ(s.text("A2"), "Kávé");
    // The fallback -1 makes a cell that is missing or holds text fail the check, so the quantity
    // and the amount (2 × 200 = 400) must be real numbers.
    EXPECT_EQ(s.cells.value("D2").number.value_or(-1), 2);
    EXPECT_EQ(s.cells.value("E2").number.value_or(-1), 400);
    EXPECT_EQ(s.text("A3"), "Szendvics");
    EXPECT_TRUE(s.text("A4").isEmpty());
    EXPECT_EQ(s.text("A5"), "Kezelő: Kovács Éva");
    EXPECT_EQ(s.text("A6"), "Lekérdezve: 2026.03.10. 18:00:00");
    // lastRow counts from zero: row 6, the query time, has index 5, and nothing may follow it.
    EXPECT_EQ(s.lastRow(), 5);
}

TEST_F(TillProductsTest, EmptyListExportsTheHeaderAndTheClosingLinesOnly) {
    // Without stock rows no product is listed, so the empty separating row moves up to row 2 and
    // the closing lines to rows 3 and 4.
    exec("delete from RAKTARKESZLET");
    show();
    QTemporaryDir dir;
    QString error;
    // Here the export function is called directly, without the file dialog, so its return value
    // and error text can be checked.
    ASSERT_TRUE(kelvora::ExportTillProducts(dir.filePath("ures.xlsx"), window->productSales(), "Kovács Éva",
                                            clock.now(), &error))
        << error.toStdString();
    const auto book = xlsx::ReadWorkbook(dir.filePath("ures.xlsx"));
    ASSERT_TRUE(book);
    const xlsx::SheetContents& s = book->sheets.at(0);
    EXPECT_EQ(s.text("A1"), "MEGNEV");
    EXPECT_TRUE(s.text("A2").isEmpty());
    EXPECT_EQ(s.text("A3"), "Kezelő: Kovács Éva");
    EXPECT_EQ(s.text("A4"), "Lekérdezve: 2026.03.10. 18:00:00");
}

TEST_F(TillProductsTest, NoFileChosenWritesNothingAndSaysNothing) {
    show();
    // An empty name is how the dialog reports that the operator chose no file. That is not an
    // error, so no message may appear and the button must be usable again.
    ui::FileDialogs::setNextFileName(QString());
    click(kProductSalesExport);
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
    EXPECT_TRUE(widget<QPushButton>(kProductSalesExport)->isEnabled());
}

}  // namespace
