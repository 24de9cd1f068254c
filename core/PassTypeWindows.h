#pragma once
// Windows of the pass and day-ticket types that other windows open (the settings tab, the
// pass-group editor, the training-type editor), each reached through a small interface named
// after its role. The program connects the real windows.

namespace kelvora {

// The pass and day-ticket type editor (TBerletekmodosit), "Bérletek" of the settings tab.
class PassTypeEditor {
public:
    virtual ~PassTypeEditor() = default;
    // Shown modally.
    virtual void showPassTypeEditor() = 0;
};

// "Bérletcsoport felvétel" (TBerletcsoptagsagfelvetel), the "+" of a membership list:
// mode 1 puts the current pass type into a chosen pass group, mode 2 allows a chosen pass
// group for the current training type, mode 3 puts a chosen pass type into the current pass
// group. The mode holds until it is set again.
class PassGroupMembershipDialog {
public:
    virtual ~PassGroupMembershipDialog() = default;
    enum Mode { TypeIntoGroup = 1, GroupForTrainingType = 2, ChosenTypeIntoGroup = 3 };
    virtual void SetMode(int mode) = 0;
    // Shown modally; true when a row was added.
    virtual bool showMembership() = 0;
};

// The small "+" dialogs of the pass-type editor's row lists (products, dependent types,
// surcharges, entry windows) and its new-type dialog: each shown modally for the current pass
// type, true when it stored a row.
class PassTypeAddDialog {
public:
    virtual ~PassTypeAddDialog() = default;
    virtual bool showAddRow() = 0;
};

}  // namespace kelvora
