/*
 * Maps a key press to an action and a view number to its colour, with no state of its own. The
 * function keys and Escape act whatever the view and focus; the other keys work only in views 0 to
 * 2 and, apart from the keypad's plus, only with the focus in a grid.
 */
#include "frontdesk/products/PointOfSaleKeys.h"

namespace kelvora {

PosAction PointOfSaleKeyAction(int view, PosFocus focus, int key, Qt::KeyboardModifiers modifiers) {
    const bool sale = view >= 0 && view <= 2;
    switch (key) {
    case Qt::Key_F1: return PosAction::CounterView;
    case Qt::Key_F2: return PosAction::TableView;
    case Qt::Key_F3: return PosAction::PreOrderView;
    case Qt::Key_F4: return PosAction::SummaryView;
    case Qt::Key_F12: return PosAction::Pay;
    case Qt::Key_Escape: return PosAction::Leave;
    // Qt reports the same key code for both plus keys, so only the keypad modifier tells them
    // apart.
    case Qt::Key_Plus:
        // The numeric keypad's "+" switches the counter; typed "+" signs are for the fields.
        return (modifiers & Qt::KeypadModifier) && sale ? PosAction::ToggleCounter : PosAction::None;
    case Qt::Key_Tab:
        return sale && (focus == PosFocus::ProductGrid || focus == PosFocus::ItemGrid) ? PosAction::SwitchGrid
                                                                                       : PosAction::None;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Insert:
        if (!sale) return PosAction::None;
        return focus == PosFocus::ProductGrid ? PosAction::Add
               : focus == PosFocus::ItemGrid  ? PosAction::Change
                                              : PosAction::None;
    case Qt::Key_Delete: return sale && focus == PosFocus::ItemGrid ? PosAction::Delete : PosAction::None;
    default: return PosAction::None;
    }
}

QColor PointOfSaleViewColour(int view) {
    switch (view) {
    case 0: return QColor(Qt::green);  // lime
    case 1: return QColor(Qt::cyan);   // aqua
    case 2: return QColor(Qt::yellow);
    // The summary and any number outside 0 to 2 come out red.
    default: return QColor(Qt::red);
    }
}

}  // namespace kelvora
