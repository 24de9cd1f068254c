/*
 * Gives the query window named access to the data module's datasets and holds no rows itself; the
 * state it works on is which datasets are open and where each one stands. openFor comes first,
 * since the version is read from a list it opens. The key of a parameter is the AZON of the
 * current row in its list, so moving a picker is enough to change what chosenKeys returns. At the
 * exit the order is postEditedRows, closeAll, endWork.
 */
#include "query/QueryData.h"

#include "database/DataModule.h"
#include "database/SessionTables.h"
#include "shared/FlagColumn.h"

namespace vaduv {
namespace {

QVariant currentKey(db::Dataset& d) {
    return d.isOpen() && d.currentIndex() >= 0 ? d.field(QStringLiteral("AZON")) : QVariant();
}

}  // namespace

QueryData::QueryData(db::DataModule& dm) : dm_(dm) {}

db::Dataset& QueryData::groups() const { return dm_.dataset(QStringLiteral("Lekerdezescsop")); }
db::Dataset& QueryData::queries() const { return dm_.dataset(QStringLiteral("Lekerdezes")); }
db::Dataset& QueryData::members() const { return dm_.dataset(QStringLiteral("Tagok")); }
db::Dataset& QueryData::systemRow() const { return dm_.dataset(QStringLiteral("Rendszer")); }
db::Dataset& QueryData::parameterList(const QString& dataset) const { return dm_.dataset(dataset); }

bool QueryData::openFor(int operatorKey) {
    // The operator parameter's picker starts on the operator, and their group memberships follow it.
    db::Dataset& operators = parameterList(db::sessionTableName(db::SessionTable::Operators));
    // The groups open before the queries, whose statement takes its group key from the current
    // group.
    groups().open();
    queries().open();
    operators.open();
    // The key is checked before the remaining lists are opened. On false these three stay open,
    // and the caller detaches.
    if (!operators.locate(QStringLiteral("AZON"), operatorKey)) return false;
    for (const char* name : {"Alkcsop", "Alkcsoptagsag", "Regceg", "Rendszer"})
        dm_.dataset(QString::fromLatin1(name)).open();
    db::Dataset& rights = dm_.dataset(QStringLiteral("Jogok"));
    // The statement is replaced while the dataset is closed. Without a master the table is read
    // whole and not only for one master row.
    rights.close();
    rights.setMaster(nullptr);
    rights.setSql(QStringLiteral("select * from JOGOK"));
    rights.open();
    return true;
}

QString QueryData::databaseVersion() const {
    return dm_.dataset(QStringLiteral("Regceg")).field(QStringLiteral("DBSVER")).toString();
}

void QueryData::placeOperatorGroup() {
    db::Dataset& memberships = dm_.dataset(QStringLiteral("Alkcsoptagsag"));
    // Without a membership the group list stays where it is. Otherwise a membership with
    // ALKCSOPAZON 3 moves it to the group whose AZON is 3.
    if (memberships.isOpen() && memberships.currentIndex() >= 0)
        dm_.dataset(QStringLiteral("Alkcsop"))
            .locate(QStringLiteral("AZON"), memberships.field(QStringLiteral("ALKCSOPAZON")));
}

void QueryData::reloadQueries(bool active) {
    db::Dataset& list = queries();
    list.close();
    // Only %1 is filled in here; :azon stays a parameter that takes the current group's key.
    list.setSql(QStringLiteral("select * from LEKERDEZES where lekerdezescsopazon=:azon and aktiv='%1' "
                               "and belso='F' order by megnev")
                    .arg(db::flagText(active)));
    list.open();
}

void QueryData::reloadGroups(bool active) {
    db::Dataset& list = groups();
    list.close();
    list.setSql(
        QStringLiteral("select * from LEKERDEZESCSOP where aktiv='%1' order by megnev").arg(db::flagText(active)));
    list.open();
}

kelvora::QuickQueryValues QueryData::chosenKeys() const {
    // A list that was never opened gives a null key, so a query that does not ask for a member
    // gets a null memberKey.
    const auto key = [this](const char* name) { return currentKey(dm_.dataset(QString::fromLatin1(name))); };
    kelvora::QuickQueryValues v;
    // The operator and the unit as picked among the parameters, like every other key.
    v.operatorKey = currentKey(parameterList(db::sessionTableName(db::SessionTable::Operators)));
    v.memberKey = key("Tagok");
    v.instructorKey = key("Oktatok");
    v.productKey = key("Kaja");
    v.supplierKey = key("Beszallito");
    v.unitKey = currentKey(parameterList(db::sessionTableName(db::SessionTable::Units)));
    v.unitGroupKey = key("Egysegcsop");
    v.storeKey = key("Raktar");
    v.productGroupKey = key("Kajacsop");
    v.paymentModeKey = key("Fizmod");
    return v;
}

void QueryData::postEditedRows() {
    for (db::Dataset* d : {&queries(), &groups()})
        if (d->state() == db::Dataset::State::Edit || d->state() == db::Dataset::State::Insert) d->post();
}

void QueryData::closeAll() {
    for (const QString& name : dm_.datasetNames()) dm_.dataset(name).close();
}

void QueryData::endWork() { dm_.connection().commit(); }

}  // namespace vaduv
