/*
 * Carries out the database work of order entry. Lists are loaded into datasets shared through the
 * data module and stay open for their users, single values are read through short-lived local
 * queries, and writes run under an ActionGuard committed as the last step. EntryLines::changing()
 * steers both loadLines and total, so that the list and the sum are taken from the same order when
 * they get the same EntryLines.
 */
#include "frontdesk/preorders/OrderEntryData.h"

#include "core/OrderLists.h"
#include "core/ProcedureModes.h"
#include "core/SaleChecks.h"
#include "core/Session.h"
#include "core/WorkstationSettings.h"
#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "frontdesk/preorders/OrderRows.h"
#include "shared/FlagColumn.h"

namespace kelvora {
namespace {

// An already open dataset is left alone, which keeps its current row but also means that repeated
// calls do not refresh it.
db::Dataset& opened(db::Dataset& ds) {
    if (!ds.isOpen()) ds.open();
    return ds;
}

}  // namespace

db::Dataset& OrderEntryData::orders() { return OrderLists(dm_).orders(); }
// The names cross over here: lines() is the gathered() list of OrderLists, while orderRows() is
// its lines().
db::Dataset& OrderEntryData::lines() { return OrderLists(dm_).gathered(); }
db::Dataset& OrderEntryData::orderRows() { return OrderLists(dm_).lines(); }

int OrderEntryData::currentOrder() {
    const db::Dataset* head = OrderLists(dm_).findOrders();
    // The checks run in this order because the dataset may not exist yet, may be closed, or may be
    // open without a current row; field() is reached only after all three.
    if (!head || !head->isOpen() || head->recNo() == 0) return 0;
    return head->field(QStringLiteral("AZON")).toInt();
}
db::Dataset& OrderEntryData::shopUnits() { return opened(OrderLists(dm_).shopUnits()); }

db::Dataset& OrderEntryData::productionPosts() { return opened(dm_.dataset(QStringLiteral("Kajagyposzt2"))); }

// Replaces whatever selection the shared orders dataset held, so code that relied on the previous
// rows has to select them again.
void OrderEntryData::selectPatternRow() {
    db::Dataset& head = orders();
    head.close();
    // Outer joins: the pattern row stands whatever its placeholder keys point at.
    head.setSql(
        QStringLiteral("select * from RENDJEGY RJ left join FIZMOD F on RJ.Fizmodazon=F.Azon "
                       "left join ALK A on RJ.Alkazon=A.Azon left join EGYSEG E on RJ.Egysegazon=E.Azon "
                       "where RJ.Azon=1"));
    head.open();
    head.fetchAll();
}

// An EntryLines with order 25 asks for kOrder with key 25; order 0 or 1 asks for kOpenOrder with
// key 1. The unit and operator are passed in both cases.
void OrderEntryData::loadLines(const EntryLines& whose) {
    db::Dataset& items = lines();
    items.close();
    QString sql = QStringLiteral(
        "select * from Proc_KMTorzs_Lekerdez(:Melyik,:Rendjegyazon,:Asztalszam,:Datumtol,:Datumig,:Egysegazon,"
        ":Alkazon)");
    // The post filters the procedure's result from outside, as it is not one of its arguments. The
    // same null test guards setParam below, since the parameter exists only when this clause was
    // added.
    if (!whose.post.isNull()) sql += QStringLiteral(" where Kajagyposztazon=:Kajagyposztazon");
    items.setSql(sql);
    items.setParam(QStringLiteral("Melyik"),
                   whose.changing() ? procmode::basketlines::kOrder : procmode::basketlines::kOpenOrder);
    items.setParam(QStringLiteral("Rendjegyazon"), whose.changing() ? whose.order : 1);
    items.setParam(QStringLiteral("Asztalszam"), QVariant());
    items.setParam(QStringLiteral("Datumtol"), QVariant());
    items.setParam(QStringLiteral("Datumig"), QVariant());
    items.setParam(QStringLiteral("Egysegazon"), whose.unit);
    items.setParam(QStringLiteral("Alkazon"), whose.operatorKey);
    if (!whose.post.isNull()) items.setParam(QStringLiteral("Kajagyposztazon"), whose.post);
    items.open();
    items.fetchAll();
    ReopenOrderRows(dm_);
    // Comes after both lists have been read. A retaining commit keeps the transaction context, so
    // the open datasets remain usable.
    dm_.commitRetaining();
}

// Uses the same order-or-pattern-row choice as loadLines, but whose.post is not passed: when the
// list is narrowed to one post, the total still covers the lines of the other posts.
db::Decimal OrderEntryData::total(const EntryLines& whose) {
    db::StoredProc& total = dm_.proc(QStringLiteral("P_KMTorzs_Ar"));
    total.clearParams();
    total.setParam(QStringLiteral("MELYIK"), whose.changing() ? procmode::basketprice::kOrderWithOptions
                                                              : procmode::basketprice::kOpenOrderWithOptions);
    total.setParam(QStringLiteral("RENDJEGYAZON"), whose.changing() ? whose.order : 1);
    total.setParam(QStringLiteral("EGYSEGAZON"), whose.unit);
    total.setParam(QStringLiteral("ALKAZON"), whose.operatorKey);
    total.execute();
    return AmountOf(total.output(QStringLiteral("KAJAAR")));
}

void OrderEntryData::deleteLine(int line, int unit, int operatorKey) {
    // The commit is reached only if execute() returns; an exception leaves the function before it.
    // The other writes here follow the same pattern.
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& drop = dm_.proc(QStringLiteral("Proc_KMTorzs_Torles"));
    // dropPatternLines fetches this procedure under the same name but sets RENDJEGYAZON instead of
    // KMTORZSAZON. Clearing first keeps a value from one kind of deletion out of the other.
    drop.clearParams();
    drop.setParam(QStringLiteral("MELYIK"), procmode::linedelete::kOneLine);
    drop.setParam(QStringLiteral("KMTORZSAZON"), line);
    drop.setParam(QStringLiteral("EGYSEGAZON"), unit);
    drop.setParam(QStringLiteral("ALKAZON"), operatorKey);
    drop.execute();
    guard.commit();
}

// The option's key alone identifies the row; unlike deleteLine, no unit or operator goes along.
void OrderEntryData::deleteOption(int option) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& drop = dm_.proc(QStringLiteral("Proc_KMOTorzs_Torles"));
    drop.clearParams();
    drop.setParam(QStringLiteral("MELYIK"), procmode::optiondelete::kOneOption);
    drop.setParam(QStringLiteral("KMOTORZSAZON"), option);
    drop.execute();
    guard.commit();
}

