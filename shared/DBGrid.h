#pragma once
// The data grid of every list: follows and moves its dataset's current row, refuses the
// Insert key, posts on Enter, draws
// cells owner-style (text at +2/+2, fuchsia when selected, 'T'/'F' as a 14×14 box).
// AutoSizeColumns sizes each column to its title as the header draws it and the trimmed
// values of the rows read (a first screenful at least) plus 10 pixels.
//
// A typed cell is taken or refused at one door: where the grid takes its editor's text and
// closes it. Whatever leaves the cell (a key, a click, the focus, the window's store or close)
// passes there; a text the column cannot hold is refused by the column's title, once for each
// try, and stays in its editor with the focus, the grid's current cell and the dataset's row
// back on it. Escape gives the cell up and shows the stored value again.
//
// Down on the last row appends a row. Left with nothing typed into it, whichever way (a key,
// a click elsewhere, the window's store or close), it is dropped; left lacking a value one of
// its columns needs, it is refused by that column's title and kept, nothing written.
// A control, not a window: laid out in code and placed by a form.
#include "shared/DatasetModel.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <optional>
#include <utility>

class QLineEdit;

namespace ui {

class GridCellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A typed cell is a plain line: no spin or date box that drops what it cannot show; the
    // text goes to the model as typed and is held to its column there.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // Colour of a selected cell's text.
    static QColor selectedTextColor() { return QColor(Qt::magenta); }

    // A cell chosen from a list by name (an instructor, a VAT rate): a plain line like any typed
    // cell; a text that names no choice is refused by the column's title, with the names, at the
    // grid's door and kept, so no key or click turns it into another choice.
    using Choices = QList<std::pair<QString, QVariant>>;
    static QLineEdit* choiceEditor(QWidget* parent, const Choices& choices);
    // The choice line showing the choice of `key` (empty for none).
    static void showChoice(QWidget* editor, const QVariant& key);
    static bool isChoiceEditor(const QWidget* editor);
    static QStringList choiceNames(const QWidget* editor);
    // The key of the name typed into a choice line: a null QVariant for an empty line, nothing
    // when the text names no choice.
    static std::optional<QVariant> chosenKey(const QWidget* editor);

protected:
    // A window's own colours for a cell: by default the palette's, fuchsia text when selected.
    virtual QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const;
    virtual QBrush cellBackground(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const;
    // A cell drawn as a box: whether it is ticked; nothing for a text cell. By default the
    // 'T'/'F' columns, ticked for 'T'.
    virtual std::optional<bool> cellCheckBox(const QModelIndex& index) const;
};

class TAutosizeDBGrid : public QTableView {
    Q_OBJECT
public:
    explicit TAutosizeDBGrid(QWidget* parent = nullptr);

    // The grid owns a model over the dataset it shows.
    void setDataset(db::Dataset* dataset);
    // The same with a window's own model over the dataset (its own columns and editors).
    void setDatasetModel(DatasetModel* model);
    db::Dataset* dataset() const { return model_ ? model_->dataset() : nullptr; }
    DatasetModel* datasetModel() const { return model_; }

    void AutoSizeColumns();
    // A typed letter does not jump to a row: lists search by their key (GridTypeAhead).
    void keyboardSearch(const QString&) override {}

    using QTableView::edit;
    // The open cell's text taken into its row now, for a window's store or close; false when
    // the column refuses it (said, the text and the focus kept in the cell). True without one.
    bool takeOpenCell();
    // A row Down appended is being filled: the grid stores it, drops it untyped or refuses it
    // as it is left, the press that leaves it included.
    bool fillsAppendedRow() const { return newRow_; }
    // The editor of the cell being typed, if any.
    QWidget* openEditor() const { return openEditor_; }
    // Why the open editor's text cannot be stored, by its column's title; empty when it can.
    QString openCellRefusal() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The refusal said, unless it was said for this try already or another one is on screen.
    void sayRefusal(const QString& refusal);
    // The refused cell kept: current cell and row back on it, the focus and the text in it.
    void keepOpenCell();
    void forgetOpenCell();
    bool takeCell();
    // Input or a close reaching the window while a cell is open: a new try; what would leave
    // the cell elsewhere in the window takes it first, or is held back when it refuses.
    bool guardsOpenCell(QObject* watched, QEvent* event);
    bool outsideOpenCell(const QWidget* target) const;
    // A list read anew under an open cell: the cell opened again on its row, with its text.
    void rememberOverReset();
    void reopenAfterReset();

    // The row Down appended, while it is being filled.
    void watchNewRow();
    void forgetNewRow();
    bool newRowUntyped() const;
    // Why the appended row cannot be stored yet, by a column's title; empty when it can.
    QString newRowRefusal() const;
    // The appended row left: dropped when nothing was typed into it, refused (said, the row
    // and the focus kept on it) when it lacks a needed value. False when it stays.
    bool leaveNewRow();
    bool guardsNewRow(QObject* watched, QEvent* event);

    void followDataset(int row);
    // Rows enough to fill the visible part, read block by block.
    void fillViewport();
    // A list opened at a typed name reads the block above it when scrolled up past its top;
    // the rows shown stay where they were. The number of rows read.
    int fetchAbove();
    DatasetModel* model_ = nullptr;
    bool syncing_ = false;

    QPointer<QWidget> openEditor_;
    QPersistentModelIndex openCell_;
    QVariant openKey_;               // the open cell's row, by its key
    QObject* inputGuard_ = nullptr;  // the application's event filter while a cell is open
    int tries_ = 0;                  // input that reached the window while the cell was open
    const QEvent* lastInput_ = nullptr;
    int saidTry_ = -1;             // the try the refusal was said for
    bool swallowRelease_ = false;  // a press held back: its release goes too
    struct ResetCell {
        QVariant key;
        int column = -1;
        QString text;
    };
    std::optional<ResetCell> overReset_;
    bool newRow_ = false;             // the dataset's inserted row is the one Down appended
    QObject* newRowGuard_ = nullptr;  // the application's event filter while it is filled
    bool swallowNewRowRelease_ = false;
};

}  // namespace ui
