// Sets up a demo installation for the launcher:
//   VerevoDemoSetup ROOT DATABASE SECTION [NAME=CODE ...]
// writes ROOT/IB.ini when it is missing (one marked section; the database password
// and the master code come from CLUB_DEMO_DB_PASSWORD and CLUB_DEMO_MASTER_CODE), and
// adds the named operators with their codes, and an EXE row for Kelvora, to a
// database that has no operators or programs yet.
#include "database/ActionGuard.h"
#include "database/Connection.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "shared/IniFile.h"
#include "shared/OperatorCode.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <cstdio>

namespace {

int fail(const QString& text) {
    std::fprintf(stderr, "VerevoDemoSetup: %s\n", qPrintable(text));
    return 1;
}

void addOperator(db::Connection& c, const QString& name, const QString& code) {
    // CAPSLOCK 'F': a name typed with Shift is stored as it was typed, not inverted.
    db::Query q(c);
    q.setSql(QStringLiteral(
        "insert into ALK (AZON, NEV, JELSZO, MEGJEGY, AKTIV, RAKTARAZON, SORSZAM, KASSZA, ALKAZON, DATUM, "
        "CSALADIPOTLEK, AKTIVM, KASSZAELLENOR, VISSZABELEPTETHET, CAPSLOCK, EGYSEGAZON, BERLETSZUNVAN, "
        "BERLETSZUNSZER, BERLETSZUNNAP, KUPONCSAKUJTAGNAK, CSAKSAJATBTOROL, CSAKSAJATKTOROL, CSAKSAJATTTOROL, "
        "ROVIDNEV, KUPONCSAK2ALKALOMKOR, BELEPHET, GYARTASNAL, ATVETELNEL, UTCAINAL) "
        "values (:AZON, :NEV, :JELSZO, 'demo kezelő', 'T', 1, :AZON, 0, 1, CURRENT_TIMESTAMP, "
        "'F', 'T', 'F', 'F', 'F', 1, 'F', 0, 0, 'F', 'F', 'F', 'F', :ROVIDNEV, 'F', 'T', 'F', 'F', 'F')"));
    q.setParam(QStringLiteral("AZON"), c.generatorNext(QStringLiteral("GEN_ALK_AZON")));
    q.setParam(QStringLiteral("NEV"), name);
    q.setParam(QStringLiteral("JELSZO"), HashOperatorCode(code));
    q.setParam(QStringLiteral("ROVIDNEV"), name.left(4).toUpper());
    q.execSql();
}

int count(db::Connection& c, const QString& sql) {
    db::Query q(c);
    q.setSql(sql);
    q.open();
    return q.field(0).toInt();
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // The installation's own engine folder when it has one, else the build tree's.
    db::UseSharedEmbeddedEngine(QDir(QCoreApplication::arguments().value(1)).absolutePath());
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() < 3) return fail(QStringLiteral("usage: VerevoDemoSetup ROOT DATABASE SECTION [NAME=CODE ...]"));
    const QString root = QDir(args.at(0)).absolutePath();
    const QString database = QFileInfo(args.at(1)).absoluteFilePath();
    const QString section = args.at(2);
    const QString password = qEnvironmentVariable("CLUB_DEMO_DB_PASSWORD");
    const QString master = qEnvironmentVariable("CLUB_DEMO_MASTER_CODE");

    const QString iniPath = QDir(root).absoluteFilePath(QStringLiteral("IB.ini"));
    if (!QFileInfo::exists(iniPath)) {
        IbIniSection s{section, true, {}};
        s.keys = {{QStringLiteral("USER"), QStringLiteral("SYSDBA")},
                  {QStringLiteral("PASSWORD"), password},
                  {QStringLiteral("CHARTYPE"), QStringLiteral("WIN1250")},
                  {QStringLiteral("DATABASE"), database},
                  {QStringLiteral("GEPSZAM"), QStringLiteral("1")}};
        if (!master.isEmpty()) s.keys.append({QStringLiteral("MESTERKOD"), HashOperatorCode(master)});
        if (!QDir().mkpath(root) || !WriteIbIni(iniPath, {s})) return fail(QStringLiteral("cannot write ") + iniPath);
    }

    try {
        db::Connection c;
        db::ConnectionParams p;
        p.database = database;
        p.password = password;
        c.attach(p);
        db::ActionGuard guard(c);
        if (count(c, QStringLiteral("select count(*) from ALK where AZON > 1")) == 0) {
            for (const QString& pair : args.mid(3)) {
                const int eq = pair.indexOf(QLatin1Char('='));
                if (eq <= 0) return fail(QStringLiteral("operator wanted as NAME=CODE"));
                addOperator(c, pair.left(eq), pair.mid(eq + 1));
            }
        }
        if (count(c, QStringLiteral("select count(*) from EXE where AKTIV = 'T'")) == 0) {
            db::Query q(c);
            q.setSql(
                QStringLiteral("insert into EXE (AZON, PROGRAM, PARAMETEREK, MEGJEGY, AKTIV, ALKAZON, DATUM) "
                               "values (:AZON, 'Kelvora.exe', 'F', 'Recepció', 'T', 1, CURRENT_TIMESTAMP)"));
            q.setParam(QStringLiteral("AZON"), c.generatorNext(QStringLiteral("GEN_EXE_AZON")));
            q.execSql();
        }
        guard.commit();
        c.commit();
    } catch (const db::DbError& e) {
        return fail(e.message());
    } catch (const std::exception& e) {
        return fail(QString::fromStdString(e.what()));
    }
    return 0;
}
