#pragma once
// What the till's list windows read besides their own lists (the period's product sales, the
// closing summary by receipts): the operators to count for, the payment modes, and the
// operator on duty, the workstation and the warehouse as the session holds them (the product
// list's filters are the workstation's settings, stored at once through its writer).
#include <QString>
#include <QVariant>
#include <memory>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class Session;

class TillListsData {
public:
    TillListsData(db::DataModule& dm, const Session& session) : dm_(dm), session_(session) {}

    // The product sales of a period (Datumtol, Datumig: the day after the last), of a
    // warehouse and workstation, for one operator; read, never written.
    std::unique_ptr<db::Dataset> productSalesList();

    // The closing summary by receipts of a period (Melyik 1: every operator, 2: one), of a
    // workstation and operator.
    std::unique_ptr<db::Dataset> closingSummaryList();

    db::Dataset& operators();     // Alk2: the list's own operators, never the program's
    db::Dataset& paymentModes();  // Fizmod
    // The operators and payment modes opened where closed, every row read.
    void openChoices();
    // The operators alone, the same way.
    db::Dataset& openedOperators();

    // The keys of the session's operator, workstation and warehouse (null without one).
    QVariant currentOperator();
    QVariant currentWorkstation();
    QVariant currentWarehouse();
    // The name of the session's warehouse as stored now.
    QString warehouseName();
    // The operator chosen in the window's own list.
    QVariant chosenOperator();

    // The program's shared lists put back on the session's rows, wherever a window moved them.
    void putBack();

private:
    db::DataModule& dm_;
    const Session& session_;
};

}  // namespace kelvora
