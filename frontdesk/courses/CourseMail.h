#pragma once
// The course e-mail: one message for each ticked enrolment with a usable address, through
// the workstation's SMTP account and the front desk's one mail sender.
#include "core/SmtpMail.h"
#include "frontdesk/courses/CourseDialogRules.h"
#include "frontdesk/courses/CourseDialogsData.h"

#include <QList>

namespace kelvora {

struct CourseMailJob {
    SmtpSettings smtp;
    QString senderAddress;  // the seller's EMAIL
    QString senderName;     // and NEV
    QString subject;
    QString body;
    QDateTime date;  // the Date header, by the window's clock
};

// Whom the letter goes to: ticked, with an address that passes IsValidEmailAddress.
bool IsCourseMailRecipient(const CourseMailRecipient& recipient);

// Sends the letter to each recipient in turn; a failure is shown with the server's reason and
// the next one is tried. Gives every recipient tried, sent or not.
QList<MailedRecipient> MailCourseMembers(const CourseMailJob& job, const QList<CourseMailRecipient>& recipients,
                                         const MailSender& send = SendMail);

}  // namespace kelvora
