#pragma once
// The loading window's steps, each on the data module alone, so each can be run and
// checked by itself. The loading window (About2Unit) runs them in order and turns a
// failure into "Adatbázis szervert nem találom! (" + step + ")".
#include "core/WorkstationSettings.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <stdexcept>

class QSerialPort;

namespace db {
class DataModule;
}

namespace kelvora::startup {

// The operator key of the argument string names no one who may work here: unknown,
// withdrawn, not allowed to log in, or the system's own operator.
class OperatorRefused : public std::runtime_error {
public:
    explicit OperatorRefused(int key);
    int key() const { return key_; }
    QString message() const;

private:
    int key_;
};

// "Adatbázis szervert nem találom! (" + position + ")"
QString ServerNotFoundMessage(int position);

// Seller and operator lists open, Alk on the operator (OperatorRefused otherwise), the
// company record open, Egyseg on the operator's unit and Elado on the unit's seller.
void LoadOperatorAndUnit(db::DataModule& dm, int operatorKey);

// "[" + unit name + "]" for the main window's information list.
QString UnitInformationLine(db::DataModule& dm);

// "Vellomar (" + database version + ")." + file version + " v. / " + unit name.
QString MainWindowCaption(db::DataModule& dm, const QString& fileVersion);

// Operator groups and warehouses open, Raktar on the unit's warehouse; gates and
// currencies open.
void OpenGroupsStockAndCurrencies(db::DataModule& dm);

// Ibini on the workstation's settings row, made through PROC_IBINI_BESZURAS when there
// is none. True when it had to be made.
bool LocateSettingsRow(db::DataModule& dm, int workstation, const QString& workstationText);

// Kapu on the workstation's gate, or on the first gate when no gate has its key.
void SelectGate(db::DataModule& dm);

// Elado on the workstation's seller when an active seller has its key (else it stays
// on the unit's seller).
void SelectSeller(db::DataModule& dm);

// The workstation's settings row as the start-up placed it, before the session takes it.
WorkstationSettings PlacedSettings(db::DataModule& dm);

// Starts the outside SMS program from the program's folder when the workstation asks
// for it and it is not running yet. True when it was started.
bool StartSmsProgram(db::DataModule& dm, const QString& programFolder);

// The server workstation's daily work: the archives and the freeze of today's
// timetables, committed together, then the day counts kept summed up. False on other
// workstations (nothing is run).
bool RunServerArchiving(db::DataModule& dm, int operatorKey, const QDate& today);

// The card reader's port as the workstation asks: opened, or closed when it has none.
enum class CardReader { None, Opened, NotFound };
CardReader PrepareCardReader(db::DataModule& dm, QSerialPort& port);

// With the workstation's switch on, every product without a stock movement (kept or
// archived) after `now` minus the configured days becomes inactive; both statements
// land together or not at all. False when the switch is off.
bool DeactivateIdleProducts(db::DataModule& dm, const QDateTime& now);

// Valuta on the workstation's currency; currencies and their notes read whole.
void SelectCurrency(db::DataModule& dm);

// Steps 1 … 33 of the loading bar: the datasets that stay open for the whole run,
// and at step 29 the operator's log-in shift row.
inline constexpr int kLoadingSteps = 33;
void RunLoadingStep(db::DataModule& dm, int step, int operatorKey);

// The statements of the datasets the preparation and the loading steps open and those the
// operator's rights are read with, to be prepared ahead on a fresh attachment (EarlyAttach).
QStringList LoadingStatements(db::DataModule& dm);
// Of those, the statements without parameters whose first row is costly: read ahead the
// way their dataset's open reads them.
QStringList ReadAheadStatements(db::DataModule& dm);

}  // namespace kelvora::startup
