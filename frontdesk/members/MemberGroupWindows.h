#pragma once
// The small dialogs the member-group editor opens, by their roles; the program connects
// the real ones, and an editor without them says the window is not available.
namespace kelvora {

// "Tagcsoport felvétel" (TTagokcsopfelvetel): a new group, modally.
class NewGroupDialog {
public:
    virtual ~NewGroupDialog() = default;
    virtual void showNewGroup() = 0;
};

// "Tagcsoport felvétel" with a code field (TTagokcsoptagsagfelvetel2): a member into the
// group the editor shows, modally.
class GroupMemberAddDialog {
public:
    virtual ~GroupMemberAddDialog() = default;
    virtual void showAddGroupMember() = 0;
};

}  // namespace kelvora
