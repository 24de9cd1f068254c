// The point-of-sale screen's keys as a table of cases: each key in the state that gives it
// its action, and the states in which it goes on to the focused control.
#include "frontdesk/products/SaleScreenKeys.h"
#include "tests/support/ProcedureHarness.h"

#include <gtest/gtest.h>

namespace {

using kelvora::SaleKeyAction;
using kelvora::SaleKeyDecision;
using kelvora::SaleKeyState;

// Everything but the views is switched on here, so that the focus and the empty flag alone explain
// the outcome. The grids are usable although neither has the focus.
SaleKeyState barcode(bool empty) {
    SaleKeyState s;
    s.barcodeFocused = true;
    s.barcodeEmpty = empty;
    s.productsUsable = s.itemsUsable = s.addEnabled = s.changeEnabled = s.deleteEnabled = true;
    return s;
}
// The products grid has the focus. Change and delete stay enabled, which makes the Delete case
// meaningful: the key is left alone because of the focus, not because deleting is disabled.
SaleKeyState products(bool addEnabled = true) {
    SaleKeyState s;
    s.productsFocused = s.productsUsable = s.itemsUsable = true;
    s.addEnabled = addEnabled;
    s.changeEnabled = s.deleteEnabled = true;
    return s;
}
// The items grid has the focus. Adding stays enabled, so Enter and Insert must choose between
// adding and changing by the focused grid.
SaleKeyState items(bool changeEnabled = true, bool deleteEnabled = true) {
    SaleKeyState s;
    s.itemsFocused = s.itemsUsable = s.productsUsable = s.addEnabled = true;
    s.changeEnabled = changeEnabled;
    s.deleteEnabled = deleteEnabled;
    return s;
}
// The summary view: the sale box with both grids is hidden.
SaleKeyState summary() {
    // Starting from items() leaves itemsFocused set while the grid is unusable. Enter and Delete
    // must therefore check that the grid is usable as well as focused, or they would act on a
    // hidden line.
    SaleKeyState s = items();
    s.itemsUsable = s.productsUsable = false;
    return s;
}
// Index i of viewEnabled belongs to function key F(i+1), so views(true, false, true, true)
// disables F2 alone.
SaleKeyState views(bool v0, bool v1, bool v2, bool v3) {
    SaleKeyState s = products();
    s.viewEnabled[0] = v0;
    s.viewEnabled[1] = v1;
    s.viewEnabled[2] = v2;
    s.viewEnabled[3] = v3;
    return s;
}

struct KeyCase : testsupport::NamedCase {
    int key;
    Qt::KeyboardModifiers modifiers;
    SaleKeyState state;
    // An empty {} is the default decision, meaning that the screen takes no action and the key
    // goes on to the focused control.
    SaleKeyDecision expected;
};

class SaleScreenKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(SaleScreenKeys, DecidesTheAction) {
    const KeyCase& c = GetParam();
    const SaleKeyDecision d = kelvora::DecideSaleKey(c.key, c.modifiers, c.state);
    // The cast makes a failed comparison print plain numbers for the enum values.
    EXPECT_EQ(static_cast<int>(d.action), static_cast<int>(c.expected.action));
    // The view is compared in the other cases too, so a decision that selects no view has to leave
    // it at its default.
    EXPECT_EQ(d.view, c.expected.view);
}

constexpr auto None = Qt::NoModifier;
// Qt reports the same Key_Plus for both plus keys and tells them apart by this modifier, so it
// decides between toggling the counter and typing a plus.
constexpr auto Pad = Qt::KeypadModifier;

// Return and the keypad's Enter are different key codes in Qt and both have to be handled. The
// same key changes meaning with the focus: Enter looks up a code, adds a product or changes a
// line, and does none of these when the code is empty or the action is disabled. F12 and the
// keypad plus do not depend on the focus, so F12 pays even with an empty code or in the summary.
// F3 maps to view 2, because views count from zero.
INSTANTIATE_TEST_SUITE_P(
    Table, SaleScreenKeys,
    ::testing::Values(
        KeyCase{{"F10LooksUpACode"}, Qt::Key_F10, None, barcode(false), {SaleKeyAction::LookupBarcode}},
        KeyCase{{"F11LooksUpACode"}, Qt::Key_F11, None, barcode(false), {SaleKeyAction::LookupBarcode}},
        KeyCase{{"EnterLooksUpACode"}, Qt::Key_Return, None, barcode(false), {SaleKeyAction::LookupBarcode}},
        KeyCase{{"KeypadEnterLooksUpACode"}, Qt::Key_Enter, Pad, barcode(false), {SaleKeyAction::LookupBarcode}},
        KeyCase{{"EnterOnAnEmptyCodeDoesNothing"}, Qt::Key_Return, None, barcode(true), {}},
        KeyCase{{"EnterAddsTheProduct"}, Qt::Key_Return, None, products(), {SaleKeyAction::AddItem}},
        KeyCase{{"InsertAddsTheProduct"}, Qt::Key_Insert, None, products(), {SaleKeyAction::AddItem}},
        KeyCase{{"AddDisabledLeavesEnter"}, Qt::Key_Return, None, products(false), {}},
        KeyCase{{"EnterChangesTheLine"}, Qt::Key_Return, None, items(), {SaleKeyAction::ChangeItem}},
        KeyCase{{"InsertChangesTheLine"}, Qt::Key_Insert, None, items(), {SaleKeyAction::ChangeItem}},
        KeyCase{{"ChangeDisabledLeavesInsert"}, Qt::Key_Insert, None, items(false), {}},
        KeyCase{{"DeleteDeletesTheLine"}, Qt::Key_Delete, None, items(), {SaleKeyAction::DeleteItem}},
        KeyCase{{"DeleteDisabledLeavesTheKey"}, Qt::Key_Delete, None, items(true, false), {}},
        KeyCase{{"DeleteOnTheProductsDoesNothing"}, Qt::Key_Delete, None, products(), {}},
        KeyCase{{"DeleteInTheSummaryDoesNothing"}, Qt::Key_Delete, None, summary(), {}},
        KeyCase{{"EnterInTheSummaryGoesOn"}, Qt::Key_Return, None, summary(), {}},
        KeyCase{{"TabFromProductsToItems"}, Qt::Key_Tab, None, products(), {SaleKeyAction::FocusItems}},
        KeyCase{{"TabFromItemsToProducts"}, Qt::Key_Tab, None, items(), {SaleKeyAction::FocusProducts}},
        KeyCase{{"TabElsewhereIsTheControls"}, Qt::Key_Tab, None, barcode(false), {}},
        KeyCase{{"KeypadPlusTogglesTheCounter"}, Qt::Key_Plus, Pad, barcode(false), {SaleKeyAction::ToggleCounter}},
        KeyCase{{"MainPlusIsTyped"}, Qt::Key_Plus, None, barcode(false), {}},
        KeyCase{{"F12PaysAnywhere"}, Qt::Key_F12, None, barcode(true), {SaleKeyAction::Pay}},
        KeyCase{{"F12PaysInTheSummary"}, Qt::Key_F12, None, summary(), {SaleKeyAction::Pay}},
        KeyCase{{"KeypadPlusTogglesInTheItems"}, Qt::Key_Plus, Pad, items(), {SaleKeyAction::ToggleCounter}},
        KeyCase{{"F1CounterView"}, Qt::Key_F1, None, views(true, true, true, true), {SaleKeyAction::SelectView, 0}},
        KeyCase{{"F3PreOrderView"}, Qt::Key_F3, None, views(true, true, true, true), {SaleKeyAction::SelectView, 2}},
        KeyCase{{"F4SummaryView"}, Qt::Key_F4, None, views(true, true, true, true), {SaleKeyAction::SelectView, 3}},
        KeyCase{{"F2DisabledTableView"}, Qt::Key_F2, None, views(true, false, true, true), {}},
        KeyCase{{"EscapeIsLeftToTheWindow"}, Qt::Key_Escape, None, products(), {}}),
    testsupport::CaseName());

}  // namespace
