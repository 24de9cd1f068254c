#pragma once
// TTagfelvetel: the new-member form "Tagfelvétel". It records one member with his
// personal, school and flag data, an optional photo and his card code, through
// PROC_TAGOK_BESZURAS; half a second after the save it selects him for the windows that
// follow (the pass sale) and, when the workstation asks for it, prints his card.
#include "core/MemberLists.h"
#include "core/MemberRoles.h"
#include "core/StandIn.h"
#include "core/WorkstationSettings.h"
#include "frontdesk/members/NewMemberData.h"
#include "frontdesk/members/PhotoStaging.h"
#include "shared/Clock.h"
#include "shared/Wired.h"

#include <QDialog>
#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QLineEdit;
class QTimer;

namespace db {
class DataModule;
}

namespace Ui {
class Tagfelvetel;
}

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;

namespace kelvora {

class TFoto;

class TTagfelvetel : public QDialog, public NewMemberWizard, public CourseMemberRegistration {
    Q_OBJECT
public:
    TTagfelvetel(db::DataModule& dm, DeskKeysSource desk, const Clock& clock = Clock::system(),
                 QWidget* parent = nullptr);
    ~TTagfelvetel() override;

    // The windows it reaches: the photo window and the card print after a save.
    void setPhotoWindow(TFoto* photo) { photo_ = photo; }
    void setCardPrint(MemberCardPrint* print) { cardPrint_ = print; }
    // Where the card print switch and the photo folder are stored (the session's writer).
    void setWorkstationWriter(WorkstationWriter writer) { storeSetting_ = std::move(writer); }

    // Dates to today and every text field emptied; the code field only when `flag` is 1,
    // so that a caller can put a scanned code there first. Tick boxes are left alone.
    void ClearFields(int flag);
    // The caller's code for "Vonalkód :" (after ClearFields(0)).
    void SetBarcode(const QString& code);
    // True when the last showing saved a member; then his code and key.
    bool GetNewMember(QString* code = nullptr, int* id = nullptr) const;

    // NewMemberWizard: "T" (F3) of the "Főmenü" tab and the member editor's "+": the empty
    // form. True when saved.
    bool startNewMember() override;
    // CourseMemberRegistration: "T" of the course sign-up window, the form filled with the
    // person's data (the code field too).
    std::optional<RegisteredMember> registerMember(const NewMemberDetails& details) override;
    // A scanned code that belongs to nobody: the form with that code. True when saved.
    bool NewMemberForCode(const QString& code);

    // "G": the next member code into "Vonalkód :". False (and the operator told why)
    // when none can be generated.
    bool GenerateBarcode();

    void FormShow();
    void onOkClicked();             // OK
    void onCancelClicked();         // Mégse
    void onCameraClicked();         // camera
    void onClearPhotoClicked();     // clear photo
    void onGenerateCodeClicked();   // G
    void onPhotoFromFileClicked();  // photo from a file
    void onStudentToggled();
    void onNameLeft();
    void onMobileLeft();
    void onCodeLeft();
    void onFollowUpTimer();
    void onBlinkTimer();

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    NewMemberStation settings();
    // Ticks a caller filled in before showing (employee, student, foreign, PE certificate),
    // which the showing would otherwise clear.
    std::optional<std::array<bool, 4>> presetTicks_;
    PhotoStaging staging();
    void clearStagedPicture();
    void save();

    db::DataModule& dm_;
    MemberLists lists_{dm_};
    NewMemberData data_;
    DeskKeysSource desk_;
    const Clock& clock_;
    std::unique_ptr<Ui::Tagfelvetel> ui_;
    QLineEdit* nameEdit_ = nullptr;
    QLineEdit* addressEdit_ = nullptr;
    QLineEdit* phoneEdit_ = nullptr;
    QLineEdit* mobileEdit_ = nullptr;
    QLineEdit* faxEdit_ = nullptr;
    QLineEdit* emailEdit_ = nullptr;
    QLineEdit* taxNumberEdit_ = nullptr;
    QLineEdit* taxIdEdit_ = nullptr;
    QLineEdit* codeEdit_ = nullptr;
    QLineEdit* warningEdit_ = nullptr;
    QLineEdit* remarkEdit_ = nullptr;
    QLineEdit* studentCardEdit_ = nullptr;
    QLineEdit* mothersNameEdit_ = nullptr;
    QLineEdit* doctorEdit_ = nullptr;
    QLineEdit* facultyEdit_ = nullptr;
    QLineEdit* courseEdit_ = nullptr;
    QLineEdit* schoolYearEdit_ = nullptr;
    QLineEdit* ehaCodeEdit_ = nullptr;
    QLineEdit* sportEdit_ = nullptr;
    QLineEdit* tajEdit_ = nullptr;
    QDateEdit* birthDateEdit_ = nullptr;
    QDateEdit* studentCardExpiryEdit_ = nullptr;
    QComboBox* peDayBox_ = nullptr;
    QComboBox* secondPeDayBox_ = nullptr;
    QCheckBox* peDayCheck_ = nullptr;
    QCheckBox* hasCreditBox_ = nullptr;
    QCheckBox* employeeBox_ = nullptr;
    QCheckBox* studentBox_ = nullptr;
    QCheckBox* femaleBox_ = nullptr;
    QCheckBox* foreignBox_ = nullptr;
    QCheckBox* peCertificateBox_ = nullptr;
    QCheckBox* guestBox_ = nullptr;
    QCheckBox* newsletterBox_ = nullptr;
    QCheckBox* mothersNewsletterBox_ = nullptr;
    QCheckBox* signUpSheetBox_ = nullptr;
    QCheckBox* printCardBox_ = nullptr;
    QLabel* photoLabel_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QPushButton* cameraButton_ = nullptr;
    QPushButton* clearPhotoButton_ = nullptr;
    QPushButton* generateCodeButton_ = nullptr;
    QPushButton* photoFromFileButton_ = nullptr;
    ui::Wired<TFoto> photo_{"Tagfelvetel.photo_"};
    MemberCardPrint* cardPrint_ = &standIn<MemberCardPrint>();
    WorkstationWriter storeSetting_;
    QTimer* followUpTimer_;
    QTimer* blinkTimer_;
    bool saved_ = false;
    QString savedCode_;
    int savedId_ = 0;
};

}  // namespace kelvora