void OrderEntryData::dropPatternLines(int unit, int operatorKey) {
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& drop = dm_.proc(QStringLiteral("Proc_KMTorzs_Torles"));
    drop.clearParams();
    drop.setParam(QStringLiteral("MELYIK"), procmode::linedelete::kOpenOrder);
    // The key is fixed at 1, so this call never passes the key of an existing order that is being
    // changed.
    drop.setParam(QStringLiteral("RENDJEGYAZON"), 1);
    drop.setParam(QStringLiteral("EGYSEGAZON"), unit);
    drop.setParam(QStringLiteral("ALKAZON"), operatorKey);
    drop.execute();
    guard.commit();
}

// Reads the store's products first, then inserts a line for each under a single guard. Three
// products mean three executions and the third line's key as the result; with no products the loop
// is skipped and 0 is returned.
int OrderEntryData::addBusinessLines(int store, int unit, int operatorKey) {
    // A stock row without a price cannot be ordered (the line would be refused): it is left out.
    db::Query stock(dm_.connection(), QStringLiteral("AddBusinessLines"));
    // Works per stock row, so a product with two matching rows in the store gives two lines. A
    // product whose kajacsopazon is null is also left out, because null<>3 is not true in SQL.
    // Sorting by name makes the returned key that of the last name.
    stock.setSql(
        QStringLiteral("select RK.KAJAAZON, RK.AR from RAKTARKESZLET RK, KAJA K where RK.raktarazon=:azon "
                       "and RK.kajaazon=K.azon and K.kajacsopazon<>3 and RK.Aktiv='T' "
                       "and K.Rendelesnel='T' and RK.AR is not null order by K.megnev"));
    stock.setParam(QStringLiteral("azon"), store);
    stock.open();
    // The rows are copied out so that the query can be closed before the first insert and does not
    // stay open while lines are written.
    QList<std::pair<QVariant, QVariant>> products;
    for (; !stock.eof(); stock.next()) products.append({stock.field(0), stock.field(1)});
    stock.close();
    db::ActionGuard guard(dm_.connection());
    db::StoredProc& insert = dm_.proc(QStringLiteral("Proc_KMTorzs_Beszuras"));
    int last = 0;
    for (const auto& [product, price] : products) {
        insert.clearParams();
        insert.setParam(QStringLiteral("KAJAAZON"), product);
        insert.setParam(QStringLiteral("MENNYISEG"), QVariant::fromValue(db::Decimal()));
        insert.setParam(QStringLiteral("KAJAAR"), price);
        insert.setParam(QStringLiteral("ASZTALSZAM"), 0);
        insert.setParam(QStringLiteral("RENDJEGYAZON"), 1);
        insert.setParam(QStringLiteral("EGYSEGAZON"), unit);
        insert.setParam(QStringLiteral("DOLGOZOAZON"), QVariant());
        insert.setParam(QStringLiteral("RENDELES"), QStringLiteral("T"));
        insert.setParam(QStringLiteral("PULTSZAM"), 0);
        insert.setParam(QStringLiteral("ALKAZON"), operatorKey);
        insert.execute();
        // Overwritten on each pass, so only the key from the final insert survives.
        last = insert.output(QStringLiteral("AZONOSITO")).toInt();
    }
    // One commit after the loop covers the whole set: if an insert throws, it is not reached for
    // the earlier ones either.
    guard.commit();
    return last;
}

