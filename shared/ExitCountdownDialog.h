#pragma once
// ExitCountdownDialog: the forced-exit countdown "Kilépés" of the staff and query programs. The
// program's minute check shows it while RENDSZER.KILEPES is 'T'; it counts
// RENDSZER.KILEPESIIDO seconds down, one a tick, and then performs the program's exit
// as if its "Kilépés" had been clicked. "Mégse" stops the count and writes nothing.
#include <QDialog>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QTimer;

namespace Ui {
class Kilepes;
}
namespace db {
class Dataset;
}

namespace ui {

class ExitCountdownDialog : public QDialog {
    Q_OBJECT
public:
    // `rendszer`: the program's system-row dataset, read as it stands when shown;
    // `exitProgram`: the main window's exit.
    ExitCountdownDialog(db::Dataset& rendszer, std::function<void()> exitProgram, QWidget* parent = nullptr);
    ~ExitCountdownDialog() override;

    // Seconds still to count.
    int remainingSeconds() const { return remaining_; }

    // Once a second: one less; at 0 or below the program's exit.
    void countOneSecond();
    // "Mégse".
    void onCancelClicked();

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Esc is "Mégse".
    void reject() override;

private:
    void startCount();

    std::unique_ptr<Ui::Kilepes> ui_;
    db::Dataset& rendszer_;
    std::function<void()> exitProgram_;
    QLabel* countLabel_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QTimer* timer_;
    int remaining_ = 0;
};

// The once-a-minute check of the staff and query programs: reads the system row again
// and, while KILEPES is 'T', shows the countdown modally. A countdown already showing is
// left to run (no second dialog, no restart). True when the flag asks for the exit.
bool CheckForcedExit(db::Dataset& rendszer, ExitCountdownDialog& dialog);

}  // namespace ui
