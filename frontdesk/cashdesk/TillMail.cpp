#include "frontdesk/cashdesk/TillMail.h"

#include "core/ReportRows.h"
#include "database/Query.h"
#include "report/ReportPrinter.h"
#include "shared/Messages.h"
#include "shared/StoredSecret.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>

namespace kelvora {
namespace {

bool allowed(QChar c) {
    const char16_t u = c.unicode();
    return u == u'-' || u == u'.' || u == u'_' || (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'Z') ||
           (u >= u'a' && u <= u'z');
}

// The runs of allowed characters on both sides of the first '@': [begin, end) of the whole.
struct Runs {
    qsizetype begin = 0;
    qsizetype end = 0;
    bool valid = false;
};

Runs addressRuns(const QString& a) {
    Runs r;
    const qsizetype at = a.indexOf(u'@');
    if (at < 0) return r;
    qsizetype b = at;
    while (b > 0 && allowed(a[b - 1])) --b;
    qsizetype e = at + 1;
    while (e < a.size() && allowed(a[e])) ++e;
    const QString domain = a.mid(at + 1, e - at - 1);
    r.begin = b;
    r.end = e;
    r.valid = b < at && !domain.isEmpty() && domain.contains(u'.');
    return r;
}

}  // namespace

bool IsValidEmailAddress(const QString& address) { return addressRuns(address).valid; }

std::optional<QString> TillMailAddress(const QString& stored) {
    const QString a = stored.trimmed();
    const Runs r = addressRuns(a);
    // Anything outside the two runs (a second word, a comma, a line break) is refused.
    if (!r.valid || r.begin != 0 || r.end != a.size()) return std::nullopt;
    return a;
}

QStringList TillMailRecipients(db::Connection& connection) {
    db::Query q(connection);
    q.setSql(QStringLiteral("select EMAIL from EMAILCIM where AKTIV = 'T' and KASSZA = 'T' order by MEGNEV"));
    q.open();
    QStringList out;
    for (; !q.eof(); q.next()) out << q.field(QStringLiteral("EMAIL")).toString();
    q.close();
    return out;
}

SmtpSettings WorkstationSmtp(db::Connection& connection, int workstation) {
    const QVariantMap row = FirstRow(
        connection,
        QStringLiteral("select SMTPSERVER, SMTPPORT, SMTPAUTH, SMTPUSER, SMTPPASSWORD from IBINI where AZON = :A"),
        workstation);
    SmtpSettings s;
    s.host = row.value(QStringLiteral("SMTPSERVER")).toString().trimmed();
    s.port = row.value(QStringLiteral("SMTPPORT")).toInt();
    if (s.port <= 0) s.port = 25;
    s.authenticate = row.value(QStringLiteral("SMTPAUTH")).toString() == u"T";
    if (s.authenticate) {
        s.user = row.value(QStringLiteral("SMTPUSER")).toString();
        s.password = openSecret(row.value(QStringLiteral("SMTPPASSWORD")).toString());
    }
    return s;
}

TillMailOutcome MailTillReport(const std::optional<report::PreparedReport>& report, const TillMailJob& job,
                               const MailSender& send) {
    TillMailOutcome outcome;
    if (!report) {
        outcome.reportMissing = true;
        ui::Messages::error(QStringLiteral("A kassza jelentés nem készült el, ezért a levél nem ment el."));
        return outcome;
    }
    const bool anyAddress = std::any_of(job.recipients.begin(), job.recipients.end(),
                                        [](const QString& stored) { return TillMailAddress(stored).has_value(); });
    if (!anyAddress) {
        ui::Messages::warning(kNoTillMailAddress);
        return outcome;
    }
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
        const std::optional<QString> to = TillMailAddress(stored);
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
