/*
 * Presents a dataset's rows as a Qt table and turns text typed into a cell into the value its
 * column stores. The dataset holds the rows: its paired signals become the model's begin/end
 * calls, so views learn of a change only through them. Reading goes from view column to field name
 * to dataset field, then through the text helpers. Writing goes the other way: setData checks the
 * column, asks typedRefusal, converts with the same typed parsers, then edits the dataset's
 * current row. A failed block read stops further fetching until the dataset announces a reset.
 */
#include "shared/DatasetModel.h"
#include "shared/Connect.h"
#include "shared/FieldRules.h"
#include "shared/Messages.h"

#include <QDate>
#include <QDateTime>

namespace ui {

// The dataset must emit each "about to" signal before it changes its rows and the matching signal
// after, because Qt requires begin and end calls to bracket the change. Row ranges are inclusive:
// a prepended block of 50 rows is announced as 0 to 49.
DatasetModel::DatasetModel(db::Dataset* dataset, QObject* parent) : QAbstractTableModel(parent), dataset_(dataset) {
    ui::on(dataset_, &db::Dataset::rowsReset, this, [this] {
        // Cleared before the reset is announced, so a view that asks canFetchMore in answer to it
        // can read blocks again.
        fetchFailed_ = false;
        beginResetModel();
        endResetModel();
    });
    ui::on(dataset_, &db::Dataset::rowsAboutToBeAppended, this,
           [this](int first, int last) { beginInsertRows({}, first, last); });
    ui::on(dataset_, &db::Dataset::rowsAppended, this, [this] { endInsertRows(); });
    ui::on(dataset_, &db::Dataset::rowsAboutToBePrepended, this,
           [this](int count) { beginInsertRows({}, 0, count - 1); });
    ui::on(dataset_, &db::Dataset::rowsPrepended, this, [this] { endInsertRows(); });
    ui::on(dataset_, &db::Dataset::rowAboutToBeInserted, this, [this](int row) { beginInsertRows({}, row, row); });
    ui::on(dataset_, &db::Dataset::rowInserted, this, [this] { endInsertRows(); });
    ui::on(dataset_, &db::Dataset::rowAboutToBeRemoved, this, [this](int row) { beginRemoveRows({}, row, row); });
    ui::on(dataset_, &db::Dataset::rowRemoved, this, [this] { endRemoveRows(); });
    ui::on(dataset_, &db::Dataset::rowChanged, this, [this](int row) {
        // A negative row names no row, so no index is built from it.
        if (row >= 0) emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    });
}

// An empty field list means the dataset's own fields, in their order. The reset is needed because
// the column count may change; views lose their selection and current cell with it.
void DatasetModel::setColumns(const QStringList& fields, const QStringList& titles) {
    beginResetModel();
    fields_ = fields;
    titles_ = titles;
    endResetModel();
}

// With a field list set, the column is a position in that list, otherwise a position in the
// dataset. Out of range gives an empty name in both cases.
QString DatasetModel::columnField(int column) const {
    if (!fields_.isEmpty()) return fields_.value(column);
    const auto& f = dataset_->fields();
    return column >= 0 && column < static_cast<int>(f.size()) ? f[column].name : QString();
}

void DatasetModel::setColumnTitle(int column, const QString& title) {
    while (titles_.size() <= column) titles_ << QString();
    // The loop before this has padded the list with empty titles, which headerData shows as field
    // names. Titling column 3 of an empty list leaves columns 0 to 2 on their field names.
    titles_[column] = title;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void DatasetModel::setColumnAlignment(int column, Qt::Alignment alignment) {
    alignments_.insert(column, alignment);
    // Without rows there is no valid index to report; the stored alignment is read once rows
    // appear.
    if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column), {Qt::TextAlignmentRole});
}

// The field list and the changeable fields stay as they are; headers fall back to the field names.
void DatasetModel::clearColumnLooks() {
    titles_.clear();
    alignments_.clear();
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int DatasetModel::fieldColumn(int column) const { return dataset_->fieldIndex(columnField(column)); }

// A text field of length 1 counts as a flag, whatever it holds at the moment.
bool DatasetModel::isFlagColumn(int column) const {
    const int c = fieldColumn(column);
    if (c < 0) return false;
    const db::FieldInfo& f = dataset_->fields()[c];
    return f.kind == db::FieldKind::Text && f.length == 1;
}

// A flat table: a valid parent is a cell, and cells have no children. A closed dataset counts as
// empty.
int DatasetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !dataset_->isOpen() ? 0 : dataset_->recordCount();
}

int DatasetModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return fields_.isEmpty() ? static_cast<int>(dataset_->fields().size()) : fields_.size();
}

