#pragma once
// One operator action lands whole or not at all: a savepoint at the start, one
// commit-retaining at a successful end, a rollback to the savepoint otherwise.
// Code inside keeps calling commitRetaining(); the connection defers it to the end.
#include "database/Connection.h"

namespace db {

class ActionGuard {
public:
    explicit ActionGuard(Connection& connection);
    ~ActionGuard();
    ActionGuard(const ActionGuard&) = delete;
    ActionGuard& operator=(const ActionGuard&) = delete;

    // Ends the action successfully; without it the destructor rolls back.
    void commit();

private:
    Connection& conn_;
    QString savepoint_;
    bool done_ = false;
};

}  // namespace db
