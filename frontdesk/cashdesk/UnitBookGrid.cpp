#include "frontdesk/cashdesk/UnitBookGrid.h"

#include "frontdesk/cashdesk/UnitBookRules.h"
#include "shared/Connect.h"
#include "shared/DatasetModel.h"
#include "shared/FieldRules.h"
#include "shared/Messages.h"
#include "shared/NumberField.h"
#include "shared/RefusalScope.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>

#include <functional>
#include <utility>

namespace kelvora {

namespace {

// An amount a till can take: nine whole digits and four decimals (the columns are NUMERIC(18,4)).
constexpr ui::NumberRoom kBookAmountRoom{9, 4, true};

// On a typed cell's editor: the column's title, and the text last refused out loud; on a text
// cell's also its column's length and whether it must be filled.
constexpr const char* kTitleProperty = "bookColumnTitle";
constexpr const char* kSaidProperty = "bookRefusalSaid";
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

// Hands the application's events to a function: the cell's click guard.
class EventHook : public QObject {
public:
    EventHook(std::function<bool(QObject*, QEvent*)> hook, QObject* parent) : QObject(parent), hook_(std::move(hook)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override { return hook_(watched, event); }

private:
    std::function<bool(QObject*, QEvent*)> hook_;
};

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

// Why the text in a typed cell's editor cannot be stored (empty when it can): an amount by what
// a till takes, a text by its column, as a field is held to it.
QString cellRefusal(const QLineEdit* line) {
    const QString title = line->property(kTitleProperty).toString();
    if (!line->property(kLengthProperty).isValid()) return BookAmountRefusal(line->text(), title);
    return ui::fieldRefusal(
        line->text(), title,
        ui::FieldRule::text(line->property(kLengthProperty).toInt(), line->property(kRequiredProperty).toBool()));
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
    : ui::GridCellDelegate(parent), rates_(rates), colourDays_(colourDays), boldColumns_(std::move(boldColumns)) {}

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
        auto* box = new QComboBox(parent);
        if (!rates_->isOpen()) rates_->open();
        rates_->fetchAll();
        const int name = rates_->fieldIndex(QStringLiteral("MEGNEV"));
        const int key = rates_->fieldIndex(QStringLiteral("AZON"));
        for (int row = 0; row < rates_->recordCount(); ++row)
            box->addItem(rates_->value(row, name).toString(), rates_->value(row, key));
        return box;
    }
    QWidget* editor = ui::GridCellDelegate::createEditor(parent, option, index);
    // No validator: one that marks the text unfinished keeps the view from handing it over,
    // and the figure would go without a word. The cell says why when it is left instead; a
    // text cell the same way, by its column's rule.
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && (isAmount(index) || isText(index))) {
        line->setProperty(kTitleProperty, index.model()->headerData(index.column(), Qt::Horizontal));
        if (isText(index)) {
            const ui::FieldRule rule = ui::columnRule(*columnOf(index));
            line->setProperty(kLengthProperty, rule.length);
            line->setProperty(kRequiredProperty, rule.required);
        }
        line->setMaxLength(32767);
        ui::on(line, &QLineEdit::textEdited, line, [line] { line->setProperty(kSaidProperty, QVariant()); });
        // A click anywhere is seen before the view moves to another cell or a control acts on it.
        auto* self = const_cast<UnitBookDelegate*>(this);
        if (!clickGuard_)
            self->clickGuard_ = new EventHook(
                [self](QObject* watched, QEvent* event) { return self->holdsRefusedCell(watched, event); }, self);
        qApp->installEventFilter(clickGuard_);
        QPointer<QObject> guard = clickGuard_;
        ui::on(line, &QObject::destroyed, self, [self, guard, line] {
            // A cell left by Enter is deleted after the next cell's editor opened: that one keeps it.
            if (self->openEditor_ && self->openEditor_ != line) return;
            if (guard) qApp->removeEventFilter(guard);
            self->swallowRelease_ = false;
        });
    }
    openEditor_ = editor;
    return editor;
}

void UnitBookDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor); box && isRate(index)) {
        box->setCurrentIndex(box->findData(rowValue(index, RateKeyColumn(fieldOf(index)))));
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && isAmount(index)) {
        // An amount is edited as a plain number without the scale's trailing zeros.
        line->setText(ui::ValueText(index.data(Qt::EditRole)));
        return;
    }
    ui::GridCellDelegate::setEditorData(editor, index);
}

