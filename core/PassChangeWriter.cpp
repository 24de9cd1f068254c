/*
 * Writes changes to a sold pass through stored procedures. WritePassChange holds one guard over
 * the caller's change, the log row and the payment, so that they are committed together. MovePass,
 * SetLockerKey, MoveInstalments and SetSuspension open no guard of their own and can serve as that
 * change, while DeletePass brings its own. The card balance is read in two ways, plainly for
 * CardBalance and with a row lock just before a debit. ReloadPassListOn touches only the open
 * screen list, so it belongs after the commit.
 */
#include "core/PassChangeWriter.h"

#include "core/AmountDisplay.h"
#include "core/CashdeskRoles.h"
#include "core/MemberLists.h"
#include "core/ProcedureModes.h"
#include "core/SaleChecks.h"
#include "database/ActionGuard.h"
#include "database/Connection.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "shared/FlagColumn.h"

namespace kelvora {
namespace {

// A member that is not found counts as a zero balance, so debitCard refuses any payment from that
// card.
db::Decimal balanceOf(db::Connection& connection, int memberId, bool lock) {
    db::Query q(connection, QStringLiteral("TagsagiEgyenleg"));
    q.setSql(lock ? QStringLiteral("select OSSZEG from TAGOK where AZON = :T with lock")
                  : QStringLiteral("select OSSZEG from TAGOK where AZON = :T"));
    q.setParam(QStringLiteral("T"), memberId);
    q.open();
    const db::Decimal balance = q.eof() ? db::Decimal() : AmountOf(q.field(0));
    q.close();
    return balance;
}

void debitCard(db::Connection& connection, int memberId, const db::Decimal& amount) {
    // A payment in lowers the balance; another desk may have spent it since the check.
    if (amount > db::Decimal()) {
        // The lock holds the member's row until the transaction ends, so no other desk can spend
        // the balance between this comparison and the debit below. With 3000 on the card and 5000
        // to pay, the throw leaves WritePassChange before its commit.
        const db::Decimal balance = balanceOf(connection, memberId, true);
        if (balance < amount) throw db::DbError(CardBalanceRefusal(balance));
    }
    db::StoredProc card(connection, QStringLiteral("P_Tagsagi_Osszeg"));
    card.setParam(QStringLiteral("TAGOKAZON"), memberId);
    card.setParam(QStringLiteral("BERLETEKAZON"), QVariant());
    // The procedure gets the change to the balance, so a payment of 2000 goes in as -2000. A
    // negative amount arrives positive and has skipped the balance check, since it adds to the
    // card.
    card.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(-amount));
    card.execute();
}

}  // namespace

// Read without a lock, so the figure may be out of date by the time of payment; debitCard checks
// again.
db::Decimal CardBalance(db::Connection& connection, int memberId) { return balanceOf(connection, memberId, false); }

QString CardBalanceRefusal(const db::Decimal& balance) {
    return QStringLiteral("A tag kártyáján csak ") + AmountText(QVariant::fromValue(balance)) +
           QStringLiteral(" Ft. összeg van!");
}

// Takes signed days as ExpiryMoves and ValidityMoves build them: taking 5 days off the expiry
// sends -5 for LEJARNAP and ERVNAP and 0 for ERVNAPTOL.
void MovePass(db::Connection& connection, int passKey, int occasions, const DayMoves& moves) {
    db::StoredProc p(connection, QStringLiteral("P_Btorzs_Modositas_Alkalom"));
    p.setParam(QStringLiteral("MELYIK"), passKey);
    p.setParam(QStringLiteral("ALKALOM"), occasions);
    p.setParam(QStringLiteral("LEJARNAP"), moves.expiry);
    p.setParam(QStringLiteral("ERVNAP"), moves.validUntil);
    p.setParam(QStringLiteral("ERVNAPTOL"), moves.validFrom);
    p.execute();
}

void SetLockerKey(db::Connection& connection, int passKey, bool issued, const QString& key) {
    db::StoredProc p(connection, QStringLiteral("P_Btorzs_Modositas_Kulcs"));
    // MELYIK carries the mode here, not the pass key as in the neighbouring procedures; the pass
    // goes into BTORZSAZON.
    p.setParam(QStringLiteral("MELYIK"), issued ? procmode::lockerkey::kIssued : procmode::lockerkey::kTakenBack);
    p.setParam(QStringLiteral("BTORZSAZON"), passKey);
    p.setParam(QStringLiteral("KULCS"), key);
    p.execute();
}

void MoveInstalments(db::Connection& connection, int passKey, int instalments) {
    db::StoredProc p(connection, QStringLiteral("P_Btorzs_Modositas_Reszlet"));
    p.setParam(QStringLiteral("MELYIK"), passKey);
    p.setParam(QStringLiteral("RESZLET"), instalments);
    p.execute();
}

void SetSuspension(db::Connection& connection, int passKey, int days, const QVariant& from, const QVariant& until) {
    db::StoredProc p(connection, QStringLiteral("P_Btorzs_Modositas_Szunnap"));
    p.setParam(QStringLiteral("MELYIK"), passKey);
    p.setParam(QStringLiteral("ALKALOM"), 0);
    // The expiry and the last valid day move by the same number of days, while the occasions and
    // the first valid day get 0.
    p.setParam(QStringLiteral("LEJARNAP"), days);
    p.setParam(QStringLiteral("ERVNAP"), days);
    p.setParam(QStringLiteral("ERVNAPTOL"), 0);
    p.setParam(QStringLiteral("SZUNNAPTOL"), from);
    p.setParam(QStringLiteral("SZUNNAPIG"), until);
    p.execute();
}

