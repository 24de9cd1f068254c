// The stock browser on a real database: its two views, the quantity filters, the row
// colours, the search by name, switching warehouses, zeroing and price sync with their
// questions, the refused move, the printed list and the program's warehouse put back.
#include "core/Session.h"
#include "frontdesk/products/Szekrenykeszlet.h"

#include "core/ProductRoles.h"
#include "core/SettingsRoles.h"
#include "shared/DBControls.h"
#include "shared/DBGrid.h"
#include "shared/GridTypeAhead.h"
#include "tests/frontdesk/products/ProductsFixture.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>

using namespace kelvora;
using testsupport::Row;

namespace {

// The stock browser's controls (Szekrenykeszlet), by their designer names.
constexpr char kBrowserFirstWarehouse[] = "GroupBox1";
constexpr char kBrowserSecondWarehouse[] = "GroupBox2";
constexpr char kBrowserCabinet[] = "GroupBox3";
constexpr char kBrowserFirstList[] = "DBLookupComboBox2";
constexpr char kBrowserSecondList[] = "DBLookupComboBox3";
constexpr char kBrowserFirstGrid[] = "DBGrid1";
constexpr char kBrowserMoveEmptyToo[] = "CheckBox1";
constexpr char kBrowserForward[] = "BitBtn1";
constexpr char kBrowserBack[] = "BitBtn2";
constexpr char kBrowserGoodsReceipt[] = "BitBtn3";
constexpr char kBrowserPriceSync[] = "BitBtn4";
constexpr char kBrowserQueryMoves[] = "BitBtn5";
constexpr char kBrowserExit[] = "BitBtn6";
constexpr char kBrowserPrint[] = "BitBtn7";
constexpr char kBrowserZero[] = "BitBtn9";
constexpr char kBrowserFindInSecond[] = "BitBtn10";

// Holds what the browser passed to its print callback, so that a test can inspect the report and
// the chosen printer afterwards.
struct Printed {
    QString printer;
    report::PreparedReport report;
};

// Joins the non-empty texts of the pages with a bar. The separator keeps a search for an expected
// text from matching across two neighbouring items.
QString reportText(const report::PreparedReport& p) {
    QStringList parts;
    for (const auto& page : p.pages)
        for (const auto& item : page.items)
            if (!item.text.isEmpty()) parts << item.text;
    return parts.join(QLatin1Char('|'));
}

class RecordingMoves : public StockMoveDialogs {
public:
    void moveStock(const QString& view, const QString& sign, bool beyond) override {
        // The three parts are view, sign and the marker for moving empty and negative stock too.
        // With "Raktár", "-" and true the entry reads "Raktár - 0 és -"; with false it ends in a
        // space.
        moves << QStringLiteral("%1 %2 %3").arg(view, sign, beyond ? "0 és -" : "");
    }
    void changeStock() override { moves << QStringLiteral("M"); }
    QStringList moves;
};

class RecordingReceipt : public GoodsReceiptWindow {
public:
    void showGoodsReceipt() override { ++shown; }
    int shown = 0;
};

// Each test gets a fresh browser over products whose quantities in warehouse 1 are positive, zero
// and negative, plus one product that must not be listed.
class StockBrowserTest : public productstest::ProductsTest {
protected:
    void SetUp() override {
        ProductsTest::SetUp();
        // The receipt printer's name comes from this settings row, and the print test expects to
        // get it back. The dataset is reopened next so that it holds the new value.
        exec(QStringLiteral("update IBINI set PRINTERBLOKK = 'Blokk' where AZON = 5"));
        ds("Ibini").reopenKeepPosition();
        cola = product(QStringLiteral("Kóla"), {}, "300");
        water = product(QStringLiteral("Víz"), {}, "200");
        bar = product(QStringLiteral("Kókuszgolyó"), {}, "150");
        hidden = product(QStringLiteral("Rejtett díj"));
        // Group 3 is what keeps this product out of the stock lists; the expected names in the
        // tests rely on its absence.
        exec(QStringLiteral("update KAJA set KAJACSOPAZON = 3 where AZON = :K"), {{"K", hidden}});
        // The quantities 12, 0 and -3 put one product on each side of zero, so the filters give
        // different lists.
        setStock(cola, 1, "12");
        setStock(water, 1, "0");
        setStock(bar, 1, "-3");
        // Cola costs 320 at the counter but 300 in warehouse 1, which gives the price sync a
        // difference to remove. The quantity 5 shows whether an action has touched the wrong
        // warehouse.
        setStock(cola, counter, "5", "320");
        // These lists are opened before the session takes its values from the data module and
        // before the browser is created.
        for (const char* name : {"Egyseg", "Raktar", "Alk", "Elado"}) ds(name).open();
        session.takeFrom(*dm);
        makeWindows([this](ui::WindowRegistry& w) {
            w.add(QStringLiteral("Szekrenykeszlet"), [this, &w] {
                // The last constructor argument replaces printing: the report is stored in the
                // fixture with its printer name, and nothing is sent to a device. The lambda
                // captures the fixture, so the window must not print after the fixture is gone.
                return new TSzekrenykeszlet(*dm, w, session,
                                            [this](const report::PreparedReport& r, const QString& printer) {
                                                printed.push_back({printer, r});
                                            });
            });
        });
        browser = windows->get<TSzekrenykeszlet>(QStringLiteral("Szekrenykeszlet"));
    }
    // The view is set before showing, since the window keeps the one from its last showing.
    void openView(const QString& kind) {
        browser->SetStockView(kind);
        browser->show();
    }
    QStringList names(const char* list) {
        db::Dataset& d = ds(list);
        // The whole result is fetched before counting, so that the loop covers the complete list.
        // Rows are then read by index without moving to them, which the filter test needs because
        // it checks the current row after calling this.
        d.fetchAll();
        QStringList out;
        for (int r = 0; r < d.recordCount(); ++r) out << d.value(r, d.fieldIndex(QStringLiteral("MEGNEV"))).toString();
        return out;
    }
    // Chooses a warehouse in a lookup list as the operator does: enters it, picks the row.
    void choose(ui::DBLookupComboBox* lookup, int warehouse) {
        // The focus event is delivered directly, so the lookup's entering step runs without
        // depending on the window system giving the window focus.
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(lookup, &in);
        const int at = lookup->findData(warehouse);
        // A failed ASSERT returns from this helper only; the calling test would carry on and
        // report later failures as well.
        ASSERT_GE(at, 0);
        // Setting the index from code does not emit activated in Qt, as a pick by the operator
        // would, so the signal is emitted by hand on the next line.
        lookup->setCurrentIndex(at);
        emit lookup->activated(at);
    }

