#include "database/DataModule.h"

#include "database/DbError.h"

namespace db {
namespace {

// Report datasets of the front desk that hand the template the current row only.
const QStringList kCurrentRowOnly = {
    "frxDBElado", "frxDBKaja", "frxDBTanfolyam", "frxDBTanfolyambefizetes", "frxDBTagokpaciens", "frxDBKajagycsop",
    "frxDBIbini", "frxDBRendjegy", "frxDBTTorzs", "frxDBEgyseg2", "frxDBBeszallito", "frxDBKTorzsQuery1",
    "frxDBBevjegy", "frxDBSzamlanyelv"};

// Front-desk report datasets whose name is not "frxDB" + the dataset's.
const std::map<QString, QString> kReportAliases = {
    {"frxDBBstatTorol", "BStattorol"},       {"frxDBTesiTagokQuery1", "TesiTagokQuery1"},
    {"frxDBKassza", "KasszaQuery1"},         {"frxDBDataset1", "SzamlafejQuery1"},
    {"frxDBDataset2", "SzamlatetelQuery1"},  {"frxDBDataset3", "SzamlaafaQuery1"},
    {"frxDBSzamlafej", "SzamlafejT"},        {"frxDBBevetelezQuery1", "BevetelezQuery1"},
    {"frxDBKasszarendjegy", "KasszarendjegyQuery1"}};

// Lookup tables edited in grids of the front desk: a post is committed at once.
const QStringList kCommitAfterPost = {"Alkcsop", "Raktar", "Raktar2", "Fizmod", "Merteke"};

}  // namespace

DatasetOptions optionsFromCatalogue(const CatalogueEntry& e) {
    DatasetOptions o;
    o.readOnly = e.isReadOnly();
    o.noInsert = e.has(QStringLiteral("noinsert"));
    o.noDelete = e.has(QStringLiteral("nodelete"));
    const QString update = e.option(QStringLiteral("update"));
    if (!update.isEmpty()) o.updateColumns = update.split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString key = e.option(QStringLiteral("key"));
    if (!key.isEmpty()) o.keyField = key.toUpper();
    o.writesTable = e.option(QStringLiteral("writes"));
    return o;
}

DataModule::DataModule(Connection& connection, const QString& program, const Catalogue& catalogue)
    : conn_(connection), program_(program) {
    setObjectName(QStringLiteral("DM"));
    build(catalogue);
    installHandlers();
}

DataModule::~DataModule() = default;

void DataModule::build(const Catalogue& catalogue) {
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
        const QString masterName = source.startsWith(QLatin1String("DS"), Qt::CaseInsensitive) ? source.mid(2) : source;
        if (Dataset* m = findDataset(masterName)) detail->setMaster(m);
    }
}

void DataModule::installHandlers() {
    if (program_ != QLatin1String("Kelvora")) return;
    for (const QString& name : kCommitAfterPost)
        if (Dataset* ds = findDataset(name)) ds->afterPost = [this](Dataset&) { conn_.commitRetaining(); };
    if (Dataset* members = findDataset(QStringLiteral("Tanfolyamtagok")))
        members->beforePost = [this](Dataset& ds) { syncCourseMemberEmail(ds); };
}

void DataModule::syncCourseMemberEmail(Dataset& courseMembers) {
    Dataset* tagok = findDataset(QStringLiteral("Tagok"));
    if (!tagok || !tagok->isOpen()) return;
    // Inactive members and the pseudo-members 1 and 2 are not in Tagok: nothing is written.
    if (!tagok->locate(QStringLiteral("AZON"), courseMembers.field(QStringLiteral("TAGOKAZON")))) return;
    const QVariant wanted = courseMembers.field(QStringLiteral("EMAIL"));
    const QVariant current = tagok->field(QStringLiteral("EMAIL"));
    // Exact comparison: a change of letter case is a change.
    if (wanted.toString() == current.toString() && wanted.isNull() == current.isNull()) return;
    tagok->edit();
    tagok->setField(QStringLiteral("EMAIL"), wanted);
    tagok->post();
}

Dataset& DataModule::dataset(const QString& name) {
    Dataset* ds = findDataset(name);
    if (!ds) throw ProgrammerError(QStringLiteral("Ismeretlen adathalmaz: %1").arg(name), name);
    return *ds;
}

Dataset* DataModule::findDataset(const QString& name) {
    auto it = datasets_.find(name.toUpper());
    return it == datasets_.end() ? nullptr : it->second.get();
}

QStringList DataModule::datasetNames() const {
    QStringList names;
    for (const auto& [key, ds] : datasets_) names << ds->name();
    return names;
}

StoredProc& DataModule::proc(const QString& objectName) {
    auto& slot = procs_[objectName.toUpper()];
    if (!slot) slot = std::make_unique<StoredProc>(conn_, objectName);
    return *slot;
}

Query& DataModule::query(const QString& name) {
    auto& slot = queries_[name.toUpper()];
    if (!slot) slot = std::make_unique<Query>(conn_, name);
    return *slot;
}

ReportDataset DataModule::reportDataset(const QString& name) {
    ReportDataset r;
    r.name = name;
    QString source;
    auto alias = kReportAliases.find(name);
    if (alias != kReportAliases.end()) source = alias->second;
    else if (name.startsWith(QLatin1String("frxDB"))) source = name.mid(5);
    r.dataset = source.isEmpty() ? nullptr : findDataset(source);
    if (!r.dataset) throw ProgrammerError(QStringLiteral("Ismeretlen nyomtatási adathalmaz: %1").arg(name), name);
    r.currentRowOnly = program_ == QLatin1String("Kelvora") && kCurrentRowOnly.contains(name);
    return r;
}

}  // namespace db
