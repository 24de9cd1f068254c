// Stock moves, corrections and cabinets on a real database: the move dialog in its four
// directions with the stock check and "0 és -", quantities of zero or less refused, the
// correction's one movement, a cabinet holding goods kept, and two desks moving the last unit.
#include "core/Session.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "frontdesk/products/StockMoveWindows.h"
#include "frontdesk/products/StockMoves.h"
#include "frontdesk/products/Szekrenybeki.h"
#include "frontdesk/products/Szekrenyfelvetel.h"
#include "frontdesk/products/Szekrenykeszlet.h"
#include "frontdesk/products/Szekrenykeszletmodosit.h"
#include "frontdesk/products/Szekrenymodosit.h"
#include "shared/DBControls.h"
#include "tests/frontdesk/products/ProductsFixture.h"

#include <QCheckBox>
#include <QLineEdit>

using namespace kelvora;
using testsupport::Row;

namespace {

// The stock browser's controls (Szekrenykeszlet), by their designer names.
constexpr char kBrowserMoveEmptyToo[] = "CheckBox1";
// Moves goods forward: from warehouse 1 into the selected cabinet in the cabinet view, or from
// warehouse 1 to the counter in the two-warehouse view. The same control name recurs in the other
// windows below, so each lookup has to pass the window it means.
constexpr char kBrowserForward[] = "BitBtn1";
// The reverse direction: out of the cabinet into the warehouse, or from the counter back to
// warehouse 1.
constexpr char kBrowserBack[] = "BitBtn2";
// Opens the correction dialog for the row that the first stock list stands on.
constexpr char kBrowserChangeStock[] = "BitBtn8";
// The move dialog's (Szekrenybeki).
constexpr char kMoveQuantity[] = "Edit1";
// Shows how much the source holds. The tests read it and never type into it.
constexpr char kMoveAvailable[] = "Edit2";
constexpr char kMoveOk[] = "BitBtn1";
// The stock correction's (Szekrenykeszletmodosit).
constexpr char kCorrectionQuantity[] = "Edit1";
// Selling price, edited beside the quantity. One OK takes both values, so a bad price also holds
// back a good quantity.
constexpr char kCorrectionPrice[] = "Edit2";
constexpr char kCorrectionOk[] = "BitBtn1";
// The cabinet editor's (Szekrenymodosit).
constexpr char kCabinetsAdd[] = "BitBtn1";
constexpr char kCabinetsDelete[] = "BitBtn2";
// Leaving the editor through this button matters to the data: the shared Szekreny dataset drops
// the inactive cabinets afterwards.
constexpr char kCabinetsExit[] = "BitBtn3";
// The new cabinet's (Szekrenyfelvetel).
constexpr char kNewCabinetName[] = "Edit1";
constexpr char kNewCabinetActive[] = "CheckBox1";
constexpr char kNewCabinetOk[] = "BitBtn1";

// Common ground for the tests: Kóla at 5 in warehouse 1 and 2 at the counter, plus an active,
// empty cabinet named Hűtő. The tests drive the real windows and then compare the database with
// these starting numbers, so changing a quantity in SetUp shifts nearly every expected value
// further down.
class StockMoveTest : public productstest::ProductsTest {
protected:
    // Order matters here. The base fixture comes first because the later steps use its data
    // module, helpers and keys; the stock and the cabinet are written before the datasets open, so
    // the opened lists contain them; and the windows are registered before the browser is
    // requested.
    void SetUp() override {
        ProductsTest::SetUp();
        cola = product(QStringLiteral("Kóla"), {}, "300");
        // These two quantities are the basis of the expected results: moving all 5 to the counter
        // gives 0 and 7, and moving both of the counter's units back gives 7 and 0.
        setStock(cola, 1, "5");
        setStock(cola, counter, "2");
        call(QStringLiteral("PROC_SZEKRENY_BESZURAS"),
             {{"MEGNEV", "Hűtő"}, {"MEGJEGY", ""}, {"AKTIV", "T"}, {"ALKAZON", anna}});
        // The key is looked up by name after the insert because the procedure call hands none back
        // here. The name must therefore stay unique among the cabinets.
        fridge = value(QStringLiteral("select AZON from SZEKRENY where MEGNEV = 'Hűtő'")).toInt();
        for (const char* name : {"Egyseg", "Raktar", "Raktar2", "Szekreny"}) ds(name).open();
        // The two warehouse datasets stand on different rows, 1 and the counter. They decide what
        // "first" and "second" mean in the two-warehouse view, so swapping them would reverse the
        // directions the table expects.
        ds("Raktar").locate(QStringLiteral("AZON"), 1);
        ds("Raktar2").locate(QStringLiteral("AZON"), counter);
        session.takeFrom(*dm);
        // Windows are registered as factories under the names that the tests later pass to get().
        // The lambdas keep a reference to the registry itself, because some windows need it to
        // reach other windows.
        makeWindows([this](ui::WindowRegistry& w) {
            w.add(QStringLiteral("Szekrenybeki"), [this, &w] { return new TSzekrenybeki(*dm, w); });
            w.add(QStringLiteral("Szekrenykeszletmodosit"), [this, &w] { return new TSzekrenykeszletmodosit(*dm, w); });
            w.add(QStringLiteral("Szekrenykeszlet"), [this, &w] {
                auto* stock = new TSzekrenykeszlet(*dm, w, session);
                // Links the browser to the move and correction dialogs. The browser gets this
                // helper rather than the dialogs themselves, and the helper reaches them through
                // the registry.
                stock->setMoveDialogs(new StockMoveWindows(w, stock));
                return stock;
            });
            w.add(QStringLiteral("Szekrenyfelvetel"), [this, &w] { return new TSzekrenyfelvetel(*dm, w); });
            w.add(QStringLiteral("Szekrenymodosit"), [this, &w] {
                auto* cabinets = new TSzekrenymodosit(*dm);
                // A nested lookup: asking for the editor also asks for the new-cabinet dialog, so
                // that name has to be registered by the time the editor is first requested.
                // AddedCabinetIsListedInTheEditorAndOnlyActiveOnesAfterIt fetches the dialog under
                // the same name and operates it while the editor has it open.
                cabinets->setAddDialog(w.get<TSzekrenyfelvetel>(QStringLiteral("Szekrenyfelvetel")));
                return cabinets;
            });
        });
        browser = windows->get<TSzekrenykeszlet>(QStringLiteral("Szekrenykeszlet"));
    }
    // Key of Kóla's stock row in the given warehouse. Moves identify their source by this row key,
    // not by product and warehouse, so the row must already exist; SetUp creates it for warehouse
    // 1 and for the counter.
    int stockRow(int warehouse) {
        return value(QStringLiteral("select AZON from RAKTARKESZLET where KAJAAZON = :K and RAKTARAZON = :R"),
                     {{"K", cola}, {"R", warehouse}})
            .toInt();
    }
    // Fills the fridge through the stored procedure, bypassing the dialogs. The goods come out of
    // Kóla's row in warehouse 1: with 5 there, putting in 3 leaves 2 in the warehouse. Callers
    // must allow for that drop in their expected stock.
    void putIntoFridge(const char* quantity) {
        call(QStringLiteral("PROC_SZEKRENYKESZLET_BESZURAS"), {{"MENNYISEG", productstest::dec(quantity)},
                                                               {"SZEKRENYAZON", fridge},
                                                               {"RAKTARKESZLETAZON", stockRow(1)},
                                                               {"ALKAZON", anna}});
    }
    // Total quantity in the fridge across all its rows, as whole-number text that can be compared
    // with the table's strings. It does not filter by product, which works because the tests put
    // nothing but Kóla into it.
    QString inFridge() {
        const QVariant v = value(QStringLiteral("select sum(MENNYISEG) from SZEKRENYKESZLET where SZEKRENYAZON = :S"),
                                 {{"S", fridge}});
        // In SQL, sum() over no rows gives null, not zero. An empty fridge is therefore turned
        // into "0" by hand; the cases that move goods into it start from that value.
        return v.isNull() ? QStringLiteral("0") : v.value<db::Decimal>().rescaled(0).toString();
    }
    // Number of movement rows for Kóla. Tests compare it before and after an action, so rows that
    // were there earlier do not matter.
    int moves() { return count(QStringLiteral("KTORZS"), QStringLiteral("KAJAAZON = :K"), {{"K", cola}}); }
    // The browser's view on Kóla (and the fridge's Kóla); "+" or "-" pressed, the quantity typed
    // into the move dialog and OK pressed; a refused dialog is left with Mégse.
    QStringList moveThroughBrowser(const QString& view, const char* button, const QString& typed, bool beyond) {
        // The view is set before the button is pressed because the same two buttons serve both
        // views; it decides whether "+" means into the cabinet or to the second warehouse.
        browser->SetStockView(view);
        browser->show();
        // Set on each call, ticked or not, so the state never depends on what the browser held
        // before. Ticked, it lets a move take more than the source has.
        widget<QCheckBox>(kBrowserMoveEmptyToo, browser)->setChecked(beyond);
        // The move acts on the rows the lists stand on, so the product is selected in the first
        // list for both views and in the matching second list below. A failed locate is reported
        // here rather than surfacing later as a move of the wrong goods.
        EXPECT_TRUE(ds("Raktarkeszlet").locate(QStringLiteral("KAJAAZON"), cola));
        if (view == QStringLiteral("Szekrény")) {
            EXPECT_TRUE(ds("Szekreny").locate(QStringLiteral("AZON"), fridge));
            // The fridge's contents are read again after the cabinet is selected and after any
            // putIntoFridge, which wrote straight to the database; otherwise the list could still
            // show the earlier contents.
            ds("Szekrenykeszlet").reopenKeepPosition();
        } else {
            EXPECT_TRUE(ds("Raktarkeszlet2").locate(QStringLiteral("KAJAAZON"), cola));
        }
        // Cleared just before the click, so the returned texts belong to this move and the first
        // of them can be compared by position.
        ui::Messages::clearShown();
        // The first callback opens the modal dialog and the second works in it while it is open.
        // What the second one sees has to be kept in members, since the dialog is gone by the time
        // the checks run.
        whileModal([&] { click(QString::fromLatin1(button), browser); },
                   [&] {
                       auto* dialog = windows->get<TSzekrenybeki>(QStringLiteral("Szekrenybeki"));
                       // Read before anything is typed, so it is the stock offered to the user on
                       // opening, not a value changed by the attempt.
                       shownSource = widget<QLineEdit>(kMoveAvailable, dialog)->text();
                       widget<QLineEdit>(kMoveQuantity, dialog)->setText(typed);
                       click(kMoveOk, dialog);
                       // Taken straight after OK, before the dialog is closed by hand: still
                       // visible means the move was refused. Rejecting it then ends the modal
                       // state, which a refused dialog would otherwise keep up.
                       stayedOpen = dialog->isVisible();
                       if (stayedOpen) dialog->reject();
                   });
        return shownTexts();
    }

