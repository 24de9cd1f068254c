#include "shared/RefusingCellDelegate.h"

#include <QLineEdit>

namespace ui {
namespace {

// On a guarded cell's editor: the column's title.
constexpr const char* kTitleProperty = "cellColumnTitle";

}  // namespace

void RefusingCellDelegate::guardCell(QLineEdit* line, const QString& title) const {
    line->setProperty(kTitleProperty, title);
    // No length cut: what is too long is refused by name, not shortened.
    line->setMaxLength(32767);
}

bool RefusingCellDelegate::guards(const QWidget* editor) {
    return editor && editor->property(kTitleProperty).isValid();
}

QString RefusingCellDelegate::refusalOf(const QWidget* editor) const {
    const auto* line = qobject_cast<const QLineEdit*>(editor);
    if (!line || !line->property(kTitleProperty).isValid()) return {};
    return cellRefusal(line, line->property(kTitleProperty).toString());
}

bool RefusingCellDelegate::takeOpenCell() {
    auto* grid = qobject_cast<TAutosizeDBGrid*>(parent());
    return !grid || grid->takeOpenCell();
}

}  // namespace ui
