/*
 * Decides what a key press does on the sale screen by walking a fixed table from the top. A row
 * applies when its key matches, its keypad demand is met and its condition holds for the given
 * state. Nothing is remembered between calls and nothing is executed; the caller carries out the
 * returned action.
 */
#include "frontdesk/products/SaleScreenKeys.h"

#include <iterator>

namespace kelvora {
namespace {

// Conditions a table row can name; holds() gives each its meaning, so a new one needs a case
// there.
enum class When {
    Always,
    BarcodeHasCode,
    ProductsReadyToAdd,
    ItemsReadyToChange,
    ItemsReadyToDelete,
    ProductsFocused,
    ItemsFocused,
    ViewEnabled
};

// The view is -1 except in the SelectView rows, where it is also the index into viewEnabled.
struct KeyRow {
    int key;
    bool keypad;  // only from the numeric keypad
    When when;
    SaleKeyAction action;
    int view;
};

// First matching row wins, in this order.
constexpr KeyRow kKeys[] = {
    {Qt::Key_F10, false, When::BarcodeHasCode, SaleKeyAction::LookupBarcode, -1},
    {Qt::Key_F11, false, When::BarcodeHasCode, SaleKeyAction::LookupBarcode, -1},
    {Qt::Key_Return, false, When::BarcodeHasCode, SaleKeyAction::LookupBarcode, -1},
    {Qt::Key_Enter, false, When::BarcodeHasCode, SaleKeyAction::LookupBarcode, -1},
    {Qt::Key_Return, false, When::ProductsReadyToAdd, SaleKeyAction::AddItem, -1},
    {Qt::Key_Enter, false, When::ProductsReadyToAdd, SaleKeyAction::AddItem, -1},
    {Qt::Key_Insert, false, When::ProductsReadyToAdd, SaleKeyAction::AddItem, -1},
    {Qt::Key_Return, false, When::ItemsReadyToChange, SaleKeyAction::ChangeItem, -1},
    {Qt::Key_Enter, false, When::ItemsReadyToChange, SaleKeyAction::ChangeItem, -1},
    {Qt::Key_Insert, false, When::ItemsReadyToChange, SaleKeyAction::ChangeItem, -1},
    {Qt::Key_Tab, false, When::ProductsFocused, SaleKeyAction::FocusItems, -1},
    {Qt::Key_Tab, false, When::ItemsFocused, SaleKeyAction::FocusProducts, -1},
    {Qt::Key_Delete, false, When::ItemsReadyToDelete, SaleKeyAction::DeleteItem, -1},
    {Qt::Key_Plus, true, When::Always, SaleKeyAction::ToggleCounter, -1},
    {Qt::Key_F12, false, When::Always, SaleKeyAction::Pay, -1},
    {Qt::Key_F1, false, When::ViewEnabled, SaleKeyAction::SelectView, 0},
    {Qt::Key_F2, false, When::ViewEnabled, SaleKeyAction::SelectView, 1},
    {Qt::Key_F3, false, When::ViewEnabled, SaleKeyAction::SelectView, 2},
    {Qt::Key_F4, false, When::ViewEnabled, SaleKeyAction::SelectView, 3},
};

// The view matters to ViewEnabled alone, and its range is checked before it indexes the array.
bool holds(When when, int view, const SaleKeyState& s) {
    switch (when) {
    case When::Always: return true;
    case When::BarcodeHasCode: return s.barcodeFocused && !s.barcodeEmpty;
    case When::ProductsReadyToAdd: return s.productsUsable && s.productsFocused && s.addEnabled;
    case When::ItemsReadyToChange: return s.itemsUsable && s.itemsFocused && s.changeEnabled;
    case When::ItemsReadyToDelete: return s.itemsUsable && s.itemsFocused && s.deleteEnabled;
    case When::ProductsFocused: return s.productsFocused;
    case When::ItemsFocused: return s.itemsFocused;
    case When::ViewEnabled:
        return view >= 0 && view < static_cast<int>(std::size(s.viewEnabled)) && s.viewEnabled[view];
    }
    return false;
}

}  // namespace

// A failed condition does not end the search, because Return and Enter have several rows. Return
// in an empty barcode field fails LookupBarcode, then the product and item rows for lack of focus,
// and ends as None with view -1.
SaleKeyDecision DecideSaleKey(int key, Qt::KeyboardModifiers modifiers, const SaleKeyState& state) {
    const bool keypad = modifiers.testFlag(Qt::KeypadModifier);
    for (const KeyRow& row : kKeys) {
        // Only rows marked keypad look at the modifiers: "+" from the main keyboard gives None,
        // while Ctrl+F12 decides just like F12.
        if (row.key != key || (row.keypad && !keypad)) continue;
        if (holds(row.when, row.view, state)) return {row.action, row.view};
    }
    return {};
}

}  // namespace kelvora
