#pragma once
// Type-ahead on a list: a column's title (the first's by default) is the search box. It rests on a caption
// ("NÉV :"); a character typed while the key field's column is selected is appended to
// it (Backspace removes one) and the list moves to the first row whose key begins with
// the text, letter case ignored; no match leaves the row. A cell click or the release of
// Up or Down puts the resting caption back. One helper for every list that has it.
#include <QObject>
#include <QString>

namespace db {
class Dataset;
}

namespace ui {

class TAutosizeDBGrid;

class GridTypeAhead : public QObject {
    Q_OBJECT
public:
    // `stopEditing`: the grid's cell editor is switched off after a search; `titleColumn`:
    // the column whose title is the search box.
    GridTypeAhead(TAutosizeDBGrid* grid, const QString& keyField, const QString& restingCaption,
                  bool stopEditing = false, int titleColumn = 0);

    QString title() const { return title_; }
    const QString& restingCaption() const { return resting_; }
    // A list searched with the same text before the grid's own (the lines behind an item list).
    void alsoSearch(db::Dataset* other, const QString& field);
    // Puts the resting caption back (also after the grid's columns were set again).
    void reset();
    // A typed character (Backspace is '\b'); false when the key field's column is not
    // the selected one, so the grid handles the key as usual.
    bool typed(QChar c);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showTitle();
    TAutosizeDBGrid* grid_;
    int titleColumn_ = 0;
    db::Dataset* also_ = nullptr;
    QString alsoField_;
    QString key_;
    QString resting_;
    QString title_;
    bool stopEditing_;
};

}  // namespace ui
