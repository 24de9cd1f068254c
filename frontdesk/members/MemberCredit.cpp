/*
 * Holds the rules and database steps of buying on credit and settling it. A purchase raises the
 * member's credit sum and adds an item to HTORZS; items are then marked for settling, and
 * settleCredit closes the marked ones and returns the rows and total for the receipt. Each change
 * of several steps runs under one ActionGuard and counts only when its commit is reached. Amounts
 * stay db::Decimal throughout, so no binary rounding creeps in.
 */
#include "frontdesk/members/MemberCredit.h"

#include "database/ActionGuard.h"
#include "database/Connection.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "shared/FlagColumn.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QSignalBlocker>

namespace kelvora {

// Each entry carries two values: the rate itself as its ordinary data and the row's key under
// kRateKeyRole. Signals are blocked so that refilling doesn't look like a choice by the operator.
void FillRateChoice(db::Connection& conn, QComboBox* choice) {
    const QSignalBlocker block(choice);
    choice->clear();
    db::Query q(conn);
    q.setSql(QStringLiteral("select AZON, MEGNEV, ERTEK from KAMAT order by ERTEK"));
    q.open();
    for (; !q.eof(); q.next()) {
        choice->addItem(q.field(1).toString(), q.field(2));
        choice->setItemData(choice->count() - 1, q.field(0), kRateKeyRole);
        // The rate with key 1 is preselected wherever the order by value puts it.
        if (q.field(0).toInt() == 1) choice->setCurrentIndex(choice->count() - 1);
    }
}

// The rate is a fraction: a base of 1999 at 0.05 gives 2098.95, which is 20989500 units at four
// decimals, and the whole division by 10000 leaves 2098.
db::Decimal creditWithSurcharge(const db::Decimal& base, const db::Decimal& rate) {
    const db::Decimal raised = (db::Decimal::fromInt(1) + rate) * base;
    // Truncated, not rounded: the units beyond the forint are dropped.
    const std::int64_t whole = raised.rescaled(4).units() / 10000;
    return db::Decimal::fromInt(whole);
}

// Takes one to twelve digits with an optional sign and blanks around them: " +500 " gives 500,
// while "12,5", "1 000" and an empty text give no value. A minus sign is let through here;
// creditWithinLimit turns such an amount down.
std::optional<db::Decimal> wholeAmount(const QString& typed) {
    static const QRegularExpression whole(QStringLiteral("^\\s*[-+]?\\d{1,12}\\s*$"));
    if (!whole.match(typed).hasMatch()) return std::nullopt;
    // The plus sign is removed before parsing, so the parser sees digits with at most a minus.
    return db::Decimal::parse(typed.trimmed().remove(QLatin1Char('+')));
}

// The limit itself may be reached: with 8000 owed and a limit of 10000, 2000 passes and 2001 does
// not. Zero and negative amounts never pass.
bool creditWithinLimit(const db::Decimal& creditSum, const db::Decimal& limit, const db::Decimal& amount) {
    return amount > db::Decimal() && creditSum + amount <= limit;
}

// The raised sum and the new item belong together; a failure in either procedure leaves the
// function before the commit. The limit is not tested here, so the caller has to do it first.
void recordCreditPurchase(db::Connection& conn, const CreditPurchase& purchase) {
    db::ActionGuard guard(conn);
    // The sum first: it locks the member's row, so a second desk waits or is refused.
    db::StoredProc raise(conn, QStringLiteral("Proc_Hitelosszeg_Emeles"), QStringLiteral("PROC_HITELOSSZEG_EMELES"));
    raise.setParam(QStringLiteral("TAGOKAZON"), purchase.memberId);
    raise.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(purchase.amount));
    raise.execute();
    db::StoredProc item(conn, QStringLiteral("Proc_HTorzs_Beszuras"), QStringLiteral("PROC_HTORZS_BESZURAS"));
    item.setParam(QStringLiteral("MEGNEV"), purchase.item);
    item.setParam(QStringLiteral("TAGOKAZON"), purchase.memberId);
    item.setParam(QStringLiteral("BTORZSAZON"), QVariant());
    item.setParam(QStringLiteral("KTORZSAZON"), QVariant());
    item.setParam(QStringLiteral("KAMATAZON"), purchase.rateId);
    item.setParam(QStringLiteral("MEGJEGY"), purchase.remark);
    // A quantity of 1 makes OSSZEG * MENNYISEG, which the totals below add up, equal to the amount
    // the sum was raised by.
    item.setParam(QStringLiteral("MENNYISEG"), QVariant::fromValue(db::Decimal::fromInt(1)));
    item.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(purchase.amount));
    item.setParam(QStringLiteral("EGYSEGAZON"), purchase.unitId);
    item.setParam(QStringLiteral("ALKAZON"), purchase.operatorId);
    item.execute();
    guard.commit();
}

