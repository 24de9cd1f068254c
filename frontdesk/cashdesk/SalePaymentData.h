#pragma once
// What the sale payment dialog reads besides the sale it records: the discount rates, the
// staff an employee sale is for, the members, the pre-order being paid and the open lines,
// each opened where closed, and the member's card code and the receipt head it prints.
#include <QString>
#include <QVariantMap>

#include <memory>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class SalePaymentData {
public:
    explicit SalePaymentData(db::DataModule& dm);
    ~SalePaymentData();

    db::Dataset& rates();  // Kamat: the discount rates
    // Whom an employee sale is for: a list of its own, made as the program's Alk2, so that
    // narrowing it leaves the operators the till, the day summary and the log-out list show.
    db::Dataset& staff();
    db::Dataset& members();    // Tagok
    db::Dataset& order();      // Rendjegy: its current row is the pre-order being paid
    db::Dataset& openLines();  // KMTorzs: the open lines of the point-of-sale screen

    // The staff, rates and members opened where closed, the staff list read again where open;
    // the staff and rates read whole.
    void openChoices();
    // The point-of-sale items list read again, when it is open.
    void refreshItems();
    // The rate list stands on `rate`, when it is open.
    void showRate(int rate);
    // The staff list on the active employees (not the system operator), by name, every row read.
    void showActiveStaff();
    // The member's name and card code (AZON, NEV, EAN); empty when there is none.
    QVariantMap memberRow(int member);
    // The member's code for the receipt: the card's own code, else the first active extra card's.
    QString memberCode(int member);
    // The receipt head (NEV, DOLGOZONEV, HATDATUM) the printed receipt names.
    QVariantMap receiptHead(int receipt);

private:
    db::Dataset& opened(const char* name);

    db::DataModule& dm_;
    std::unique_ptr<db::Dataset> staff_;
};

}  // namespace kelvora
