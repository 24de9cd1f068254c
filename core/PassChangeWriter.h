#pragma once
// Writing one change to a sold pass as one operator action: the change procedure, its row
// of the change log (tied by the database to the button's rights entry), and when the
// change is paid the cash-ledger row with the member-card debit or the split lines that
// belong to it (or, from the course window, a course payment). All of it lands or none.
#include "core/PassChangeRules.h"
#include "core/PaymentMode.h"
#include "database/Decimal.h"

#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

namespace db {
class Connection;
class DataModule;
}  // namespace db

namespace kelvora {

class SplitPayment;

struct PassChangePayment {
    db::Decimal amount;  // signed: positive taken in, negative paid out
    PaymentMode mode = PaymentMode::Cash;
    QString tag;             // the ledger row's fixed text
    bool debitCard = false;  // mode 3 of the common pattern: the member's card pays (or is paid)
    int courseMember = 0;    // TANFOLYAMTAGOKAZON: a course payment in place of the ledger row
    QString courseNote;      // the course payment's remark
};

struct PassChangeAction {
    int passKey = 0;
    int memberId = 0;
    QString memberName;
    int operatorId = 0;
    int unitId = 0;
    // The dialog's own change procedure(s).
    std::function<void(db::Connection&)> change;
    // The change-log row: the window and the button that opened the dialog.
    QString formName = QStringLiteral("Form1");
    QString component;
    int logValue = 0;
    QString note;
    std::optional<PassChangePayment> payment;
    // Mixed payment: the split dialog that was confirmed, and the direction as its sign.
    SplitPayment* split = nullptr;
    ChangeDirection direction = ChangeDirection::Add;
};

struct PassChangeOutcome {
    int ledgerEntry = 0;
    int coursePayment = 0;
};

// Throws db::DbError; nothing of the change stays then.
PassChangeOutcome WritePassChange(db::Connection& connection, const PassChangeAction& action);

// PROC_BTORZS_MODOSITAS_ALKALOM: occasions added and dates moved.
void MovePass(db::Connection& connection, int passKey, int occasions, const DayMoves& moves);

// PROC_BTORZS_MODOSITAS_KULCS: the locker key handed out with the pass (its number as text)
// or taken back.
void SetLockerKey(db::Connection& connection, int passKey, bool issued, const QString& key);

// PROC_BTORZS_MODOSITAS_RESZLET: the pass's open instalments moved by `instalments` (signed).
void MoveInstalments(db::Connection& connection, int passKey, int instalments);

// PROC_BTORZS_MODOSITAS_SZUNNAP: the suspension set (or cleared with null days) and the
// expiry and the last day of validity moved by `days`.
void SetSuspension(db::Connection& connection, int passKey, int days, const QVariant& from, const QVariant& until);

// PROC_BTORZS_TORLES as one action: the pass moved to the archive (BTOROL) with the reason
// ('T' sold in error, 'F' run out) and the deleting operator.
void DeletePass(db::Connection& connection, int passKey, int operatorId, bool faulty);

// The member's card balance (0 for a member not found).
db::Decimal CardBalance(db::Connection& connection, int memberId);
// "A tag kártyáján csak 1500 Ft. összeg van!"
QString CardBalanceRefusal(const db::Decimal& balance);

// The pass list (BTorzsQuery1) reopened on the pass with this key, found by key so that the
// next button acts on the same pass; when the pass is gone the list stands on its first row.
void ReloadPassListOn(db::DataModule& dm, int passKey);

}  // namespace kelvora
