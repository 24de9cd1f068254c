/*
 * Colours the cells of an order's line list from the dataset row behind the grid index. Both
 * overrides let the selection win and otherwise call look, which reads the fields through RowValue
 * and leaves the choice of colours to OrderLineColours. Nothing is cached, so each call reads the
 * dataset's current values.
 */
#include "frontdesk/preorders/OrderLineDelegate.h"

#include "core/SaleChecks.h"
#include "frontdesk/preorders/OrderListColours.h"
#include "shared/DatasetModel.h"

namespace kelvora {
namespace {

LineCellLook look(const QModelIndex& index) {
    const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
    // The values fill OrderLineState by position, so they must follow the order of its members,
    // with ordered, produced and received in the middle.
    OrderLineState line{RowValue(index, "OPCIO").toString(),          RowValue(index, "HONNAN").toInt(),
                        AmountOf(RowValue(index, "MENNYISEG")),       AmountOf(RowValue(index, "GYARTOTTMENNYISEG")),
                        AmountOf(RowValue(index, "ATVETTMENNYISEG")), RowValue(index, "RENDELES").toString()};
    return OrderLineColours(line, model && model->columnField(index.column()) == QLatin1String("ATVETTMENNYISEG"));
}

}  // namespace

QVariant RowValue(const QModelIndex& index, const char* field) {
    const auto* model = qobject_cast<const ui::DatasetModel*>(index.model());
    db::Dataset* ds = model ? model->dataset() : nullptr;
    // Without a dataset or past the last record the result is a null QVariant, as it is for an
    // unknown field name.
    if (!ds || index.row() >= ds->recordCount()) return {};
    const int column = ds->fieldIndex(QString::fromLatin1(field));
    return column >= 0 ? ds->value(index.row(), column) : QVariant();
}

QColor OrderLineDelegate::cellTextColour(const QModelIndex& index, const QStyleOptionViewItem& option,
                                         bool selected) const {
    return selected ? option.palette.highlightedText().color() : look(index).text;
}

QBrush OrderLineDelegate::cellBackground(const QModelIndex& index, const QStyleOptionViewItem& option,
                                         bool selected) const {
    if (selected) return option.palette.highlight();
    const LineCellLook l = look(index);
    return l.background ? QBrush(*l.background) : QBrush(Qt::black);
}

}  // namespace kelvora