    Session session;
    int cola = 0, fridge = 0;
    TSzekrenykeszlet* browser = nullptr;
    // Both this and stayedOpen describe the latest moveThroughBrowser call and are overwritten by
    // the next one.
    QString shownSource;
    bool stayedOpen = false;
};

// Names a place whose stock a case checks, so the table can state source and target without keys
// that exist only at run time; the counter's and the fridge's are not constants.
enum class Where { Warehouse1, Counter, Fridge };

// One row of the move table. The base class carries the case name, which is why each initializer
// starts with its own inner braces. Quantities are text, both as typed and as expected afterwards,
// and the accented strings are UTF-8 to be converted with fromUtf8.
struct MoveCase : NamedCase {
    const char* view;
    const char* button;  // kBrowserForward "+" or kBrowserBack "-"
    const char* typed;
    // State of the "0 és -" box. It lifts the stock check but not the lower limit: with it ticked,
    // 6 out of 5 goes through, while 0 and -1 are still refused.
    bool beyond;
    Where source, target;
    const char* sourceAfter;
    const char* targetAfter;
    const char* said;  // nothing said when empty
    // Whether the move goes through. This is separate from the message, because a move beyond the
    // stock succeeds and still says something.
    bool moved;
};

// Runs the shared fixture once per table row. SetUp repeats for each case, so no case sees stock
// moved by another.
class StockMoveTable : public StockMoveTest, public ::testing::WithParamInterface<MoveCase> {
protected:
    // Translates a table place into its current quantity. The fridge leaves the switch and is
    // answered by the final return, so the function returns a value on all paths.
    QString at(Where where) {
        switch (where) {
        case Where::Warehouse1: return stockOf(cola, 1);
        case Where::Counter: return stockOf(cola, counter);
        case Where::Fridge: break;
        }
        return inFridge();
    }
};

// The shortage text depends on the direction: this one is for moves into the cabinet, the next for
// moves out of it, and the third for both directions between warehouses. The two refusals for zero
// and for negative quantities are shared by all four directions.
const char* const kShortInStore = "Nincs ekkora mennyiségű élelmiszer raktáron!";
const char* const kShortInFridge = "Nincs ekkora mennyiségű élelmiszer a szekrényben!";
const char* const kShortInWarehouse = "Nincs ekkora mennyiségű élelmiszer a raktárban!";
const char* const kNotPositive = "A mozgatandó mennyiség legyen nagyobb nullánál!";
const char* const kNegative = "\"Mennyiség\" nem lehet negatív!";

// Takes a snapshot, makes the move through the windows, then compares stock, message, dialog state
// and movement count with the table row.
TEST_P(StockMoveTable, MovesWhatTheSourceHoldsAndRefusesTheRest) {
    const MoveCase& c = GetParam();
    // The fridge holds 3 of the warehouse's 5 before the cabinet's own moves.
    const bool cabinet = QString::fromUtf8(c.view) == QStringLiteral("Szekrény");
    // Done before the snapshots, so they describe the state the move starts from: 3 in the fridge
    // and 2 in the warehouse. Cases that move into the cabinet skip this and start from 0 and 5.
    if (cabinet && c.source == Where::Fridge) putIntoFridge("3");
    const QString sourceBefore = at(c.source);
    const QString targetBefore = at(c.target);
    const int movesBefore = moves();
    const QStringList said =
        moveThroughBrowser(QString::fromUtf8(c.view), c.button, QString::fromUtf8(c.typed), c.beyond);
    // The dialog must offer the stock of the actual source. Kóla's places hold different amounts
    // at the start of each case, so a dialog reading the wrong side shows up here.
    EXPECT_EQ(shownSource, sourceBefore);
    EXPECT_EQ(at(c.source), QString::fromLatin1(c.sourceAfter));
    EXPECT_EQ(at(c.target), QString::fromLatin1(c.targetAfter));
    // Only the first message is compared. value(0) gives an empty string for an empty list, so a
    // missing message fails the comparison instead of reading past the end; the joined texts are
    // printed on failure.
    if (*c.said)
        EXPECT_EQ(said.value(0), QString::fromUtf8(c.said)) << said.join('|').toStdString();
    else
        EXPECT_TRUE(said.isEmpty()) << said.join('|').toStdString();
    // The dialog closes exactly when the move succeeds. A refusal leaves it open so the quantity
    // can be corrected.
    EXPECT_EQ(stayedOpen, !c.moved);
    if (!c.moved) {
        // A refused move is also held against the snapshots, so it must leave no half-done
        // transfer and no movement row behind.
        EXPECT_EQ(at(c.source), sourceBefore);
        EXPECT_EQ(at(c.target), targetBefore);
        EXPECT_EQ(moves(), movesBefore);
    } else if (!cabinet) {
        // Both rows and one movement in the list of moves.
        EXPECT_EQ(moves(), movesBefore + 1);
    }
}

// Each direction is tried with the exact stock, more than it, zero and a negative number; the two
// forward ones also go beyond the stock with the box ticked. There, 8 out of 5 gives 5 - 8 = -3 at
// the source and 2 + 8 = 10 at the counter. "5,5" uses the decimal comma and is refused for being
// half a unit over 5. Taking 3 out of the fridge brings the warehouse from 2 back to 5.
INSTANTIATE_TEST_SUITE_P(Moves, StockMoveTable,
                         ::testing::Values(MoveCase{{"IntoCabinetEqual"},
                                                    "Szekrény",
                                                    kBrowserForward,
                                                    "5",
                                                    false,
                                                    Where::Warehouse1,
                                                    Where::Fridge,
                                                    "0",
                                                    "5",
                                                    "",
                                                    true},
                                           MoveCase{{"IntoCabinetOver"},
                                                    "Szekrény",
                                                    kBrowserForward,
                                                    "5,5",
                                                    false,
                                                    Where::Warehouse1,
                                                    Where::Fridge,
                                                    "5",
                                                    "0",
                                                    kShortInStore,
                                                    false},
                                           MoveCase{{"IntoCabinetOverWithZeroAndMinus"},
                                                    "Szekrény",
                                                    kBrowserForward,
                                                    "6",
                                                    true,
                                                    Where::Warehouse1,
                                                    Where::Fridge,
                                                    "-1",
                                                    "6",
                                                    "A forrás készlete kevesebb volt (5), a mozgatás után -1 lett.",
                                                    true},
                                           MoveCase{{"IntoCabinetZero"},
                                                    "Szekrény",
                                                    kBrowserForward,
                                                    "0",
                                                    true,
                                                    Where::Warehouse1,
                                                    Where::Fridge,
                                                    "5",
                                                    "0",
                                                    kNotPositive,
                                                    false},
                                           MoveCase{{"IntoCabinetNegative"},
                                                    "Szekrény",
                                                    kBrowserForward,
                                                    "-1",
                                                    true,
                                                    Where::Warehouse1,
                                                    Where::Fridge,
                                                    "5",
                                                    "0",
                                                    kNegative,
                                                    false},
                                           MoveCase{{"OutOfCabinetEqual"},
                                                    "Szekrény",
                                                    kBrowserBack,
                                                    "3",
                                                    false,
                                                    Where::Fridge,
                                                    Where::Warehouse1,
                                                    "0",
                                                    "5",
                                                    "",
                                                    true},
                                           MoveCase{{"OutOfCabinetOver"},
                                                    "Szekrény",
                                                    kBrowserBack,
                                                    "4",
                                                    false,
                                                    Where::Fridge,
                                                    Where::Warehouse1,
                                                    "3",
                                                    "2",
                                                    kShortInFridge,
                                                    false},
                                           MoveCase{{"OutOfCabinetZero"},
                                                    "Szekrény",
                                                    kBrowserBack,
                                                    "0",
                                                    false,
                                                    Where::Fridge,
                                                    Where::Warehouse1,
                                                    "3",
                                                    "2",
                                                    kNotPositive,
                                                    false},
                                           MoveCase{{"OutOfCabinetNegative"},
                                                    "Szekrény",
                                                    kBrowserBack,
                                                    "-2",
                                                    false,
                                                    Where::Fridge,
                                                    Where::Warehouse1,
                                                    "3",
                                                    "2",
                                                    kNegative,
                                                    false},
                                           MoveCase{{"FirstToSecondEqual"},
                                                    "Raktár",
                                                    kBrowserForward,
                                                    "5",
                                                    false,
                                                    Where::Warehouse1,
                                                    Where::Counter,
                                                    "0",
                                                    "7",
                                                    "",
                                                    true},
                                           MoveCase{{"FirstToSecondOver"},
                                                    "Raktár",
                                                    kBrowserForward,
                                                    "6",
                                                    false,
                                                    Where::Warehouse1,
                                                    Where::Counter,
                                                    "5",
                                                    "2",
                                                    kShortInWarehouse,
                                                    false},
                                           MoveCase{{"FirstToSecondOverWithZeroAndMinus"},
                                                    "Raktár",
                                                    kBrowserForward,
                                                    "8",
                                                    true,
                                                    Where::Warehouse1,
                                                    Where::Counter,
                                                    "-3",
                                                    "10",
                                                    "A forrás készlete kevesebb volt (5), a mozgatás után -3 lett.",
                                                    true},
                                           MoveCase{{"FirstToSecondZero"},
                                                    "Raktár",
                                                    kBrowserForward,
                                                    "0",
                                                    false,
                                                    Where::Warehouse1,
                                                    Where::Counter,
                                                    "5",
                                                    "2",
                                                    kNotPositive,
                                                    false},
                                           MoveCase{{"FirstToSecondNegative"},
                                                    "Raktár",
                                                    kBrowserForward,
                                                    "-1",
                                                    false,
                                                    Where::Warehouse1,
                                                    Where::Counter,
                                                    "5",
                                                    "2",
                                                    kNegative,
                                                    false},
                                           MoveCase{{"SecondToFirstEqual"},
                                                    "Raktár",
                                                    kBrowserBack,
                                                    "2",
                                                    false,
                                                    Where::Counter,
                                                    Where::Warehouse1,
                                                    "0",
                                                    "7",
                                                    "",
                                                    true},
                                           MoveCase{{"SecondToFirstOver"},
                                                    "Raktár",
                                                    kBrowserBack,
                                                    "3",
                                                    false,
                                                    Where::Counter,
                                                    Where::Warehouse1,
                                                    "2",
                                                    "5",
                                                    kShortInWarehouse,
                                                    false},
                                           MoveCase{{"SecondToFirstZero"},
                                                    "Raktár",
                                                    kBrowserBack,
                                                    "0",
                                                    true,
                                                    Where::Counter,
                                                    Where::Warehouse1,
                                                    "2",
                                                    "5",
                                                    kNotPositive,
                                                    false},
                                           MoveCase{{"SecondToFirstNegative"},
                                                    "Raktár",
                                                    kBrowserBack,
                                                    "-1",
                                                    false,
                                                    Where::Counter,
                                                    Where::Warehouse1,
                                                    "2",
                                                    "5",
                                                    kNegative,
                                                    false}),
                         CaseName());

// The direction is a pair, view and sign, and the title follows from it. No move is made and the
// dialog is not opened.
TEST_F(StockMoveTest, MoveDialogIsCaptionedByItsDirection) {
    auto* dialog = windows->get<TSzekrenybeki>(QStringLiteral("Szekrenybeki"));
    const std::pair<std::pair<const char*, const char*>, const char*> captions[] = {
        {{"Szekrény", "+"}, "Raktár->Szekrény"},
        {{"Szekrény", "-"}, "Szekrény->Raktár"},
        {{"Raktár", "+"}, "Raktár1->Raktár2"},
        {{"Raktár", "-"}, "Raktár2->Raktár1"}};
    // One dialog instance goes through all four directions, so a title left over from the previous
    // direction would fail the next comparison.
    for (const auto& [kind, caption] : captions) {
        dialog->SetMoveKind(QString::fromUtf8(kind.first), QString::fromLatin1(kind.second));
        EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8(caption));
    }
}

