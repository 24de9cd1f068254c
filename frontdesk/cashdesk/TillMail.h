#pragma once
// The closing report by e-mail: "Kassza.pdf" mailed, one message per address, to every
// active address marked for the till, through the workstation's SMTP account.
#include "core/SmtpMail.h"
#include "report/PreparedReport.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace kelvora {

// Active addresses marked for the till (EMAILCIM), by name, as stored.
QStringList TillMailRecipients(db::Connection& connection);

struct TillMailJob {
    SmtpSettings smtp;
    QString senderAddress;  // the seller's EMAIL
    QString senderName;     // and NEV
    QString operatorName;   // the viewed operator, in the subject
    QStringList recipients;
};

struct TillMailOutcome {
    int sent = 0;
    int failed = 0;
    bool reportMissing = false;
};

inline const QString kNoTillMailAddress =
    QStringLiteral("Nincs e-mail cím a kassza jelentés címzettjei között, a levél nem ment el!");
inline const QString kTillMailBody = QStringLiteral("A kassza zárási dokumentuma csatolmányként megalálható!");

// Writes "Kassza.pdf" in a fresh temporary folder (never the program's folder, never an old
// file) and mails it to each usable recipient; a failed send is shown and the next one
// tried. Without a report nothing is sent and the operator is told.
TillMailOutcome MailTillReport(const std::optional<report::PreparedReport>& report, const TillMailJob& job,
                               const MailSender& send = SendMail);

}  // namespace kelvora
