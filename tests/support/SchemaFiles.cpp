/*
 * Turns a list file under the source root into its trimmed data lines, kept in file order.
 */
#include "tests/support/SchemaFiles.h"

#include <QFile>
#include <stdexcept>
#include "club_source_root.h"

namespace testsupport {

QStringList schemaDataLines(const QString& fileName) {
    QFile f(QStringLiteral(CLUB_SOURCE_ROOT "/tests/database/schema/") + fileName);
    if (!f.open(QIODevice::ReadOnly)) throw std::runtime_error("cannot read " + fileName.toStdString());
    QStringList out;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        // Trimming came first, so an indented "#" line or one of only spaces drops out too.
        if (!line.isEmpty() && !line.startsWith(QLatin1Char('#'))) out << line;
    }
    return out;
}

}  // namespace testsupport
