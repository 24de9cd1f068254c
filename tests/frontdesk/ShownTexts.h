#pragma once
// What a window shows in its grids and date fields, read as the receptionist reads it, for
// checks on the form of dates and on column titles.
#include "shared/DatasetModel.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTabWidget>
#include <QTableView>
#include <QTextDocumentFragment>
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

// Every text a window puts before the operator: its title, labels, buttons, group titles, tabs,
// place holders, tool tips, menu entries, fixed list items and grid column titles, each as
// "Window.Control: text".
inline QStringList WindowTexts(const QWidget* window) {
    QStringList out;
    auto add = [&](const QObject* o, const QString& text) {
        QString t = text;
        if (Qt::mightBeRichText(t)) t = QTextDocumentFragment::fromHtml(t).toPlainText();
        t.remove(QLatin1Char('&'));
        t = t.simplified();
        if (!t.isEmpty()) out << window->objectName() + QLatin1Char('.') + o->objectName() + QStringLiteral(": ") + t;
    };
    add(window, window->windowTitle());
    QList<const QWidget*> widgets{window};
    for (const QWidget* w : window->findChildren<QWidget*>()) widgets << w;
    for (const QWidget* w : widgets) {
        add(w, w->toolTip());
        if (const auto* l = qobject_cast<const QLabel*>(w)) add(l, l->text());
        if (const auto* b = qobject_cast<const QAbstractButton*>(w)) add(b, b->text());
        if (const auto* g = qobject_cast<const QGroupBox*>(w)) add(g, g->title());
        if (const auto* e = qobject_cast<const QLineEdit*>(w)) add(e, e->placeholderText());
        if (const auto* t = qobject_cast<const QTabWidget*>(w))
            for (int i = 0; i < t->count(); ++i) add(t, t->tabText(i));
        // Items a list is built with, not those a dataset fills in.
        if (const auto* c = qobject_cast<const QComboBox*>(w); c && c->metaObject() == &QComboBox::staticMetaObject)
            for (int i = 0; i < c->count(); ++i) add(c, c->itemText(i));
        // Column titles of a grid whose title row is shown, once a column is.
        if (const auto* v = qobject_cast<const QTableView*>(w); v && v->model() && !v->horizontalHeader()->isHidden())
            for (int c = 0; c < v->model()->columnCount(); ++c)
                if (!v->isColumnHidden(c))
                    add(v, v->model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString());
        for (const QAction* a : w->actions()) {
            add(a, a->text());
            add(a, a->toolTip() == QString(a->text()).remove(QLatin1Char('&')) ? QString() : a->toolTip());
        }
    }
    out.removeDuplicates();
    return out;
}

// Texts that show a column of the database as it is named there ("EGYSEGRNEV", "MEGNEV :"): a
// word of capitals without accents, one of `columns`, and not one of the Hungarian words that
// need no accent ("NAP", "EAN").
inline QStringList RawColumnNames(const QStringList& texts, const QSet<QString>& columns,
                                  const QSet<QString>& plainWords) {
    // A whole word: a name set in capitals with its accents ("ÖSSZEG") is written for the operator.
    static const QRegularExpression word(QStringLiteral("(?<![\\p{L}0-9_])[A-Z][A-Z0-9_]{2,}(?![\\p{L}0-9_])"));
    QStringList out;
    for (const QString& t : texts) {
        const QString shown = t.mid(t.indexOf(QStringLiteral(": ")) + 2);
        for (auto it = word.globalMatch(shown); it.hasNext();) {
            const QString w = it.next().captured();
            if (columns.contains(w) && !plainWords.contains(w)) out << t;
        }
    }
    out.removeDuplicates();
    return out;
}

// Texts with English words in them ("no printer is installed", "Cancel").
inline QStringList EnglishWords(const QStringList& texts) {
    static const QSet<QString> english{
        QStringLiteral("the"),     QStringLiteral("and"),       QStringLiteral("of"),        QStringLiteral("with"),
        QStringLiteral("from"),    QStringLiteral("for"),       QStringLiteral("not"),       QStringLiteral("no"),
        QStringLiteral("yes"),     QStringLiteral("cancel"),    QStringLiteral("close"),     QStringLiteral("open"),
        QStringLiteral("save"),    QStringLiteral("error"),     QStringLiteral("warning"),   QStringLiteral("file"),
        QStringLiteral("edit"),    QStringLiteral("help"),      QStringLiteral("print"),     QStringLiteral("printer"),
        QStringLiteral("preview"), QStringLiteral("installed"), QStringLiteral("failed"),    QStringLiteral("unknown"),
        QStringLiteral("invalid"), QStringLiteral("cannot"),    QStringLiteral("could"),     QStringLiteral("please"),
        QStringLiteral("select"),  QStringLiteral("settings"),  QStringLiteral("options"),   QStringLiteral("page"),
        QStringLiteral("next"),    QStringLiteral("previous"),  QStringLiteral("first"),     QStringLiteral("last"),
        QStringLiteral("exit"),    QStringLiteral("quit"),      QStringLiteral("refresh"),   QStringLiteral("loading"),
        QStringLiteral("search"),  QStringLiteral("apply"),     QStringLiteral("delete"),    QStringLiteral("remove"),
        QStringLiteral("new"),     QStringLiteral("name"),      QStringLiteral("date"),      QStringLiteral("time"),
        QStringLiteral("total"),   QStringLiteral("amount"),    QStringLiteral("price"),     QStringLiteral("value"),
        QStringLiteral("zoom"),    QStringLiteral("width"),     QStringLiteral("clear"),     QStringLiteral("none"),
        QStringLiteral("abort"),   QStringLiteral("retry"),     QStringLiteral("ignore"),    QStringLiteral("discard"),
        QStringLiteral("restore"), QStringLiteral("defaults"),  QStringLiteral("reset"),     QStringLiteral("show"),
        QStringLiteral("details"), QStringLiteral("hide"),      QStringLiteral("directory"), QStringLiteral("folder"),
        QStringLiteral("look"),    QStringLiteral("type"),      QStringLiteral("back"),      QStringLiteral("forward"),
        QStringLiteral("list"),    QStringLiteral("view"),      QStringLiteral("size"),      QStringLiteral("copy"),
        QStringLiteral("paste"),   QStringLiteral("undo"),      QStringLiteral("redo"),      QStringLiteral("browse"),
        QStringLiteral("was"),     QStringLiteral("grid"),      QStringLiteral("report"),    QStringLiteral("data"),
        QStringLiteral("window"),  QStringLiteral("button"),    QStringLiteral("camera")};
    static const QRegularExpression word(QStringLiteral("\\p{L}+"));
    QStringList out;
    // A host name ("time.nist.gov") is the server's own name, not a word.
    static const QRegularExpression hostName(QStringLiteral("^[a-z0-9-]+(\\.[a-z0-9-]+)+$"));
    for (const QString& t : texts) {
        const QString shown = t.mid(t.indexOf(QStringLiteral(": ")) + 2);
        if (hostName.match(shown).hasMatch()) continue;
        for (auto it = word.globalMatch(shown); it.hasNext();) {
            const QString w = it.next().captured();
            if (english.contains(w.toLower())) {
                out << t;
                break;
            }
        }
    }
    return out;
}

}  // namespace frontdesktest
