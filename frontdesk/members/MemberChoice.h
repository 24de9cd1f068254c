#pragma once
// The member a window shows and chooses: the names combo and the read-only card code over
// the data module's Tagok, whose current row is the member, and the member a code lookup
// found made that row.
#include <QVariant>
#include <functional>

class QEvent;
class QLineEdit;
class QObject;
class QWidget;

namespace db {
class DataModule;
class Dataset;
}  // namespace db
namespace ui {
class DBEdit;
class DBLookupComboBox;
}  // namespace ui

namespace kelvora {

class MemberLookup;

struct MemberChoice {
    ui::DBLookupComboBox* names;  // DBLookupComboBox1
    ui::DBEdit* code;             // DBEdit1
};
// The two controls as a window's .ui draws them, bound to Tagok.
MemberChoice UseMemberChoice(db::DataModule& dm, const QWidget* form);
// The same, following what the code lookup finds; choosing a name moves Tagok to that member.
MemberChoice UseFollowingMemberChoice(db::DataModule& dm, MemberLookup& lookup, QWidget* form);
void FollowFoundMember(MemberLookup& lookup, db::DataModule& dm);
// The same over a window's own member list.
void FollowFoundMember(MemberLookup& lookup, db::Dataset& members);
// The combo on Tagok's current row (none when there is none).
void ShowCurrentMember(db::DataModule& dm, ui::DBLookupComboBox* names);
void ShowCurrentMember(db::Dataset& members, ui::DBLookupComboBox* names);
// The code typed or scanned into `field`: the member with that code made Tagok's current
// row, the field cleared and the combo on him.
void TakeMemberFromCodeField(MemberLookup& lookup, db::DataModule& dm, QLineEdit& field, ui::DBLookupComboBox* names);
// Tagok moved to the member chosen in the combo; false while a name is only being typed.
bool TakeChosenMember(db::DataModule& dm, ui::DBLookupComboBox* names);
bool TakeChosenMember(db::Dataset& members, ui::DBLookupComboBox* names);

// The keys of a member window's event filter: Enter, F10 or F11 in the code field with text
// in it runs `process` (the event is taken: true); a key released in the names combo that
// moves or confirms the choice runs `chosen`. Both run guarded.
bool HandleMemberKeys(QObject* watched, QEvent* event, QLineEdit* code, ui::DBLookupComboBox* names,
                      const std::function<void()>& process, const std::function<void()>& chosen);

}  // namespace kelvora
