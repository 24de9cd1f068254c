#pragma once
// What the settings windows take from the front desk's session: the logged-in operator
// and the own workstation (0 when no window holds the session).
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

int LoggedInOperator(db::DataModule& dm, const ui::WindowRegistry& windows);
int OwnWorkstation(db::DataModule& dm, const ui::WindowRegistry& windows);

}  // namespace kelvora
