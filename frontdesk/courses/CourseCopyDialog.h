#pragma once
// The frame of the course manager's copying dialogs (another time slot, a cloned course):
// the course manager's data, the desk's clock, "OK" (BitBtn1) and "Mégse" (BitBtn2), and the
// fields filled from the selection on every showing.
#include "frontdesk/courses/CourseManagerData.h"
#include "shared/Clock.h"

#include <QDialog>

namespace kelvora {

class Session;

class CourseCopyDialog : public QDialog {
    Q_OBJECT
protected:
    CourseCopyDialog(db::DataModule& dm, const Session& session, const Clock& clock, QWidget* parent);

    // After the form is set up: the buttons wired, the dialog centred.
    void useButtons();
    void showEvent(QShowEvent* event) override;
    // The fields from the selection, as the dialog shows.
    virtual void fill() = 0;
    virtual void onOkClicked() = 0;

    CourseManagerData data_;
    const Clock& clock_;
};

}  // namespace kelvora
