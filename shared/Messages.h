#pragma once
// The one way windows talk to the operator: information, warnings, errors and Yes/No
// questions as modal boxes, with a seam that lets tests pre-answer them and read what
// was shown. Also the guards every handler runs in.
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <utility>

class QWidget;
class QAbstractButton;
namespace db {
class DbError;
}
class QPrinter;

namespace ui {

enum class Answer { Yes, No };

struct ShownMessage {
    enum Kind { Info, Warning, Error, Question } kind;
    QString text;
    QString details;
};

class Messages {
public:
    static void info(const QString& text);
    static void warning(const QString& text);
    static void error(const QString& text, const QString& details = {});
    // Yes/No; true for Yes.
    static bool question(const QString& text);
    static bool confirmDelete() { return question(QStringLiteral("Valóban törli?")); }

    // Test seam: no box is shown; questions take their answers from the queue (No when empty).
    static void setTestMode(bool on);
    static bool testMode();
    static void queueAnswer(Answer a);
    static const QList<ShownMessage>& shown();
    static QStringList shownTexts();
    static void clearShown();
};

// File choosers behind the same seam.
class FileDialogs {
public:
    static QString openFileName(const QString& caption, const QString& filter = {}, const QString& start = {});
    static QString saveFileName(const QString& caption, const QString& suggested = {}, const QString& filter = {});
    static QString directory(const QString& caption, const QString& start = {});
    static void setNextFileName(const QString& name);
};

// The printer chooser behind the same seam: in test mode the next queued answer decides
// (Yes prints, No or an empty queue cancels); it is recorded as a question "Nyomtatás".
class PrintDialogs {
public:
    static bool choosePrinter(QPrinter& printer);
};

// Runs a handler so that no exception crosses the event loop: an error is shown and the action stops.
// Returns false when the handler failed.
bool runGuarded(const std::function<void()>& handler);

// Shows the exception being handled as the operator's message; called only inside a catch block.
void reportCurrentException();
// What a message's details may show of a failure: the statement or procedure it happened in and
// the error codes, in Hungarian. The server's or the program's own text (English, the engine's)
// goes to the log only.
QString ShownErrorDetail(const std::exception& e);
// What a write that waited in vain for another desk says: that desk, when it is known.
QString LockConflictMessage(const db::DbError& e);

// A handler for connect(): as many of the signal's arguments as `handler` takes go to it, run
// through runGuarded (connect passes the fewest arguments the handler accepts).
template <typename Handler>
auto guarded(Handler handler) {
    return [handler](auto&&... args) -> decltype(std::declval<const Handler&>()(args...), void()) {
        runGuarded([&] { handler(args...); });
    };
}

// Busy cursor for a long action.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
};

// Disables a button while its action runs.
class ButtonDisabler {
public:
    explicit ButtonDisabler(QWidget* button);
    ~ButtonDisabler();

private:
    QWidget* button_;
    bool wasEnabled_;
};

// A handler reachable by a shortcut or by another window's click checks its own button:
// the button and its group box must be enabled, otherwise "Nincs joga ehhez a funkcióhoz!".
bool buttonAllowed(const QAbstractButton* button);

// What the operator sees when something failed that no message was written for.
inline const QString kUnexpectedErrorMessage = QStringLiteral("Váratlan hiba történt.");
inline const QString kNoRightMessage = QStringLiteral("Nincs joga ehhez a funkcióhoz!");
// The database's disk is full: nothing was written, the operator calls for help.
inline const QString kDiskFullMessage =
    QStringLiteral("Betelt a lemez, ezért az adat nem került rögzítésre! Kérem, szóljon a rendszergazdának.");

}  // namespace ui