// Puts the two lists on different products, then moves back from the second. The product must come
// from the second list, and the first list must end up on the product that arrived.
TEST_F(StockMoveTest, MoveBackLeavesTheFirstListOnTheProduct) {
    const int water = product(QStringLiteral("Ásványvíz"));
    browser->SetStockView(QStringLiteral("Raktár"));
    browser->show();
    ASSERT_TRUE(ds("Raktarkeszlet").locate(QStringLiteral("KAJAAZON"), water));
    ASSERT_TRUE(ds("Raktarkeszlet2").locate(QStringLiteral("KAJAAZON"), cola));
    // The first list stands on the water here. If the move took its target row from that list, the
    // unit of Kóla would be booked as water.
    whileModal([&] { click(kBrowserBack, browser); },
               [&] {
                   auto* dialog = windows->get<TSzekrenybeki>(QStringLiteral("Szekrenybeki"));
                   widget<QLineEdit>(kMoveQuantity, dialog)->setText(QStringLiteral("1"));
                   click(kMoveOk, dialog);
               });
    // Kóla goes from 5 to 6 in warehouse 1 while the water stays at 0, and the first list has
    // moved from the water to Kóla.
    EXPECT_EQ(stockOf(cola, 1), "6");
    EXPECT_EQ(stockOf(water, 1), "0");
    EXPECT_EQ(ds("Raktarkeszlet").field(QStringLiteral("KAJAAZON")).toInt(), cola);
}

