/*
 * Shows and edits timetable rows in a grid where times are typed as text, while instructor and
 * type are picked by name but stored by key. PrepareTimetableGrid adds the lookup fields, guards
 * storing and joins model and delegate to the grid. From there an edit runs through createEditor,
 * setEditorData and setModelData, which hands a time or a key to TimetableModel::setData; that
 * writes the key field for choice columns and leaves the rest to the base class. TypedTime is the
 * one reading of typed times, used both to refuse a text and to write it.
 */
#include "frontdesk/facilities/TimetableGrid.h"

#include "shared/FieldRules.h"
#include "shared/Messages.h"
#include "shared/RefusalScope.h"

#include <QLineEdit>
#include <QTimeEdit>

namespace kelvora {

namespace {

// The order matters: titles are matched to these columns by position, and PrepareTimetableGrid
// takes the titles of TOL and IG from positions 2 and 3.
const QStringList kColumns = {QStringLiteral("SORSZAM"), QStringLiteral("NAPOKSZ"),  QStringLiteral("TOL"),
                              QStringLiteral("IG"),      QStringLiteral("OKTATOSZ"), QStringLiteral("EDZESTIPUSSZ"),
                              QStringLiteral("MEGJEGY")};

void addLookup(db::Dataset& timetable, const char* name, const char* key, db::Dataset& list, const char* result) {
    if (timetable.isLookupField(QString::fromLatin1(name))) return;
    timetable.addLookupField(QString::fromLatin1(name), QString::fromLatin1(key), &list, QStringLiteral("AZON"),
                             QString::fromLatin1(result));
}

}  // namespace

TimetableModel::TimetableModel(db::Dataset* timetable, db::Dataset* instructors, db::Dataset* types, QObject* parent)
    : ui::DatasetModel(timetable, parent), instructors_(instructors), types_(types) {
    setColumns(kColumns);
    // A slot's number and day place it on the boards: only its times, type, instructor and
    // remark change here.
    setChangeableFields({QStringLiteral("TOL"), QStringLiteral("IG"), QStringLiteral("MEGJEGY")});
}

db::Dataset* TimetableModel::choiceList(int column) const {
    const QString field = columnField(column);
    if (field == QLatin1String("OKTATOSZ")) return instructors_;
    if (field == QLatin1String("EDZESTIPUSSZ")) return types_;
    return nullptr;
}

// Any column but OKTATOSZ gets the type list's field, so ask choiceList first whether the column
// is a choice at all; keyField works the same way.
QString TimetableModel::choiceName(int column) const {
    return columnField(column) == QLatin1String("OKTATOSZ") ? QStringLiteral("NEV") : QStringLiteral("MEGNEV");
}

QString TimetableModel::keyField(int column) const {
    return columnField(column) == QLatin1String("OKTATOSZ") ? QStringLiteral("OKTATOKAZON")
                                                            : QStringLiteral("EDZESTIPUSAZON");
}

bool TimetableModel::isTimeColumn(int column) const {
    const QString field = columnField(column);
    return field == QLatin1String("TOL") || field == QLatin1String("IG");
}

QVariant TimetableModel::data(const QModelIndex& index, int role) const {
    // The edit value is formatted here, so a null time shows as an empty cell.
    if (role == Qt::DisplayRole && index.isValid() && isTimeColumn(index.column())) {
        const QVariant v = ui::DatasetModel::data(index, Qt::EditRole);
        return v.isNull() ? QString() : v.toTime().toString(QStringLiteral("HH:mm"));
    }
    return ui::DatasetModel::data(index, role);
}

Qt::ItemFlags TimetableModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = ui::DatasetModel::flags(index);
    // The lookup columns are not among the changeable fields set in the constructor; they become
    // editable here, provided that the key field behind them may be modified.
    if (index.isValid() && choiceList(index.column()) && dataset()->canModify(keyField(index.column())))
        f |= Qt::ItemIsEditable;
    return f;
}

bool TimetableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // For a choice column the value is the key, not the name shown, and it goes to the key field,
    // OKTATOKAZON for OKTATOSZ for instance. Other columns take the base class's path.
    if (role != Qt::EditRole || !index.isValid() || !choiceList(index.column()))
        return ui::DatasetModel::setData(index, value, role);
    db::Dataset* rows = dataset();
    if (!rows->canModify(keyField(index.column()))) return false;
    // edit and setField name no row and work on the current one, so the cell's row has to be made
    // current first.
    if (rows->currentIndex() != index.row()) rows->setCurrentIndex(index.row());
    rows->edit();
    rows->setField(keyField(index.column()), value);
    return true;
}

std::optional<QTime> TypedTime(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return QTime();
    // Formats are tried in turn: "8.30" fails with the colons and is read by "H.mm" as 08:30, "8"
    // gets as far as "H" and gives 08:00, and "25:00" fits none, so nothing is returned.
    for (const char* format : {"H:mm", "HH:mm", "H.mm", "HH.mm", "H"}) {
        const QTime time = QTime::fromString(t, QString::fromLatin1(format));
        if (time.isValid()) return time;
    }
    return std::nullopt;
}

