#pragma once
// The product workbook: the catalogue carried out to an Excel file and read back. Sheet 1
// "Termékek" holds one row per product (21 columns, the key generator's value in A1); sheets
// 2-5 the VAT keys, units, product groups and production posts that give the keys' meaning.
// An import is checked whole before anything is written, and is written as one action.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

namespace db {
class DataModule;
}

namespace kelvora {

enum class WorkbookSelection {
    Active,  // active products outside product group 3
    All,
    Web,  // active products that have a web article number
};

// The number of the sheet row that comes next (from 1, as Excel counts) and how many data
// rows the sheet has (0 when not known beforehand).
using WorkbookProgress = std::function<void(int nextRow, int dataRows)>;

struct WorkbookImportResult {
    bool done = false;
    QString error;  // why nothing was written
    int changed = 0;
    int added = 0;
    int faulty = 0;
    QStringList log;  // "key name FELVÉVE!" / " MÓDOSÍTVA!" / " HIBÁS!"
};

// A flag cell read back: "X", "x" and "T" are true.
bool WorkbookFlag(const QString& cell);
// "X" for a stored 'T', "-" for anything else.
QString WorkbookFlagText(const QVariant& stored);

inline const QString kWorkbookCannotOpen = QStringLiteral("Nem tudom megnyitni az excel file-t!");

class ProductWorkbook {
public:
    explicit ProductWorkbook(db::DataModule& dm);

    // How many products the selection takes.
    int productCount(WorkbookSelection selection);

    // The selected products, with their sale price in `warehouse`, and the four lookup lists
    // written to `path`. Nothing is written (0 returned) when no product is selected; nullopt
    // with the reason when the file could not be written.
    std::optional<int> exportTo(const QString& path, WorkbookSelection selection, const QVariant& warehouse,
                                QString* error = nullptr, const WorkbookProgress& progress = {});

    // The data module's open lists an import changes (products, groups, production posts, stock)
    // read again.
    void reopenImportedLists();

    // Product groups and production posts of sheets 4 and 5 changed or added, the products of
    // sheet 1 changed (with their sale price in `warehouse`) or added, the key generator raised
    // to A1 or the highest key. A faulty cell anywhere writes nothing.
    WorkbookImportResult importFrom(const QString& path, const QVariant& warehouse, const QVariant& operatorKey,
                                    const WorkbookProgress& progress = {});

private:
    db::DataModule& dm_;
};

}  // namespace kelvora
