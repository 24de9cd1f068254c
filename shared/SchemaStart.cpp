/*
 * Turns the difference between the schema built into the program and the one the database records
 * into a message and a may-run verdict, then shows that message as a warning or an error.
 */
#include "shared/SchemaStart.h"

#include "shared/Messages.h"

namespace ui {

SchemaStartVerdict DecideSchemaStart(const db::SchemaComparison& comparison, const QString& database,
                                     OnNewerDatabase onNewer) {
    SchemaStartVerdict verdict;
    verdict.message = db::SchemaMessage(comparison, database);
    if (comparison.databaseOlder()) verdict.mayRun = false;
    if (comparison.programOlder()) verdict.mayRun = onNewer == OnNewerDatabase::Warn;
    return verdict;
}

bool CheckSchemaAtStart(db::Connection& connection, const QString& database, OnNewerDatabase onNewer) {
    const SchemaStartVerdict verdict =
        DecideSchemaStart(db::CompareSchema(db::BuiltSchema(), db::RecordedSchema(connection)), database, onNewer);
    // No message means there is nothing to show, and the start goes on without looking at mayRun.
    if (verdict.message.isEmpty()) return true;
    if (verdict.mayRun)
        Messages::warning(verdict.message);
    else
        Messages::error(verdict.message);
    return verdict.mayRun;
}

}  // namespace ui
