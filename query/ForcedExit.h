#pragma once
// The forced-exit countdown as the query window reaches it: the window's minute check asks
// it to look at RENDSZER.KILEPES; while that is 'T' it counts KILEPESIIDO seconds down and
// then runs the window's "Kilépés", or the operator cancels it.
namespace db {
class Dataset;
}
namespace ui {
class ExitCountdownDialog;
}

namespace vaduv {

class ForcedExitCountdown {
public:
    virtual ~ForcedExitCountdown() = default;
    // Reads the system row again and, when the exit is asked for, shows the countdown
    // (modally); a countdown already on screen keeps counting. True when the flag is set.
    virtual bool CheckForcedExit() = 0;
};

// The countdown dialog the staff program shares, behind that role.
class SharedForcedExit : public ForcedExitCountdown {
public:
    SharedForcedExit(db::Dataset& rendszer, ui::ExitCountdownDialog& dialog) : rendszer_(rendszer), dialog_(dialog) {}
    bool CheckForcedExit() override;

private:
    db::Dataset& rendszer_;
    ui::ExitCountdownDialog& dialog_;
};

}  // namespace vaduv
