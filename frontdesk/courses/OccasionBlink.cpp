/*
 * Turns the result of OccasionsDiffer into a running or stopped timer: test starts or stops it,
 * and each timeout reaches tick, which flips the colours.
 */
#include "frontdesk/courses/OccasionBlink.h"

#include "frontdesk/courses/CourseManagerData.h"
#include "shared/Connect.h"
#include "shared/RequiredFields.h"

#include <QTimer>
#include <QWidget>

namespace kelvora {

OccasionBlink::OccasionBlink(std::vector<QWidget*> fields, std::vector<QWidget*> blinking, QObject* parent)
    : QObject(parent), fields_(std::move(fields)), blinking_(std::move(blinking)), timer_(new QTimer(this)) {
    timer_->setObjectName(QStringLiteral("occasionBlink"));  // a window's timers are told apart by name
    timer_->setInterval(500);
    ui::on(timer_, &QTimer::timeout, this, &OccasionBlink::tick);
}

// An empty list counts as agreement.
void OccasionBlink::test(const std::vector<QVariant>& occasions) {
    if (!occasions.empty() && OccasionsDiffer(occasions)) {
        // Starting a running QTimer restarts its 500 ms, so a repeated test delays the next swap.
        timer_->start();
        return;
    }
    // Stopped before recolouring, so no later tick turns a field orange again.
    timer_->stop();
    for (QWidget* f : fields_) ui::setFieldColour(f, ui::kSilver);
}

void OccasionBlink::tick() {
    if (blinking_.empty()) return;
    // The first field's colour decides for all, which keeps them in step.
    const QColor next = ui::fieldColour(blinking_.front()) == kOccasionOrange ? ui::kSilver : kOccasionOrange;
    for (QWidget* f : blinking_) ui::setFieldColour(f, next);
}

}  // namespace kelvora
