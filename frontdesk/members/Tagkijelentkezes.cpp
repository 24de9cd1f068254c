/*
 * Tells the operator how a check-out went, in a coloured window that closes by itself. The caller
 * sets the texts with ShowCheckOutResult and, if the preset 2 seconds do not suit, the time with
 * SetCloseAfter, then calls ShowModal, which returns when the window is gone. Showing the window
 * starts the timer, so both settings belong before ShowModal.
 */
#include "frontdesk/members/Tagkijelentkezes.h"

#include "ui_Tagkijelentkezes.h"

#include "shared/Connect.h"
#include "shared/Designed.h"
#include "shared/Messages.h"

#include <QKeyEvent>
#include <QLabel>
#include <QTimer>

namespace kelvora {

TTagkijelentkezes::TTagkijelentkezes(QWidget* parent) : QDialog(parent), ui_(std::make_unique<Ui::Tagkijelentkezes>()) {
    ui_->setupUi(this);
    resultLabel_ = designed<QLabel>(this, "Label1");
    detailLabel_ = designed<QLabel>(this, "Label2");
    timer_ = new QTimer(this);
    timer_->setObjectName(QStringLiteral("Timer1"));
    timer_->setInterval(2000);
    ui::on(timer_, &QTimer::timeout, this, &TTagkijelentkezes::onCloseTimer);
}

TTagkijelentkezes::~TTagkijelentkezes() = default;

void TTagkijelentkezes::ShowCheckOutResult(int kind, const QString& debt, const QString& name) {
    QColor colour;
    switch (kind) {
    case SignedOut:
        resultLabel_->setText(QStringLiteral("A tagot sikeresen kijelentkeztettük!"));
        detailLabel_->clear();
        colour = QColor(0x00, 0xFF, 0x00);  // lime
        break;
    case NotSignedOut:
        resultLabel_->setText(QStringLiteral("A tagot nem tudtam kijelentkeztetni!"));
        detailLabel_->setText(QStringLiteral("A tag nem jelentkezett be, vagy már kijelentkezett!"));
        colour = QColor(0xFF, 0x00, 0x00);
        break;
    case SignedOutOwing:
        resultLabel_->setText(QStringLiteral("A tagot sikeresen kijelentkeztettük!"));
        // debt arrives as finished text: "1500" and "Kiss Anna" give "1500 Ft. tartozása van a
        // tagnak (Kiss Anna)!".
        detailLabel_->setText(debt + QStringLiteral(" Ft. tartozása van a tagnak (") + name + QStringLiteral(")!"));
        colour = QColor(0xFF, 0x80, 0x00);  // orange ($0080FF is blue-green-red)
        break;
    default: return;
    }
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

QColor TTagkijelentkezes::colour() const { return palette().color(QPalette::Window); }

void TTagkijelentkezes::SetCloseAfter(int milliseconds) { timer_->setInterval(milliseconds); }

void TTagkijelentkezes::ShowModal() { exec(); }

void TTagkijelentkezes::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

// start() on a running timer begins the interval anew, so each showing gets its full time.
void TTagkijelentkezes::FormShow() { timer_->start(); }

void TTagkijelentkezes::onCloseTimer() {
    // The timer repeats, so without the stop it would go on firing after the notice has closed.
    timer_->stop();
    accept();
}

void TTagkijelentkezes::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Stopped before closing, so a timeout still to come cannot accept the dialog a second
        // time.
        timer_->stop();
        accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace kelvora
