#pragma once
// The club-sized database of the tests (20,000 members, 200,000 entries, 4,000 passes in use,
// 20,000 products, with their three years of sales, till movements and credit), made once per
// run by scripts/gendb_large.sh from the template; empty when it could not be made.
#include "tests/support/TestDatabase.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include "club_source_root.h"

namespace kelvoratest {

inline QString clubDatabase() {
    const QString path = testsupport::tempDir() + QStringLiteral("/club.fdb");
    if (QFile::exists(path)) return path;
    QProcess gen;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("GENDB_TEMPLATE", testsupport::templateDatabase());
    env.insert("GENDB_MEMBERS", "20000");
    env.insert("GENDB_ENTRIES", "200000");
    env.insert("GENDB_PASSES", "4000");
    env.insert("GENDB_PRODUCTS", "20000");
    gen.setProcessEnvironment(env);
    gen.setProcessChannelMode(QProcess::MergedChannels);
    gen.start(QStringLiteral(CLUB_SOURCE_ROOT "/scripts/gendb_large.sh"), {path});
    gen.waitForFinished(600000);
    if (gen.exitCode() != 0 || gen.exitStatus() != QProcess::NormalExit) {
        std::fprintf(stderr, "%s\n", gen.readAll().constData());
        QFile::remove(path);
        return {};
    }
    return path;
}

}  // namespace kelvoratest
