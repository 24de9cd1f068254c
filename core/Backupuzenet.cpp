#include "core/Backupuzenet.h"

#include "core/Backup.h"
#include "shared/Connect.h"
#include "shared/Messages.h"

#include <QTextEdit>

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace kelvora {

TBackupuzenet::TBackupuzenet(TBackup& backup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), backup_(backup) {
    setObjectName(QStringLiteral("Backupuzenet"));
    setWindowTitle(QStringLiteral("Backup üzenet"));
    setAutoFillBackground(true);
    label_ = new QLabel(QStringLiteral("Készítsek mentést az adatokról?"));
    label_->setObjectName(QStringLiteral("Label1"));
    label_->setWordWrap(true);
    label_->setAlignment(Qt::AlignCenter);
    yes_ = new QPushButton(QStringLiteral("Igen"));
    yes_->setObjectName(QStringLiteral("BitBtn1"));
    no_ = new QPushButton(QStringLiteral("Nem"));
    no_->setObjectName(QStringLiteral("BitBtn2"));
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(2000);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(yes_);
    buttons->addWidget(no_);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label_, 1);
    layout->addLayout(buttons);
    resize(380, 140);
    ui::on(yes_, &QPushButton::clicked, this, [this] { onYesClicked(); });
    ui::on(no_, &QPushButton::clicked, this, [this] { onNoClicked(); });
    ui::on(timer_, &QTimer::timeout, this, [this] { onBlinkTick(); });
}

void TBackupuzenet::onYesClicked() {
    timer_->start();
    yes_->setEnabled(false);
    no_->setEnabled(false);
    label_->setText(QStringLiteral("Az adatmentés eklezdődött, várjon amíg az ablak bezáródik!"));
    succeeded_ = false;
    // Whatever happens in the backup, the question closes and the exit goes on.
    ui::runGuarded([this] {
        ui::BusyCursor busy;
        succeeded_ = backup_.RunBackup();
    });
    timer_->stop();
    if (!succeeded_) {
        const QString log = backup_.logView()->toPlainText();
        ui::Messages::error(backup_.lastResult().failedStep == QLatin1String("FTP")
                                ? QStringLiteral("A mentés elkészült, de a feltöltése nem sikerült!")
                                : QStringLiteral("A biztonsági mentés nem sikerült!"),
                            log);
    }
    yes_->setEnabled(true);
    no_->setEnabled(true);
    label_->setText(QStringLiteral("Készítsek mentést az adatokról?"));
    accept();
}

void TBackupuzenet::onNoClicked() { reject(); }

void TBackupuzenet::onBlinkTick() {
    gray_ = !gray_;
    QPalette p = palette();
    p.setColor(QPalette::Window, gray_ ? QColor(Qt::gray) : QColor(192, 192, 192));
    setPalette(p);
}

}  // namespace kelvora
