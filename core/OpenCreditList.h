#pragma once
// The main window's open-credit list ("Hitel") after a sale, a settlement or a deletion: only
// the members whose credit lines changed since the list last looked are read again, in place.
// Every change of a credit line is noted with its member in the credit change log
// (HTORZS_VALTOZAS), at this desk or another; ChangeLog follows it.

namespace db {
class DataModule;
}  // namespace db

namespace kelvora {

// Brings the open-credit list up to date, if it is open and not being edited: the members changed
// since it last looked are read again in place, the whole list only the first time, after more
// changes at once than the log follows, or when a row cannot be placed among the rows read.
void FollowCreditChanges(db::DataModule& dm);

}  // namespace kelvora
