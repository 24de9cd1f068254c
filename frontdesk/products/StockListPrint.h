#pragma once
// The printed stock list of a warehouse ("RAKTÁRKÉSZLET", 72 mm roll): every row of the
// warehouse's stock list as it is filtered, under the seller's logo and address, handed to
// an output: the report preview in the program (the operator prints from there), a
// recording double in tests.
#include "report/PreparedReport.h"

#include <QString>
#include <QVariant>
#include <functional>

namespace db {
class Connection;
class Dataset;
}  // namespace db

namespace kelvora {

struct StockListHeading {
    QString warehouse;     // Memo2
    QString filter;        // Memo6: "Mind", ">0", …
    QString unit;          // Memo12: the current business unit's name
    QString operatorName;  // Memo16
    int seller = 0;        // ELADO row of the logo and address (0: the first active one)
};

report::PreparedReport PrepareStockList(db::Connection& connection, db::Dataset& stock, const StockListHeading& heading,
                                        QStringList* warnings = nullptr);

// Where the prepared list goes, with the workstation's receipt printer ("-" or empty: the
// default printer).
using StockListOutput = std::function<void(const report::PreparedReport&, const QString& printer)>;
StockListOutput PreviewOutput();

}  // namespace kelvora
