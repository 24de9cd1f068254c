#pragma once
// The receipt-roll lists of production: the line list ("LISTA"), a delivery run's note
// ("SZÁLLÍTÓ") and the returns note ("VISSZÁRU"), each under the seller's logo and the unit's
// address, handed to an output (the preview in the program, a recording double in tests).
#include "report/PreparedReport.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace kelvora {

// Where a prepared list goes, with the workstation's receipt printer ("-" or empty: the default).
using ReportOutput = std::function<void(const report::PreparedReport&, const QString& printer)>;
ReportOutput PreviewReports();

enum class ProductionList { Lines, Delivery, Returns };

struct ProductionListHeading {
    QString caption;       // Memo13: the post, the delivery time or the return's number
    QString unitName;      // Memo11
    QString operatorName;  // Memo16
    int unit = 0;          // whose address and phone head the list
    int seller = 0;        // ELADO row of the logo and tax number (0: the first active one)
};

report::PreparedReport PrepareProductionList(db::DataModule& dm, ProductionList kind, db::Dataset& rows,
                                             const ProductionListHeading& heading);

// The workstation's receipt printer; empty or "-" is "Default".
QString ReceiptPrinterOf(db::DataModule& dm, int workstation);

}  // namespace kelvora
