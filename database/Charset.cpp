/*
 * Converts between a connection's character set and QString. For a single-byte set the constructor
 * sends all 256 byte values through iconv and fills one table for each direction; decode and
 * encode then need only those tables. UTF8 and UNICODE_FSS build no tables and go through Qt.
 */
#include "database/Charset.h"

#include "database/DbError.h"

#include <iconv.h>

namespace db {
namespace {

// WIN1250 becomes CP1250 and ISO8859_2 becomes ISO-8859-2. NONE is read as ISO-8859-1, where each
// byte has a character.
QString iconvName(const QString& fb) {
    const QString n = fb.toUpper();
    if (n.startsWith(QLatin1String("WIN"))) return QStringLiteral("CP") + n.mid(3);
    if (n.startsWith(QLatin1String("ISO8859_"))) return QStringLiteral("ISO-8859-") + n.mid(8);
    if (n == QLatin1String("DOS852")) return QStringLiteral("CP852");
    if (n == QLatin1String("NONE") || n.isEmpty()) return QStringLiteral("ISO-8859-1");
    return n;
}

}  // namespace

Charset::Charset(const QString& firebirdName) : name_(firebirdName.toUpper()) {
    if (name_ == QLatin1String("UTF8") || name_ == QLatin1String("UNICODE_FSS")) {
        utf8_ = true;
        return;
    }
    const QByteArray from = iconvName(name_).toLatin1();
    iconv_t cd = iconv_open("UTF-16LE", from.constData());
    if (cd == reinterpret_cast<iconv_t>(-1))
        throw DbError(QStringLiteral("Ismeretlen karakterkészlet: %1").arg(firebirdName));
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        char16_t out = 0;
        char* inp = &in;
        size_t inLeft = 1;
        char* outp = reinterpret_cast<char*>(&out);
        size_t outLeft = sizeof(out);
        // Resets the converter, so a byte that failed cannot affect the next.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        if (iconv(cd, &inp, &inLeft, &outp, &outLeft) == static_cast<size_t>(-1)) out = u'?';
        decodeTable_[b] = out;
        // A byte without a character decodes to "?" but is kept out of the reverse table; only the
        // real "?" byte may stand for it.
        if (out != u'?' || b == '?') encodeTable_.insert(out, static_cast<unsigned char>(b));
    }
    iconv_close(cd);
}

QString Charset::decode(const char* data, int len) const {
    if (utf8_) return QString::fromUtf8(data, len);
    QString s(len, Qt::Uninitialized);
    QChar* out = s.data();
    // Without the cast, a byte such as 0xE1 could be negative and index before the table.
    for (int i = 0; i < len; ++i) out[i] = QChar(decodeTable_[static_cast<unsigned char>(data[i])]);
    return s;
}

QByteArray Charset::encode(const QString& text) const {
    if (utf8_) return text.toUtf8();
    QByteArray out(text.size(), Qt::Uninitialized);
    for (int i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            out[i] = static_cast<char>(c);
            continue;
        }
        auto it = encodeTable_.constFind(c);
        // A character outside the basic plane arrives as two surrogates, neither of them in the
        // table, so it is refused here too.
        if (it == encodeTable_.constEnd())
            throw DbError(QStringLiteral("A(z) \"%1\" karakter nem tárolható (%2)").arg(QChar(c), name_));
        out[i] = static_cast<char>(*it);
    }
    return out;
}

}  // namespace db
