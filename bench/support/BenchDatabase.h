#pragma once
// A fresh database made by scripts/createdb in a folder that lives until the
// benchmark ends, written without a flush after each commit so a benchmark
// measures its work and not the disk.
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

namespace benchsupport {

inline QString createBenchDatabase() {
    static QTemporaryDir dir;
    const QString path = dir.path() + "/bench.fdb";
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("CREATEDB_WRITES", "async");
    p.setProcessEnvironment(env);
    p.start(CLUB_SOURCE_ROOT "/scripts/createdb", {path});
    p.waitForFinished(600000);
    return path;
}

}  // namespace benchsupport
