#include "frontdesk/cashdesk/TillWindowData.h"

#include "database/DataModule.h"
#include "database/SessionTables.h"

namespace kelvora {

namespace {

// The lists are read, never written.
const db::DatasetOptions kReadOnly = [] {
    db::DatasetOptions o;
    o.readOnly = true;
    return o;
}();

}  // namespace

TillWindowData::TillWindowData(db::DataModule& dm)
    : dm_(dm), operators_(dm.connection(), QStringLiteral("KasszaAlk"),
                          QStringLiteral("select * from ALK where Aktiv='T' and Belephet='T' and Azon>1 order by nev"),
                          kReadOnly),
      paymentModes_(dm.connection(), QStringLiteral("KasszaFizmod"),
                    QStringLiteral("select *\nfrom FIZMOD\nwhere azon<>5\nand aktiv='T'"), kReadOnly),
      currencies_(dm.connection(), QStringLiteral("KasszaValuta"), QStringLiteral("select * from VALUTA"), kReadOnly),
      denominations_(dm.connection(), QStringLiteral("KasszaValutaBJ"),
                     QStringLiteral("select * from VALUTABJ where Valutaazon=:Azon order by sorszam desc"), kReadOnly) {
}

db::Dataset& TillWindowData::workstationRow() const { return db::workstationSettingRows(dm_); }

db::Dataset& TillWindowData::tillDays() const { return db::shiftRows(dm_); }

void TillWindowData::readOperators() {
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
    denominations_.setParam(QStringLiteral("Azon"), currencies_.field(QStringLiteral("AZON")));
    denominations_.open();
    return denominations_;
}

}  // namespace kelvora
