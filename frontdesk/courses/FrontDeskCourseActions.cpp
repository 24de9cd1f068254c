#include "frontdesk/courses/FrontDeskCourseActions.h"

#include "core/CodeRouting.h"

#include <QLineEdit>

namespace kelvora {

FrontDeskCourseActions::FrontDeskCourseActions(Parts parts, QObject* parent)
    : QObject(parent), parts_(std::move(parts)), handOver_(parts_.handOver) {}

void FrontDeskCourseActions::openCourseSignUp() {
    parts_.signUp->SetDirectPrint(0);
    parts_.signUp->showSignUp();
}

// The code stays in the main tab's field, as a scanned code does until it is routed.
void FrontDeskCourseActions::enterMemberCode(const QString& code, const QDate& day) {
    const QString normalised = NormaliseScannedCode(code);
    if (handOver_) handOver_->setText(normalised);
    parts_.router->RouteScannedCode(normalised, false, day);
}

void FrontDeskCourseActions::disallowTrainer() {
    if (parts_.disallowTrainer) parts_.disallowTrainer();
}

void FrontDeskCourseActions::switchBusinessUnit() { parts_.unitSwitch->switchBusinessUnit(); }

}  // namespace kelvora
