#pragma once
// The forced-exit countdown as the query window reaches it: the minute check shows it while
// RENDSZER.KILEPES is 'T'; it counts KILEPESIIDO seconds down and then runs the window's
// "Kilépés", or the operator cancels it.
class QDialog;

namespace vaduv {

class ForcedExitCountdown {
public:
    virtual ~ForcedExitCountdown() = default;
    // Shows the countdown modally; returns when it was cancelled or the exit has run.
    virtual void ShowCountdown() = 0;
    // A countdown is on screen (the next minute check leaves it running).
    virtual bool IsCounting() const = 0;
};

// The shared countdown dialog behind that role.
class DialogCountdown : public ForcedExitCountdown {
public:
    explicit DialogCountdown(QDialog* dialog) : dialog_(dialog) {}
    void ShowCountdown() override;
    bool IsCounting() const override;

private:
    QDialog* dialog_;
};

}  // namespace vaduv
