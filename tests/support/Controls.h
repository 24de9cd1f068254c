#pragma once
// A window's controls by designer name, as a test reaches them from outside.
#include <QAbstractButton>
#include <QString>
#include <QWidget>

namespace testsupport {

// A child control by designer name, or null.
inline QWidget* findControl(QWidget* window, const QString& name) {
    return window ? window->findChild<QWidget*>(name) : nullptr;
}

// Runs a button's handler even when the button is disabled (Qt would ignore click()), so a
// test sees that the handler itself refuses.
inline bool clickButton(QWidget* window, const QString& buttonName) {
    auto* button = qobject_cast<QAbstractButton*>(findControl(window, buttonName));
    if (!button) return false;
    emit button->clicked(button->isChecked());
    return true;
}

}  // namespace testsupport
