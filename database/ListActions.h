#pragma once
// A list's edits as operator actions: what the operator typed into a list ends as one action,
// committed, or, for a list edited in place (a grid, a tick stored at once), each post lands
// committed. The window that shows the list commits nothing itself.
namespace db {

class Dataset;

// The list's pending edit or insert is posted and, with what the list's controls posted
// before (a tick stored as it was clicked), committed as one action; a refused post leaves
// nothing of it behind.
void StoreEdits(Dataset& list);
// From now on each post of the list is committed as it lands (inside an action, at its end).
void CommitEachPost(Dataset& list);

}  // namespace db