// A blank code returns none without a query. Otherwise spaces are trimmed and case is ignored, so
// " ab12 " finds AB12. With several active matches the database picks one, as no order is given. A
// found row whose town is null gives an empty string, not none.
std::optional<QString> OrderEntryData::townOf(const QString& postcode) {
    if (postcode.trimmed().isEmpty()) return std::nullopt;
    db::Query q(dm_.connection(), QStringLiteral("TownOf"));
    q.setSql(QStringLiteral("select first 1 VAROS from IRANYITOSZAM where upper(KOD)=upper(:K) and Aktiv='T'"));
    q.setParam(QStringLiteral("K"), postcode.trimmed());
    q.open();
    std::optional<QString> town;
    if (!q.eof()) town = q.field(0).toString();
    q.close();
    return town;
}

// None means there is no such unit; columns that are null in an existing row come back as empty
// strings.
std::optional<UnitAddress> OrderEntryData::unitAddress(int unit) {
    db::Query q(dm_.connection(), QStringLiteral("UnitAddress"));
    q.setSql(QStringLiteral("select MEGNEV, CIM, IRANYITO, VAROS, TEL from EGYSEG where AZON=:A"));
    q.setParam(QStringLiteral("A"), unit);
    q.open();
    std::optional<UnitAddress> address;
    if (!q.eof())
        address = UnitAddress{q.field(0).toString(), q.field(1).toString(), q.field(2).toString(),
                              q.field(3).toString(), q.field(4).toString()};
    q.close();
    return address;
}

// The statement passed in must name its one parameter A and select the name as its first column. A
// missing row and a null name both give an empty string, so callers cannot tell them apart.
QString OrderEntryData::nameOf(const QString& sql, int key) {
    db::Query q(dm_.connection(), QStringLiteral("NameOf"));
    q.setSql(sql);
    q.setParam(QStringLiteral("A"), key);
    q.open();
    const QString name = q.eof() ? QString() : q.field(0).toString();
    q.close();
    return name;
}

QString OrderEntryData::operatorShortName(int operatorKey) {
    return nameOf(QStringLiteral("select ROVIDNEV from ALK where AZON=:A"), operatorKey);
}
QString OrderEntryData::memberName(int member) {
    return nameOf(QStringLiteral("select NEV from TAGOK where AZON=:A"), member);
}
QString OrderEntryData::rateName(int rate) {
    return nameOf(QStringLiteral("select MEGNEV from KAMAT where AZON=:A"), rate);
}

// Returned as a QVariant so that null, for an unknown order or one without a stored deposit, stays
// distinct from a deposit of zero.
QVariant OrderEntryData::depositOf(int order) {
    db::Query q(dm_.connection(), QStringLiteral("DepositOf"));
    q.setSql(QStringLiteral("select ELOLEG from RENDJEGY where AZON = :A"));
    q.setParam(QStringLiteral("A"), order);
    q.open();
    const QVariant deposit = q.eof() ? QVariant() : q.field(0);
    q.close();
    return deposit;
}

// Reads the figure stored on the order head, whereas total() has the procedure work it out. A
// missing row or null goes through AmountOf, so the caller gets a Decimal and cannot see the
// difference as with depositOf.
db::Decimal OrderEntryData::orderTotalOf(int order) {
    db::Query q(dm_.connection(), QStringLiteral("OrderTotalOf"));
    q.setSql(QStringLiteral("select OSSZEG from RENDJEGY where AZON = :A"));
    q.setParam(QStringLiteral("A"), order);
    q.open();
    const QVariant total = q.eof() ? QVariant() : q.field(0);
    q.close();
    return AmountOf(total);
}

bool OrderEntryData::printSwitch(const Session& session, const char* column) {
    return session.settings().flag(QString::fromLatin1(column));
}

// Only rows with TEMP equal to 'F' count; an option that is absent or has another or null TEMP
// gives false.
bool OrderEntryData::optionSaved(int option) {
    db::Query q(dm_.connection(), QStringLiteral("OptionSaved"));
    q.setSql(QStringLiteral("select count(*) from KMOTORZS where AZON=:A and TEMP='F'"));
    q.setParam(QStringLiteral("A"), option);
    q.open();
    const bool saved = !q.eof() && q.field(0).toInt() > 0;
    q.close();
    return saved;
}

}  // namespace kelvora
