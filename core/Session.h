#pragma once
// The front desk's session: who is on duty since when, for which business unit and
// warehouse, at which workstation with which settings, with which seller, currency and
// gate, the till day of the operator on duty, and the unit picked on each booking board.
// The main window owns it; the program's wiring hands it to a window's constructor beside
// the Clock; only core's program-row helpers and the unit switch, shared by the programs,
// reach it through FindSession. The data
// module's current rows (Alk, Egyseg, Raktar, Ibini, Elado, Kapu) are kept on it, but when
// a dialog has moved one of them for its own purposes, what the session says is what
// holds: the shift rows and the operator keys written by the front desk come from here.
#include "core/RowValues.h"
#include "core/TillDay.h"
#include "core/WorkstationSettings.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>

namespace db {
class Connection;
class DataModule;
}  // namespace db
namespace ui {
class WindowRegistry;
}

namespace kelvora {

// The unit selected on each booking board; 0 until one is first selected.
class BoardUnits {
public:
    int GetSelectedSunbed() const { return sunbed_; }
    int GetSelectedCourt() const { return court_; }
    int GetSelectedAerobicSlot() const { return aerobicSlot_; }
    int GetSelectedMassageBed() const { return massageBed_; }
    int GetSelectedPoolSlot() const { return poolSlot_; }

    void setSelectedSunbed(int unit) { sunbed_ = unit; }
    void setSelectedCourt(int unit) { court_ = unit; }
    void setSelectedAerobicSlot(int slot) { aerobicSlot_ = slot; }
    void setSelectedMassageBed(int unit) { massageBed_ = unit; }
    void setSelectedPoolSlot(int slot) { poolSlot_ = slot; }

private:
    int sunbed_ = 0;
    int court_ = 0;
    int aerobicSlot_ = 0;
    int massageBed_ = 0;
    int poolSlot_ = 0;
};

class Session : public QObject {
    Q_OBJECT
public:
    explicit Session(QObject* parent = nullptr);

    // The operator on duty.
    int operatorKey() const { return operatorKey_; }
    QString operatorName() const { return operatorName_; }
    // When the shift of the operator on duty began.
    QDateTime SessionStart() const { return start_; }
    int unitKey() const { return unitKey_; }
    QString unitName() const { return unitName_; }
    int warehouseKey() const { return warehouseKey_; }
    // Key of the workstation's settings row (IBINI.AZON).
    int workstation() const { return workstation_; }
    int sellerKey() const { return sellerKey_; }
    // IBINI.VALUTAAZON: the currency the shift rows are written in (may be null).
    QVariant currencyKey() const { return currency_; }
    int gateKey() const { return gateKey_; }
    bool hasOperator() const { return operatorKey_ > 0; }
    // A column of the operator's own row (ALK) as it stood when they came on duty.
    QVariant operatorValue(const QString& column) const { return operatorRow_.value(column.toUpper()); }
    // Whether the operator's tills must be opened and closed (ALK.KASSZAELLENOR).
    bool operatorTillControlled() const;
    // ALK.CAPSLOCK 'F': Caps Lock goes off when this operator comes on duty.
    bool operatorCapsLockOff() const;
    // The business unit the operator works in by default (ALK.EGYSEGAZON).
    QVariant operatorUnitKey() const { return operatorValue(QStringLiteral("EGYSEGAZON")); }

    // The workstation's settings row, read once at the start; only the settings window
    // hands out a new value, after it stored the row.
    const WorkstationSettings& settings() const { return settings_; }
    // A new value of the own row (another workstation's row is ignored); announced.
    void setSettings(const WorkstationSettings& settings);
    // The settings window stored an operator's row: when it is the operator on duty's, the
    // session holds it from now on (announced as an operator change).
    void setOperatorRow(const RowValues& row);

    // The till day of the operator on duty.
    const TillDay& tillDay() const { return tillDay_; }
    // Reads the shift row `shiftRow` as the database holds it now (the log-in and the
    // operator switch name it); announced.
    void readTillDay(db::Connection& connection, int shiftRow);
    // Reads the same shift row again: after the till window opened or closed a till.
    void rereadTillDay(db::Connection& connection);

    BoardUnits& boards() { return boards_; }
    const BoardUnits& boards() const { return boards_; }

    // Takes everything but SessionStart from the data module's current rows, where the
    // start-up left them (the settings and the till day too).
    void takeFrom(db::DataModule& dm);
    // The shift of the operator on duty began now: at creation and at every switch.
    void setSessionStart(const QDateTime& start) { start_ = start; }
    // A new operator on duty, whose shift begins at `start`, with their own row.
    void setOperator(int key, const QString& name, const QDateTime& start, const RowValues& row = {});
    // Another business unit in force, with its warehouse.
    void setUnit(int key, const QString& name, int warehouseKey);

    // Puts the data module's rows back on the session: Alk on the operator, Egyseg on
    // the unit, Raktar on the warehouse, Ibini on the settings row, Elado on the
    // seller, Kapu on the gate. Datasets that are closed stay closed.
    void positionRows(db::DataModule& dm) const;

signals:
    void operatorChanged();
    void unitChanged();
    void settingsChanged();
    void tillDayChanged();

private:
    int operatorKey_ = 0;
    QString operatorName_;
    QDateTime start_;
    int unitKey_ = 0;
    QString unitName_;
    int warehouseKey_ = 0;
    int workstation_ = 0;
    int sellerKey_ = 0;
    QVariant currency_;
    int gateKey_ = 0;
    RowValues operatorRow_;
    WorkstationSettings settings_;
    TillDay tillDay_;
    BoardUnits boards_;
};

// What holds the front desk's session: the main window.
class SessionOwner {
public:
    virtual ~SessionOwner() = default;
    virtual Session& session() = 0;
};

// The session of the front desk's main window; null when the program names no window for it.
// For core's helpers that serve every program's windows.
Session* FindSession(const ui::WindowRegistry& windows);
// The session the program's wiring hands to a window's constructor (the main window's,
// which is created now if need be); throws when the program names no window for it.
Session& DeskSession(const ui::WindowRegistry& windows);

}  // namespace kelvora