// A correction types in the new level rather than an amount to add. The test goes through two
// refused prices before a valid one, then checks that the quantity and the price were both stored
// with a single movement.
TEST_F(StockMoveTest, CorrectionSetsQuantityAndPriceAsOneMovement) {
    browser->SetStockView(QStringLiteral("Raktár"));
    browser->show();
    ASSERT_TRUE(ds("Raktarkeszlet").locate(QStringLiteral("KAJAAZON"), cola));
    // Counted before the dialog opens, so a movement written by either refused attempt would push
    // the final count past before + 1.
    const int before = moves();
    ui::Messages::clearShown();
    whileModal([&] { click(kBrowserChangeStock, browser); },
               [&] {
                   auto* dialog = windows->get<TSzekrenykeszletmodosit>(QStringLiteral("Szekrenykeszletmodosit"));
                   auto* quantity = widget<QLineEdit>(kCorrectionQuantity, dialog);
                   auto* price = widget<QLineEdit>(kCorrectionPrice, dialog);
                   // The dialog opens with the current quantity and price of the selected row, and
                   // with the cursor in the quantity.
                   EXPECT_EQ(quantity->text(), QStringLiteral("5"));
                   EXPECT_EQ(price->text(), QStringLiteral("300"));
                   EXPECT_EQ(dialog->focusWidget(), quantity);
                   // Empty, then not a number: refused, nothing written, the dialog stays.
                   price->clear();
                   // Two separate refusals with different texts: an empty price gets the general
                   // message, a price that is not a number gets one quoting the field and what was
                   // typed. The expected list further down depends on this order.
                   click(kCorrectionOk, dialog);
                   price->setText(QStringLiteral("sok"));
                   click(kCorrectionOk, dialog);
                   EXPECT_TRUE(dialog->isVisible());
                   // After the refusal the focus has moved to the field at fault, from the
                   // quantity where it stood on opening.
                   EXPECT_EQ(dialog->focusWidget(), price);
                   quantity->setText(QStringLiteral("12"));
                   price->setText(QStringLiteral("450"));
                   click(kCorrectionOk, dialog);
               });
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("A mennyiség vagy az eladási ár értéke nem megfelelő!"),
                                         QStringLiteral("\"Eladási ár\": \"sok\" nem érvényes szám!")}));
    // The stored quantity is the typed 12, not 5 + 12, and the price changes from 300 to 450 in
    // the same step.
    EXPECT_EQ(stockOf(cola, 1), "12");
    EXPECT_EQ(stockOf(cola, 1, "AR"), "450");
    EXPECT_EQ(moves(), before + 1);
    // The movement records the difference, 12 - 5 = 7, not the new level. The select filters by
    // product alone, so it means this correction only as long as Kóla has no other movement.
    EXPECT_EQ(value(QStringLiteral("select MENNYISEG from KTORZS where KAJAAZON = :K"), {{"K", cola}})
                  .value<db::Decimal>()
                  .rescaled(0)
                  .toString(),
              "7");
    // For this upward correction the corrected warehouse stands in RAKTARAZON2.
    EXPECT_EQ(count(QStringLiteral("KTORZS"), QStringLiteral("KAJAAZON = :K and RAKTARAZON2 = 1"), {{"K", cola}}), 1);
}

