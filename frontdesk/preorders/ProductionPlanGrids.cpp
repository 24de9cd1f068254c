/*
 * Decides the font and colour of the plan's cells and takes in the planned quantity. For the
 * recipes and an ingredient's use, one look function gives both weight and colour, and the
 * delegate asks it once in paint and once in cellTextColour, so the two cannot disagree. A typed
 * quantity passes through createEditor, which guards the cell, then cellRefusal, which judges the
 * text, and last setModelData, which writes only what was not refused.
 */
#include "frontdesk/preorders/ProductionPlanGrids.h"

#include "database/Decimal.h"
#include "frontdesk/preorders/OrderLineDelegate.h"
#include "frontdesk/preorders/ProductionPlanData.h"
#include "frontdesk/preorders/ProductionPlanPrint.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"

#include <QLineEdit>

namespace kelvora {
namespace {

// The option arrives const, so the weight is set on a copy. The call names the base class's paint
// outright: a plain virtual call would come back to the delegate's own paint, which calls this
// function, and never end.
void paintBold(const ui::GridCellDelegate& delegate, bool bold, QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) {
    QStyleOptionViewItem look(option);
    look.font.setBold(bold);
    delegate.ui::GridCellDelegate::paint(painter, look, index);
}

}  // namespace

// Both conditions are needed: on a heading row the other cells stay grey and light, and so does
// the name on an ingredient row.
PlanCellLook RecipeCellLook(bool nameColumn, const QVariant& productKey) {
    if (nameColumn && IsRecipeHeading(productKey)) return {QColor(Qt::black), true};
    return {QColor(Qt::gray), false};
}

// The total row is known by its name alone, so the text must match the constant exactly, case and
// spaces included.
PlanCellLook IngredientUseLook(const QString& name) {
    if (name == kIngredientTotalName) return {QColor(Qt::red), true};
    return {QColor(Qt::black), false};
}

void PlannedQuantityDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                    const QModelIndex& index) const {
    paintBold(*this, index.column() == kPlannedQuantityColumn, painter, option, index);
}

// Grey is for unselected cells outside the quantity column; a selected cell keeps the base
// colours, so that it stays readable on the selection.
QColor PlannedQuantityDelegate::cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option,
                                               bool selected) const {
    if (!selected && index.column() != kPlannedQuantityColumn) return QColor(Qt::gray);
    return ui::GridCellDelegate::cellTextColour(index, option, selected);
}

QWidget* PlannedQuantityDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                               const QModelIndex& index) const {
    // The name belongs to the product catalogue: only the quantity is typed here.
    if (index.column() != kPlannedQuantityColumn) return nullptr;
    // No validator: one that marks the text unfinished keeps the view from handing it over, and
    // the quantity would go without a word; setModelData refuses it by the column's name.
    auto* editor = new QLineEdit(parent);
    // The editor gets the same bold weight that paint gives the column, so the figures do not
    // change their look when typing starts.
    QFont font = editor->font();
    font.setBold(true);
    editor->setFont(font);
    // A refused quantity stays typed, however the cell is left.
    guardCell(editor, index.model()->headerData(index.column(), Qt::Horizontal).toString());
    return editor;
}

// Empty text is no refusal, because setModelData takes it as clearing the quantity.
QString PlannedQuantityDelegate::cellRefusal(const QLineEdit* editor, const QString& title) const {
    const QString text = editor->text().trimmed();
    return text.isEmpty() ? QString() : ui::numberRefusal(text, title, kPlannedQuantityRoom);
}

void PlannedQuantityDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (index.column() != kPlannedQuantityColumn) return;
    const QString text = static_cast<QLineEdit*>(editor)->text().trimmed();
    // An empty cell is written as an empty string and returns here, before the number is parsed.
    if (text.isEmpty()) {
        model->setData(index, QString(), Qt::EditRole);
        return;
    }
    // The column is asked only with what it can hold; a refusal (said at the grid's door)
    // keeps the stored quantity.
    if (!refusalOf(editor).isEmpty()) return;
    // The decimal comma is turned into a point for the parser: "12,5" becomes "12.5" and is stored
    // as 12.5000, with the column's four decimals. The parsed value is used without a test of its
    // own, so the refusal check must stay ahead of it.
    QString point = text;
    point.replace(u',', u'.');
    model->setData(index, QVariant::fromValue(db::Decimal::parse(point)->rescaled(4)), Qt::EditRole);
}

void RecipeRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    // The product key is read from the row by field name, so the heading is recognised whichever
    // column is being painted.
    paintBold(*this, RecipeCellLook(index.column() == nameColumn_, RowValue(index, "KAJAAZON")).bold, painter, option,
              index);
}

QColor RecipeRowDelegate::cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option,
                                         bool selected) const {
    if (selected) return ui::GridCellDelegate::cellTextColour(index, option, selected);
    return RecipeCellLook(index.column() == nameColumn_, RowValue(index, "KAJAAZON")).colour;
}

void IngredientUseDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                  const QModelIndex& index) const {
    paintBold(*this, IngredientUseLook(RowValue(index, "MEGNEV").toString()).bold, painter, option, index);
}

QColor IngredientUseDelegate::cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option,
                                             bool selected) const {
    // On a selected row the total loses its red but not its bold, since paint does not look at the
    // selection.
    if (selected) return ui::GridCellDelegate::cellTextColour(index, option, selected);
    return IngredientUseLook(RowValue(index, "MEGNEV").toString()).colour;
}

}  // namespace kelvora
