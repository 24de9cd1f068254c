#pragma once
// The timetabled booking boards ("Aerobic - Jóga", "Úszás") put on the main window and
// tied to the check-in: the entry dialogs book on the board's selected slot and refresh
// it, the boards' "B" enters a booked member through the pass entry, and their slot
// panels open the one-slot timetable change.
namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class FomenuCodeHandling;
class FrontDeskCheckInHost;
class TForm1;

// The entry dialogs' view of the timetabled boards (their selection and refresh).
void HookTimetableBoards(FrontDeskCheckInHost& host, const ui::WindowRegistry& windows);
// Builds both boards onto the main window and connects them.
void ConnectTimetableBoards(ui::WindowRegistry& windows, db::DataModule& dm, TForm1& form,
                            FomenuCodeHandling& codeHandling);

}  // namespace kelvora
