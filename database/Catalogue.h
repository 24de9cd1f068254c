#pragma once
// The declared datasets, procedure objects and report datasets of each program,
// read from the catalogue files ("Program|Name|Options|Statement" per line).
#include <QString>
#include <QStringList>
#include <vector>

namespace db {

struct CatalogueEntry {
    QString program;  // Kelvora, Zovoza, Verevo, Vaduv
    QString name;     // Tagok, BTorzsQuery1, Proc_Astat_Beszuras
    QStringList options;
    QString statement;  // select statement, or the procedure name of a "proc" entry
    QString file;       // catalogue file it came from
    int line = 0;

    bool has(const QString& option) const { return options.contains(option); }
    // Value of an option of the form key=value ("detail=DSAlk"), empty when absent.
    QString option(const QString& key) const;
    bool isProcedure() const { return has(QStringLiteral("proc")); }
    bool isReadOnly() const { return has(QStringLiteral("readonly")); }
};

class Catalogue {
public:
    // Reads every *.cat file of a folder (by default the copy compiled into the program).
    static Catalogue load(const QString& folder = QStringLiteral(":/catalogue"));

    const std::vector<CatalogueEntry>& entries() const { return entries_; }
    std::vector<CatalogueEntry> forProgram(const QString& program) const;
    const CatalogueEntry* find(const QString& program, const QString& name) const;

private:
    std::vector<CatalogueEntry> entries_;
};

}  // namespace db
