#include "launcher/Datummodosit.h"
#include "shared/Connect.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <ctime>

namespace verevo {

bool SetLocalClock(const QDateTime& when) {
    const qint64 ms = when.toMSecsSinceEpoch();
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ms / 1000);
    ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

TDatummodosit::TDatummodosit(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("Datummodosit"));
    setWindowTitle(QStringLiteral("Dátumot módosít"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    datePicker_ = new QDateEdit(this);
    datePicker_->setObjectName(QStringLiteral("DateTimePicker1"));
    datePicker_->setCalendarPopup(true);
    timePicker_ = new QTimeEdit(this);
    timePicker_->setObjectName(QStringLiteral("DateTimePicker2"));
    timePicker_->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    timeServerList_ = new QComboBox(this);
    timeServerList_->setObjectName(QStringLiteral("ComboBox1"));
    timeServerList_->addItems(
        {QStringLiteral("time.windows.com"), QStringLiteral("time.nist.gov"), QStringLiteral("pool.ntp.org"),
         QStringLiteral("europe.pool.ntp.org"), QStringLiteral("hu.pool.ntp.org"), QStringLiteral("0.hu.pool.ntp.org"),
         QStringLiteral("1.hu.pool.ntp.org"), QStringLiteral("2.hu.pool.ntp.org"), QStringLiteral("3.hu.pool.ntp.org"),
         QStringLiteral("time.kfki.hu"), QStringLiteral("ntp.bme.hu")});
    okButton_ = new QPushButton(QStringLiteral("OK"), this);
    okButton_->setObjectName(QStringLiteral("BitBtn1"));
    okButton_->setToolTip(QStringLiteral("Számítógép rendszerórájának beállítása a fent beállított értékekre"));
    cancelButton_ = new QPushButton(QStringLiteral("Mégse"), this);
    cancelButton_->setObjectName(QStringLiteral("BitBtn2"));
    syncButton_ = new QPushButton(QStringLiteral("I"), this);
    syncButton_->setObjectName(QStringLiteral("BitBtn3"));
    syncButton_->setToolTip(QStringLiteral("Idő szinkronizálása internetről"));
    syncButton_->setVisible(false);

    auto* pickers = new QHBoxLayout;
    pickers->addWidget(datePicker_);
    pickers->addWidget(timePicker_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(syncButton_);
    buttons->addStretch();
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Kérlek ellenőrizd a dátum és idő beállításokat !"), this));
    layout->addLayout(pickers);
    layout->addWidget(timeServerList_);
    layout->addLayout(buttons);

    ui::on(okButton_, &QPushButton::clicked, this, &TDatummodosit::onOkClicked);
    ui::on(cancelButton_, &QPushButton::clicked, this, &TDatummodosit::onCancelClicked);
    ui::on(syncButton_, &QPushButton::clicked, this, &TDatummodosit::onSyncClicked);
}

void TDatummodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDatummodosit::FormShow() {
    const QDateTime now = workstationClock->now();
    datePicker_->setDate(now.date());
    timePicker_->setTime(now.time());
    timeServerList_->setCurrentIndex(9);
}

void TDatummodosit::onOkClicked() {
    okButton_->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without the right to set the clock nothing changes and nothing is said.
    if (setClock) setClock(QDateTime(datePicker_->date(), timePicker_->time()));
    okButton_->setEnabled(true);
    QApplication::restoreOverrideCursor();
    accept();
}

void TDatummodosit::onCancelClicked() { reject(); }

void TDatummodosit::onSyncClicked() {}

}  // namespace verevo
