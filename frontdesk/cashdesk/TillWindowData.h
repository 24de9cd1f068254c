#pragma once
// The till window's own lists: the operators whose till days it shows, the payment modes its report may be limited to, and the
// currency of a till day with its denominations. Read through queries of the window's own,
// so the front desk's shared operators, payment modes and currencies stay as the other windows left them.
#include "database/Dataset.h"

#include <QString>
#include <QVariant>

namespace db {
class DataModule;
}

namespace kelvora {

class TillWindowData {
public:
    explicit TillWindowData(db::DataModule& dm);

    // The workstation's settings row (IBINI): the report's switches and payment mode are ticked
    // in it and its till settings read. The front desk's own row; the window never moves it.
    db::Dataset& workstationRow() const;
    // The shared till days (ASTAT): the till stands them on the day it shows.
    db::Dataset& tillDays() const;

    // The operators who may log in (ALK), for the operator picker: read afresh and whole. The
    // picker moves this list, never the front desk's shared one.
    db::Dataset& operators() { return operators_; }
    const db::Dataset& operators() const { return operators_; }
    void readOperators();

    // The active payment modes but the course payments (FIZMOD), for the report's payment-mode
    // combo: read afresh and whole.
    db::Dataset& paymentModes() { return paymentModes_; }
    void readPaymentModes();

    // The currency of that key (VALUTA); false when there is none.
    bool chooseCurrency(const QVariant& key);
    // The short name of the currency chosen ("HUF").
    QString currencyShortName() const;
    // The chosen currency's denominations (VALUTABJ), read afresh: they may have changed.
    db::Dataset& readDenominations();

private:
    db::DataModule& dm_;
    db::Dataset operators_;
    db::Dataset paymentModes_;
    db::Dataset currencies_;
    db::Dataset denominations_;
};

}  // namespace kelvora
