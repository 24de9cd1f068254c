#pragma once
// Sending one e-mail through the workstation's SMTP account (libcurl). With a log-in the
// connection is always encrypted (SMTPS on port 465, STARTTLS required elsewhere), so the
// password never crosses the wire in clear; without one, STARTTLS is used when offered.
// Connecting and every answer of the server have their time limits.
#include "shared/Clock.h"

#include <QString>
#include <functional>
#include <optional>

namespace db {
class Connection;
}

namespace kelvora {

struct SmtpSettings {
    QString host;
    int port = 25;
    bool authenticate = false;  // IBINI.SMTPAUTH 'T'
    QString user;
    QString password;
    int connectTimeoutSeconds = 20;
    int answerTimeoutSeconds = 30;
};

struct MailMessage {
    QString fromAddress;
    QString fromName;
    QString to;
    QString subject;
    QString body;
    QString attachmentPath;  // empty: no attachment; the file's own name is used
    // The Date header: when the message was written, by the writer's clock.
    QDateTime date = Clock::system().now();
};

// False with the reason in `error`; headers with line breaks and malformed addresses are
// refused before anything is sent.
bool SendMail(const SmtpSettings& settings, const MailMessage& message, QString* error = nullptr);

using MailSender = std::function<bool(const SmtpSettings&, const MailMessage&, QString* error)>;

// SMTP settings of a workstation (its IBINI row); the password only with a log-in.
SmtpSettings WorkstationSmtp(db::Connection& connection, int workstation);

// The address test of the front desk's mail: a run of allowed characters ('-', '.', '_',
// digits, ASCII letters) right before the first '@' and one right after it that holds a '.'.
bool IsValidEmailAddress(const QString& address);

// The address handed to SMTP: the stored text without surrounding blanks, and only when it
// is nothing but one valid address (no control characters, blanks or words around it).
std::optional<QString> SendableMailAddress(const QString& stored);

// An address the mail headers may carry: no blanks, control characters or angle brackets,
// one '@' with text on both sides.
bool IsPlainMailAddress(const QString& address);

}  // namespace kelvora
