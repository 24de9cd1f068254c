#pragma once
// What a key does on the point-of-sale screen and the colour of each view, apart from
// the window, so the key table grows in one place.
#include <QColor>
#include <Qt>

namespace kelvora {

// Where the key was pressed.
enum class PosFocus { Other, CodeField, ProductGrid, ItemGrid };

enum class PosAction {
    None,
    CounterView,
    TableView,
    PreOrderView,
    SummaryView,
    Pay,
    ToggleCounter,
    Add,
    Change,
    Delete,
    SwitchGrid,
    Leave
};

PosAction PointOfSaleKeyAction(int view, PosFocus focus, int key, Qt::KeyboardModifiers modifiers);

// Lime, aqua, yellow, and red for the summary.
QColor PointOfSaleViewColour(int view);

}  // namespace kelvora