    int cola = 0, water = 0, bar = 0, hidden = 0;
    TSzekrenykeszlet* browser = nullptr;
    Session session;
    std::vector<Printed> printed;
};

TEST_F(StockBrowserTest, TwoWarehouseViewListsTheStockByNameWithoutHiddenProducts) {
    openView(QStringLiteral("Raktár"));
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("Raktár készlet"));
    EXPECT_EQ(widget<QGroupBox>(kBrowserFirstWarehouse, browser)->title(), QStringLiteral("Raktár1"));
    // isHidden tells whether the box itself was hidden, whatever the state of its parents, so it
    // shows the view's choice rather than what happens to be on screen.
    EXPECT_FALSE(widget<QGroupBox>(kBrowserSecondWarehouse, browser)->isHidden());
    EXPECT_TRUE(widget<QGroupBox>(kBrowserCabinet, browser)->isHidden());
    // In the order of the database's collation, as every product list.
    EXPECT_EQ(names("Raktarkeszlet"),
              (QStringList{QStringLiteral("Kókuszgolyó"), QStringLiteral("Kóla"), QStringLiteral("Víz")}));
    EXPECT_EQ(widget<ui::TAutosizeDBGrid>(kBrowserFirstGrid, browser)
                  ->model()
                  ->headerData(0, Qt::Horizontal, Qt::DisplayRole)
                  .toString(),
              QStringLiteral("MEGNEVEZÉS"));
    EXPECT_EQ(widget<ui::TAutosizeDBGrid>(kBrowserFirstGrid, browser)
                  ->model()
                  ->headerData(2, Qt::Horizontal, Qt::DisplayRole)
                  .toString(),
              QStringLiteral("E.ÁR"));
}

