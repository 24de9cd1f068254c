#include "frontdesk/courses/FrontDeskCourseActions.h"

#include "core/CodeRouting.h"
#include "frontdesk/members/FrontDeskCheckInHost.h"
#include "shared/WindowRegistry.h"

#include <QCheckBox>
#include <QDialog>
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
        parts_.unitSwitch->exec();
    else
        NotYetAvailable();
}

void JoinCoursesTab(FrontDeskCheckInHost& host, const ui::WindowRegistry& windows) {
    // Looked up at each use: the dialogs are made before the main window's tabs are filled.
    auto tab = [&windows]() -> TTanfolyamokTab* {
        QWidget* form = windows.find(QStringLiteral("Form1"));
        return form ? form->findChild<TTanfolyamokTab*>() : nullptr;
    };
    host.courseSelectionHook = [tab] {
        const TTanfolyamokTab* t = tab();
        return t ? t->SelectedSlot() : BoardSelection{};
    };
    host.courseMakeUpHook = [tab] {
        const TTanfolyamokTab* t = tab();
        return t && t->CheckBox9()->isChecked();
    };
    host.clearCourseMakeUpHook = [tab] {
        if (TTanfolyamokTab* t = tab()) t->CheckBox9()->setChecked(false);
    };
    host.courseRefreshHook = [tab] {
        if (TTanfolyamokTab* t = tab()) t->EntriesChanged();
    };
}

}  // namespace kelvora
