/*
 * Asks at exit whether to make a backup and, on yes, calls RunBackup() of the backup window before
 * closing. The call is made from the click handler itself, so the blink timer ticks only while the
 * run lets events through. The result is then read from the backup window's log and last result,
 * and a failure is shown before the dialog closes.
 */
#include "core/Backupuzenet.h"

#include "ui_Backupuzenet.h"

#include "core/Backup.h"
#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QTextEdit>

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace kelvora {

TBackupuzenet::TBackupuzenet(TBackup& backup, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), backup_(backup),
      ui_(std::make_unique<Ui::Backupuzenet>()) {
    ui_->setupUi(this);
    label_ = designed<QLabel>(this, "Label1");
    yes_ = designed<QPushButton>(this, "BitBtn1");
    no_ = designed<QPushButton>(this, "BitBtn2");
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(2000);
    ui::on(yes_, &QPushButton::clicked, this, [this] { onYesClicked(); });
    ui::on(no_, &QPushButton::clicked, this, [this] { onNoClicked(); });
    ui::on(timer_, &QTimer::timeout, this, [this] { onBlinkTick(); });
}

TBackupuzenet::~TBackupuzenet() = default;

void TBackupuzenet::onYesClicked() {
    timer_->start();
    // Events handled during the run could otherwise deliver a second click and start another
    // backup inside this one.
    yes_->setEnabled(false);
    no_->setEnabled(false);
    label_->setText(QStringLiteral("Az adatmentés eklezdődött, várjon amíg az ablak bezáródik!"));
    // Cleared first, so a run that ends by an exception, before the assignment below, counts as
    // failed.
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
    // The dialog object outlives accept(), so buttons and question are put back for another
    // showing.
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
