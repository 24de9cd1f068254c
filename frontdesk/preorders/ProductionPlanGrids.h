#pragma once
// How the production plan's grids look and edit: the planned quantity typed in large bold
// figures and refused when KAJA.GYARTMENNY cannot hold it, the product names grey; in the
// recipes a product's heading name black and bold, every other cell grey; in an ingredient's
// use the total row red and bold.
#include "shared/DBGrid.h"
#include "shared/RefusingCellDelegate.h"

#include <QColor>

namespace kelvora {

struct PlanCellLook {
    QColor colour;
    bool bold = false;
};

PlanCellLook RecipeCellLook(bool nameColumn, const QVariant& productKey);
PlanCellLook IngredientUseLook(const QString& name);

// Column 0 the planned quantity (the one cell typed into), column 1 the product's name.
inline constexpr int kPlannedQuantityColumn = 0;
class PlannedQuantityDelegate : public ui::RefusingCellDelegate {
    Q_OBJECT
public:
    using ui::RefusingCellDelegate::RefusingCellDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override;
    QString cellRefusal(const QLineEdit* editor, const QString& title) const override;
};

// The recipes for one piece (MENNYS, MERTEK, MEGNEV): the name column is `nameColumn`.
class RecipeRowDelegate : public ui::GridCellDelegate {
    Q_OBJECT
public:
    RecipeRowDelegate(int nameColumn, QObject* parent) : ui::GridCellDelegate(parent), nameColumn_(nameColumn) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override;

private:
    int nameColumn_;
};

// One ingredient's use by product with its total row.
class IngredientUseDelegate : public ui::GridCellDelegate {
    Q_OBJECT
public:
    using ui::GridCellDelegate::GridCellDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    QColor cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option, bool selected) const override;
};

}  // namespace kelvora
