// The pre-order item picker on a real database: the order's total with its options, the
// pattern order's total of what its operator gathers, adding and changing a line through
// the quantity dialog, deleting a line or an option after the question; and the colours of
// the order's lines as a table.
#include "core/FrontDeskTabs.h"
#include "core/Session.h"
#include "frontdesk/products/Kajarendelestetelek.h"
#include "frontdesk/products/OrderItemColours.h"
#include "frontdesk/products/SaleLines.h"
#include "shared/DBGrid.h"
#include "tests/frontdesk/products/SaleItemFixture.h"

#include <QLabel>
#include <QLineEdit>

using namespace kelvora;
using saleitemtest::ModalScript;

namespace {

// The order item picker's controls (Kajarendelestetelek), by their designer names.
constexpr char kOrderStock[] = "DBGrid1";
constexpr char kOrderItems[] = "DBGrid2";
constexpr char kOrderTotal[] = "Panel10";
constexpr char kOrderDeleteItem[] = "BitBtn2";

// The picker and its quantity dialogs live in a registry of their own, items, built on the data
// module the base fixture provides. A test that needs existing lines inserts them before openOn,
// because the list shows what was read when it was opened.
class OrderItemsTest : public saleitemtest::SaleItemTest {
protected:
    void SetUp() override {
        SaleItemTest::SetUp();
        // Needs the base SetUp to have run, since it already uses the database and anna. The key
        // returned here is what the tests pass as the order; the pattern order is addressed
        // separately by the key 1.
        order = insert(QStringLiteral("RENDJEGY"), {{"NEV", "Kiss Éva"},
                                                    {"RENDELES", "T"},
                                                    {"AKTIV", "T"},
                                                    {"HIBAS", "F"},
                                                    {"SABLON", "F"},
                                                    {"ELADASHONNAN", 2},
                                                    {"FIZMODAZON", 1},
                                                    {"ALKAZON", anna},
                                                    {"EGYSEGAZON", 1}});
        items = std::make_unique<ui::WindowRegistry>();
        items->add(QStringLiteral("Form1"), [] { return new settingstest::SessionHolder; });
        kelvora::ProvideMainWindowRoles(*items, QStringLiteral("Form1"));
        declareDialogs(*items, *dm);
        // The factory asks the registry for Kajamennyiseg, so declareDialogs has to have
        // registered that dialog before createAll runs. Without setItemDialog the picker would
        // have no quantity dialog from this registry to open.
        items->add(QStringLiteral("Kajarendelestetelek"), [this] {
            auto* p = new TKajarendelestetelek(*dm, DeskSession(*items));
            p->setItemDialog(items->get<TKajamennyiseg>(QStringLiteral("Kajamennyiseg")));
            return p;
        });
        items->createAll();
        // The session is looked up in the registry, so this has to follow createAll, which builds
        // the SessionHolder behind Form1.
        FindSession(*items)->takeFrom(*dm);
        window = items->get<TKajarendelestetelek>(QStringLiteral("Kajarendelestetelek"));
        itemQuantity = items->get<TKajamennyiseg>(QStringLiteral("Kajamennyiseg"));
        itemPicker = items->get<TKajamennyisegopcio>(QStringLiteral("Kajamennyisegopcio"));
        itemOptionQuantity = items->get<TKajaopciomennyiseg>(QStringLiteral("Kajaopciomennyiseg"));
    }
    void TearDown() override {
        // The picker was built with a reference to *dm, so the windows are destroyed first, before
        // the base fixture takes down its own state.
        items.reset();
        SaleItemTest::TearDown();
    }
    // Inserts a coffee line through the database procedure and returns the key the procedure
    // reports. An op of 0 stands for anna; passing another operator, such as bela, files the line
    // under that person. Open datasets are not refreshed by this.
    int orderLine(int onOrder, const char* qty, const char* price, int op = 0) {
        return call(QStringLiteral("PROC_KMTORZS_BESZURAS"), {{"KAJAAZON", coffee},
                                                              {"MENNYISEG", productstest::dec(qty)},
                                                              {"KAJAAR", productstest::dec(price)},
                                                              {"RENDJEGYAZON", onOrder},
                                                              {"RENDELES", "T"},
                                                              {"EGYSEGAZON", 1},
                                                              {"ALKAZON", op ? op : anna}})
            .value(QStringLiteral("AZONOSITO"))
            .toInt();
    }
    // Records one "Tejhab" with quantity 1 on the given line, through the same RecordOption call
    // the program offers, so the option row is not written by hand.
    int lineOption(int line, const char* price) {
        ChosenOption o;
        o.name = QStringLiteral("Tejhab");
        o.price = productstest::dec(price);
        o.quantity = db::Decimal::fromInt(1);
        o.definition = foam;
        o.optionProduct = milk;
        o.line = line;
        o.unit = 1;
        RecordOption(*dm, o, {anna, 5});
        // The new option's key is taken as the highest one in KMOTORZS, which holds as long as
        // keys rise and nothing else inserts between the two calls.
        return value(QStringLiteral("select max(AZON) from KMOTORZS")).toInt();
    }
    // The window as the pre-order list opens it: on the order, with its lines listed.
    void openOn(int onOrder) {
        ds("Rendjegy").open();
        // A failed ASSERT returns from openOn alone; the calling test carries on with the list not
        // reopened, so look at this message first when several expectations fail together.
        ASSERT_TRUE(ds("Rendjegy").locate(QStringLiteral("AZON"), onOrder));
        ds("KMTorzs").open();
        db::Dataset& list = ds("KMTorzs_Lekerdez");
        // The list is closed before its parameters change and opened again afterwards, so that the
        // query runs for the order asked for. Rendjegy must already stand on the same order, which
        // the locate above sees to.
        list.close();
        list.setParam(QStringLiteral("Melyik"), 2);
        list.setParam(QStringLiteral("Rendjegyazon"), onOrder);
        list.setParam(QStringLiteral("Egysegazon"), 1);
        list.setParam(QStringLiteral("Alkazon"), anna);
        list.open();
        // Fetches the whole result at once, because listed() walks the rows by recordCount.
        list.fetchAll();
    }
    // Joins the MEGNEV values in list order, for example "Kávé,Tejhab" for a line followed by its
    // option. Rows are read by index, counted from 0, without stepping the current record that the
    // deletion test depends on.
    QString listed() {
        QStringList rows;
        db::Dataset& list = ds("KMTorzs_Lekerdez");
        for (int r = 0; r < list.recordCount(); ++r)
            rows << list.value(r, list.fieldIndex(QStringLiteral("MEGNEV"))).toString();
        return rows.join(QLatin1Char(','));
    }

