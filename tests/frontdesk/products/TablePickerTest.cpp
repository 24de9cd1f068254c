// The table picker and the table change on a real database: open amounts of lines and
// options per table of the unit, choosing a table for the point-of-sale screen, the refused
// numbers, the hot keys, and a table change that takes every line and option along.
#include "core/FrontDeskTabs.h"
#include "core/Session.h"
#include "frontdesk/products/Kajaasztal.h"
#include "frontdesk/products/Kajaasztalcsere.h"
#include "frontdesk/products/SaleLines.h"
#include "tests/frontdesk/products/SaleItemFixture.h"

#include <QLineEdit>
#include <QTableWidget>

using namespace kelvora;
using saleitemtest::ModalScript;

namespace {

// The table picker's controls, by their designer names.
constexpr char kPickerTableNumber[] = "Edit1";
constexpr char kPickerTables[] = "StringGrid1";
constexpr char kPickerMove[] = "BitBtn1";

// The table change's.
constexpr char kTableMoveFrom[] = "Edit1";
constexpr char kTableMoveTo[] = "Edit2";
constexpr char kTableMoveOk[] = "BitBtn1";

// The point-of-sale screen as the picker sees it: what it was told.
class RecordingScreen : public PointOfSaleServices {
public:
    // The calls go into one list as text, in the order they arrive, so one comparison checks the
    // order and the arguments. SetTable(12, "") is kept as "table 12 ''".
    void SetTable(int table, const QString& title) override {
        calls << QStringLiteral("table %1 '%2'").arg(table).arg(title);
    }
    void SetPendingHotKey(const QString& key) override { calls << QStringLiteral("key ") + key; }
    void SetTableCaption(const QString& text) override { calls << QStringLiteral("caption ") + text; }
    QStringList calls;
};

// These tests use a window registry of their own, with a session holder in the main window's role,
// because the picker and the change dialog take their desk session from the registry.
class TablePickerTest : public saleitemtest::SaleItemTest {
protected:
    void SetUp() override {
        SaleItemTest::SetUp();
        tables = std::make_unique<ui::WindowRegistry>();
        // The factories below call DeskSession on this registry, so the window holding the session
        // is registered, and given its role, ahead of them.
        tables->add(QStringLiteral("Form1"), [this] { return new settingstest::SessionHolder; });
        kelvora::ProvideMainWindowRoles(*tables, QStringLiteral("Form1"));
        tables->add(QStringLiteral("Kajaasztalcsere"),
                    [this] { return new TKajaasztalcsere(*dm, DeskSession(*tables)); });
        tables->add(QStringLiteral("Kajaasztal"), [this] {
            auto* p = new TKajaasztal(*dm, DeskSession(*tables));
            // The picker opens the change dialog itself and gets it here, under the name it was
            // registered with above.
            p->setMoveDialog(tables->get<TKajaasztalcsere>(QStringLiteral("Kajaasztalcsere")));
            return p;
        });
        tables->createAll();
        // The session holder exists only once createAll has run, so the session can't be filled
        // from the data module any earlier.
        FindSession(*tables)->takeFrom(*dm);
        picker = tables->get<TKajaasztal>(QStringLiteral("Kajaasztal"));
        move = tables->get<TKajaasztalcsere>(QStringLiteral("Kajaasztalcsere"));
        // The picker keeps reporting to this member, so the windows have to be gone before it is;
        // TearDown sees to that by resetting the registry.
        picker->setPointOfSale(&screen);
    }
    void TearDown() override {
        // The windows were built on *dm, so they are destroyed before the base gives up the data
        // module.
        tables.reset();
        SaleItemTest::TearDown();
    }
    // An open table line as the quantity dialog records it, with options of `optionPrice` each.
    int tableLine(int table, const char* qty, const char* price, int unit = 1) {
        // The line is recorded through the stored procedure and comes back as the key it was
        // given, which options need in order to name their line. The unit defaults to 1, the unit
        // whose tables the picker is expected to show.
        return call(QStringLiteral("PROC_KMTORZS_BESZURAS"), {{"KAJAAZON", coffee},
                                                              {"MENNYISEG", productstest::dec(qty)},
                                                              {"KAJAAR", productstest::dec(price)},
                                                              {"ASZTALSZAM", table},
                                                              {"PULTSZAM", 0},
                                                              {"RENDELES", "F"},
                                                              {"EGYSEGAZON", unit},
                                                              {"ALKAZON", anna}})
            .value(QStringLiteral("AZONOSITO"))
            .toInt();
    }
    void lineOption(int line, int table, const char* qty, const char* price, int unit = 1) {
        ChosenOption o;
        o.name = QStringLiteral("Tejhab");
        o.price = productstest::dec(price);
        // The parse result is dereferenced without a check, so `qty` has to be valid number text.
        o.quantity = *db::Decimal::parse(QString::fromLatin1(qty));
        o.definition = foam;
        o.optionProduct = milk;
        o.table = table;
        // The line key makes this an option of a recorded line. An option recorded without one is
        // still being composed and is not counted in a table's amount.
        o.line = line;
        o.unit = unit;
        RecordOption(*dm, o, {anna, 5});
    }
    int unit2() {
        // The second unit is inserted on first use and its key kept, 0 meaning not yet. Tests that
        // never ask for it run with no such unit, and repeated calls in one test give the same
        // one.
        if (!unit2_)
            unit2_ = insert(QStringLiteral("EGYSEG"), {{"MEGNEV", "Étterem"},
                                                       {"ROVIDMEGNEV", "ET"},
                                                       {"AKTIV", "T"},
                                                       {"UZLETI", "T"},
                                                       {"RAKTARAZON", 1},
                                                       {"ELADOAZON", 1}});
        return unit2_;
    }
    // The picker's table number field and its grid, the change's two table fields.
    QLineEdit* tableNumber() const { return widget<QLineEdit>(kPickerTableNumber, picker); }
    QTableWidget* tablesGrid() const { return widget<QTableWidget>(kPickerTables, picker); }
    QLineEdit* moveFrom() const { return widget<QLineEdit>(kTableMoveFrom, move); }
    QLineEdit* moveTo() const { return widget<QLineEdit>(kTableMoveTo, move); }
    // Gives each row as "table=amount", such as "3=1700 Ft.", in grid order. item() returns null
    // for a cell that was never set, so both columns have to be filled in every row.
    QStringList gridRows() {
        QStringList rows;
        QTableWidget* grid = tablesGrid();
        for (int r = 0; r < grid->rowCount(); ++r)
            rows << grid->item(r, 0)->text() + QLatin1Char('=') + grid->item(r, 1)->text();
        return rows;
    }

