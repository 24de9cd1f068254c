#pragma once
// The member windows: the check-in road (entry with a pass or a day ticket, the new member,
// the pass sale), the member editor with the dialogs it opens, groups, entries and certificates.
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class TFomenuTab;

void DeclareCheckInWindows(ui::WindowRegistry& windows, db::DataModule& dm);
void DeclareMemberWindows(ui::WindowRegistry& windows, db::DataModule& dm);
void ConnectMemberEditor(ui::WindowRegistry& windows, db::DataModule& dm, TFomenuTab& fomenu);

}  // namespace kelvora
