#pragma once
// TBerletalkalomnovel: adds occasions to a sold pass ("Alk+") or takes them away ("Alk-"),
// with an optional payment in cash, by transfer or from the member card. Source 1 is the
// pass selected in the main window's list; source 2 the pass of the course member selected
// in the course sign-up window, whose payment becomes a course payment of that member.
#include "core/CourseRoles.h"
#include "core/StandIn.h"
#include "frontdesk/passes/PassChangeDialog.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Berletalkalomnovel;
}

namespace kelvora {

inline const QString kCourseMemberWithoutPass = QStringLiteral("A tagnak még nincs eladva bérlet!");

class TBerletalkalomnovel : public PassChangeDialog, public CoursePassOccasions {
    Q_OBJECT
public:
    TBerletalkalomnovel(db::DataModule& dm, std::unique_ptr<PassChangeHost> host, const Clock& clock = Clock::system(),
                        QWidget* parent = nullptr);
    ~TBerletalkalomnovel() override;

    // The course window's receipt of a course payment.
    void setCourseReceipt(CoursePaymentReceipt* receipt) { receipt_ = receipt; }

    // Source 1 the pass list's selected pass, 2 the course member's pass; false when there is
    // no such pass (nothing is shown then).
    bool SetSourceAndDirection(int source, const QString& sign);
    int source() const { return source_; }

    // SoldPassChange: source 1.
    void changeSelectedPass(const QString& sign) override;
    // CoursePassOccasions: source 2.
    void changeCourseMemberOccasions(const QString& sign) override;

    Ui::Berletalkalomnovel& form() const { return *ui_; }
    QLineEdit* memberNameEdit_ = nullptr;
    QLineEdit* passTypeEdit_ = nullptr;
    QLineEdit* expiryEdit_ = nullptr;
    QLineEdit* passCodeEdit_ = nullptr;

protected:
    void directionSet() override;
    void opened() override;
    QString countWord() const override { return QStringLiteral("alkalom"); }
    std::optional<QString> ownRefusal(int count) const override;
    void completeAction(PassChangeAction& action, int count) override;
    void written(const PassChangeAction& action, const PassChangeOutcome& outcome) override;
    void paymentTicked() override { countChanged(); }
    void countChanged() override;
    int listPassKey() const override { return listKey_; }

private:
    std::unique_ptr<Ui::Berletalkalomnovel> ui_;
    CoursePaymentReceipt* receipt_ = &standIn<CoursePaymentReceipt>();
    int source_ = 1;
    int courseMember_ = 0;
    int listKey_ = 0;
};

}  // namespace kelvora
