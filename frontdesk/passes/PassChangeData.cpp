#include "frontdesk/passes/PassChangeData.h"

#include "core/MainWindowServices.h"
#include "core/MemberLists.h"
#include "core/SaleChecks.h"
#include "database/DataModule.h"
#include "database/Dataset.h"
#include "database/Query.h"

namespace kelvora {
namespace {

QDate dateOf(const QVariant& v) { return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate(); }

}  // namespace

std::optional<ChangedPass> SelectedPass(db::DataModule& dm) {
    db::Dataset* list = MemberLists(dm).findPassList();
    if (!list || !list->isOpen() || list->currentIndex() < 0) return std::nullopt;
    auto f = [list](const char* name) { return list->field(QString::fromLatin1(name)); };
    ChangedPass p;
    p.key = f("AZON").toInt();
    p.memberId = f("TAGOKAZON").toInt();
    p.typeId = f("BERLETEKAZON").toInt();
    p.memberName = f("NEV").toString();
    p.typeName = f("MEGNEV").toString();
    p.code = f("EAN").toString();
    p.price = AmountOf(f("BERLETAR"));
    p.occasionsAtSale = f("EALK").toInt();
    p.occasionsLeft = f("ALKALOM").toInt();
    p.sold = f("DATUM").toDateTime();
    p.expiry = dateOf(f("LEJARDATUM"));
    p.validFrom = dateOf(f("ERVDATUM"));
    p.validUntil = dateOf(f("ERVDATUMIG"));
    p.instalmentDays = f("ERVNAP").toInt();
    p.openInstalments = f("RESZLET");
    p.allInstalments = f("OSSZESRESZLET");
    p.dayTicket = f("NAPIJEGY").toString() == QLatin1String("T");
    return p;
}

std::optional<ChangedPass> CourseMemberPass(db::Connection& connection, int passKey) {
    for (const char* table : {"BTORZS", "BTOROL"}) {
        db::Query q(connection, QStringLiteral("TanfolyamBerlet"));
        q.setSql(QStringLiteral("select T.Nev, B.Megnev, BT.Lejardatum, BT.Ean, BT.Ealk, BT.Berletar, BT.Alkalom, "
                                "BT.Tagokazon, BT.Berletekazon from %1 BT, Berletek B, Tagok T "
                                "where BT.Azon = :Azonosito and BT.Berletekazon = B.Azon and BT.Tagokazon = T.Azon")
                     .arg(QString::fromLatin1(table)));
        q.setParam(QStringLiteral("Azonosito"), passKey);
        q.open();
        if (q.eof()) continue;
        ChangedPass p;
        p.key = passKey;
        p.memberName = q.field(0).toString();
        p.typeName = q.field(1).toString();
        p.expiry = dateOf(q.field(2));
        p.code = q.field(3).toString();
        p.occasionsAtSale = q.field(4).toInt();
        p.price = AmountOf(q.field(5));
        p.occasionsLeft = q.field(6).toInt();
        p.memberId = q.field(7).toInt();
        p.typeId = q.field(8).toInt();
        return p;
    }
    return std::nullopt;
}

ChangedPassType PassTypeOf(db::DataModule& dm, int typeId) {
    ChangedPassType t;
    // Any type, active or not: a pass of a type no longer sold is still changed.
    db::Query q(dm.connection(), QStringLiteral("ValtozoBerletTipus"));
    q.setSql(QStringLiteral("select LEJARNAP, SZIN, EGYENISZIN, RAFIZET from BERLETEK where AZON = :A"));
    q.setParam(QStringLiteral("A"), typeId);
    q.open();
    if (q.eof()) return t;
    t.expiryDays = q.field(0).toInt();
    t.suspensionFee = q.field(3);
    const bool own = q.field(2).toString() == QLatin1String("T");
    if (own) t.colour = q.field(1);
    q.close();
    if (!own) {
        const int group = GetPassGroupColour(dm, typeId);
        if (group != 0) t.colour = group;
    }
    return t;
}

db::Dataset& PaymentModes(db::DataModule& dm) {
    db::Dataset& modes = dm.dataset(QStringLiteral("Fizmod"));
    if (!modes.isOpen()) modes.open();
    modes.fetchAll();
    return modes;
}

}  // namespace kelvora
