/*
 * Reads the day summary's lists from the database. Apart from the deposits, the datasets are
 * fetched by name from the data module or through OrderLists, so other users of the same dataset
 * see the statement and rows set here. A read closes its dataset, sets the statement or parameters
 * and opens it again. The chosen person, unit and payment mode are the current rows of their
 * lists, so openFilterLists has to come before a filtered read.
 */
#include "frontdesk/products/DaySummaryData.h"

#include "core/OrderLists.h"
#include "core/ProcedureModes.h"
#include "database/DataModule.h"
#include "database/OpenedDataset.h"
#include "frontdesk/products/SaleLines.h"

namespace kelvora {
namespace {

const QString kItemListSql = QStringLiteral(
    "select * from Proc_KMTorzs_Lekerdez(:Melyik,:Rendjegyazon,:Asztalszam,:Datumtol,:Datumig,:Egysegazon,:Alkazon)");
const QString kDepositsSql = QStringLiteral("select * from Proc_TTorzs_Lekerdez(:Melyik,:Rendjegyazon)");
// Every receipt and order paid in the period, so that a listed head can be reprinted.
const QString kPaidHeadsSql = QStringLiteral(
    "select * from RENDJEGY RJ, FIZMOD F, ALK A, EGYSEG E where RJ.Fizmodazon=F.Azon and RJ.Alkazon=A.Azon and "
    "RJ.Egysegazon=E.Azon and RJ.Hibas='F' and RJ.Azon+0>1 and RJ.Sablon='F' and "
    "RJ.Fizdatum >= cast(:Datumtol as date) and RJ.Fizdatum < dateadd(1 day to cast(:Datumig as date))");

// Hands the dataset back, so that a caller can go straight on to locate in it.
db::Dataset& openedAll(db::Dataset& list) {
    db::Dataset& d = db::opened(list);
    d.fetchAll();
    return d;
}

db::Dataset& openedAll(db::DataModule& dm, const char* name) {
    return openedAll(dm.dataset(QString::fromLatin1(name)));
}

// The key in the list's current row; moving that row changes what the next filtered read asks for.
QVariant keyOf(db::Dataset& list) { return CurrentField(list, "AZON"); }

db::DatasetOptions readOnlyOptions() {
    db::DatasetOptions options;
    options.readOnly = true;
    return options;
}

}  // namespace

DaySummaryData::DaySummaryData(db::DataModule& dm)
    : dm_(dm), deposits_(dm.connection(), QStringLiteral("TTorzs_Lekerdez"), kDepositsSql, readOnlyOptions()) {}

db::Dataset& DaySummaryData::summary() { return dm_.dataset(QStringLiteral("Osszesito")); }
// The OrderLists is a temporary, so the dataset it returns by reference has to outlive it. The
// same holds for the other accessors that go through it.
db::Dataset& DaySummaryData::heads() { return OrderLists(dm_).orders(); }
db::Dataset& DaySummaryData::lines() { return OrderLists(dm_).gathered(); }
db::Dataset& DaySummaryData::saleLines() { return OrderLists(dm_).lines(); }
db::Dataset& DaySummaryData::people() { return dm_.dataset(QStringLiteral("Alk2")); }
db::Dataset& DaySummaryData::units() { return OrderLists(dm_).shopUnits(); }
db::Dataset& DaySummaryData::paymentModes() { return dm_.dataset(QStringLiteral("Fizmod")); }

bool DaySummaryData::openFilterLists(const SummaryDesk& desk) {
    db::Dataset& people = this->people();
    // Noted before the list is opened below. A list already open keeps the person chosen earlier,
    // while the unit is put back to the desk's on each call.
    const bool peopleWereClosed = !people.isOpen();
    openedAll(dm_, "Alk2");
    if (peopleWereClosed) people.locate(QStringLiteral("AZON"), desk.operatorKey);
    const bool unitKnown = openedAll(units()).locate(QStringLiteral("AZON"), desk.unit);
    openedAll(dm_, "Fizmod");
    return unitKnown;
}

void DaySummaryData::readPaidHeads(const QDate& from, const QDate& to) {
    db::Dataset& heads = this->heads();
    heads.close();
    // The statement is replaced on each read, since this list is not the summary's own.
    heads.setSql(kPaidHeadsSql);
    heads.setParam(QStringLiteral("Datumtol"), from);
    heads.setParam(QStringLiteral("Datumig"), to);
    heads.open();
    heads.fetchAll();
}

void DaySummaryData::bindFilter(db::Dataset& list, const DaySummaryFilter& filter, const QDate& from, const QDate& to) {
    list.setParam(QStringLiteral("Datumtol"), from);
    list.setParam(QStringLiteral("Datumig"), to);
    // The tests match those in receipts() and ledger(), which write a parameter into the statement
    // under the same flags. The statement therefore has to be set from the same filter before this
    // runs.
    if (filter.byPerson) list.setParam(QStringLiteral("Alkazon"), keyOf(people()));
    if (filter.byUnit) list.setParam(QStringLiteral("Egysegazon"), keyOf(units()));
    if (filter.byPaymentMode) list.setParam(QStringLiteral("Fizmodazon"), keyOf(paymentModes()));
}

void DaySummaryData::readSummary(const DaySummaryFilter& filter, const QDate& from, const QDate& to) {
    db::Dataset& list = summary();
    list.close();
    list.setSql(DaySummarySql(filter, false));
    bindFilter(list, filter, from, to);
    list.open();
    list.fetchAll();
}

DaySummaryTotals DaySummaryData::readTotals(const DaySummaryFilter& filter, const QDate& from, const QDate& to) {
    db::Dataset& totals = dm_.dataset(QStringLiteral("Osszesito2"));
    totals.close();
    totals.setSql(DaySummarySql(filter, true));
    bindFilter(totals, filter, from, to);
    totals.open();
    // The column numbers follow the select list of the totals in DaySummarySql: paid, count,
    // discount, total, deposits. The texts are made before the dataset is closed.
    const DaySummaryTotals t = totals.isEmpty()
                                   ? DaySummaryTotals{}
                                   : SummaryTotalsText(totals.value(0, 0), totals.value(0, 1), totals.value(0, 2),
                                                       totals.value(0, 3), totals.value(0, 4));
    totals.close();
    return t;
}

void DaySummaryData::readLines(std::optional<int> head, const SummaryDesk& desk) {
    db::Dataset& items = lines();
    items.close();
    items.setSql(kItemListSql);
    items.setParam(QStringLiteral("Melyik"), procmode::basketlines::kOrderToo);
    // Without a head the key is passed as null, not as 0.
    items.setParam(QStringLiteral("Rendjegyazon"), head ? QVariant(*head) : QVariant());
    // The procedure takes seven parameters; table number and period do not narrow a single head's
    // lines and are passed empty.
    for (const char* none : {"Asztalszam", "Datumtol", "Datumig"}) items.setParam(QString::fromLatin1(none), {});
    items.setParam(QStringLiteral("Egysegazon"), desk.unit);
    items.setParam(QStringLiteral("Alkazon"), desk.operatorKey);
    items.open();
    items.fetchAll();
}

void DaySummaryData::readDeposits(std::optional<int> head) {
    // The statement was fixed in the constructor, so only the parameters change here.
    deposits_.close();
    deposits_.setParam(QStringLiteral("Melyik"), procmode::deposits::kPaid);
    deposits_.setParam(QStringLiteral("Rendjegyazon"), head ? QVariant(*head) : QVariant());
    deposits_.open();
}

void DaySummaryData::listPeople(bool operators) {
    db::Dataset& people = this->people();
    // Taken before the list is closed, as the current row is lost with it.
    const QVariant chosen = keyOf(people);
    people.close();
    // Operators are the active employees who also have Belephet='T'. Going from operators to
    // employees therefore finds the same person again, but an employee without that mark is not in
    // the operators' list.
    people.setSql(operators
                      ? QStringLiteral("select * from ALK where Aktiv='T' and Belephet='T' and Azon>1 order by nev")
                      : QStringLiteral("select * from ALK where Aktiv='T' and Azon>1 order by nev"));
    people.open();
    people.fetchAll();
    people.locate(QStringLiteral("AZON"), chosen);
}

}  // namespace kelvora
