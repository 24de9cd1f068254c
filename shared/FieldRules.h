#pragma once
// The one rule every input field keeps: a value its column or its meaning cannot hold (digits
// beyond the column, a sign where none is allowed, letters, an empty required value, text
// longer than the column) is refused, naming the field and keeping the input, before anything
// is written; what is stored reads back as it was shown. Data-aware fields take their rule from
// the column the database describes, plain fields carry one set by their window; both write
// only when left or when their row is stored.
#include "shared/NumberField.h"

#include <QPointer>
#include <QVariant>
#include <exception>
#include <functional>
#include <optional>

namespace db {
class Dataset;
struct FieldInfo;
}  // namespace db

class QLineEdit;
class QWidget;

namespace ui {

// Amounts a sale takes: the sale refuses more than 999,999,999.9999, so no price field takes it.
inline constexpr NumberRoom kPriceRoom{9, 4, false};

struct FieldRule {
    enum class Kind { Text, Number };
    Kind kind = Kind::Text;
    NumberRoom room;  // a number's digits, decimals and sign
    int length = 0;   // a text's characters at most; 0 for any
    bool required = false;

    static FieldRule text(int length, bool required = false) { return {Kind::Text, {}, length, required}; }
    static FieldRule number(NumberRoom room, bool required = false) { return {Kind::Number, room, 0, required}; }
};

// What a column holds: INTEGER nine whole digits, SMALLINT four, NUMERIC(18,s) 18 - s and s
// decimals, text its characters; a NOT NULL column needs a value. Signs are allowed: a window
// narrows the rule by the field's meaning.
FieldRule columnRule(const db::FieldInfo& column);

// Why `text` cannot go into the field called `name` (empty when it can).
QString fieldRefusal(const QString& text, const QString& name, const FieldRule& rule);
QString textTooLongMessage(const QString& name, int length);
QString requiredMessage(const QString& name);

// The value `text` stands for under `rule`: a null for an empty text, a Decimal for a number.
// Call only for a text fieldRefusal took.
QVariant fieldValue(const QString& text, const FieldRule& rule);

// The name the operator knows a field by: its accessible name, the label that is its buddy,
// or the label just left of it or above it; the object's name when there is none.
QString fieldCaption(const QWidget* field);

// Why a masked field cannot hold its text (empty when it can or holds nothing typed): its
// shape half filled, or a time of day that is none.
QString maskRefusal(const QLineEdit* field, const QString& name);

// A plain field's rule, kept with the field; checkField reads it.
void setFieldRule(QWidget* field, const FieldRule& rule, const QString& caption = {});
std::optional<FieldRule> fieldRule(const QWidget* field);
// Checks a plain field by its rule and its mask: false after telling the operator, the text
// kept and the focus on it. A field without either passes.
bool checkField(QLineEdit* field);
// Every field of the window that carries a rule, in tab order; false at the first refused.
bool checkFields(QWidget* window);

// Puts every plain one-line field of a window under the rule: a length the field used to cut
// text at becomes its rule (nothing typed or pasted is cut any more), and a field with a rule
// says why when it is left, and keeps Enter from the window while it refuses its text. Every
// window a program declares gets it when it is created; data-aware fields keep their column's.
void applyFieldRules(QWidget* window);
// A plain field the rule applies to: not data-aware, not the editor inside a spin or combo box.
bool isPlainField(const QWidget* field);

// Writes what is typed and not yet written in the window's editable data-aware fields into
// their rows, so that a check of the row or a store that follows sees it; false at the first
// field that refused its text (said, the text kept and the focus on it).
bool commitTypedFields(QWidget* window);

// Thrown once a refusal was shown: the action stops, nothing more is said.
class FieldRefused : public std::exception {
public:
    const char* what() const noexcept override { return "field refused"; }
};

// The fields of a dataset whose typed text is not written yet: before the row is stored each
// writes its text, and a refusal (already shown) stops the storing with FieldRefused.
class PendingFields : public QObject {
public:
    // `commit` writes the field's text and answers false when it refused it.
    static void track(db::Dataset* dataset, QWidget* field, std::function<bool()> commit);
    // Writes the typed text of the dataset's fields now, for an action that reads the row
    // without storing it (a button that keeps the focus where it was); false when one refused.
    static bool commitTyped(db::Dataset& dataset);

private:
    explicit PendingFields(db::Dataset* dataset);
    void commitAll();
    struct Entry {
        QPointer<QWidget> field;
        std::function<bool()> commit;
    };
    std::vector<Entry> fields_;
};

}  // namespace ui
