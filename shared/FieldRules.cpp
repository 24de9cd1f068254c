#include "shared/FieldRules.h"

#include "database/Dataset.h"
#include "shared/Messages.h"
#include "shared/RefusalScope.h"

#include "shared/Connect.h"
#include "shared/DBControls.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTime>
#include <QWidget>

namespace ui {

FieldRule columnRule(const db::FieldInfo& column) {
    FieldRule rule;
    rule.required = !column.nullable;
    switch (column.kind) {
    case db::FieldKind::Integer:
    case db::FieldKind::Decimal: {
        rule.kind = FieldRule::Kind::Number;
        rule.room.negative = true;
        rule.room.decimals = column.kind == db::FieldKind::Decimal ? column.scale : 0;
        rule.room.digits = column.length == 2                                            ? 4
                           : column.length == 4 && column.kind == db::FieldKind::Integer ? 9
                                                                                         : 18 - rule.room.decimals;
        break;
    }
    case db::FieldKind::Text: rule.length = column.length; break;
    default: break;
    }
    return rule;
}

QString textTooLongMessage(const QString& name, int length) {
    return QStringLiteral("\"%1\" legfeljebb %2 karakter lehet!").arg(name).arg(length);
}

QString requiredMessage(const QString& name) { return QStringLiteral("\"%1\" nincs kitöltve!").arg(name); }

QString fieldRefusal(const QString& text, const QString& name, const FieldRule& rule) {
    if (text.trimmed().isEmpty()) return rule.required ? requiredMessage(name) : QString();
    if (rule.kind == FieldRule::Kind::Number) return numberRefusal(text, name, rule.room);
    if (rule.length > 0 && text.size() > rule.length) return textTooLongMessage(name, rule.length);
    return {};
}

QVariant fieldValue(const QString& text, const FieldRule& rule) {
    if (text.trimmed().isEmpty()) return {};
    if (rule.kind == FieldRule::Kind::Text) return text;
    const auto number = db::Decimal::parse(text.trimmed());
    return number ? QVariant::fromValue(*number) : QVariant();
}

namespace {

QString labelText(const QLabel* label) {
    return label->text().remove(QLatin1Char('&')).remove(QLatin1Char(':')).simplified();
}

// The layout of `parent` (or one within it) that holds `w` as an item.
QLayout* holdingLayout(QLayout* layout, const QWidget* w) {
    if (!layout) return nullptr;
    if (layout->indexOf(const_cast<QWidget*>(w)) >= 0) return layout;
    for (int i = 0; i < layout->count(); ++i)
        if (QLayout* found = holdingLayout(layout->itemAt(i)->layout(), w)) return found;
    return nullptr;
}

// The label a grid or form layout sets before the field on its row: the field's own, or that of
// the plain row widget the field stands in with its companions.
const QLabel* layoutLabel(const QWidget* field) {
    for (const QWidget* w = field; w && w->parentWidget() && !w->isWindow(); w = w->parentWidget()) {
        // Only a plain row widget is climbed out of: a group or a page has no label of a row.
        if (w != field && w->metaObject() != &QWidget::staticMetaObject) return nullptr;
        QLayout* layout = holdingLayout(w->parentWidget()->layout(), w);
        if (auto* form = qobject_cast<QFormLayout*>(layout))
            return qobject_cast<QLabel*>(form->labelForField(const_cast<QWidget*>(w)));
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
            int row = 0, column = 0, rows = 0, columns = 0;
            grid->getItemPosition(grid->indexOf(const_cast<QWidget*>(w)), &row, &column, &rows, &columns);
            for (int c = column - 1; c >= 0; --c) {
                QLayoutItem* item = grid->itemAtPosition(row, c);
                if (!item || !item->widget()) continue;
                auto* label = qobject_cast<QLabel*>(item->widget());
                return label && !labelText(label).isEmpty() ? label : nullptr;
            }
            return nullptr;
        }
        // In a row of its own (a box layout): that row is what the grid or form places.
    }
    return nullptr;
}

constexpr const char* kRuleProperty = "fieldRule";
// The dataset's own helper, made on first use; no designed control, so found by its name.
constexpr const char* kPendingFieldsName = "PendingFields";
constexpr const char* kCaptionProperty = "fieldCaption";
constexpr const char* kChecksItself = "checksItselfOnLeaving";

}  // namespace

