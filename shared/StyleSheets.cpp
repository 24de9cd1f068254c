/*
 * Compares sheet texts before setting one; a null widget is ignored.
 */
#include "shared/StyleSheets.h"

#include <QWidget>

namespace ui {

void setStyleSheetKept(QWidget* widget, const QString& sheet) {
    if (widget && widget->styleSheet() != sheet) widget->setStyleSheet(sheet);
}

}  // namespace ui
