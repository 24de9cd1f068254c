/*
 * Builds one program's datasets from its catalogue entries and hands them out by name.
 * Construction makes the datasets, links details to masters, then runs the program's handlers,
 * which can therefore look up any dataset. Procedure and query objects are instead created on
 * first request and kept. Lookups ignore case because the map keys are upper-cased. The connection
 * is held by reference and must outlive the module.
 */
#include "database/DataModule.h"
#include "database/OpenedDataset.h"

#include "database/DbError.h"

namespace db {

DatasetOptions optionsFromCatalogue(const CatalogueEntry& e) {
    DatasetOptions o;
    o.readOnly = e.isReadOnly();
    o.noInsert = e.has(QStringLiteral("noinsert"));
    o.noDelete = e.has(QStringLiteral("nodelete"));
    const QString update = e.option(QStringLiteral("update"));
    // An absent option leaves the default of DatasetOptions in place. Names are split at commas
    // without trimming, so "A,,B" gives A and B, but "A, B" keeps the space before B.
    if (!update.isEmpty()) o.updateColumns = update.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString owned = e.option(QStringLiteral("owned"));
    if (!owned.isEmpty()) o.ownedColumns = owned.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString guard = e.option(QStringLiteral("guard"));
    if (!guard.isEmpty()) o.guardColumns = guard.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString key = e.option(QStringLiteral("key"));
    if (!key.isEmpty()) o.keyField = key.toUpper();
    o.writesTable = e.option(QStringLiteral("writes"));
    o.seek = SeekColumns::parse(e.option(QStringLiteral("seek")));
    return o;
}

DataModule::DataModule(Connection& connection, const QString& program, const Catalogue& catalogue, ProgramRules rules)
    : conn_(connection), program_(program), rules_(std::move(rules)) {
    setObjectName(QStringLiteral("DM"));
    build(catalogue);
    if (rules_.installHandlers) rules_.installHandlers(*this);
}

DataModule::~DataModule() = default;

void DataModule::build(const Catalogue& catalogue) {
    // Links wait until every dataset exists, since a detail may be listed before its master. The
    // raw pointers stay valid when ownership moves into the map.
    std::vector<std::pair<Dataset*, QString>> details;
    for (const CatalogueEntry& e : catalogue.forProgram(program_)) {
        if (e.isProcedure()) continue;
        auto ds = std::make_unique<Dataset>(conn_, e.name, e.statement, optionsFromCatalogue(e));
        const QString master = e.option(QStringLiteral("detail"));
        if (!master.isEmpty()) details.emplace_back(ds.get(), master);
        datasets_[e.name.toUpper()] = std::move(ds);
    }
    // "detail=DSAlk": the master is the dataset behind data source DSAlk.
    for (auto& [detail, source] : details) {
        // "DSAlk" becomes "Alk"; a name without the prefix is looked up as it stands. An unknown
        // master raises no error: the detail simply stays unlinked.
        const QString masterName = source.startsWith(QLatin1String("DS"), Qt::CaseInsensitive) ? source.mid(2) : source;
        if (Dataset* m = findDataset(masterName)) detail->setMaster(m);
    }
}

Dataset& DataModule::dataset(const QString& name) {
    Dataset* ds = findDataset(name);
    if (!ds) throw ProgrammerError(QStringLiteral("Ismeretlen adathalmaz: %1").arg(name), name);
    return *ds;
}

Dataset& opened(DataModule& dm, const QString& name) { return opened(dm.dataset(name)); }

Dataset& opened(Dataset& list) {
    // A list already open is returned as it is, without being read again.
    if (!list.isOpen()) list.open();
    return list;
}

Dataset* DataModule::findDataset(const QString& name) {
    auto it = datasets_.find(name.toUpper());
    return it == datasets_.end() ? nullptr : it->second.get();
}

QStringList DataModule::datasetNames() const {
    QStringList names;
    // The order follows the upper-cased keys, but the names keep their catalogue spelling.
    for (const auto& [key, ds] : datasets_) names << ds->name();
    return names;
}

StoredProc& DataModule::proc(const QString& objectName) {
    // The first caller's spelling names the object; later calls in any case share it.
    auto& slot = procs_[objectName.toUpper()];
    if (!slot) slot = std::make_unique<StoredProc>(conn_, objectName);
    return *slot;
}

Query& DataModule::query(const QString& name) {
    auto& slot = queries_[name.toUpper()];
    if (!slot) slot = std::make_unique<Query>(conn_, name);
    return *slot;
}

}  // namespace db
