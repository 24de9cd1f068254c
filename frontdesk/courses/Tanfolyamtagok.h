#pragma once
// TTanfolyamtagok: the course sign-up window "Tanfolyam felíratkozás", where the front desk
// signs people up for a course of its unit, takes their fees, registers them as members,
// sells and removes their course pass, keeps the course notes and prints the payment receipt.
#include "core/CashReceipt.h"
#include "core/CourseRoles.h"
#include "core/MainWindowRoles.h"
#include "core/MemberRoles.h"
#include "core/PassRoles.h"
#include "core/StandIn.h"
#include "frontdesk/courses/CourseSignUpData.h"
#include "frontdesk/courses/FrontDeskCourseActions.h"
#include "shared/Clock.h"

#include <QDialog>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace Ui {
class Tanfolyamtagok;
}
namespace ui {
class DBLookupComboBox;
class TAutosizeDBGrid;
}  // namespace ui

namespace kelvora {

class Session;

class TTanfolyamtagok : public QDialog, public CourseSignUp, public CoursePaymentReceipt {
    Q_OBJECT
public:
    // The windows it opens, each through its role; until set, the stand-in.
    struct Windows {
        CourseSignUpDialogs* dialogs = &standIn<CourseSignUpDialogs>();
        CourseMemberRegistration* registration = &standIn<CourseMemberRegistration>();
        CoursePassSale* passSale = &standIn<CoursePassSale>();
        CoursePassOccasions* occasions = &standIn<CoursePassOccasions>();
        MemberEditor* memberEditor = &standIn<MemberEditor>();
        BusinessUnitSwitch* unitSwitch = &standIn<BusinessUnitSwitch>();
        // The main window's course tab read again ("Kilépés").
        std::function<void()> courseTabRefresh;
    };
    // Where the printouts go: straight to the named printer, or into the preview.
    struct Outputs {
        ReceiptOutput print = printerOutput();
        ReceiptOutput preview;
    };

    TTanfolyamtagok(db::DataModule& dm, const Session& session, std::function<bool(const QString&)> rightCheck,
                    const Clock& clock = Clock::system(), QWidget* parent = nullptr);
    ~TTanfolyamtagok() override;

    void setWindows(Windows windows) { windows_ = std::move(windows); }
    void setOutputs(Outputs outputs) { outputs_ = std::move(outputs); }

    // CourseSignUp
    void SetDirectPrint(int value) override { directPrint_ = value; }
    void showSignUp() override { exec(); }
    // CoursePaymentReceipt: "P" straight to the printer.
    void printCoursePaymentReceipt() override;

    // The course's fees, figures and the selected enrolment's buttons, computed again.
    void RefreshCourseFigures();
    FeeOption selectedOption() const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void FormShow();
    void chooseCourse();
    void filterCourses();
    // The group the course list is narrowed to, when the tick box asks for one.
    std::optional<QVariant> chosenGroup();
    void showSessionDay();
    void selectOption(FeeOption option);
    void showFeeOptions(const CourseFeeTerms& terms);
    void showFigures(const CourseFigures& figures);
    void applyButtons(const SignUpButtons& buttons);
    void setMessage(const QString& text);
    bool hasRight(const QString& button) const;
    QString printerOf(const char* column);

    void onEnrolClicked();
    void onRemoveEnrolmentClicked();
    void onPaymentClicked(int direction);
    void onRegisterClicked();
    void onSellPassClicked(bool promotional);
    void onRemovePassClicked();
    void onOccasionsClicked(const QString& sign);
    void onEditMemberClicked();
    void onMailClicked();
    void onReceiptClicked();
    void onRecountClicked();
    void onAddNoteClicked();
    void onEditNotesClicked();
    void onPrintListClicked();
    void onSwitchUnitClicked();
    void onCloseClicked();

    db::DataModule& dm_;
    const Session& session_;
    CourseSignUpData data_;
    std::function<bool(const QString&)> rightCheck_;
    const Clock& clock_;
    std::unique_ptr<Ui::Tanfolyamtagok> ui_;
    Windows windows_;
    Outputs outputs_;
    int directPrint_ = 0;
    bool feeChosen_ = false;
    QTimer* blink_ = nullptr;
    bool blinkRed_ = false;

    ui::DBLookupComboBox* courseList_ = nullptr;
    ui::DBLookupComboBox* sessionList_ = nullptr;
    ui::DBLookupComboBox* groupList_ = nullptr;
    ui::TAutosizeDBGrid* enrolmentGrid_ = nullptr;
    ui::TAutosizeDBGrid* paymentGrid_ = nullptr;
    QRadioButton* activeRadio_ = nullptr;
    QRadioButton* inactiveRadio_ = nullptr;
    QCheckBox* groupFilterBox_ = nullptr;
    QRadioButton* byDateRadio_ = nullptr;
    QRadioButton* byNameRadio_ = nullptr;
    QRadioButton* optionRadios_[4] = {};
    QLabel* optionLabels_[4] = {};
    QLineEdit* optionFees_[4] = {};
    QLabel* weekdayLabel_ = nullptr;
    QLineEdit* headcountField_ = nullptr;
    QLineEdit* paidInFullField_ = nullptr;
    QLineEdit* paidInPartField_ = nullptr;
    QLineEdit* cancelledField_ = nullptr;
    QLineEdit* totalField_ = nullptr;
    QLineEdit* messageField_ = nullptr;
    QLineEdit* paidTotalField_ = nullptr;
    QLineEdit* newNoteField_ = nullptr;
    QPushButton* enrolButton_ = nullptr;
    QPushButton* removeEnrolmentButton_ = nullptr;
    QPushButton* paymentButton_ = nullptr;
    QPushButton* refundButton_ = nullptr;
    QPushButton* registerButton_ = nullptr;
    QPushButton* sellButton_ = nullptr;
    QPushButton* promoSellButton_ = nullptr;
    QPushButton* removePassButton_ = nullptr;
    QPushButton* addOccasionsButton_ = nullptr;
    QPushButton* takeOccasionsButton_ = nullptr;
    QPushButton* editMemberButton_ = nullptr;
    QPushButton* mailButton_ = nullptr;
    QPushButton* receiptButton_ = nullptr;
    QPushButton* recountButton_ = nullptr;
    QPushButton* addNoteButton_ = nullptr;
    QPushButton* editNotesButton_ = nullptr;
    QPushButton* printListButton_ = nullptr;
    QPushButton* switchUnitButton_ = nullptr;
    QPushButton* closeButton_ = nullptr;
};

}  // namespace kelvora
