#pragma once
// A control of a window's .ui found by its designer name: the name stays the objectName the
// rights catalogue keys on, while the window's C++ calls the control by what it is.
#include "database/DbError.h"

#include <QLatin1String>
#include <QWidget>

namespace kelvora {

// The form always has the control: a missing one is a broken form, stopped at construction.
template <typename T>
T* designed(const QWidget* form, const char* name) {
    T* control = form->findChild<T*>(QLatin1String(name));
    if (!control)
        throw db::ProgrammerError(QStringLiteral("%1 has no control %2").arg(form->objectName(), QLatin1String(name)));
    return control;
}

// A control one variant of the form leaves out by design: null there, and the caller says what
// the window does without it. Only for such a control; any other goes through designed<T>.
template <typename T>
T* designedOptional(const QWidget* form, const char* name) {
    return form->findChild<T*>(QLatin1String(name));
}

}  // namespace kelvora
