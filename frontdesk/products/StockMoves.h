#pragma once
// Stock moves between a warehouse and a product cabinet or between two warehouses, stock
// corrections and the deletion of a cabinet. Each is one operator action checked against the
// stock as it stands when it is written: the source row is locked first, so two desks moving
// the last units at once cannot both take them, and a move lands whole or not at all.
#include "database/Decimal.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
}

namespace kelvora {

enum class StockMoveKind { IntoCabinet, OutOfCabinet, FirstToSecond, SecondToFirst };

// The stock browser's view ("Szekrény" or any other) and direction ("+" or any other).
StockMoveKind MoveKindFor(const QString& view, const QString& sign);
// "Raktár->Szekrény", "Szekrény->Raktár", "Raktár1->Raktár2", "Raktár2->Raktár1".
QString MoveCaption(StockMoveKind kind);
// What the operator is told when the source holds less than the quantity.
QString ShortageMessage(StockMoveKind kind);
// Why a quantity cannot be moved, empty when it can: only more than zero moves.
QString MoveQuantityRefusal(const db::Decimal& quantity);

struct StockMove {
    StockMoveKind kind = StockMoveKind::FirstToSecond;
    QVariant source;           // the RAKTARKESZLET row, or the SZEKRENYKESZLET row out of a cabinet
    QVariant sourceWarehouse;  // between warehouses
    QVariant targetWarehouse;
    QVariant targetRow;  // the product's row in the target warehouse, when the list has it
    QVariant cabinet;    // into a cabinet
    db::Decimal quantity;
    bool beyondStock = false;  // "0 és -": more than the source holds may move
    QVariant operatorKey;
};

struct StockMoveResult {
    QString refusal;  // nothing was written when set
    db::Decimal sourceBefore;
    db::Decimal sourceAfter;
    bool overdrawn = false;  // more moved than the source held
    bool done() const { return refusal.isEmpty(); }
};

class StockMoves {
public:
    explicit StockMoves(db::Connection& connection) : conn_(connection) {}

    StockMoveResult move(const StockMove& m);
    // "Raktárkészlet módosít": the row's quantity and sale price set, recorded as one movement.
    void correct(const QVariant& stockRow, const QVariant& warehouse, const db::Decimal& quantity,
                 const db::Decimal& price, const QVariant& operatorKey);
    // What a cabinet still holds, nothing when it is empty.
    std::optional<db::Decimal> cabinetHolding(const QVariant& cabinet);
    // The cabinet deleted when it holds nothing; otherwise the refusal naming what it holds.
    QString deleteCabinet(const QVariant& cabinet);
    // Before a goods receipt: what the operator left pending in the warehouse is cleared, as one
    // action; another desk's entry stays.
    void clearPendingReceipt(const QVariant& warehouse, const QVariant& operatorKey);

private:
    db::Connection& conn_;
};

// "Ezt a szekrényt nem lehet törölni, ..." with the quantity it holds.
QString CabinetInUseMessage(const db::Decimal& holding);

}  // namespace kelvora