bool UnitBookDelegate::refuses(QWidget* editor, bool again) const {
    auto* line = qobject_cast<QLineEdit*>(editor);
    if (!line || !line->property(kTitleProperty).isValid()) return false;
    const QString refusal = cellRefusal(line);
    if (refusal.isEmpty()) return false;
    if (again || line->property(kSaidProperty).toString() != line->text()) {
        const ui::RefusalScope refusing;
        ui::Messages::warning(refusal);
    }
    // Said on leaving the cell: the window's own check right after it says nothing more.
    line->setProperty(kSaidProperty, again ? QVariant(line->text()) : QVariant());
    return true;
}

bool UnitBookDelegate::holdsRefusedCell(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseButtonRelease)
        return false;
    auto* line = qobject_cast<QLineEdit*>(openEditor_.data());
    auto* target = qobject_cast<QWidget*>(watched);
    if (!line || !line->isVisible() || !target || target->window() != line->window() || target == line ||
        line->isAncestorOf(target))
        return false;
    if (type == QEvent::MouseButtonRelease) return std::exchange(swallowRelease_, false);
    if (!line->property(kTitleProperty).isValid() || cellRefusal(line).isEmpty()) return false;
    swallowRelease_ = true;
    // A double click's second press: its first one has said it.
    if (type == QEvent::MouseButtonDblClick || ui::refusalShowing()) return true;
    // The focus leaving the editor for the click has just said it; otherwise it is said here.
    // Either way once for this click: the next one says it again.
    if (line->property(kSaidProperty).toString() != line->text()) refuses(line, true);
    line->setProperty(kSaidProperty, QVariant());
    ui::later(0, line, [line] {
        line->setFocus();
        line->selectAll();
    });
    return true;
}

bool UnitBookDelegate::takeOpenCell() {
    if (!openEditor_ || !openEditor_->isVisible()) return true;
    if (refuses(openEditor_, false)) return false;
    emit commitData(openEditor_);
    return true;
}

bool UnitBookDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(watched);
    // A refused amount keeps its editor: leaving the cell or Enter says why by the column's title.
    if (editor && editor->property(kTitleProperty).isValid()) {
        bool leaving = event->type() == QEvent::FocusOut;
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            leaving = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Tab || key == Qt::Key_Backtab;
        }
        if (leaving && ui::refusalShowing()) return true;
        if (leaving && refuses(editor, true)) {
            ui::later(0, editor, [editor] {
                editor->setFocus();
                if (auto* line = qobject_cast<QLineEdit*>(editor)) line->selectAll();
            });
            return true;
        }
    }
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
    if (auto* box = qobject_cast<QComboBox*>(editor); box && isRate(index)) {
        if (box->currentIndex() >= 0) model->setData(index, box->currentData(), Qt::EditRole);
        return;
    }
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && isAmount(index)) {
        const QString text = line->text().trimmed();
        if (text.isEmpty()) {
            model->setData(index, QVariant(), Qt::EditRole);
            return;
        }
        // What is no amount, or more than a till takes, is refused by the column's name; the
        // cell keeps what it had and nothing is written.
        if (refuses(line, false)) return;
        if (const auto number = db::Decimal::parse(QString(text).replace(u',', u'.')))
            model->setData(index, QVariant::fromValue(*number), Qt::EditRole);
        return;
    }
    // A text its column cannot hold stays in the editor, said once; nothing is written.
    if (auto* line = qobject_cast<QLineEdit*>(editor); line && isText(index) && refuses(line, false)) return;
    ui::GridCellDelegate::setModelData(editor, model, index);
}

bool TakeOpenCell(ui::TAutosizeDBGrid* grid) {
    auto* book = grid ? qobject_cast<UnitBookDelegate*>(grid->itemDelegate()) : nullptr;
    return !book || book->takeOpenCell();
}

}  // namespace kelvora
