/*
 * Shows the operator messages, questions, file choosers and the printer chooser, and turns
 * exceptions into messages. All of them share one State object: each message or question is
 * recorded there first, and in test mode the answer then comes from the State instead of a box. A
 * handler run through runGuarded hands its exception to reportCurrentException, which picks the
 * text by type and adds ShownErrorDetail, while the full detail goes to the log. The small guard
 * classes at the end undo their change to the cursor or a button when they leave scope.
 */
#include "shared/Messages.h"

#include "database/DbError.h"
#include "database/StoppedDesks.h"
#include "shared/ConnectionRecovery.h"
#include "shared/FieldRules.h"
#include "shared/HungarianFileDialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QGroupBox>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>
#include <QQueue>
#include <QRegularExpression>

namespace ui {
namespace {

struct State {
    bool testMode = false;
    QQueue<Answer> answers;
    QList<ShownMessage> shown;
    QString nextFile;
    bool hasNextFile = false;
};

// Built on the first call, so code that runs during static initialisation can already use it.
State& state() {
    static State s;
    return s;
}

// Outside the tests only the latest messages are kept: a desk open all day shows thousands.
constexpr qsizetype kKeptOutsideTests = 64;

// In test mode the list keeps everything, so a test can read the whole course; otherwise the 65th
// entry pushes out the oldest and the list stays at 64.
void record(ShownMessage::Kind kind, const QString& text, const QString& details) {
    QList<ShownMessage>& shown = state().shown;
    if (!state().testMode && shown.size() >= kKeptOutsideTests) shown.removeFirst();
    shown.append({kind, text, details});
}

// Null while no window of the program is active; the box then opens without a parent.
QWidget* parentWindow() { return QApplication::activeWindow(); }

}  // namespace

void Messages::info(const QString& text) {
    record(ShownMessage::Info, text, {});
    if (!state().testMode) QMessageBox::information(parentWindow(), QApplication::applicationName(), text);
}

void Messages::warning(const QString& text) {
    record(ShownMessage::Warning, text, {});
    if (!state().testMode) QMessageBox::warning(parentWindow(), QApplication::applicationName(), text);
}

void Messages::error(const QString& text, const QString& details) {
    record(ShownMessage::Error, text, details);
    if (state().testMode) return;
    QMessageBox box(QMessageBox::Critical, QApplication::applicationName(), text, QMessageBox::Ok, parentWindow());
    if (!details.isEmpty()) box.setDetailedText(details);
    box.exec();
}

bool Messages::question(const QString& text) {
    record(ShownMessage::Question, text, {});
    // An empty queue answers No. Each question takes one answer off the queue, so tests must queue
    // them in the order the questions come.
    if (state().testMode) return !state().answers.isEmpty() && state().answers.dequeue() == Answer::Yes;
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text, QMessageBox::Yes | QMessageBox::No,
                    parentWindow());
    // Enter pressed without reading must not confirm, so No is the default.
    box.setDefaultButton(QMessageBox::No);
    // Escape answers "Nem", as closing the box does.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// Switching either way drops queued answers and recorded messages, so one test's leftovers do not
// reach the next.
void Messages::setTestMode(bool on) {
    state().testMode = on;
    state().answers.clear();
    state().shown.clear();
}
bool Messages::testMode() { return state().testMode; }
void Messages::queueAnswer(Answer a) { state().answers.enqueue(a); }
// This is the live list, not a copy: the next message changes it, so a caller that wants to
// compare before and after must copy it.
const QList<ShownMessage>& Messages::shown() { return state().shown; }
QStringList Messages::shownTexts() {
    QStringList out;
    for (const auto& m : state().shown) out << m.text;
    return out;
}
void Messages::clearShown() { state().shown.clear(); }

// Qt's own dialog as its static choosers make it (`start` a folder, or a file to propose), with
// its list's dates and sizes in Hungarian; empty when cancelled.
static QString chosenFile(const QString& caption, const QString& start, const QString& filter,
                          QFileDialog::FileMode mode, QFileDialog::AcceptMode accept) {
    QFileDialog dialog(parentWindow(), caption, start, filter);
    dialog.setFileMode(mode);
    dialog.setAcceptMode(accept);
    if (mode == QFileDialog::Directory) dialog.setOption(QFileDialog::ShowDirsOnly);
    ShowFileListInHungarian(dialog);
    if (dialog.exec() != QDialog::Accepted) return {};
    // value(0) gives an empty string when nothing is selected, the same result as a cancelled
    // dialog.
    return dialog.selectedFiles().value(0);
}

// Takes the name set by setNextFileName. `had` is separate from the name because an empty name is
// a valid answer too: it plays a cancelled chooser. Clearing the flag makes a queued name replace
// only one real dialog.
static QString takeNextFile(bool& had) {
    had = state().hasNextFile;
    state().hasNextFile = false;
    return state().nextFile;
}

QString FileDialogs::openFileName(const QString& caption, const QString& filter, const QString& start) {
    bool had = false;
    const QString next = takeNextFile(had);
    if (had || state().testMode) return next;
    return chosenFile(caption, start, filter, QFileDialog::ExistingFile, QFileDialog::AcceptOpen);
}

QString FileDialogs::saveFileName(const QString& caption, const QString& suggested, const QString& filter) {
    bool had = false;
    const QString next = takeNextFile(had);
    if (had || state().testMode) return next;
    return chosenFile(caption, suggested, filter, QFileDialog::AnyFile, QFileDialog::AcceptSave);
}

QString FileDialogs::directory(const QString& caption, const QString& start) {
    bool had = false;
    const QString next = takeNextFile(had);
    if (had || state().testMode) return next;
    return chosenFile(caption, start, {}, QFileDialog::Directory, QFileDialog::AcceptOpen);
}

void FileDialogs::setNextFileName(const QString& name) {
    state().nextFile = name;
    state().hasNextFile = true;
}

bool PrintDialogs::choosePrinter(QPrinter& printer) {
    // The printer's name is recorded as the details, read before the dialog can change the choice.
    record(ShownMessage::Question, QStringLiteral("Nyomtatás"), printer.printerName());
    if (state().testMode) return !state().answers.isEmpty() && state().answers.dequeue() == Answer::Yes;
    QPrintDialog dialog(&printer, parentWindow());
    return dialog.exec() == QDialog::Accepted;
}

bool runGuarded(const std::function<void()>& handler) {
    try {
        handler();
        return true;
    } catch (...) {
        // Must stay inside the catch block: the function rethrows the current exception to learn
        // its type.
        reportCurrentException();
    }
    return false;
}

QString LockConflictMessage(const db::DbError& e) {
    // Tested first because this type has its own advice: the other desk must be continued or
    // closed, not merely waited for.
    if (dynamic_cast<const db::DeskNotAnswering*>(&e))
        return QStringLiteral(
                   "Egy másik munkaállomás nem válaszol (%1), ezért semmi sem került rögzítésre. Ott a programot "
                   "folytatni vagy bezárni kell, utána próbálja újra!")
            .arg(e.lockHolder());
    if (e.lockHolder().isEmpty())
        return QStringLiteral("Az adatot egy másik munkaállomás éppen módosítja, próbálja újra később!");
    return QStringLiteral(
               "Az adatot egy másik munkaállomás (%1) tartja lefoglalva, ezért semmi sem került rögzítésre. "
               "Próbálja újra, amikor ott befejezték a műveletet!")
        .arg(e.lockHolder());
}

// Writes the full detail to the log and returns only what the operator may see, one item per line;
// the result is empty when nothing qualifies.
QString ShownErrorDetail(const std::exception& e) {
    // The text goes through "%s" so that a percent sign in it is not read as a format.
    qWarning("%s", qUtf8Printable(db::errorDetail(e)));
    // Only our own names: a statement that is SQL text, not a name, is not shown.
    static const QRegularExpression name(QStringLiteral("^[A-Za-z][A-Za-z0-9_]*$"));
    QStringList lines;
    if (const auto* d = dynamic_cast<const db::DbError*>(&e)) {
        // A single word such as SAVE_ITEM passes the pattern; "SELECT * FROM T" fails on its
        // blanks and is left out.
        if (name.match(d->statement()).hasMatch()) lines << QStringLiteral("Művelet: ") + d->statement();
        // One code other than 0 is enough for the line: -901 and 0 give "Hibakód: -901 / 0".
        if (d->sqlCode() != 0 || d->gdsCode() != 0)
            lines << QStringLiteral("Hibakód: %1 / %2").arg(d->sqlCode()).arg(d->gdsCode());
    } else if (const auto* p = dynamic_cast<const db::ProgrammerError*>(&e)) {
        if (name.match(p->where()).hasMatch()) lines << QStringLiteral("Hely: ") + p->where();
    }
    return lines.join(QLatin1Char('\n'));
}

void reportCurrentException() {
    try {
        // Rethrows the exception being handled so that the catch clauses below can sort it by
        // type. Without a current exception this would end the program through std::terminate.
        throw;
    } catch (const FieldRefused&) {
        // The field said why when it refused: nothing more to say.
    } catch (const db::DbError& e) {
        if (ConnectionRecovery::takeOver(e)) return;  // the server went away: said once, attached again
        // The first match decides, so the order matters: a full disk is named as such even if the
        // error also carries an exception name or a gds code, and the general database text comes
        // only after the specific ones.
        if (e.isDiskFull())
            Messages::error(kDiskFullMessage, ShownErrorDetail(e));
        else if (!e.exceptionName().isEmpty() && !e.exceptionMessage().isEmpty())
            // Our procedures' refusals are written for the operator.
            Messages::error(e.exceptionMessage(), ShownErrorDetail(e));
        else if (e.isLockConflict())
            Messages::error(LockConflictMessage(e), ShownErrorDetail(e));
        else if (e.gdsCode() != 0)
            Messages::error(QStringLiteral("Az adatbázis művelet nem sikerült."), ShownErrorDetail(e));
        else
            // The data layer's own refusals ("csak olvasható") are written for the operator.
            Messages::error(e.message(), ShownErrorDetail(e));
    } catch (const std::exception& e) {
        // A programmer error lands here too: its text is for the log, not the operator.
        Messages::error(kUnexpectedErrorMessage, ShownErrorDetail(e));
    } catch (...) {
        // Something not derived from std::exception carries no text to read, so no details are
        // given.
        Messages::error(kUnexpectedErrorMessage);
    }
}

// Qt stacks override cursors, so nested objects work: the arrow returns when the outermost one is
// destroyed.
BusyCursor::BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
BusyCursor::~BusyCursor() { QApplication::restoreOverrideCursor(); }

// Remembers the earlier state, so a button that was already disabled stays so afterwards. A null
// button is accepted; any other must outlive this object, which uses the pointer again in its
// destructor.
ButtonDisabler::ButtonDisabler(QWidget* button) : button_(button), wasEnabled_(button && button->isEnabled()) {
    if (button_) button_->setEnabled(false);
}
ButtonDisabler::~ButtonDisabler() {
    if (button_) button_->setEnabled(wasEnabled_);
}

// A null button counts as not allowed. The warning is shown here, so a caller only has to stop
// when the result is false.
bool buttonAllowed(const QAbstractButton* button) {
    bool ok = button && button->isEnabled();
    // isEnabled() already folds in disabled parents; the group box is checked by name for clarity.
    for (const QWidget* w = button ? button->parentWidget() : nullptr; ok && w; w = w->parentWidget())
        if (qobject_cast<const QGroupBox*>(w) && !w->isEnabled()) ok = false;
    if (!ok) Messages::warning(kNoRightMessage);
    return ok;
}

}  // namespace ui
