#pragma once
// Data-aware controls: each shows one field of its dataset's current row and writes
// it back through the dataset (edit, set field; the check box posts at once).
// Controls, not windows: each is laid out in code by its own class and placed by a form.
#include "database/Dataset.h"
#include "shared/FieldRules.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

class QPushButton;

namespace ui {

// Link between a control and one field: follows the current row, knows whether it may write.
class FieldLink : public QObject {
    Q_OBJECT
public:
    explicit FieldLink(QObject* parent = nullptr) : QObject(parent) {}
    void bind(db::Dataset* dataset, const QString& field);
    db::Dataset* dataset() const { return dataset_; }
    const QString& field() const { return field_; }
    bool hasField() const;
    QVariant value() const;
    bool canModify() const;
    // Puts the dataset into edit (or keeps insert) and sets the field; false when it may not.
    bool write(const QVariant& v);

signals:
    void dataChanged();

private:
    QPointer<db::Dataset> dataset_;
    QString field_;
};

class DBEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit DBEdit(QWidget* parent = nullptr);
    void bind(db::Dataset* dataset, const QString& field);
    FieldLink* link() const { return link_; }
    // Shown for reading only, as the grids show it, also where the dataset could take a change.
    void setDisplayOnly(bool on);
    // A date-time shown in this form rather than the grids' one.
    void setDateTimeFormat(const QString& format);

    // Writes the typed text into the row (the field is left, Enter is pressed, or the row is
    // stored); false after telling the operator why the text cannot be stored. The text stays.
    bool commitText();
    // The rule the typed text is held to: the column's, or the one the window set.
    FieldRule rule() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void load();
    const db::FieldInfo* fieldInfo() const;
    FieldLink* link_;
    bool displayOnly_ = false;
    QString dateTimeFormat_;
    // Typed and not yet written, on this row.
    bool pending_ = false;
    int pendingRow_ = -1;
    bool writing_ = false;
};

// Multi-line text of one field (a note, a history entry); at most `maxLength` characters (or
// the column's). The text is written when the field is left or the row is stored; a longer
// one is refused there, never cut.
class DBMemo : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);
    void bind(db::Dataset* dataset, const QString& field);
    FieldLink* link() const { return link_; }
    void setMaxLength(int length) { maxLength_ = length; }
    int maxLength() const;
    bool commitText();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void load();
    void edited();
    FieldLink* link_;
    int maxLength_ = 32000;
    bool loading_ = false;
    bool pending_ = false;
    int pendingRow_ = -1;
};

// Date field typed as text in the Hungarian form ("2026.12.14."); an empty field is no date.
// The text is written when the field is left; a text that is no date is refused there and
// stays for correcting.
class TDBDateEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit TDBDateEdit(QWidget* parent = nullptr);
    void bind(db::Dataset* dataset, const QString& field);
    FieldLink* link() const { return link_; }
    // "2026.12.14.", "2026.12.14" or "2026-12-14"; an invalid date for anything else.
    static QDate parse(const QString& text);
    // Writes the typed text into the field; false (after saying so) when it is no date.
    bool commitText();

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void load();
    FieldLink* link_;
};

// Flag field ('T'/'F'): a tick is stored at once by posting the row.
class TMyDBCheckBox : public QCheckBox {
    Q_OBJECT
public:
    explicit TMyDBCheckBox(QWidget* parent = nullptr);
    void bind(db::Dataset* dataset, const QString& field);
    FieldLink* link() const { return link_; }

protected:
    void nextCheckState() override;

private:
    void load();
    FieldLink* link_;
};

// Lookup combo: shows a name from the list dataset; choosing moves the list's current row
// and writes its key into the field.
class DBLookupComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit DBLookupComboBox(QWidget* parent = nullptr);
    void bind(db::Dataset* dataset, const QString& field, db::Dataset* list, const QString& keyField,
              const QString& listField);
    // Without a data field: the combo only moves the list's current row.
    void bindList(db::Dataset* list, const QString& keyField, const QString& listField);
    // Over a large list (members, passes, products) the combo is a search field: its items
    // are the list's current row and, as the operator types, the first kSearchRows rows
    // whose name begins with the text, found through the list's index. The list's key is
    // `keyField`; `listField` must be the list's seek field.
    void bindSearch(db::Dataset* list, const QString& keyField, const QString& listField);
    static constexpr int kSearchRows = 50;
    bool isSearchField() const { return search_; }
    // What typing the text does: the items become the rows found, the text stays.
    void searchFor(const QString& text);
    FieldLink* link() const { return link_; }
    void reload();

private:
    void choose(int index);
    void load();
    bool search_ = false;
    FieldLink* link_;
    QPointer<db::Dataset> list_;
    QString keyField_;
    QString listField_;
    bool loading_ = false;
};

// An empty field shows an empty picker; Delete, or typing the text away, empties a set one.
class TDBDateTimePicker : public QDateTimeEdit {
    Q_OBJECT
public:
    explicit TDBDateTimePicker(QWidget* parent = nullptr);
    void bind(db::Dataset* dataset, const QString& field);
    FieldLink* link() const { return link_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void load();
    void changed(const QDateTime& value);
    void emptyIfTypedAway();
    FieldLink* link_;
    bool loading_ = false;
};

// Colour field (an integer RGB); "..." opens the colour dialog.
class TDBColor : public QWidget {
    Q_OBJECT
public:
    explicit TDBColor(QWidget* parent = nullptr);
    void bind(db::Dataset* dataset, const QString& field);
    FieldLink* link() const { return link_; }
    bool AutoUpdate = false;
    QColor color() const { return color_; }
    // As the dialog does: edit, colour, write now when AutoUpdate, else when the row is written.
    void setColor(const QColor& c);
    // Pending colour is written into the field (the control is left or the row is posted).
    void updateData();

signals:
    void changed();

protected:
    void paintEvent(QPaintEvent*) override;
    void focusOutEvent(QFocusEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void load();
    FieldLink* link_;
    QPushButton* button_;
    QColor color_;
    bool pending_ = false;
};

// Colour value as stored: 0x00BBGGRR, the byte order the stored rows use.
int colorToStored(const QColor& c);
QColor storedToColor(int v);

}  // namespace ui