// Deleting is tried on a cabinet with goods and on an empty one. The first must survive even a
// Yes; the second goes only after a Yes.
TEST_F(StockMoveTest, CabinetHoldingGoodsIsKeptAnEmptyOneDeleted) {
    putIntoFridge("3");
    call(QStringLiteral("PROC_SZEKRENY_BESZURAS"),
         {{"MEGNEV", "Polc"}, {"MEGJEGY", ""}, {"AKTIV", "F"}, {"ALKAZON", anna}});
    const int shelf = value(QStringLiteral("select AZON from SZEKRENY where MEGNEV = 'Polc'")).toInt();
    auto* editor = windows->get<TSzekrenymodosit>(QStringLiteral("Szekrenymodosit"));
    editor->show();
    // The editor lists the inactive shelf too.
    ASSERT_TRUE(ds("Szekreny").locate(QStringLiteral("AZON"), fridge));
    ui::Messages::clearShown();
    // The reply is set before the click because the question comes up during it, and the click
    // returns only once the question has been answered.
    answer(ui::Answer::Yes);
    click(kCabinetsDelete, editor);
    // Index 1, because the confirmation question is the first text shown and the refusal follows
    // it. The 3 in the message is the quantity put in at the start.
    EXPECT_EQ(shownTexts().value(1),
              QStringLiteral("Ezt a szekrényt nem lehet törölni, mert még 3 mennyiségű élelmiszer van benne!"));
    EXPECT_EQ(count(QStringLiteral("SZEKRENY"), QStringLiteral("AZON = :S"), {{"S", fridge}}), 1);
    // The refused delete must neither empty the fridge nor return its goods: 3 stay inside and the
    // warehouse stays at 5 - 3 = 2.
    EXPECT_EQ(inFridge(), "3");
    EXPECT_EQ(stockOf(cola, 1), "2");
    // The list still stands on the fridge, so the refusal did not make the user lose the selected
    // cabinet.
    EXPECT_EQ(ds("Szekreny").field(QStringLiteral("AZON")).toInt(), fridge);

    // Answering No leaves the empty shelf; Yes deletes it.
    ASSERT_TRUE(ds("Szekreny").locate(QStringLiteral("AZON"), shelf));
    answer(ui::Answer::No);
    click(kCabinetsDelete, editor);
    // The row is counted after the No as well, so the later count of 0 can be put down to the Yes.
    EXPECT_EQ(count(QStringLiteral("SZEKRENY"), QStringLiteral("AZON = :S"), {{"S", shelf}}), 1);
    answer(ui::Answer::Yes);
    click(kCabinetsDelete, editor);
    EXPECT_EQ(count(QStringLiteral("SZEKRENY"), QStringLiteral("AZON = :S"), {{"S", shelf}}), 0);
}

