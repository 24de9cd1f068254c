#pragma once
// The frame of the instructors' "felvétel" dialogs: a required name (Edit1), a remark
// (Edit2), "OK" (BitBtn1) that writes through InstructorData once the name is given, and
// "Mégse" (BitBtn2).
#include "frontdesk/courses/InstructorData.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace kelvora {

class Session;

class InstructorEntryDialog : public QDialog {
    Q_OBJECT
protected:
    InstructorEntryDialog(db::DataModule& dm, const Session& session, QWidget* parent);

    // After the form is set up: the name, remark and buttons found and wired.
    void useNameAndRemark();
    // Writes what the dialog holds; the name is given by then.
    virtual void save() = 0;

    InstructorData data_;
    QLineEdit* name_ = nullptr;
    QLineEdit* remark_ = nullptr;

private:
    void onOkClicked();

    QPushButton* ok_ = nullptr;
};

}  // namespace kelvora
