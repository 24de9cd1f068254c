#pragma once
// TTanfolyamtagokfelvetel: "Tanfolyam tagok felvétel" enrols an existing member, chosen by
// name or by a code typed, scanned or read into the code field, on the course selected in
// the sign-up window, with a copy of the member's data; "+" records a new member first.
#include "core/MemberRoles.h"
#include "core/StandIn.h"
#include "frontdesk/courses/CourseDialogsData.h"
#include "shared/Clock.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;

namespace Ui {
class Tanfolyamtagokfelvetel;
}
namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
class TMyDBCheckBox;
}  // namespace ui

namespace kelvora {

class Session;

class CodeFieldRegistry;
class MemberLookup;

inline const QString kNoCourseToEnrolOn = QStringLiteral("Nincs kiválasztott tanfolyam!");
inline const QString kNoMemberToEnrol = QStringLiteral("Nincs kiválasztott tag!");

class TTanfolyamtagokfelvetel : public QDialog {
    Q_OBJECT
public:
    // The code field joins the registry: the card reader hands its code to ProcessCodeField.
    TTanfolyamtagokfelvetel(db::DataModule& dm, const Session& session, CodeFieldRegistry& registry,
                            const Clock& clock = Clock::system(), QWidget* parent = nullptr);
    ~TTanfolyamtagokfelvetel() override;

    void setNewMemberWizard(NewMemberWizard* wizard) { newMember_ = wizard; }
    // 1: enrol a member, the only mode there is.
    void SetMode(int mode) { mode_ = mode; }
    // The sign-up window's "+".
    void enrolCourseMember() {
        SetMode(1);
        exec();
    }
    // The member of the code becomes the shown one; the field is emptied.
    void ProcessCodeField();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void showStudentFields();
    void memberChosen();
    void onNewMemberClicked();
    void onOkClicked();

    CourseDialogsData data_;
    const Clock& clock_;
    std::unique_ptr<Ui::Tanfolyamtagokfelvetel> ui_;
    std::unique_ptr<MemberLookup> lookup_;
    NewMemberWizard* newMember_ = &standIn<NewMemberWizard>();
    int mode_ = 1;
    ui::DBLookupComboBox* memberBox_ = nullptr;
    QLineEdit* codeEdit_ = nullptr;
    QLineEdit* studentCardEdit_ = nullptr;
    QLineEdit* studentCardUntilEdit_ = nullptr;
    ui::TMyDBCheckBox* studentBox_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* newMemberButton_ = nullptr;
};

}  // namespace kelvora
