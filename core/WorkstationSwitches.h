#pragma once
// A 'T'/'F' switch of the workstation's settings row the operator sets (a print switch, the
// member photo): every window sets one through this one function, and it alone hands the switch
// to the row's writer (core/WorkstationSettings.h), so what a click stores, and when nothing is
// stored, is decided here once.
#include <QString>

namespace db {
class DataModule;
}

namespace kelvora {

class Session;

// Stores `on` at once as its own action and the session holds it. Without a session (a test's
// host, a board's reading host) or without a settings row (no workstation) nothing is stored and
// the session keeps what it holds.
void SetWorkstationSwitch(db::DataModule& dm, Session* session, const QString& column, bool on);

}  // namespace kelvora