// The Szekreny dataset is shared: the editor shows inactive cabinets in it, while the rest of the
// program works with active ones. The test adds an inactive cabinet and follows it through both
// states.
TEST_F(StockMoveTest, AddedCabinetIsListedInTheEditorAndOnlyActiveOnesAfterIt) {
    auto* editor = windows->get<TSzekrenymodosit>(QStringLiteral("Szekrenymodosit"));
    editor->show();
    auto* add = windows->get<TSzekrenyfelvetel>(QStringLiteral("Szekrenyfelvetel"));
    whileModal([&] { click(kCabinetsAdd, editor); },
               [&] {
                   // A new cabinet starts out active; the box is unticked here so that the row
                   // becomes one the narrowed list must leave out.
                   EXPECT_TRUE(widget<QCheckBox>(kNewCabinetActive, add)->isChecked());
                   widget<QLineEdit>(kNewCabinetName, add)->setText(QStringLiteral("Raktári polc"));
                   widget<QCheckBox>(kNewCabinetActive, add)->setChecked(false);
                   click(kNewCabinetOk, add);
               });
    EXPECT_EQ(value(QStringLiteral("select AKTIV from SZEKRENY where MEGNEV = 'Raktári polc'")).toString(), "F");
    // The dataset already stands on the new cabinet, although it is inactive, because the editor
    // is still open.
    EXPECT_EQ(ds("Szekreny").field(QStringLiteral("MEGNEV")).toString(), QStringLiteral("Raktári polc"));
    click(kCabinetsExit, editor);
    // After the exit the inactive shelf can no longer be found, while the active fridge can. The
    // second check shows that the list was narrowed and not simply left empty or closed.
    EXPECT_FALSE(ds("Szekreny").locate(QStringLiteral("MEGNEV"), QStringLiteral("Raktári polc")));
    EXPECT_TRUE(ds("Szekreny").locate(QStringLiteral("AZON"), fridge));
}

