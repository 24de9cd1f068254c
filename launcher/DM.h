#pragma once
// The launcher's data module: the one connection and transaction, the operators who may
// log in (read once per openAlk, with the one chosen), the update rows `Frissites`, the
// programs `Exe`, the system row `Rendszer` and the two procedure objects.
#include "database/Connection.h"
#include "database/DataModule.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <exception>
#include <optional>

namespace verevo {

struct AlkRow {
    int azon = 0;
    QString nev;
    QString jelszo;  // hash of the operator code; empty for an operator without one
};

struct FrissitesRow {
    int azon = 0;
    QString megnev;
    QDateTime datum;
    QByteArray fajl;
};

class TDM {
public:
    TDM();
    ~TDM();

    db::Connection IBDatabase1;
    db::DataModule& module() { return *module_; }

    void attach(const db::ConnectionParams& params);
    bool isConnected() const { return IBDatabase1.isAttached(); }
    void disconnect();
    // Commit-retaining, then disconnect.
    void commitAndDisconnect();

    // Number of connections attached to the database (`IBDatabaseInfo1`).
    int attachedUserCount() { return IBDatabase1.attachedUserCount(); }

    // `Rendszer`: its first row's remote-exit flag and clock switch.
    void openRendszer();
    QString rendszer(const QString& column);

    // `Alk`: every active operator by name.
    void openAlk();
    QList<AlkRow> alk();
    std::optional<AlkRow> currentAlk();
    int currentAlkIndex();
    void setCurrentAlkIndex(int index);
    // Moves the current row to the operator with that key; false (row unchanged) when not listed.
    bool locateAlk(int azon);

    // `Exe`: the program of the first active row, empty when there is none.
    void openExe();
    QString firstExeProgram();

    // `Frissites`: the active update rows with their packages, oldest release first.
    QList<FrissitesRow> readFrissites();

    // `P_Alk_Modositas_Jelszo`: stores a new code hash for an operator.
    void changeOperatorCode(int azon, const QString& hash);
    // `P_Szerver_Ido`: asks the server's time (the launcher reads nothing back).
    void askServerTime();

private:
    db::Dataset& ds(const char* name) { return module_->dataset(QString::fromLatin1(name)); }
    std::unique_ptr<db::DataModule> module_;
    // The operators who may log in, read by openAlk, and the one chosen among them (-1: none).
    QList<AlkRow> operators_;
    int chosen_ = -1;
};

// The technical detail of a failure, for the "Részletek" part of a message.
QString errorDetail(const std::exception& e);

}  // namespace verevo
