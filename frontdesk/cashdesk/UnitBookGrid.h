#pragma once
// The grids of the unit revenue book and the monthly till: amounts typed straight into the
// cells (only numbers an 18.4 column holds), VAT rates chosen by name, columns shown but not
// typed into, bold columns, and the revenue book's days coloured by their type. An amount the
// cell cannot hold (or a note longer than its column) is refused by the column's title when the
// cell is left, and stays in the cell's editor for mending; nothing typed is dropped without a
// word. Leaving the cell by a
// click (on another cell, on another control of the window) is refused the same way: said once,
// the click taken no further, the text and the focus kept in the editor.
#include "shared/DBGrid.h"
#include "shared/RefusingCellDelegate.h"

#include <QPointer>
#include <QSet>

namespace kelvora {

// A rate column shows the rate's name (KASSZA1AFA) and writes its key column (KASSZA1AFAKULCS).
QString RateKeyColumn(const QString& rateColumn);

// Why `text` typed into the amount column titled `title` cannot be stored (empty when it can).
QString BookAmountRefusal(const QString& text, const QString& title);

class UnitBookModel : public ui::DatasetModel {
    Q_OBJECT
public:
    UnitBookModel(db::Dataset* dataset, QStringList rateColumns, QStringList readOnlyColumns, QObject* parent);

    bool isRateColumn(int column) const { return rateColumns_.contains(columnField(column)); }
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    QStringList rateColumns_;
    QStringList readOnlyColumns_;
};

class UnitBookDelegate : public ui::RefusingCellDelegate {
    Q_OBJECT
public:
    // `rates`: the VAT rates (Afakulcs) to choose from; `colourDays`: each row by its day type.
    UnitBookDelegate(db::Dataset* rates, bool colourDays, QStringList boldColumns, QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
    // Enter in a cell stores what was typed at once and opens the next cell.
    void setEnterMovesOn(bool on) { enterMovesOn_ = on; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override;
    QBrush cellBackground(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override;
    QString cellRefusal(const QLineEdit* editor, const QString& title) const override;

private:
    db::Dataset* rates_;
    bool colourDays_;
    QStringList boldColumns_;
    bool enterMovesOn_ = false;
};

// The open cell of a grid drawn by UnitBookDelegate taken (see takeOpenCell); true for any other grid.
bool TakeOpenCell(ui::TAutosizeDBGrid* grid);

}  // namespace kelvora