// Two desks showed the last unit of Kóla; each moves it to the counter.
TEST_F(StockMoveTest, TwoDesksCannotBothMoveTheLastUnit) {
    // Leaves exactly one unit, so the first move uses up the source and the second has nothing to
    // take.
    setStock(cola, 1, "1");
    auto other = connectAgain();
    StockMove m;
    m.kind = StockMoveKind::FirstToSecond;
    // Both desks use this same request with the same row key, as if each had picked the row while
    // it still showed 1.
    m.source = stockRow(1);
    m.sourceWarehouse = 1;
    m.targetWarehouse = counter;
    m.quantity = db::Decimal::fromInt(1);
    m.operatorKey = anna;
    const int before = moves();
    // The second connection cannot see uncommitted rows, so the prepared stock has to be committed
    // before it tries to move anything. The first desk then starts in a new transaction.
    db().commit();
    db().startTransaction();
    ASSERT_TRUE(StockMoves(db()).move(m).done());
    // The second desk must judge the stock by what the database holds now, 0, and not by the 1 it
    // once showed. The result is an ordinary refusal with the same text as in the dialog, not an
    // exception.
    const StockMoveResult second = StockMoves(*other).move(m);
    EXPECT_EQ(second.refusal, QString::fromUtf8(kShortInWarehouse));
    other->commit();
    // Read as committed data, so the numbers are what a further desk would see. The source ends at
    // 1 - 1 = 0 and not at -1; the counter ends at 2 + 1 = 3 and not at 4.
    EXPECT_EQ(committedValue(QStringLiteral("select MENNYISEG from RAKTARKESZLET where AZON = %1").arg(stockRow(1)))
                  .value<db::Decimal>()
                  .rescaled(0)
                  .toString(),
              "0");
    EXPECT_EQ(
        committedValue(QStringLiteral("select MENNYISEG from RAKTARKESZLET where AZON = %1").arg(stockRow(counter)))
            .value<db::Decimal>()
            .rescaled(0)
            .toString(),
        "3");
    // Two attempts, one movement: the refused one leaves no trace in the list of moves.
    EXPECT_EQ(moves(), before + 1);
}

