#include "shared/RequiredFields.h"

#include "shared/DBControls.h"
#include "shared/Messages.h"
#include "shared/Rights.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

namespace ui {
namespace {

constexpr QPalette::ColorGroup kGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

// A field the operator cannot fill (read-only, or disabled by the rights or by its window)
// would otherwise hold the window's save up for good.
bool cannotBeFilled(const QLineEdit* e) { return e->isReadOnly() || !e->isEnabled(); }

// Paints a marked field by its text; true when it is empty and could be filled.
bool repaint(QLineEdit* e) {
    if (cannotBeFilled(e)) {
        setFieldColour(e, kSilver);
        return false;
    }
    const bool empty = e->text().isEmpty();
    setFieldColour(e, empty ? kRequiredEmpty : kRequiredFilled);
    return empty;
}

}  // namespace

QColor fieldColour(const QWidget* field) { return field->palette().color(QPalette::Active, QPalette::Base); }

void setFieldColour(QWidget* field, const QColor& colour) {
    QPalette p = field->palette();
    // The disabled group too: a field the rights disable keeps its colour.
    for (QPalette::ColorGroup g : kGroups) {
        p.setColor(g, QPalette::Base, colour);
        if (qobject_cast<QComboBox*>(field)) p.setColor(g, QPalette::Button, colour);
    }
    field->setPalette(p);
}

void resetFieldColour(QWidget* field) {
    QPalette p = field->palette();
    const QPalette plain = QApplication::palette(field);
    for (QPalette::ColorGroup g : kGroups) {
        p.setBrush(g, QPalette::Base, plain.brush(g, QPalette::Base));
        if (qobject_cast<QComboBox*>(field)) p.setBrush(g, QPalette::Button, plain.brush(g, QPalette::Button));
    }
    field->setPalette(p);
}

QLineEdit* asPlainEdit(QWidget* component) {
    auto* e = qobject_cast<QLineEdit*>(component);
    if (!e || qobject_cast<DBEdit*>(e) || qobject_cast<TDBDateEdit*>(e)) return nullptr;
    QWidget* parent = e->parentWidget();
    if (qobject_cast<QAbstractSpinBox*>(parent) || qobject_cast<QComboBox*>(parent)) return nullptr;
    return e;
}

bool isRequiredMark(const QColor& colour) {
    const QRgb c = colour.rgb();
    return c == kRequiredEmpty.rgb() || c == kRequiredFilled.rgb() || c == kSilver.rgb();
}

void MarkRequiredEdit(QLineEdit* edit) {
    setFieldColour(edit, edit->text().isEmpty() ? kRequiredEmpty : kRequiredFilled);
}

void RecolourRequiredEdit(QWidget* component) {
    QLineEdit* e = asPlainEdit(component);
    if (e && isRequiredMark(fieldColour(e))) repaint(e);
}

bool CheckRequiredEdits(QWidget* window, bool quiet) {
    bool missing = false;
    for (QWidget* w : ownedComponents(window)) {
        QLineEdit* e = asPlainEdit(w);
        if (e && isRequiredMark(fieldColour(e)) && repaint(e)) missing = true;
    }
    if (missing && !quiet) Messages::info(kRequiredMissingMessage);
    return !missing;
}

}  // namespace ui