QWidget* TimetableDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    const auto* model = qobject_cast<const TimetableModel*>(index.model());
    if (model && model->isTimeColumn(index.column())) {
        // Typed as text, so that what is no time is refused rather than read as 00:00.
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QStringLiteral("TimeCellEdit"));
        guardCell(edit, model->headerData(index.column(), Qt::Horizontal, Qt::DisplayRole).toString());
        return edit;
    }
    if (db::Dataset* list = model ? model->choiceList(index.column()) : nullptr) {
        // All rows are fetched first, since the loop below runs to recordCount and the editor
        // should offer the whole list.
        list->fetchAll();
        const int key = list->fieldIndex(QStringLiteral("AZON"));
        const int name = list->fieldIndex(model->choiceName(index.column()));
        Choices choices;
        for (int r = 0; r < list->recordCount(); ++r)
            choices.append({list->value(r, name).toString().trimmed(), list->value(r, key)});
        return choiceEditor(parent, choices);
    }
    return ui::GridCellDelegate::createEditor(parent, option, index);
}

void TimetableDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const auto* model = qobject_cast<const TimetableModel*>(index.model());
    if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && model && model->isTimeColumn(index.column())) {
        const QVariant v = index.data(Qt::EditRole);
        edit->setText(v.isNull() ? QString() : v.toTime().toString(QStringLiteral("HH:mm")));
        return;
    }
    if (isChoiceEditor(editor) && model && model->choiceList(index.column())) {
        db::Dataset* rows = model->dataset();
        // The choice is found by the row's key rather than by the displayed name, so two entries
        // of the same name are not mixed up.
        showChoice(editor, rows->value(index.row(), rows->fieldIndex(model->keyField(index.column()))));
        return;
    }
    ui::GridCellDelegate::setEditorData(editor, index);
}

void TimetableDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    const auto* timetable = qobject_cast<const TimetableModel*>(model);
    if (auto* edit = qobject_cast<QLineEdit*>(editor); edit && timetable && timetable->isTimeColumn(index.column())) {
        const QString typed = edit->text().trimmed();
        const std::optional<QTime> time = TypedTime(typed);
        // Nothing is written (the grid said why): the cell keeps what it held.
        if (!time) return;
        // An emptied cell comes from TypedTime as an invalid QTime and is written as null, which
        // is how a time is cleared.
        model->setData(index, time->isValid() ? QVariant(*time) : QVariant(), Qt::EditRole);
        return;
    }
    if (isChoiceEditor(editor) && timetable && timetable->choiceList(index.column())) {
        // A name that is no choice was refused at the grid's door; the row keeps its key.
        if (const std::optional<QVariant> key = chosenKey(editor)) model->setData(index, *key, Qt::EditRole);
        return;
    }
    ui::GridCellDelegate::setModelData(editor, model, index);
}

// An empty result means the text is accepted, and an empty cell is, because TypedTime returns a
// value for it. Both texts go into one arg call, so a "%1" or "%2" typed by the user is not
// replaced in turn.
QString TimetableDelegate::cellRefusal(const QLineEdit* edit, const QString& title) const {
    const QString typed = edit->text().trimmed();
    if (TypedTime(typed)) return {};
    return QStringLiteral("\"%1\": \"%2\" nem érvényes időpont! (pl. 08:30)").arg(title, typed.left(40));
}

void PrepareTimetableGrid(ui::TAutosizeDBGrid* grid, db::Dataset& timetable, db::Dataset& days,
                          db::Dataset& instructors, db::Dataset& types, const QStringList& titles) {
    // The list is closed before lookup fields are added and is not opened again here, so the
    // caller has to open it afterwards. addLookup skips a field that already exists. EDZESTIPUSSZ2
    // is not among the grid's columns; it makes MAXLETSZAM available on the row.
    if (!timetable.isLookupField(QStringLiteral("NAPOKSZ")) || !timetable.isLookupField(QStringLiteral("OKTATOSZ"))) {
        timetable.close();
        addLookup(timetable, "NAPOKSZ", "NAPOKAZON", days, "MEGNEV");
        addLookup(timetable, "OKTATOSZ", "OKTATOKAZON", instructors, "NEV");
        addLookup(timetable, "EDZESTIPUSSZ", "EDZESTIPUSAZON", types, "MEGNEV");
        addLookup(timetable, "EDZESTIPUSSZ2", "EDZESTIPUSAZON", types, "MAXLETSZAM");
    }
    // A grid that already has its model is left alone; otherwise a repeated call would wrap
    // beforePost around itself once more.
    if (qobject_cast<TimetableModel*>(grid->datasetModel())) return;
    // A slot's times go in pairs: a start without an end, or an end without a start, is refused
    // by the missing one's title before the row is stored, whichever way it is stored.
    timetable.beforePost = [previous = timetable.beforePost, from = titles.value(2),
                            to = titles.value(3)](db::Dataset& rows) {
        // Both times set or both empty pass on to the earlier beforePost, if there was one. With
        // TOL 08:00 and IG null, start is true and the other side false, so the message carries
        // the title of IG.
        const bool start = !rows.field(QStringLiteral("TOL")).isNull();
        if (start == !rows.field(QStringLiteral("IG")).isNull()) {
            if (previous) previous(rows);
            return;
        }
        // Only the message is left out while another refusal is showing; the exception below is
        // thrown either way, so the row is not stored.
        if (!ui::refusalShowing()) {
            const ui::RefusalScope refusing;
            ui::Messages::warning(ui::requiredMessage(start ? to : from));
        }
        throw ui::FieldRefused();
    };
    auto* model = new TimetableModel(&timetable, &instructors, &types, grid);
    grid->setDatasetModel(model);
    for (int c = 0; c < titles.size(); ++c) model->setColumnTitle(c, titles.at(c));
    grid->setItemDelegate(new TimetableDelegate(grid));
}

}  // namespace kelvora