// All the items are marked or unmarked in one action, and an empty list starts none.
void markCreditItems(db::Connection& conn, const QList<int>& items, bool forSettling) {
    if (items.isEmpty()) return;
    db::ActionGuard guard(conn);
    db::StoredProc mark(conn, QStringLiteral("Proc_HTorzs_Jeloles"), QStringLiteral("PROC_HTORZS_JELOLES"));
    for (int item : items) {
        // One procedure object serves all items; the values of the item before are dropped first.
        mark.clearParams();
        mark.setParam(QStringLiteral("AZON"), item);
        mark.setParam(QStringLiteral("RENDEZESALATT"), flagText(forSettling));
        mark.execute();
    }
    guard.commit();
}

// Settles the items marked for the member, not a list from the caller, so markCreditItems has to
// come first.
SettledCredit settleCredit(db::Connection& conn, const CreditSettlement& settlement) {
    SettledCredit settled;
    db::ActionGuard guard(conn);
    db::Query marked(conn);
    // Any one marked open item will do: it is remembered by key, and after the settling it leads
    // to the ledger line that closed it.
    marked.setSql(
        QStringLiteral("select first 1 AZON from HTORZS where TAGOKAZON = :T and HITELRENDEZVE = 'F' "
                       "and HITELRENDEZESALATT = 'T'"));
    marked.setParam(QStringLiteral("T"), settlement.memberId);
    marked.open();
    // With nothing marked, the procedure is not called and the result comes back as it was
    // created.
    if (marked.eof()) return settled;
    const QVariant oneItem = marked.field(0);
    marked.close();

    db::StoredProc settle(conn, QStringLiteral("Proc_HTorzs_Rendezes"), QStringLiteral("PROC_HTORZS_RENDEZES"));
    settle.setParam(QStringLiteral("TAGOKAZON"), settlement.memberId);
    settle.setParam(QStringLiteral("FIZMODAZON"), settlement.paymentMode);
    settle.setParam(QStringLiteral("EGYSEGAZON"), settlement.unitId);
    settle.setParam(QStringLiteral("ALKAZON"), settlement.operatorId);
    settle.execute();

    // What the receipt lists is what this settlement closed: the items of its ledger line,
    // found by the line's index and sorted after (walking the key's index in its order would
    // pass every credit line of the club).
    db::Query entry(conn);
    // The test for 'T' makes sure that the item really was closed before its ledger line is used.
    entry.setSql(QStringLiteral("select TTORZSAZON from HTORZS where AZON = :A and HITELRENDEZVE = 'T'"));
    entry.setParam(QStringLiteral("A"), oneItem);
    entry.open();
    settled.ledgerEntry = entry.eof() ? 0 : entry.field(0).toInt();
    entry.close();
    db::Query items(conn);
    items.setSql(
        QStringLiteral("select MEGNEV, OSSZEG, MENNYISEG, OSSZEG * MENNYISEG as ERTEK from HTORZS "
                       "where TTORZSAZON = :L and TAGOKAZON = :T order by AZON + 0"));
    items.setParam(QStringLiteral("L"), settled.ledgerEntry);
    items.setParam(QStringLiteral("T"), settlement.memberId);
    items.open();
    for (; !items.eof(); items.next()) {
        QVariantMap row;
        // Upper-case names give the receipt's rows fixed keys, whatever case the driver reports.
        for (int i = 0; i < items.fieldCount(); ++i) row.insert(items.fields()[i].name.toUpper(), items.field(i));
        // Column 3 is ERTEK, amount times quantity: 2 × 500 and 1 × 300 make a total of 1300.
        settled.total += items.field(3).value<db::Decimal>();
        settled.rows << row;
    }
    // The rows are read before the commit, inside the same action as the settling.
    guard.commit();
    return settled;
}

// Empty columns count as 0, and an unknown member gets the default standing.
CreditStanding memberCreditStanding(db::Connection& conn, int memberId) {
    db::Query q(conn);
    q.setSql(QStringLiteral("select coalesce(HITELOSSZEG, 0), coalesce(HITELKERET, 0) from TAGOK where AZON = :A"));
    q.setParam(QStringLiteral("A"), memberId);
    q.open();
    CreditStanding standing;
    if (!q.eof()) standing = {q.field(0).value<db::Decimal>(), q.field(1).value<db::Decimal>()};
    return standing;
}

db::Decimal openCreditTotal(db::Connection& conn, int memberId, bool marked) {
    db::Query q(conn);
    q.setSql(
        QStringLiteral("select sum(OSSZEG * MENNYISEG) from HTORZS where TAGOKAZON = :T and HITELRENDEZVE = 'F' "
                       "and HITELRENDEZESALATT = :M"));
    q.setParam(QStringLiteral("T"), memberId);
    q.setParam(QStringLiteral("M"), flagText(marked));
    q.open();
    // A sum over no items is a single row holding null, so the null test is what turns "nothing
    // open" into zero.
    return q.eof() || q.isNull(0) ? db::Decimal() : q.field(0).value<db::Decimal>();
}

}  // namespace kelvora
