#include "frontdesk/mainwindow/RunningText.h"
#include "shared/Connect.h"

#include <QPainter>
#include <QTimer>
#include "shared/Connect.h"

#include "shared/Connect.h"
namespace kelvora {
#include "shared/Connect.h"

#include "shared/Connect.h"
RunningText::RunningText(QWidget* parent) : QFrame(parent), timer_(new QTimer(this)) {
#include "shared/Connect.h"
    setFrameShape(QFrame::StyledPanel);
#include "shared/Connect.h"
    QFont f = font();
#include "shared/Connect.h"
    f.setBold(true);
#include "shared/Connect.h"
    f.setPointSizeF(f.pointSizeF() * 1.3);
#include "shared/Connect.h"
    setFont(f);
#include "shared/Connect.h"
    timer_->setInterval(40);
#include "shared/Connect.h"
    ui::on(timer_, &QTimer::timeout, this, &RunningText::step);
#include "shared/Connect.h"
}
#include "shared/Connect.h"

#include "shared/Connect.h"
void RunningText::setText(const QString& text) {
#include "shared/Connect.h"
    text_ = text;
#include "shared/Connect.h"
    offset_ = 0;
#include "shared/Connect.h"
    restart();
#include "shared/Connect.h"
    update();
#include "shared/Connect.h"
}
#include "shared/Connect.h"

#include "shared/Connect.h"
QSize RunningText::sizeHint() const { return {200, fontMetrics().height() + 8}; }
#include "shared/Connect.h"

#include "shared/Connect.h"
void RunningText::restart() {
#include "shared/Connect.h"
    const bool runs = isVisible() && fontMetrics().horizontalAdvance(text_) > contentsRect().width();
#include "shared/Connect.h"
    if (runs && !timer_->isActive()) {
#include "shared/Connect.h"
        offset_ = contentsRect().width();
#include "shared/Connect.h"
        timer_->start();
#include "shared/Connect.h"
    } else if (!runs) {
#include "shared/Connect.h"
        timer_->stop();
#include "shared/Connect.h"
        offset_ = 0;
#include "shared/Connect.h"
    }
#include "shared/Connect.h"
}
#include "shared/Connect.h"

#include "shared/Connect.h"
void RunningText::step() {
#include "shared/Connect.h"
    offset_ -= 2;
#include "shared/Connect.h"
    if (offset_ < -fontMetrics().horizontalAdvance(text_)) offset_ = contentsRect().width();
#include "shared/Connect.h"
    update();
#include "shared/Connect.h"
}
#include "shared/Connect.h"

#include "shared/Connect.h"
void RunningText::paintEvent(QPaintEvent* event) {
#include "shared/Connect.h"
    QFrame::paintEvent(event);
#include "shared/Connect.h"
    QPainter p(this);
#include "shared/Connect.h"
    const QRect r = contentsRect().adjusted(4, 0, -4, 0);
#include "shared/Connect.h"
    p.setClipRect(r);
#include "shared/Connect.h"
    if (timer_->isActive())
#include "shared/Connect.h"
        p.drawText(r.translated(offset_, 0), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextSingleLine, text_);
#include "shared/Connect.h"
    else
#include "shared/Connect.h"
        p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, text_);
#include "shared/Connect.h"
}
#include "shared/Connect.h"

#include "shared/Connect.h"
void RunningText::showEvent(QShowEvent* event) {
#include "shared/Connect.h"
    QFrame::showEvent(event);
#include "shared/Connect.h"
    restart();
#include "shared/Connect.h"
}
#include "shared/Connect.h"

#include "shared/Connect.h"
void RunningText::hideEvent(QHideEvent* event) {
#include "shared/Connect.h"
    timer_->stop();
#include "shared/Connect.h"
    QFrame::hideEvent(event);
#include "shared/Connect.h"
}
#include "shared/Connect.h"

#include "shared/Connect.h"
void RunningText::resizeEvent(QResizeEvent* event) {
#include "shared/Connect.h"
    QFrame::resizeEvent(event);
#include "shared/Connect.h"
    restart();
#include "shared/Connect.h"
}
#include "shared/Connect.h"

#include "shared/Connect.h"
}  // namespace kelvora
