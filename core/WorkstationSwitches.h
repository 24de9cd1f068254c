#pragma once
// A 'T'/'F' switch of the workstation's settings row the operator clicked (a print switch):
// the other value than the session holds is stored through the row's one writer
// (core/WorkstationSettings.h). Without a settings row (no workstation) nothing is stored
// and the session keeps what it holds.
#include <QString>

namespace db {
class DataModule;
}

namespace kelvora {

class Session;

void FlipWorkstationSwitch(db::DataModule& dm, Session& session, const QString& column);

}  // namespace kelvora
