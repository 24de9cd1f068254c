/*
 * Fills a date picker and a time picker from a clock and, on OK, hands the two joined into one
 * QDateTime to a replaceable setter, by default the one that writes the system's real-time clock.
 * Every show refills the pickers, so values edited before a cancel are not kept. The setter's
 * result is not looked at: the dialog closes as accepted either way.
 */
#include "launcher/Datummodosit.h"

#include "ui_Datummodosit.h"

#include "shared/Connect.h"
#include "shared/Designed.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <ctime>

namespace verevo {

// Splits the milliseconds since 1970 for the system call: 1500 ms gives tv_sec 1 and tv_nsec
// 500000000. The call refuses a negative tv_nsec, so the result is then false.
bool SetLocalClock(const QDateTime& when) {
    const qint64 ms = when.toMSecsSinceEpoch();
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(ms / 1000);
    ts.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    return clock_settime(CLOCK_REALTIME, &ts) == 0;
}

TDatummodosit::TDatummodosit(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::Datummodosit>()) {
    ui_->setupUi(this);
    // The title bar gets no close button; the dialog is left by its buttons or Escape.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    datePicker_ = kelvora::designed<QDateEdit>(this, "DateTimePicker1");
    timePicker_ = kelvora::designed<QTimeEdit>(this, "DateTimePicker2");
    timeServerList_ = kelvora::designed<QComboBox>(this, "ComboBox1");
    okButton_ = kelvora::designed<QPushButton>(this, "BitBtn1");
    cancelButton_ = kelvora::designed<QPushButton>(this, "BitBtn2");
    syncButton_ = kelvora::designed<QPushButton>(this, "BitBtn3");

    ui::on(okButton_, &QPushButton::clicked, this, &TDatummodosit::onOkClicked);
    ui::on(cancelButton_, &QPushButton::clicked, this, &TDatummodosit::onCancelClicked);
    ui::on(syncButton_, &QPushButton::clicked, this, &TDatummodosit::onSyncClicked);
}

TDatummodosit::~TDatummodosit() = default;

void TDatummodosit::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TDatummodosit::FormShow() {
    const QDateTime now = workstationClock->now();
    datePicker_->setDate(now.date());
    timePicker_->setTime(now.time());
    // Index 9 is the tenth entry; with a shorter list nothing would be selected.
    timeServerList_->setCurrentIndex(9);
}

void TDatummodosit::onOkClicked() {
    okButton_->setEnabled(false);
    // Override cursors stack up, so this one needs the matching restore below.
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
