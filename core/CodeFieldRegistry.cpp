/*
 * Keeps a list of code fields with their handlers and runs the handler of the field asked for.
 * dispatch takes the field from its caller, deliverToFocused takes the focused one, and both look
 * it up by widget address. Entries hold guarded pointers, so a destroyed field reads as null and
 * the next lookup sweeps it out.
 */
#include "core/CodeFieldRegistry.h"

#include "shared/Messages.h"

#include <QApplication>
#include <QLineEdit>

namespace kelvora {

bool IsCodeKey(int key) {
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F10 || key == Qt::Key_F11;
}

CodeFieldRegistry& CodeFieldRegistry::shared() {
    static CodeFieldRegistry registry;
    return registry;
}

void CodeFieldRegistry::prune() const {
    entries_.removeIf([](const Entry& e) { return e.field.isNull(); });
}

void CodeFieldRegistry::add(QLineEdit* field, QWidget* owner, Handler handler, int tab) {
    if (!field) return;
    remove(field);
    entries_.append(Entry{field, owner, std::move(handler), tab});
}

void CodeFieldRegistry::remove(QLineEdit* field) {
    entries_.removeIf([field](const Entry& e) { return e.field.isNull() || e.field.data() == field; });
}

void CodeFieldRegistry::removeOwner(QWidget* owner) {
    entries_.removeIf([owner](const Entry& e) { return e.field.isNull() || e.owner.data() == owner; });
}

const CodeFieldRegistry::Entry* CodeFieldRegistry::find(const QWidget* field) const {
    prune();
    if (!field) return nullptr;
    for (const Entry& e : entries_)
        if (e.field.data() == field) return &e;
    return nullptr;
}

const CodeFieldRegistry::Entry* CodeFieldRegistry::focused() const { return find(QApplication::focusWidget()); }

// The pointers lead into entries_ itself, so they hold only until the registry next changes; a
// lookup counts too, because it prunes.
QList<const CodeFieldRegistry::Entry*> CodeFieldRegistry::entriesOf(const QWidget* owner) const {
    prune();
    QList<const Entry*> out;
    for (const Entry& e : entries_)
        if (e.owner.data() == owner) out.append(&e);
    return out;
}

int CodeFieldRegistry::size() const {
    prune();
    return static_cast<int>(entries_.size());
}

bool CodeFieldRegistry::dispatch(QWidget* field) {
    const Entry* e = find(field);
    if (!e || !e->handler) return false;
    // The handler may change the registry; run a copy.
    const Handler handler = e->handler;
    QLineEdit* edit = e->field.data();
    ui::runGuarded([&] { handler(*edit); });
    // True says that a handler was started, not that it succeeded: runGuarded has already dealt
    // with an error.
    return true;
}

bool CodeFieldRegistry::deliverToFocused(const QString& code) {
    const Entry* e = focused();
    if (!e) return false;
    QLineEdit* edit = e->field.data();
    // Read before setText, whose textChanged signal can reach code that changes the registry and
    // leaves e dangling.
    const bool handled = static_cast<bool>(e->handler);
    edit->setText(edit->text() + code);
    if (handled) dispatch(edit);
    return true;
}

}  // namespace kelvora
