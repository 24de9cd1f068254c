#include "core/StartupSteps.h"

#include "core/ComPort.h"
#include "core/ProductLists.h"
#include "core/SessionLists.h"
#include "core/ShiftRecords.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/DbError.h"
#include "database/OpenedDataset.h"
#include "database/RunAgain.h"
#include "database/SessionTables.h"
#include "shared/ProcessUtil.h"
#include "shared/Rights.h"

#include <QDir>
#include <QProcessEnvironment>
#include <QSerialPort>

namespace kelvora::startup {
namespace {

QVariant setting(db::DataModule& dm, const QString& column) { return PlacedSettings(dm).value(column); }

bool SettingOn(db::DataModule& dm, const QString& column) { return PlacedSettings(dm).flag(column); }

}  // namespace

OperatorRefused::OperatorRefused(int key) : std::runtime_error("operator refused"), key_(key) {}

QString OperatorRefused::message() const {
    return QStringLiteral("A(z) %1 azonosítójú kezelő nem található, vagy nem léphet be a programba!").arg(key_);
}

QString ServerNotFoundMessage(int position) {
    return QStringLiteral("Adatbázis szervert nem találom! (") + QString::number(position) + QStringLiteral(")");
}

void LoadOperatorAndUnit(db::DataModule& dm, int operatorKey) {
    opened(dm, QStringLiteral("Elado"));
    db::Dataset& alk = opened(db::operatorRows(dm));
    // The list holds only operators who may log in; anyone else would silently work
    // as the first operator of the list.
    if (!alk.locate(QStringLiteral("AZON"), operatorKey)) throw OperatorRefused(operatorKey);
    opened(dm, QStringLiteral("Regceg"));
    db::Dataset& egyseg = opened(db::unitRows(dm));
    egyseg.locate(QStringLiteral("AZON"), alk.field(QStringLiteral("EGYSEGAZON")));
    dm.dataset(QStringLiteral("Elado")).locate(QStringLiteral("AZON"), egyseg.field(QStringLiteral("ELADOAZON")));
}

QString UnitInformationLine(db::DataModule& dm) {
    return QLatin1Char('[') + db::unitRows(dm).field(QStringLiteral("MEGNEV")).toString() + QLatin1Char(']');
}

QString MainWindowCaption(db::DataModule& dm, const QString& fileVersion) {
    return QStringLiteral("Vellomar (") +
           dm.dataset(QStringLiteral("Regceg")).field(QStringLiteral("DBSVER")).toString() + QStringLiteral(").") +
           fileVersion + QStringLiteral(" v. / ") + db::unitRows(dm).field(QStringLiteral("MEGNEV")).toString();
}

void OpenGroupsStockAndCurrencies(db::DataModule& dm) {
    opened(dm, QStringLiteral("Alkcsop"));
    db::Dataset& raktar = opened(Warehouses(dm));
    raktar.locate(QStringLiteral("AZON"), db::unitRows(dm).field(QStringLiteral("RAKTARAZON")));
    opened(dm, QStringLiteral("Kapu"));
    opened(dm, QStringLiteral("Valuta"));
    opened(dm, QStringLiteral("ValutaBJ"));
}

bool LocateSettingsRow(db::DataModule& dm, int workstation, const QString& workstationText) {
    db::Dataset& ibini = opened(db::workstationSettingRows(dm));
    if (ibini.locate(QStringLiteral("AZON"), workstation)) return false;
    db::StoredProc& p = dm.proc(QStringLiteral("P_Ibini_Beszuras"));
    p.clearParams();
    p.setParam(QStringLiteral("MEGNEV"), workstationText + QStringLiteral(".gép"));
    p.setParam(QStringLiteral("MEGJEGY"), workstationText + QStringLiteral(".gép default beállítások"));
    p.setParam(QStringLiteral("ALKAZON"), 1);
    p.execute();
    dm.commitRetaining();
    ibini.close();
    ibini.open();
    if (!ibini.locate(QStringLiteral("AZON"), workstation))
        throw db::DbError(QStringLiteral("A(z) %1. munkaállomás beállításai nem hozhatók létre").arg(workstationText),
                          0, 0, QStringLiteral("P_Ibini_Beszuras"));
    return true;
}

void SelectGate(db::DataModule& dm) {
    db::Dataset& kapu = dm.dataset(QStringLiteral("Kapu"));
    kapu.first();
    kapu.locate(QStringLiteral("AZON"), setting(dm, QStringLiteral("KAPU")));
}

void SelectSeller(db::DataModule& dm) {
    dm.dataset(QStringLiteral("Elado")).locate(QStringLiteral("AZON"), setting(dm, QStringLiteral("ELADOAZON")));
}

WorkstationSettings PlacedSettings(db::DataModule& dm) {
    return WorkstationSettings::fromRow(db::workstationSettingRows(dm));
}

bool StartSmsProgram(db::DataModule& dm, const QString& programFolder) {
    static const QString kSms = QStringLiteral("sms.exe");
    if (!SettingOn(dm, QStringLiteral("SMS")) || IsProcessRunning(kSms)) return false;
    // As a shell start: nothing is waited for and a program that will not start is not reported.
    return StartDetachedProgram(QDir(programFolder).filePath(LinuxProgramName(kSms)), {},
                                QProcessEnvironment::systemEnvironment(), programFolder);
}

bool RunServerArchiving(db::DataModule& dm, int operatorKey, const QDate& today) {
    if (!SettingOn(dm, QStringLiteral("SZERVER"))) return false;
    db::ActionGuard guard(dm.connection());
    auto run = [&dm](const QString& object) -> db::StoredProc& {
        db::StoredProc& p = dm.proc(object);
        p.clearParams();
        return p;
    };
    run(QStringLiteral("Proc_Bstattorol_Beszuras_Mind")).execute();
    db::StoredProc& passes = run(QStringLiteral("Proc_Btorol_Beszuras_Mind"));
    passes.setParam(QStringLiteral("TOROLNULLALK"),
                    SettingOn(dm, QStringLiteral("TOROLNULLALK")) ? QStringLiteral("Y") : QStringLiteral("N"));
    passes.execute();
    run(QStringLiteral("Proc_Ktorol_Beszuras_Mind")).execute();
    run(QStringLiteral("Proc_Rendjegyt_Beszuras_Mind")).execute();
    FreezeTimetable(dm, operatorKey, today);
    guard.commit();
    // The archiving added a row of -1 to the kept day counts for every entry, pass and line it
    // moved: summed up now, once, not by the first desk that reads today's count.
    db::ActionGuard summing(dm.connection());
    run(QStringLiteral("Proc_Napi_Darabok_Tomorit")).execute();
    summing.commit();
    return true;
}

CardReader PrepareCardReader(db::DataModule& dm, QSerialPort& port) {
    if (!SettingOn(dm, QStringLiteral("OLVASOCOMVAN"))) {
        if (port.isOpen()) port.close();
        return CardReader::None;
    }
    const bool ok = OpenComPort(port, setting(dm, QStringLiteral("OLVASOCOM")).toInt(),
                                setting(dm, QStringLiteral("OLVASOCOMBR")).toString());
    return ok ? CardReader::Opened : CardReader::NotFound;
}

bool DeactivateIdleProducts(db::DataModule& dm, const QDateTime& now) {
    if (!SettingOn(dm, QStringLiteral("KAJAINAKTIV"))) return false;
    // Every product goes inactive first: a failure between the two statements would
    // otherwise leave the whole catalogue withdrawn. Archived lines kept from a pass deleted as
    // sold in error moved nothing: their stock went back.
    db::ActionGuard guard(dm.connection());
    db::Query q(dm.connection(), QStringLiteral("DeactivateIdleProducts"));
    q.clearSql();
    q.addLine(QStringLiteral("UPDATE KAJA"));
    q.addLine(QStringLiteral("Set AKTIV='F'"));
    db::runAgainWhenADeskCommitted(dm.connection(), [&q] { q.execSql(); });
    q.clearSql();
    for (const char* line : {"UPDATE KAJA", "Set AKTIV='T'", "where Azon in (", "select DISTINCT tb.kajaazon from(",
                             "select distinct Kajaazon", "FROM KTORZS", "WHERE cast(DATUM as date)>:Nap", "union all",
                             "select distinct Kajaazon", "FROM KTOROL", "WHERE cast(DATUM as date)>:Nap",
                             "and coalesce(HIBAS,'F')<>'T'", ") as tb)"})
        q.addLine(QString::fromLatin1(line));
    q.setParam(QStringLiteral("Nap"), now.addDays(-setting(dm, QStringLiteral("KAJAINAKTIVNAP")).toInt()));
    db::runAgainWhenADeskCommitted(dm.connection(), [&q] { q.execSql(); });
    db::Dataset& kaja = ProductLists(dm).products();
    kaja.close();
    kaja.open();
    guard.commit();
    return true;
}

void SelectCurrency(db::DataModule& dm) {
    db::Dataset& valuta = dm.dataset(QStringLiteral("Valuta"));
    valuta.locate(QStringLiteral("AZON"), setting(dm, QStringLiteral("VALUTAAZON")));
    valuta.fetchAll();
    dm.dataset(QStringLiteral("ValutaBJ")).fetchAll();
}

namespace {

// The dataset each loading step opens (none for the steps that open nothing).
const char* const kOpened[kLoadingSteps + 1] = {
    nullptr, "Alkcsoptagsag", "Rendszer", "Temp_Kep", "Alkcsopjogok", "Alkjogok", "KTorzsQuery1", "BTorzsQuery1",
    "Berletcsop", "Dijszabas", "Tagok", "Tagokcsop", "Tagokeanok", "Berletek", "Berletcsoptagsag", "Fizmod", "Epulet",
    // The credit totals again, shown nowhere: the
    // "Hitel" list of step 28 is the one shown.
    nullptr, "LekerdezesB", "LekerdezescsopB", "LekerdezesK", "Edzestipus", "Edzestipberletcsop", "Napok",
    "Dijszabascsop", "Dijszabas", "Berletrerafizet", "Berletfocsop", "Hitel", nullptr, "Ntakfkat", "Ntakakat", nullptr,
    nullptr};

// Of the datasets the loading opens, those whose first row costs the engine reading many
// rows: the credit totals group and sort every open credit row. They are read ahead while
// the loading window waits.
const char* const kReadAhead[] = {"Hitel"};

// The datasets the preparation before the loading bar opens.
QStringList PreparedDatasets() {
    const auto session = [](db::SessionTable table) { return db::sessionTableName(table); };
    return {QStringLiteral("Elado"),
            session(db::SessionTable::Operators),
            QStringLiteral("Regceg"),
            session(db::SessionTable::Units),
            QStringLiteral("Alkcsop"),
            QStringLiteral("Raktar"),
            QStringLiteral("Kapu"),
            QStringLiteral("Valuta"),
            QStringLiteral("ValutaBJ"),
            session(db::SessionTable::Workstations),
            session(db::SessionTable::TillDays)};
}

// The datasets the preparation and the loading open, in their order.
QList<db::Dataset*> LoadingDatasets(db::DataModule& dm) {
    QStringList names = PreparedDatasets();
    for (const char* name : kOpened)
        if (name && !names.contains(QString::fromLatin1(name))) names << QString::fromLatin1(name);
    QList<db::Dataset*> datasets;
    for (const QString& name : names)
        if (db::Dataset* d = dm.findDataset(name); d && !d->sql().isEmpty()) datasets << d;
    return datasets;
}

}  // namespace

QStringList LoadingStatements(db::DataModule& dm) {
    QStringList statements;
    for (db::Dataset* d : LoadingDatasets(dm)) statements << d->sql();
    // The operator's rights, read as the main window opens.
    return statements + ui::rightsStatements();
}

QStringList ReadAheadStatements(db::DataModule& dm) {
    QStringList statements;
    for (const char* name : kReadAhead)
        if (db::Dataset* d = dm.findDataset(QString::fromLatin1(name)); d && d->paramNames().isEmpty())
            statements << d->sql();
    return statements;
}

void RunLoadingStep(db::DataModule& dm, int step, int operatorKey) {
    if (step < 1 || step > kLoadingSteps) return;
    if (step == 29) {
        const int row = WriteLoginShiftRow(dm, operatorKey, setting(dm, QStringLiteral("VALUTAAZON")));
        // The shift rows read again, on the new row: the session takes its till day from there.
        db::Dataset& shifts = db::shiftRows(dm);
        shifts.close();
        shifts.open();
        if (!shifts.locate(QStringLiteral("AZON"), row))
            throw db::DbError(QStringLiteral("A műszak sora nem található: %1").arg(row), 0, 0,
                              db::sessionTableName(db::SessionTable::TillDays));
        return;
    }
    if (kOpened[step]) opened(dm, QString::fromLatin1(kOpened[step]));
}

}  // namespace kelvora::startup
