#pragma once
// The query window's data: the saved queries and their groups, the lists the parameters
// choose from, and the lists the start opens for the operator who runs the program.
#include "shared/QuickQuery.h"

#include <QString>
#include <QVariant>

namespace db {
class DataModule;
class Dataset;
}  // namespace db

namespace vaduv {

class QueryData {
public:
    explicit QueryData(db::DataModule& dm);

    db::Dataset& groups() const;     // LEKERDEZESCSOP, the query groups
    db::Dataset& queries() const;    // LEKERDEZES of the current group
    db::Dataset& members() const;    // the member list of the "Tag" parameter
    db::Dataset& systemRow() const;  // RENDSZER, the remote exit's row
    // The list a parameter control chooses from (ParameterControl::dataset).
    db::Dataset& parameterList(const QString& dataset) const;

    // Opens the groups, the queries and the operators; false (nothing else opened) when the
    // key names no operator. Then the rights' lists, the company row and the whole rights table.
    bool openFor(int operatorKey);
    // REGCEG.DBSVER: the database's version for the caption.
    QString databaseVersion() const;
    // The operator group of the operator's current membership becomes current (the rights).
    void placeOperatorGroup();

    // The group's queries again, active or inactive ones.
    void reloadQueries(bool active);
    // The groups again, active or inactive ones (the queries follow as their detail).
    void reloadGroups(bool active);

    // The AZON of the current row of each parameter's list (null where a list has none).
    kelvora::QuickQueryValues chosenKeys() const;

    // Posts an edited query or group row (the exit).
    void postEditedRows();
    // Closes every list of the program.
    void closeAll();
    // The program's work ends committed, hard (the exit; the lists closed first, or each would read its rest).
    void endWork();

private:
    db::DataModule& dm_;
};

}  // namespace vaduv