QString fieldCaption(const QWidget* field) {
    if (!field) return {};
    const QString set = field->property(kCaptionProperty).toString();
    if (!set.isEmpty()) return set;
    if (!field->accessibleName().isEmpty()) return field->accessibleName();
    const QWidget* window = field->window();
    const QList<QLabel*> labels = window ? window->findChildren<QLabel*>() : QList<QLabel*>();
    for (const QLabel* label : labels)
        if (label->buddy() == field && !labelText(label).isEmpty()) return labelText(label);
    if (const QLabel* label = layoutLabel(field)) return labelText(label);
    // The nearest label that ends left of the field on its line, or stands just above it.
    const QWidget* parent = field->parentWidget();
    if (parent) {
        const QRect at = field->geometry();
        const QLabel* best = nullptr;
        int bestDistance = 0;
        for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
            if (labelText(label).isEmpty()) continue;
            const QRect l = label->geometry();
            int distance = -1;
            // On its line: the label's middle within the field's height, not the row above's.
            if (l.right() <= at.left() + 2 && l.center().y() >= at.top() - 2 && l.center().y() <= at.bottom() + 2)
                distance = at.left() - l.right();
            else if (l.bottom() <= at.top() + 2 && l.left() < at.right() && l.right() > at.left() - 20)
                distance = (at.top() - l.bottom()) * 2 + 40;
            if (distance >= 0 && (!best || distance < bestDistance)) {
                best = label;
                bestDistance = distance;
            }
        }
        if (best) return labelText(best);
    }
    return field->objectName();
}

void setFieldRule(QWidget* field, const FieldRule& rule, const QString& caption) {
    // The rule rides on the widget as a child object, so that it goes with it.
    auto* holder = field->findChild<QObject*>(QString::fromLatin1(kRuleProperty), Qt::FindDirectChildrenOnly);
    if (!holder) {
        holder = new QObject(field);
        holder->setObjectName(QString::fromLatin1(kRuleProperty));
    }
    holder->setProperty("kind", int(rule.kind));
    holder->setProperty("digits", rule.room.digits);
    holder->setProperty("decimals", rule.room.decimals);
    holder->setProperty("negative", rule.room.negative);
    holder->setProperty("length", rule.length);
    holder->setProperty("required", rule.required);
    if (!caption.isEmpty()) field->setProperty(kCaptionProperty, caption);
    // A text field never cuts what is typed or pasted: the rule says when it is too long.
    if (auto* edit = qobject_cast<QLineEdit*>(field); edit && rule.kind == FieldRule::Kind::Text)
        edit->setMaxLength(32767);
}

std::optional<FieldRule> fieldRule(const QWidget* field) {
    const auto* holder =
        field ? field->findChild<QObject*>(QString::fromLatin1(kRuleProperty), Qt::FindDirectChildrenOnly) : nullptr;
    if (!holder) return std::nullopt;
    FieldRule rule;
    rule.kind = FieldRule::Kind(holder->property("kind").toInt());
    rule.room.digits = holder->property("digits").toInt();
    rule.room.decimals = holder->property("decimals").toInt();
    rule.room.negative = holder->property("negative").toBool();
    rule.length = holder->property("length").toInt();
    rule.required = holder->property("required").toBool();
    return rule;
}

namespace {
int refusalDepth = 0;
}  // namespace

bool refusalShowing() { return refusalDepth > 0; }
RefusalScope::RefusalScope() { ++refusalDepth; }
RefusalScope::~RefusalScope() { --refusalDepth; }

QString maskRefusal(const QLineEdit* field, const QString& name) {
    if (field->inputMask().isEmpty()) return {};
    const QString text = field->text();
    // Only the mask's own signs: nothing was typed, and a value no window requires is none.
    bool typed = false;
    for (const QChar c : text)
        if (c.isLetterOrNumber()) typed = true;
    if (!typed) return {};
    if (!field->hasAcceptableInput()) return QStringLiteral("\"%1\" nincs teljesen kitöltve!").arg(name);
    // A time of day in hours and minutes: "25:70" fills the mask but is no time.
    static const QRegularExpression timeShape(QStringLiteral("^\\s*\\d{1,2}:\\d{2}\\s*$"));
    if (timeShape.match(text).hasMatch() &&
        !QTime::fromString(text.trimmed().rightJustified(5, u'0'), QStringLiteral("hh:mm")).isValid())
        return QStringLiteral("\"%1\": \"%2\" nem érvényes időpont!").arg(name, text.trimmed());
    return {};
}