QString ValueText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    if (value.userType() == qMetaTypeId<db::Decimal>()) return ShortDecimalText(value.value<db::Decimal>());
    // Fifteen significant digits hide binary noise: 0.1 + 0.2 gives "0.3".
    if (value.typeId() == QMetaType::Double) return QString::number(value.toDouble(), 'g', 15);
    return value.toString();
}

QString ShortDecimalText(const db::Decimal& amount) {
    QString s = amount.toString();
    // Zeros are cut only after a decimal point, so "100" keeps its zeros. "12.500" becomes "12.5",
    // and "100.00" becomes "100." and then "100".
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    // A small negative amount can lose all its digits: "-0.00" is cut to "-0", shown without the
    // sign.
    return s == QLatin1String("-0") ? QStringLiteral("0") : s;
}

QString AmountText(const db::Decimal& amount) {
    return ShortDecimalText(amount).replace(QLatin1Char('.'), QLatin1Char(','));
}

QString DatasetModel::displayText(const QVariant& v) {
    if (v.isNull()) return {};
    if (v.userType() == qMetaTypeId<db::Decimal>()) return AmountText(v.value<db::Decimal>());
    switch (v.typeId()) {
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("yyyy.MM.dd."));
    case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy.MM.dd. HH:mm:ss"));
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::QByteArray: return QStringLiteral("(BLOB)");
    default: return v.toString();
    }
}

QVariant DatasetModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const int c = fieldColumn(index.column());
    switch (role) {
    case Qt::DisplayRole: return displayText(dataset_->value(index.row(), c));
    case Qt::EditRole: return dataset_->value(index.row(), c);
    // The key belongs to the row, so the answer is the same whichever column the index has.
    case KeyRole: return dataset_->value(index.row(), dataset_->fieldIndex(dataset_->options().keyField));
    case Qt::TextAlignmentRole: {
        const auto a = alignments_.constFind(index.column());
        return a == alignments_.constEnd() ? QVariant() : QVariant(int(*a));
    }
    default: return {};
    }
}

QVariant DatasetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString title = titles_.value(section);
    return title.isEmpty() ? columnField(section) : title;
}

// Once set, the list narrows what the dataset allows and never widens it. An empty list makes
// every column read-only, unlike a list never set.
void DatasetModel::setChangeableFields(const QStringList& fields) { changeable_ = fields; }

bool DatasetModel::columnTakesTyping(int column) const {
    const QString field = columnField(column);
    if (changeable_ && !changeable_->contains(field, Qt::CaseInsensitive)) return false;
    return dataset_->canModify(field);
}

Qt::ItemFlags DatasetModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && columnTakesTyping(index.column())) f |= Qt::ItemIsEditable;
    return f;
}

namespace {

// A number typed into a grid: what its column holds, at most what a price field takes.
FieldRule typedRule(const db::FieldInfo& f) {
    // The smaller of the two digit limits wins, so a wide numeric column still takes no more
    // digits than a price field.
    FieldRule rule = columnRule(f);
    if (rule.kind == FieldRule::Kind::Number) rule.room.digits = std::min(rule.room.digits, kPriceRoom.digits);
    return rule;
}

// The whole trimmed text must match one format, and the first match wins. An invalid date means no
// match, which typedRefusal relies on.
QDate typedDate(const QString& text) {
    for (const char* format : {"yyyy.MM.dd.", "yyyy.MM.dd", "yyyy-MM-dd"})
        if (const QDate d = QDate::fromString(text.trimmed(), QString::fromLatin1(format)); d.isValid()) return d;
    return {};
}

// The single H formats let "8:30" through as well as "08:30".
QTime typedTime(const QString& text) {
    for (const char* format : {"HH:mm", "H:mm", "HH:mm:ss", "H:mm:ss"})
        if (const QTime t = QTime::fromString(text.trimmed(), QString::fromLatin1(format)); t.isValid()) return t;
    return {};
}

QDateTime typedMoment(const QString& text) {
    const QString t = text.trimmed();
    for (const char* format : {"yyyy.MM.dd. HH:mm:ss", "yyyy.MM.dd. HH:mm", "yyyy.MM.dd. H:mm"})
        if (const QDateTime m = QDateTime::fromString(t, QString::fromLatin1(format)); m.isValid()) return m;
    // A date alone is taken as its midnight: "2026.12.14." becomes 2026.12.14. 00:00:00.
    if (const QDate d = typedDate(t); d.isValid()) return QDateTime(d, QTime(0, 0));
    return {};
}

}  // namespace

