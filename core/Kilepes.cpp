/*
 * Asks whether to switch operator, exit the program or stay, and can exit by itself when a
 * countdown ends. FormShow reads from the system row whether to count and for how long, and
 * onCountdownTick works out the seconds left from the time of showing. The timer is stopped on
 * switching, cancelling and hiding.
 */
#include "core/Kilepes.h"

#include "ui_Kilepes.h"

#include "core/MainFrame.h"
#include "core/SessionLists.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <cmath>

namespace kelvora {

TKilepes::TKilepes(db::DataModule& dm, MainFrame& mainWindow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), mainWindow_(mainWindow),
      ui_(std::make_unique<Ui::DeskKilepes>()) {
    ui_->setupUi(this);
    panel_ = designed<QLabel>(this, "Panel1");
    switchButton_ = designed<QPushButton>(this, "BitBtn1");
    exitButton_ = designed<QPushButton>(this, "BitBtn2");
    cancelButton_ = designed<QPushButton>(this, "BitBtn3");
    ui::on(switchButton_, &QPushButton::clicked, this, [this] { onSwitchOperatorClicked(); });
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setTimerType(Qt::PreciseTimer);
    ui::on(timer_, &QTimer::timeout, this, [this] { onCountdownTick(); });
    // The size has to be final before the dialog is centred by it.
    adjustSize();
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

TKilepes::~TKilepes() = default;

void TKilepes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

// Catches every way of disappearing, so a hidden dialog cannot go on counting and end the program.
void TKilepes::hideEvent(QHideEvent* event) {
    timer_->stop();
    QDialog::hideEvent(event);
}

void TKilepes::FormShow() {
    timer_->stop();
    db::Dataset& rendszer = SystemRow(dm_);
    // Unless the field holds T there is no countdown, and the dialog waits for a button.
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

// With 10 seconds set, a tick at 3100 ms rounds to 3 and shows 7; if the next comes late at 5600
// ms, it rounds to 6 and shows 4. Rounding also lets a tick at 2990 ms count as 3.
void TKilepes::onCountdownTick() {
    // Counted from the showing rather than tick by tick, so a late tick loses no time.
    const qint64 elapsed = std::llround((clock_->steadyMs() - shownAt_) / 1000.0);
    countdown_ = static_cast<int>(seconds_ - elapsed);
    if (countdown_ <= 0) {
        // Stopped before exiting, so no further tick can ask for the exit again. If the program
        // does not end, the dialog stays open without a countdown.
        timer_->stop();
        onExitClicked();
        return;
    }
    panel_->setText(QString::number(countdown_));
}

void TKilepes::onExitClicked() {
    exitButton_->setEnabled(false);
    mainWindow_.exitProgram();
    exitButton_->setEnabled(true);
    // The program is ending: the dialog goes with it.
    if (mainWindow_.exitCompleted()) done(QDialog::Accepted);
}

void TKilepes::onSwitchOperatorClicked() {
    switchButton_->setEnabled(false);
    // The countdown must not end the program while the next operator is logging in.
    timer_->stop();
    mainWindow_.switchOperator();
    switchButton_->setEnabled(true);
    done(QDialog::Accepted);
}

void TKilepes::onCancelClicked() {
    cancelButton_->setEnabled(false);
    timer_->stop();
    // Uses done rather than reject, because reject is overridden to call this method.
    done(QDialog::Rejected);
    cancelButton_->setEnabled(true);
}

void TKilepes::reject() { onCancelClicked(); }

}  // namespace kelvora
