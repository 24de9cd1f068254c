#pragma once
// The till window's own lists: the operators whose till days it shows, their till days, the payment modes its report may
// be limited to, and the currency of a till day with its denominations. Read through queries of the window's own,
// so the front desk's shared operators, till days, payment modes and currencies stay as the other windows left them.
#include "database/Dataset.h"

#include <QString>
#include <QVariant>

namespace db {
class DataModule;
}
namespace ui {
class DBLookupComboBox;
class TMyDBCheckBox;
}  // namespace ui

namespace kelvora {

class Session;

// A 'T'/'F' switch of the workstation's row on a till window: it shows what the session
// holds and a click stores it at once through the workstation's writer.
void BindWorkstationFlag(ui::TMyDBCheckBox* box, db::DataModule& dm, Session& session, const QString& column);
// A payment-mode picker over `modes` showing the workstation's KASSZAFIZMOD as the session
// holds it; a choice is stored at once through the workstation's writer.
void BindWorkstationPaymentMode(ui::DBLookupComboBox* picker, db::Dataset& modes, db::DataModule& dm, Session& session);
// The picker's items read again from its list, the session's choice shown.
void ReloadWorkstationPaymentMode(ui::DBLookupComboBox* picker, const Session& session);

class TillWindowData {
public:
    explicit TillWindowData(db::DataModule& dm);

    // The till days (ASTAT) of every operator: the till stands them on the day it shows. Changed
    // through the till days' writer (StoreTillDay).
    db::Dataset& tillDays() { return days_; }
    const db::Dataset& tillDays() const { return days_; }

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
    db::Dataset days_;
    db::Dataset paymentModes_;
    db::Dataset currencies_;
    db::Dataset denominations_;
};

}  // namespace kelvora
