#pragma once
// The courses tab in the running front desk: its member codes go through the main
// window's routing, its "Egység vált." opens the business-unit switch, and the entry
// dialogs book a course entry on the tab's current slot.
#include "core/MainWindowRoles.h"
#include "frontdesk/courses/TanfolyamokTab.h"
#include "shared/Wired.h"

#include <QObject>
#include <QPointer>
#include <functional>

namespace kelvora {

class CodeRouter;

// The course sign-up window (TTanfolyamtagok), reached through its role.
class CourseSignUp {
public:
    virtual ~CourseSignUp() = default;
    // 0: its payment printout shows a preview first.
    virtual void SetDirectPrint(int value) = 0;
    // Modally; the tab reads nothing back.
    virtual void showSignUp() = 0;
};

class FrontDeskCourseActions : public QObject, public CourseTabActions {
public:
    struct Parts {
        ui::Wired<CodeRouter> router{"FrontDeskCourseActions.router"};
        QLineEdit* handOver = nullptr;          // the main tab's code field Edit1
        std::function<void()> disallowTrainer;  // both entry dialogs' "Edző" boxes off
        ui::Wired<BusinessUnitSwitch> unitSwitch{"FrontDeskCourseActions.unitSwitch"};  // "Egység váltás"
        ui::Wired<CourseSignUp> signUp{"FrontDeskCourseActions.signUp"};  // null until the courses' windows exist
    };
    FrontDeskCourseActions(Parts parts, QObject* parent);

    void openCourseSignUp() override;
    void enterMemberCode(const QString& code, const QDate& day) override;
    void disallowTrainer() override;
    void switchBusinessUnit() override;

private:
    Parts parts_;
    QPointer<QLineEdit> handOver_;
};

}  // namespace kelvora