    int order = 0;
    std::unique_ptr<ui::WindowRegistry> items;
    // These four pointers are looked up from items and must not be used once TearDown has reset
    // it.
    TKajarendelestetelek* window = nullptr;
    TKajamennyiseg* itemQuantity = nullptr;
    TKajamennyisegopcio* itemPicker = nullptr;
    TKajaopciomennyiseg* itemOptionQuantity = nullptr;
};

TEST_F(OrderItemsTest, TotalIsTheOrdersLinesWithTheirOptions) {
    // Two coffees at 450 make 900 and the option adds 120, giving 1020. The option counts once;
    // multiplied by the line's quantity it would have given 1140.
    const int l = orderLine(order, "2", "450");
    lineOption(l, "120");
    openOn(order);
    window->RecalcOrderTotal();
    EXPECT_EQ(widget<QLabel>(kOrderTotal, window)->text(), QStringLiteral("1020"));
}

TEST_F(OrderItemsTest, PatternOrderTotalsWhatItsOperatorGathers) {
    // Three groups of lines tell the two rules apart. On order 1 anna has 450 plus an option of
    // 100, so 550; bela's 3 × 450 on the same order must stay out of it. The other order gives 5 ×
    // 450 = 2250. OrderTotal returns the decimal unrounded, hence the four places that the label
    // does not show.
    const int mine = orderLine(1, "1", "450");
    lineOption(mine, "100");
    orderLine(1, "3", "450", bela);
    orderLine(order, "5", "450");
    EXPECT_EQ(OrderTotal(*dm, 1, 1, anna).toString(), QStringLiteral("550.0000"));
    EXPECT_EQ(OrderTotal(*dm, order, 1, anna).toString(), QStringLiteral("2250.0000"));
}

TEST_F(OrderItemsTest, AddingAndChangingGoThroughTheQuantityDialog) {
    openOn(order);
    // showOrderItems does not return until the picker is closed, so each step is queued beforehand
    // together with the window that should be in front when it runs. The steps alternate: picker,
    // dialog for adding, picker, dialog for changing, picker.
    ModalScript script;
    script.then(window, [this] {
        // Return in the stock grid adds the product the grid stands on, so the coffee row has to
        // be selected first.
        onStock(coffee);
        QTest::keyClick(widget<QWidget>(kOrderStock, window), Qt::Key_Return);
    });
    script.then(itemQuantity, [this] {
        widget<QLineEdit>(kQuantityNew, itemQuantity)->setText(QStringLiteral("3"));
        QTest::keyClick(widget<QLineEdit>(kQuantityNew, itemQuantity), Qt::Key_Return);
    });
    script.then(window, [this] {
        widget<QWidget>(kOrderItems, window)->setFocus();
        QTest::keyClick(widget<QWidget>(kOrderItems, window), Qt::Key_Return);
    });
    script.then(itemQuantity, [this] {
        // Changing uses a different input from adding: kQuantityChanged here, kQuantityNew in the
        // step above.
        widget<QLineEdit>(kQuantityChanged, itemQuantity)->setText(QStringLiteral("4"));
        QTest::keyClick(widget<QLineEdit>(kQuantityChanged, itemQuantity), Qt::Key_Return);
    });
    QString totalAfter;
    script.then(window, [&] {
        // The label is read while the picker is still open, before Escape ends the modal run.
        // Capturing totalAfter by reference works because showOrderItems returns before the
        // variable goes out of scope.
        totalAfter = widget<QLabel>(kOrderTotal, window)->text();
        QTest::keyClick(widget<QWidget>(kOrderItems, window), Qt::Key_Escape);
    });
    script.start();
    window->showOrderItems();
    // Shows that the last step was reached; otherwise the checks below could be reading a
    // half-done run.
    EXPECT_TRUE(script.finished());
    const auto l = row(QStringLiteral("select * from KMTORZS where RENDJEGYAZON = :R"), {{"R", order}});
    EXPECT_EQ(decimalText(l["MENNYISEG"]), QStringLiteral("4.0000"));
    EXPECT_EQ(l["RENDELES"].toString(), QStringLiteral("T"));
    // The line belongs to the order through RENDJEGYAZON alone, so both the table and the counter
    // number stay 0. The quantity of 4 replaces the 3 typed first, which gives 4 × 450 = 1800 and
    // a single row in the list.
    EXPECT_EQ(l["ASZTALSZAM"].toInt(), 0);
    EXPECT_EQ(l["PULTSZAM"].toInt(), 0);
    EXPECT_EQ(totalAfter, QStringLiteral("1800"));
    EXPECT_EQ(listed(), QStringLiteral("Kávé"));
}

TEST_F(OrderItemsTest, DeletingAsksAndAnOptionLeavesItsLineSelected) {
    const int l = orderLine(order, "1", "450");
    lineOption(l, "100");
    openOn(order);
    db::Dataset& list = ds("KMTorzs_Lekerdez");
    ASSERT_EQ(listed(), QStringLiteral("Kávé,Tejhab"));

    // setRecNo counts from 1, so 1 is the coffee line and 2 its option. The answer is queued
    // before the click because the question is asked during it.
    list.setRecNo(1);
    ui::Messages::queueAnswer(ui::Answer::No);
    click(kOrderDeleteItem, window);
    EXPECT_EQ(count(QStringLiteral("KMTORZS"), QStringLiteral("AZON = :A"), {{"A", l}}), 1);

    list.setRecNo(2);
    // Drops the question already shown for the refused deletion, so that the comparison below sees
    // exactly one text.
    ui::Messages::clearShown();
    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kOrderDeleteItem, window);
    EXPECT_EQ(ui::Messages::shownTexts(), QStringList{QStringLiteral("Valóban törli?")});
    EXPECT_EQ(count(QStringLiteral("KMOTORZS")), 0);
    EXPECT_EQ(listed(), QStringLiteral("Kávé"));
    // The option's row is gone and the list stands on the line it belonged to. The last deletion
    // relies on this: it selects nothing itself, and the next Yes removes that line.
    EXPECT_EQ(list.field(QStringLiteral("KMTORZSAZON")).toInt(), l);
    EXPECT_EQ(widget<QLabel>(kOrderTotal, window)->text(), QStringLiteral("450"));

