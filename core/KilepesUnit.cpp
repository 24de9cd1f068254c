/*
 * Lets the operator leave the program, switch operator or go back, and can leave by itself when a
 * countdown runs out. Showing the dialog leads to FormShow, which reads the settings and may start
 * the one-second timer; Timer1Timer then calls the same BitBtn2Click as the button does. The
 * dialog ends nothing on its own: it presses buttons of the main window by object name. Hiding it,
 * by whatever route, stops the timer.
 */
#include "core/KilepesUnit.h"

#include "core/MainFrame.h"
#include "database/DataModule.h"
#include "shared/Messages.h"
#include "shared/WindowRegistry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace kelvora {

TKilepes::TKilepes(db::DataModule& dm, ui::WindowRegistry& windows, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), windows_(windows) {
    setObjectName(QStringLiteral("Kilepes"));
    setWindowTitle(QStringLiteral("Kilépés"));
    auto* layout = new QVBoxLayout(this);
    panel_ = new QLabel(this);
    panel_->setObjectName(QStringLiteral("Panel1"));
    panel_->setAlignment(Qt::AlignCenter);
    QFont f = panel_->font();
    f.setPointSize(f.pointSize() * 3);
    f.setBold(true);
    panel_->setFont(f);
    panel_->hide();
    layout->addWidget(panel_);
    auto* buttons = new QHBoxLayout;
    switchButton_ = new QPushButton(QStringLiteral("Kijelent."), this);
    switchButton_->setObjectName(QStringLiteral("BitBtn1"));
    exitButton_ = new QPushButton(QStringLiteral("Kilépés"), this);
    exitButton_->setObjectName(QStringLiteral("BitBtn2"));
    cancelButton_ = new QPushButton(QStringLiteral("Mégse"), this);
    cancelButton_->setObjectName(QStringLiteral("BitBtn3"));
    for (QPushButton* b : {switchButton_, exitButton_, cancelButton_}) {
        // QDialog would otherwise let Enter press one of these buttons, and a stray Enter could
        // end the program.
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    connect(switchButton_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn1Click(); }));
    connect(exitButton_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn2Click(); }));
    connect(cancelButton_, &QPushButton::clicked, this, ui::guarded([this] { BitBtn3Click(); }));
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setTimerType(Qt::PreciseTimer);
    connect(timer_, &QTimer::timeout, this, ui::guarded([this] { Timer1Timer(); }));
    adjustSize();
    // adjustSize() must come first, because the centre is worked out from rect().
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

// Looked up by name on each call, so the dialog keeps no pointer to the window.
QWidget* TKilepes::mainWindow() const { return windows_.find(QStringLiteral("Form1")); }

void TKilepes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Without this stop a dialog already closed could still count down and exit the program.
void TKilepes::hideEvent(QHideEvent* event) {
    timer_->stop();
    QDialog::hideEvent(event);
}

// Stops the timer first, so a second call starts afresh or, when KILEPES is not "T", leaves no old
// countdown running. A KILEPESIIDO that reads as 0 shows 0 and exits at the first tick.
void TKilepes::FormShow() {
    timer_->stop();
    db::Dataset& rendszer = dm_.dataset(QStringLiteral("Rendszer"));
    if (!rendszer.isOpen()) rendszer.open();
    if (rendszer.field(QStringLiteral("KILEPES")).toString() != QLatin1String("T")) {
        panel_->hide();
        return;
    }
    seconds_ = rendszer.field(QStringLiteral("KILEPESIIDO")).toInt();
    countdown_ = seconds_;
    shownAt_ = clock_->steadyMs();
    panel_->setText(QString::number(countdown_));
    panel_->show();
    timer_->start(1000);
}

void TKilepes::Timer1Timer() {
    // Counted from the showing rather than tick by tick, so a late tick loses no time.
    const qint64 elapsed = std::llround((clock_->steadyMs() - shownAt_) / 1000.0);
    // With 10 seconds set, a tick 2600 ms after the showing rounds to 3 and leaves 7; one at 999
    // ms still counts as 1 and leaves 9. A very late tick can go below zero, hence the <= 0 test.
    countdown_ = static_cast<int>(seconds_ - elapsed);
    if (countdown_ <= 0) {
        // Stopped before the exit starts, so no further tick can start it again while it runs.
        timer_->stop();
        BitBtn2Click();
        return;
    }
    panel_->setText(QString::number(countdown_));
}

// The dialog closes only if the main window reports the exit completed; otherwise it stays open
// with the button usable again.
void TKilepes::BitBtn2Click() {
    exitButton_->setEnabled(false);
    ui::clickButton(mainWindow(), QStringLiteral("BitBtn2"));
    exitButton_->setEnabled(true);
    // The program is ending: the dialog goes with it.
    if (auto* frame = dynamic_cast<MainFrame*>(mainWindow()); frame && frame->exitCompleted()) done(QDialog::Accepted);
}

void TKilepes::BitBtn1Click() {
    switchButton_->setEnabled(false);
    // Stopped before the switch, so the countdown cannot exit the program in the middle of it.
    timer_->stop();
    ui::clickButton(mainWindow(), QStringLiteral("BitBtn10"));
    switchButton_->setEnabled(true);
    done(QDialog::Accepted);
}

void TKilepes::BitBtn3Click() {
    cancelButton_->setEnabled(false);
    timer_->stop();
    // done() is called directly because reject() is overridden to come here and would recurse.
    done(QDialog::Rejected);
    cancelButton_->setEnabled(true);
}

void TKilepes::reject() { BitBtn3Click(); }

}  // namespace kelvora
