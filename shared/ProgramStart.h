#pragma once
// What every program does first, before its windows and its first database call.
#include <functional>

class QCoreApplication;

namespace ui {

// Qt's own texts (dialog buttons, "Részletek…", file and print dialogs) in Hungarian, like
// the rest of the program. False when the translations are not installed.
bool LoadQtHungarianTranslations(QCoreApplication& app);

// Month and day names, dates and numbers in Hungarian whatever the machine's locale (a fresh
// system has only C), and Qt's own file and print dialogs rather than the desktop's, so they
// follow the translations and the locale too.
void UseHungarianLocale();

// SIGTERM and SIGHUP from the desktop become an orderly end: `onRequest` runs in the main
// thread's event loop (default: the application's event loops end, so the program's objects
// are destroyed in order and its database detached). Installed before the first database
// call, because the embedded engine takes over these signals when nobody else handles them.
void HandleTerminationSignals(std::function<void()> onRequest = {});

// The locale, the translations, the style, the termination signals and the shared embedded database engine.
void PrepareProgram(QCoreApplication& app);

}  // namespace ui