TEST_F(StockBrowserTest, CabinetViewShowsTheCabinetInsteadOfTheSecondWarehouse) {
    openView(QStringLiteral("Szekrény"));
    EXPECT_EQ(browser->windowTitle(), QStringLiteral("Szekrény készlet"));
    EXPECT_EQ(widget<QGroupBox>(kBrowserFirstWarehouse, browser)->title(), QStringLiteral("Raktár"));
    EXPECT_TRUE(widget<QGroupBox>(kBrowserSecondWarehouse, browser)->isHidden());
    EXPECT_FALSE(widget<QGroupBox>(kBrowserCabinet, browser)->isHidden());
    // The view stays as last set between showings.
    click(kBrowserExit, browser);
    browser->show();
    EXPECT_EQ(browser->stockView(), QStringLiteral("Szekrény"));
}

struct FilterCase : NamedCase {
    QuantityFilter filter;
    QStringList names;
};

// The parameter comes in through WithParamInterface because the fixture already derives from the
// Test class; TestWithParam would bring in a second copy of that base.
class StockFilterTest : public StockBrowserTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(StockFilterTest, RadioKeepsOnlyItsQuantitiesAndTheCurrentRow) {
    openView(QStringLiteral("Raktár"));
    // The list is put on cola first, so the later check can tell keeping the row from merely
    // landing on the first one, Kókuszgolyó.
    ASSERT_TRUE(ds("Raktarkeszlet").locate(QStringLiteral("KAJAAZON"), cola));
    browser->filterRadio(TSzekrenykeszlet::FirstWarehouse, GetParam().filter)->click();
    EXPECT_EQ(names("Raktarkeszlet"), GetParam().names);
    // With a quantity of 12, cola survives the filters for all, positive and non-zero. For zero
    // and negative its row is gone, so nothing is claimed about the position.
    if (GetParam().names.contains(QStringLiteral("Kóla"))) {
        EXPECT_EQ(ds("Raktarkeszlet").field(QStringLiteral("KAJAAZON")).toInt(), cola);
    }
    EXPECT_EQ(browser->filterOf(TSzekrenykeszlet::FirstWarehouse), GetParam().filter);
}

INSTANTIATE_TEST_SUITE_P(Filters, StockFilterTest,
                         ::testing::Values(FilterCase{{"Mind"}, QuantityFilter::All, {"Kókuszgolyó", "Kóla", "Víz"}},
                                           FilterCase{{"Positive"}, QuantityFilter::Positive, {"Kóla"}},
                                           FilterCase{{"Zero"}, QuantityFilter::Zero, {"Víz"}},
                                           FilterCase{{"Negative"}, QuantityFilter::Negative, {"Kókuszgolyó"}},
                                           FilterCase{{"NonZero"}, QuantityFilter::NonZero, {"Kókuszgolyó", "Kóla"}}),
                         CaseName());

struct ColourCase : NamedCase {
    const char* quantity;
    QColor colour;
};

class RowColourTest : public ::testing::TestWithParam<ColourCase> {};

TEST_P(RowColourTest, QuantityGivesTheTextColour) {
    EXPECT_EQ(QuantityColour(productstest::dec(GetParam().quantity)), GetParam().colour);
}

// The boundary is exactly zero: -0.5 is already red, and yellow is for 0 itself. These cases call
// the colour function directly and need no database.
INSTANTIATE_TEST_SUITE_P(Quantities, RowColourTest,
                         ::testing::Values(ColourCase{{"Negative"}, "-0.5", QColor(Qt::red)},
                                           ColourCase{{"Zero"}, "0", QColor(Qt::yellow)},
                                           ColourCase{{"Positive"}, "2", QColor(0, 255, 0)}),
                         CaseName());

