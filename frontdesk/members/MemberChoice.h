#pragma once
// The member a window shows and chooses: the names combo and the read-only card code over
// the data module's Tagok, whose current row is the member, and the member a code lookup
// found made that row.
#include <QVariant>

class QWidget;

namespace db {
class DataModule;
}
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
MemberChoice MakeMemberChoice(db::DataModule& dm, QWidget* parent, int minimumWidth);
void FollowFoundMember(MemberLookup& lookup, db::DataModule& dm);
// The combo on Tagok's current row (none when there is none).
void ShowCurrentMember(db::DataModule& dm, ui::DBLookupComboBox* names);
// Tagok moved to the member chosen in the combo.
void TakeChosenMember(db::DataModule& dm, ui::DBLookupComboBox* names);

}  // namespace kelvora
