#include "core/Kilepes.h"

#include "core/MainFrame.h"
#include "core/SessionLists.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/Messages.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

namespace kelvora {

TKilepes::TKilepes(db::DataModule& dm, MainFrame& mainWindow, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), dm_(dm), mainWindow_(mainWindow) {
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
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    ui::on(switchButton_, &QPushButton::clicked, this, [this] { onSwitchOperatorClicked(); });
    ui::on(exitButton_, &QPushButton::clicked, this, [this] { onExitClicked(); });
    ui::on(cancelButton_, &QPushButton::clicked, this, [this] { onCancelClicked(); });
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setTimerType(Qt::PreciseTimer);
    ui::on(timer_, &QTimer::timeout, this, [this] { onCountdownTick(); });
    adjustSize();
    if (QScreen* screen = this->screen()) move(screen->availableGeometry().center() - rect().center());
}

void TKilepes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    ui::runGuarded([this] { FormShow(); });
}

void TKilepes::hideEvent(QHideEvent* event) {
    timer_->stop();
    QDialog::hideEvent(event);
}

void TKilepes::FormShow() {
    timer_->stop();
    db::Dataset& rendszer = SystemRow(dm_);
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

void TKilepes::onCountdownTick() {
    // Counted from the showing rather than tick by tick, so a late tick loses no time.
    const qint64 elapsed = std::llround((clock_->steadyMs() - shownAt_) / 1000.0);
    countdown_ = static_cast<int>(seconds_ - elapsed);
    if (countdown_ <= 0) {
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
    timer_->stop();
    mainWindow_.switchOperator();
    switchButton_->setEnabled(true);
    done(QDialog::Accepted);
}

void TKilepes::onCancelClicked() {
    cancelButton_->setEnabled(false);
    timer_->stop();
    done(QDialog::Rejected);
    cancelButton_->setEnabled(true);
}

void TKilepes::reject() { onCancelClicked(); }

}  // namespace kelvora
