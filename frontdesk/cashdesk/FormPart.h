#pragma once
// A control of a window's Designer form, found by the designer name it keeps as objectName,
// so the window's C++ can call it by what it is.
#include <QWidget>

namespace kelvora {

// The form always has the part: a missing one is a broken form, stopped at construction.
template <class T>
T* FormPart(QWidget* form, const char* designerName) {
    T* part = form->findChild<T*>(QLatin1String(designerName));
    if (!part) qFatal("%s has no %s", qPrintable(form->objectName()), designerName);
    return part;
}

}  // namespace kelvora
