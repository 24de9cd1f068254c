#pragma once
// The point-of-sale screen's keyboard as a table: which key, in which state of the screen,
// runs which action. The window sees every key before the focused control and asks the table.
#include <Qt>

namespace kelvora {

enum class SaleKeyAction {
    None,           // the key goes on to the focused control
    LookupBarcode,  // the code in the barcode field
    AddItem,        // the current product as a new line
    ChangeItem,     // the selected line's quantity
    FocusItems,     // Tab from the products: titles reset, the item grid takes the focus
    FocusProducts,  // Tab from the items
    DeleteItem,
    ToggleCounter,  // keypad "+": counter 1 / 2, titles reset
    Pay,            // F12: the payment of "&Számla"
    SelectView,     // F1 … F4: that view, entered again when already selected
};

// What the screen looks like when the key comes.
struct SaleKeyState {
    bool barcodeFocused = false;
    bool barcodeEmpty = true;
    bool productsFocused = false;
    bool productsUsable = false;  // enabled and can take the focus
    bool addEnabled = false;
    bool itemsFocused = false;
    bool itemsUsable = false;
    bool changeEnabled = false;
    bool deleteEnabled = false;
    bool viewEnabled[4] = {false, false, false, false};
};

struct SaleKeyDecision {
    SaleKeyAction action = SaleKeyAction::None;
    int view = -1;  // with SelectView
    bool operator==(const SaleKeyDecision&) const = default;
};

// Escape is not in the table: the window itself decides what it does.
SaleKeyDecision DecideSaleKey(int key, Qt::KeyboardModifiers modifiers, const SaleKeyState& state);

}  // namespace kelvora
