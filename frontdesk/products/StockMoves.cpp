/*
 * Turns stock moves, corrections, cabinet deletion and the clearing of a pending receipt into
 * stored procedure calls, with every write inside an ActionGuard that is committed as the last
 * database step. A move first passes the checks that need no database, then takes its row locks,
 * then compares the quantity with the locked stock, and only then picks the procedure for its
 * kind. A refusal travels back as text and leaves the guard uncommitted. Moves into a cabinet and
 * deleteCabinet both begin with the lock on the cabinet's row, which is what makes them wait for
 * each other.
 */
#include "frontdesk/products/StockMoves.h"

#include "core/AmountDisplay.h"
#include "core/ProcedureModes.h"
#include "database/ActionGuard.h"
#include "database/Connection.h"
#include "database/Query.h"
#include "database/StoredProc.h"

namespace kelvora {
namespace {

// Null counts as zero: a stock row without a quantity, or a sum over no rows, can then be compared
// and subtracted like any other.
db::Decimal decimalOf(const QVariant& v) { return v.isNull() ? db::Decimal() : v.value<db::Decimal>(); }

// The source's quantity, its row locked until the action ends; nothing when the row is gone.
std::optional<db::Decimal> lockedQuantity(db::Connection& conn, const QString& table, const QVariant& row) {
    db::Query q(conn, QStringLiteral("StockMoveSource"));
    // A table name cannot be an SQL parameter, so it is written into the text; the one caller
    // passes one of two fixed names. The row key stays a parameter.
    q.setSql(QStringLiteral("select MENNYISEG from %1 where AZON = :A with lock").arg(table));
    q.setParam(QStringLiteral("A"), row);
    q.open();
    if (q.eof()) return std::nullopt;
    const db::Decimal quantity = decimalOf(q.field(0));
    q.close();
    return quantity;
}

// Moves into a cabinet and the cabinet's deletion wait for each other on the cabinet's row.
bool lockCabinet(db::Connection& conn, const QVariant& cabinet) {
    db::Query q(conn, QStringLiteral("StockMoveCabinet"));
    q.setSql(QStringLiteral("select AZON from SZEKRENY where AZON = :S with lock"));
    q.setParam(QStringLiteral("S"), cabinet);
    q.open();
    const bool found = !q.eof();
    q.close();
    return found;
}

}  // namespace

// Only the exact texts "Szekrény" and "+" are recognised and everything else falls to the other
// branch: ("Raktár", "-") gives SecondToFirst, and so does a pair of empty strings.
StockMoveKind MoveKindFor(const QString& view, const QString& sign) {
    const bool forward = sign == QLatin1String("+");
    if (view == QStringLiteral("Szekrény")) return forward ? StockMoveKind::IntoCabinet : StockMoveKind::OutOfCabinet;
    return forward ? StockMoveKind::FirstToSecond : StockMoveKind::SecondToFirst;
}

QString MoveCaption(StockMoveKind kind) {
    switch (kind) {
    case StockMoveKind::IntoCabinet: return QStringLiteral("Raktár->Szekrény");
    case StockMoveKind::OutOfCabinet: return QStringLiteral("Szekrény->Raktár");
    case StockMoveKind::FirstToSecond: return QStringLiteral("Raktár1->Raktár2");
    // The last kind leaves the switch for the return below it, so the function has a value on
    // every path without a default case.
    case StockMoveKind::SecondToFirst: break;
    }
    return QStringLiteral("Raktár2->Raktár1");
}

QString ShortageMessage(StockMoveKind kind) {
    switch (kind) {
    case StockMoveKind::IntoCabinet: return QStringLiteral("Nincs ekkora mennyiségű élelmiszer raktáron!");
    case StockMoveKind::OutOfCabinet: return QStringLiteral("Nincs ekkora mennyiségű élelmiszer a szekrényben!");
    case StockMoveKind::FirstToSecond:
    case StockMoveKind::SecondToFirst: break;
    }
    return QStringLiteral("Nincs ekkora mennyiségű élelmiszer a raktárban!");
}

QString MoveQuantityRefusal(const db::Decimal& quantity) {
    // Zero and -1 are refused, 0.5 passes. The dialog asks this before it starts a move, and
    // move() asks it again for itself.
    if (quantity <= db::Decimal()) return QStringLiteral("A mozgatandó mennyiség legyen nagyobb nullánál!");
    return {};
}

StockMoveResult StockMoves::move(const StockMove& m) {
    StockMoveResult result;
    result.refusal = MoveQuantityRefusal(m.quantity);
    if (!result.done()) return result;
    const bool fromCabinet = m.kind == StockMoveKind::OutOfCabinet;
    if (m.source.isNull() || !m.source.isValid()) {
        result.refusal = QStringLiteral("Nincs kiválasztva mozgatandó termék!");
        return result;
    }
    const bool betweenWarehouses = m.kind == StockMoveKind::FirstToSecond || m.kind == StockMoveKind::SecondToFirst;
    // Asked only between warehouses: a cabinet move leaves both warehouse keys unset, and two
    // unset values compare equal, so it would be refused here.
    if (betweenWarehouses && m.sourceWarehouse == m.targetWarehouse) {
        result.refusal = QStringLiteral("Nem lehet ugyanaból a raktárból ugyanabba a raktárba terméket mozgatni!");
        return result;
    }
    db::ActionGuard guard(conn_);
    // A cabinet key of 1 or less counts as no choice, and an unset one reads as 0. The key is
    // tested first, so no lock is attempted for it; a cabinet deleted in the meantime fails the
    // lock and gets the same message.
    if (m.kind == StockMoveKind::IntoCabinet && (m.cabinet.toInt() <= 1 || !lockCabinet(conn_, m.cabinet))) {
        result.refusal = QStringLiteral("Nincs kiválasztva szekrény!");
        return result;
    }
    // The source row stays locked from here to the commit, so the quantity compared below is still
    // the true one when the procedure runs.
    const std::optional<db::Decimal> before = lockedQuantity(
        conn_, fromCabinet ? QStringLiteral("SZEKRENYKESZLET") : QStringLiteral("RAKTARKESZLET"), m.source);
    // A vanished row and a row with zero stock differ: zero goes on to the shortage check.
    if (!before) {
        result.refusal = QStringLiteral("A mozgatandó tétel már nem létezik!");
        return result;
    }
    result.sourceBefore = *before;
    // With 3 in stock, moving 5 is overdrawn and moving 3 is not. The overdrawn move is refused
    // unless beyondStock is set; then it runs and the flag lets the dialog tell the operator.
    result.overdrawn = *before < m.quantity;
    if (result.overdrawn && !m.beyondStock) {
        result.refusal = ShortageMessage(m.kind);
        return result;
    }
    const QVariant quantity = QVariant::fromValue(m.quantity);
    switch (m.kind) {
    case StockMoveKind::IntoCabinet: {
        db::StoredProc p(conn_, QStringLiteral("Proc_Szekrenykeszlet_Beszuras"));
        p.setParam(QStringLiteral("MENNYISEG"), quantity);
        p.setParam(QStringLiteral("SZEKRENYAZON"), m.cabinet);
        p.setParam(QStringLiteral("RAKTARKESZLETAZON"), m.source);
        p.setParam(QStringLiteral("ALKAZON"), m.operatorKey);
        p.execute();
        break;
    }
    case StockMoveKind::OutOfCabinet: {
        db::StoredProc p(conn_, QStringLiteral("Proc_Szekrenykeszlet_Torles"));
        p.setParam(QStringLiteral("MELYIK"), m.source);
        p.setParam(QStringLiteral("MENNYISEG"), quantity);
        p.execute();
        break;
    }
    case StockMoveKind::FirstToSecond:
    // Both directions share one call, because the caller has already put the losing side into
    // source and sourceWarehouse. targetRow may be null when the product was not found in the
    // target list.
    case StockMoveKind::SecondToFirst: {
        db::StoredProc p(conn_, QStringLiteral("Proc_Raktarmozgas_Beszuras"));
        p.setParam(QStringLiteral("MELYIK"), procmode::stockmove::kTransfer);
        p.setParam(QStringLiteral("RAKTARKESZLETBOLAZON"), m.source);
        p.setParam(QStringLiteral("RAKTARBOLAZON"), m.sourceWarehouse);
        p.setParam(QStringLiteral("RAKTARKESZLETBEAZON"), m.targetRow);
        p.setParam(QStringLiteral("RAKTARBAAZON"), m.targetWarehouse);
        p.setParam(QStringLiteral("MENNYISEG"), quantity);
        p.setParam(QStringLiteral("AR"), QVariant::fromValue(db::Decimal()));
        p.setParam(QStringLiteral("STATUS"), 0);
        p.setParam(QStringLiteral("ALKAZON"), m.operatorKey);
        p.execute();
        break;
    }
    }
    guard.commit();
    // Worked out from the locked quantity, not read back: 3 less 5 gives -2 for a move beyond the
    // stock.
    result.sourceAfter = *before - m.quantity;
    return result;
}

// The same row and the same warehouse are passed as source and target, and the MELYIK value tells
// the procedure that this is a correction and not a transfer. Quantity and price are handed on as
// given: no sign check, stock comparison or row lock happens here, unlike in move().
void StockMoves::correct(const QVariant& stockRow, const QVariant& warehouse, const db::Decimal& quantity,
                         const db::Decimal& price, const QVariant& operatorKey) {
    db::ActionGuard guard(conn_);
    db::StoredProc p(conn_, QStringLiteral("Proc_Raktarmozgas_Beszuras"));
    p.setParam(QStringLiteral("MELYIK"), procmode::stockmove::kCorrection);
    p.setParam(QStringLiteral("RAKTARKESZLETBOLAZON"), stockRow);
    p.setParam(QStringLiteral("RAKTARBOLAZON"), warehouse);
    p.setParam(QStringLiteral("RAKTARKESZLETBEAZON"), stockRow);
    p.setParam(QStringLiteral("RAKTARBAAZON"), warehouse);
    p.setParam(QStringLiteral("MENNYISEG"), QVariant::fromValue(quantity));
    p.setParam(QStringLiteral("AR"), QVariant::fromValue(price));
    p.setParam(QStringLiteral("STATUS"), 1);
    p.setParam(QStringLiteral("ALKAZON"), operatorKey);
    p.execute();
    guard.commit();
}

std::optional<db::Decimal> StockMoves::cabinetHolding(const QVariant& cabinet) {
    db::Query q(conn_, QStringLiteral("CabinetHolding"));
    q.setSql(
        QStringLiteral("select count(*), sum(MENNYISEG) from SZEKRENYKESZLET "
                       "where SZEKRENYAZON = :S and MENNYISEG <> 0"));
    q.setParam(QStringLiteral("S"), cabinet);
    q.open();
    // The count of non-zero rows decides, not the sum: rows of 2 and -2 add up to 0, yet the
    // cabinet still counts as holding stock. An aggregate without grouping returns one row even
    // when nothing matches, so no end test is needed before reading it.
    const bool holds = q.field(0).toInt() > 0;
    const db::Decimal sum = decimalOf(q.field(1));
    q.close();
    if (!holds) return std::nullopt;
    return sum;
}

QString CabinetInUseMessage(const db::Decimal& holding) {
    return QStringLiteral("Ezt a szekrényt nem lehet törölni, mert még %1 mennyiségű élelmiszer van benne!")
        .arg(AmountText(QVariant::fromValue(holding)));
}

QString StockMoves::deleteCabinet(const QVariant& cabinet) {
    db::ActionGuard guard(conn_);
    // The lock comes before the holding is read, so a move into this cabinet cannot slip in
    // between the check and the deletion. A cabinet that is already gone returns the same empty
    // text as a finished deletion.
    if (!lockCabinet(conn_, cabinet)) return {};
    if (const std::optional<db::Decimal> holding = cabinetHolding(cabinet)) return CabinetInUseMessage(*holding);
    db::StoredProc p(conn_, QStringLiteral("Proc_Szekreny_Torles"));
    p.setParam(QStringLiteral("MELYIK"), cabinet);
    p.execute();
    guard.commit();
    return {};
}

void StockMoves::clearPendingReceipt(const QVariant& warehouse, const QVariant& operatorKey) {
    db::ActionGuard guard(conn_);
    db::StoredProc p(conn_, QStringLiteral("P_Raktarkeszlet_Nullazas"));
    p.setParam(QStringLiteral("RAKTARAZON"), warehouse);
    p.setParam(QStringLiteral("ALKAZON"), operatorKey);
    p.execute();
    guard.commit();
}

}  // namespace kelvora
