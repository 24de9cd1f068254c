/*
 * Changes an operator's code and removes an operator, each as one guarded action preceded by a
 * check that can refuse it. The code change compares the typed code with the stored hash and
 * writes a new hash if they differ. The removal looks through the database's catalogue for tables
 * that refer to the operator, and calls the deleting procedure when none outside his own tables
 * has a row for him.
 */
#include "staff/OperatorRecord.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"
#include "database/StoredProc.h"
#include "shared/OperatorCode.h"

#include <QRegularExpression>

namespace zovoza {

namespace {

// Rows that exist only for the operator; PROC_ALK_TORLES removes them with him.
const QStringList kOwnTables = {
    QStringLiteral("ALK"),          QStringLiteral("ALKCSOPTAGSAG"), QStringLiteral("ALKJOGOK"),
    QStringLiteral("ALKKIBELEPES"), QStringLiteral("ALKPRG"),        QStringLiteral("ALKBEOSZTAS"),
    QStringLiteral("ALKBER"),       QStringLiteral("ALKKIBEFIZ"),    QStringLiteral("TEMP_KEP")};

// A key without a row gives an empty text, not an error.
QString storedCode(db::Connection& conn, int operatorKey) {
    db::Query q(conn);
    q.setSql(QStringLiteral("select JELSZO from ALK where AZON = :A"));
    q.setParam(QStringLiteral("A"), operatorKey);
    q.open();
    return q.eof() ? QString() : q.field(0).toString();
}

}  // namespace

// The text tests come first, so an empty or overlong code is refused without a query. The last
// test goes through VerifyOperatorCode because the database holds a hash, not a text to compare
// with.
CodeChangeResult CheckNewOperatorCode(db::DataModule& dm, int operatorKey, const QString& typed) {
    if (typed.isEmpty()) return CodeChangeResult::Empty;
    if (!IsValidOperatorCode(typed)) return CodeChangeResult::TooLong;
    if (VerifyOperatorCode(typed, storedCode(dm.connection(), operatorKey))) return CodeChangeResult::SameAsBefore;
    return CodeChangeResult::Changed;
}

// The check is repeated here, so the result does not depend on the caller having asked before.
// From the check Changed means "would be stored"; from here it means the commit has succeeded.
CodeChangeResult ChangeOperatorCode(db::DataModule& dm, int operatorKey, const QString& typed) {
    if (const CodeChangeResult refused = CheckNewOperatorCode(dm, operatorKey, typed);
        refused != CodeChangeResult::Changed)
        return refused;
    db::Connection& conn = dm.connection();
    const QString hash = HashOperatorCode(typed);
    db::ActionGuard action(conn);
    // A local procedure object carries no parameters from an earlier call, so nothing has to be
    // cleared.
    db::StoredProc p(conn, QStringLiteral("P_Alk_Modositas_Jelszo"), QStringLiteral("PROC_ALK_MODOSITAS_JELSZOT"));
    p.setParam(QStringLiteral("MELYIK"), operatorKey);
    p.setParam(QStringLiteral("JELSZO"), hash);
    p.execute();
    conn.commitRetaining();
    action.commit();
    return CodeChangeResult::Changed;
}

QString CodeChangeMessage(CodeChangeResult result) {
    switch (result) {
    case CodeChangeResult::Changed: return {};
    case CodeChangeResult::Empty: return QStringLiteral("A kezelő kódja nem lehet üres!");
    case CodeChangeResult::TooLong: return OperatorCodeTooLongMessage(kOperatorCodeCaption);
    case CodeChangeResult::SameAsBefore:
        return QStringLiteral("Az újonan megadott jelszó megegyezik a régi jelszóval!");
    }
    // Reached for a value outside the enumerators. The switch has no default, so a compiler can
    // warn when a new result lacks its message.
    return {};
}

// Works in two steps: list the columns that can name an operator, then probe each for this key.
// The search goes by column name, so a new table is covered when its operator column is called
// ALKAZON or ALKAZON2.
QStringList OperatorDependents(db::DataModule& dm, int operatorKey) {
    db::Connection& conn = dm.connection();
    db::Query columns(conn);
    // Catalogue names are padded with blanks; without trim they would not match kOwnTables or the
    // name pattern. System tables and views are left out.
    columns.setSql(
        QStringLiteral("select trim(RF.RDB$RELATION_NAME), trim(RF.RDB$FIELD_NAME) from RDB$RELATION_FIELDS RF "
                       "join RDB$RELATIONS R on R.RDB$RELATION_NAME = RF.RDB$RELATION_NAME "
                       "where coalesce(R.RDB$SYSTEM_FLAG, 0) = 0 and R.RDB$VIEW_BLR is null "
                       "and trim(RF.RDB$FIELD_NAME) in ('ALKAZON', 'ALKAZON2') order by 1, 2"));
    QList<QPair<QString, QString>> found;
    for (columns.open(); !columns.eof(); columns.next())
        found.append({columns.field(0).toString(), columns.field(1).toString()});
    // The whole list is in memory by now, so the probes below run with the catalogue query closed.
    columns.close();
    // Names come from the database's own catalogue; only plain ones are put into a statement.
    static const QRegularExpression plainName(QStringLiteral("^[A-Z][A-Z0-9_$]*$"));
    QStringList dependents;
    for (const auto& [table, column] : found) {
        // A table with both columns is listed twice. Once a row is found under ALKAZON the second
        // entry is skipped; otherwise ALKAZON2 is probed too.
        if (kOwnTables.contains(table) || dependents.contains(table)) continue;
        if (!plainName.match(table).hasMatch() || !plainName.match(column).hasMatch()) continue;
        db::Query q(conn);
        // Table and column names cannot be bound as parameters, so they go into the text; the key
        // is bound. One row is enough to prove a dependency, hence "first 1".
        q.setSql(QStringLiteral("select first 1 1 from \"%1\" where \"%2\" = :A").arg(table, column));
        q.setParam(QStringLiteral("A"), operatorKey);
        q.open();
        if (!q.eof()) dependents << table;
    }
    return dependents;
}

QString RemovalRefusedMessage(const QStringList& dependents) {
    return QStringLiteral(
               "A kezelő nem törölhető, mert az adatbázis sorai hivatkoznak rá (%1). "
               "Az \"Aktív\" jelölés törlésével inaktívvá tehető.")
        .arg(dependents.join(QStringLiteral(", ")));
}

bool RemoveOperator(db::DataModule& dm, int operatorKey, QString* refusal) {
    db::Connection& conn = dm.connection();
    db::ActionGuard action(conn);
    // The dependents are looked up before anything is written, so the early return leaves nothing
    // to undo. The refusal text is set on this path alone and may be null when the caller does not
    // want it.
    const QStringList dependents = OperatorDependents(dm, operatorKey);
    if (!dependents.isEmpty()) {
        if (refusal) *refusal = RemovalRefusedMessage(dependents);
        return false;
    }
    db::StoredProc& p = dm.proc(QStringLiteral("Proc_Alk_Torles"));
    p.clearParams();
    p.setParam(QStringLiteral("MELYIK"), operatorKey);
    p.execute();
    conn.commitRetaining();
    action.commit();
    return true;
}

}  // namespace zovoza
