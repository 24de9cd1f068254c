#pragma once
// What the point-of-sale day summary reads: the data module's summary list (Osszesito) and its
// totals (Osszesito2), the receipt heads paid in the period (Rendjegy), a head's lines
// (KMTorzs_Lekerdez) and deposits (a list of its own), and the lists its filters pick from
// (Alk2, Egyseg2, Fizmod).
#include "database/Dataset.h"
#include "frontdesk/products/DaySummary.h"

#include <QDate>
#include <optional>

namespace db {
class DataModule;
}

namespace kelvora {

// Who and where the summary's lines and totals are read for.
struct SummaryDesk {
    int unit = 0;
    int operatorKey = 0;
};

class DaySummaryData {
public:
    explicit DaySummaryData(db::DataModule& dm);

    db::Dataset& summary();    // Osszesito
    db::Dataset& heads();      // Rendjegy
    db::Dataset& lines();      // KMTorzs_Lekerdez: the selected head's lines
    db::Dataset& saleLines();  // KMTorzs: the sale's own lines, which the line search searches too
    db::Dataset& deposits() { return deposits_; }
    db::Dataset& people();        // Alk2
    db::Dataset& units();         // Egyseg2
    db::Dataset& paymentModes();  // Fizmod

    // The filters' lists opened with every row. A people's list opened now stands on the
    // operator on duty; the unit list on the desk's unit, false when it has no such unit.
    bool openFilterLists(const SummaryDesk& desk);
    // The receipt and order heads paid from `from` to `to`, so that a listed head can be reprinted.
    void readPaidHeads(const QDate& from, const QDate& to);
    // The list by the filter, with the chosen person, unit and payment mode where it asks for them.
    void readSummary(const DaySummaryFilter& filter, const QDate& from, const QDate& to);
    DaySummaryTotals readTotals(const DaySummaryFilter& filter, const QDate& from, const QDate& to);
    // The head's lines (none: an empty list) and its paid deposits.
    void readLines(std::optional<int> head, const SummaryDesk& desk);
    void readDeposits(std::optional<int> head);
    // The people's list again: the operators who may log in, or every employee; on the same person.
    void listPeople(bool operators);

private:
    void bindFilter(db::Dataset& list, const DaySummaryFilter& filter, const QDate& from, const QDate& to);

    db::DataModule& dm_;
    db::Dataset deposits_;
};

}  // namespace kelvora
