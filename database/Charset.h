#pragma once
// Text conversion between the connection's character set and QString.
// Single-byte sets (WIN1250, the default) use a table built once through iconv.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <array>

namespace db {

class Charset {
public:
    // Firebird name as in lc_ctype ("WIN1250", "UTF8", "ISO8859_2", "NONE").
    explicit Charset(const QString& firebirdName = QStringLiteral("WIN1250"));

    const QString& name() const { return name_; }
    QString decode(const char* data, int len) const;
    // Throws DbError when a character has no code in this set.
    QByteArray encode(const QString& text) const;
    // Bytes per character at most (for buffer sizes).
    int maxBytesPerChar() const { return utf8_ ? 4 : 1; }

private:
    QString name_;
    bool utf8_ = false;
    std::array<char16_t, 256> decodeTable_{};
    QHash<char16_t, unsigned char> encodeTable_;
};

}  // namespace db
