/*
 * Works out at each new text, showing and resize whether the text has to move, and lets a timer
 * shift it while it does. Whether the timer is active is the one sign paintEvent goes by: moving
 * text is drawn at offset_, standing text centred.
 */
#include "frontdesk/mainwindow/RunningText.h"

#include "shared/Connect.h"

#include <QPainter>
#include <QTimer>

namespace kelvora {

RunningText::RunningText(QWidget* parent) : QFrame(parent), timer_(new QTimer(this)) {
    setFrameShape(QFrame::StyledPanel);
    QFont f = font();
    f.setBold(true);
    f.setPointSizeF(f.pointSizeF() * 1.3);
    setFont(f);
    timer_->setInterval(40);
    ui::on(timer_, &QTimer::timeout, this, &RunningText::step);
}

void RunningText::setText(const QString& text) {
    text_ = text;
    offset_ = 0;
    restart();
    update();
}

QSize RunningText::sizeHint() const { return {200, fontMetrics().height() + 8}; }

void RunningText::restart() {
    // A hidden widget never runs; showEvent calls this again. A timer already running keeps its
    // offset, so a resize does not make the text jump.
    const bool runs = isVisible() && fontMetrics().horizontalAdvance(text_) > contentsRect().width();
    if (runs && !timer_->isActive()) {
        offset_ = contentsRect().width();
        timer_->start();
    } else if (!runs) {
        timer_->stop();
        offset_ = 0;
    }
}

void RunningText::step() {
    offset_ -= 2;
    // With a width of 200 and a text of 300, offset_ goes from 200 down to -300, then starts again
    // at 200.
    if (offset_ < -fontMetrics().horizontalAdvance(text_)) offset_ = contentsRect().width();
    update();
}

void RunningText::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    QPainter p(this);
    const QRect r = contentsRect().adjusted(4, 0, -4, 0);
    p.setClipRect(r);
    if (timer_->isActive())
        p.drawText(r.translated(offset_, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text_);
    else
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text_);
}

void RunningText::showEvent(QShowEvent* event) {
    QFrame::showEvent(event);
    restart();
}

void RunningText::hideEvent(QHideEvent* event) {
    timer_->stop();
    QFrame::hideEvent(event);
}

void RunningText::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    restart();
}

}  // namespace kelvora