TEST_F(StockBrowserTest, FirstListsFilterIsResetOnLeavingTheOthersAtTheNextShowing) {
    openView(QStringLiteral("Raktár"));
    browser->filterRadio(TSzekrenykeszlet::FirstWarehouse, QuantityFilter::Zero)->click();
    browser->filterRadio(TSzekrenykeszlet::SecondWarehouse, QuantityFilter::Positive)->click();
    // Leaving resets the first list's filter at once but not the second's, which is still Positive
    // after the click and goes back to All when the window is shown again. The two resets happen
    // at different moments, and the checks around this click and the next show tell them apart.
    click(kBrowserExit, browser);  // "Kilépés"
    EXPECT_EQ(browser->filterOf(TSzekrenykeszlet::FirstWarehouse), QuantityFilter::All);
    EXPECT_EQ(browser->filterOf(TSzekrenykeszlet::SecondWarehouse), QuantityFilter::Positive);
    browser->show();
    EXPECT_EQ(browser->filterOf(TSzekrenykeszlet::SecondWarehouse), QuantityFilter::All);
    EXPECT_EQ(names("Raktarkeszlet").size(), 3);
}

TEST_F(StockBrowserTest, TypingSearchesTheNameAndBackspaceAndArrowsAsTheListsDo) {
    openView(QStringLiteral("Raktár"));
    ui::TAutosizeDBGrid* grid = widget<ui::TAutosizeDBGrid>(kBrowserFirstGrid, browser);
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // The events carry text but key code 0, so the search has to work from the typed character.
    // That is how an accented letter can be searched whatever key produces it.
    for (const QChar c : QStringLiteral("kó")) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(grid, &press);
    }
    // The column title doubles as the display of the typed text. "kó" finds "Kókuszgolyó"
    // regardless of case.
    EXPECT_EQ(browser->typeAhead(TSzekrenykeszlet::FirstWarehouse)->title(), QStringLiteral("kó"));
    EXPECT_EQ(ds("Raktarkeszlet").field(QStringLiteral("MEGNEV")).toString(), QStringLiteral("Kókuszgolyó"));
    // Backspace shortens the text to "k" and the row stays, since it still matches. The Down key
    // below ends the search, and the title returns to the column's caption.
    QTest::keyClick(grid, Qt::Key_Backspace);
    EXPECT_EQ(browser->typeAhead(TSzekrenykeszlet::FirstWarehouse)->title(), QStringLiteral("k"));
    EXPECT_EQ(ds("Raktarkeszlet").field(QStringLiteral("MEGNEV")).toString(), QStringLiteral("Kókuszgolyó"));
    QTest::keyClick(grid, Qt::Key_Down);
    EXPECT_EQ(browser->typeAhead(TSzekrenykeszlet::FirstWarehouse)->title(), QStringLiteral("MEGNEVEZÉS"));
}

TEST_F(StockBrowserTest, ChosenWarehouseBecomesCurrentUntilLeavingAndKeepsTheProduct) {
    openView(QStringLiteral("Raktár"));
    ASSERT_TRUE(ds("Raktarkeszlet").locate(QStringLiteral("KAJAAZON"), cola));
    // Choosing in the first list moves the program's own current warehouse, which is why leaving
    // must put it back: the checks go from the counter to 1 again after the exit button. In
    // between, the list shows the new warehouse's rows but stays on cola.
    choose(widget<ui::DBLookupComboBox>(kBrowserFirstList, browser), counter);
    EXPECT_EQ(currentKey("Raktar"), counter);
    EXPECT_EQ(ds("Raktarkeszlet").field(QStringLiteral("KAJAAZON")).toInt(), cola);
    EXPECT_EQ(stockOf(cola, counter), "5");
    click(kBrowserExit, browser);
    EXPECT_EQ(currentKey("Raktar"), 1);
}

TEST_F(StockBrowserTest, ProductMissingFromTheNewWarehouseLeavesItsListOnTheFirstRow) {
    const int only = product(QStringLiteral("Zsemle"));
    // Removes the new product's row at the counter, so the switch has no matching row to return
    // to. The list then stands on record 1 instead of having no position.
    exec(QStringLiteral("delete from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = :R"),
         {{"K", only}, {"R", counter}});
    openView(QStringLiteral("Raktár"));
    ASSERT_TRUE(ds("Raktarkeszlet").locate(QStringLiteral("KAJAAZON"), only));
    choose(widget<ui::DBLookupComboBox>(kBrowserFirstList, browser), counter);
    EXPECT_EQ(ds("Raktarkeszlet").recNo(), 1);
}

TEST_F(StockBrowserTest, SearchPutsTheSecondListOnTheFirstListsProduct) {
    openView(QStringLiteral("Raktár"));
    // The two lists have to stand on different warehouses here, otherwise finding cola would not
    // show that the second list was the one searched.
    choose(widget<ui::DBLookupComboBox>(kBrowserSecondList, browser), counter);
    ASSERT_TRUE(ds("Raktarkeszlet").locate(QStringLiteral("KAJAAZON"), cola));
    click(kBrowserFindInSecond, browser);  // "K"
    EXPECT_EQ(ds("Raktarkeszlet2").field(QStringLiteral("KAJAAZON")).toInt(), cola);
    EXPECT_EQ(ds("Raktarkeszlet2").field(QStringLiteral("RAKTARAZON")).toInt(), counter);
}

TEST_F(StockBrowserTest, MovesWithinOneWarehouseAreRefusedOthersGoToTheMoveDialog) {
    RecordingMoves moves;
    browser->setMoveDialogs(&moves);
    openView(QStringLiteral("Raktár"));
    // Both lists start on the same warehouse, which is the state the refusal needs; the test stops
    // here if that no longer holds.
    ASSERT_EQ(currentKey("Raktar2"), currentKey("Raktar"));
    click(kBrowserForward, browser);
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{QStringLiteral("Nem lehet ugyanaból a raktárból ugyanabba a raktárba terméket mozgatni!")});
    EXPECT_TRUE(moves.moves.isEmpty());
    choose(widget<ui::DBLookupComboBox>(kBrowserSecondList, browser), counter);
    // The box makes the browser pass true for beyond, which the recorder writes as "0 és -". The
    // minus before it is the sign of the back button.
    widget<QCheckBox>(kBrowserMoveEmptyToo, browser)->setChecked(true);
    click(kBrowserBack, browser);
    EXPECT_EQ(moves.moves, QStringList{QStringLiteral("Raktár - 0 és -")});
    // The button is usable again once the move dialog has returned.
    EXPECT_TRUE(widget<QPushButton>(kBrowserBack, browser)->isEnabled());
}

TEST_F(StockBrowserTest, WithoutTheirWindowsMovesChangesAndReceiptFailNamingThem) {
    // The cabinet view is used because the same-warehouse refusal would otherwise come first: in
    // the two-warehouse view both lists start on one warehouse, and the forward move would end in
    // a message before reaching the missing dialog.
    openView(QStringLiteral("Szekrény"));
    // The handlers are called directly, not through a click, because an exception must not travel
    // through Qt's signal and event delivery.
    EXPECT_THROW(browser->onForwardClicked(), std::logic_error);
    EXPECT_THROW(browser->onChangeStockClicked(), std::logic_error);
    EXPECT_THROW(browser->onGoodsReceiptClicked(), std::logic_error);
    EXPECT_TRUE(ui::Messages::shownTexts().isEmpty());
}

TEST_F(StockBrowserTest, ZeroingAsksTwiceAndClearsOnlyTheFirstWarehouse) {
    openView(QStringLiteral("Raktár"));
    // Answers are used up in the order they are queued. Yes then No passes the first question and
    // stops at the second, so both texts are shown and the 12 stays.
    ui::Messages::queueAnswer(ui::Answer::Yes);
    ui::Messages::queueAnswer(ui::Answer::No);
    click(kBrowserZero, browser);
    EXPECT_EQ(stockOf(cola, 1), "12");
    EXPECT_EQ(ui::Messages::shownTexts(),
              (QStringList{QStringLiteral("Nullázzuk a Főraktár raktáron lévő mennyiségeit?"),
                           QStringLiteral("Valóban nullázzuk a Főraktár raktáron lévő mennyiségeit?")}));
    // The list is put on water before the second attempt, to check at the end that zeroing rereads
    // the list without losing the row.
    ASSERT_TRUE(ds("Raktarkeszlet").locate(QStringLiteral("KAJAAZON"), water));
    ui::Messages::queueAnswer(ui::Answer::Yes);
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kBrowserZero, browser);
    // Counts in the committed state, so zeroing that was never committed would fail here. Both 12
    // and -3 have to become 0, while the counter's 5 below must stay.
    EXPECT_EQ(
        committedValue(QStringLiteral("select count(*) from RAKTARKESZLET where RAKTARAZON = 1 and MENNYISEG <> 0"))
            .toInt(),
        0);
    EXPECT_EQ(stockOf(cola, counter), "5");
    EXPECT_EQ(ds("Raktarkeszlet").field(QStringLiteral("KAJAAZON")).toInt(), water);
}

