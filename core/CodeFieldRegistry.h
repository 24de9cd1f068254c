#pragma once
// Which code fields exist and who handles a code typed, scanned or read into them: a
// field, the window that owns it, and its handler (the window's ProcessCodeField).
// The main window's key handling and the serial card reader both go through it, so a
// code always reaches the handler of the field that holds the focus.
#include <QList>
#include <QPointer>
#include <functional>

class QLineEdit;
class QWidget;

namespace kelvora {

// Enter, F10 and F11: the keys that hand a code field's text to its handler.
bool IsCodeKey(int key);

class CodeFieldRegistry {
public:
    using Handler = std::function<void(QLineEdit& field)>;
    struct Entry {
        QPointer<QLineEdit> field;
        QPointer<QWidget> owner;
        Handler handler;
        int tab = -1;  // the main window's tab the field stands on; -1 for a dialog's field
    };

    // The program's one registry.
    static CodeFieldRegistry& shared();

    // A field registered again replaces its earlier entry; a destroyed field drops out.
    // A dialog registers its code fields when it builds them; a field without a handler
    // only receives what the serial reader reads, for the operator to use.
    void add(QLineEdit* field, QWidget* owner, Handler handler, int tab = -1);
    void remove(QLineEdit* field);
    void removeOwner(QWidget* owner);

    // The entry of a field, or null when it is not a code field.
    const Entry* find(const QWidget* field) const;
    // The entry of the application's focused widget, or null.
    const Entry* focused() const;
    QList<const Entry*> entriesOf(const QWidget* owner) const;
    int size() const;

    // Runs the handler of the field; false when the field is not registered. The handler runs
    // guarded: an error reaches the operator as a message and the action stops.
    bool dispatch(QWidget* field);
    // The serial reader: the code is appended to the focused code field (without its CR) and
    // that field's handler, if it has one, runs; false when no code field has the focus.
    bool deliverToFocused(const QString& code);

private:
    void prune() const;
    mutable QList<Entry> entries_;
};

}  // namespace kelvora
