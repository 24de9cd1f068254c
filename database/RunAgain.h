#pragma once
// A write that meets a row another desk is changing waits for that desk, and when that desk
// commits the engine refuses the write, though run now it would land on the other desk's change.
// Such a write runs here under a savepoint of its own, taken just before it: after that refusal
// everything it did is rolled back to the savepoint and it runs again from its start, so a run
// again never repeats or undoes part of it, and what the caller's transaction did before it stays.
// Only a unit of work that decides everything from the rows as it finds them may run again (one
// statement, or one procedure call); a caller that keeps what a run handed out clears it in `work`.
#include <functional>

namespace db {

class Connection;
class DbError;

// The write waited for a row another desk was changing and failed when that desk committed: the
// holder is named and was no longer found at work. Run again, it starts from that desk's change.
bool metADeskThatCommitted(const DbError& e);

// Runs `work` as above; a refusal of any other kind, or one more after the runs are used up,
// leaves nothing of `work` and comes through as it was.
void runAgainWhenADeskCommitted(Connection& connection, const std::function<void()>& work);

}  // namespace db
