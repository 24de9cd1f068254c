#pragma once
// The instructors' windows of the front desk: "Oktatók" with its new-instructor, assignment,
// pay-table and pay dialogs, the pay tables with theirs, and the manual pay-in and pay-out
// of instructors and employees, each connected to the dialogs it opens.
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

void DeclareInstructorWindows(ui::WindowRegistry& windows, db::DataModule& dm);

}  // namespace kelvora
