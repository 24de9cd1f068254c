#pragma once
// The timetabled booking boards ("Aerobic - Jóga", "Úszás") put on the main window and
// tied to the check-in: the entry dialogs book on the board's selected slot and refresh
// it, the boards' "B" enters a booked member through the pass entry, and their slot
// panels open the one-slot timetable change.
#include "core/FrontDeskWindows.h"

#include <QObject>

namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class CodeRouter;
class FomenuCodeHandling;
class FrontDeskCheckInHost;
class FrontDeskView;
class TBerletesbelepes;
class TForm1;

// "B" of a member on a board: his code routed from the main tab's code field as coming
// from a booking; the pass entry tells whether it wrote an entry, and which. A booking
// without a member waits for the booked-entry dialog.
class PassEntryForBooking : public QObject, public BookedPersonEntry {
public:
    // `router` and `view`: the main window's code handling and its hand-over field.
    PassEntryForBooking(CodeRouter& router, FrontDeskView& view, TBerletesbelepes& passEntry, QObject* parent);
    std::optional<Entered> EnterBookedMember(const QString& code, const QDate& day) override;
    void EnterBookedGuest(int tab, int slot, const QString& code, const QString& name, const QString& phone) override;

private:
    CodeRouter& router_;
    FrontDeskView& view_;
    TBerletesbelepes& passEntry_;
};

// The entry dialogs' view of the timetabled boards (their selection and refresh).
void HookTimetableBoards(FrontDeskCheckInHost& host, const ui::WindowRegistry& windows);
// A board's "Egység vált." without the "Beállítások" tab: the business-unit switch itself.
void OpenBusinessUnitSwitch(ui::WindowRegistry& windows);
// Builds both boards onto the main window and connects them.
void ConnectTimetableBoards(ui::WindowRegistry& windows, db::DataModule& dm, TForm1& form,
                            FomenuCodeHandling& codeHandling);

}  // namespace kelvora