TEST_F(StockBrowserTest, PriceSyncGivesTheSecondWarehouseTheFirstOnesPricesWhenConfirmed) {
    openView(QStringLiteral("Raktár"));
    choose(widget<ui::DBLookupComboBox>(kBrowserSecondList, browser), counter);
    // Refusing first proves that the price is left at 320 and that the question names both
    // warehouses, the changed one before the source.
    ui::Messages::queueAnswer(ui::Answer::No);
    click(kBrowserPriceSync, browser);
    EXPECT_EQ(ui::Messages::shownTexts(),
              QStringList{QStringLiteral("Valóban szinkronizáljuk a Pult árait a Főraktárhoz?")});
    EXPECT_EQ(stockOf(cola, counter, "AR"), "320");
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kBrowserPriceSync, browser);
    // The value is rescaled to no decimals before it is compared as text, so the column's own
    // scale does not matter. The check that follows makes sure the source price was not changed
    // instead.
    EXPECT_EQ(committedValue(QStringLiteral("select AR from RAKTARKESZLET where KAJAAZON = %1 and RAKTARAZON = %2")
                                 .arg(cola)
                                 .arg(counter))
                  .value<db::Decimal>()
                  .rescaled(0)
                  .toString(),
              "300");
    EXPECT_EQ(stockOf(cola, 1, "AR"), "300");
}

// In the cabinet view the second warehouse is hidden, yet the sync uses whatever it stands on.
TEST_F(StockBrowserTest, PriceSyncInTheCabinetViewUsesTheHiddenSecondWarehouse) {
    openView(QStringLiteral("Raktár"));
    // The second warehouse has to be chosen while its box is visible, and the choice must survive
    // both the exit and the change of view for the sync to reach the counter.
    choose(widget<ui::DBLookupComboBox>(kBrowserSecondList, browser), counter);
    click(kBrowserExit, browser);
    openView(QStringLiteral("Szekrény"));
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kBrowserPriceSync, browser);
    EXPECT_EQ(stockOf(cola, counter, "AR"), "300");
}

TEST_F(StockBrowserTest, GoodsReceiptClearsThisOperatorsPendingLinesThenShowsTheReceipt) {
    RecordingReceipt receipt;
    browser->setGoodsReceipt(&receipt);
    // Neither update names a warehouse, so the pending quantity is set in each stock row of the
    // product. The lines differ by operator: 4 belongs to Anna and 7 to Béla.
    exec(QStringLiteral("update RAKTARKESZLET set BESZERMENNY = 4, BESZERALKAZON = :A where KAJAAZON = :K"),
         {{"A", anna}, {"K", cola}});
    exec(QStringLiteral("update RAKTARKESZLET set BESZERMENNY = 7, BESZERALKAZON = :A where KAJAAZON = :K"),
         {{"A", bela}, {"K", water}});
    openView(QStringLiteral("Raktár"));
    click(kBrowserGoodsReceipt, browser);
    EXPECT_EQ(receipt.shown, 1);
    // Anna's pending quantity is cleared, Béla's 7 remains. Clearing without regard to the
    // operator would wipe out a receipt that someone else is still entering.
    EXPECT_EQ(stockOf(cola, 1, "BESZERMENNY"), "0");
    EXPECT_EQ(stockOf(water, 1, "BESZERMENNY"), "7");
    EXPECT_TRUE(widget<QPushButton>(kBrowserGoodsReceipt, browser)->isEnabled());
}

