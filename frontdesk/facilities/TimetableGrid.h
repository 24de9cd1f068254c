#pragma once
// The weekly timetable as the room and pool windows edit it: slot and day read-only, the
// times shown and typed "hh:mm", the instructor and the class type chosen by name from
// their lists (the row keeps their keys), the remark typed.
#include "shared/DBGrid.h"
#include "shared/DatasetModel.h"
#include "shared/RefusingCellDelegate.h"

#include <QTime>
#include <optional>

namespace kelvora {

// A time typed into a cell ("8:30", "08.30", "8"): an invalid QTime for an empty text (no
// time), nothing for a text that is no time.
std::optional<QTime> TypedTime(const QString& text);

class TimetableModel : public ui::DatasetModel {
    Q_OBJECT
public:
    // `instructors` and `types` are the lists the names come from.
    TimetableModel(db::Dataset* timetable, db::Dataset* instructors, db::Dataset* types, QObject* parent = nullptr);

    // The list a lookup column chooses from (nullptr for other columns), and its name field.
    db::Dataset* choiceList(int column) const;
    QString choiceName(int column) const;
    // The key field a lookup column writes.
    QString keyField(int column) const;
    bool isTimeColumn(int column) const;

    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;

private:
    db::Dataset* instructors_;
    db::Dataset* types_;
};

class TimetableDelegate : public ui::RefusingCellDelegate {
    Q_OBJECT
public:
    using ui::RefusingCellDelegate::RefusingCellDelegate;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

protected:
    // A time cell's text that is no time of day.
    QString cellRefusal(const QLineEdit* editor, const QString& title) const override;
};

// The grid's columns with the kind's titles, the lookups added to the timetable list.
void PrepareTimetableGrid(ui::TAutosizeDBGrid* grid, db::Dataset& timetable, db::Dataset& days,
                          db::Dataset& instructors, db::Dataset& types, const QStringList& titles);

}  // namespace kelvora
