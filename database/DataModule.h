#pragma once
// The data module of one program (TDM): its connection, its one transaction and every
// dataset, procedure object and scratch query, found by name.
#include "database/Catalogue.h"
#include "database/Dataset.h"
#include "database/StoredProc.h"

#include <QObject>
#include <functional>
#include <map>
#include <memory>

namespace db {

class DataModule;

// What a program adds to its data module from its own folder; the data layer itself
// knows no program.
struct ProgramRules {
    // Run once every dataset exists: the program's beforePost/afterPost handlers.
    std::function<void(DataModule&)> installHandlers;
};

class DataModule : public QObject {
    Q_OBJECT
public:
    DataModule(Connection& connection, const QString& program, const Catalogue& catalogue, ProgramRules rules = {});
    ~DataModule() override;

    Connection& connection() { return conn_; }
    const QString& program() const { return program_; }

    // Throws DbError when the program declares no such object.
    Dataset& dataset(const QString& name);
    Dataset* findDataset(const QString& name);
    QStringList datasetNames() const;
    // Procedure objects are made on first use: "Proc_Astat_Beszuras", "P_Ibini_Beszuras".
    StoredProc& proc(const QString& objectName);
    // Scratch queries (Query1, Query2, Query3, QueryPenzugy, LekerdezQuery1), made on first use.
    Query& query(const QString& name);

    void commitRetaining() { conn_.commitRetaining(); }

private:
    void build(const Catalogue& catalogue);

    Connection& conn_;
    QString program_;
    ProgramRules rules_;
    std::map<QString, std::unique_ptr<Dataset>> datasets_;  // upper-cased name
    std::map<QString, std::unique_ptr<StoredProc>> procs_;
    std::map<QString, std::unique_ptr<Query>> queries_;
};

DatasetOptions optionsFromCatalogue(const CatalogueEntry& entry);

}  // namespace db
