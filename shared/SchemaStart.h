#pragma once
// The schema check each program makes at its start, right after it connected and before it
// writes or sells anything: a program on a database that lacks its newest scripts would report
// a committed sale as a failure, and one on a newer database runs procedures it does not know.
#include "database/SchemaCheck.h"

#include <QString>

namespace db {
class Connection;
}

namespace ui {

// What the database being newer than the program means for it.
enum class OnNewerDatabase {
    Refuse,  // the front desk, the staff and the query program
    Warn,    // the launcher: it still runs, so its update can bring the newer programs
};

struct SchemaStartVerdict {
    bool mayRun = true;
    QString message;  // the one message to show; empty when the database fits
    bool refusal() const { return !mayRun; }
};

// The decision, without the database or a window.
SchemaStartVerdict DecideSchemaStart(const db::SchemaComparison& comparison, const QString& database,
                                     OnNewerDatabase onNewer);

// Reads the database's record in the connection's transaction, compares it with what the
// program was built with and shows the one message (an error when the program may not run, a
// warning otherwise). `database` is the database as the settings name it, for the command in
// the message. True when the program may go on.
bool CheckSchemaAtStart(db::Connection& connection, const QString& database, OnNewerDatabase onNewer);

}  // namespace ui
