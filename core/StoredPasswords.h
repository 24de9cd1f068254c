#pragma once
// The mail and FTP passwords of a workstation's settings row (IBINI), kept sealed: a row
// written before sealing has them in clear, and is sealed at the workstation's first start.
namespace db {
class Connection;
}

namespace kelvora {

// Seals the clear passwords of settings row `workstation` (its own row: the key is the
// machine's); true when a value was sealed. A key file that can be neither read nor made
// leaves the row as it is.
bool SealStoredPasswords(db::Connection& connection, int workstation);

}  // namespace kelvora
