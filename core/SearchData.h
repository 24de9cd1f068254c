#pragma once
// The search dialog's data: the keys of the lists the caller stands on (the business unit,
// the operator, the product and course groups, the shop's unit) and the product groups it
// offers.
#include <QVariant>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

class SearchData {
public:
    explicit SearchData(db::DataModule& dm);

    // The AZON of each list's current row; null when the list is closed or on no row.
    QVariant unitKey() const;
    QVariant operatorKey() const;
    QVariant productGroupKey() const;
    QVariant courseGroupKey() const;
    // The unit of the shop's own unit list (Egyseg2) when it stands on one, else `fallback`.
    QVariant shopUnitKey(const QVariant& fallback) const;
    // The product groups, opened.
    db::Dataset& productGroups() const;

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
