#pragma once
// A control of a window's .ui found by its designer name: the name stays the objectName the
// rights catalogue keys on, while the window's members get speaking names.
#include <QLatin1String>
#include <QWidget>

namespace kelvora {

template <typename T>
T* designed(const QWidget* form, const char* name) {
    T* control = form->findChild<T*>(QLatin1String(name));
    Q_ASSERT_X(control, "designed", name);
    return control;
}

}  // namespace kelvora
