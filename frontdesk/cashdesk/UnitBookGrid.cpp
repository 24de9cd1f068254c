#include "frontdesk/cashdesk/UnitBookGrid.h"

#include "frontdesk/cashdesk/UnitBookRules.h"
#include "shared/Connect.h"
#include "shared/DatasetModel.h"
#include "shared/FieldRules.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RefusalScope.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>
#include <utility>

namespace kelvora {

namespace {

// An amount a till can take: nine whole digits and four decimals (the columns are NUMERIC(18,4)).
constexpr ui::NumberRoom kBookAmountRoom{9, 4, true};

// On a text cell's editor: its column's length and whether it must be filled.
constexpr const char* kLengthProperty = "bookColumnLength";
constexpr const char* kRequiredProperty = "bookColumnRequired";

const ui::DatasetModel* bookModel(const QModelIndex& index) {
    return qobject_cast<const ui::DatasetModel*>(index.model());
}

QString fieldOf(const QModelIndex& index) {
    const ui::DatasetModel* model = bookModel(index);
    return model ? model->columnField(index.column()) : QString();
}

QVariant rowValue(const QModelIndex& index, const QString& field) {
    const ui::DatasetModel* model = bookModel(index);
    db::Dataset* ds = model ? model->dataset() : nullptr;
    if (!ds || index.row() >= ds->recordCount()) return {};
    const int column = ds->fieldIndex(field);
    return column >= 0 ? ds->value(index.row(), column) : QVariant();
}

bool isRate(const QModelIndex& index) {
    const auto* model = qobject_cast<const UnitBookModel*>(index.model());
    return model && model->isRateColumn(index.column());
}

const db::FieldInfo* columnOf(const QModelIndex& index) {
    const ui::DatasetModel* model = bookModel(index);
    if (!model || !model->dataset()) return nullptr;
    const int column = model->dataset()->fieldIndex(fieldOf(index));
    return column >= 0 ? &model->dataset()->fields()[static_cast<std::size_t>(column)] : nullptr;
}

bool isAmount(const QModelIndex& index) {
    const db::FieldInfo* column = columnOf(index);
    return column && column->kind == db::FieldKind::Decimal;
}

bool isText(const QModelIndex& index) {
    const db::FieldInfo* column = columnOf(index);
    return column && column->kind == db::FieldKind::Text;
}

}  // namespace

QString RateKeyColumn(const QString& rateColumn) { return rateColumn + QStringLiteral("KULCS"); }

QString BookAmountRefusal(const QString& text, const QString& title) {
    return text.trimmed().isEmpty() ? QString() : ui::numberRefusal(text, title, kBookAmountRoom);
}

UnitBookModel::UnitBookModel(db::Dataset* dataset, QStringList rateColumns, QStringList readOnlyColumns,
                             QObject* parent)
    : ui::DatasetModel(dataset, parent), rateColumns_(std::move(rateColumns)),
      readOnlyColumns_(std::move(readOnlyColumns)) {}

Qt::ItemFlags UnitBookModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = ui::DatasetModel::flags(index);
    if (!index.isValid()) return f;
    const QString field = columnField(index.column());
    if (readOnlyColumns_.contains(field)) return f & ~Qt::ItemIsEditable;
    if (rateColumns_.contains(field) && dataset()->canModify(RateKeyColumn(field))) f |= Qt::ItemIsEditable;
    return f;
}

bool UnitBookModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid() || !isRateColumn(index.column()))
        return ui::DatasetModel::setData(index, value, role);
    const QString keyColumn = RateKeyColumn(columnField(index.column()));
    if (!dataset()->canModify(keyColumn)) return false;
    if (dataset()->currentIndex() != index.row()) dataset()->setCurrentIndex(index.row());
    dataset()->edit();
    dataset()->setField(keyColumn, value);
    emit dataChanged(index, index);
    return true;
}

UnitBookDelegate::UnitBookDelegate(db::Dataset* rates, bool colourDays, QStringList boldColumns, QObject* parent)
    : ui::RefusingCellDelegate(parent), rates_(rates), colourDays_(colourDays), boldColumns_(std::move(boldColumns)) {}

void UnitBookDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (!boldColumns_.contains(fieldOf(index))) return ui::GridCellDelegate::paint(painter, option, index);
    QStyleOptionViewItem bold(option);
    bold.font.setBold(true);
    ui::GridCellDelegate::paint(painter, bold, index);
}