bool checkField(QLineEdit* field) {
    const auto rule = fieldRule(field);
    const QString masked = maskRefusal(field, fieldCaption(field));
    if (!rule && masked.isEmpty()) return true;
    const QString refusal = !masked.isEmpty() ? masked : fieldRefusal(field->text(), fieldCaption(field), *rule);
    if (refusal.isEmpty()) return true;
    const RefusalScope refusing;
    Messages::warning(refusal);
    field->setFocus();
    field->selectAll();
    return false;
}

bool checkFields(QWidget* window) {
    for (QLineEdit* edit : window->findChildren<QLineEdit*>())
        if (edit->isEnabled() && !edit->isReadOnly() && !checkField(edit)) return false;
    return true;
}

namespace {

// Enter in a field that refuses its text stays in the field: the window's default action
// (a scanner ends every code with Enter) never takes a refused value.
class EnterGuard : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        const int key = static_cast<QKeyEvent*>(event)->key();
        auto* edit = qobject_cast<QLineEdit*>(watched);
        if (!edit || (key != Qt::Key_Return && key != Qt::Key_Enter) || edit->isReadOnly()) return false;
        return !checkField(edit);
    }
};

EnterGuard* enterGuard() {
    static EnterGuard* guard = new EnterGuard(QCoreApplication::instance());
    return guard;
}

}  // namespace

bool isPlainField(const QWidget* field) {
    const auto* edit = qobject_cast<const QLineEdit*>(field);
    if (!edit || edit->findChild<FieldLink*>(QString(), Qt::FindDirectChildrenOnly)) return false;
    for (const QWidget* p = edit->parentWidget(); p; p = p->parentWidget())
        if (qobject_cast<const QAbstractSpinBox*>(p) || qobject_cast<const QComboBox*>(p)) return false;
    return true;
}

void leavingCheckedByWindow(QLineEdit* field) { field->setProperty(kChecksItself, true); }

void applyFieldRules(QWidget* window) {
    if (!window) return;
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) {
        if (!isPlainField(edit) || edit->echoMode() != QLineEdit::Normal) continue;
        // A masked field takes only what fits its shape; it says when the shape is left half
        // filled or holds no time of day.
        const bool masked = !edit->inputMask().isEmpty();
        if (!masked && !fieldRule(edit) && edit->maxLength() < 32767)
            setFieldRule(edit, FieldRule::text(edit->maxLength()));
        if ((!masked && !fieldRule(edit)) || edit->property("fieldRuleApplied").toBool()) continue;
        edit->setProperty("fieldRuleApplied", true);
        on(edit, &QLineEdit::editingFinished, edit, [edit] {
            // Said once per leaving: the focus goes back to the field with its text.
            // A field whose window says itself why it refuses on leaving says it once.
            if (!edit->isReadOnly() && edit->isVisible() && !refusalShowing() &&
                !edit->property(kChecksItself).toBool())
                checkField(edit);
        });
        edit->installEventFilter(enterGuard());
    }
}

bool commitTypedFields(QWidget* window) {
    for (DBEdit* typed : window->findChildren<DBEdit*>())
        if (!typed->isReadOnly() && !typed->commitText()) return false;
    return true;
}

PendingFields::PendingFields(db::Dataset* dataset) : QObject(dataset) {
    setObjectName(QString::fromLatin1(kPendingFieldsName));
    auto previous = dataset->beforePost;
    dataset->beforePost = [this, previous](db::Dataset& ds) {
        commitAll();
        if (previous) previous(ds);
    };
}

void PendingFields::track(db::Dataset* dataset, QWidget* field, std::function<bool()> commit) {
    auto* pending =
        dataset->findChild<PendingFields*>(QString::fromLatin1(kPendingFieldsName), Qt::FindDirectChildrenOnly);
    if (!pending) pending = new PendingFields(dataset);
    for (Entry& e : pending->fields_)
        if (e.field == field) {
            e.commit = std::move(commit);
            return;
        }
    pending->fields_.push_back({field, std::move(commit)});
}

bool PendingFields::commitTyped(db::Dataset& dataset) {
    auto* pending =
        dataset.findChild<PendingFields*>(QString::fromLatin1(kPendingFieldsName), Qt::FindDirectChildrenOnly);
    if (!pending) return true;
    for (Entry& e : pending->fields_)
        if (e.field && !e.commit()) return false;
    return true;
}

void PendingFields::commitAll() {
    for (Entry& e : fields_)
        if (e.field && !e.commit()) throw FieldRefused();
}

}  // namespace ui
