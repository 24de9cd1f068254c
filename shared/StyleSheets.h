#pragma once
// Style sheets that windows set each time they are shown. Setting a sheet repolishes the
// widget and its children with new palettes, even when the text is the same, and the style
// caches its pixmaps anew under each new palette: a dialog shown at every sale kept adding
// to the process's pixmap cache.
#include <QString>

class QWidget;

namespace ui {

// Sets `sheet` on `widget` unless it already has it.
void setStyleSheetKept(QWidget* widget, const QString& sheet);

}  // namespace ui
