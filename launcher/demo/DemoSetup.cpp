// Sets up a demo installation for the launcher:
//   VerevoDemoSetup ROOT DATABASE SECTION [NAME=CODE ...]
// writes ROOT/IB.ini when it is missing (one marked section; the database password
// and the master code come from CLUB_DEMO_DB_PASSWORD and CLUB_DEMO_MASTER_CODE), and
// adds the named operators with their codes as the staff program records them (producers
// and receivers of orders, employed from the first financial year, with their schedule and
// wage rows of each financial year), and an EXE row for Kelvora, to a database that has no
// operators or programs yet. The first operator joins the
// administrator group, the others the reception group; reception is refused the
// rights windows (the front desk's operator groups and rights catalogue, the staff
// program's groups and memberships), as the staff program's group editor refuses a right.
#include "database/ActionGuard.h"
#include "database/Connection.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "shared/IniFile.h"
#include "shared/OperatorCode.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <utility>

namespace {

int fail(const QString& text) {
    std::fprintf(stderr, "VerevoDemoSetup: %s\n", qPrintable(text));
    return 1;
}

int count(db::Connection& c, const QString& sql) {
    db::Query q(c);
    q.setSql(sql);
    q.open();
    return q.field(0).toInt();
}

// As the staff program's new-operator dialog records him: through PROC_ALK_BESZURAS, with the
// code hashed, into his group, at the centre, on a gross monthly wage. Then the switches of
// the "Dolgozó" page: listed among the producers and the receivers of orders, so whoever
// logs in can record production and receiving; employed this month (AKTIVM), as the staff
// program marks him once his employment period is recorded.
int addOperator(db::Connection& c, const QString& name, const QString& code, int group) {
    db::StoredProc insert(c, QStringLiteral("PROC_ALK_BESZURAS"), QStringLiteral("PROC_ALK_BESZURAS"));
    const QList<std::pair<const char*, QVariant>> params = {
        {"NEV", name},
        {"JELSZO", HashOperatorCode(code)},
        {"MEGJEGY", QStringLiteral("demo kezelő")},
        {"RAKTARAZON", 1},
        {"ALKMNYPAZON", 1},
        {"ALKGYERMEKAZON", 1},
        {"ALKVEGZETTSEGAZON", 1},
        {"CSALADIPOTLEK", QStringLiteral("F")},
        {"ALKCSOPAZON", group},
        {"EBEDIDO", 0},
        {"KEZDOBRUTTOBER", 450000},
        {"EGYSEGAZON", 1},
    };
    for (const auto& [param, value] : params) insert.setParam(QLatin1String(param), value);
    insert.execute();
    const int key = insert.output(QStringLiteral("AZONOSITO")).toInt();
    db::Query q(c);
    q.setSql(
        QStringLiteral("update ALK set ROVIDNEV = :ROVIDNEV, SORSZAM = :AZON, GYARTASNAL = 'T', "
                       "ATVETELNEL = 'T', AKTIVM = 'T' where AZON = :AZON"));
    q.setParam(QStringLiteral("AZON"), key);
    q.setParam(QStringLiteral("ROVIDNEV"), name.left(4).toUpper());
    q.execSql();
    return key;
}

// Wage rows show only with a working-time type: as the new-operator dialog does, a club
// without one gets the full day before the first operator's wage rows are made.
void addWorkingTimeIfNone(db::Connection& c, int operatorKey) {
    if (count(c, QStringLiteral("select count(*) from ALKMUNKAIDO")) > 0) return;
    db::StoredProc add(c, QStringLiteral("PROC_ALKMUNKAIDO_BESZURAS"), QStringLiteral("PROC_ALKMUNKAIDO_BESZURAS"));
    add.setParam(QStringLiteral("MEGNEV"), QStringLiteral("Teljes munkaidő"));
    add.setParam(QStringLiteral("ORASZAM"), 8);
    add.setParam(QStringLiteral("MAXTULORA"), 4);
    add.setParam(QStringLiteral("ALKAZON"), operatorKey);
    add.execute();
}

QList<int> financialYears(db::Connection& c) {
    QList<int> years;
    db::Query q(c);
    q.setSql(QStringLiteral("select AZON from EVEK order by MEGNEV"));
    for (q.open(); !q.eof(); q.next()) years << q.field(0).toInt();
    return years;
}

// The operator's schedule and wage rows of every financial year there is, as the staff
// program's "+" records a new operator, so its pages have the operator's rows to show.
void addYearRows(db::Connection& c, int operatorKey) {
    for (const int year : financialYears(c))
        for (const char* procedure : {"PROC_ALKBEOSZTAS_BESZURAS", "PROC_ALKBER_BESZURAS"}) {
            db::Query q(c);
            q.setSql(QStringLiteral("execute procedure %1(:EVEKAZON, :ALKAZON)").arg(QLatin1String(procedure)));
            q.setParam(QStringLiteral("EVEKAZON"), year);
            q.setParam(QStringLiteral("ALKAZON"), operatorKey);
            q.execSql();
        }
}

// Employed in his group from the first day of the first financial year, as the "Dolgozó"
// page records an employment period: the "Bér" and "Munkaidő" pages list a group's members
// who are employed in the chosen month.
void addEmploymentPeriod(db::Connection& c, int operatorKey) {
    const int firstYear = count(c, QStringLiteral("select coalesce(min(cast(MEGNEV as integer)), "
                                                  "extract(year from current_date)) from EVEK"));
    db::StoredProc add(c, QStringLiteral("PROC_ALKKIBELEPES_BESZURAS"), QStringLiteral("PROC_ALKKIBELEPES_BESZURAS"));
    add.setParam(QStringLiteral("ALKAZON"), operatorKey);
    add.setParam(QStringLiteral("BELEPESDATUM"), QDate(firstYear, 1, 1));
    add.setParam(QStringLiteral("KILEPESDATUM"), QVariant());
    add.execute();
}

// A group's schedule layout (its columns on the "Munkaidő" page) is made when the group is
// made, before it has members: made again now, as a year made later would have it, with
// the group's members in its columns.
void layOutSchedules(db::Connection& c, const QList<int>& groups) {
    for (const int year : financialYears(c))
        for (const int group : groups) {
            db::Query q(c);
            q.setSql(QStringLiteral("delete from ALKMEGJELENIT where EVEKAZON = :E and ALKCSOPAZON = :G"));
            q.setParam(QStringLiteral("E"), year);
            q.setParam(QStringLiteral("G"), group);
            q.execSql();
            q.setSql(QStringLiteral("execute procedure ALKMEGJELENIT_CSOPORT(:E, :G, 1)"));
            q.setParam(QStringLiteral("E"), year);
            q.setParam(QStringLiteral("G"), group);
            q.execSql();
        }
}

int insertRow(db::Connection& c, const QString& generator, const QString& sql,
              const QList<std::pair<QString, QVariant>>& params) {
    const int key = static_cast<int>(c.generatorNext(generator));
    db::Query q(c);
    q.setSql(sql);
    q.setParam(QStringLiteral("AZON"), key);
    for (const auto& [name, value] : params) q.setParam(name, value);
    q.execSql();
    return key;
}

int addGroup(db::Connection& c, const QString& name) {
    return insertRow(
        c, QStringLiteral("GEN_ALKCSOP_AZON"),
        QStringLiteral("insert into ALKCSOP (AZON, MEGNEV, MEGJEGY, ALKAZON, DATUM, AKTIV, AKTIV1, AKTIV2, "
                       "AKTIV3, AKTIV4, AKTIV5, AKTIV6, AKTIV7, AKTIV8) values (:AZON, :NEV, 'demo', 1, "
                       "CURRENT_TIMESTAMP, 'T', 'F', 'F', 'F', 'F', 'F', 'F', 'F', 'F')"),
        {{QStringLiteral("NEV"), name}});
}

// The rights catalogue entry of a button, as the program's own catalogue run makes it,
// so that run keeps it and the rights given here.
struct DemoRight {
    const char* program;  // the rights key: upper-case name with ".EXE"
    const char* form;
    const char* formCaption;
    const char* button;
    const char* caption;
};
const DemoRight kAdministratorOnly[] = {
    {"KELVORA.EXE", "Form1", "Recepció", "BitBtn13", "Kezelőcsop"},
    {"KELVORA.EXE", "Form1", "Recepció", "BitBtn70", "Jogok"},
    {"ZOVOZA.EXE", "Zovozamodosit", "Kezelőt módosít", "BitBtn16", "Csoportok"},
    {"ZOVOZA.EXE", "Zovozamodosit", "Kezelőt módosít", "BitBtn4", "Csoporttagság felvétele"},
    {"ZOVOZA.EXE", "Zovozamodosit", "Kezelőt módosít", "BitBtn5", "Csoporttagság törlése"},
};

int catalogueEntry(db::Connection& c, const DemoRight& r) {
    const QString program = QString::fromLatin1(r.program), form = QString::fromLatin1(r.form);
    db::Query find(c);
    find.setSql(QStringLiteral("select AZON from JOGOKCSOP where FORMNAME = :F and upper(EXE) = :P"));
    find.setParam(QStringLiteral("F"), form);
    find.setParam(QStringLiteral("P"), program);
    find.open();
    int window = find.eof() ? 0 : find.field(0).toInt();
    find.close();
    if (!window)
        window =
            insertRow(c, QStringLiteral("GEN_JOGOKCSOP_AZON"),
                      QStringLiteral("insert into JOGOKCSOP (AZON, MEGNEV, FORMNAME, MEGJEGY, ALKAZON, DATUM, "
                                     "TOROLNI, EXE) values (:AZON, :MEGNEV, :F, '', 1, CURRENT_TIMESTAMP, 'F', :P)"),
                      {{QStringLiteral("MEGNEV"), QString::fromUtf8(r.formCaption)},
                       {QStringLiteral("F"), form},
                       {QStringLiteral("P"), program}});
    const QString button = QString::fromLatin1(r.button);
    return insertRow(
        c, QStringLiteral("GEN_JOGOK_AZON"),
        QStringLiteral(
            "insert into JOGOK (AZON, MEGNEV, MEGJEGY, FORMNEV, FORMNAME, KOMPNAME, KOMPONENS, KOMPSZAMA, "
            "KOMPTIPUS, JOGOKCSOPAZON, ALKAZON, DATUM, KITOLTENDO, KOMPTIPUSEN, EXE, TOROLNI) values (:AZON, "
            ":MEGNEV, '', :FORMNEV, :F, :B, :B, 0, 'Gomb', :W, 1, CURRENT_TIMESTAMP, 'F', 'TBitBtn', :P, 'F')"),
        {{QStringLiteral("MEGNEV"), QString::fromUtf8(r.caption)},
         {QStringLiteral("FORMNEV"), QString::fromUtf8(r.formCaption)},
         {QStringLiteral("F"), form},
         {QStringLiteral("B"), button},
         {QStringLiteral("W"), window},
         {QStringLiteral("P"), program}});
}

// The two groups: the administrators and reception.
std::pair<int, int> addRightsGroups(db::Connection& c) {
    return {addGroup(c, QStringLiteral("Adminisztrátor")), addGroup(c, QStringLiteral("Recepció"))};
}

// Reception's rights, written as the staff program's group editor writes them: a refusal row
// ('F') per right, recorded by `recorder`. The administrators have no rows, so every right is
// theirs: the editor lists them all under "Engedélyezett funkciók" and the programs allow them.
void refuseRightsWindows(db::Connection& c, int reception, int recorder) {
    for (const DemoRight& r : kAdministratorOnly) {
        db::StoredProc refuse(c, QStringLiteral("PROC_ALKCSOPJOGOK_BESZURAS"),
                              QStringLiteral("PROC_ALKCSOPJOGOK_BESZURAS"));
        refuse.setParam(QStringLiteral("JOGOKAZON"), catalogueEntry(c, r));
        refuse.setParam(QStringLiteral("ALKCSOPAZON"), reception);
        refuse.setParam(QStringLiteral("ENGEDELY"), QStringLiteral("F"));
        refuse.setParam(QStringLiteral("ALKAZON"), recorder);
        refuse.execute();
    }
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
        const QStringList operators = args.mid(3);
        for (const QString& pair : operators)
            if (pair.indexOf(QLatin1Char('=')) <= 0) return fail(QStringLiteral("operator wanted as NAME=CODE"));
        if (count(c, QStringLiteral("select count(*) from ALK where AZON > 1")) == 0 && !operators.isEmpty()) {
            // The first operator an administrator, the others at reception: each in exactly
            // one group, as the front desk's switch wants.
            const auto [administrators, reception] = addRightsGroups(c);
            int administrator = 0;
            for (qsizetype i = 0; i < operators.size(); ++i) {
                const QString& pair = operators.at(i);
                const int eq = pair.indexOf(QLatin1Char('='));
                const int key = addOperator(c, pair.left(eq), pair.mid(eq + 1), i == 0 ? administrators : reception);
                if (i == 0) administrator = key;
                addWorkingTimeIfNone(c, key);
                addYearRows(c, key);
                addEmploymentPeriod(c, key);
            }
            refuseRightsWindows(c, reception, administrator);
            layOutSchedules(c, {administrators, reception});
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
