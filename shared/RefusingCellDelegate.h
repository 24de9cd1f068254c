#pragma once
// A grid's typed cells that refuse what their column cannot hold: the refused text stays in
// the editor, with the focus, whichever way the operator leaves the cell (Enter, Tab, the
// focus moving, a click elsewhere in the window, the window's own store); the refusal names
// the column and is said once for each try.
#include "shared/DBGrid.h"

#include <QPointer>

class QLineEdit;

namespace ui {

class RefusingCellDelegate : public GridCellDelegate {
    Q_OBJECT
public:
    using GridCellDelegate::GridCellDelegate;
    // A cell still being typed, before the window stores or leaves: its text handed over to the
    // row, or, when refused, said by the column's title (unless it was just said on leaving the
    // cell) with the editor kept and false answered.
    bool takeOpenCell();

protected:
    // Why the editor's text cannot be stored, named by `title`; empty when it can.
    virtual QString cellRefusal(const QLineEdit* editor, const QString& title) const = 0;
    // The editor of a typed cell, titled by its column: made one of the guarded cells. Other
    // editors are remembered as the open one only.
    void guardCell(QLineEdit* editor, const QString& title) const;
    void openedEditor(QWidget* editor) const { openEditor_ = editor; }
    // Says why the editor's text cannot be stored; `again`: also when it was just said.
    bool refuses(QWidget* editor, bool again) const;
    // Leaving a guarded cell (focus out, Enter, Tab) with a text it refuses: said, the editor kept
    // and the event taken; false for anything else.
    bool keepsRefusedCell(QObject* watched, QEvent* event);
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A mouse press elsewhere in the window while the open cell holds a text it refuses: one
    // more way of leaving the cell, said once and taken no further.
    bool holdsRefusedCell(QObject* watched, QEvent* event);

    mutable QPointer<QWidget> openEditor_;
    QObject* clickGuard_ = nullptr;  // the application's event filter while a guarded cell is open
    bool swallowRelease_ = false;    // the press was held back: its release goes too
};

}  // namespace ui
