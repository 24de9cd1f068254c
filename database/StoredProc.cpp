#include "database/StoredProc.h"

#include "database/DbError.h"
#include "database/RunAgain.h"

namespace db {

QString procedureForObject(const QString& objectName) {
    QString n = objectName.toUpper();
    if (n.startsWith(QLatin1String("P_"))) n = QStringLiteral("PROC_") + n.mid(2);
    return n;
}

StoredProc::StoredProc(Connection& connection, const QString& objectName, const QString& procedure)
    : conn_(connection), objectName_(objectName),
      procedure_(procedure.isEmpty() ? procedureForObject(objectName) : procedure.toUpper()),
      query_(connection, objectName) {}

const QStringList& StoredProc::inputs() {
    // Asked of the connection once: a call sets many inputs.
    if (!inputsKnown_) {
        inputs_ = conn_.procedureInputs(procedure_);
        inputsKnown_ = true;
    }
    return inputs_;
}

void StoredProc::setParam(const QString& name, const QVariant& value) {
    const QString key = name.toUpper();
    if (!inputs().contains(key))
        throw ProgrammerError(QStringLiteral("A(z) %1 eljárásnak nincs %2 paramétere").arg(procedure_, key),
                              objectName_);
    query_.setParam(key, value);
}

void StoredProc::clearParams() { query_.clearParams(); }

QString StoredProc::callSql(const QString& head) {
    QString sql = head + QLatin1Char(' ') + procedure_;
    if (!inputs().isEmpty()) {
        QStringList marks;
        for (const QString& in : inputs()) marks << QLatin1Char(':') + in;
        sql += QLatin1Char('(') + marks.join(QLatin1String(", ")) + QLatin1Char(')');
    }
    return sql;
}

QString StoredProc::selectSql() { return callSql(QStringLiteral("select * from")); }

void StoredProc::execute() {
    // Made and prepared once: a call binds its values and runs.
    if (query_.sql().isEmpty()) query_.setSql(callSql(QStringLiteral("execute procedure")));
    // A procedure decides from the rows as they are when it runs, so when it met a row another
    // desk was changing and that desk has committed, it runs again from that desk's change: both
    // desks' actions land. The engine undid the failed call, one statement; the action's earlier
    // work stays. Each run again follows another desk's commit; the bound is for what cannot be
    // told apart.
    constexpr int kRuns = 16;
    for (int run = 1;; ++run) {
        try {
            query_.execSql();
            return;
        } catch (const DbError& e) {
            if (run == kRuns || conn_.lockTimeout() == 0 || !metADeskThatCommitted(e)) throw;
        }
    }
}

QVariant StoredProc::output(const QString& name) { return query_.field(name); }

QStringList StoredProc::outputNames() {
    QStringList names;
    for (const FieldInfo& f : query_.fields()) names << f.name;
    return names;
}

}  // namespace db
