#include "frontdesk/courses/FrontDeskCourseActions.h"

#include "core/CodeRouting.h"
#include "core/StandIn.h"

#include <QLineEdit>

namespace kelvora {

FrontDeskCourseActions::FrontDeskCourseActions(Parts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)), handOver_(parts_.handOver) {}

void FrontDeskCourseActions::openCourseSignUp() {
    if (!parts_.signUp) {
        NotYetAvailable();
        return;
    }
    parts_.signUp->SetDirectPrint(0);
    parts_.signUp->showSignUp();
}

// The code stays in the main tab's field, as a scanned code does until it is routed.
void FrontDeskCourseActions::enterMemberCode(const QString& code, const QDate& day) {
    if (!parts_.router) {
        NotYetAvailable();
        return;
    }
    const QString normalised = NormaliseScannedCode(code);
    if (handOver_) handOver_->setText(normalised);
    parts_.router->RouteScannedCode(normalised, false, day);
}

void FrontDeskCourseActions::disallowTrainer() {
    if (parts_.disallowTrainer) parts_.disallowTrainer();
}

void FrontDeskCourseActions::switchBusinessUnit() {
    if (parts_.unitSwitch)
        parts_.unitSwitch->switchBusinessUnit();
    else
        NotYetAvailable();
}

}  // namespace kelvora
