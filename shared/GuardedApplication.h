#pragma once
// The application object of every program: the backstop behind the guarded handlers. An
// exception that still reaches the event loop (a timer, a paint, an event filter) is shown
// as the one failure message and the program goes on.
#include <QApplication>

namespace ui {

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui
