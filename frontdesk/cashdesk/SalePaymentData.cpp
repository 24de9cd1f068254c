/*
 * Feeds the payment dialog from two sources: datasets of the data module, opened on first use, and
 * short key queries run straight on the connection. The staff list is the one dataset owned here,
 * so its SQL can be swapped without touching the shared one. Some calls open what they need, while
 * refreshItems() and showRate() leave a closed list closed.
 */
#include "frontdesk/cashdesk/SalePaymentData.h"

#include "core/MemberLists.h"
#include "core/OrderLists.h"
#include "core/ReportRows.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/OpenedDataset.h"

namespace kelvora {

SalePaymentData::SalePaymentData(db::DataModule& dm) : dm_(dm) {}
SalePaymentData::~SalePaymentData() = default;

db::Dataset& SalePaymentData::opened(const char* name) {
    db::Dataset& d = dm_.dataset(QString::fromLatin1(name));
    if (!d.isOpen()) d.open();
    return d;
}

db::Dataset& SalePaymentData::rates() { return opened("Kamat"); }
db::Dataset& SalePaymentData::staff() {
    // Alk2 gives its name, SQL and options only on the first call. Later calls reuse the same
    // object, with whatever SQL showActiveStaff() has put on it.
    if (!staff_) {
        const db::Dataset& program = dm_.dataset(QStringLiteral("Alk2"));
        staff_ = std::make_unique<db::Dataset>(dm_.connection(), program.name(), program.sql(), program.options());
    }
    if (!staff_->isOpen()) staff_->open();
    return *staff_;
}
db::Dataset& SalePaymentData::members() { return db::opened(MemberLists(dm_).members()); }
db::Dataset& SalePaymentData::order() { return db::opened(OrderLists(dm_).orders()); }
db::Dataset& SalePaymentData::openLines() { return db::opened(OrderLists(dm_).lines()); }

void SalePaymentData::openChoices() {
    // The staff list shows its row at once: as stored now, whichever window changed the staff.
    if (staff_ && staff_->isOpen()) staff_->reopenKeepPosition();
    // On a first call the list is created and opened here, so the re-read above was skipped and
    // the rows are not read twice.
    staff();
    rates();
    members();
    rates().fetchAll();
    staff().fetchAll();
}

void SalePaymentData::refreshItems() {
    db::Dataset& items = OrderLists(dm_).gathered();
    if (items.isOpen()) {
        items.close();
        items.open();
        items.fetchAll();
    }
}

void SalePaymentData::showRate(int rate) {
    db::Dataset* k = dm_.findDataset(QStringLiteral("Kamat"));
    if (k && k->isOpen()) k->locate(QStringLiteral("AZON"), rate);
}

void SalePaymentData::showActiveStaff() {
    db::Dataset& list = staff();
    // staff() may just have opened the list with its former select, so it is closed before the SQL
    // is replaced. The narrowed select stays on the object for later calls.
    list.close();
    list.setSql(QStringLiteral("select * from ALK where Aktiv='T' and Azon>1 order by nev"));
    list.open();
    list.fetchAll();
}

QVariantMap SalePaymentData::memberRow(int member) {
    return FirstRow(dm_.connection(), QStringLiteral("select AZON, NEV, EAN from TAGOK where AZON = :A"), member);
}

QString SalePaymentData::memberCode(int member) {
    if (!member) return {};
    // trim and nullif turn a blank EAN into null, so coalesce moves on to the extra cards. With a
    // blank EAN and active cards of AZON 7 and 9, the code of card 7 comes back.
    const QVariantMap m = FirstRow(
        dm_.connection(),
        QStringLiteral(
            "select coalesce(nullif(trim(T.EAN), ''), (select first 1 E.EAN from TAGOKEANOK E "
            "where E.TAGOKAZON = T.AZON and E.AKTIV = 'T' order by E.AZON)) as KOD from TAGOK T where T.AZON = :A"),
        member);
    return m.value(QStringLiteral("KOD")).toString();
}

QVariantMap SalePaymentData::receiptHead(int receipt) {
    return FirstRow(dm_.connection(), QStringLiteral("select NEV, DOLGOZONEV, HATDATUM from RENDJEGY where AZON = :A"),
                    receipt);
}

}  // namespace kelvora
