#pragma once
// The booking boards ("Aerobic - Jóga", "Szoli - Szauna", "Fallabda", "Masszázs", "Úszás") put
// on the main window and connected to the rest of the front desk through their roles: their
// code fields join the main window's code handling, "B" enters a booked member through the
// pass entry, "T" opens the member search, "Egység vált." the business-unit switch, and the
// timetabled boards' slot panels the one-slot timetable change.
#include "core/CourseRoles.h"
#include "core/MainWindowRoles.h"
#include "core/MemberRoles.h"
#include "core/StandIn.h"

#include <QObject>
#include <functional>
#include <optional>

class QDialog;

namespace db {
class DataModule;
}
namespace ui {
class WindowRegistry;
}

namespace kelvora {

class CodeRouter;
class FomenuCodeHandling;
class FrontDeskView;
class TBerletesbelepes;
class TElojegyzesesbelepes;
class MainWindow;
class TNapijegyesbelepes;

// "B" of a member on a board: his code routed from the main tab's code field as coming
// from a booking; the pass entry tells whether it wrote an entry, and which. A booking
// without a member goes to the booked-entry dialog, which tells the same.
class PassEntryForBooking : public QObject, public BookedPersonEntry {
public:
    // The pass entry as it is asked for (created then, on first use).
    using PassEntryWindow = std::function<TBerletesbelepes&()>;
    // `router` and `view`: the main window's code handling and its hand-over field.
    PassEntryForBooking(CodeRouter& router, FrontDeskView& view, PassEntryWindow passEntry, QObject* parent);
    PassEntryForBooking(CodeRouter& router, FrontDeskView& view, TBerletesbelepes& passEntry, QObject* parent)
        : PassEntryForBooking(
              router, view, [&passEntry]() -> TBerletesbelepes& { return passEntry; }, parent) {}
    // "Előjegyzéses belépés", asked for when a guest comes; without it a guest's "B" says
    // the window is not available.
    void setGuestEntry(std::function<TElojegyzesesbelepes*()> guest) { guest_ = std::move(guest); }
    void setGuestEntry(TElojegyzesesbelepes* guest) {
        guest_ = [guest] { return guest; };
    }
    std::optional<Entered> EnterBookedMember(const QString& code, const QDate& day) override;
    std::optional<Entered> EnterBookedGuest(int tab, int slot, const QString& code, const QString& name,
                                            const QString& phone, const QDate& day) override;

private:
    CodeRouter& router_;
    FrontDeskView& view_;
    PassEntryWindow passEntry_;
    std::function<TElojegyzesesbelepes*()> guest_;
};

// Both entry dialogs' "Edző" boxes, as a tab allows or disallows them: a dialog created
// later gets the last answer then.
class EntryDialogsTrainerBoxes : public QObject, public TrainerEntryBoxes {
public:
    EntryDialogsTrainerBoxes(ui::WindowRegistry& windows, QObject* parent);
    void SetTrainerAllowed(bool allowed) override;

private:
    const ui::WindowRegistry& windows_;
    std::optional<bool> allowed_;  // none asked yet
};

// The roles every board reaches, made once by the program.
struct BoardRoles {
    BookedPersonEntry* bookedEntry = &standIn<BookedPersonEntry>();
    MemberSearch* memberSearch = &standIn<MemberSearch>();
    BusinessUnitSwitch* unitSwitch = &standIn<BusinessUnitSwitch>();
    TrainerEntryBoxes* trainerBoxes = &standIn<TrainerEntryBoxes>();
    SlotChangeDialog* slotChange = &standIn<SlotChangeDialog>();
    MemberGroupEntry* groupEntry = &standIn<MemberGroupEntry>();  // the pool board's "Csoport"
};

// Builds the five boards onto the main window and connects them.
void PlaceBoards(db::DataModule& dm, MainWindow& form, FomenuCodeHandling& codes, const BoardRoles& roles);

}  // namespace kelvora
