#pragma once
// What a front-desk GUI test does as a receptionist would: find a control by its designer
// name, click it (failing when it is missing, hidden or disabled, where a real click would do
// nothing), act inside a modal dialog, pre-answer the next question.
#include "shared/Messages.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QTimer>
#include <functional>

namespace frontdesktest {

class GuiVerbs {
protected:
    // A control by designer name: in `in`, else in the active modal dialog, else in the
    // test's main window. The test fails when there is none of that type.
    template <typename T = QWidget>
    T* widget(const QString& name, QWidget* in = nullptr) const {
        QWidget* root = in ? in : QApplication::activeModalWidget();
        if (!root) root = mainWindow();
        T* w = root ? root->findChild<T*>(name) : nullptr;
        EXPECT_NE(w, nullptr) << "no control " << name.toStdString() << " in "
                              << (root ? root->objectName().toStdString() : "no window");
        return w;
    }

    bool click(const QString& name, QWidget* in = nullptr) { return press(name, in, true); }

    // A button the design keeps hidden while its handler stays reachable (the rights catalogue
    // lists it, another control runs it): pressed in place, failing when missing or disabled.
    bool clickHidden(const QString& name, QWidget* in = nullptr) { return press(name, in, false); }

    // Runs `inside` once the modal dialog opened by `open` runs its own loop.
    void whileModal(const std::function<void()>& open, const std::function<void()>& inside) {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            ran = true;
            inside();
        });
        open();
        EXPECT_TRUE(ran) << "no dialog ran its loop";
    }

    // The next question is answered so.
    void answer(ui::Answer a) { ui::Messages::queueAnswer(a); }
    QStringList shownTexts() const { return ui::Messages::shownTexts(); }

    // Where widget() looks when no dialog is open.
    virtual QWidget* mainWindow() const = 0;
    virtual ~GuiVerbs() = default;

private:
    bool press(const QString& name, QWidget* in, bool mustBeVisible) {
        auto* button = widget<QAbstractButton>(name, in);
        if (!button) return false;
        const bool hidden = mustBeVisible && !button->isVisibleTo(button->window());
        if (!button->isEnabled() || hidden) {
            ADD_FAILURE() << name.toStdString()
                          << " cannot be clicked: " << (button->isEnabled() ? "hidden" : "disabled");
            return false;
        }
        button->click();
        return true;
    }
};

}  // namespace frontdesktest
