/*
 * Ties till window controls to the workstation's settings and runs the window's own queries. A
 * click or choice goes to the workstation's writer, and the control is then set again from the
 * session, so it shows what the session holds and not what was pressed. The lists are opened on
 * request, and the denominations depend on the currency list's current row, so a currency has to
 * be chosen before they are read.
 */
#include "frontdesk/cashdesk/TillWindowData.h"

#include "core/Session.h"
#include "core/WorkstationSettings.h"
#include "core/WorkstationSwitches.h"
#include "database/DataModule.h"
#include "shared/Connect.h"
#include "shared/DBControls.h"
#include "shared/Messages.h"

#include <QSignalBlocker>

namespace kelvora {

namespace {

// The lists are read, never written.
const db::DatasetOptions kReadOnly = [] {
    db::DatasetOptions o;
    o.readOnly = true;
    return o;
}();

// The till days as the front desk lists them; a flag changed by another desk since the row was
// read refuses the post.
db::DatasetOptions TillDayOptions() {
    db::DatasetOptions o;
    // Flags of both tills are guarded, so a post for one till is also refused when the other
    // till's flag has changed meanwhile.
    o.guardColumns = {QStringLiteral("KASSZANYITVA"), QStringLiteral("KASSZAZARVA"), QStringLiteral("KASSZAVNYITVA"),
                      QStringLiteral("KASSZAVZARVA")};
    return o;
}

void showFlag(ui::TMyDBCheckBox* box, const Session& session, const QString& column) {
    // Signals are held back so that showing a stored value is not taken for a change by the box's
    // listeners.
    const QSignalBlocker block(box);
    box->setChecked(session.settings().flag(column));
}

const QString kPaymentMode = QStringLiteral("KASSZAFIZMOD");

}  // namespace

// The handlers keep references to the data module and the session, so both must outlive the box.
void BindWorkstationFlag(ui::TMyDBCheckBox* box, db::DataModule& dm, Session& session, const QString& column) {
    showFlag(box, session, column);
    ui::on(&session, &Session::settingsChanged, box, [box, &session, column] { showFlag(box, session, column); });
    // The unbound box does not tick itself: the click stores the other value, the session shows it.
    ui::on(box, &QCheckBox::clicked, box, [box, &dm, &session, column] {
        // The new value is the opposite of the session's, not the box's state: if the session
        // holds true, false is stored.
        ui::runGuarded([&] { SetWorkstationSwitch(dm, &session, column, !session.settings().flag(column)); });
        showFlag(box, session, column);
    });
}

void BindWorkstationPaymentMode(ui::DBLookupComboBox* picker, db::Dataset& modes, db::DataModule& dm,
                                Session& session) {
    picker->bindList(&modes, QStringLiteral("AZON"), QStringLiteral("MEGNEV"));
    ReloadWorkstationPaymentMode(picker, session);
    // The activated signal comes from a user's choice and not from setCurrentIndex, so showing the
    // stored mode does not store it again.
    ui::on(picker, &QComboBox::activated, picker, [picker, &dm, &session](int index) {
        if (index < 0 || session.workstation() <= 0) return;
        const QVariant key = picker->itemData(index);
        ui::runGuarded([&] { StoreWorkstationValue(dm, session, kPaymentMode, key); });
        ReloadWorkstationPaymentMode(picker, session);
    });
}

void ReloadWorkstationPaymentMode(ui::DBLookupComboBox* picker, const Session& session) {
    // The items must be there before the key is looked up. A null key, or one no longer in the
    // list, gives index -1 and the picker shows no choice.
    picker->reload();
    const QVariant key = session.settings().value(kPaymentMode);
    const QSignalBlocker block(picker);
    picker->setCurrentIndex(key.isNull() ? -1 : picker->findData(key));
}

// The till days are the one list without kReadOnly, since their rows are posted.
TillWindowData::TillWindowData(db::DataModule& dm)
    : dm_(dm), operators_(dm.connection(), QStringLiteral("KasszaAlk"),
                          QStringLiteral("select * from ALK where Aktiv='T' and Belephet='T' and Azon>1 order by nev"),
                          kReadOnly),
      days_(dm.connection(), QStringLiteral("KasszaAstat"), QStringLiteral("select * from ASTAT order by Azon desc"),
            TillDayOptions()),
      paymentModes_(dm.connection(), QStringLiteral("KasszaFizmod"),
                    QStringLiteral("select *\nfrom FIZMOD\nwhere azon<>5\nand aktiv='T'"), kReadOnly),
      currencies_(dm.connection(), QStringLiteral("KasszaValuta"), QStringLiteral("select * from VALUTA"), kReadOnly),
      denominations_(dm.connection(), QStringLiteral("KasszaValutaBJ"),
                     QStringLiteral("select * from VALUTABJ where Valutaazon=:Azon order by sorszam desc"), kReadOnly) {
}

void TillWindowData::readOperators() {
    // Closing first makes the query run again; the row the list stood on is not restored here.
    operators_.close();
    operators_.open();
    operators_.fetchAll();
}

void TillWindowData::readPaymentModes() {
    paymentModes_.close();
    paymentModes_.open();
    paymentModes_.fetchAll();
}

bool TillWindowData::chooseCurrency(const QVariant& key) {
    // Read once and then kept, unlike the other lists: later calls just move the current row,
    // which is what counts as the chosen currency.
    if (!currencies_.isOpen()) {
        currencies_.open();
        currencies_.fetchAll();
    }
    return currencies_.locate(QStringLiteral("AZON"), key);
}

QString TillWindowData::currencyShortName() const {
    return currencies_.isOpen() && currencies_.currentIndex() >= 0
               ? currencies_.field(QStringLiteral("ROVIDMEGNEV")).toString()
               : QString();
}

db::Dataset& TillWindowData::readDenominations() {
    denominations_.close();
    // The key is set between close and open so that the query runs for the chosen currency. The
    // returned list is the member itself, and the next call replaces its rows.
    denominations_.setParam(QStringLiteral("Azon"), currencies_.field(QStringLiteral("AZON")));
    denominations_.open();
    return denominations_;
}

}  // namespace kelvora
