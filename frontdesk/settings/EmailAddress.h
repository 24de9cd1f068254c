#pragma once
// How the address list shows an address: a lax check of the characters around the first
// '@' (only colours the list; no window refuses an address) and the colours of a cell.
#include <QColor>
#include <QString>

namespace kelvora {

// Valid when the run of plain characters (A-Z, a-z, digits, '-', '.', '_') right before
// the first '@' is not empty and the run right after it holds a '.'. Nothing outside the
// two runs is looked at, so a display name or brackets around the address do not matter.
bool IsValidAddress(const QString& address);

struct EmailCellLook {
    bool checkBox = false;  // a 'T'/'F' flag drawn as a box, no text
    bool ticked = false;
    QColor text;        // text colour (not for check boxes)
    QColor background;  // invalid: the grid's own background
};

// The look of one cell of the list: `column` is the field shown, `active` and `email`
// come from the cell's row.
EmailCellLook emailCellLook(const QString& column, const QString& text, const QString& active, const QString& email,
                            bool selected);

}  // namespace kelvora
