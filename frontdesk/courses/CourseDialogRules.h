#pragma once
// What the sign-up window's dialogs decide without their pixels: the student fee's flag of a
// new enrolment, the payer's code and note of a course payment, whether the amount may be
// recorded, and the course e-mail's log.
#include "core/PaymentMode.h"
#include "database/Decimal.h"
#include "frontdesk/courses/CourseSignUpRules.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <optional>

namespace kelvora {

// A course session that would end before (or as) it begins.
inline const QString kSessionEndsFirstMessage = QStringLiteral("Az \"Időig\" későbbi legyen, mint az \"Időtől\"!");

// KEDVEZMENYES of a new enrolment: "T" for a student whose card is valid at this moment (the
// card's day counts from its midnight), "F" otherwise.
QString DiscountedFlag(bool student, const QDate& cardUntil, const QDateTime& now);

inline const QString kAlreadyEnrolled = QStringLiteral("Ezt a tagot már regisztráltuk erre a tanfolyamra !");

// Only codes of 5, 9 or 10 characters are looked up as a payer's card code.
bool PayerCodeIsLookedUp(const QString& code);
// The payment's note: the mode's prefix, the payer's name and card code.
QString PayerNote(PaymentMode mode, const QString& name, const QString& code);

// A course payment as the checks see it.
struct CoursePaymentFacts {
    db::Decimal amount;  // signed: negative for a refund
    PaymentMode mode = PaymentMode::Cash;
    // The owner of the payer's card code: the card that is checked and debited or credited.
    std::optional<db::Decimal> payerBalance;
    // What the person paid for the course so far: all the member's enrolments on it, or the
    // enrolment's own payments when it has no member; null when nothing was paid.
    std::optional<db::Decimal> paidForCourse;
    db::Decimal enrolmentTotal;  // TANFOLYAMTAGOK.OSSZEG
    CourseFeeTerms fees;
};

inline const QString kNoPayerCard =
    QStringLiteral("Nincs ilyen vonalkóddal rendelkező tag, akinek a kártyájáról leemelhető lenne az összeg!");
inline const QString kZeroAmount = QStringLiteral("Az összeg nem lehet 0 Ft. !");
inline const QString kOverpayment = QStringLiteral("Túlfizetés!");

// The messages that stop the payment, in the order the operator sees them; empty: it may be
// recorded.
QStringList CoursePaymentRefusals(const CoursePaymentFacts& facts);

// One recipient of the course e-mail and how the sending went.
struct MailedRecipient {
    QString name;
    QString address;
    bool sent = false;
};
// The log of a sending: "Elküldve:" with those sent, then the failed ones under their own head.
QStringList CourseMailLog(const QList<MailedRecipient>& recipients);

}  // namespace kelvora
