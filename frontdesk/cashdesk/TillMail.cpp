/*
 * Mails the till's closing report as a PDF and counts the results. MailTillReport checks in order
 * for a report, a usable address and a written PDF, and stops with a message at the first one
 * lacking. After that it sends one message per usable recipient, and a failure does not end the
 * loop.
 */
#include "frontdesk/cashdesk/TillMail.h"

#include "core/ReportRows.h"
#include "database/Query.h"
#include "report/ReportPrinter.h"
#include "shared/Messages.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>

namespace kelvora {
QStringList TillMailRecipients(db::Connection& connection) {
    db::Query q(connection);
    q.setSql(QStringLiteral("select EMAIL from EMAILCIM where AKTIV = 'T' and KASSZA = 'T' order by MEGNEV"));
    q.open();
    QStringList out;
    for (; !q.eof(); q.next()) out << q.field(QStringLiteral("EMAIL")).toString();
    q.close();
    return out;
}

TillMailOutcome MailTillReport(const std::optional<report::PreparedReport>& report, const TillMailJob& job,
                               const MailSender& send) {
    TillMailOutcome outcome;
    if (!report) {
        outcome.reportMissing = true;
        ui::Messages::error(QStringLiteral("A kassza jelentés nem készült el, ezért a levél nem ment el."));
        return outcome;
    }
    // Checked before the export, so no PDF is written when nobody could receive it.
    const bool anyAddress = std::any_of(job.recipients.begin(), job.recipients.end(),
                                        [](const QString& stored) { return SendableMailAddress(stored).has_value(); });
    if (!anyAddress) {
        ui::Messages::warning(kNoTillMailAddress);
        return outcome;
    }
    // The folder is deleted when this object goes out of scope, so it has to outlive the sending
    // loop that attaches the file.
    QTemporaryDir folder;
    const QString pdf = QDir(folder.path()).filePath(QStringLiteral("Kassza.pdf"));
    QString error;
    if (!folder.isValid() || !report::exportPdf(*report, pdf, &error)) {
        outcome.reportMissing = true;
        ui::Messages::error(QStringLiteral("A kassza jelentés nem készült el, ezért a levél nem ment el."), error);
        return outcome;
    }
    MailMessage m;
    m.fromAddress = job.senderAddress.trimmed();
    m.fromName = job.senderName;
    m.subject = QStringLiteral("Kassza zárás ") + job.operatorName;
    m.body = kTillMailBody;
    m.attachmentPath = pdf;
    for (const QString& stored : job.recipients) {
        const std::optional<QString> to = SendableMailAddress(stored);
        // Unusable addresses count neither as sent nor as failed: of three recipients with one
        // unusable and one refused, the outcome is sent 1, failed 1.
        if (!to) continue;
        m.to = *to;
        QString why;
        if (send(job.smtp, m, &why)) {
            ++outcome.sent;
        } else {
            ++outcome.failed;
            ui::Messages::error(QStringLiteral("Hiba a levél küldése közben.\nA hibaüzenet:\n\n") + why);
        }
    }
    return outcome;
}

}  // namespace kelvora