    ui::Messages::queueAnswer(ui::Answer::Yes);
    click(kOrderDeleteItem, window);
    EXPECT_EQ(count(QStringLiteral("KMTORZS")), 0);
    EXPECT_EQ(widget<QLabel>(kOrderTotal, window)->text(), QStringLiteral("0"));
}

// NamedCase is the first base, which is why each row of the table starts with its name in braces
// of its own. An empty background means that the function must return none, not that it goes
// unchecked.
struct ColourCase : NamedCase {
    OrderItemState row;
    const char* column;
    QColor text;
    std::optional<QColor> background;
};

// Dereferences the parse result directly, so the text has to be a valid decimal number.
db::Decimal q(const char* text) { return *db::Decimal::parse(QString::fromLatin1(text)); }
OrderItemState state(const char* option, int origin, const char* ordered, const char* produced, const char* received,
                     const char* orderedLine = "T") {
    return {QString::fromLatin1(option),     origin, q(ordered), q(produced), q(received),
            QString::fromLatin1(orderedLine)};
}

class OrderItemColourTable : public ::testing::TestWithParam<ColourCase> {};

TEST_P(OrderItemColourTable, ColoursTheCell) {
    const CellColours c = OrderItemCellColours(GetParam().row, QString::fromLatin1(GetParam().column));
    EXPECT_EQ(c.text, GetParam().text);
    EXPECT_EQ(c.background.has_value(), GetParam().background.has_value());
    // Colours are compared only when both sides have one; a one-sided background has already
    // failed on the line above.
    if (c.background && GetParam().background) {
        EXPECT_EQ(*c.background, *GetParam().background);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, OrderItemColourTable,
    ::testing::Values(
        ColourCase{{"OptionRowGrey"}, state("T", 2, "1", "0", "0"), "MEGNEV", QColor(Qt::gray), std::nullopt},
        ColourCase{{"CounterLineLime"}, state("F", 0, "1", "0", "0"), "MEGNEV", QColor(Qt::green), std::nullopt},
        ColourCase{{"TableLineAqua"}, state("F", 1, "1", "0", "0"), "MENNYISEG", QColor(Qt::cyan), std::nullopt},
        ColourCase{{"ProducedAsOrderedLime"}, state("F", 2, "2", "2", "2"), "MEGNEV", QColor(Qt::green), std::nullopt},
        ColourCase{{"ReceivedDiffersOtherColumnLime"},
                   state("F", 2, "2", "2", "1"),
                   "MENNYISEG",
                   QColor(Qt::green),
                   std::nullopt},
        ColourCase{{"ReceivedDiffersOwnColumnYellow"},
                   state("F", 2, "2", "2", "1"),
                   "ATVETTMENNYISEG",
                   QColor(Qt::black),
                   QColor(Qt::yellow)},
        ColourCase{{"PartlyProducedLightRed"}, state("F", 2, "2.5", "2", "2"), "MEGNEV", kPartlyProduced, std::nullopt},
        ColourCase{{"FourthDecimalCounts"}, state("F", 2, "2.0001", "2", "2"), "MEGNEV", kPartlyProduced, std::nullopt},
        ColourCase{{"NothingProducedYellow"}, state("F", 2, "2", "0", "0"), "MEGNEV", QColor(Qt::yellow), std::nullopt},
        ColourCase{
            {"NotAnOrderedLineWhite"}, state("F", 2, "2", "1", "1", "F"), "MEGNEV", QColor(Qt::white), std::nullopt},
        ColourCase{{"PartlyProducedReceivedDiffersOwnColumn"},
                   state("F", 2, "3", "2", "0"),
                   "ATVETTMENNYISEG",
                   QColor(Qt::black),
                   QColor(Qt::yellow)}),
    CaseName());

}  // namespace
