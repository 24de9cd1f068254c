#pragma once
// TKilepes: the exit dialog "Kilépés". The main window shows it when the operator
// closes it and, while RENDSZER.KILEPES is 'T', from its minute timer; then it counts
// RENDSZER.KILEPESIIDO seconds down and exits by itself.
#include "shared/Clock.h"

#include <QDialog>
#include <memory>

class QLabel;
class QPushButton;
class QTimer;

namespace Ui {
class DeskKilepes;
}

namespace db {
class DataModule;
}

namespace kelvora {

class MainFrame;

class TKilepes : public QDialog {
    Q_OBJECT
public:
    // `mainWindow`: whose exit and operator switch the buttons start.
    TKilepes(db::DataModule& dm, MainFrame& mainWindow, QWidget* parent = nullptr);
    ~TKilepes() override;
    void setClock(const Clock& clock) { clock_ = &clock; }

    // Seconds left of a running countdown.
    int countdown() const { return countdown_; }

    void FormShow();
    // Every second: the seconds left follow the clock; at 0 the exit starts.
    void onCountdownTick();
    void onSwitchOperatorClicked();  // "Kijelent."
    void onExitClicked();            // "Kilépés"
    void onCancelClicked();          // "Mégse"

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    // Esc means "Mégse".
    void reject() override;

private:
    db::DataModule& dm_;
    MainFrame& mainWindow_;
    std::unique_ptr<Ui::DeskKilepes> ui_;
    const Clock* clock_ = &Clock::system();
    QPushButton* switchButton_;
    QPushButton* exitButton_;
    QPushButton* cancelButton_;
    QLabel* panel_;
    QTimer* timer_;
    int seconds_ = 0;  // RENDSZER.KILEPESIIDO at the showing
    int countdown_ = 0;
    qint64 shownAt_ = 0;  // steady clock at the showing
};

}  // namespace kelvora
