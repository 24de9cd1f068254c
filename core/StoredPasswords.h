#pragma once
// The mail and FTP passwords of a workstation's settings row (IBINI), kept sealed: a row
// written before sealing has them in clear, and is sealed at the workstation's first start.
namespace db {
class Connection;
class Dataset;
}  // namespace db

namespace kelvora {

// Seals the clear passwords of settings row `workstation` (its own row: the key is the
// machine's); true when a value was sealed. A key file that can be neither read nor made
// leaves the row as it is.
bool SealStoredPasswords(db::Connection& connection, int workstation);

// Before a settings row (the Ibini dataset) is written: a mail or FTP password typed in clear is
// sealed, so the row never holds it in clear. Without a key to seal with it throws DbError and
// nothing is written.
void SealPasswordFields(db::Dataset& ibini);

}  // namespace kelvora