QColor UnitBookDelegate::cellTextColour(const QModelIndex&, const QStyleOptionViewItem& option, bool selected) const {
    // On the fuchsia of a selected cell the text stays dark.
    return colourDays_ || !selected ? QColor(Qt::black) : option.palette.highlightedText().color();
}

QBrush UnitBookDelegate::cellBackground(const QModelIndex& index, const QStyleOptionViewItem& option,
                                        bool selected) const {
    if (!colourDays_) return ui::GridCellDelegate::cellBackground(index, option, selected);
    if (selected) return QColor(Qt::magenta);
    return DayTypeColour(rowValue(index, QStringLiteral("EVESNAPTARSZ")).toString());
}

QWidget* UnitBookDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const {
    if (isRate(index) && rates_) {
        if (!rates_->isOpen()) rates_->open();
        rates_->fetchAll();
        const int name = rates_->fieldIndex(QStringLiteral("MEGNEV"));
        const int key = rates_->fieldIndex(QStringLiteral("AZON"));
        Choices choices;
        for (int row = 0; row < rates_->recordCount(); ++row)
            choices.append({rates_->value(row, name).toString(), rates_->value(row, key)});
        return choiceEditor(parent, choices);
    }
    QWidget* editor = ui::GridCellDelegate::createEditor(parent, option, index);
    // No validator: one that marks the text unfinished keeps the view from handing it over,
    // and the figure would go without a word. The cell says why when it is left instead; a
    // text cell the same way, by its column's rule.
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && (isAmount(index) || isText(index))) {
        if (isText(index)) {
            const ui::FieldRule rule = ui::columnRule(*columnOf(index));
            line->setProperty(kLengthProperty, rule.length);
            line->setProperty(kRequiredProperty, rule.required);
        }
        guardCell(line, index.model()->headerData(index.column(), Qt::Horizontal).toString());
    }
    return editor;
}

void UnitBookDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (isChoiceEditor(editor) && isRate(index)) {
        showChoice(editor, rowValue(index, RateKeyColumn(fieldOf(index))));
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && isAmount(index)) {
        // An amount is edited as a plain number without the scale's trailing zeros.
        line->setText(ui::ValueText(index.data(Qt::EditRole)));
        return;
    }
    ui::GridCellDelegate::setEditorData(editor, index);
}

// Why the text in a typed cell's editor cannot be stored (empty when it can): an amount by what
// a till takes, a text by its column, as a field is held to it.
QString UnitBookDelegate::cellRefusal(const QLineEdit* line, const QString& title) const {
    if (!line->property(kLengthProperty).isValid()) return BookAmountRefusal(line->text(), title);
    return ui::fieldRefusal(
        line->text(), title,
        ui::FieldRule::text(line->property(kLengthProperty).toInt(), line->property(kRequiredProperty).toBool()));
}

bool UnitBookDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(watched);
    // The grid keeps a refused text at its door; only a cell that takes its text moves on.
    if (enterMovesOn_ && editor && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Stored now, not later from the queue: the next cell's editor must not open first.
            emit commitData(editor);
            emit closeEditor(editor, QAbstractItemDelegate::EditNextItem);
            return true;
        }
    }
    return ui::GridCellDelegate::eventFilter(watched, event);
}

void UnitBookDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    if (isChoiceEditor(editor) && isRate(index)) {
        // A name that is no VAT rate was refused at the grid's door; the day keeps its rate.
        if (const std::optional<QVariant> key = chosenKey(editor)) model->setData(index, *key, Qt::EditRole);
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && isAmount(index)) {
        const QString text = line->text().trimmed();
        if (text.isEmpty()) {
            model->setData(index, QVariant(), Qt::EditRole);
            return;
        }
        // What is no amount, or more than a till takes, is refused by the column's name at the
        // grid's door; the cell keeps what it had and nothing is written.
        if (!refusalOf(line).isEmpty()) return;
        if (const auto number = db::Decimal::parse(QString(text).replace(u',', u'.')))
            model->setData(index, QVariant::fromValue(*number), Qt::EditRole);
        return;
    }
    // A text its column cannot hold stays in the editor, said at the grid's door; nothing is written.
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && isText(index) && !refusalOf(line).isEmpty()) return;
    ui::GridCellDelegate::setModelData(editor, model, index);
}

bool TakeOpenCell(ui::TAutosizeDBGrid* grid) { return !grid || grid->takeOpenCell(); }

}  // namespace kelvora
