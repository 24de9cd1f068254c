#pragma once
// What other windows reach of the main window and its tabs (the exit, the "Főmenü" tab, the
// code field, the business-unit switch) and the exit's backup question, each through a small
// interface named after its role.

namespace kelvora {

// The main window's exit ("Kilépés"), run by a window that ends the program (the till
// window when the operator may not enter the front desk).
class ProgramExit {
public:
    virtual ~ProgramExit() = default;
    // True when the exit ran to its end and the program is ending.
    virtual bool runProgramExit() = 0;
};

// The backup question (TBackupuzenet), asked by the exit when the workstation wants it.
class BackupQuestion {
public:
    virtual ~BackupQuestion() = default;
    virtual void askBackup() = 0;
};

// What the main window's keys and minute timer do on the "Főmenü" tab (TFomenuTab).
class MainTab {
public:
    virtual ~MainTab() = default;
    // F2: the tab's "+", which tests its own right before the pass sale.
    virtual void sellPass() = 0;
    // F3: the tab's "T", the new-member wizard.
    virtual void addNewMember() = 0;
    // The idle time of the workstation ran out: the tab's "Töröl" empties the customer display.
    virtual void clearAmountDisplay() = 0;
    // F1 and F7: the "Kijelentkezés" box (CheckBox1) ticked or not.
    virtual void setCheckOut(bool on) = 0;
};

// The handling of the code in the focused code field of the main window (Enter, F10,
// F11, the card reader's CR).
class CodeFieldProcessor {
public:
    virtual ~CodeFieldProcessor() = default;
    virtual void ProcessCodeField() = 0;
};

// The "Főmenü" tab's lists of today's sales (passes and day tickets, product lines, open
// credit), read again when a window that sells closes: its sales can be deleted there at once.
class SalesLists {
public:
    virtual ~SalesLists() = default;
    virtual void salesChanged() = 0;
};

// "Egység vált." of a tab: the business-unit switch (TEgysegvaltas), modally.
class BusinessUnitSwitch {
public:
    virtual ~BusinessUnitSwitch() = default;
    virtual void switchBusinessUnit() = 0;
};

}  // namespace kelvora
