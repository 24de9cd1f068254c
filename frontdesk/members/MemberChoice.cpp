/*
 * Keeps a names combo, a card code field and the member list on the same member. The list's
 * current row is the shared state: a code lookup moves it through the onMemberFound hook, a pick
 * in the combo moves it through TakeChosenMember, and ShowCurrentMember then sets the combo from
 * it. HandleMemberKeys turns key events into calls of the window's own handlers.
 */
#include "frontdesk/members/MemberChoice.h"

#include "core/CodeRouting.h"
#include "core/MemberLists.h"
#include "core/MemberLookup.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace kelvora {

MemberChoice UseMemberChoice(db::DataModule& dm, const QWidget* form) {
    db::Dataset* tagok = &MemberLists(dm).members();
    MemberChoice c;
    c.names = designed<ui::DBLookupComboBox>(form, "DBLookupComboBox1");
    c.names->bindSearch(tagok, QStringLiteral("AZON"), QStringLiteral("NEV"));
    c.code = designed<ui::DBEdit>(form, "DBEdit1");
    c.code->bind(tagok, QStringLiteral("EAN"));
    return c;
}

MemberChoice UseFollowingMemberChoice(db::DataModule& dm, MemberLookup& lookup, QWidget* form) {
    FollowFoundMember(lookup, dm);
    const MemberChoice choice = UseMemberChoice(dm, form);
    // Qt sends activated only for a choice by the user, so ShowCurrentMember setting the index
    // can't set this off again.
    ui::on(choice.names, qOverload<int>(&QComboBox::activated), form,
           [&dm, names = choice.names] { TakeChosenMember(dm, names); });
    return choice;
}

void FollowFoundMember(MemberLookup& lookup, db::DataModule& dm) {
    FollowFoundMember(lookup, MemberLists(dm).members());
}

// The hook replaces the one set before and keeps a reference to the list, so the list must live as
// long as the hook may be called.
void FollowFoundMember(MemberLookup& lookup, db::Dataset& members) {
    lookup.onMemberFound = [&members](const MemberRecord& m) {
        if (!members.isOpen()) members.open();
        members.locate(QStringLiteral("AZON"), m.id);
    };
}

void ShowCurrentMember(db::DataModule& dm, ui::DBLookupComboBox* names) {
    ShowCurrentMember(MemberLists(dm).members(), names);
}

void ShowCurrentMember(db::Dataset& tagok, ui::DBLookupComboBox* names) {
    // Setting the index from the row is no choice by the user, so the combo's signals are held
    // back. A closed list or one without a current row gives -1, an empty choice.
    const QSignalBlocker block(names);
    names->setCurrentIndex(
        tagok.isOpen() && tagok.currentIndex() >= 0 ? names->findData(tagok.field(QStringLiteral("AZON"))) : -1);
}

// For the list to move, the lookup's hook must have been set by FollowFoundMember. The field is
// emptied whether or not a member was found, ready for the next code.
void TakeMemberFromCodeField(MemberLookup& lookup, db::DataModule& dm, QLineEdit& field, ui::DBLookupComboBox* names) {
    ui::BusyCursor busy;
    lookup.FindMemberByCode(NormaliseScannedCode(field.text()));
    field.clear();
    ShowCurrentMember(dm, names);
}

bool TakeChosenMember(db::DataModule& dm, ui::DBLookupComboBox* names) {
    return TakeChosenMember(MemberLists(dm).members(), names);
}

// True means that the combo was put on the list's row, not that the row changed: with no key in a
// combo that is not a search field, the combo just goes back to the current member.
bool TakeChosenMember(db::Dataset& tagok, ui::DBLookupComboBox* names) {
    // Arrow keys move the choice without choosing: Tagok follows it here.
    const QVariant key = names->currentData();
    // Typing a name only searches: nothing is chosen until a member is picked.
    if (!key.isValid() && names->isSearchField()) return false;
    if (key.isValid() && tagok.isOpen()) tagok.locate(QStringLiteral("AZON"), key);
    ShowCurrentMember(tagok, names);
    return true;
}

bool HandleMemberKeys(QObject* watched, QEvent* event, QLineEdit* code, ui::DBLookupComboBox* names,
                      const std::function<void()>& process, const std::function<void()>& chosen) {
    if (watched == code && event->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        // An empty code field lets the key pass, so Enter can still do its usual work in the
        // window.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_F10 || k == Qt::Key_F11) &&
            !code->text().isEmpty()) {
            ui::runGuarded(process);
            return true;
        }
    }
    // The release is watched, not the press, because by then the combo has handled the key and its
    // current item is the new one. The event is not taken.
    if (watched == names && event->type() == QEvent::KeyRelease) {
        const int k = static_cast<QKeyEvent*>(event)->key();
        if (k == Qt::Key_Up || k == Qt::Key_Down || k == Qt::Key_Return || k == Qt::Key_Enter) ui::runGuarded(chosen);
    }
    return false;
}

}  // namespace kelvora
