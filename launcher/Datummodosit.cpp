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

    DateTimePicker1 = new QDateEdit(this);
    DateTimePicker1->setObjectName(QStringLiteral("DateTimePicker1"));
    DateTimePicker1->setCalendarPopup(true);
    DateTimePicker2 = new QTimeEdit(this);
    DateTimePicker2->setObjectName(QStringLiteral("DateTimePicker2"));
    DateTimePicker2->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems(
        {QStringLiteral("time.windows.com"), QStringLiteral("time.nist.gov"), QStringLiteral("pool.ntp.org"),
         QStringLiteral("europe.pool.ntp.org"), QStringLiteral("hu.pool.ntp.org"), QStringLiteral("0.hu.pool.ntp.org"),
         QStringLiteral("1.hu.pool.ntp.org"), QStringLiteral("2.hu.pool.ntp.org"), QStringLiteral("3.hu.pool.ntp.org"),
         QStringLiteral("time.kfki.hu"), QStringLiteral("ntp.bme.hu")});
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Számítógép rendszerórájának beállítása a fent beállított értékekre"));
    BitBtn2 = new QPushButton(QStringLiteral("Mégse"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("I"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    BitBtn3->setToolTip(QStringLiteral("Idő szinkronizálása internetről"));
    BitBtn3->setVisible(false);

    auto* pickers = new QHBoxLayout;
    pickers->addWidget(DateTimePicker1);
    pickers->addWidget(DateTimePicker2);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(BitBtn3);
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Kérlek ellenőrizd a dátum és idő beállításokat !"), this));
    layout->addLayout(pickers);
    layout->addWidget(ComboBox1);
    layout->addLayout(buttons);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TDatummodosit::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TDatummodosit::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TDatummodosit::BitBtn3Click);
}

void TDatummodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDatummodosit::FormShow() {
    const QDateTime now = workstationClock->now();
    DateTimePicker1->setDate(now.date());
    DateTimePicker2->setTime(now.time());
    ComboBox1->setCurrentIndex(9);
}

void TDatummodosit::BitBtn1Click() {
    BitBtn1->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Without the right to set the clock nothing changes and nothing is said.
    if (setClock) setClock(QDateTime(DateTimePicker1->date(), DateTimePicker2->time()));
    BitBtn1->setEnabled(true);
    QApplication::restoreOverrideCursor();
    accept();
}

void TDatummodosit::BitBtn2Click() { reject(); }

void TDatummodosit::BitBtn3Click() {}

}  // namespace verevo