    std::unique_ptr<ui::WindowRegistry> tables;
    TKajaasztal* picker = nullptr;
    TKajaasztalcsere* move = nullptr;
    RecordingScreen screen;
    int unit2_ = 0;
};

TEST_F(TablePickerTest, OpenAmountIsTheTablesLinesAndOptionsOfThisUnit) {
    // Table 3 comes to 1 × 1500 + 2 × 100 = 1700, and table 5 to 2 × 450 = 900. The 999 on table 5
    // belongs to the second unit and stays out, and table 9, open in that unit alone, must not be
    // listed at all.
    const int soup = tableLine(3, "1", "1500");
    lineOption(soup, 3, "2", "100");
    tableLine(5, "2", "450");
    tableLine(5, "1", "999", unit2());
    tableLine(9, "1", "700", unit2());
    // Options composed at a desk for a new line are not consumption yet.
    ChosenOption composing;
    // No line key is set on this option. If it were counted, table 5 would show 950 instead of
    // 900.
    composing.name = QStringLiteral("Fahéj");
    composing.price = productstest::dec("50");
    composing.quantity = db::Decimal::fromInt(1);
    composing.table = 5;
    composing.unit = 1;
    RecordOption(*dm, composing, {bela, 6});

    // Table 8 has nothing open, so the reload is expected to drop it and put the first listed
    // table, 3, into the number field.
    picker->SetTable(8);
    picker->ReloadTables();
    EXPECT_EQ(gridRows(), (QStringList{QStringLiteral("3=1700 Ft."), QStringLiteral("5=900 Ft.")}));
    EXPECT_EQ(tableNumber()->text(), QStringLiteral("3"));
}

TEST_F(TablePickerTest, WithNoOpenTableTheNumberIsOneWhateverWasGiven) {
    // The number 8 is checked before the reload as well, which shows that the reload is what
    // replaces it with 1.
    picker->SetTable(8);
    EXPECT_EQ(tableNumber()->text(), QStringLiteral("8"));
    picker->ReloadTables();
    EXPECT_EQ(tablesGrid()->rowCount(), 0);
    EXPECT_EQ(tableNumber()->text(), QStringLiteral("1"));
}

TEST_F(TablePickerTest, ChosenTableReachesTheScreenAndRefusalsKeepThePickerOpen) {
    tableLine(4, "1", "450");
    ModalScript script;
    QStringList messages;
    bool stayed = true;
    // The step runs inside the picker's modal loop, so it has to be queued before showTablePicker,
    // which comes back only when the picker closes.
    script.then(picker, [&] {
        // An empty field and 0 are refused with different messages. Both are tried before the
        // messages are read, so their order is checked too.
        tableNumber()->setText(QString());
        QTest::keyClick(tableNumber(), Qt::Key_Return);
        tableNumber()->setText(QStringLiteral("0"));
        QTest::keyClick(tableNumber(), Qt::Key_Return);
        messages = ui::Messages::shownTexts();
        stayed = picker->isVisible();
        // The keypad "+" pressed in the field stays out of the number.
        tableNumber()->setText(QStringLiteral("12"));
        QTest::keyClick(tableNumber(), Qt::Key_Plus, Qt::KeypadModifier);
        EXPECT_EQ(tableNumber()->text(), QStringLiteral("12"));
        // Escape also hands over the number in the field: the screen is told of table 12, and the
        // picker reports 12 as chosen.
        QTest::keyClick(tableNumber(), Qt::Key_Escape);
    });
    ui::Messages::clearShown();
    script.start();
    picker->showTablePicker();
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(stayed);
    EXPECT_EQ(messages, (QStringList{QStringLiteral("Asztalszám nem lehet semmi!"),
                                     QStringLiteral("Asztalszám nem lehet kisebb mint 1!")}));
    EXPECT_EQ(screen.calls, (QStringList{QStringLiteral("table 12 ''"), QStringLiteral("caption 12")}));
    EXPECT_EQ(picker->chosenTable(), 12);
}

TEST_F(TablePickerTest, HotKeyHandsTheKeyAndTheTableChosenSoFar) {
    // The two numbers differ on purpose. 6 was set as the table beforehand, while 9 is merely
    // typed, so the expected calls show which of them goes where.
    picker->SetTable(6);
    ModalScript script;
    script.then(picker, [&] {
        tableNumber()->setText(QStringLiteral("9"));
        QTest::keyClick(tableNumber(), Qt::Key_F3);
    });
    script.start();
    picker->showTablePicker();
    EXPECT_TRUE(script.finished());
    // The key is handed over before the table. The table is still 6, since F3 does not turn the
    // typed 9 into a choice, but the caption already shows 9.
    EXPECT_EQ(screen.calls,
              (QStringList{QStringLiteral("key F3"), QStringLiteral("table 6 ''"), QStringLiteral("caption 9")}));
}

TEST_F(TablePickerTest, TableChangeMovesEveryLineWithItsOptionsOfThisUnit) {
    const int a = tableLine(3, "1", "1500");
    lineOption(a, 3, "1", "200");
    tableLine(3, "2", "450");
    tableLine(4, "1", "300");
    // This line has the same table number in the other unit, so a move that looked at the number
    // alone would take it along.
    const int otherUnit = tableLine(3, "1", "999", unit2());

    ModalScript script;
    QString offeredFrom;
    // The steps follow the windows as they come up: the picker opens the change, the change does
    // the move, and the picker is there again to be closed.
    script.then(picker, [&] {
        tableNumber()->setText(QStringLiteral("3"));
        click(kPickerMove, picker);
    });
    script.then(move, [&] {
        // The dialog should come up with the picker's typed table as the one to move from; it is
        // noted here and checked after the windows close.
        offeredFrom = moveFrom()->text();
        // The same table, or none, moves nothing and keeps the dialog.
        moveTo()->setText(QStringLiteral("3"));
        click(kTableMoveOk, move);
        moveTo()->setText(QStringLiteral("0"));
        click(kTableMoveOk, move);
        EXPECT_TRUE(move->isVisible());
        moveTo()->setText(QStringLiteral("4"));
        // Return in the target field does the move and closes the dialog, just as OK is meant to,
        // so both ways are exercised in this step.
        QTest::keyClick(moveTo(), Qt::Key_Return);
    });
    script.then(picker, [&] { QTest::keyClick(tableNumber(), Qt::Key_Return); });
    script.start();
    picker->showTablePicker();
    EXPECT_TRUE(script.finished());
    EXPECT_EQ(offeredFrom, QStringLiteral("3"));
    // Two lines come over from table 3 and one was on table 4 already, which makes three.
    EXPECT_EQ(count(QStringLiteral("KMTORZS"), QStringLiteral("ASZTALSZAM = 4 and EGYSEGAZON = 1")), 3);
    EXPECT_EQ(count(QStringLiteral("KMOTORZS"), QStringLiteral("ASZTALSZAM = 4 and KMTORZSAZON = :A"), {{"A", a}}), 1);
    EXPECT_EQ(value(QStringLiteral("select ASZTALSZAM from KMTORZS where AZON = :A"), {{"A", otherUnit}}).toInt(), 3);
    picker->ReloadTables();
    // Table 4 now holds 1500 + 200 + 2 × 450 + 300 = 2900. Table 3 is gone from the list although
    // the other unit still has a line there.
    EXPECT_EQ(gridRows(), QStringList{QStringLiteral("4=2900 Ft.")});
}

}  // namespace
