/*
 * Colours the cells of the sale and recipe grids from the row's data instead of from the cell's
 * own value. Each delegate reads the fields it needs through rowValue, packs them into a row state
 * where the rule wants one, and asks a colour rule for the result. Where the rule gives no
 * background, and for selected rows in all but the receipts grid, the base delegate's colours are
 * used. Nothing is cached, so a repaint follows the dataset.
 */
#include "frontdesk/products/SaleGridDelegates.h"

#include "database/Dataset.h"

namespace kelvora {
namespace {

// Takes the index's row as the dataset's record number, which holds only for a DatasetModel used
// directly: under a proxy model the cast fails and the result is empty. A closed dataset, an
// unknown column or a row past the last record also gives an empty value, so painting goes on
// while the list is being reopened.
QVariant rowValue(const QModelIndex& index, const char* field) {
    const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
    db::Dataset* ds = model ? model->dataset() : nullptr;
    if (!ds || !ds->isOpen()) return {};
    const int column = ds->fieldIndex(QString::fromLatin1(field));
    return column < 0 || index.row() >= ds->recordCount() ? QVariant() : ds->value(index.row(), column);
}

// Upper case, because the colour rules are handed the field name and the comparison with
// ROVIDMEGNEV below is case sensitive.
QString columnField(const QModelIndex& index) {
    const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
    return model ? model->columnField(index.column()).toUpper() : QString();
}

// A missing or null quantity counts as zero, so a row without produced or received amounts still
// gets a colour.
db::Decimal amount(const QVariant& v) { return v.isNull() || !v.isValid() ? db::Decimal() : v.value<db::Decimal>(); }

}  // namespace

CellColours SaleItemDelegate::coloursOf(const QModelIndex& index) {
    OrderItemState row;
    row.option = rowValue(index, "OPCIO").toString().trimmed();
    row.origin = rowValue(index, "HONNAN").toInt();
    row.ordered = amount(rowValue(index, "MENNYISEG"));
    row.produced = amount(rowValue(index, "GYARTOTTMENNYISEG"));
    row.received = amount(rowValue(index, "ATVETTMENNYISEG"));
    row.orderedLine = rowValue(index, "RENDELES").toString().trimmed();
    return SaleItemCellColours(row, columnField(index));
}

QColor SaleItemDelegate::cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option,
                                        bool selected) const {
    if (selected) return GridCellDelegate::cellTextColour(index, option, selected);
    return coloursOf(index).text;
}

QBrush SaleItemDelegate::cellBackground(const QModelIndex& index, const QStyleOptionViewItem& option,
                                        bool selected) const {
    // The rule is skipped for a selected row, which leaves the optional empty and falls through to
    // the base delegate's selection background.
    const std::optional<QColor> back = selected ? std::nullopt : coloursOf(index).background;
    return back ? QBrush(*back) : GridCellDelegate::cellBackground(index, option, selected);
}

QColor SummaryLineDelegate::cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option,
                                           bool selected) const {
    if (selected) return GridCellDelegate::cellTextColour(index, option, selected);
    return SummaryLineTextColour(rowValue(index, "OPCIO").toString().trimmed());
}

SummaryReceiptDelegate::SummaryReceiptDelegate(UnitColourTable units, QObject* parent)
    : ui::GridCellDelegate(parent), units_(std::move(units)) {}

// Unlike the other delegates, this one passes the selection on to the rule, since a unit's colour
// may replace the selection's. Text and background both come from here, so the two overrides
// always judge the same row state.
CellColours SummaryReceiptDelegate::coloursOf(const QModelIndex& index, bool selected) const {
    SummaryRowState row;
    row.origin = rowValue(index, "ELADASHONNAN");
    row.modeShortName = rowValue(index, "ROVIDMEGNEV").toString();
    row.paymentMode = rowValue(index, "FIZMODAZON").toInt();
    row.unitShortName = rowValue(index, "EGYSEGRNEV").toString();
    return SummaryRowColours(row, columnField(index) == QLatin1String("ROVIDMEGNEV"), selected, units_);
}

QColor SummaryReceiptDelegate::cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option,
                                              bool selected) const {
    const CellColours c = coloursOf(index, selected);
    // A selected row of a unit without its own colour keeps the grid's selection colours.
    if (selected && !c.background) return GridCellDelegate::cellTextColour(index, option, selected);
    return c.text;
}

QBrush SummaryReceiptDelegate::cellBackground(const QModelIndex& index, const QStyleOptionViewItem& option,
                                              bool selected) const {
    const CellColours c = coloursOf(index, selected);
    return c.background ? QBrush(*c.background) : GridCellDelegate::cellBackground(index, option, selected);
}

// The name is tested first, so the total row is red whatever its ALAPA holds. The name has to
// match exactly, while ALAPA is trimmed: "T " gives black, and "F" or an empty value gives blue.
QColor RecipeLineTextColour(const QString& name, const QString& rawMaterial) {
    if (name == u"ÖSSZESEN:") return Qt::red;
    return rawMaterial.trimmed() == u"T" ? QColor(Qt::black) : QColor(Qt::blue);
}

QColor RecipeLineDelegate::cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option,
                                          bool selected) const {
    if (selected) return GridCellDelegate::cellTextColour(index, option, selected);
    return RecipeLineTextColour(rowValue(index, "MEGNEV").toString(), rowValue(index, "ALAPA").toString());
}

}  // namespace kelvora
