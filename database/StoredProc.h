#pragma once
// A stored-procedure object: inputs set by name (the others go as null), execute,
// then the named outputs. "Proc_Astat_Beszuras" runs PROC_ASTAT_BESZURAS.
#include "database/Query.h"

namespace db {

class StoredProc {
public:
    StoredProc(Connection& connection, const QString& objectName, const QString& procedure = {});

    const QString& objectName() const { return objectName_; }
    const QString& procedure() const { return procedure_; }

    // Throws DbError for a name the procedure does not take.
    void setParam(const QString& name, const QVariant& value);
    void clearParams();
    void execute();
    QVariant output(const QString& name);
    QStringList outputNames();

    // The procedure as a selectable source: "select * from PROC(:A, :B)".
    QString selectSql();

private:
    QString callSql(const QString& head);
    const QStringList& inputs();
    Connection& conn_;
    QString objectName_;
    QString procedure_;
    Query query_;  // the call, its inputs as set
    QStringList inputs_;
    bool inputsKnown_ = false;
};

// Procedure name for an object name: "Proc_X_Y" and "P_X_Y" run "PROC_X_Y".
QString procedureForObject(const QString& objectName);

}  // namespace db
