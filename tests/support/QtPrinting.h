#pragma once
// GoogleTest prints a value it cannot stream as its bytes, and a QString (a list of QChar to it)
// as a list of byte dumps: a failing comparison of names showed "{ 2-byte object <44-00>, … }".
// These print Qt's texts as text. Every test file sees them, through the tests' precompiled
// header or a forced include where that is off, so a type has one printer in every file.
#include <QByteArray>
#include <QString>
#include <QVariant>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QByteArray& bytes, std::ostream* os) { *os << '"' << bytes.toStdString() << '"'; }
inline void PrintTo(const QVariant& value, std::ostream* os) {
    if (value.isNull())
        *os << "null";
    else
        *os << value.typeName() << ' ' << '"' << value.toString().toStdString() << '"';
}
