#pragma once
// The reads and writes of production, delivery and receiving: the line list
// (KMTorzs_Gyartas_Lekerdez), one step of a line through PROC_KMTORZS_GYARTAS_MODOSIT, the
// delivery times, the delivery list (KMTorzs_Gyartas_Nyomtatas) and the operator lists of the
// producers (AlkGy) and receivers (AlkA).
#include "frontdesk/preorders/ProductionRules.h"

#include <QList>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// One step of one line; what a step does not use stays null.
struct LineChange {
    LineStep step = LineStep::Produce;
    int line = 0;
    QVariant quantity;
    QDateTime from;
    QDateTime to;
    QVariant unit;
    QDateTime when;
    QVariant operatorKey;
};

class ProductionData {
public:
    explicit ProductionData(db::DataModule& dm) : dm_(dm) {}

    db::Dataset& lines();
    db::Dataset& orders();     // Rendjegy, standing on the order in production
    db::Dataset& orderRows();  // KMTorzs, its own rows
    db::Dataset& deliveryList();
    db::Dataset& producers();
    db::Dataset& receivers();
    db::Dataset& posts();
    db::Dataset& shopUnits();

    // Reopens the line list by the filters, all rows read.
    void reloadLines(const ProductionFilter& filter);
    // The line list read again with its statement, standing on `line` when it is still
    // listed, else on the row number `row` (the next line when the changed one left).
    void reloadLinesOn(const QVariant& line, int row);
    // One action: the step lands whole or the database's refusal is thrown.
    void changeLine(const LineChange& change);

    // Delivery times, newest first, as stored; of one order's lines when `order` is above 0.
    QList<QDateTime> deliveryRuns(int order);
    // The delivery list of one run, of one unit or of every unit (null).
    void reloadDeliveryList(const QDateTime& run, const QVariant& unit);

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