// The text an editor starts with. Dates keep their displayed form, which the typed parsers read
// back; decimals keep the point here, while the display shows a comma.
QString DatasetModel::editText(const QVariant& value) {
    if (!value.isValid() || value.isNull()) return {};
    switch (value.typeId()) {
    case QMetaType::QTime: return value.toTime().toString(QStringLiteral("HH:mm"));
    case QMetaType::QDate:
    case QMetaType::QDateTime: return displayText(value);
    default: return ValueText(value);
    }
}

QString DatasetModel::typedRefusal(const QModelIndex& index, const QString& text) const {
    const int c = fieldColumn(index.column());
    if (c < 0) return {};
    const db::FieldInfo& f = dataset_->fields()[static_cast<std::size_t>(c)];
    const QString title = headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString();
    const FieldRule rule = typedRule(f);
    // Decided before the kinds are looked at, so a blank text is never called a bad date or
    // number; only a required column refuses it.
    if (text.trimmed().isEmpty()) return rule.required ? requiredMessage(title) : QString();
    switch (f.kind) {
    case db::FieldKind::Date:
        return typedDate(text).isValid() ? QString()
                                         : QStringLiteral("\"%1\": hibás dátum! (pl. 2026.12.14.)").arg(title);
    case db::FieldKind::Time:
        return typedTime(text).isValid() ? QString() : QStringLiteral("\"%1\": hibás időpont! (óó:pp)").arg(title);
    case db::FieldKind::Timestamp:
        return typedMoment(text).isValid() ? QString()
                                           : QStringLiteral("\"%1\": hibás dátum! (pl. 2026.12.14. 08:30)").arg(title);
    default:
        // A tick is 'T' or 'F', nothing else.
        if (isFlagColumn(index.column()) && text != QLatin1String("T") && text != QLatin1String("F"))
            return QStringLiteral("\"%1\": csak T vagy F lehet!").arg(title);
        // Text and numbers are held to the same rule that setData later converts with; keep the
        // two in step.
        return fieldRefusal(text, title, rule);
    }
}

// Only strings are checked and converted; a value of another type goes to the dataset as given. A
// refusal returns before the dataset is touched, so its current row and edit state stay unchanged.
bool DatasetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !index.isValid()) return false;
    const QString field = columnField(index.column());
    if (!columnTakesTyping(index.column())) return false;
    // An empty string is stored as null. A text column keeps a value of spaces alone, unless it is
    // required.
    QVariant stored = value.typeId() == QMetaType::QString && value.toString().isEmpty() ? QVariant() : value;
    // A typed cell is held to its column as a field is: refused by the column's title, nothing written.
    if (value.typeId() == QMetaType::QString) {
        const db::FieldInfo& f = dataset_->fields()[static_cast<std::size_t>(dataset_->fieldIndex(field))];
        const QString refusal = typedRefusal(index, value.toString());
        if (!refusal.isEmpty()) {
            Messages::warning(refusal);
            return false;
        }
        const FieldRule rule = typedRule(f);
        // Spaces alone are no number, date or time: none.
        if (f.kind != db::FieldKind::Text && value.toString().trimmed().isEmpty()) stored = QVariant();
        if (!stored.isNull()) {
            if (rule.kind == FieldRule::Kind::Number) {
                const db::Decimal number = fieldValue(value.toString(), rule).value<db::Decimal>();
                // A whole-number column gets a 64-bit integer, other numeric columns the decimal
                // itself.
                stored = f.kind == db::FieldKind::Integer ? QVariant(qlonglong(number.toWhole()))
                                                          : QVariant::fromValue(number);
            } else if (f.kind == db::FieldKind::Date) {
                stored = typedDate(value.toString());
            } else if (f.kind == db::FieldKind::Time) {
                stored = typedTime(value.toString());
            } else if (f.kind == db::FieldKind::Timestamp) {
                stored = typedMoment(value.toString());
            }
        }
    }
    // The edit goes to the dataset's current row, so the cell's row must become current first;
    // edit() then comes before the field is set.
    if (dataset_->currentIndex() != index.row()) dataset_->setCurrentIndex(index.row());
    dataset_->edit();
    dataset_->setField(field, stored);
    return true;
}

// Views ask this repeatedly while scrolling. Answering no after a failure keeps the same database
// error from being shown again and again.
bool DatasetModel::canFetchMore(const QModelIndex& parent) const {
    return !parent.isValid() && !fetchFailed_ && dataset_->canFetchMore();
}

void DatasetModel::fetchMore(const QModelIndex& parent) {
    if (parent.isValid() || fetchFailed_) return;
    // The dataset announces the block itself (rowsAboutToBeAppended), which inserts the rows here.
    // A view fetches from its timer: a database error is shown like a handler's, never thrown there.
    if (!runGuarded([this] { dataset_->fetchMore(kFetchBlock); })) fetchFailed_ = true;
}

}  // namespace ui
