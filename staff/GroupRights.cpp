/*
 * Turns each edit of a group's rights, templates or members into one stored procedure call, which
 * runProc wraps in its own database action. The editing methods do not refresh any list, so after
 * an edit the caller uses reopenLists or templateNames to read the new state.
 */
#include "staff/GroupRights.h"

#include "database/ActionGuard.h"
#include "database/DataModule.h"
#include "database/Query.h"

namespace zovoza {

namespace {

// One procedure call as one action on the database.
void runProc(db::DataModule& dm, const QString& procedure,
             std::initializer_list<std::pair<const char*, QVariant>> params) {
    db::Connection& conn = dm.connection();
    db::ActionGuard action(conn);
    db::StoredProc& p = dm.proc(procedure);
    p.clearParams();
    for (const auto& [name, value] : params) p.setParam(QString::fromLatin1(name), value);
    p.execute();
    // If execute() throws, neither this commit nor the guard's is reached.
    conn.commitRetaining();
    action.commit();
}

}  // namespace

void GroupRights::refuse(int group, int right, int recorder) {
    runProc(dm_, QStringLiteral("Proc_Alkcsopjogok_Beszuras"),
            {{"JOGOKAZON", right}, {"ALKCSOPAZON", group}, {"ENGEDELY", QStringLiteral("F")}, {"ALKAZON", recorder}});
}

void GroupRights::allow(int row) { runProc(dm_, QStringLiteral("Proc_Alkcsopjogok_Torles"), {{"MELYIK", row}}); }

void GroupRights::saveTemplate(const QString& name, int group, int recorder) {
    runProc(dm_, QStringLiteral("Proc_Alkcsopjogment_Beszuras"),
            {{"MEGNEV", name}, {"ALKCSOPAZON", group}, {"ALKAZON", recorder}});
}

void GroupRights::loadTemplate(const QString& name, int group, int recorder) {
    runProc(dm_, QStringLiteral("Proc_Alkcsopjogment_Betoltes"),
            {{"MEGNEV", name}, {"ALKCSOPAZON", group}, {"ALKAZON", recorder}});
}

void GroupRights::deleteTemplate(const QString& name) {
    runProc(dm_, QStringLiteral("Proc_Alkcsopjogment_Torles_Mind"), {{"MEGNEV", name}});
}

QStringList GroupRights::templateNames() {
    db::Dataset& names = dm_.dataset(QStringLiteral("AlkcsopjogmentQuery1"));
    // Closed first so that open() runs the query again and picks up templates saved or deleted
    // since the last call.
    if (names.isOpen()) names.close();
    names.open();
    names.fetchAll();
    QStringList out;
    for (names.first(); !names.eof(); names.next()) out << names.field(QStringLiteral("MEGNEV")).toString();
    // The loop leaves the cursor past the last row; the dataset belongs to dm_, so it is put back
    // on the first row for whoever uses it next.
    names.first();
    return out;
}

void GroupRights::addMembership(int operatorKey, int group) {
    // The operator goes in as AAZON. Elsewhere in this class ALKAZON names the one who records the
    // change, and this call passes no recorder.
    runProc(dm_, QStringLiteral("Proc_Alkcsoptagsag_Beszuras"), {{"AAZON", operatorKey}, {"ACSOPAZON", group}});
}

void GroupRights::addGroup(const QString& name, const QString& remark, int recorder) {
    runProc(dm_, QStringLiteral("Proc_Alkcsop_Beszuras"),
            {{"MEGNEV", name}, {"MEGJEGY", remark}, {"ALKAZON", recorder}});
}

void GroupRights::removeGroup(int group) { runProc(dm_, QStringLiteral("Proc_Alkcsop_Torles"), {{"MELYIK", group}}); }

void GroupRights::reopenLists(int group) {
    for (const char* name : {"AlkcsopjogQuery1", "AlkcsopjogQuery2"}) {
        db::Dataset& ds = dm_.dataset(QString::fromLatin1(name));
        // Closed before the parameter changes, so that open() runs the query for the new group.
        if (ds.isOpen()) ds.close();
        ds.setParam(QStringLiteral("csoport"), group);
        ds.open();
        ds.fetchAll();
    }
}

}  // namespace zovoza