// Covers the moment when the other desk has changed the rows but not yet committed. The move must
// then fail with a lock conflict, where the test before this one expects a refusal because the
// first move had already ended.
TEST_F(StockMoveTest, ADeskMovingTheLastUnitHoldsItUntilItsMoveEnds) {
    setStock(cola, 1, "1");
    putIntoFridge("1");  // the fridge's last one too
    // Both connections are used from this one thread, and the other's transaction ends only at the
    // rollback below. A move that waited for the row would therefore wait for something that
    // cannot happen.
    db().setLockTimeout(0);
    db().commit();  // the next transaction does not wait for another desk
    db().startTransaction();
    const int before = moves();
    const QString fridgeRow =
        value(QStringLiteral("select AZON from SZEKRENYKESZLET where SZEKRENYAZON = :S"), {{"S", fridge}}).toString();
    // The key and the count are read in their own transaction, which is closed so that the moves
    // run in a fresh one. The commit before it already made the stock and the fridge's contents
    // visible to the second connection.
    db().commit();
    db().startTransaction();
    auto other = connectAgain();
    // Desk 2 is in the middle of moving the warehouse's and the fridge's last units.
    for (const QString& sql :
         {QStringLiteral("update RAKTARKESZLET set MENNYISEG = 0 where AZON = %1").arg(stockRow(1)),
          QStringLiteral("update SZEKRENYKESZLET set MENNYISEG = 0 where AZON = %1").arg(fridgeRow)}) {
        // Bound to the other connection, so the update belongs to its transaction and is left
        // uncommitted on purpose. Writing 0 over a warehouse quantity that is already 0 still
        // locks the row.
        db::Query held(*other);
        held.setSql(sql);
        held.execSql();
    }
    StockMove toCounter;
    toCounter.kind = StockMoveKind::FirstToSecond;
    toCounter.source = stockRow(1);
    toCounter.sourceWarehouse = 1;
    toCounter.targetWarehouse = counter;
    toCounter.quantity = db::Decimal::fromInt(1);
    toCounter.operatorKey = anna;
    // The copy keeps quantity, warehouses and operator. The source changes its meaning with the
    // kind: here it is the key of a row in the cabinet's stock, not in the warehouse's.
    StockMove outOfFridge = toCounter;
    outOfFridge.kind = StockMoveKind::OutOfCabinet;
    outOfFridge.source = fridgeRow.toInt();
    for (const StockMove& m : {toCounter, outOfFridge}) {
        try {
            // Reaching the line after this counts as a failure even if the move merely returned a
            // refusal. The warehouse row already reads 0, so a shortage reported before the row is
            // claimed would end up there too.
            StockMoves(db()).move(m);
            FAIL() << "moved what another desk is moving";
        } catch (const db::DbError& e) {
            // Any other database error would also land here, so the kind of error is checked and
            // its text printed.
            EXPECT_TRUE(e.isLockConflict()) << e.message().toStdString();
        }
    }
    // Gives up the other desk's changes and its locks. The fridge's unit is there again, so the
    // checks that follow show what the two failed moves left behind: nothing at the counter and no
    // new movement.
    other->rollback();
    EXPECT_EQ(stockOf(cola, 1), "0");  // the one in the fridge left the warehouse before
    EXPECT_EQ(stockOf(cola, counter), "2");
    EXPECT_EQ(inFridge(), "1");
    EXPECT_EQ(moves(), before);
}

}  // namespace
