/*
 * Sends one letter as a separate message to each accepted recipient, reusing a single message in
 * which only the address changes, and records every attempt.
 */
#include "frontdesk/courses/CourseMail.h"

#include "shared/Messages.h"

namespace kelvora {

bool IsCourseMailRecipient(const CourseMailRecipient& r) {
    return r.ticked && !r.address.isEmpty() && IsValidEmailAddress(r.address);
}

QList<MailedRecipient> MailCourseMembers(const CourseMailJob& job, const QList<CourseMailRecipient>& recipients,
                                         const MailSender& send) {
    MailMessage m;
    m.fromAddress = job.senderAddress.trimmed();
    m.fromName = job.senderName;
    m.subject = job.subject;
    // Mail lines end in CRLF.
    QString body = job.body;
    // CRLF is folded to LF first; otherwise a line end that already is CRLF would come out as CR
    // CR LF.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    m.body = body;
    m.date = job.date;
    QList<MailedRecipient> out;
    for (const CourseMailRecipient& r : recipients) {
        if (!IsCourseMailRecipient(r)) continue;
        MailedRecipient tried{r.name, r.address, false};
        QString why;
        // Text around the address (a name, a second address) never reaches the headers.
        const std::optional<QString> to = SendableMailAddress(r.address);
        // Without a sendable address the sender is not called. The recipient is still recorded as
        // unsent, with this text as the reason shown, and the loop goes on.
        if (!to) {
            why = QStringLiteral("Hibás címzett: %1").arg(r.address);
        } else {
            m.to = *to;
            tried.sent = send(job.smtp, m, &why);
        }
        if (!tried.sent) ui::Messages::error(QStringLiteral("Hiba a levél küldése közben.\nA hibaüzenet:\n\n") + why);
        out << tried;
    }
    return out;
}

}  // namespace kelvora
