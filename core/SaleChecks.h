#pragma once
// The nine checks a pass or day-ticket sale must pass before it is recorded: prerequisite
// pass, student card, card balance, credit limit, day-ticket group, new members only, one
// instalment pass per type, confirmed split payment and age limit. The facts are read from
// the database apart from the judgement, so the judgement is a pure function.
#include "core/PaymentMode.h"
#include "database/Decimal.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

namespace kelvora {

// Which dialog the checks run for: the day-ticket dialog (0) or the pass sale (1).
enum class SaleCheckKind { DayTicket = 0, PassSale = 1 };

// What the sale dialog hands over: its current member and type and its own fields.
struct SaleCheckRequest {
    SaleCheckKind kind = SaleCheckKind::PassSale;
    int memberId = 0;    // the current member (Tagok)
    int passTypeId = 0;  // the current type (Berletek)
    PaymentMode payment = PaymentMode::Cash;
    QString payerCode;            // member code of the payer (card, credit, mixed)
    db::Decimal price;            // the dialog's price field; an empty field counts as 0
    db::Decimal rate;             // ERTEK of the chosen KAMAT row (credit surcharge)
    bool groupSale = false;       // "Csoport" (pass sale only)
    int groupId = 0;              // the chosen member group
    bool instalments = false;     // "Részlet :" (pass sale only)
    bool splitConfirmed = false;  // TEgyebfizmod::WasConfirmed
    int workstation = 0;          // IBINI row: CSAKUJTAGNAKNAP
};

// A member found by the payer code.
struct SalePayer {
    int id = 0;
    QString name;
    db::Decimal balance;      // TAGOK.OSSZEG
    db::Decimal creditLimit;  // TAGOK.HITELKERET
    db::Decimal openCredit;   // unsettled HTORZS lines
};

// Everything the judgement reads.
struct SaleCheckFacts {
    QDateTime now;
    // The type.
    QStringList prerequisiteNames;   // FUGGOBERLETMEGNEV of the type's prerequisites; empty: none
    bool holdsPrerequisite = false;  // the member bought one of them at any time
    bool studentType = false;        // BERLETEK.DIAK = 'T'
    bool newMembersOnly = false;     // BERLETEK.CSAKUJTAGNAK = 'T'
    int maxAge = 0;                  // BERLETEK.MAXELETKOR, 0: no limit
    // The member.
    QString memberStudentFlag;             // TAGOK.DIAK
    QDate studentCardUntil;                // TAGOK.DIAKDATUM, null when empty
    QDate birthDate;                       // TAGOK.SZULDATUM, null when empty
    bool olderPurchase = false;            // a purchase before the new-member window (check 6)
    bool hasInstalmentPassOfType = false;  // check 7
    std::optional<SalePayer> payer;        // by the payer code
};

struct SaleCheckOutcome {
    bool passed = true;
    // Refusals and notes in the order of the checks, for the dialog's notices.
    QStringList notices;
    // Check 2 failed in the pass sale: the student-card dialog is to be shown.
    bool showStudentCard = false;
    // Check 3 failed for a payer who was found: the card top-up dialog is to be shown.
    bool offerTopUp = false;
};

// The judgement alone.
SaleCheckOutcome JudgeSale(const SaleCheckRequest& request, const SaleCheckFacts& facts);

// Whole years between a birth date and today: the day difference divided by 365.25, truncated.
int AgeInYears(const QDate& birthDate, const QDate& today);

// An amount as the operator reads it in a message: no trailing zeros, decimal comma.
QString OperatorAmountText(const db::Decimal& amount);
// A money column's value as read from a row (a decimal, a number or its text); null is 0.
db::Decimal AmountOf(const QVariant& value);

// The checks with their facts read from the database (the TBerleteladas::CheckSaleRules of
// both the pass sale and the day-ticket dialog).
class SaleChecks {
public:
    explicit SaleChecks(db::Connection& connection);
    SaleCheckFacts ReadFacts(const SaleCheckRequest& request, const QDateTime& now);
    SaleCheckOutcome CheckSaleRules(const SaleCheckRequest& request, const QDateTime& now);
    // The member whose card code is the code, with balance, credit limit and open credit.
    std::optional<SalePayer> FindPayer(const QString& code);

private:
    db::Connection& conn_;
};

inline const QString kSplitNotConfirmed =
    QStringLiteral("Nem töltötted ki jól az egyéb fizetési mód mezőit vagy mégse gombot nyomtál!");

// Inside a sale's action, right before its card debit: locks the member's row so no other desk
// debits the card until this action ends, and throws db::DbError(refusal) when the balance the
// database holds now is below the amount.
void RequireCardBalance(db::Connection& connection, int memberId, const db::Decimal& amount, const QString& refusal);

// A sale window's price field read back: blanks between thousands allowed, decimal comma or
// point; nothing when it is empty or no number, so an emptied field never sells for 0.
std::optional<db::Decimal> PriceFromText(const QString& text);

}  // namespace kelvora