TEST_F(StockBrowserTest, PrintsTheFilteredListToTheReceiptPrinterAndAsPdf) {
    exec(QStringLiteral("update ELADO set CIM = '1117 Budapest, Őrház u. 12.', TEL = '06-1-555-1234' where AZON = 1"));
    openView(QStringLiteral("Raktár"));
    // The non-zero filter gives the report two things to show: the "<>0" mark in its text and the
    // absence of water, whose quantity is 0.
    browser->filterRadio(TSzekrenykeszlet::FirstWarehouse, QuantityFilter::NonZero)->click();
    click(kBrowserPrint, browser);  // "P"
    // The count is asserted because the lines below index the first entry, which would be out of
    // range had nothing been printed.
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].printer, QStringLiteral("Blokk"));
    const QString text = reportText(printed[0].report);
    for (const QString& expected :
         {QStringLiteral("RAKTÁRKÉSZLET"), QStringLiteral("Főraktár"), QStringLiteral("<>0"), QStringLiteral("Központ"),
          QStringLiteral("Anna"), QStringLiteral("Kóla"), QStringLiteral("Kókuszgolyó"),
          QStringLiteral("1117 Budapest"), QStringLiteral("Aláírás")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << "\n" << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("Víz")));
    const QString pdf = testsupport::tempDir() + QStringLiteral("/raktarkeszlet.pdf");
    QString error;
    ASSERT_TRUE(printed[0].report.writePdf(pdf, &error)) << error.toStdString();
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // A PDF begins with this signature. Together with the size check below, it rules out an empty
    // or aborted file without fixing the exact content.
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    EXPECT_GT(file.size(), 1000);
}

TEST_F(StockBrowserTest, MovementListIsReadOnRequest) {
    // Records a move of 2 cola from warehouse 1 to the counter through the database procedure. The
    // procedure takes the key of the source stock row, not the product, so that key is looked up
    // first.
    call(QStringLiteral("PROC_RAKTARMOZGAS_BESZURAS"),
         {{"MELYIK", 0},
          {"RAKTARKESZLETBOLAZON",
           value("select AZON from RAKTARKESZLET where KAJAAZON = " + QString::number(cola) + " and RAKTARAZON = 1")},
          {"RAKTARBOLAZON", 1},
          {"RAKTARBAAZON", counter},
          {"MENNYISEG", productstest::dec("2")},
          {"AR", 0},
          {"STATUS", 0},
          {"ALKAZON", anna}});
    openView(QStringLiteral("Raktár"));
    // The movement list is filled by this button, so the record inserted above is expected in the
    // dataset after the click.
    click(kBrowserQueryMoves, browser);  // "Lekérdez"
    db::Dataset& moves = ds("RaktarmozgasQuery1");
    ASSERT_EQ(moves.recordCount(), 1);
    EXPECT_EQ(moves.field(QStringLiteral("MEGNEVEZES")).toString(), QStringLiteral("Kóla"));
    EXPECT_EQ(moves.field(QStringLiteral("RAKTARBA")).toString(), QStringLiteral("Pult"));
}

// The settings tab's buttons reach the browser through its role, the button disabled meanwhile.
class RecordingBrowser : public StockBrowser {
public:
    void SetStockView(const QString& kind) override { calls << kind; }
    void showStockBrowser() override {
        // The button's state is captured during the call, since by the time the test can look, the
        // button is enabled again.
        buttonEnabled = button && button->isEnabled();
        calls << QStringLiteral("shown");
    }
    QStringList calls;
    QPushButton* button = nullptr;
    // Starts as true, so the test's check for false also fails if the browser was never shown.
    bool buttonEnabled = true;
};

TEST(SettingsTabStockButtons, OpenTheBrowserInTheirViewOrSayItIsNotAvailable) {
    // The message class keeps its test mode and shown texts globally, and this test has no fixture
    // to prepare them. Earlier texts are cleared here and the mode is switched off again at the
    // end, so that other tests are not affected.
    ui::Messages::setTestMode(true);
    ui::Messages::clearShown();
    QPushButton button(QStringLiteral("Szek.készl."));
    RecordingBrowser browser;
    browser.button = &button;
    OpenStockBrowser(&button, &browser, QStringLiteral("Szekrény"));
    // The order matters: the view has to be set before the window is shown, or it would open in
    // the previous one.
    EXPECT_EQ(browser.calls, (QStringList{QStringLiteral("Szekrény"), QStringLiteral("shown")}));
    EXPECT_FALSE(browser.buttonEnabled);
    EXPECT_TRUE(button.isEnabled());
    // Without a browser the function must not dereference the pointer; it tells the operator that
    // the feature is not available yet.
    OpenStockBrowser(&button, nullptr, QStringLiteral("Raktár"));
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Ez a funkció még nem érhető el.")});
    ui::Messages::setTestMode(false);
}

}  // namespace
