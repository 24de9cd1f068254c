#pragma once
// TOktatokbekifizetese: "Oktatók be/kifizetése", money paid in by or out to an instructor or
// an employee outside the pay settlement (an advance, a refund): one cash-ledger entry of
// kind 2 (instructor) or 7 (employee) with the amount signed by the direction. The person
// must be chosen; the logged-in operator stays the one who records it.
#include "core/CourseRoles.h"
#include "frontdesk/courses/InstructorData.h"

#include <QDialog>
#include <memory>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Oktatokbekifizetese;
}

namespace ui {
class DBLookupComboBox;
}

namespace kelvora {

class Session;

inline const QString kNoInstructorChosenMessage = QStringLiteral("Válassza ki az oktatót!");
inline const QString kNoEmployeeChosenMessage = QStringLiteral("Válassza ki a dolgozót!");

class TOktatokbekifizetese : public QDialog, public StaffPayDialog {
    Q_OBJECT
public:
    explicit TOktatokbekifizetese(db::DataModule& dm, const Session& session, const Clock& clock = Clock::system(),
                                  QWidget* parent = nullptr);
    ~TOktatokbekifizetese() override;

    // Sign "+" (pay-in) or anything else (pay-out); kind "Oktató" or "Dolgozó".
    void SetKindAndDirection(const QString& sign, const QString& kind);
    // StaffPayDialog: set up and shown modally.
    void openStaffPay(const QString& sign, const QString& kind) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void onOkClicked();

    InstructorData data_;
    const Clock& clock_;
    std::unique_ptr<Ui::Oktatokbekifizetese> ui_;
    StaffPayKind kind_ = StaffPayKind::Instructor;
    bool in_ = true;
    QLineEdit* amount_;
    ui::DBLookupComboBox* instructor_;
    ui::DBLookupComboBox* employee_;
    QLineEdit* note_;
    QDateEdit* from_;
    QDateEdit* to_;
    QRadioButton* cash_;
    QRadioButton* transfer_;
    QPushButton* ok_;
};

}  // namespace kelvora
