#pragma once
// The large database the benchmarks run on: CLUB_LARGE_DB, or made once at
// `defaultPath` by scripts/gendb_large.sh. Empty when it cannot be made.
#include <QFile>
#include <QProcess>
#include <QString>
#include <cstdio>

namespace bench {

inline QString largeDatabase(const QString& sourceRoot, const QString& defaultPath) {
    QString path = qEnvironmentVariable("CLUB_LARGE_DB", defaultPath);
    if (QFile::exists(path)) return path;
    std::fprintf(stderr, "Making the large database %s ...\n", qPrintable(path));
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(sourceRoot + QStringLiteral("/scripts/gendb_large.sh"), {path});
    p.waitForFinished(-1);
    if (p.exitCode() != 0) return {};
    return path;
}

}  // namespace bench