void DeletePass(db::Connection& connection, int passKey, int operatorId, bool faulty) {
    // A throw from execute() skips the commit, so a failed deletion leaves nothing half done.
    db::ActionGuard guard(connection);
    db::StoredProc p(connection, QStringLiteral("P_Btorzs_Torles"));
    p.setParam(QStringLiteral("MELYIK"), passKey);
    p.setParam(QStringLiteral("ZOVOZA"), operatorId);
    p.setParam(QStringLiteral("HIBAS"), flagText(faulty));
    p.execute();
    guard.commit();
}

PassChangeOutcome WritePassChange(db::Connection& connection, const PassChangeAction& a) {
    PassChangeOutcome out;
    db::ActionGuard guard(connection);
    // The change is optional; the log row is written with or without it. It must use the
    // connection it is given, or it would fall outside the guard and survive a later failure.
    if (a.change) a.change(connection);

    db::StoredProc log(connection, QStringLiteral("P_Modositasok_Beszuras"));
    log.setParam(QStringLiteral("KOMPNAME"), a.component);
    log.setParam(QStringLiteral("FORMNAME"), a.formName);
    log.setParam(QStringLiteral("BTORZSAZON"), a.passKey);
    log.setParam(QStringLiteral("ERTEK"), a.logValue);
    // The note is cut to 30 characters and the member's name below to 40, while the payment's tag
    // and course note go in whole.
    log.setParam(QStringLiteral("MEGJEGY"), a.note.left(30));
    log.setParam(QStringLiteral("ALKAZON"), a.operatorId);
    log.execute();

    if (a.payment) {
        const PassChangePayment& p = *a.payment;
        // Both conditions are needed: a member-card payment with debitCard off is still booked
        // below, but the balance is not touched. Debiting first means that a short card stops the
        // action before any booking.
        if (p.debitCard && p.mode == PaymentMode::MemberCard) debitCard(connection, a.memberId, p.amount);
        // A course member's payment goes to the course procedure instead of the ledger, so one
        // payment fills either coursePayment or ledgerEntry, never both.
        if (p.courseMember != 0) {
            db::StoredProc course(connection, QStringLiteral("P_Tanfolyambefizetes_B"));
            course.setParam(QStringLiteral("TANFOLYAMTAGOKAZON"), p.courseMember);
            course.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(p.amount));
            course.setParam(QStringLiteral("FIZMODAZON"), paymentKey(p.mode));
            course.setParam(QStringLiteral("MEGJEGY"), p.courseNote);
            course.setParam(QStringLiteral("ALKALMATFIZET"), QStringLiteral("T"));
            course.setParam(QStringLiteral("ALKAZON"), a.operatorId);
            course.execute();
            out.coursePayment = course.output(QStringLiteral("AZONOSITO")).toInt();
        } else {
            db::StoredProc ledger(connection, QStringLiteral("P_TTorzs_Beszuras"));
            ledger.setParam(QStringLiteral("TAGOKAZON"), a.memberId);
            ledger.setParam(QStringLiteral("OKTATOKAZON"), QVariant());
            ledger.setParam(QStringLiteral("EGYEBMEGNEV"), a.memberName.left(40));
            ledger.setParam(QStringLiteral("MEGJEGY"), p.tag);
            ledger.setParam(QStringLiteral("OSSZEG"), QVariant::fromValue(p.amount));
            ledger.setParam(QStringLiteral("FIZMODAZON"), paymentKey(p.mode));
            ledger.setParam(QStringLiteral("KAMATERTEK"), QVariant());
            ledger.setParam(QStringLiteral("BEKIFIZMODAZON"), procmode::ledger::kOther);
            ledger.setParam(QStringLiteral("BSTATAZON"), QVariant());
            ledger.setParam(QStringLiteral("BTORZSAZON"), a.passKey);
            ledger.setParam(QStringLiteral("DATUMTOL"), QVariant());
            ledger.setParam(QStringLiteral("DATUMIG"), QVariant());
            ledger.setParam(QStringLiteral("OKTATOKKIFIZAZON"), QVariant());
            ledger.setParam(QStringLiteral("ALKAZON2"), QVariant());
            ledger.setParam(QStringLiteral("EGYSEGAZON"), a.unitId);
            ledger.setParam(QStringLiteral("RENDJEGYAZON"), QVariant());
            ledger.setParam(QStringLiteral("ALKAZON"), a.operatorId);
            ledger.execute();
            // The split parts refer to this key, so the ledger row has to be written before
            // RecordSplitPayment is called.
            out.ledgerEntry = ledger.output(QStringLiteral("AZONOSITO")).toInt();
            if (p.mode == PaymentMode::Mixed && a.split) {
                // The card part debits the member chosen in the split dialog, whose balance it showed.
                const int cardMember = a.split->CardMemberId() != 0 ? a.split->CardMemberId() : a.memberId;
                // Still inside the guard: if recording the parts throws, the ledger row, the log
                // row and the pass change are not committed either.
                a.split->RecordSplitPayment(0, 0, out.ledgerEntry, 0, 0, 1, cardMember, SignText(a.direction),
                                            QString());
            }
        }
    }
    // The keys in out reach the caller only once this has succeeded.
    guard.commit();
    return out;
}

// Does nothing when the module has no pass list. Reopening loses the row position, hence the
// locate; a passKey of 0 leaves the list where opening puts it.
void ReloadPassListOn(db::DataModule& dm, int passKey) {
    db::Dataset* list = MemberLists(dm).findPassList();
    if (!list) return;
    list->close();
    list->open();
    if (passKey != 0) list->locate(QStringLiteral("AZON"), passKey);
}

}  // namespace kelvora
