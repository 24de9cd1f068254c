#pragma once
// The mix composer's and the box opening's data: the opened stock of a warehouse by maker, an
// operator's mix rows and their total per warehouse, a portion put into or taken out of the
// mix, and whole boxes opened. Every write is one action; a portion or a box count is checked
// against the stock row as it stands, locked, when it is written.
#include "database/Decimal.h"

#include <QString>
#include <QVariant>
#include <optional>

namespace db {
class Connection;
class Dataset;
}  // namespace db

namespace kelvora {

// The opened-stock list's query: name, opened quantity, portion, key and barcode of the
// products of one maker with opened stock in one warehouse.
QString OpenedStockSql();
// Why a box count cannot be opened, empty when it can (more than zero, whole, on stock).
QString BoxCountRefusal(const db::Decimal& boxes, const db::Decimal& onStock);
// "Maximum: 5 van a dobozban!"
QString MixMaximumMessage(const db::Decimal& maximum);

class MixComposerData {
public:
    explicit MixComposerData(db::Connection& connection) : conn_(connection) {}

    // The list read again for the warehouse and the maker, on the row it stood on.
    void reloadOpenedStock(db::Dataset& list, const QVariant& warehouse, const QVariant& maker);
    // The sum of price × quantity of the operator's mix rows in the warehouse.
    db::Decimal mixTotal(const QVariant& warehouse, const QVariant& operatorKey);
    // The product last put into the operator's mix in the warehouse; nothing when the mix is empty.
    std::optional<int> lastMixProduct(const QVariant& warehouse, const QVariant& operatorKey);
    // What one box of the product holds (KAJA.MENNYISEG2) and its portion (MENNYISEG3).
    db::Decimal unitsInBox(const QVariant& product);
    db::Decimal portion(const QVariant& product);
    // The product with that barcode, nothing when none has it.
    std::optional<int> productByBarcode(const QString& code);

    // A portion of the opened stock into the operator's mix; the refusal when the opened
    // stock holds less (nothing written).
    QString addToMix(const QVariant& product, const QVariant& warehouse, const QVariant& operatorKey,
                     const db::Decimal& quantity);
    void removeFromMix(const QVariant& row);
    // Whole boxes of the product opened in the warehouse; the refusal when fewer are on stock.
    QString openBoxes(const QVariant& product, const QVariant& warehouse, const QVariant& operatorKey,
                      const db::Decimal& boxes);

private:
    // The warehouse's stock row of the product, locked; its quantity and opened quantity.
    struct StockRow {
        db::Decimal quantity;
        db::Decimal opened;
    };
    std::optional<StockRow> lockedStockRow(const QVariant& product, const QVariant& warehouse);
    QVariant firstValue(const QString& sql, const QVariant& a, const QVariant& b = {});

    db::Connection& conn_;
};

}  // namespace kelvora
