#pragma once
// What a window shows in its grids and date fields, read as the receptionist reads it, for
// checks on the form of dates and on column titles.
#include "shared/DatasetModel.h"

#include <QAbstractItemView>
#include <QDateTimeEdit>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace frontdesktest {

// Every cell text of every grid under `root`, and every date field's text.
inline QStringList ShownDateTexts(const QWidget* root) {
    QStringList out;
    for (const QAbstractItemView* view : root->findChildren<QAbstractItemView*>()) {
        const QAbstractItemModel* m = view->model();
        if (!m) continue;
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c) out << m->index(r, c).data(Qt::DisplayRole).toString();
    }
    for (const QDateTimeEdit* e : root->findChildren<QDateTimeEdit*>()) out << e->text();
    return out;
}

// A date or time shown in any other form than the Hungarian one (2026.12.14., 9:05 or 09:05:00).
inline QStringList NotHungarianDates(const QStringList& texts) {
    static const QRegularExpression foreign(QStringLiteral(
        "\\b(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec|Mon|Tue|Wed|Thu|Fri|Sat|Sun)\\b|\\d{4}-\\d{2}-\\d{2}|"
        "\\d{1,2}/\\d{1,2}/\\d{2,4}|\\bAM\\b|\\bPM\\b"));
    QStringList out;
    for (const QString& t : texts)
        if (foreign.match(t).hasMatch()) out << t;
    return out;
}

// Columns of the grids under `root` whose title is the bare column name of the query.
inline QStringList RawColumnTitles(const QWidget* root) {
    QStringList out;
    for (const QAbstractItemView* view : root->findChildren<QAbstractItemView*>()) {
        const auto* m = qobject_cast<const ui::DatasetModel*>(view->model());
        if (!m) continue;
        for (int c = 0; c < m->columnCount(); ++c) {
            const QString title = m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
            if (title == m->columnField(c)) out << view->objectName() + QLatin1Char('.') + title;
        }
    }
    return out;
}

}  // namespace frontdesktest
