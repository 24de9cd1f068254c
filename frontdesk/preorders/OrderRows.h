#pragma once
// The data module's KMTorzs: the KMTORZS rows of the current Rendjegy row, which the product
// dialogs and the order windows change lines through.
namespace db {
class DataModule;
}  // namespace db

namespace kelvora {

// Reopens KMTorzs as the detail of Rendjegy (the point-of-sale screen may have left its own
// statement on it).
void ReopenOrderRows(db::DataModule& dm);

}  // namespace kelvora
