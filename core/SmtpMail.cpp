/*
 * Sends one e-mail through libcurl and decides which addresses may be used for it. WorkstationSmtp
 * turns an IBINI row into the settings that SendMail takes. SendMail checks host, addresses and
 * header texts first, then builds the URL, envelope, headers and MIME body on one curl handle and
 * blocks until the transfer ends. The address tests differ in strictness: IsValidEmailAddress
 * accepts an address inside other text, SendableMailAddress demands that nothing surrounds it, and
 * IsPlainMailAddress only keeps out what would break a header or the envelope.
 */
#include "core/SmtpMail.h"

#include "core/ReportRows.h"
#include "shared/StoredSecret.h"

#include <curl/curl.h>
#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QUuid>
#include <memory>

namespace kelvora {
namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

// Stricter than the name says: every control character counts, so a tab is refused as well as CR
// and LF.
bool hasLineBreak(const QString& s) {
    for (QChar c : s)
        if (c.category() == QChar::Other_Control) return true;
    return false;
}

// RFC 2047 encoded word, so accented names and subjects survive every server.
QByteArray encodedWord(const QString& text) {
    // Printable ASCII (32 to 126) goes out unchanged. One character outside it encodes the whole
    // text: "Díj" becomes =?UTF-8?B?RMOtag==?=.
    bool ascii = true;
    for (QChar c : text)
        if (c.unicode() > 126 || c.unicode() < 32) ascii = false;
    if (ascii) return text.toLatin1();
    return "=?UTF-8?B?" + text.toUtf8().toBase64() + "?=";
}

bool fail(QString* error, const QString& text) {
    if (error) *error = text;
    return false;
}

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

std::optional<QString> SendableMailAddress(const QString& stored) {
    // Trimmed before the runs are measured, so that begin 0 and end a.size() mean the address
    // fills the whole text.
    const QString a = stored.trimmed();
    const Runs r = addressRuns(a);
    // Anything outside the two runs (a second word, a comma, a line break) is refused.
    if (!r.valid || r.begin != 0 || r.end != a.size()) return std::nullopt;
    return a;
}

SmtpSettings WorkstationSmtp(db::Connection& connection, int workstation) {
    const QVariantMap row = FirstRow(
        connection,
        QStringLiteral("select SMTPSERVER, SMTPPORT, SMTPAUTH, SMTPUSER, SMTPPASSWORD from IBINI where AZON = :A"),
        workstation);
    SmtpSettings s;
    s.host = row.value(QStringLiteral("SMTPSERVER")).toString().trimmed();
    s.port = row.value(QStringLiteral("SMTPPORT")).toInt();
    // toInt gives 0 for an empty or non-numeric column, so those and negative ports fall back to
    // 25.
    if (s.port <= 0) s.port = 25;
    s.authenticate = row.value(QStringLiteral("SMTPAUTH")).toString() == u"T";
    if (s.authenticate) {
        s.user = row.value(QStringLiteral("SMTPUSER")).toString();
        s.password = openSecret(row.value(QStringLiteral("SMTPPASSWORD")).toString());
    }
    return s;
}

bool IsPlainMailAddress(const QString& address) {
    // at <= 0 covers both a missing '@' (-1) and an empty local part (0). No dot is required, so
    // "a@b" passes here but fails IsValidEmailAddress.
    const qsizetype at = address.indexOf(u'@');
    if (at <= 0 || at != address.lastIndexOf(u'@') || at == address.size() - 1) return false;
    for (QChar c : address)
        if (c.isSpace() || c.category() == QChar::Other_Control || c == u'<' || c == u'>' || c == u'"' || c == u',')
            return false;
    return true;
}

bool SendMail(const SmtpSettings& settings, const MailMessage& message, QString* error) {
    // Set up once, by the first call, and cleaned up at program exit; libcurl needs its global
    // set-up before any handle is created.
    static CurlGlobal global;
    if (settings.host.trimmed().isEmpty()) return fail(error, QStringLiteral("Nincs megadva SMTP szerver."));
    if (!IsPlainMailAddress(message.fromAddress))
        return fail(error, QStringLiteral("Hibás feladó cím: %1").arg(message.fromAddress));
    if (!IsPlainMailAddress(message.to)) return fail(error, QStringLiteral("Hibás címzett: %1").arg(message.to));
    // Both texts become part of a header line, where a line break would begin another header.
    if (hasLineBreak(message.fromName) || hasLineBreak(message.subject))
        return fail(error, QStringLiteral("A levél fejléce nem tartalmazhat sortörést."));

    // Declared before the recipient list, the headers and the MIME tree, so the handle is released
    // after them on every return path.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> c(curl_easy_init(), &curl_easy_cleanup);
    if (!c) return fail(error, QStringLiteral("A levelező nem indítható."));
    CURL* h = c.get();
    const bool smtps = settings.authenticate && settings.port == 465;
    const QByteArray url = QStringLiteral("%1://%2:%3")
                               .arg(smtps ? QStringLiteral("smtps") : QStringLiteral("smtp"), settings.host.trimmed())
                               .arg(settings.port > 0 ? settings.port : 25)
                               .toUtf8();
    curl_easy_setopt(h, CURLOPT_URL, url.constData());
    // Keeps libcurl from using signals for its timeouts, which is unsuitable in a program with
    // several threads.
    curl_easy_setopt(h, CURLOPT_NOSIGNAL, 1L);
    // The star matches every host, so proxy settings in the environment are ignored.
    curl_easy_setopt(h, CURLOPT_NOPROXY, "*");
    curl_easy_setopt(h, CURLOPT_CONNECTTIMEOUT, long(settings.connectTimeoutSeconds));
    curl_easy_setopt(h, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(settings.answerTimeoutSeconds));
    // A server that answers but stalls while the message goes out.
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(h, CURLOPT_LOW_SPEED_TIME, long(settings.answerTimeoutSeconds));
    const QByteArray user = settings.user.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    if (settings.authenticate) {
        // The password goes only over an encrypted connection.
        curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
        curl_easy_setopt(h, CURLOPT_USERNAME, user.constData());
        curl_easy_setopt(h, CURLOPT_PASSWORD, password.constData());
    } else {
        curl_easy_setopt(h, CURLOPT_USE_SSL, long(CURLUSESSL_TRY));
    }

    const QByteArray from = "<" + message.fromAddress.toUtf8() + ">";
    const QByteArray to = "<" + message.to.toUtf8() + ">";
    curl_easy_setopt(h, CURLOPT_MAIL_FROM, from.constData());
    // libcurl does not copy this list, so it must live until the transfer has finished; the same
    // holds for the header list below.
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> rcpt(curl_slist_append(nullptr, to.constData()),
                                                                     &curl_slist_free_all);
    curl_easy_setopt(h, CURLOPT_MAIL_RCPT, rcpt.get());

    const QByteArray headerLines[] = {
        "Date: " + message.date.toString(Qt::RFC2822Date).toLatin1(),
        "From: " + (message.fromName.isEmpty() ? QByteArray() : encodedWord(message.fromName) + " ") + from,
        "To: " + to,
        "Subject: " + encodedWord(message.subject),
        "Message-ID: <" + QUuid::createUuid().toString(QUuid::WithoutBraces).toLatin1() + "@" +
            message.fromAddress.section(u'@', 1).toUtf8() + ">",
    };
    curl_slist* headers = nullptr;
    for (const QByteArray& line : headerLines) headers = curl_slist_append(headers, line.constData());
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> headerList(headers, &curl_slist_free_all);
    curl_easy_setopt(h, CURLOPT_HTTPHEADER, headers);

    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> mime(curl_mime_init(h), &curl_mime_free);
    curl_mimepart* text = curl_mime_addpart(mime.get());
    const QByteArray body = message.body.toUtf8();
    curl_mime_data(text, body.constData(), size_t(body.size()));
    curl_mime_type(text, "text/plain; charset=UTF-8");
    curl_mime_encoder(text, "quoted-printable");
    QByteArray path;
    QByteArray fileName;
    if (!message.attachmentPath.isEmpty()) {
        // Checked before the transfer starts, so an unreadable attachment means that no mail goes
        // out at all, rather than one without its file.
        QFileInfo file(message.attachmentPath);
        if (!file.isFile() || !file.isReadable())
            return fail(error, QStringLiteral("A melléklet nem olvasható: %1").arg(message.attachmentPath));
        path = QFile::encodeName(file.absoluteFilePath());
        fileName = file.fileName().toUtf8();
        curl_mimepart* part = curl_mime_addpart(mime.get());
        curl_mime_filedata(part, path.constData());
        // Sets the name the recipient sees; otherwise it would be derived from the local path.
        curl_mime_filename(part, fileName.constData());
        curl_mime_type(part, fileName.toLower().endsWith(".pdf") ? "application/pdf" : "application/octet-stream");
        curl_mime_encoder(part, "base64");
    }
    curl_easy_setopt(h, CURLOPT_MIMEPOST, mime.get());

    // Starts empty because curl does not fill it for every failure; the general text for the code
    // is used then.
    char curlError[CURL_ERROR_SIZE] = {};
    curl_easy_setopt(h, CURLOPT_ERRORBUFFER, curlError);
    const CURLcode rc = curl_easy_perform(h);
    if (rc != CURLE_OK) return fail(error, QString::fromUtf8(curlError[0] ? curlError : curl_easy_strerror(rc)));
    return true;
}

}  // namespace kelvora
