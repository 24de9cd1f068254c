#pragma once
// A grid's typed cells that refuse what their column cannot hold by a rule of their own (a
// till's amount, a planned quantity): the grid asks the delegate at its one door, and the
// refused text stays in the editor, with the focus, whichever way the operator leaves the cell.
#include "shared/DBGrid.h"

class QLineEdit;

namespace ui {

class RefusingCellDelegate : public GridCellDelegate {
    Q_OBJECT
public:
    using GridCellDelegate::GridCellDelegate;
    // Why the editor's text cannot be stored, named by its column's title; empty when it can or
    // when the editor is not one of the guarded cells.
    QString refusalOf(const QWidget* editor) const;
    // Whether the editor is one of the cells held to this delegate's own rule.
    static bool guards(const QWidget* editor);
    // A cell still being typed in the grid this delegate draws, before the window stores or
    // leaves: its text handed over to the row, or, when refused, said with the editor kept and
    // false answered.
    bool takeOpenCell();

protected:
    // Why the editor's text cannot be stored, named by `title`; empty when it can.
    virtual QString cellRefusal(const QLineEdit* editor, const QString& title) const = 0;
    // The editor of a typed cell, titled by its column: made one of the guarded cells.
    void guardCell(QLineEdit* editor, const QString& title) const;
};

}  // namespace ui
