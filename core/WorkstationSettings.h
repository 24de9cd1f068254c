#pragma once
// The workstation's settings row (IBINI), read once into a value: the start-up reads it, the
// session holds it, and only the settings window hands out a new one when it stores the row.
// Windows read the typed accessors; a column without one yet is read by its name.
#include "core/RowValues.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <utility>

namespace db {
class Connection;
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class Session;

class WorkstationSettings {
public:
    // No row: every switch off, every text empty, every number 0.
    WorkstationSettings() = default;
    explicit WorkstationSettings(RowValues row) : columns_(std::move(row)) {}
    // The row of that key as the database holds it now; empty when there is none.
    static WorkstationSettings read(db::Connection& connection, int workstation);
    // The dataset's current row (the edit buffer while it is edited); empty without one.
    static WorkstationSettings fromRow(const db::Dataset& row);

    bool isEmpty() const { return columns_.isEmpty(); }
    // IBINI.AZON: the key the shift rows and baskets of this workstation carry.
    int key() const { return number(QStringLiteral("AZON")); }

    // The main window.
    // Caption of tab `page` (0-based, FULL1…FULL10); empty keeps the design caption.
    QString tabCaption(int page) const { return text(QStringLiteral("FULL%1").arg(page + 1)); }
    QString runningText() const { return text(QStringLiteral("FUTOSZOVEG")); }
    int idleExitMinutes() const { return number(QStringLiteral("URESIDO")); }
    int displayClearMinutes() const { return number(QStringLiteral("LCDTOROLIDO")); }
    bool syncClock() const { return flag(QStringLiteral("IDOSZINKRON")); }
    bool backupOnExit() const { return flag(QStringLiteral("BACKUP")); }
    bool zeroStockOnExit() const { return flag(QStringLiteral("RAKTARNULLAZAS")); }
    bool cameraEnabled() const { return flag(QStringLiteral("CAMERA")); }

    // The till.
    // Whether the tills of this workstation must be opened and closed (KASSZAELLENOR).
    bool tillControlled() const { return flag(QStringLiteral("KASSZAELLENOR")); }
    // IBINI.VALUTAAZON: the currency the shift rows are written in (may be null).
    QVariant currencyKey() const { return value(QStringLiteral("VALUTAAZON")); }

    // Printers and what is printed without asking.
    QString a4Printer() const { return text(QStringLiteral("PRINTERA4")); }
    QString receiptPrinter() const { return text(QStringLiteral("PRINTERBLOKK")); }

    // Any column by its name, for one without an accessor yet.
    QVariant value(const QString& column) const { return columns_.value(column.toUpper()); }
    QString text(const QString& column) const { return value(column).toString(); }
    // Only "T" switches on.
    bool flag(const QString& column) const;
    int number(const QString& column) const { return value(column).toInt(); }

    // The same row with one column changed, as the value a window hands out after storing it.
    WorkstationSettings with(const QString& column, const QVariant& v) const;

private:
    RowValues columns_;
};

QVariant WorkstationSetting(db::DataModule& dm, int workstation, const QString& column);
// This workstation's setting from the data module's current Ibini row; empty when the list
// is closed or has no current row.
QVariant CurrentWorkstationValue(db::DataModule& dm, const QString& column);

// The columns of a workstation's settings row and their new values, in the order written.
using WorkstationColumns = QList<std::pair<QString, QVariant>>;

// The one writer of the session's own workstation row outside the settings window (a sale
// window's print switch, a list's filter, the photo folder, the invoice language): the columns
// are stored at once as their own action, the data module's Ibini list reads them again and the
// session holds the new values.
void StoreWorkstationValue(db::DataModule& dm, Session& session, const QString& column, const QVariant& value);
void StoreWorkstationFlag(db::DataModule& dm, Session& session, const QString& column, bool on);
void StoreWorkstationValues(db::DataModule& dm, Session& session, const WorkstationColumns& columns);
// A counter column of the row (a numbered print) raised by one in its own action; the new count,
// which the session holds too.
int RaiseWorkstationCounter(db::DataModule& dm, Session& session, const QString& column);
// A window that edits the row itself (the backup settings) hands the stored row here: the
// data module's Ibini list reads it again and the session holds it.
void WorkstationRowStored(db::DataModule& dm, Session& session, const WorkstationSettings& stored);
// That writer handed to a window as one call (a print switch, a remembered folder).
using WorkstationWriter = std::function<void(const QString& column, const QVariant& value)>;
WorkstationWriter SessionWorkstationWriter(db::DataModule& dm, Session& session);

// The statement behind them, in the caller's action: only for writes the session does not hold
// yet (the start-up's sealing of passwords) or puts back in the same action (the till report's
// forced switches). False when the row is missing.
bool WriteWorkstationRow(db::Connection& connection, int workstation, const WorkstationColumns& columns);

}  // namespace kelvora
