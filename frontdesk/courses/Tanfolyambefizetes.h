#pragma once
// TTanfolyambefizetes: a payment of the selected enrolment's course fee ("Tanfolyam
// befizetés") or a refund to it ("Tanfolyam kifizetés"), in cash, by transfer, from a member
// card or by voucher; the card is the payer's, whose code is in the code field.
#include "core/CourseRoles.h"
#include "core/StandIn.h"
#include "frontdesk/courses/CourseDialogsData.h"

#include <QDialog>
#include <memory>

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace Ui {
class Tanfolyambefizetes;
}
namespace db {
class DataModule;
}

namespace kelvora {

class Session;

class CodeFieldRegistry;

inline const QString kNoEnrolmentToPay = QStringLiteral("Nincs kiválasztott felíratkozott tag!");

class TTanfolyambefizetes : public QDialog {
    Q_OBJECT
public:
    // The payer-code field joins the registry: the card reader appends its code to it.
    TTanfolyambefizetes(db::DataModule& dm, const Session& session, CodeFieldRegistry& registry,
                        QWidget* parent = nullptr);
    ~TTanfolyambefizetes() override;

    // The sign-up window's receipt, printed at once when the workstation asks for it.
    void setCourseReceipt(CoursePaymentReceipt* receipt) { receipt_ = receipt; }
    // 1: a payment; anything else: a refund.
    void SetDirection(int direction);
    // The sign-up window's payment "+" (1) and refund "-" (0).
    void takeCoursePayment(int direction) {
        SetDirection(direction);
        exec();
    }
    // The payer's card looked up as its code changes.
    void LookupPayerCode();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    PaymentMode chosenMode() const;
    // The payer-code field refilled with the enrolment's member's code.
    void refillPayerCode();
    void onOkClicked();

    db::DataModule& dm_;
    const Session& session_;
    CourseDialogsData data_;
    std::unique_ptr<Ui::Tanfolyambefizetes> ui_;
    CoursePaymentReceipt* receipt_ = &standIn<CoursePaymentReceipt>();
    bool payIn_ = true;
    std::optional<CardOwner> payer_;
    QLineEdit* amountEdit_ = nullptr;
    QLineEdit* noteEdit_ = nullptr;
    QLineEdit* payerCodeEdit_ = nullptr;
    QRadioButton* modeRadios_[4] = {};
    QPushButton* okButton_ = nullptr;
};

}  // namespace kelvora
