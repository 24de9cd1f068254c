#pragma once
// The large database the benchmarks run on: CLUB_LARGE_DB, or made once at
// `defaultPath` by scripts/gendb_large.sh. Empty when it cannot be made. A scale above 1
// is a database that many times larger (CLUB_LARGE_DB_<scale>, e.g. CLUB_LARGE_DB_10).
#include <QFile>
#include <QProcess>
#include <QString>
#include <cstdio>

namespace bench {

inline QString largeDatabase(const QString& sourceRoot, const QString& defaultPath, int scale = 1) {
    const QString variable =
        scale == 1 ? QStringLiteral("CLUB_LARGE_DB") : QStringLiteral("CLUB_LARGE_DB_%1").arg(scale);
    QString path = qEnvironmentVariable(qPrintable(variable), defaultPath);
    if (QFile::exists(path)) return path;
    std::fprintf(stderr, "Making the large database %s (scale %d) ...\n", qPrintable(path), scale);
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedChannels);
    p.start(sourceRoot + QStringLiteral("/scripts/gendb_large.sh"), {path, QString::number(scale)});
    p.waitForFinished(-1);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) return {};
    return path;
}

// A copy of the large database at `copyPath`, written without waiting for the disk: a benchmark
// that changes data changes its own copy. Empty when there is no large database.
inline QString largeDatabaseCopy(const QString& sourceRoot, const QString& defaultPath, const QString& copyPath) {
    const QString source = largeDatabase(sourceRoot, defaultPath);
    if (source.isEmpty() || !QFile::copy(source, copyPath)) return {};
    QFile(copyPath).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    QProcess::execute(QStringLiteral("gfix"), {QStringLiteral("-write"), QStringLiteral("async"), copyPath});
    return copyPath;
}

}  // namespace bench
