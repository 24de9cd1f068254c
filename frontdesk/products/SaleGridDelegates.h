#pragma once
// The point-of-sale grids' cell painters over the colour rules: the item grid, the summary's
// lines and the summary's receipts (with the site's unit colours on the selected row); and the
// product editor's recipe grid.
#include "frontdesk/products/SaleScreenColours.h"
#include "shared/DBGrid.h"

namespace kelvora {

class SaleItemDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;
    // The colours of a cell as drawn (unselected).
    static CellColours coloursOf(const QModelIndex& index);

protected:
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override;
    QBrush cellBackground(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override;
};

class SummaryLineDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;

protected:
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override;
};

class SummaryReceiptDelegate : public ui::GridCellDelegate {
public:
    SummaryReceiptDelegate(UnitColourTable units, QObject* parent);
    CellColours coloursOf(const QModelIndex& index, bool selected) const;

protected:
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override;
    QBrush cellBackground(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override;

private:
    UnitColourTable units_;
};

// A recipe row's text: red on the total row, blue for a component that is no raw material
// (`ALAPA` not 'T'), black otherwise.
QColor RecipeLineTextColour(const QString& name, const QString& rawMaterial);

class RecipeLineDelegate : public ui::GridCellDelegate {
public:
    using ui::GridCellDelegate::GridCellDelegate;

protected:
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override;
};

}  // namespace kelvora
