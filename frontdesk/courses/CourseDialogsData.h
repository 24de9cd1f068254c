#pragma once
// The reads and writes of the sign-up window's dialogs over the data module's shared course
// lists: a member enrolled on the selected course, a payment or refund of the selected
// enrolment (with the payer's card in the same action), the course e-mail's recipients and
// the saved letters. Each change is one action and reloads what it changed.
#include "database/Decimal.h"
#include "frontdesk/courses/CourseDialogRules.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class Session;

// The owner of a card code: an active member.
struct CardOwner {
    int key = 0;
    QString name;
    QString code;
    db::Decimal balance;  // TAGOK.OSSZEG
};

// One payment as the dialog writes it.
struct CoursePayment {
    int enrolment = 0;
    db::Decimal amount;  // signed: negative for a refund
    PaymentMode mode = PaymentMode::Cash;
    QString note;
    std::optional<int> cardOwner;  // paid from (or back to) this member's card
};

// A recipient of the course e-mail: an enrolment of the course.
struct CourseMailRecipient {
    int enrolment = 0;
    QString name;
    QString address;
    bool ticked = false;  // EMAILKULDES 'T'
};

// A saved letter (EMAILKI).
struct SavedLetter {
    QString subject, text, attachment;
};

class CourseDialogsData {
public:
    CourseDialogsData(db::DataModule& dm, const Session& session) : dm_(dm), session_(session) {}

    db::Dataset& members();
    db::Dataset& enrolments();
    db::Dataset& letters();
    int selectedCourse();
    int selectedEnrolment();
    QVariant enrolmentMember();
    int operatorKey();

    // Enrolment ----------------------------------------------------------------------------
    bool isEnrolled(int course, int member);
    // The member (with the edits of the shown row posted first) enrolled on the course with a
    // copy of the member's data; false, with nothing written, when already on it.
    bool enrol(int course, int member, const QDateTime& now);

    // Payment ------------------------------------------------------------------------------
    std::optional<CardOwner> cardOwner(const QString& code);
    // The card code of the enrolment's member when that member is active.
    std::optional<QString> enrolmentMemberCode();
    // The facts the checks need, but the amount, mode and payer.
    CoursePaymentFacts paymentFacts();
    // The card change and the payment in one action: the card's balance is checked again in
    // it and never goes below zero.
    void recordPayment(const CoursePayment& payment);

    // E-mail -------------------------------------------------------------------------------
    QList<CourseMailRecipient> mailRecipients();
    void tickAllForMail(bool ticked);
    void toggleMailTick();
    void postEdits();
    void saveLetter(const SavedLetter& letter);
    void deleteLetter(int key);
    std::optional<SavedLetter> currentLetter();

private:
    db::DataModule& dm_;
    const Session& session_;
};

}  // namespace kelvora
