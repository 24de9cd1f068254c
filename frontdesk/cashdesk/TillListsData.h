#pragma once
// What the till's list windows read and store besides their own lists (the period's product
// sales, the closing summary by receipts): the operators to count for, the payment modes, the
// warehouse, and the workstation's row that holds the product list's filters (its switches are
// bound to that row and stored at once).
#include <QString>
#include <QVariant>
#include <memory>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class TillListsData {
public:
    explicit TillListsData(db::DataModule& dm) : dm_(dm) {}

    // The product sales of a period (Datumtol, Datumig: the day after the last), of a
    // warehouse and workstation, for one operator; read, never written.
    std::unique_ptr<db::Dataset> productSalesList();

    // The closing summary by receipts of a period (Melyik 1: every operator, 2: one), of a
    // workstation and operator.
    std::unique_ptr<db::Dataset> closingSummaryList();

    // The workstation's settings row: KASSZAMIND, KASSZAKAJACSOP, KASSZAOSSZESEN, KASSZAFIZMOD.
    db::Dataset& workstationRow();
    db::Dataset& operators();     // Alk2: the list's own operators, never the program's
    db::Dataset& paymentModes();  // Fizmod
    // The operators and payment modes opened where closed, every row read.
    void openChoices();
    // The operators alone, the same way.
    db::Dataset& openedOperators();

    // The keys of the rows the program's operator, workstation and warehouse lists stand on.
    QVariant currentOperator();
    QVariant currentWorkstation();
    QVariant currentWarehouse();
    QString warehouseName();
    // The operator chosen in the window's own list.
    QVariant chosenOperator();

    // A filter changed in the workstation's row is stored at once.
    void storeWorkstationRow();
    // The program's operator and workstation lists put back on those rows (where known),
    // after a pending filter is stored.
    void putBack(const QVariant& operatorKey, const QVariant& workstation);

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
