/*
 * Holds the launcher's database connection and what is read over it: the system row, operators,
 * program list and updates. attach() has to come before the reading calls, and disconnect() swaps
 * in a fresh module, so datasets must be opened again afterwards. Operators are copied into a
 * plain list with a chosen index, -1 when there is no choice; update rows are copied out too, so
 * both stay usable after their source closes.
 */
#include "launcher/DM.h"

#include "database/Catalogue.h"
#include "database/DbError.h"
#include "database/Query.h"
#include "database/StoredProc.h"

#include <algorithm>

namespace verevo {

namespace {

std::unique_ptr<db::DataModule> makeModule(db::Connection& connection) {
    // Loaded on the first call and kept until the program ends, so the module made in disconnect()
    // does not load it again.
    static const db::Catalogue catalogue = db::Catalogue::load();
    return std::make_unique<db::DataModule>(connection, QStringLiteral("Verevo"), catalogue);
}

}  // namespace

TDM::TDM() : module_(makeModule(IBDatabase1)) {}

TDM::~TDM() = default;

void TDM::attach(const db::ConnectionParams& params) {
    // While attached, new params are ignored; another database needs disconnect() first.
    if (!IBDatabase1.isAttached()) IBDatabase1.attach(params);
    if (!IBDatabase1.inTransaction()) IBDatabase1.startTransaction();
}

void TDM::disconnect() {
    // Datasets are closed while the attachment still exists, before detach().
    for (const QString& name : module_->datasetNames()) module_->dataset(name).close();
    if (IBDatabase1.isAttached()) IBDatabase1.detach();
    // Prepared statements belong to the attachment they were made on: a change of
    // section connects anew with fresh datasets.
    module_ = makeModule(IBDatabase1);
    operators_.clear();
    chosen_ = -1;
}

void TDM::commitAndDisconnect() {
    // disconnect() itself commits nothing, so pending work is committed here first.
    if (IBDatabase1.isAttached() && IBDatabase1.inTransaction()) IBDatabase1.commitRetaining();
    disconnect();
}

void TDM::openRendszer() {
    if (!ds("Rendszer").isOpen()) ds("Rendszer").open();
    ds("Rendszer").first();
}

QString TDM::rendszer(const QString& column) {
    db::Dataset& r = ds("Rendszer");
    // Gives an empty string until openRendszer() has run, and also when no row is current.
    return r.isOpen() && r.recNo() > 0 ? r.field(column).toString() : QString();
}

void TDM::openAlk() {
    // Always read again: after a code change the stored hash must be the new one.
    db::Query q(IBDatabase1, QStringLiteral("LoginOperators"));
    q.setSql(
        QStringLiteral("select AZON, NEV, JELSZO from ALK where Aktiv='T' and Belephet='T' and Azon>1 order by nev"));
    operators_.clear();
    for (q.open(); !q.eof(); q.next())
        operators_.append({q.field(0).toInt(), q.field(1).toString(), q.field(2).toString()});
    q.close();
    // Each reading makes the first operator the choice again; to keep another, call locateAlk()
    // afterwards.
    chosen_ = operators_.isEmpty() ? -1 : 0;
}

QList<AlkRow> TDM::alk() { return operators_; }

std::optional<AlkRow> TDM::currentAlk() {
    if (chosen_ < 0 || chosen_ >= operators_.size()) return std::nullopt;
    return operators_[chosen_];
}

int TDM::currentAlkIndex() { return chosen_; }

void TDM::setCurrentAlkIndex(int index) {
    // With three operators, 0 to 2 are accepted; -1 or 3 leaves the previous choice standing.
    if (index >= 0 && index < operators_.size()) chosen_ = index;
}

bool TDM::locateAlk(int azon) {
    for (int i = 0; i < operators_.size(); ++i)
        if (operators_[i].azon == azon) {
            chosen_ = i;
            return true;
        }
    // Without a match the earlier choice stays, so the result has to be checked before using
    // currentAlk().
    return false;
}

void TDM::openExe() {
    db::Dataset& e = ds("Exe");
    if (!e.isOpen()) e.open();
    e.fetchAll();
    e.first();
}

QString TDM::firstExeProgram() {
    db::Dataset& e = ds("Exe");
    if (!e.isOpen() || e.recordCount() == 0) return {};
    return e.value(0, e.fieldIndex(QStringLiteral("PROGRAM"))).toString();
}

QList<FrissitesRow> TDM::readFrissites() {
    db::Dataset& f = ds("Frissites");
    f.open();
    // recordCount() bounds the loop below, so the rows are all fetched first.
    f.fetchAll();
    QList<FrissitesRow> rows;
    for (int i = 0; i < f.recordCount(); ++i)
        rows.append({f.value(i, f.fieldIndex(QStringLiteral("AZON"))).toInt(),
                     f.value(i, f.fieldIndex(QStringLiteral("MEGNEV"))).toString(),
                     f.value(i, f.fieldIndex(QStringLiteral("DATUM"))).toDateTime(),
                     f.value(i, f.fieldIndex(QStringLiteral("FAJL"))).toByteArray()});
    f.close();
    // The database returns them unsorted: older releases first, so that of two rows
    // for one file the newer lands last.
    std::stable_sort(rows.begin(), rows.end(), [](const FrissitesRow& a, const FrissitesRow& b) {
        // Equal dates fall back to AZON: with the same DATUM, row 7 comes before row 9, whatever
        // order they were fetched in.
        return a.datum != b.datum ? a.datum < b.datum : a.azon < b.azon;
    });
    return rows;
}

void TDM::changeOperatorCode(int azon, const QString& hash) {
    db::StoredProc p(IBDatabase1, QStringLiteral("P_Alk_Modositas_Jelszo"),
                     QStringLiteral("PROC_ALK_MODOSITAS_JELSZOT"));
    p.setParam(QStringLiteral("MELYIK"), azon);
    p.setParam(QStringLiteral("JELSZO"), hash);
    p.execute();
    // The list in operators_ keeps the old hash until openAlk() runs again.
    IBDatabase1.commitRetaining();
}

void TDM::askServerTime() { module_->proc(QStringLiteral("P_Szerver_Ido")).execute(); }

QString errorDetail(const std::exception& e) { return db::errorDetail(e); }

}  // namespace verevo
