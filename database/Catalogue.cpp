/*
 * Reads pipe-separated text files into one flat list and answers lookups by scanning it. Files are
 * taken in name order and lines in file order, so of two entries with the same program and name,
 * find() returns the earlier. An unreadable file or a line with fewer than four parts ends the
 * whole load with a DbError.
 */
#include "database/Catalogue.h"

#include "database/DbError.h"

#include <QDir>
#include <QFile>

namespace db {

QString CatalogueEntry::option(const QString& key) const {
    // The equals sign belongs to the prefix, so "det" does not match "detail=DSAlk".
    const QString prefix = key + QLatin1Char('=');
    for (const QString& o : options)
        if (o.startsWith(prefix)) return o.mid(prefix.size());
    return {};
}

Catalogue Catalogue::load(const QString& folder) {
    Catalogue c;
    QDir dir(folder);
    const QStringList files = dir.entryList({QStringLiteral("*.cat")}, QDir::Files, QDir::Name);
    for (const QString& fileName : files) {
        QFile f(dir.filePath(fileName));
        if (!f.open(QIODevice::ReadOnly))
            throw DbError(QStringLiteral("A katalógus nem olvasható: %1").arg(f.fileName()));
        int lineNo = 0;
        for (const QByteArray& raw : f.readAll().split('\n')) {
            ++lineNo;
            const QString line = QString::fromUtf8(raw).trimmed();
            if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
            // The statement is the rest of the line: it may itself hold "|" (string concatenation).
            const QStringList parts = line.split(QLatin1Char('|'));
            if (parts.size() < 4) throw DbError(QStringLiteral("Hibás katalógus sor: %1:%2").arg(fileName).arg(lineNo));
            CatalogueEntry e;
            e.program = parts[0].trimmed();
            e.name = parts[1].trimmed();
            e.options = parts[2].split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // "Kelvora|Tagok|readonly|select A||B from T" splits into six parts; joining from the
            // fourth on restores "select A||B from T".
            e.statement = parts.mid(3).join(QLatin1Char('|')).trimmed();
            e.file = fileName;
            e.line = lineNo;
            c.entries_.push_back(std::move(e));
        }
    }
    return c;
}

std::vector<CatalogueEntry> Catalogue::forProgram(const QString& program) const {
    std::vector<CatalogueEntry> out;
    for (const auto& e : entries_)
        if (e.program == program) out.push_back(e);
    return out;
}

// The program must match exactly, the name in any case. The pointer leads into entries_, so it
// must not outlive the catalogue.
const CatalogueEntry* Catalogue::find(const QString& program, const QString& name) const {
    for (const auto& e : entries_)
        if (e.program == program && e.name.compare(name, Qt::CaseInsensitive) == 0) return &e;
    return nullptr;
}

}  // namespace db
